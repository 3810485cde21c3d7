// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheet's acceptance record: the measurements judged against the
// computation, and the installer's record, each filled in or left as a
// line to write on.

#include "Blattzeichnung.h"
#include "Zeichner.h"

namespace tarvel::seite {

// From y; returns where the next part starts.
double zeichneAbnahme(Zeichner& z, const Schleifenblatt& blatt, double y);

} // namespace tarvel::seite
