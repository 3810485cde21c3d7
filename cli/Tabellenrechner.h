// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table of loops read, computed and written one row at a time: the input
// columns repeated, then each result as shown and exactly, by the value's
// identifier.

#include "Ausgabe.h"
#include "Kommandozeile.h"
#include "Schleifenrechnung.h"
#include "Tabelle.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tarvel {

// A loop of a site's record: its row's line, name and the loop as a single
// call with --pdf would give it (number texts with '.', the row's record).
struct Anlagenschleife {
    std::size_t zeile = 0;
    std::u16string bezeichnung;
    Schleifenauftrag auftrag;
};
// The site's record asked for with --tabelle and --pdf: the loops of the
// rows that were computed, in the table's order. A site keeps a small
// call's worth per loop; the table itself is still read as a stream.
struct Anlagenauftrag {
    QString pfad;
    QString einbauort;  // --einbauort, else the first row's that names one
    std::vector<Anlagenschleife> schleifen;
    bool gelesen = false;  // the table was read to its end
};
// Writes the site's record; returns the exit code. In the program the PDF
// writer (ui/Blattaufruf); it may write nothing.
using Anlagenschreiber = std::function<int(const Anlagenauftrag& auftrag, Ausgabe& ausgabe)>;

// A table from its bytes, `datei` naming it in messages: the header, then
// each row read, computed and written before the next one is read. With
// `anlage`, the rows' loops are kept there for the site's record.
int rechneTabelle(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe,
                  Anlagenauftrag* anlage = nullptr);
// The table of a call, from its file or standard input, then the site's
// record where one is asked for.
int rechneTabelle(const Tabellenauftrag& auftrag, Ausgabe& ausgabe, const Anlagenschreiber& anlage = {});

// The loop's result cells of a row, from "windungen" to "warnungen": each
// shown value taken from its row by the value's identifier.
void schreibeErgebniszellen(Tabellenschreiber& schreiber, const Schleifenergebnis& ergebnis);

} // namespace tarvel
