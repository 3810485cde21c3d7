// SPDX-License-Identifier: GPL-3.0-or-later
// What one keystroke in the Erkennung window costs: the whole view of the
// 2000 x 2000 mm loop (three turns, 50 m lead) with the preset vehicles.

#include "Erkennungsrechnung.h"

#include <benchmark/benchmark.h>

namespace {

void GanzeAnsicht(benchmark::State& state)
{
    using namespace tarvel;
    Spulenmodell fenster(Schleifenform::Rechteck, {});
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, u"2000");
    fenster.setzeText(Feld::Edit_S2, u"2000");
    fenster.setzeText(Feld::Edit_N, u"3");
    fenster.setzeText(Feld::Zuleitung, u"50");
    const Schleifenergebnis schleife = rechneSchleife(fenster, Rechenart::Induktivitaet);
    const Erkennungseingabe eingabe = erkennungseingabe({});
    for (auto _ : state)
        benchmark::DoNotOptimize(rechneErkennung(schleife, eingabe));
}
BENCHMARK(GanzeAnsicht)->Unit(benchmark::kMillisecond);

} // namespace
