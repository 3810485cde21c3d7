// SPDX-License-Identifier: GPL-3.0-or-later
#include "Farben.h"

#include <QApplication>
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

QPalette designPalette()
{
    // Active and inactive windows look alike; disabled controls are grey.
    const struct {
        QPalette::ColorRole rolle;
        QRgb farbe;
        QRgb gesperrt;
    } farben[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::NoRole, 0xff000000, 0xff000000},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const auto& [rolle, farbe, gesperrt] : farben) {
        palette.setColor(QPalette::Active, rolle, QColor::fromRgba(farbe));
        palette.setColor(QPalette::Inactive, rolle, QColor::fromRgba(farbe));
        palette.setColor(QPalette::Disabled, rolle, QColor::fromRgba(gesperrt));
    }
    return palette;
}

void useDesignLook()
{
    // The style draws the frames, buttons and fields in the palette's shades:
    // another one (a desktop's own) would change their look as well.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(designPalette());
}

} // namespace tarvel
