// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennung.h"

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

constexpr double Detektor = 95.06 + 33;  // µH: the 2000 × 2000 loop with 50 m of lead

Schleife schleife(Bauform form)
{
    if (form == Bauform::Rund)
        return {.form = form, .D = 2000, .d = 0.798, .S = 2, .n = 3};
    return {.form = form, .S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .n = 3};
}

// The wheel's 101 tracks across the lane.
void WheelCurve(benchmark::State& state)
{
    const Schleife s = schleife(static_cast<Bauform>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RadKurve(s, Rad{}, Detektor));
}
BENCHMARK(WheelCurve)->ArgName("form")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A vehicle's 30 heights and its detection height at 1 %, the plate's
// factors kept from the first run, as the view recomputes on each key.
void VehicleCurve(benchmark::State& state)
{
    const Schleife s = schleife(static_cast<Bauform>(state.range(0)));
    const Boden boden{.B = static_cast<double>(state.range(1)), .L = static_cast<double>(state.range(2))};
    for (auto _ : state)
        benchmark::DoNotOptimize(FahrzeugKurve(s, boden, Detektor, 1));
}
BENCHMARK(VehicleCurve)
    ->ArgNames({"form", "B", "L"})
    ->ArgsProduct({{0, 1, 2}, {1700}, {4500}})
    ->Args({0, 2500, 10000})
    ->Unit(benchmark::kMillisecond);

// The same for a plate seen for the first time: its factors included.
void VehicleCurveNewPlate(benchmark::State& state)
{
    const Schleife s = schleife(Bauform::Rechteck);
    double B = static_cast<double>(state.range(0));
    const auto L = static_cast<double>(state.range(1));
    for (auto _ : state) {
        B += 1e-6;
        benchmark::DoNotOptimize(FahrzeugKurve(s, Boden{.B = B, .L = L}, Detektor, 1));
    }
}
BENCHMARK(VehicleCurveNewPlate)->ArgNames({"B", "L"})->Args({1700, 4500})->Args({2500, 10000})->Unit(benchmark::kMillisecond);

} // namespace
