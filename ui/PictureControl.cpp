// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureControl.h"

#include "Daten.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvel {

PictureControl::PictureControl(PictureListSource bilder, int bildIndex, const QColor& hintergrund, QWidget* parent)
    : QWidget(parent), m_bilder(std::move(bilder)), m_index(bildIndex), m_hintergrund(hintergrund)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureControl::paintEvent(QPaintEvent* /*event*/)
{
    if (m_gestreckt.isNull() && m_bilder) {
        if (const PictureList* bilder = m_bilder())
            m_gestreckt = bilder->shown(m_index, size());
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_hintergrund);
    painter.drawImage(0, 0, m_gestreckt);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureControl::resizeEvent(QResizeEvent* /*event*/)
{
    m_gestreckt = QImage();
}

} // namespace tarvel
