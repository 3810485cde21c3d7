// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model's plot descriptions painted with QPainter: one painting
// function for the window and the sheet alike, and the widget that shows a
// plot in a window.

#include "Diagramm.h"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace tarvel {

// Paints the plot into `flaeche` with the painter's font; the curves in
// their colours, the threshold red and dashed, the marks dashed.
void zeichneDiagramm(QPainter& maler, const QRectF& flaeche, const Diagramm& diagramm);
// The colour of the curve with this index, for its legend elsewhere.
QColor kurvenfarbe(std::size_t kurve);

class Diagrammanzeige : public QWidget {
    Q_OBJECT
public:
    explicit Diagrammanzeige(QWidget* parent = nullptr);

    void zeige(Diagramm diagramm);
    const Diagramm& diagramm() const { return m_diagramm; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Diagramm m_diagramm;
};

}  // namespace tarvel
