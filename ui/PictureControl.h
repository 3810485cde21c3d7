// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows one picture of a picture list, stretched to the control's size over
// a background colour, and reports clicks.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tarvel {

class PictureList;

// Where a control finds its picture list, asked at painting: the list may
// come into being after the control, and the source gives nullptr until then.
using PictureListSource = std::function<const PictureList*()>;

class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(PictureListSource bilder, int bildIndex, const QColor& hintergrund, QWidget* parent);

    int pictureIndex() const { return m_index; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureListSource m_bilder;
    int m_index;
    QColor m_hintergrund;
    QImage m_gestreckt;  // for the current size
};

} // namespace tarvel
