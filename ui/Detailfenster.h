// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the details, the channel and the detection window share: labels for texts made from
// the user's fields (plain text, wrapped, only there when they say
// something) and their keys.

#include <QEvent>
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

// A window that follows its coil window hides when the program hides the
// coil window. Compared by address only: the coil window may be half
// destroyed.
inline void versteckeMitSpulenfenster(QWidget& fenster, const QObject* spulenfenster, const QObject* watched,
                                      const QEvent& event)
{
    if (watched == spulenfenster && event.type() == QEvent::Hide && !event.spontaneous())
        fenster.hide();
}

// The coil window's own window of this kind, made on first use, sized to
// its rows before it is placed, shown and brought to the front.
template <typename Fenster, typename Eltern>
Fenster& oeffneBeiSpulenfenster(Eltern& spulenfenster)
{
    auto* fenster = spulenfenster.template findChild<Fenster*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fenster)
        fenster = new Fenster(spulenfenster);
    fenster->aktualisiere();
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    return *fenster;
}

} // namespace tarvel
