// SPDX-License-Identifier: GPL-3.0-or-later
#include "Warnungen.h"

#include <QTimer>
#include <QWidget>

namespace tarvel {

void startKeepingRhythm(QTimer& timer)
{
    if (!timer.isActive())
        timer.start();
}

void blink(QWidget& wert, QWidget& partner, QTimer& timer)
{
    // isHidden, not isVisible: the window itself may be hidden, and the
    // blinking goes on there unseen.
    if (!wert.isHidden()) {
        wert.hide();
        partner.hide();
        timer.setInterval(VersteckTakt);
    } else {
        wert.show();
        partner.show();
        timer.setInterval(SichtbarTakt);
    }
}

} // namespace tarvel
