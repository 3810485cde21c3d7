// SPDX-License-Identifier: GPL-3.0-or-later
#include "Farben.h"

#include <QLineEdit>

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

} // namespace tarvel
