// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows a computed loop shows, each with its value's identifier: its
// inputs as the sheet lists them, its results as the details window, the
// command line and the sheet show them, and what the exact value assumes.

#include "Schleifenrechnung.h"

#include <string>
#include <vector>

namespace tarvel {

// The name of the rectangular window's choice of form, whose items name() gives.
inline constexpr std::u16string_view Formwahl = u"Form";

std::vector<Zeile> zeilenVon(const Schleifenergebnis& e, Separatoren separatoren);
std::vector<Zeile> eingabeZeilen(const Spulenmodell& fenster, const Schleifenergebnis& e);
std::u16string geometrieText(const Spulenmodell& fenster, const Schleifenergebnis& e);

} // namespace tarvel
