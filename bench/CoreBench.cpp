// SPDX-License-Identifier: GPL-3.0-or-later
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

const double S1 = MmInZoll(1000);
const double S2 = MmInZoll(2000);
const double d = MmInZoll(0.798);
const double p = MmInZoll(2);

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
    const double seite = MmInZoll(0.1);
    const double draht = MmInZoll(0.0005);
    const double abstand = MmInZoll(0.001);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(seite, seite, draht, abstand));
}

void RoundSearchAllCounts(benchmark::State& state)
{
    const double D = MmInZoll(5.6);
    const double draht = MmInZoll(0.1);
    const double abstand = MmInZoll(0.2);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindungenSuchen(D, draht, abstand));
}

} // namespace

BENCHMARK(RectangularInductance);
BENCHMARK(RoundInductance);
BENCHMARK(RectangularSearchShort);
BENCHMARK(RoundSearchShort);
BENCHMARK(RectangularSearchAllCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundSearchAllCounts)->Unit(benchmark::kMicrosecond);
