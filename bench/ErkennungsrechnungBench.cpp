// SPDX-License-Identifier: GPL-3.0-or-later
// What one keystroke in the Erkennung window costs: the whole view of a
// square loop (three turns, 50 m lead) with the preset vehicles, for the
// usual 2000 mm side and for small loops, whose plates need the finest grid.

#include "Erkennungsrechnung.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void GanzeAnsicht(benchmark::State& state)
{
    using namespace tarvel;
    Spulenmodell fenster(Schleifenform::Rechteck, {});
    fenster.Oeffnen();
    const std::string seiteAscii = std::to_string(state.range(0));
    const std::u16string seite(seiteAscii.begin(), seiteAscii.end());
    fenster.setzeText(Feld::Edit_S1, seite);
    fenster.setzeText(Feld::Edit_S2, seite);
    fenster.setzeText(Feld::Edit_N, u"3");
    fenster.setzeText(Feld::Zuleitung, u"50");
    const Schleifenergebnis schleife = rechneSchleife(fenster, Rechenart::Induktivitaet);
    const Erkennungseingabe eingabe = erkennungseingabe({});
    for (auto _ : state)
        benchmark::DoNotOptimize(rechneErkennung(schleife, eingabe));
}
BENCHMARK(GanzeAnsicht)->Arg(2000)->Arg(300)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
