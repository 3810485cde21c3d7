// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the three windows as the README shows them:
//   window_pictures <folder>
// writes main-window.png, rechteck.png (after " n = ?") and rund.png.

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPushButton>

using namespace tarvel;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setzeSeparatoren({u'.', u','});
    const QDir ordner(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    Programm programm;
    MainForm->grab().save(ordner.filePath(QStringLiteral("main-window.png")));

    MainForm->LMDLImage1Click();
    Rechteck->Edit_S1->setText(QStringLiteral("1000"));
    Rechteck->Edit_S2->setText(QStringLiteral("2000"));
    Schreibe(*Rechteck->U_SP, FormatGanzzahl(6000));
    Rechteck->Zuleitung->setText(QStringLiteral("100"));
    Rechteck->Berechne_N->click();
    Rechteck->grab().save(ordner.filePath(QStringLiteral("rechteck.png")));

    MainForm->LMDLImage2Click();
    Rund->SP_D->setText(QStringLiteral("1000"));
    Rund->Edit_N->setText(QStringLiteral("3"));
    Rund->Zuleitung->setText(QStringLiteral("200"));
    Rund->Berechnen->click();
    Rund->grab().save(ordner.filePath(QStringLiteral("rund.png")));
    return 0;
}
