#include "Felder.h"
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
    return QApplication::exec();
}
