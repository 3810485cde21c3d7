// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Carrying out a command line without a window and without a display:
// help and version, a wrong call, one loop (as text, as JSON, and as a loop
// sheet), or a table of loops read, computed and written one row at a time.
// Everything goes out through an Ausgabe as it is made, and every call ends
// in an exit code of the one list (Kommandozeile). Numbers in the text,
// JSON and table output take '.' (a table's own dialect aside), whatever
// the regional settings, so a script gives the same answer everywhere.
// Qt Core alone: the sheet is written by the Blattschreiber passed in.

#include "Ausgabe.h"
#include "GerechneteSchleife.h"
#include "Kommandozeile.h"
#include "Tabellenrechner.h"

#include <functional>

namespace tarvel {

// Writes the sheet a loop's call asks for; returns the exit code. In the
// program the PDF writer (ui/Blattaufruf); it may write nothing.
using Blattschreiber = std::function<int(const Schleifenauftrag& auftrag, Ausgabe& ausgabe)>;

// Carries out the call and returns its exit code. A window to start is no
// call for here: nothing is done. A failure of any kind ends in a message
// and an exit code, never in an exception.
// `anlage` writes the site's record of a table with --pdf.
int fuehreAus(const Aufruf& aufruf, Ausgabe& ausgabe, const Blattschreiber& blatt,
              const Anlagenschreiber& anlage = {});

// One loop: its text or JSON, then its sheet, which is written also when
// the text could not be.
int rechneAuftrag(const Schleifenauftrag& auftrag, Ausgabe& ausgabe, const Blattschreiber& blatt);

} // namespace tarvel
