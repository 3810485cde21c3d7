// SPDX-License-Identifier: GPL-3.0-or-later
#include "BorderedLabel.h"

#include "Farben.h"

#include <QPainter>

namespace tarvel {

BorderedLabel::BorderedLabel(const QString& text, const QColor& rahmen, QWidget* parent)
    : QLabel(text, parent), m_rahmen(rahmen)
{
    setContentsMargins(3, 3, 3, 3);
    setAlignment(Qt::AlignCenter);
    setBackgroundColour(*this, clSilver);
}

void BorderedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    QPen stift(m_rahmen, 3);
    stift.setJoinStyle(Qt::MiterJoin);
    painter.setPen(stift);
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

} // namespace tarvel
