// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckedMath.h"
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

// The loop shared by the benchmarks below, converted once to the inches that the core functions
// take. S1 also serves as the diameter of the round loop.
const double S1 = MmInZoll(1000);
const double S2 = MmInZoll(2000);
const double d = MmInZoll(0.798);
const double p = MmInZoll(2);

// The local s1 is handed to DoNotOptimize on each pass, so the compiler must assume that it
// changed. Otherwise it could compute the inductance once, outside the loop.
void RectangularInductance(benchmark::State& state)
{
    double s1 = S1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s1);
        benchmark::DoNotOptimize(InduktivitaetRechteck(s1, S2, d, p, 3));
    }
}

void RoundInductance(benchmark::State& state)
{
    double D = S1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(D);
        benchmark::DoNotOptimize(InduktivitaetRund(D, d, p, 3));
    }
}

// The logarithms a single inductance takes, alone: the floor its cost is
// read against (three for the rectangle, two for the round loop).
void RectangularLogarithms(benchmark::State& state)
{
    // Twice the area over three turns' spacing, about 26247 here. The cast makes the product long
    // double from its first multiplication.
    long double flaechen = 2 * static_cast<long double>(S1) * S2 / (3 * p);
    long double seite1 = S1 + 87.8;
    long double seite2 = S2 + 87.8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flaechen);
        benchmark::DoNotOptimize(seite1);
        benchmark::DoNotOptimize(seite2);
        benchmark::DoNotOptimize(checked::log10(flaechen));
        benchmark::DoNotOptimize(checked::log10(seite1));
        benchmark::DoNotOptimize(checked::log10(seite2));
    }
}

void RoundLogarithms(benchmark::State& state)
{
    // The units cancel in this ratio: 2 / 0.798 is about 2.51.
    long double verhaeltnis = p / d;
    long double durchmesser = 8 * static_cast<long double>(S1) / 1.75;
    for (auto _ : state) {
        // Each argument is made opaque separately, since each logarithm depends on a variable of
        // its own.
        benchmark::DoNotOptimize(verhaeltnis);
        benchmark::DoNotOptimize(durchmesser);
        benchmark::DoNotOptimize(checked::log10(verhaeltnis));
        benchmark::DoNotOptimize(checked::log10(durchmesser));
    }
}

// Ends at n = 5.
void RectangularSearchShort(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(S1, S2, d, p));
}

// Ends at n = 7.
void RoundSearchShort(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(S1, d, p));
}

// Loops too small to reach 120 µH: all 1000 counts are evaluated.
void RectangularSearchAllCounts(benchmark::State& state)
{
    // The four-argument search is the rectangular one, so the side is passed twice for a square of
    // 0.1 mm.
    const double seite = MmInZoll(0.1);
    const double draht = MmInZoll(0.0005);
    const double abstand = MmInZoll(0.001);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(seite, seite, draht, abstand));
}

// The three-argument search is the round one. This and the rectangular case show the cost of a
// search that runs through its whole range.
void RoundSearchAllCounts(benchmark::State& state)
{
    const double D = MmInZoll(5.6);
    const double draht = MmInZoll(0.1);
    const double abstand = MmInZoll(0.2);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(D, draht, abstand));
}

} // namespace

// Benchmarks run in the order of registration, so each inductance is reported directly above the
// logarithms it is read against.
BENCHMARK(RectangularInductance);
BENCHMARK(RectangularLogarithms);
BENCHMARK(RoundInductance);
BENCHMARK(RoundLogarithms);
BENCHMARK(RectangularSearchShort);
BENCHMARK(RoundSearchShort);
// One pass covers a thousand counts, hence microseconds in place of the default nanoseconds.
BENCHMARK(RectangularSearchAllCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundSearchAllCounts)->Unit(benchmark::kMicrosecond);
