// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The named colours of the windows' design, and how a widget takes them.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tarvel {

inline const QColor clBlack{0, 0, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clWhite{255, 255, 255};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clPurple{128, 0, 128};
inline const QColor clTeal{0, 128, 128};

// A widget filled with its own background colour.
inline void setBackgroundColour(QWidget& widget, const QColor& farbe)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, farbe);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// The system's button face behind a window. Set as the window colour, not
// as a background role: the children would take the role too, and with it
// the button text colour in place of their own.
inline void setButtonFaceBackground(QWidget& fenster)
{
    setBackgroundColour(fenster, fenster.palette().color(QPalette::Button));
}

// The whole palette the windows were designed with, the classic light
// system colours, in every colour group: the named colours above were
// chosen against it, and a system theme (dark, high contrast) must not
// change the colours around them.
QPalette designPalette();
// The design's style and palette for the whole application, whatever the
// system theme: call once, after QApplication, before any window.
void useDesignLook();

// The text colour of a label or an edit field.
void setFontColour(QWidget& widget, const QColor& colour);
QColor fontColour(const QWidget& widget);

// An edit field paints its face with Base, whatever its background role.
inline void setFieldBackground(QWidget& feld, QPalette::ColorRole rolle)
{
    QPalette palette = feld.palette();
    palette.setColor(QPalette::Base, palette.color(rolle));
    feld.setPalette(palette);
}

} // namespace tarvel
