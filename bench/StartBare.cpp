// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt Widgets window of the main window's size.

#include "FirstExpose.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(692, 523);
    fenster.show();
    QuitOnFirstExpose quit(fenster.windowHandle());
    return QApplication::exec();
}
