// SPDX-License-Identifier: GPL-3.0-or-later
#include "Warnungen.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace tarvel {

namespace {
// Edit fields draw their text with Text, labels with WindowText.
QPalette::ColorRole textRole(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) ? QPalette::Text : QPalette::WindowText;
}
} // namespace

void setFontColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(textRole(widget), colour);
    widget.setPalette(palette);
}

QColor fontColour(const QWidget& widget)
{
    return widget.palette().color(textRole(widget));
}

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
