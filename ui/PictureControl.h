// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows one picture of a picture list, stretched to the control's size over
// a background colour, and reports clicks.

#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QWidget>

#include <functional>

class QShortcut;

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
    // the key presses it while its window is active, and screen readers are
    // offered the "press" action and told the key. It takes no focus. A
    // click works either way.
    void actAsButton(const QKeySequence& taste);
    bool actsAsButton() const { return m_knopf; }
    QKeySequence key() const;
    // What the key and the screen reader's "press" do.
    void press();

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
    bool m_knopf = false;
    QShortcut* m_taste = nullptr;
};

} // namespace tarvel
