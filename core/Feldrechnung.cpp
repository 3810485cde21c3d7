// SPDX-License-Identifier: GPL-3.0-or-later
#include "Feldrechnung.h"

#include "FeldrechnungIntern.h"
#include "Windungssuche.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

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

constexpr double Pi = std::numbers::pi;
using feld::areaSinus;
using feld::Masstab;

std::optional<FeldFehler> pruefeMasse(std::initializer_list<double> masse, double d, double S, double kleinsteSeite)
{
    for (double x : masse)
        if (!std::isfinite(x))
            return FeldFehler::UngueltigerWert;
    for (double x : masse)
        if (!(x > 0))
            return FeldFehler::MassNichtPositiv;
    if (d > S)
        return FeldFehler::WindungenUeberlappen;
    if (d >= kleinsteSeite)
        return FeldFehler::DrahtDickerAlsSchleife;
    return std::nullopt;
}

bool windungszahlGueltig(std::int32_t n)
{
    return n >= 1 && n <= HoechsteWindungszahl;
}

// Neumann's form for parallel filaments of length l at distance a, in
// units of µ0/4π, with √(l² + a²) − a written as l²/(√… + a).
double parallel(double l, double a)
{
    const double t = std::sqrt(l * l + a * a);
    return 2 * (l * areaSinus(l / a) - l * l / (a + t));
}

// Geometric mean distance of a circular area from itself, as a part of its radius.
const double GmdKreisflaeche = std::exp(-0.25);

struct Rechteckspule {
    double a, b;  // sides

    // One turn: each side with itself and with the opposite side, whose
    // current runs the other way.
    double eigen(double rho) const
    {
        const double g = rho * GmdKreisflaeche;
        return 2 * (parallel(a, g) - parallel(a, b)) + 2 * (parallel(b, g) - parallel(b, a));
    }

    // Two turns z apart: each side with the same side of the other turn,
    // at z, less the opposite side, diagonally across at w = √(b² + z²):
    //     parallel(a, z) − parallel(a, w)
    //       = 2a·[asinh(a·b²/(z·w·(P + G))) − a·b²·(1/(P + G) + 1/(z + w))/((P + z)(G + w))],
    // P = √(a² + z²), G = √(a² + b² + z²); the difference of the two asinh and
    // of the roots taken in closed form, so that far-apart turns (z ≫ a, b)
    // lose no digits to cancellation.
    double gegen(double z) const
    {
        const double P = std::sqrt(a * a + z * z);
        const double Q = std::sqrt(b * b + z * z);
        const double G = std::sqrt(a * a + b * b + z * z);
        const double seiteA = a * (areaSinus(a * b * b / (z * Q * (P + G)))
                                   - a * b * b * (1 / (P + G) + 1 / (z + Q)) / ((P + z) * (G + Q)));
        const double seiteB = b * (areaSinus(b * a * a / (z * P * (Q + G)))
                                   - b * a * a * (1 / (Q + G) + 1 / (z + P)) / ((Q + z) * (G + P)));
        return 4 * (seiteA + seiteB);
    }
};

struct Rundspule {
    double D;

    double eigen(double rho) const
    {
        const double r = D / 2;
        return 4 * Pi * r * (std::log(8 * r / rho) - 1.75);
    }

    // Maxwell's M = µ0·r·[(2/k − k)·K − (2/k)·E], k² = 4r²/(4r² + z²),
    // rearranged with E = K·(1 − Σ 2^(j−1)·c_j²) to
    //     M = µ0/4π · π²·h·Σ_{j≥1} 2^j·c_j² / AGM(1, k'),  h = √(D² + z²),
    // a sum of positive terms. The mean starts at its first step,
    // a₁ = (1 + k')/2, b₁ = √k', and c₁ = (1 − k')/2, c_{j+1} = c_j²/(4·a_{j+1})
    // are formed without a difference of near-equal numbers.
    double gegen(double z) const
    {
        const double h = std::sqrt(D * D + z * z);
        const double kStrich = z / h;
        double a = (1 + kStrich) / 2;
        double b = std::sqrt(kStrich);
        double c = D * D / (2 * h * (h + z));
        double gewicht = 2;
        double summe = gewicht * c * c;
        for (int schritt = 0; schritt < 40; ++schritt) {
            const double an = (a + b) / 2;
            b = std::sqrt(a * b);
            a = an;
            c = c * c / (4 * a);
            gewicht *= 2;
            const double term = gewicht * c * c;
            summe += term;
            if (term <= summe * 1e-17)
                break;
        }
        return Pi * Pi * h * summe / a;
    }
};

// Grows the stack one turn at a time: turn m adds its own inductance and
// twice its mutual with each turn below, C_m = Σ_{k=1}^{m−1} M(k·S).
// `weiter(n, L)` sees the sum for n turns and says whether to go on.
template <typename Spule, typename Weiter>
void stapeln(const Spule& spule, double rho, double S, Weiter weiter)
{
    const double eigen = spule.eigen(rho);
    double C = 0;
    double L = 0;
    for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n) {
        if (n > 1)
            C += spule.gegen((n - 1) * S);
        L += eigen + 2 * C;
        if (!weiter(n, L))
            return;
    }
}

std::optional<double> alsWert(const Masstab& masstab, double summe)
{
    const double uH = masstab.mikrohenry(summe);
    // A subnormal result would keep only a few bits.
    if (std::isnormal(uH) && uH > 0)
        return uH;
    return std::nullopt;
}

template <typename Spule>
FeldWert induktivitaet(const Spule& spule, const Masstab& masstab, double d, double S, std::int32_t n)
{
    double summe = 0;
    stapeln(spule, masstab.klein(d) / 2, masstab.klein(S), [&](std::int32_t m, double L) {
        summe = L;
        return m < n;
    });
    if (const auto uH = alsWert(masstab, summe))
        return {*uH, std::nullopt};
    return {0, FeldFehler::AusserhalbZahlenbereich};
}

template <typename Spule>
FeldSuchergebnis suchen(const Spule& spule, const Masstab& masstab, double d, double S)
{
    FeldSuchergebnis ergebnis{FeldSuchausgang::KeineWindungszahl};
    stapeln(spule, masstab.klein(d) / 2, masstab.klein(S), [&](std::int32_t n, double L) {
        const auto uH = alsWert(masstab, L);
        if (!uH)
            ergebnis = {FeldSuchausgang::Fehler, 0, 0, FeldFehler::AusserhalbZahlenbereich};
        else if (*uH > MindestInduktivitaet)
            ergebnis = {FeldSuchausgang::Gefunden, n, *uH};
        else
            return true;
        return false;
    });
    return ergebnis;
}

FeldSuchergebnis fehlschlag(FeldFehler fehler)
{
    return {FeldSuchausgang::Fehler, 0, 0, fehler};
}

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
