// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the program as soon as the window is first exposed on the screen:
// what the start-up comparison times.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

class QuitOnFirstExpose : public QObject {
public:
    explicit QuitOnFirstExpose(QWindow* fenster) { fenster->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(objekt)->isExposed())
            QCoreApplication::exit(0);
        return false;
    }
};
