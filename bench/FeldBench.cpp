// SPDX-License-Identifier: GPL-3.0-or-later
#include "Detektorkanal.h"
#include "Feldrechnung.h"
#include "Quadrupol.h"

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

// The installer's usual loops: 1000 × 2000 mm or 1000 mm round, 0.798 mm wire at 2 mm.
void RectangularExact(benchmark::State& state)
{
    // The turns count comes from the Arg values at the registration, which make a separate
    // benchmark of each.
    const auto n = static_cast<std::int32_t>(state.range(0));
    double S1 = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S1);
        // The field functions take millimetres, so the lengths go in without conversion. Only S1
        // is made opaque, which is enough to have the whole call recomputed on each pass.
        benchmark::DoNotOptimize(FeldInduktivitaetRechteck(S1, 2000, 0.798, 2, n));
    }
}

void RoundExact(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    double D = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(D);
        benchmark::DoNotOptimize(FeldInduktivitaetRund(D, 0.798, 2, n));
    }
}

// Ends at n = 5.
void RectangularExactSearch(benchmark::State& state)
{
    // One pass is a complete search, so its time covers the counts up to the one it ends at and
    // not a single inductance.
    double S1 = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S1);
        benchmark::DoNotOptimize(FeldWindungenSuchen(S1, 2000, 0.798, 2));
    }
}

// D 500 mm at S 10 mm: ends at n = 13.
void RoundExactSearch(benchmark::State& state)
{
    double D = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(D);
        benchmark::DoNotOptimize(FeldWindungenSuchen(D, 0.798, 10));
    }
}

// Loops too small for 120 µH: all 1000 counts are built.
void RectangularExactSearchAllCounts(benchmark::State& state)
{
    // Used for both sides, so the loop is a 2 mm square with 0.1 mm wire at 0.2 mm.
    double seite = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seite);
        benchmark::DoNotOptimize(FeldWindungenSuchen(seite, seite, 0.1, 0.2));
    }
}

void RoundExactSearchAllCounts(benchmark::State& state)
{
    // The round counterpart: 2 mm is the diameter here, with the same wire and spacing.
    double D = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(D);
        benchmark::DoNotOptimize(FeldWindungenSuchen(D, 0.1, 0.2));
    }
}

// The 2000 × 2000 mm quadrupole, 0.798 mm wire at 2 mm.
void QuadrupoleExact(benchmark::State& state)
{
    // The turns count again comes from the registration, here 3 and 10.
    const auto n = static_cast<std::int32_t>(state.range(0));
    double S1 = 2000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S1);
        benchmark::DoNotOptimize(FeldInduktivitaetQuadrupol(S1, 2000, 0.798, 2, n));
    }
}

// Ends at n = 3.
void QuadrupoleExactSearch(benchmark::State& state)
{
    double S1 = 2000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S1);
        benchmark::DoNotOptimize(FeldWindungenSuchenQuadrupol(S1, 2000, 0.798, 2));
    }
}

// The same 2 mm square, wire and spacing as in the rectangular search over all counts, so the two
// times can be set side by side.
void QuadrupoleExactSearchAllCounts(benchmark::State& state)
{
    double seite = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seite);
        benchmark::DoNotOptimize(FeldWindungenSuchenQuadrupol(seite, seite, 0.1, 0.2));
    }
}

// Four 2 × 2 m loops of ten turns in a row, 1 m apart, with 100 m of lead;
// argument 0 in series, 1 in parallel.
void FourLoopChannel(benchmark::State& state)
{
    // The lead is given in metres, while the loop's lengths and the gap are in millimetres. Four
    // loops make 4 · 3 / 2 = 6 pairs.
    Detektorkanal kanal{.S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .windungen = 10, .schleifen = 4, .luecke = 1000,
                        .schaltung = state.range(0) ? Schaltung::Parallel : Schaltung::Reihe, .zuleitung_m = 100};
    for (auto _ : state) {
        // The whole structure is made opaque, so no field of it can be treated as a constant
        // inside the loop.
        benchmark::DoNotOptimize(kanal);
        benchmark::DoNotOptimize(KanalBerechnen(kanal));
    }
}

// 20 m apart: every pair of loops by the far series.
void FourLoopChannelFarApart(benchmark::State& state)
{
    // Apart from the gap, which is 20 times as wide, this is the parallel case of the benchmark
    // above, so the difference in time comes from the distance between the loops.
    Detektorkanal kanal{.S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .windungen = 10, .schleifen = 4, .luecke = 20000,
                        .schaltung = Schaltung::Parallel, .zuleitung_m = 100};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kanal);
        benchmark::DoNotOptimize(KanalBerechnen(kanal));
    }
}

} // namespace

// Each Arg value is appended to the benchmark's name, so the three turns counts are reported on
// lines of their own.
BENCHMARK(RectangularExact)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(RoundExact)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(RectangularExactSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundExactSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(RectangularExactSearchAllCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundExactSearchAllCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadrupoleExact)->Arg(3)->Arg(10);
BENCHMARK(QuadrupoleExactSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadrupoleExactSearchAllCounts)->Unit(benchmark::kMicrosecond);
// Registers both connections: /0 is the series channel and /1 the parallel one.
BENCHMARK(FourLoopChannel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Registered without an argument, so its body must not read state.range.
BENCHMARK(FourLoopChannelFarApart)->Unit(benchmark::kMicrosecond);
