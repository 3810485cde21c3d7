// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schrift.h"

namespace tarvel {

QFont schrift(Schrift art, int pixel, bool fett)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(art == Schrift::Arial ? QFont::Helvetica : QFont::SansSerif);
    font.setPixelSize(pixel);
    font.setBold(fett);
    return font;
}

} // namespace tarvel
