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
    const QPalette::ColorRole rolle = textRole(widget);
    QPalette palette = widget.palette();
    // An equal palette set again still costs a palette change and a repaint:
    // the warnings set their colours on every click. Only a colour set on
    // the widget itself counts; an inherited one may change with its parent.
    const auto gesetzt = [&](QPalette::ColorGroup gruppe) {
        const QBrush& pinsel = palette.brush(gruppe, rolle);
        return palette.isBrushSet(gruppe, rolle) && pinsel.style() == Qt::SolidPattern && pinsel.color() == colour;
    };
    if (gesetzt(QPalette::Active) && gesetzt(QPalette::Inactive) && gesetzt(QPalette::Disabled))
        return;
    palette.setColor(rolle, colour);
    widget.setPalette(palette);
}

QColor fontColour(const QWidget& widget)
{
    return widget.palette().color(textRole(widget));
}

} // namespace tarvel
