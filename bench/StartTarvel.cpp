// Tarvel's start as in app/main.cpp, ending when the main window is first exposed.

#include "FirstExpose.h"
#include "Felder.h"
#include "Main.h"
#include "Programm.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tarvel.png")));
    tarvel::folgeDenEinstellungen();

    tarvel::Programm programm;
    QuitOnFirstExpose quit(tarvel::MainForm->windowHandle());
    return QApplication::exec();
}
