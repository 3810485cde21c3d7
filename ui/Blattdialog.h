// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saving the loop sheet from a window: where to, and the site of the loop.

#include "Blattzeichnung.h"

#include <QString>

class QWidget;

namespace tarvel {

// Asks for the file, proposing the loop's name in the user's documents
// folder, and for the site (may stay empty); an existing file is replaced
// only after the standard confirmation. Then writes the sheet; a failure
// throws Fehler with the writer's message. Returns the file written, or
// nothing when the user cancelled.
QString speichereSchleifenblatt(QWidget* eltern, Schleifenblatt blatt);

}  // namespace tarvel
