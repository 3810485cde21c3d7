// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows one picture of a picture list, stretched to the control's size over
// a background colour, and reports clicks.

#include <QColor>
#include <QPixmap>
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

    // Makes the picture a button for the keyboard and for screen readers:
    // in the Tab order, framed while it has the focus, pressed by Enter or
    // Space, and offered with the "press" action. A click works either way.
    void actAsButton();
    bool actsAsButton() const { return m_knopf; }
    // What Enter, Space and the screen reader's "press" do.
    void press();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintFocusFrame(QPainter& painter) const;

    PictureListSource m_bilder;
    int m_index;
    QColor m_hintergrund;
    QPixmap m_gestreckt;  // scaled once for the current size
    bool m_knopf = false;
};

} // namespace tarvel
