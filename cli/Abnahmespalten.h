// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The installer's record in a table: its input columns, named like the
// sheet's options, read as the options are; and the verdict's columns.

#include "Abnahme.h"
#include "Tabelle.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tarvel {

inline constexpr std::size_t Abnahmespaltenzahl = 11;
// The input columns' names, in the order of Abnahmezellen.
const std::array<const char*, Abnahmespaltenzahl>& abnahmeeingabespalten();
using Abnahmezellen = std::array<std::string_view, Abnahmespaltenzahl>;

// A row's record from its cells (trimmed; empty where the table has no such
// column), numbers in the table's separators; or why a cell does not read:
// "Wert der Spalte gemessen_L: …", in the options' words.
std::variant<Abnahmeeintrag, std::u16string> abnahmeAusZellen(const Abnahmezellen& zellen, Separatoren separatoren);

// "abnahme" and "abnahme_gruende"; a row's verdict, or empty cells for none.
void schreibeAbnahmekopf(Tabellenschreiber& schreiber);
void schreibeAbnahmezellen(Tabellenschreiber& schreiber, const Abnahmeurteil* urteil);

} // namespace tarvel
