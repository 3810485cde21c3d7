// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// Polls every millisecond for the active modal message box, records it and closes it by button,
// close box or key. The other constructors delegate here and set their fields afterwards, which is
// in time because the timer fires only once an event loop runs. Each tick goes from closeOpenBox
// through ready to answer; the keyboard case ends in a later event, queued by answerByKey.
MessageBoxCloser::MessageBoxCloser(CloseWith how)
    : m_how(how)
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { closeOpenBox(); });
    m_timer.start(1);
}

MessageBoxCloser::MessageBoxCloser(QMessageBox::StandardButton button)
    : MessageBoxCloser()
{
    m_button = button;
}

MessageBoxCloser::MessageBoxCloser(Qt::Key key, QWidget& releaseIn)
    : MessageBoxCloser()
{
    m_key = key;
    m_releaseIn = &releaseIn;
}

void MessageBoxCloser::closeOnlyWhen(std::function<bool()> ready)
{
    m_ready = std::move(ready);
}

QStringList MessageBoxCloser::texts() const
{
    QStringList result;
    for (const SeenBox& box : m_boxes)
        result << box.text;
    return result;
}

bool MessageBoxCloser::ready(const QMessageBox& box) const
{
    if (m_ready && !m_ready())
        return false;
    // A user's key goes to the box once it is the active window.
    return !m_releaseIn || QApplication::activeWindow() == &box;
}

void MessageBoxCloser::closeOpenBox()
{
    if (m_answeringByKey)
        return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        m_waiting.invalidate();
        return;
    }
    // The clock starts at the first refusal and later ticks leave it running; after 5000 ms the
    // box is answered although the condition still fails.
    if (!ready(*box)) {
        if (!m_waiting.isValid())
            m_waiting.start();
        if (!m_waiting.hasExpired(MaxWaitMs))
            return;
    }
    m_waiting.invalidate();
    answer(*box);
}

void MessageBoxCloser::answer(QMessageBox& box)
{
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    seen.standardButtons = box.standardButtons();
    for (const QAbstractButton* button : box.buttons())
        seen.buttons << button->text().remove(QLatin1Char('&'));
    seen.textFormat = box.textFormat();
    seen.modal = box.isModal();
    seen.frameGeometry = box.frameGeometry();

    if (m_how == CloseWith::CloseBox) {
        box.close();
        seen.closeBoxRefused = box.isVisible();
    }
    // Stored after the close attempt so that closeBoxRefused is in the copy, and before the click
    // or key. A box that refused to close goes on to the button below.
    m_boxes << seen;
    if (!box.isVisible())
        return;
    if (m_releaseIn) {
        if (m_boxes.size() <= 3)
            answerByKey(box);
        else
            box.reject();
        return;
    }
    QAbstractButton* button = box.button(m_button);
    if (!button)
        button = box.button(QMessageBox::Ok);
    if (button)
        button->click();
    else
        box.reject();
}

void MessageBoxCloser::answerByKey(QMessageBox& box)
{
    // Not from inside this timer's own slot: a box the release opens runs
    // its loop there, and the timer must still answer it.
    m_answeringByKey = true;
    QTimer::singleShot(0, &m_timer, [this, box = QPointer<QMessageBox>(&box)] {
        if (box)
            QTest::keyPress(box, m_key);
        // Cleared before the release: a box opened by it runs its loop inside keyRelease, and
        // closeOpenBox ignores every tick while this is set.
        m_answeringByKey = false;
        QVERIFY(!box || !box->isVisible());
        QTest::keyRelease(m_releaseIn, m_key);
    });
}
