// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the details and the channel window share: labels for texts made from
// the user's fields (plain text, wrapped, only there when they say
// something) and their keys.

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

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

// Escape closes the window, the print key (Ctrl+P) presses its "Als PDF
// speichern…"; false: the key is neither.
inline bool detailfensterTaste(QWidget& fenster, const QKeyEvent& event, QPushButton& alsPdf)
{
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier)
        fenster.close();
    else if (event.matches(QKeySequence::Print))
        alsPdf.click();
    else
        return false;
    return true;
}

} // namespace tarvel
