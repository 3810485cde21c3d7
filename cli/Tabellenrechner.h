// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table of loops read, computed and written one row at a time: the input
// columns repeated, then each result as shown and exactly, by the value's
// identifier.

#include "Ausgabe.h"
#include "Kommandozeile.h"
#include "Schleifenrechnung.h"
#include "Tabelle.h"

#include <string>

namespace tarvel {

// A table from its bytes, `datei` naming it in messages: the header, then
// each row read, computed and written before the next one is read.
int rechneTabelle(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe);
// The table of a call, from its file or standard input.
int rechneTabelle(const Tabellenauftrag& auftrag, Ausgabe& ausgabe);

// The loop's result cells of a row, from "windungen" to "warnungen": each
// shown value taken from its row by the value's identifier.
void schreibeErgebniszellen(Tabellenschreiber& schreiber, const Schleifenergebnis& ergebnis);

} // namespace tarvel
