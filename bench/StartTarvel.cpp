// SPDX-License-Identifier: GPL-3.0-or-later
// Tarvel's start as in app/main.cpp, ending when the main window is first exposed.

#include "FirstExpose.h"
#include "Main.h"
#include "Programm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tarvel::setUpApplication();
    tarvel::Programm programm;
    QuitOnFirstExpose quit(tarvel::MainForm->windowHandle());
    return QApplication::exec();
}
