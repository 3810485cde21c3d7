// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Grover's corrections for multi-turn coils, stored to three decimals:
// A for the spacing (by the ratio wire diameter / wire spacing) and
// B for the number of turns.

#include <array>

namespace tarvel {

// Returned by a lookup whose argument lies outside its table; callers test
// for it by exact comparison.
inline constexpr double TabellenFehler = -20000.0;

struct Korrekturzeile {
    double schluessel;
    double wert;
};

// Ratio d/p, strictly descending from 1.0 to 0.01.
extern const std::array<Korrekturzeile, 45> TabelleA;
// Turns, strictly ascending from 1 to 1000.
extern const std::array<Korrekturzeile, 30> TabelleB;

// Linear interpolation in TabelleA; both ends belong to the range.
double KorrekturA(double verhaeltnis);
// Linear interpolation in TabelleB; both ends belong to the range.
double KorrekturB(double windungen);

} // namespace tarvel
