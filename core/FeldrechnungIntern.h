// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the field computations share and the user never sees: the scale
// lengths are taken in, an accurate asinh and distance, the input checks, the straight
// segments' closed forms, the rectangle's turn and the stacking of turns
// that the single evaluation and the search both use. Not part of the
// core's interface; the model and its sources are stated in
// Feldrechnung.cpp.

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

} // namespace tarvel::feld
