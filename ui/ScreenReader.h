// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Speaks a short text, such as a result, through a running screen reader,
// without moving the keyboard focus and without showing anything.

#include <QString>

class QLabel;
class QWidget;

namespace tarvel {

// Screen readers announce what a notification inside a status bar shows,
// as its bare text, whatever has the focus. The announcer gives its window
// a status bar holding a notification with a label, all of them hidden,
// and reports the notification as shown with each text. It makes them on
// its first text.
class ScreenReaderAnnouncer {
public:
    explicit ScreenReaderAnnouncer(QWidget& fenster) : m_fenster(fenster) {}

    // One sentence at a time: each one cuts off the speech before it.
    void announce(const QString& text);

private:
    QWidget& m_fenster;
    QWidget* m_notification = nullptr;
    QLabel* m_text = nullptr;
};

} // namespace tarvel
