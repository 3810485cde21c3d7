// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the field computations share and the user never sees: the scale
// lengths are taken in, an accurate asinh and distance, the input checks,
// Neumann's closed forms for parallel filaments and for coaxial circles,
// the turn of each loop form and the stacking of turns that the single
// evaluation and the search both use. Not part of the core's interface;
// the model and its sources are stated in Feldrechnung.cpp. The forms are
// in units of µ0/4π.

#include "Feldrechnung.h"
#include "Windungssuche.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>

namespace tarvel::feld {

inline constexpr double MuNullDurch4Pi = 1e-4;  // µH/mm: µ0/4π with µ0 = 4π·10⁻⁷ H/m

struct Masstab {
    int exponent;

    explicit Masstab(double groesstes) : exponent(std::ilogb(groesstes)) {}

    double klein(double mm) const { return std::scalbn(mm, -exponent); }
    // A sum in units of µ0/4π, in scaled lengths, as µH.
    double mikrohenry(double summe) const { return std::scalbn(summe * MuNullDurch4Pi, exponent); }
};

// asinh, accurate also for small x; beyond 1e8 it is ln(2x) to double
// precision, and x² would overflow for ratios of sizes near 1e154.
inline double areaSinus(double x)
{
    if (x > 1e8)
        return std::log(x) + std::numbers::ln2;
    return std::log1p(x + x * x / (1 + std::sqrt(1 + x * x)));
}

// √(x² + y²): hypot only where a square would leave the range of double.
inline double betrag(double x, double y)
{
    const double quadrat = x * x + y * y;
    if (quadrat > 1e-290 && quadrat < 1e290)
        return std::sqrt(quadrat);
    return std::hypot(x, y);
}

// The sizes in `masse` first, then the wire against the pitch and against
// the narrowest width of one turn.
inline std::optional<FeldFehler> pruefeMasse(std::initializer_list<double> masse, double d, double S,
                                             double kleinsteSeite)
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

inline bool windungszahlGueltig(std::int32_t n)
{
    return n >= 1 && n <= HoechsteWindungszahl;
}

// Neumann's form for parallel filaments of length l at distance a, in
// units of µ0/4π, with √(l² + a²) − a written as l²/(√… + a).
inline double parallel(double l, double a)
{
    const double t = std::sqrt(l * l + a * a);
    return 2 * (l * areaSinus(l / a) - l * l / (a + t));
}

// Geometric mean distance of a circular area from itself, as a part of its radius.
inline const double GmdKreisflaeche = std::exp(-0.25);

// The second antiderivative of 1/√(u² + ρ²): two parallel filaments
// [x1, x2] and [a, b] on lines ρ apart couple by
// Q(x2 − a) − Q(x2 − b) − Q(x1 − a) + Q(x1 − b) (Grover, ch. 2, filaments
// with an offset).
inline double stammfunktionParallel(double u, double rho)
{
    return u * std::asinh(u / rho) - std::sqrt(u * u + rho * rho);
}

inline double parallelVersetzt(double x1, double x2, double a, double b, double rho)
{
    return stammfunktionParallel(x2 - a, rho) - stammfunktionParallel(x2 - b, rho)
        - stammfunktionParallel(x1 - a, rho) + stammfunktionParallel(x1 - b, rho);
}

// Maxwell's mutual inductance of coaxial circles of radii r1, r2, z apart,
// M = µ0·√(r1·r2)·[(2/k − k)·K − (2/k)·E], k² = 4·r1·r2/((r1 + r2)² + z²),
// rearranged with E = K·(1 − Σ 2^(j−1)·c_j²) to
//     M = µ0/4π · π²·h·Σ_{j≥1} 2^j·c_j² / AGM(1, k'),  h = √((r1 + r2)² + z²),
// a sum of positive terms. The mean starts at its first step,
// a₁ = (1 + k')/2, b₁ = √k', and c₁ = (1 − k')/2, c_{j+1} = c_j²/(4·a_{j+1})
// are formed without a difference of near-equal numbers. Maxwell, Treatise
// on Electricity and Magnetism, vol. 2, art. 701; K and E from the
// arithmetic-geometric mean (Abramowitz & Stegun, 17.6).
inline double kreiseGegen(double r1, double r2, double z)
{
    const double s = r1 + r2;
    const double h = std::sqrt(s * s + z * z);
    const double q = std::sqrt((r1 - r2) * (r1 - r2) + z * z);
    const double kStrich = q / h;
    double a = (1 + kStrich) / 2;
    double b = std::sqrt(kStrich);
    double c = 4 * r1 * r2 / (2 * h * (h + q));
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
    return std::numbers::pi * std::numbers::pi * h * summe / a;
}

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

inline std::optional<double> alsWert(const Masstab& masstab, double summe)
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

inline FeldSuchergebnis fehlschlag(FeldFehler fehler)
{
    return {FeldSuchausgang::Fehler, 0, 0, fehler};
}
struct Rundspule {
    double D;

    double eigen(double rho) const
    {
        const double r = D / 2;
        return 4 * std::numbers::pi * r * (std::log(8 * r / rho) - 1.75);
    }

    double gegen(double z) const { return kreiseGegen(D / 2, D / 2, z); }
};

} // namespace tarvel::feld
