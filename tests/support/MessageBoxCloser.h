// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers every message box that opens while it lives and records what each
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

class QWidget;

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
    // Clicks this button; a box without it is closed as with OK.
    explicit MessageBoxCloser(QMessageBox::StandardButton button);
    // As a keyboard user answers: once the box is the active window, the
    // key's press closes it and its release lands in `releaseIn`, which has
    // the focus again. From the fourth box on, each is closed without a key,
    // to end a trap.
    MessageBoxCloser(Qt::Key key, QWidget& releaseIn);

    // Leaves each box open until `ready` holds, for at most MaxWaitMs.
    void closeOnlyWhen(std::function<bool()> ready);

    const QList<SeenBox>& boxes() const { return m_boxes; }
    QStringList texts() const;

    static constexpr qint64 MaxWaitMs = 5000;

private:
    void closeOpenBox();
    bool ready(const QMessageBox& box) const;
    void answer(QMessageBox& box);
    void answerByKey(QMessageBox& box);

    CloseWith m_how = CloseWith::Ok;
    QMessageBox::StandardButton m_button = QMessageBox::Ok;
    Qt::Key m_key = Qt::Key_unknown;
    QWidget* m_releaseIn = nullptr;
    bool m_answeringByKey = false;
    std::function<bool()> m_ready;
    QElapsedTimer m_waiting;
    QList<SeenBox> m_boxes;
    QTimer m_timer;
};
