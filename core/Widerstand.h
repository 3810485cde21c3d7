// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copper wire: cross-section and diameter, the perimeter of a rectangular
// loop, the wire of a quadrupole's turn, and the resistance of winding and
// lead. Lengths in millimetres as
// typed, the lead in metres, cross-sections in mm², resistances in ohms.

#include <cstdint>

namespace tarvel {

inline constexpr double Leitfaehigkeit = 56.0;  // copper, m/(Ω·mm²)

double QuerschnittAusDurchmesser(double d);
// Fails with an invalid operation for a negative cross-section.
double DurchmesserAusQuerschnitt(double F);

// Fails with Ganzzahlueberlauf beyond 32 bits rather than wrapping.
std::int32_t UmfangRechteck(std::int32_t S1, std::int32_t S2);

// A quadrupole's turn runs round both halves: 2·S1 + 4·S2 mm of wire.
// Fails with Ueberlauf beyond the range of double.
double DrahtProWindungQuadrupol(double S1, double S2);

// Rectangular winding: one turn takes 2·(S1 + S2) mm of wire.
double WiderstandSpule(double S1, double S2, std::int32_t n, double F);
// Quadrupole winding, n turns of DrahtProWindungQuadrupol.
double WiderstandSpuleQuadrupol(double S1, double S2, std::int32_t n, double F);
// Round winding: one turn takes π·D mm of wire.
double WiderstandSpule(double D, std::int32_t n, double F);
// The lead runs out and back.
double WiderstandZuleitung(double l, double F);
double WiderstandGesamt(double spule, double zuleitung);

} // namespace tarvel
