// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The labels of the details and channel windows that show texts made from
// the user's fields: plain text, wrapped, and only there when they say something.

#include <QLabel>
#include <QString>

namespace tarvel {

inline QLabel* textLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Field texts reach these labels: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

inline void zeigeText(QLabel& label, const QString& text)
{
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace tarvel
