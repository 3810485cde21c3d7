// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Closes every message box that opens while it lives and records what each
// box showed. Create it before the call that opens a box: its timer then
// runs inside the box's event loop. Every box is closed, also when the test
// waits for a condition that never holds, so a failing test ends with its
// failure instead of hanging until the watchdog.

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    QStringList buttons;  // their texts, without the mnemonic '&'
    Qt::TextFormat textFormat = Qt::AutoText;
    bool modal = false;
    QRect frameGeometry;
    bool closeBoxRefused = false;  // only with CloseWith::CloseBox
};

class MessageBoxCloser {
public:
    // OK, as a user pressing it; or the title bar's close box.
    enum class CloseWith {
        Ok,
        CloseBox,
    };

    explicit MessageBoxCloser(CloseWith how = CloseWith::Ok);

    // Leaves each box open until `ready` holds, for at most MaxWaitMs.
    void closeOnlyWhen(std::function<bool()> ready);

    const QList<SeenBox>& boxes() const { return m_boxes; }
    QStringList texts() const;

    static constexpr qint64 MaxWaitMs = 5000;

private:
    void closeOpenBox();

    CloseWith m_how;
    std::function<bool()> m_ready;
    QElapsedTimer m_waiting;
    QList<SeenBox> m_boxes;
    QTimer m_timer;
};
