// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRendering.h"

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QPushButton>
#include <QTest>

using namespace tarvel;

std::vector<WindowPicture> renderWindows()
{
    setzeSeparatoren(Punkt);
    Programm programm;
    std::vector<WindowPicture> bilder;
    bilder.push_back({QStringLiteral("main-window.png"), MainForm->grab().toImage()});
    // As in the running program: the coil windows made and drawn unseen
    // after the main window's first paint, before their first opening.
    if (!QTest::qWaitFor([] { return Rechteck.isMade() && Rund.isMade(); }))
        qFatal("the coil windows were not made after the main window's first paint");

    fillExample(*Rechteck);
    Schreibe(*Rechteck->U_SP, FormatGanzzahl(6000));
    Rechteck->Zuleitung->setText(QStringLiteral("100"));
    Rechteck->Berechne_N->click();
    bilder.push_back({QStringLiteral("rechteck.png"), Rechteck->grab().toImage()});

    fillExample(*Rund);
    Rund->Zuleitung->setText(QStringLiteral("200"));
    Rund->Berechnen->click();
    bilder.push_back({QStringLiteral("rund.png"), Rund->grab().toImage()});
    return bilder;
}
