// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inductance of rectangular and round multi-turn wire loops, in microhenry.
// All lengths are in inches.

#include <cstdint>
#include <optional>

namespace tarvel {

// Inches per millimetre (1/25.4).
inline constexpr double ZollProMm = 0.03937007874015748;

// A length typed in millimetres as the inches the formulas take.
double MmInZoll(double mm);

// Where the test for a correction outside its table stands.
enum class Reihenfolge {
    Voll,       // every term first, then the test: a fault in a term wins
    FruehTest,  // the test right after the lookups, before any logarithm
};

// Grover's formula for rectangular multi-turn coils with the spacing
// correction A and the turns correction B. Empty when A or B lies outside
// its table. Throws Fehler on a floating-point fault.
std::optional<double> InduktivitaetRechteck(double s1, double s2, double d, double p, std::int32_t n,
                                            Reihenfolge reihenfolge = Reihenfolge::Voll);

// Round loop of diameter D with the spacing correction A. Empty when the
// ratio d/p lies outside the table of A: the formula would otherwise take
// the marker value -20000 as a correction and give a plainly wrong result.
// Throws Fehler on a floating-point fault.
std::optional<double> InduktivitaetRund(double D, double d, double p, std::int32_t n);

} // namespace tarvel
