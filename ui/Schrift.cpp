// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schrift.h"

namespace tarvel {

// Builds fonts from one family, varying only style hint, pixel size and weight.
QString schriftfamilie()
{
    return QStringLiteral("Liberation Sans");
}

QFont schrift(Schrift art, int pixel, bool fett)
{
    QFont font(schriftfamilie());
    // Guides Qt's choice of substitute when the family is missing; art affects nothing else.
    font.setStyleHint(art == Schrift::Arial ? QFont::Helvetica : QFont::SansSerif);
    font.setPixelSize(pixel);
    font.setBold(fett);
    return font;
}

} // namespace tarvel
