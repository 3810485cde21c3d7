// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plot as plain data: its axes with round tick values and their texts,
// its curves as points, the threshold line and the places marked. The
// desktop window, the sheet and the browser draw it from this one
// description; they only map it onto their surface.

#include "Zahlentext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

struct Achse {
    std::u16string titel;
    double von = 0;
    double bis = 1;
    bool logarithmisch = false;  // then von > 0, and the ticks are decades
    std::vector<double> striche;
    std::vector<std::u16string> stricheTexte;  // beside each tick, in the separators in force
};

// An axis from `von` to `bis` widened to round ticks (1, 2 or 5 times a
// power of ten apart), about `striche` of them.
Achse rundeAchse(double von, double bis, int striche, std::u16string titel, Separatoren separatoren);
// A logarithmic axis over whole decades holding von … bis (both > 0).
Achse dekadenAchse(double von, double bis, std::u16string titel, Separatoren separatoren);

struct Diagrammpunkt {
    double x;
    double y;
};

struct Diagrammkurve {
    std::u16string name;
    std::vector<Diagrammpunkt> punkte;  // in x order; on a logarithmic axis only y > 0 are drawn
};

// A vertical line across the plot at x, with its text: a slot, a
// detection height. `kurve` ties it to a curve's colour; none: neutral.
struct Marke {
    double x;
    std::u16string text;
    std::optional<std::size_t> kurve;
};

// The curves' colours, by the curve's number round the list: told apart by
// people with a red-green weakness too.
struct Farbe {
    std::uint8_t rot, gruen, blau;
};
inline constexpr std::array<Farbe, 4> Kurvenfarben{{{0, 90, 200}, {230, 140, 0}, {0, 150, 130}, {150, 60, 170}}};

struct Diagramm {
    std::u16string titel;
    Achse x;
    Achse y;
    std::vector<Diagrammkurve> kurven;
    std::optional<double> schwelle;  // a horizontal line at this y
    std::u16string schwelleText;
    std::vector<Marke> marken;
};

} // namespace tarvel
