// SPDX-License-Identifier: GPL-3.0-or-later
#include "Quadrupol.h"

#include "FeldrechnungIntern.h"

#include <algorithm>
#include <cmath>

// Model. The S1 × S2 outline split by the centre slot into two halves of
// w × S2, w = (S1 − d)/2, their centre sides d apart in the one slot; in
// each half n turns stacked at pitch S, a filament in each wire's centre,
// DC, free space, as the rectangle's field computation has them. The
// halves are wound in opposite senses, so in the centre slot all 2n wires
// carry the current one way:
//     L(n) = 2·L_half(n) + 2·Σ_{i,j} M_x(|i − j|·S),
// L_half the rectangle's exact value, M_x the mutual inductance of a turn
// of one half and a turn of the other z apart in height, the opposite
// winding folded in; the stack is summed as the rectangle's.
//
// M_x by Neumann's closed forms for parallel filaments (Grover, Inductance
// Calculations (1946), ch. 2); perpendicular sides couple not at all.
// The sides along the lane have equal lengths S2 with no offset: the two
// centre sides, same current, at √(d² + z²); each centre side with the
// other half's outer side, opposite currents, at √((w + d)² + z²); the two
// outer sides, same current, at √(S1² + z²). The sides across the lane
// lie end to end, gap d: with F(u) = u·asinh(u/ρ) − √(u² + ρ²), two of
// length w, one from 0 to w and one from w + d to S1, give
//     M = µ0/4π·[F(S1) − 2·F(w + d) + F(d)],
// whose −ρ parts cancel, so that it is half the sum of the aligned form
// at S1, w + d and d with weights 1, −2, 1; front with front and back
// with back (at ρ = z) carry opposite currents, front with back (at
// ρ = √(S2² + z²)) the same. Two turns at one height (z = 0) have their
// front and back sides on one line, the closed form's limit
//     M = µ0/4π·[S1·ln(S1/(w + d)) + d·ln(d/(w + d))].
// Lengths are scaled as in the rectangle's computation.

namespace tarvel {

namespace {

using feld::betrag;
using feld::fehlschlag;
using feld::induktivitaet;
using feld::Masstab;
using feld::parallel;
using feld::pruefeMasse;
using feld::Rechteckspule;
using feld::suchen;
using feld::windungszahlGueltig;

struct Quadrupolspule {
    double S1, S2, d;  // scaled lengths
    Rechteckspule haelfte{(S1 - d) / 2, S2};

    // The sides across the lane of two turns, one in each half: the
    // closed form above in units of µ0/4π, its limit on one line.
    double endeAnEnde(double rho) const
    {
        const double aussen = haelfte.a + d;
        if (rho == 0)
            return S1 * std::log(S1 / aussen) + d * std::log(d / aussen);
        return (parallel(S1, rho) - 2 * parallel(aussen, rho) + parallel(d, rho)) / 2;
    }

    double kreuz(double z) const
    {
        const double aussen = haelfte.a + d;
        const double laengs = parallel(S2, betrag(d, z)) - 2 * parallel(S2, std::sqrt(aussen * aussen + z * z))
                              + parallel(S2, std::sqrt(S1 * S1 + z * z));
        const double quer = 2 * (endeAnEnde(std::sqrt(S2 * S2 + z * z)) - endeAnEnde(z));
        return laengs + quer;
    }

    double eigen(double rho) const { return 2 * (haelfte.eigen(rho) + kreuz(0)); }
    double gegen(double z) const { return 2 * (haelfte.gegen(z) + kreuz(z)); }
};

std::optional<FeldFehler> pruefe(double S1, double S2, double d, double S)
{
    return pruefeMasse({S1, S2, d, S}, d, S, std::min((S1 - d) / 2, S2));
}

} // namespace

FeldWert FeldInduktivitaetQuadrupol(double S1, double S2, double d, double S, std::int32_t n)
{
    if (const auto fehler = pruefe(S1, S2, d, S))
        return {0, fehler};
    if (!windungszahlGueltig(n))
        return {0, FeldFehler::WindungszahlAusserhalb};
    const Masstab masstab(std::max({S1, S2, S}));
    return induktivitaet(Quadrupolspule{masstab.klein(S1), masstab.klein(S2), masstab.klein(d)}, masstab, d, S, n);
}

FeldSuchergebnis FeldWindungenSuchenQuadrupol(double S1, double S2, double d, double S)
{
    if (const auto fehler = pruefe(S1, S2, d, S))
        return fehlschlag(*fehler);
    const Masstab masstab(std::max({S1, S2, S}));
    return suchen(Quadrupolspule{masstab.klein(S1), masstab.klein(S2), masstab.klein(d)}, masstab, d, S);
}

} // namespace tarvel
