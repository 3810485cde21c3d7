// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheet's sketch: the loop to scale with its dimensions and lead, or
// the channel's row of loops with their gaps, connection and winding.

#include "Blattzeichnung.h"
#include "Zeichner.h"

namespace tarvel::seite {

// The loop or the channel's row, from `oben`; returns where the next part starts.
double zeichneSkizze(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe);

} // namespace tarvel::seite
