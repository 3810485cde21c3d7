// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for Tarvel's start: a Qt Widgets window of the main window's
// size holding one label and one button, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(692, 523);
    QLabel label(QStringLiteral("Schleifenart"), &fenster);
    label.setGeometry(48, 16, 124, 28);
    QPushButton knopf(QStringLiteral("Exit"), &fenster);
    knopf.setGeometry(592, 472, 75, 25);
    fenster.show();
    return QApplication::exec();
}
