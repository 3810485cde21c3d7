// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The smallest number of turns whose inductance exceeds 120 µH, counted up
// from 1 turn to at most 1000. Lengths in inches.

#include <cstdint>

namespace tarvel {

// µH. The search wants a count strictly above it; the windows' warning
// takes a loop of exactly 120 µH as enough.
inline constexpr double MindestInduktivitaet = 120.0;
inline constexpr std::int32_t HoechsteWindungszahl = 1000;

enum class Suchausgang {
    Gefunden,           // windungen and induktivitaet hold the answer
    TabellenFehler,     // the ratio d/p lies outside the table of A
    KeineWindungszahl,  // not even 1000 turns exceed 120 µH
};

struct Suchergebnis {
    Suchausgang ausgang;
    std::int32_t windungen;  // only for Gefunden
    double induktivitaet;    // µH, only for Gefunden
};

// Rectangular loop, each count evaluated with the table test right after
// the lookups, so a table error comes before any logarithm.
Suchergebnis WindungenSuchen(double s1, double s2, double d, double p);
// Round loop.
Suchergebnis WindungenSuchen(double D, double d, double p);

} // namespace tarvel
