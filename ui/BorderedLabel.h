// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

namespace tarvel {

// A label framed by a 3-pixel border of its own colour, whatever colour its
// text takes: the coil windows' inductance display and its "L=" label.
class BorderedLabel : public QLabel {
    Q_OBJECT
public:
    BorderedLabel(const QString& text, const QColor& rahmen, QWidget* parent);

    // Lets the mouse select the text, and the context menu copy it (the
    // selection, or else the whole text). A label that can select draws its
    // text a fraction of a pixel elsewhere, so it does only from a press to
    // the end of the selection; a click alone selects nothing.
    void allowSelecting();
    // A new text ends a selection; the same text keeps it.
    void setTextEndingSelection(const QString& neu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Draws the text as usual again if nothing is selected.
    void endEmptySelection();
    void setSelectable(bool auswaehlbar);

    QColor m_rahmen;
    bool m_auswaehlbar = false;
};

} // namespace tarvel
