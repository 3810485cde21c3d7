// SPDX-License-Identifier: GPL-3.0-or-later
#include "Feldrechnung.h"

#include "FeldrechnungIntern.h"

#include <algorithm>
#include <cmath>

// Model. n equal turns stacked at centre pitch S; each turn a filament in
// the centre of a solid round copper wire of radius ρ = d/2, DC (uniform
// current, internal inductance included), free space. Since the turns are
// equal, the mutual inductance of two of them depends only on their
// distance k·S, and
//     L(n) = n·L₁ + 2·Σ_{k=1}^{n−1} (n − k)·M(k·S),
// which costs n evaluations of M, not n².
//
// Rectangle: four straight segments per turn. Two parallel segments are
// two parallel filaments whose ends face each other (no offset), with
// Neumann's closed form 2·[l·asinh(l/a) − √(l² + a²) + a]·µ0/4π; a
// segment's self inductance is that form at the geometric mean distance of
// the wire's cross-section from itself, ρ·e^(−1/4); perpendicular segments
// couple not at all. Grover, Inductance Calculations (1946), ch. 2
// (parallel filaments) and the geometric mean distance of a circle's area.
//
// Round: each turn a ring of radius r, self inductance
// µ0·r·(ln(8r/ρ) − 7/4) (thin ring, ρ ≪ r); two rings by Maxwell's formula
// for coaxial circles, Treatise on Electricity and Magnetism, vol. 2,
// art. 701, with K and E from the arithmetic-geometric mean
// (Abramowitz & Stegun, 17.6).
//
// Lengths are divided by a power of two near the largest before anything
// is squared: exact for ordinary sizes, and no square overflows for
// extreme ones.

namespace tarvel {

namespace {

using feld::fehlschlag;
using feld::induktivitaet;
using feld::Masstab;
using feld::pruefeMasse;
using feld::Rechteckspule;
using feld::Rundspule;
using feld::suchen;
using feld::windungszahlGueltig;

} // namespace

FeldWert FeldInduktivitaetRechteck(double S1, double S2, double d, double S, std::int32_t n)
{
    if (const auto fehler = pruefeMasse({S1, S2, d, S}, d, S, std::min(S1, S2)))
        return {0, fehler};
    if (!windungszahlGueltig(n))
        return {0, FeldFehler::WindungszahlAusserhalb};
    const Masstab masstab(std::max({S1, S2, S}));
    return induktivitaet(Rechteckspule{masstab.klein(S1), masstab.klein(S2)}, masstab, d, S, n);
}

FeldWert FeldInduktivitaetRund(double D, double d, double S, std::int32_t n)
{
    if (const auto fehler = pruefeMasse({D, d, S}, d, S, D))
        return {0, fehler};
    if (!windungszahlGueltig(n))
        return {0, FeldFehler::WindungszahlAusserhalb};
    const Masstab masstab(std::max(D, S));
    return induktivitaet(Rundspule{masstab.klein(D)}, masstab, d, S, n);
}

FeldSuchergebnis FeldWindungenSuchen(double S1, double S2, double d, double S)
{
    if (const auto fehler = pruefeMasse({S1, S2, d, S}, d, S, std::min(S1, S2)))
        return fehlschlag(*fehler);
    const Masstab masstab(std::max({S1, S2, S}));
    return suchen(Rechteckspule{masstab.klein(S1), masstab.klein(S2)}, masstab, d, S);
}

FeldSuchergebnis FeldWindungenSuchen(double D, double d, double S)
{
    if (const auto fehler = pruefeMasse({D, d, S}, d, S, D))
        return fehlschlag(*fehler);
    const Masstab masstab(std::max(D, S));
    return suchen(Rundspule{masstab.klein(D)}, masstab, d, S);
}

FeldWert ZuleitungInduktivitaet(double laenge_m, double uH_pro_m)
{
    if (!std::isfinite(laenge_m) || !std::isfinite(uH_pro_m))
        return {0, FeldFehler::UngueltigerWert};
    if (laenge_m < 0 || uH_pro_m < 0)
        return {0, FeldFehler::ZuleitungNegativ};
    const double uH = laenge_m * uH_pro_m;
    if (!std::isfinite(uH))
        return {0, FeldFehler::AusserhalbZahlenbereich};
    return {uH, std::nullopt};
}

Feldergebnis<Detektorwert> AmDetektor(double schleife_uH, double zuleitung_uH)
{
    if (!std::isfinite(schleife_uH) || !std::isfinite(zuleitung_uH) || !(schleife_uH > 0) || zuleitung_uH < 0)
        return {{}, FeldFehler::UngueltigerWert};
    const double gesamt = schleife_uH + zuleitung_uH;
    if (!std::isfinite(gesamt))
        return {{}, FeldFehler::AusserhalbZahlenbereich};
    return {{gesamt, 100 * (schleife_uH / gesamt),
             schleife_uH >= MindestverhaeltnisSchleifeZuleitung * zuleitung_uH},
            std::nullopt};
}

} // namespace tarvel
