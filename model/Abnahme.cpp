// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abnahme.h"

#include "Zahlentext.h"

#include <cmath>

namespace tarvel {

namespace {

std::optional<Messurteil> beurteile(double gemessen, double berechnet, double toleranz)
{
    if (!std::isfinite(gemessen) || !std::isfinite(berechnet) || !(berechnet > 0))
        return std::nullopt;
    const double abweichung = (gemessen - berechnet) / berechnet * 100;
    if (!std::isfinite(abweichung))
        return std::nullopt;
    // Judged as shown, with two decimals: "+10,00 %" passes, "+10,01 %" does not.
    const double gezeigt = LeseZahl(FormatFestZwei(abweichung, {}), {});
    return Messurteil{abweichung, std::fabs(gezeigt) <= toleranz};
}

} // namespace

std::optional<Messurteil> beurteileInduktivitaet(double gemessen_uH, double detektor_uH)
{
    return beurteile(gemessen_uH, detektor_uH, InduktivitaetToleranz);
}

std::optional<Messurteil> beurteileWiderstand(double gemessen_ohm, double gesamt_ohm)
{
    return beurteile(gemessen_ohm, gesamt_ohm, WiderstandToleranz);
}

bool isolationGenuegt(double isolation_MOhm)
{
    return isolation_MOhm >= MindestIsolation;
}

} // namespace tarvel
