// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the detection's pieces share and the user never sees: the loop's
// turns as straight filaments, their depths, the checks of the loop. Not
// part of the core's interface; the model and its sources are stated in
// Erkennung.cpp (the wheel, the plane) and Platte.cpp (the floor).

#include "Erkennung.h"
#include "Windungssuche.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <span>

namespace tarvel::erkennung {

inline constexpr double Pi = std::numbers::pi;

// A straight piece of one turn at z = 0, along the lane (y) or across it
// (x), from `von` to `bis` at `quer` on the other axis, its current with
// (+1) or against (−1) the axis.
struct Strecke {
    bool laengs;
    double von, bis;
    double quer;
    double richtung;
};

struct Windungsform {
    std::array<Strecke, 8> strecken{};
    int anzahl = 0;

    void anfuegen(Strecke s) { strecken.at(static_cast<std::size_t>(anzahl++)) = s; }
    std::span<const Strecke> alle() const { return {strecken.data(), static_cast<std::size_t>(anzahl)}; }
};

// Counter-clockwise seen from above: +x at the near side y = −S2/2.
inline void rechteckAnfuegen(Windungsform& form, double x1, double x2, double S2, double sinn)
{
    form.anfuegen({false, x1, x2, -S2 / 2, sinn});
    form.anfuegen({true, -S2 / 2, S2 / 2, x2, sinn});
    form.anfuegen({false, x1, x2, S2 / 2, -sinn});
    form.anfuegen({true, -S2 / 2, S2 / 2, x1, -sinn});
}

inline Windungsform windungsform(const Schleife& s)
{
    Windungsform form;
    if (s.form == Bauform::Rechteck) {
        rechteckAnfuegen(form, -s.S1 / 2, s.S1 / 2, s.S2, 1);
    } else {
        // The right half clockwise: its centre side runs +y as the left's.
        rechteckAnfuegen(form, -s.S1 / 2, -s.d / 2, s.S2, 1);
        rechteckAnfuegen(form, s.d / 2, s.S1 / 2, s.S2, -1);
    }
    return form;
}

// z of turn k, below the road.
inline double windungshoehe(const Schleife& s, std::int32_t k)
{
    return -(s.t + k * s.S);
}

inline bool endlich(std::initializer_list<double> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double x) { return std::isfinite(x); });
}

inline bool positiv(std::initializer_list<double> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double x) { return x > 0; });
}

inline std::optional<ErkennungFehler> pruefeSchleife(const Schleife& s)
{
    const bool rund = s.form == Bauform::Rund;
    const double breite = rund ? s.D : s.S1;
    const double laenge = rund ? s.D : s.S2;
    if (!endlich({breite, laenge, s.d, s.S, s.t}))
        return ErkennungFehler::UngueltigerWert;
    if (!positiv({breite, laenge, s.d, s.S}))
        return ErkennungFehler::MassNichtPositiv;
    if (s.d > s.S)
        return ErkennungFehler::WindungenUeberlappen;
    const double kleinste = s.form == Bauform::Quadrupol ? std::min(s.S1 / 2 - s.d / 2, s.S2)
                                                                : std::min(breite, laenge);
    if (s.d >= kleinste)
        return ErkennungFehler::DrahtDickerAlsSchleife;
    if (s.n < 1 || s.n > HoechsteWindungszahl)
        return ErkennungFehler::WindungszahlAusserhalb;
    if (!(s.t > s.d / 2))
        return ErkennungFehler::SchleifeNichtImBoden;
    return std::nullopt;
}

} // namespace tarvel::erkennung
