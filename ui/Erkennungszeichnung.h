// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheet's detection section: the bicycle wheel's and the vehicles'
// plots side by side, their values under them, the warnings in red.

#include "Blattzeichnung.h"
#include "Zeichner.h"

namespace tarvel::seite {

// From y, with the plots this high; returns where the next part starts.
double zeichneErkennung(Zeichner& z, const Erkennungsblatt& erkennung, double y, double diagrammHoehe);

} // namespace tarvel::seite
