// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' typefaces. Arial and MS Sans Serif are shown in Liberation
// Sans, which has Arial's metrics, at the same pixel sizes.

#include <QFont>

namespace tarvel {

enum class Schrift { Arial, MsSansSerif };

// The family of every text the program draws, in the windows and on the sheet.
QString schriftfamilie();

QFont schrift(Schrift art, int pixel, bool fett = false);

} // namespace tarvel
