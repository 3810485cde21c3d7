// SPDX-License-Identifier: GPL-3.0-or-later
// The round coil window: what it does differently from the rectangular one.

#include "Daten.h"
#include "Farben.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Meldungen.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "Warnungen.h"
#include "WindowTestSupport.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tarvel;

// Drives the round coil window through its fields and buttons and compares the texts, colours and
// timer state that result. Each test builds a Programm before it touches the global Rund. Most
// then fill in example values and press Berechnen for the inductance of the turns typed, or
// Berechne_N to search for a number of turns. Failures are checked from two sides: the message
// shown, and which earlier values stay in the window.
class RundTest : public QObject {
    Q_OBJECT

private slots:
    // The expected texts have a decimal point, so the separator is fixed once before the first
    // test; no test here changes it.
    void initTestCase() { setzeSeparatoren(Punkt); }
    // QtTest calls this after every test function, when the local Programm has gone out of scope,
    // so a leftover window counts against the test that left it.
    void cleanup() { verifyNoWindowLeftOpen(); }

    void hasItsOwnCaptionButtonAndFont()
    {
        Programm programm;
        QCOMPARE(Rund->windowTitle(), QStringLiteral("Runde Spule"));
        QCOMPARE(Rund->Berechne_N->text(), QStringLiteral("n = ?"));
        QCOMPARE(Rund->font().pixelSize(), 11);
        QVERIFY(!Rund->font().bold());
        QCOMPARE(Rund->Ergebnis->font().pixelSize(), 16);
        QCOMPARE(Rund->R_Total->font().pixelSize(), 13);
        QCOMPARE(Rund->SP_D->geometry(), QRect(377, 32, 65, 25));
        QCOMPARE(Rund->Edit_DD->geometry(), QRect(376, 88, 65, 25));
    }

    void inductanceAndTurns()
    {
        Programm programm;
        TRund& w = *Rund;
        fillExample(w);
        // Three turns give 29.3uH, red with Timer2 running; the seven turns found below give
        // 159.7uH, black with the timer stopped. The resistance grows in step with the turns:
        // 0.337 / 3 * 7 is about 0.785.
        w.Berechnen->click();
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("29.3uH"));
        QCOMPARE(fontColour(*w.Ergebnis), clRed);
        QVERIFY(w.Timer2->isActive());
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.337"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.337"));

        w.Berechne_N->click();
        QCOMPARE(w.Edit_N->text(), QStringLiteral("7"));
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("159.7uH"));
        QCOMPARE(fontColour(*w.Ergebnis), clBlack);
        QVERIFY(!w.Timer2->isActive());
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.785"));
    }

    void noTurnsGiveZeroInRed()
    {
        Programm programm;
        TRund& w = *Rund;
        fillExample(w, "0");
        w.Berechnen->click();
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("0.0uH"));
        QCOMPARE(fontColour(*w.Ergebnis), clRed);
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.000"));
    }

    void wireThickerThanSpacingIsATableErrorNotAWrongValue()
    {
        Programm programm;
        TRund& w = *Rund;
        fillExample(w);
        w.Berechnen->click();
        w.Edit_d->setText(QStringLiteral("3"));

        // Has to exist before the click, because click() does not return while a modal box is
        // open. Its list grows with each of the three failures below.
        MessageBoxCloser boxen;
        w.Berechnen->click();
        QCOMPARE(boxen.texts(), QStringList{qt(meldung::TabellenFehler)});
        QCOMPARE(w.Ergebnis->text(), QString());
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.337"));

        // A wire of 0 is a ratio of 0: outside the table too, before p/d could divide by it.
        w.Edit_d->setText(QStringLiteral("0"));
        w.Berechnen->click();
        QCOMPARE(boxen.texts(), (QStringList{qt(meldung::TabellenFehler), qt(meldung::TabellenFehler)}));
        w.Edit_d->setText(QStringLiteral("3"));

        // Put back by hand because the failed calculation emptied it; the failed search must then
        // leave this text alone.
        w.Ergebnis->setText(QStringLiteral("29.3uH"));
        w.Berechne_N->click();
        QCOMPARE(boxen.texts(), (QStringList{qt(meldung::TabellenFehler), qt(meldung::TabellenFehler), qt(meldung::TabellenFehler)}));
        QCOMPARE(w.Edit_N->text(), QStringLiteral("3"));  // the turns typed before
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("29.3uH"));
        QCOMPARE(fontColour(*w.Ergebnis), clBlack);
        QVERIFY(!w.Timer2->isActive());
    }

    void searchThatNeverExceeds120KeepsTheTurnsTyped()
    {
        Programm programm;
        TRund& w = *Rund;
        fillExample(w, "4");
        w.SP_D->setText(QStringLiteral("5.6"));
        w.Edit_d->setText(QStringLiteral("0.1"));
        w.Edit_DD->setText(QStringLiteral("0.2"));
        MessageBoxCloser boxen;
        w.Berechne_N->click();
        QCOMPARE(boxen.texts(), QStringList{qt(meldung::KeineWindungszahl)});
        QCOMPARE(w.Edit_N->text(), QStringLiteral("4"));
    }

    void groupedCrossSectionStopsTheCalculationAfterTheInductance()
    {
        Programm programm;
        TRund& w = *Rund;
        fillExample(w);
        // The spacing goes up first, so the wire of 40 still fits and no table error comes before
        // the error wanted here.
        w.Edit_DD->setText(QStringLiteral("50"));
        typeInto(*w.Edit_d, QStringLiteral("40"));
        // 40² * π/4 is about 1256.64, so the display gains a thousands comma. Berechnen reads this
        // text back as a number and fails on the comma, with the inductance already written.
        QCOMPARE(w.Quer->text(), QStringLiteral("1,256.640"));

        MessageBoxCloser boxen;
        w.Berechnen->click();
        QCOMPARE(boxen.texts(), QStringList{QStringLiteral("'1,256.640' ist kein gültiger Gleitkommawert.")});
        QVERIFY(w.Ergebnis->text().endsWith(QStringLiteral("uH")));
        QVERIFY(w.Ergebnis->text() != QStringLiteral("0.0uH"));
        // A plain 0, where a calculated zero reads 0.000: no resistance was written.
        QCOMPARE(w.R_SP->text(), QStringLiteral("0"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0"));
    }

    void bothCoilWindowsKeepTheirOwnState()
    {
        Programm programm;
        fillExample(*Rund);
        Rund->Berechnen->click();
        MainForm->LMDLImage1Click();
        QCOMPARE(Rechteck->Ergebnis->text(), QStringLiteral("0.0uH"));
        QCOMPARE(Rund->Ergebnis->text(), QStringLiteral("29.3uH"));
        QVERIFY(Rund->isVisible());
    }
};

QTEST_MAIN(RundTest)
#include "RundTest.moc"
