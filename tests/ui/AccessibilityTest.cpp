// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the windows.

#include "Fenster1.h"
#include "Fenster2.h"
#include "Felder.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

using namespace tarvel;

namespace {

QString accessible(QObject* objekt, QAccessible::Text art)
{
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(objekt);
    return schnittstelle ? schnittstelle->text(art) : QStringLiteral("<none>");
}

// What a screen reader is given to announce in the window: the text of
// the notification inside its status bar ("" while there is none).
QString announcement(QWidget* fenster)
{
    QAccessibleInterface* wurzel = QAccessible::queryAccessibleInterface(fenster);
    for (int i = 0; i < wurzel->childCount(); ++i) {
        QAccessibleInterface* leiste = wurzel->child(i);
        // Only a status bar with exactly one child is opened. An empty one is passed over, so the
        // loop runs out and the caller gets the empty string that stands for no notification.
        if (leiste->role() != QAccessible::StatusBar || leiste->childCount() != 1)
            continue;
        QAccessibleInterface* meldung = leiste->child(0);
        // A child with another role, or without exactly one child of its own, yields a marker
        // text. No expected sentence matches it, so a changed structure shows up as such and not
        // as silence.
        if (meldung->role() != QAccessible::Notification || meldung->childCount() != 1)
            return QStringLiteral("<notification without its label>");
        return meldung->child(0)->text(QAccessible::Name);
    }
    return {};
}

} // namespace

// Every test builds its own Programm, works the windows through their fields and buttons, and then
// reads names, values and descriptions back through QAccessible. The expected texts are compared
// letter for letter, so rewording one in a window means changing it here too.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. A test that switches to the decimal comma therefore has to
    // put Punkt back at its end, or later tests would expect "67.0uH" from windows that write a
    // comma.
    void initTestCase() { setzeSeparatoren(Punkt); }
    // Runs after each test and after each data row, which is why the tests that open a window
    // close it themselves before they end.
    void cleanup() { verifyNoWindowLeftOpen(); }

    void everyFieldIsNamedByItsDescription()
    {
        Programm programm;
        const std::pair<QWidget*, const char*> felder[] = {
            {Rechteck->Edit_S1, "Breite der Spule"},
            {Rechteck->Edit_S2, "Länge der Spule"},
            {Rechteck->U_SP, "Umfang der Spule"},
            {Rechteck->Edit_d, "Durchmesser des Kupfers"},
            {Rechteck->Quer, "Querschnitt des Kupfers"},
            {Rechteck->Edit_DD, "Draht Abstand"},
            {Rechteck->Edit_N, "Anzahl Windungen"},
            {Rechteck->Zuleitung, "Zuleitung"},
            {Rechteck->R_SP, "Wiederstand der Spule"},
            {Rechteck->R_Total, "Wiederstand (Spule + Zuleitung)"},
            {Rund->SP_D, "Durchmesser der Spule"},
            {Rund->R_Total, "Wiederstand (Spule + Zuleitung)"},
        };
        for (const auto& [feld, name] : felder)
            QCOMPARE(accessible(feld, QAccessible::Name), QString::fromUtf8(name));
        Rechteck->Edit_S1->setText(QStringLiteral("1000"));
        // The name stays fixed by the description, while the typed text has to come through as the
        // value.
        QCOMPARE(accessible(Rechteck->Edit_S1, QAccessible::Value), QStringLiteral("1000"));
    }

    void theResultIsReadAsItsValueWithItsMeaning()
    {
        Programm programm;
        fillExample(*Rechteck);
        Rechteck->Berechnen->click();
        // The casts give the braced list one element type, so both windows can go through the same
        // loop.
        for (Spulenfenster* w : {static_cast<Spulenfenster*>(Rechteck), static_cast<Spulenfenster*>(Rund)})
            QCOMPARE(accessible(w->Ergebnis, QAccessible::Description), QStringLiteral("Induktivität"));
        // The name carries the figure as displayed and the description says what it means. Only
        // Rechteck was calculated, so Rund still shows its 0.0uH.
        QCOMPARE(accessible(Rechteck->Ergebnis, QAccessible::Name), QStringLiteral("67.0uH"));
        QCOMPARE(accessible(Rund->Ergebnis, QAccessible::Name), QStringLiteral("0.0uH"));
        // The "L=" label, which blinks with the display, says the warning while it is on.
        QCOMPARE(accessible(Rechteck->L_Text, QAccessible::Description), QStringLiteral("unter 120 Mikrohenry"));
        // Rund's 0.0uH is below 120 too, but nothing was calculated there, so no warning may be
        // spoken.
        QCOMPARE(accessible(Rund->L_Text, QAccessible::Description), QString());
        // Calculating the turns replaces the earlier result: the warning has to go, while the
        // description of the result stays as it was.
        Rechteck->Berechne_N->click();
        QCOMPARE(accessible(Rechteck->L_Text, QAccessible::Description), QString());
        QCOMPARE(accessible(Rechteck->Ergebnis, QAccessible::Description), QStringLiteral("Induktivität"));
        Rechteck->close();
    }

    void fieldsSayTheirUnitAndTheTotalItsWarning()
    {
        Programm programm;
        // The turns count is a bare number, so Edit_N must have an empty description. Each other
        // field listed here names its unit.
        const std::pair<QWidget*, const char*> felder[] = {
            {Rechteck->Edit_S1, "in Millimeter"},
            {Rechteck->U_SP, "in Millimeter"},
            {Rechteck->Edit_d, "in Millimeter"},
            {Rechteck->Quer, "in Quadratmillimeter"},
            {Rechteck->Edit_DD, "in Millimeter"},
            {Rechteck->Edit_N, ""},
            {Rechteck->Zuleitung, "in Meter"},
            {Rechteck->R_SP, "in Ohm"},
            {Rechteck->R_Total, "in Ohm"},
            {Rund->SP_D, "in Millimeter"},
            {Rund->R_Total, "in Ohm"},
        };
        for (const auto& [feld, beschreibung] : felder)
            QCOMPARE(accessible(feld, QAccessible::Description), QString::fromUtf8(beschreibung));

        fillExample(*Rechteck, "5");
        // With five turns, 200 m of lead takes the total over 10 ohms. The 100 m set further down
        // bring it back under, and the description must then shrink to the unit alone.
        Rechteck->Zuleitung->setText(QStringLiteral("200"));
        Rechteck->Berechnen->click();
        QCOMPARE(accessible(Rechteck->R_Total, QAccessible::Description), QStringLiteral("in Ohm, Widerstand über 10 Ohm"));
        // The handler is called directly, so the test doesn't have to wait for a tick.
        Rechteck->Timer1Timer();  // the off phase says it too
        QCOMPARE(accessible(Rechteck->R_Total, QAccessible::Description), QStringLiteral("in Ohm, Widerstand über 10 Ohm"));
        Rechteck->Zuleitung->setText(QStringLiteral("100"));
        Rechteck->Berechnen->click();
        QCOMPARE(accessible(Rechteck->R_Total, QAccessible::Description), QStringLiteral("in Ohm"));
        Rechteck->close();
    }

    void eachResultIsAnnouncedInOneSentence()
    {
        QFETCH(bool, komma);
        QFETCH(bool, rund);
        QFETCH(QString, windungen);
        QFETCH(QString, zuleitung);
        QFETCH(bool, suche);
        QFETCH(QString, ansage);
        // Set before Programm is built and the fields are filled, so the whole run uses the one
        // separator.
        setzeSeparatoren(komma ? Komma : Punkt);
        Programm programm;
        Spulenfenster* w = rund ? static_cast<Spulenfenster*>(Rund) : static_cast<Spulenfenster*>(Rechteck);
        if (rund)
            fillExample(*Rund, qPrintable(windungen));
        else
            fillExample(*Rechteck, qPrintable(windungen));
        w->Zuleitung->setText(zuleitung);
        // Nothing may be announced before the first calculation. This also proves that the
        // sentence checked below comes from the click in between.
        QCOMPARE(announcement(w), QString());
        (suche ? w->Berechne_N : w->Berechnen)->click();
        QCOMPARE(announcement(w), ansage);
        w->close();
        setzeSeparatoren(Punkt);
    }
    void eachResultIsAnnouncedInOneSentence_data()
    {
        // "suche" picks the button: true presses Berechne_N, false presses Berechnen. "ansage" is
        // the whole sentence expected, with the unit spelled out where the display writes uH.
        QTest::addColumn<bool>("komma");
        QTest::addColumn<bool>("rund");
        QTest::addColumn<QString>("windungen");
        QTest::addColumn<QString>("zuleitung");
        QTest::addColumn<bool>("suche");
        QTest::addColumn<QString>("ansage");
        QTest::newRow("inductance") << false << false << "5" << "0" << false << "Induktivität 169.7 Mikrohenry";
        QTest::newRow("under 120 microhenries") << false << false << "3" << "0" << false
                                                << "Induktivität 67.0 Mikrohenry, unter 120 Mikrohenry";
        QTest::newRow("decimal comma") << true << false << "5" << "0" << false << "Induktivität 169,7 Mikrohenry";
        // The turns field starts empty because Berechne_N works the number out. The 5 it finds
        // then opens the sentence, ahead of the inductance.
        QTest::newRow("turns found, resistance over 10 ohms")
            << false << false << "" << "200" << true << "Windungszahl 5, Induktivität 169.7 Mikrohenry, Widerstand über 10 Ohm";
        // Fixes the order when both warnings apply: inductance first, then the 120 microhenry
        // warning, then the resistance.
        QTest::newRow("both warnings, round loop")
            << false << true << "3" << "200" << false
            << "Induktivität 29.3 Mikrohenry, unter 120 Mikrohenry, Widerstand über 10 Ohm";
    }

    void aTableErrorIsLeftToItsBox()
    {
        Programm programm;
        fillExample(*Rechteck, "5");
        Rechteck->Berechnen->click();
        // 1001 turns bring up the table error. The good result for five turns was calculated
        // first, so there is an older announcement that could be disturbed.
        Rechteck->Edit_N->setText(QStringLiteral("1001"));
        // Created before the click that raises the box, so that it is in place when the box
        // appears.
        MessageBoxCloser boxen;
        Rechteck->Berechnen->click();
        QCOMPARE(boxen.texts(), QStringList{QStringLiteral("Tabellen Fehler: keine Berechnung")});
        // The last good sentence is still there: the error is told by its box and neither replaces
        // nor clears the announcement.
        QCOMPARE(announcement(Rechteck), QStringLiteral("Induktivität 169.7 Mikrohenry"));
        Rechteck->close();
    }

    void theMainPicturesArePressableButtons()
    {
        Programm programm;
        const std::tuple<PictureControl*, const char*, const char*, QWidget*> bilder[] = {
            {MainForm->LMDLImage1, "Rechteckige Schleife", "1", Rechteck},
            {MainForm->LMDLImage2, "Runde Schleife", "2", Rund},
        };
        for (const auto& [bild, name, taste, fenster] : bilder) {
            QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(bild);
            QVERIFY(schnittstelle);
            QCOMPARE(schnittstelle->role(), QAccessible::Button);
            QCOMPARE(schnittstelle->text(QAccessible::Name), QString::fromUtf8(name));
            QCOMPARE(schnittstelle->text(QAccessible::Accelerator), QString::fromUtf8(taste));
            // The picture takes no keyboard focus. It is reached by its accelerator or by the
            // press action tried next.
            QVERIFY(!schnittstelle->state().focusable);
            QAccessibleActionInterface* aktionen = schnittstelle->actionInterface();
            QVERIFY(aktionen);
            QVERIFY(aktionen->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // Hidden before and visible after shows that the press opened the window. In the
            // second pass it also shows that the first picture did not open Rund.
            QVERIFY(fenster->isHidden());
            aktionen->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(fenster->isVisible());
        }
        // The drawing in a coil window is a picture, not a button.
        QAccessibleInterface* zeichnung = QAccessible::queryAccessibleInterface(Rechteck->LMDLImage1);
        QVERIFY(zeichnung->role() != QAccessible::Button);
        // Having no action interface is fine, and so is one without a press action. The order of
        // the two halves keeps a null interface from being used.
        QVERIFY(!zeichnung->actionInterface() ||
                !zeichnung->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        Rechteck->close();
        Rund->close();
    }

    void picturesAreDescribed()
    {
        Programm programm;
        for (QWidget* bild : std::initializer_list<QWidget*>{MainForm->LMDLImage1, MainForm->LMDLImage2,
                                                             Rechteck->LMDLImage1, Rund->LMDLImage1}) {
            QVERIFY(!accessible(bild, QAccessible::Name).isEmpty());
            QVERIFY(!accessible(bild, QAccessible::Description).isEmpty());
        }
    }
};

// QTEST_MAIN supplies the application object and runs the private slots. The moc file is included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
