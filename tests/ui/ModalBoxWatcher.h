// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Closes every message box that opens while the watcher lives, as a user
// pressing "OK" would, and records what each box showed.

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool modal;
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { closeOpenBox(); });
        m_timer.start();
    }

    QList<SeenBox> boxes;

    QStringList texts() const
    {
        QStringList result;
        for (const auto& box : boxes)
            result << box.text;
        return result;
    }

private:
    void closeOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, box->isModal()};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        boxes << seen;
        box->button(QMessageBox::Ok)->click();
    }

    QTimer m_timer;
};
