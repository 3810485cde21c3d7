// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows one picture of the shared picture list, stretched to the control's
// size over a background colour, and reports clicks.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace tarvel {

class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(int bildIndex, const QColor& hintergrund, QWidget* parent);

    int pictureIndex() const { return m_index; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_index;
    QColor m_hintergrund;
    QPixmap m_gestreckt;  // scaled once for the current size
};

} // namespace tarvel
