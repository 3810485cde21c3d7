// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tarvel::setUpApplication();
    tarvel::Programm programm;
    return QApplication::exec();
}
