// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

MessageBoxCloser::MessageBoxCloser(CloseWith how)
    : m_how(how)
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { closeOpenBox(); });
    m_timer.start(1);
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

void MessageBoxCloser::closeOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        m_waiting.invalidate();
        return;
    }
    if (m_ready && !m_ready()) {
        if (!m_waiting.isValid())
            m_waiting.start();
        if (!m_waiting.hasExpired(MaxWaitMs))
            return;
    }
    m_waiting.invalidate();

    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.standardButtons = box->standardButtons();
    for (const QAbstractButton* button : box->buttons())
        seen.buttons << button->text().remove(QLatin1Char('&'));
    seen.textFormat = box->textFormat();
    seen.modal = box->isModal();
    seen.frameGeometry = box->frameGeometry();

    if (m_how == CloseWith::CloseBox) {
        box->close();
        seen.closeBoxRefused = box->isVisible();
    }
    m_boxes << seen;
    if (!box->isVisible())
        return;
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}
