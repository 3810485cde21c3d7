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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_rahmen;
};

} // namespace tarvel
