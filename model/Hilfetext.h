// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command line answers without computing: its help, written from
// the option table and the model's defaults, its version, and the line of
// a window wanted without a desktop.

#include "Optionstabelle.h"

#include <string>

namespace tarvel {

std::u16string kommandozeilenhilfe();
// The default the help names after an option, as the command line writes
// it ("0.50", "reihe"); empty for none.
std::u16string vorgabeText(Vorgabe vorgabe);
std::u16string versionszeile();
std::u16string ohneOberflaecheZeile();

} // namespace tarvel
