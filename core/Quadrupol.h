// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quadrupole loop computed from its wires, beside the rectangle's
// field computation: the S1 × S2 outline (S1 across the lane, S2 along
// it) split by a centre slot along the lane into two halves, wound as a
// figure eight. Lengths in millimetres as typed (d the copper diameter, S
// the centre pitch of neighbouring turns), inductances in microhenry; the
// errors, the results and the lead-in as in Feldrechnung.h.

#include "Feldrechnung.h"

#include <cstdint>

namespace tarvel {

// The figure eight of n turns per half. Refuses what the rectangle
// refuses, the wire measured against the halves' width (S1 − d)/2 and S2.
FeldWert FeldInduktivitaetQuadrupol(double S1, double S2, double d, double S, std::int32_t n);

// The smallest count up to 1000 whose inductance exceeds 120 µH strictly.
FeldSuchergebnis FeldWindungenSuchenQuadrupol(double S1, double S2, double d, double S);

} // namespace tarvel
