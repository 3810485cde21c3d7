// SPDX-License-Identifier: GPL-3.0-or-later
// The details window of the coil windows, driven as a user drives it: a
// click on the inductance or F2 opens it, it follows the fields while they
// are typed, and names a field that does not read.

#include "Farben.h"
#include "Felder.h"
#include "FeldrechnungFenster.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "Wertetabelle.h"
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

using namespace tarvel;

namespace {

// Looks the window up among the coil window's children. The result is null until it has been
// opened once; after that it is found even while closed.
FeldrechnungFenster* details(Spulenfenster& fenster)
{
    return fenster.findChild<FeldrechnungFenster*>();
}

// Returns a reference, so a missing window ends the test program through qFatal instead of handing
// a null on to the caller.
FeldrechnungFenster& openedByClick(Spulenfenster& fenster)
{
    QTest::mouseClick(fenster.Ergebnis, Qt::LeftButton);
    FeldrechnungFenster* f = details(fenster);
    if (!f)
        qFatal("no details window");
    return *f;
}

// The value shown in the row with this label.
QString wert(const FeldrechnungFenster& f, const QString& bezeichnung)
{
    // Label and value of a row share the same index in the two lists. A label that is not found
    // returns a text naming it, so the failed comparison shows which row was missing.
    for (qsizetype i = 0; i < f.Werte->Bezeichnungen.size(); ++i)
        if (f.Werte->Bezeichnungen[i]->text() == bezeichnung)
            return f.Werte->Zahlen[i]->text();
    return QStringLiteral("(no row %1)").arg(bezeichnung);
}

// The empty list is ruled out separately, because all_of is true for a list without elements.
bool showsValues(const FeldrechnungFenster& f)
{
    return f.Werte->isVisible() && f.Meldung->isHidden() && !f.Werte->Zahlen.isEmpty() &&
           std::ranges::all_of(f.Werte->Zahlen, [](const QLabel* zahl) { return zahl->isVisible(); });
}

}  // namespace

// Opens the details window from a coil window filled by fillExample, then compares its rows,
// warnings and notes with fixed numbers. Each test builds its own Programm, through which the
// global windows Rechteck, Rund and MainForm are used. Rows are found by their visible label, so a
// changed label breaks a test as surely as a changed value. The coil window's fields are the
// input; the details window only adds the choice of shape.
class FeldrechnungFensterTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Set before any Programm exists, since the input fields keep the separators they are
        // created under.
        setzeSeparatoren(Punkt);
    }

    // The Programm is a local of the test and already gone here, so its windows must be gone as
    // well.
    void cleanup()
    {
        verifyNoWindowLeftOpen();
    }

    void clickOnTheDisplayShowsTheExactComputation()
    {
        Programm programm;
        fillExample(*Rechteck);
        Rechteck->Berechnen->click();
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Feldrechnung"));
        QVERIFY(showsValues(f));
        // The formula's value as the display shows it, beside the exact one.
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), Rechteck->Ergebnis->text());
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("67.0uH"));
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")), QStringLiteral("67.02 µH"));
        // The deviation is relative to the exact value and not taken from the rounded texts: 67.0
        // against 67.02 would give -0.03 %.
        QCOMPARE(wert(f, QStringLiteral("Abweichung der Formel")), QStringLiteral("-0.02 %"));
        // Three turns give 67 µH. Even growth with the square of the turns would put four at about
        // 119 µH, so five is the first count above 120.
        QCOMPARE(wert(f, QStringLiteral("Windungen über 120 µH, Formel")), QStringLiteral("5"));
        QCOMPARE(wert(f, QStringLiteral("Windungen über 120 µH, exakt")), QStringLiteral("5"));
        QCOMPARE(wert(f, QStringLiteral("Widerstand der Spule (Ω)")), Rechteck->R_SP->text());
        // No lead inductance is added here, so the loop makes up the whole, 100 %.
        QCOMPARE(wert(f, QStringLiteral("Zuleitung, geschätzt (0.66 µH/m)")), QStringLiteral("0.00 µH"));
        QCOMPARE(wert(f, QStringLiteral("Anteil der Schleife")), QStringLiteral("100.00 %"));
        QVERIFY(f.Warnungen->isVisible());
        QCOMPARE(f.Warnungen->text(), QStringLiteral("Die Induktivität liegt unter 120 µH."));
        QCOMPARE(fontColour(*f.Warnungen), clRed);
        QVERIFY(f.Hinweise->isHidden());
        QVERIFY(f.Geometrie->text().startsWith(QStringLiteral("Exakte Rechnung: 3 Windungen Kupferdraht d = 0.798 mm")));
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(f.parentWidget(), static_cast<QWidget*>(Rechteck.get()));

        // A second click shows the same window again.
        f.close();
        // Comparing addresses shows that closing only hid the window: the second click brings back
        // the same object, so the reference f stays usable.
        QCOMPARE(&openedByClick(*Rechteck), &f);
        QVERIFY(f.isVisible());
    }

    void f2ShowsItForTheRoundLoop()
    {
        Programm programm;
        fillExample(*Rund);
        QVERIFY(!details(*Rund));
        // The key goes to an input field and not to the window, as it does when a user presses F2
        // while typing.
        QTest::keyClick(Rund->Edit_N, Qt::Key_F2);
        FeldrechnungFenster* f = details(*Rund);
        QVERIFY(f && f->isVisible());
        QCOMPARE(wert(*f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("29.3uH"));
        QCOMPARE(wert(*f, QStringLiteral("Exakte Induktivität")), QStringLiteral("34.31 µH"));
        QCOMPARE(wert(*f, QStringLiteral("Abweichung der Formel")), QStringLiteral("-14.56 %"));
        // The formula stays 14.56 % below the exact value and therefore asks for seven turns where
        // the exact computation needs six.
        QCOMPARE(wert(*f, QStringLiteral("Windungen über 120 µH, Formel")), QStringLiteral("7"));
        QCOMPARE(wert(*f, QStringLiteral("Windungen über 120 µH, exakt")), QStringLiteral("6"));
        QCOMPARE(wert(*f, QStringLiteral("Widerstand der Spule (Ω)")), QStringLiteral("0.337"));
        // The other window has none of its own yet.
        QVERIFY(!details(*Rechteck));
    }

    void followsTheFieldsWhileOpen()
    {
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("67.0uH"));

        Rechteck->Edit_N->setFocus();
        // With the old number selected, the 5 replaces it instead of being added to it.
        Rechteck->Edit_N->selectAll();
        QTest::keyClicks(Rechteck->Edit_N, QStringLiteral("5"));
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("169.7uH"));
        QVERIFY(f.Warnungen->isHidden());

        // A text set by the program must be followed just like typing. 200 m at 0.66 µH/m make 132
        // µH; with the loop's 169.78 that is 301.78 at the detector, of which the loop is 56.26 %.
        Rechteck->Zuleitung->setText(QStringLiteral("200"));
        QCOMPARE(wert(f, QStringLiteral("Zuleitung, geschätzt (0.66 µH/m)")), QStringLiteral("132.00 µH"));
        QCOMPARE(wert(f, QStringLiteral("Induktivität am Detektor")), QStringLiteral("301.78 µH"));
        QCOMPARE(wert(f, QStringLiteral("Anteil der Schleife")), QStringLiteral("56.26 %"));
        QCOMPARE(wert(f, QStringLiteral("Widerstand mit Zuleitung (Ω)")), QStringLiteral("15.357"));
        // 169.78 to 132 is about 1.3 : 1, below the required 2 : 1.
        QVERIFY(f.Warnungen->text().contains(QStringLiteral("Schleife zu Zuleitung unter 2 : 1")));

        // The turns search writes n: the details follow that write too.
        Rechteck->Zuleitung->setText(QStringLiteral("0"));
        Rechteck->Edit_S1->setText(QStringLiteral("3000"));
        Rechteck->Berechne_N->click();
        // The search has put its result into Edit_N, so the formula row and the turns row must
        // agree with the coil window without another click.
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), Rechteck->Ergebnis->text());
        QCOMPARE(wert(f, QStringLiteral("Windungen über 120 µH, Formel")), Rechteck->Edit_N->text());
    }

    void theRectanglesOutlineComputedAsAQuadrupole()
    {
        Programm programm;
        fillExample(*Rechteck);
        Rechteck->Edit_S1->setText(QStringLiteral("2000"));
        Rechteck->Zuleitung->setText(QStringLiteral("50"));
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        // The mnemonic below works only in the active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QComboBox* form = f.Auswahl_Form;
        QVERIFY(form);
        QCOMPARE(form->accessibleName(), QStringLiteral("Form"));
        QCOMPARE(form->count(), 2);
        QCOMPARE(form->itemText(0), QStringLiteral("Rechteck"));
        QCOMPARE(form->itemText(1), QStringLiteral("Quadrupol (Mittelschnitt längs)"));
        QCOMPARE(form->currentIndex(), 0);
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")), QStringLiteral("95.06 µH"));

        // Kept to show at the end that choosing a shape in the details does not write back to the
        // coil window.
        const QString anzeige = Rechteck->Ergebnis->text();
        // Chosen from the keyboard: its label's mnemonic, then the arrow key.
        QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), form);
        QTest::keyClick(form, Qt::Key_Down);
        QCOMPARE(form->currentIndex(), 1);
        QVERIFY(showsValues(f));
        // The formula is not applied to a quadrupole, so its three rows show a dash rather than
        // the rectangle's numbers.
        for (const char* formel : {"Induktivität nach Formel", "Abweichung der Formel", "Windungen über 120 µH, Formel"})
            QCOMPARE(wert(f, QString::fromUtf8(formel)), QStringLiteral("–"));
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")), QStringLiteral("170.49 µH"));
        QCOMPARE(wert(f, QStringLiteral("Windungen über 120 µH, exakt")), QStringLiteral("3"));
        QCOMPARE(wert(f, QStringLiteral("Widerstand der Spule (Ω)")), QStringLiteral("1.286"));
        // The lead adds its resistance to the coil's: 4.857 − 1.286 = 3.571 Ω for 50 m.
        QCOMPARE(wert(f, QStringLiteral("Widerstand mit Zuleitung (Ω)")), QStringLiteral("4.857"));
        // 50 m of lead add 33 µH: 170.49 + 33 = 203.49, and 170.49 of that is 83.78 %.
        QCOMPARE(wert(f, QStringLiteral("Induktivität am Detektor")), QStringLiteral("203.49 µH"));
        QCOMPARE(wert(f, QStringLiteral("Anteil der Schleife")), QStringLiteral("83.78 %"));
        QVERIFY(f.Hinweise->isHidden());
        QVERIFY(f.Geometrie->text().contains(QStringLiteral("als Quadrupol")));
        // The channel computes rectangles only.
        QVERIFY(!f.MehrereSchleifen->isEnabled());
        // The coil window itself is left as it was.
        QCOMPARE(Rechteck->Ergebnis->text(), anzeige);

        // It follows the coil window's fields as before.
        Rechteck->Edit_S1->setText(QStringLiteral("1800"));
        // The chosen shape survives a change of the fields: the new value is again the
        // quadrupole's.
        Rechteck->Edit_S2->setText(QStringLiteral("6000"));
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")), QStringLiteral("433.24 µH"));

        // Going back to the rectangle brings the formula's values back and enables the button
        // again.
        form->setCurrentIndex(0);
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("195.1uH"));
        QVERIFY(f.MehrereSchleifen->isEnabled());

        // A round loop has no such choice.
        fillExample(*Rund);
        // The details window exists here, but its Auswahl_Form is null; code that uses the choice
        // must check for that.
        QTest::keyClick(Rund->Edit_N, Qt::Key_F2);
        QVERIFY(details(*Rund) && !details(*Rund)->Auswahl_Form);
    }

    // Each row gives a text for S2 and the whole message, which quotes the text exactly as
    // entered, even when it is empty.
    void aFieldThatDoesNotReadIsNamedInsteadOfNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("letters") << QStringLiteral("12a")
                                 << QStringLiteral("Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert.");
        QTest::newRow("empty") << QString()
                               << QStringLiteral("Feld „Länge der Spule“ (S2): '' ist kein gültiger Gleitkommawert.");
        QTest::newRow("markup stays text") << QStringLiteral("<b>1</b>")
                                           << QStringLiteral("Feld „Länge der Spule“ (S2): '<b>1</b>' ist kein gültiger "
                                                             "Gleitkommawert.");
    }
    void aFieldThatDoesNotReadIsNamedInsteadOfNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QVERIFY(showsValues(f));

        // The window is already open with good values, so this also shows that old numbers are
        // taken away and do not remain beside the message.
        Rechteck->Edit_S2->setText(text);
        QVERIFY(f.Meldung->isVisible());
        QCOMPARE(f.Meldung->text(), meldung);
        QCOMPARE(f.Meldung->textFormat(), Qt::PlainText);
        QVERIFY(f.Werte->isHidden());
        QVERIFY(f.Warnungen->isHidden() && f.Geometrie->isHidden());

        // A readable text is enough to bring the values back; the window need not be opened again.
        Rechteck->Edit_S2->setText(QStringLiteral("2000"));
        QVERIFY(showsValues(f));
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("67.0uH"));
    }

    void theWindowsMessageAndTheFieldComputationsAreShown()
    {
        Programm programm;
        // 1001 is the first count of turns above the permitted 1000.
        fillExample(*Rechteck, "1001");
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QVERIFY(showsValues(f));
        // Two sources share the notes, one line each: first the coil window's own message, then
        // the limit of the field computation.
        QCOMPARE(f.Hinweise->text(),
                 QStringLiteral("Tabellen Fehler: keine Berechnung\nWindungszahl außerhalb 1 … 1000"));
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("–"));
        // The turns needed for 120 µH do not depend on the n entered, so this row still has its
        // value while the inductance shows a dash.
        QCOMPARE(wert(f, QStringLiteral("Windungen über 120 µH, Formel")), QStringLiteral("5"));
    }

    void regionalDecimalComma()
    {
        // This must come before the Programm: fields created under the point would not accept the
        // comma later.
        setzeSeparatoren(Komma);
        Programm programm;
        fillExample(*Rechteck);
        Rechteck->Zuleitung->setText(QStringLiteral("100,5"));
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QCOMPARE(wert(f, QStringLiteral("Induktivität nach Formel")), QStringLiteral("67,0uH"));
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")), QStringLiteral("67,02 µH"));
        QCOMPARE(wert(f, QStringLiteral("Abweichung der Formel")), QStringLiteral("-0,02 %"));
        // The label itself carries the decimal separator, so the row must be looked up with 0,66.
        // 100,5 m times 0,66 gives 66,33.
        QCOMPARE(wert(f, QStringLiteral("Zuleitung, geschätzt (0,66 µH/m)")), QStringLiteral("66,33 µH"));
        QVERIFY(f.Geometrie->text().contains(QStringLiteral("d = 0,798 mm")));

        // Under the comma a point does not read.
        Rechteck->Edit_d->setText(QStringLiteral("0.798"));
        QCOMPARE(f.Meldung->text(),
                 QStringLiteral("Feld „Durchmesser des Kupfers“ (d): '0.798' ist kein gültiger Gleitkommawert."));
    }

    void theDisplaySaysSoAndOnlyAClickOpens()
    {
        Programm programm;
        fillExample(*Rechteck);
        // Rechteck and Rund have different types; the list names the common base so that one loop
        // can take both.
        for (Spulenfenster* fenster : std::initializer_list<Spulenfenster*>{Rechteck, Rund}) {
            QCOMPARE(fenster->Ergebnis->toolTip(), QStringLiteral("Klick oder F2: exakte Feldrechnung"));
            QVERIFY(!fenster->Ergebnis->whatsThis().isEmpty());
        }

        // The end of a drag that selected part of the display is no click.
        Rechteck->Ergebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two characters stay selected when the button is released, which marks the end of a drag.
        // Only a release without a selection opens the window.
        Rechteck->Ergebnis->setSelection(0, 2);
        QTest::mouseRelease(Rechteck->Ergebnis, Qt::LeftButton);
        QVERIFY(!details(*Rechteck));
        // A plain click clears the selection first.
        QTest::mouseClick(Rechteck->Ergebnis, Qt::LeftButton);
        QVERIFY(details(*Rechteck) && details(*Rechteck)->isVisible());
    }

    void valuesAreDescribedNotRenamed()
    {
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        QVERIFY(!f.Werte->Zahlen.isEmpty());
        for (qsizetype i = 0; i < f.Werte->Zahlen.size(); ++i) {
            // The name stays empty so that a screen reader reads the value itself; the row's label
            // is given as the description.
            QVERIFY(f.Werte->Zahlen[i]->accessibleName().isEmpty());
            QCOMPARE(f.Werte->Zahlen[i]->accessibleDescription(), f.Werte->Bezeichnungen[i]->text());
        }
    }

    void hidesWithItsCoilWindowAndOnEscape()
    {
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& f = openedByClick(*Rechteck);
        // Leaving the coil window takes the details with it. Opening the coil window again does
        // not bring them back; that takes F2 or a click.
        Rechteck->B_Exit->click();
        QVERIFY(f.isHidden());

        MainForm->LMDLImage1Click();
        QVERIFY(f.isHidden());
        QTest::keyClick(Rechteck, Qt::Key_F2);
        QVERIFY(f.isVisible());
        // Sent to a button inside the window, Escape still closes the details, and only them: the
        // coil window stays open.
        QTest::keyClick(f.AlsPdf, Qt::Key_Escape);
        QVERIFY(f.isHidden());
        QVERIFY(Rechteck->isVisible());
    }

    // The rows name the fields as the windows describe them.
    void fieldsAreNamedAsTheWindowsDescribeThem()
    {
        Programm programm;
        // d and S stand for fields in both coil windows and must carry the same description in
        // each.
        const std::pair<QLineEdit*, Schleifenfeld> felder[] = {
            {Rechteck->Edit_S1, Schleifenfeld::S1},
            {Rechteck->Edit_S2, Schleifenfeld::S2},
            {Rechteck->Edit_d, Schleifenfeld::d},
            {Rechteck->Quer, Schleifenfeld::F},
            {Rechteck->Edit_DD, Schleifenfeld::S},
            {Rechteck->Edit_N, Schleifenfeld::n},
            {Rechteck->Zuleitung, Schleifenfeld::Zuleitung},
            {Rund->SP_D, Schleifenfeld::D},
            {Rund->Edit_d, Schleifenfeld::d},
            {Rund->Edit_DD, Schleifenfeld::S},
        };
        for (const auto& [feld, angabeFuer] : felder)
            QCOMPARE(feld->accessibleName(), qt(beschreibung(angabeFuer)));
    }
};

QTEST_MAIN(FeldrechnungFensterTest)
#include "FeldrechnungFensterTest.moc"
