// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the three windows as the README shows them:
//   window_pictures <folder>
// writes main-window.png, rechteck.png (after " n = ?") and rund.png.

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPushButton>

using namespace tarvel;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setzeSeparatoren(Punkt);
    const QDir ordner(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    Programm programm;
    MainForm->grab().save(ordner.filePath(QStringLiteral("main-window.png")));

    fillExample(*Rechteck);
    Schreibe(*Rechteck->U_SP, FormatGanzzahl(6000));
    Rechteck->Zuleitung->setText(QStringLiteral("100"));
    Rechteck->Berechne_N->click();
    Rechteck->grab().save(ordner.filePath(QStringLiteral("rechteck.png")));

    fillExample(*Rund);
    Rund->Zuleitung->setText(QStringLiteral("200"));
    Rund->Berechnen->click();
    Rund->grab().save(ordner.filePath(QStringLiteral("rund.png")));
    return 0;
}
