// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet of a command line, made without a window: a document for
// people, so its numbers follow the regional settings as in the windows.

#include "Rechenaufruf.h"

namespace tarvel {

// The loop typed into a coil window with the regional settings' separators
// and computed there, its sheet with the site and the installer's record,
// written to its file (all or nothing, as schreibeSchleifenblatt) or for
// "-" to standard output. A GUI application for the fonts is made on the
// offscreen platform if there is none. Returns the exit code; a failure is
// said on standard error as the window would show it.
int schreibeBlatt(const Schleifenauftrag& auftrag, Ausgabe& ausgabe);

// A site's record: each loop computed and its sheet made as schreibeBlatt
// does, the summary of their lines before them, all in one PDF written all
// or nothing. A loop without a sheet is said with its line and left out.
int schreibeAnlage(const Anlagenauftrag& auftrag, Ausgabe& ausgabe);

} // namespace tarvel
