// SPDX-License-Identifier: GPL-3.0-or-later
// The detector channel window, driven as a user drives it: opened from the
// details window of the rectangular loop, following the coil window's
// fields and its own, the values as shown, the warnings in red, the
// reasons instead of values, and the keyboard.

#include "DetektorkanalFenster.h"
#include "Farben.h"
#include "Felder.h"
#include "FeldrechnungFenster.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Meldungen.h"
#include "MessageBoxCloser.h"
#include "Programm.h"
#include "Separators.h"
#include "Wertetabelle.h"
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tarvel;

namespace {

// Presses F2 in the coil window and looks the details window up among its children by type. The
// result is a reference, so a missing window ends the run through qFatal, as there would be
// nothing to refer to.
FeldrechnungFenster& details(Spulenfenster& fenster)
{
    QTest::keyClick(&fenster, Qt::Key_F2);
    auto* f = fenster.findChild<FeldrechnungFenster*>();
    if (!f)
        qFatal("no details window");
    return *f;
}

// The reference loop, 2000 x 2000 mm of three turns, its channel opened
// by the details window's button.
DetektorkanalFenster& kanal(const char* zuleitung = "0")
{
    // The example comes first, then the side length replaces the one it filled in. Both are in
    // place before the details window opens, so the channel starts from the 2000 x 2000 mm loop.
    fillExample(*Rechteck, "3");
    Rechteck->Edit_S1->setText(QStringLiteral("2000"));
    Rechteck->Zuleitung->setText(QString::fromLatin1(zuleitung));
    details(*Rechteck).MehrereSchleifen->click();
    auto* k = Rechteck->findChild<DetektorkanalFenster*>();
    if (!k)
        qFatal("no channel window");
    return *k;
}

// Finds the number that belongs to a row label. Bezeichnungen and Zahlen run in parallel, so the
// index of the label is also that of its number. Hidden rows don't count, and a label that isn't
// on show gives null.
QLabel* zahl(const DetektorkanalFenster& k, const QString& bezeichnung)
{
    for (qsizetype i = 0; i < k.Werte->Bezeichnungen.size(); ++i)
        if (k.Werte->Bezeichnungen[i]->isVisible() && k.Werte->Bezeichnungen[i]->text() == bezeichnung)
            return k.Werte->Zahlen[i];
    return nullptr;
}

// Returns the text of a row's number, or a note naming the row that is missing. A failed
// comparison then says which row was not there, where a null label would crash the test.
QString wert(const DetektorkanalFenster& k, const QString& bezeichnung)
{
    const QLabel* label = zahl(k, bezeichnung);
    return label ? label->text() : QStringLiteral("(no row %1)").arg(bezeichnung);
}

// Lists the labels on show in table order, so a test can check both which rows appear and their
// sequence.
QStringList sichtbareZeilen(const DetektorkanalFenster& k)
{
    QStringList zeilen;
    for (qsizetype i = 0; i < k.Werte->Bezeichnungen.size(); ++i)
        if (k.Werte->Bezeichnungen[i]->isVisible())
            zeilen << k.Werte->Bezeichnungen[i]->text();
    return zeilen;
}

// Lists the labels of the rows whose number is red. The colour is read from the number while the
// name comes from the label at the same index.
QStringList roteZeilen(const DetektorkanalFenster& k)
{
    QStringList rot;
    for (qsizetype i = 0; i < k.Werte->Zahlen.size(); ++i)
        if (k.Werte->Zahlen[i]->isVisible() && fontColour(*k.Werte->Zahlen[i]) == clRed)
            rot << k.Werte->Bezeichnungen[i]->text();
    return rot;
}

// Selects by the value stored with the entry and not by position, so reordering the list does no
// harm. A value that isn't in the list makes findData return -1, which leaves the box with no
// selection.
void waehle(QComboBox& auswahl, int wahl)
{
    auswahl.setCurrentIndex(auswahl.findData(wahl));
}

// The place marker takes the loop number, counted from 1.
const QString Empfindlichkeit = QStringLiteral("Empfindlichkeit Schleife %1");

}  // namespace

// The tests type into the coil window and into the channel window by turns and read the table back
// by row label. They depend on the channel recalculating at once after a change in either window.
class DetektorkanalFensterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and data row, so the comma set in decimalCommaInTheSettings can't
    // reach the next test, even if that one stops early.
    void init() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void showsTheReferenceFiguresAsTheyAreTyped()
    {
        Programm programm;
        DetektorkanalFenster& k = kanal();
        QVERIFY(k.isVisible());
        QCOMPARE(k.windowTitle(), QStringLiteral("Detektorkanal"));
        // The channel window is a child of the coil window. The helpers find it through that tie.
        QCOMPARE(k.parentWidget(), static_cast<QWidget*>(Rechteck.get()));
        QCOMPARE(k.Schleife->text(), QStringLiteral("Jede Schleife 2000 × 2000 mm, 3 Windungen Kupferdraht d = 0.798 mm "
                                                    "im Abstand S = 2 mm; Zuleitung 0 m."));
        QCOMPARE(k.Edit_Schleifen->text(), QStringLiteral("2"));
        QCOMPARE(k.Edit_Luecke->text(), QStringLiteral("1000"));
        QCOMPARE(wert(k, QStringLiteral("Induktivität einer Schleife")), QStringLiteral("95.06 µH"));
        QCOMPARE(wert(k, QStringLiteral("Gegeninduktivität benachbarter Schleifen")), QStringLiteral("-0.792 µH"));
        // The mutual inductance over that of one loop: -0.792 / 95.06 is about -0.83 %.
        QCOMPARE(wert(k, QStringLiteral("Kopplung benachbarter Schleifen")), QStringLiteral("-0.83 %"));
        // In series the two loops add up and the mutual counts twice: 2 × 95.06 - 2 × 0.792 is
        // about 188.54. The window shows 188.53, since the figures put in here are already
        // rounded.
        QCOMPARE(wert(k, QStringLiteral("Schleifen zusammen (in Reihe)")), QStringLiteral("188.53 µH"));
        // With 0 m of lead nothing is added on the way to the detector, so this equals the row
        // above.
        QCOMPARE(wert(k, QStringLiteral("Induktivität am Detektor")), QStringLiteral("188.53 µH"));
        QVERIFY(k.Warnungen->isHidden());
        QVERIFY(k.Meldung->isHidden());
        QVERIFY(k.Erlaeuterung->text().contains(QStringLiteral("Üblicher Abstimmbereich von Detektoren: 50 … 1000 µH.")));

        // Four of them on 100 m of lead: the lead typed in the coil window.
        typeInto(*k.Edit_Schleifen, QStringLiteral("4"));
        typeInto(*Rechteck->Zuleitung, QStringLiteral("100"));
        // 100 m of lead at 0.66 µH/m add 66 µH, which leaves 375.15 µH for the four loops. Each
        // loop's share of the whole is then 95.06 / 441.15, or 21.55 %, the same for all four in
        // series.
        QCOMPARE(wert(k, QStringLiteral("Induktivität am Detektor")), QStringLiteral("441.15 µH"));
        for (int j = 1; j <= 4; ++j)
            QCOMPARE(wert(k, Empfindlichkeit.arg(j)), QStringLiteral("21.55 %"));

        waehle(*k.Auswahl_Schaltung, static_cast<int>(Schaltung::Parallel));
        QCOMPARE(wert(k, QStringLiteral("Induktivität am Detektor")), QStringLiteral("89.45 µH"));
        // In parallel the loops are no longer alike. The outer two have one neighbour and the
        // inner two have two, so 1 matches 4 and 2 matches 3.
        QCOMPARE(wert(k, Empfindlichkeit.arg(1)), QStringLiteral("6.59 %"));
        QCOMPARE(wert(k, Empfindlichkeit.arg(2)), QStringLiteral("6.70 %"));
        QCOMPARE(wert(k, Empfindlichkeit.arg(3)), QStringLiteral("6.70 %"));
        QCOMPARE(wert(k, Empfindlichkeit.arg(4)), QStringLiteral("6.59 %"));

        // Back to two alike, then wound alternately: the mutual changes sign.
        typeInto(*k.Edit_Schleifen, QStringLiteral("2"));
        // Going back to two loops has to take the rows of the third and fourth off the table, not
        // leave old figures standing.
        QVERIFY(!sichtbareZeilen(k).contains(Empfindlichkeit.arg(3)));
        waehle(*k.Auswahl_Wicklung, static_cast<int>(Wicklung::Wechselnd));
        QCOMPARE(wert(k, QStringLiteral("Gegeninduktivität benachbarter Schleifen")), QStringLiteral("0.792 µH"));

        // One loop: no neighbours to couple.
        typeInto(*k.Edit_Schleifen, QStringLiteral("1"));
        // The rows for mutual inductance, coupling and the loops together are gone. The lead is
        // still the 100 m typed above, and the order of the remaining rows is checked as well.
        QCOMPARE(sichtbareZeilen(k),
                 (QStringList{QStringLiteral("Induktivität einer Schleife"), QStringLiteral("Zuleitung, geschätzt (0.66 µH/m)"),
                              QStringLiteral("Induktivität am Detektor"), Empfindlichkeit.arg(1),
                              QStringLiteral("Widerstand mit Zuleitung (Ω)")}));
    }

    void warnsInRedWithTheTuningRange()
    {
        Programm programm;
        DetektorkanalFenster& k = kanal("100");
        typeInto(*k.Edit_Schleifen, QStringLiteral("4"));
        // 4 × 0.857 Ω of winding and 7.143 Ω of lead, the cross-section as its field shows it.
        QCOMPARE(wert(k, QStringLiteral("Widerstand mit Zuleitung (Ω)")), QStringLiteral("10.571"));
        // Two limits are crossed at once. Each loop has 21.55 %, less than a third, and the
        // resistance of 10.571 Ω is over 10 Ω. The inductance, 441.15 µH, is within 50 … 1000 µH
        // and stays black.
        QCOMPARE(roteZeilen(k), (QStringList{Empfindlichkeit.arg(1), Empfindlichkeit.arg(2), Empfindlichkeit.arg(3),
                                             Empfindlichkeit.arg(4), QStringLiteral("Widerstand mit Zuleitung (Ω)")}));
        QVERIFY(k.Warnungen->isVisible());
        QCOMPARE(k.Warnungen->text(), QStringLiteral("Eine Schleife hat am Detektor weniger als ein Drittel ihrer "
                                                     "Empfindlichkeit: ein Fahrzeug über ihr wird unsicher erkannt.\n"
                                                     "Der Widerstand von Schleifen und Zuleitung liegt über 10 Ω."));
        QCOMPARE(fontColour(*k.Warnungen), clRed);
        // The warning is also put into words, so someone who can't see the red still learns which
        // row is meant.
        QCOMPARE(zahl(k, Empfindlichkeit.arg(1))->accessibleDescription(), Empfindlichkeit.arg(1) + QStringLiteral(", Warnung"));

        // One loop of two turns alone: under the tuning range, and said so.
        Rechteck->Edit_N->setText(QStringLiteral("2"));
        Rechteck->Zuleitung->setText(QStringLiteral("0"));
        typeInto(*k.Edit_Schleifen, QStringLiteral("1"));
        QCOMPARE(roteZeilen(k), QStringList{QStringLiteral("Induktivität am Detektor")});
        QCOMPARE(k.Warnungen->text(), QStringLiteral("Die Induktivität am Detektor liegt außerhalb 50 … 1000 µH, eines "
                                                     "üblichen Abstimmbereichs von Detektoren: den Bereich des "
                                                     "eingesetzten Detektors prüfen."));

        // Two of them are within it: no warning, nothing red.
        typeInto(*k.Edit_Schleifen, QStringLiteral("2"));
        QVERIFY(k.Warnungen->isHidden());
        QCOMPARE(roteZeilen(k), QStringList());
        // The number has to turn black again, so a colour from an earlier warning can't stick.
        QCOMPARE(fontColour(*zahl(k, QStringLiteral("Induktivität am Detektor"))), clBlack);
    }

    void givesTheReasonInsteadOfValues_data()
    {
        QTest::addColumn<QString>("schleifen");
        QTest::addColumn<QString>("luecke");
        QTest::addColumn<QString>("S2");
        QTest::addColumn<QString>("meldung");
        const QString ok = QStringLiteral("2000");
        QTest::newRow("five loops") << QStringLiteral("5") << QStringLiteral("1000") << ok
                                    << QStringLiteral("Schleifenzahl außerhalb 1 … 4");
        // A gap of 0.5 mm is narrower than the wire of 0.798 mm.
        QTest::newRow("touching") << QStringLiteral("2") << QStringLiteral("0.5") << ok
                                  << QStringLiteral("Lücke schmaler als der Draht: die Schleifen würden sich berühren");
        QTest::newRow("gap empty") << QStringLiteral("2") << QString() << ok
                                   << QStringLiteral("Feld „Lücke zwischen den Schleifen“: '' ist kein gültiger "
                                                     "Gleitkommawert.");
        // Two inputs are wrong here, the empty number of loops and the "-" in S2. The message
        // names S2, so the coil window's fields are checked before the channel's own.
        QTest::newRow("loop field first") << QStringLiteral("") << QStringLiteral("1000") << QStringLiteral("-")
                                          << QStringLiteral("Feld „Länge der Spule“ (S2): '-' ist kein gültiger "
                                                            "Gleitkommawert.");
    }
    void givesTheReasonInsteadOfValues()
    {
        QFETCH(QString, schleifen);
        QFETCH(QString, luecke);
        QFETCH(QString, S2);
        // The variable shares its name with the namespace used further down. That works because a
        // name in front of :: is looked up among namespaces and types only.
        QFETCH(QString, meldung);
        Programm programm;
        DetektorkanalFenster& k = kanal();
        typeInto(*k.Edit_Schleifen, schleifen);
        typeInto(*k.Edit_Luecke, luecke);
        Rechteck->Edit_S2->setText(S2);
        QVERIFY(k.Meldung->isVisible());
        QCOMPARE(k.Meldung->text(), meldung);
        // The message quotes what was typed. As plain text it is shown literally, whereas a label
        // left to detect the format could take such input for markup.
        QCOMPARE(k.Meldung->textFormat(), Qt::PlainText);
        // Table and warnings are both hidden, so no figures from the last good input stand beside
        // the reason.
        QVERIFY(k.Werte->isHidden());
        QVERIFY(k.Warnungen->isHidden());

        // The sheet is refused with the same reason, in the error report.
        {
            // Created before the key press, to be ready for the box, and confined to this block so
            // that it is gone before the fields are put right.
            MessageBoxCloser boxen;
            QTest::keyClick(&k, Qt::Key_P, Qt::ControlModifier);
            // The error report ends it with a full stop.
            QCOMPARE(boxen.texts(), QStringList{qt(meldung::mitSchlusspunkt(u16(QStringLiteral("Kein Schleifenblatt: ") + meldung)))});
        }

        // With valid input back in all three fields the reference value returns, which shows that
        // the refusal left nothing behind.
        typeInto(*k.Edit_Schleifen, QStringLiteral("2"));
        typeInto(*k.Edit_Luecke, QStringLiteral("1000"));
        Rechteck->Edit_S2->setText(QStringLiteral("2000"));
        QVERIFY(k.Meldung->isHidden());
        QVERIFY(k.Werte->isVisible());
        QCOMPARE(wert(k, QStringLiteral("Induktivität am Detektor")), QStringLiteral("188.53 µH"));
    }

    void decimalCommaInTheSettings()
    {
        // Set after init has chosen Punkt and before Programm is built.
        setzeSeparatoren(Komma);
        Programm programm;
        DetektorkanalFenster& k = kanal("100");
        // Has to be read as 1000: the mutual inductance checked below is the one that the gap of
        // 1000 gives with the decimal point.
        typeInto(*k.Edit_Luecke, QStringLiteral("1000,0"));
        typeInto(*k.Edit_Schleifen, QStringLiteral("4"));
        waehle(*k.Auswahl_Schaltung, static_cast<int>(Schaltung::Parallel));
        QCOMPARE(wert(k, QStringLiteral("Gegeninduktivität benachbarter Schleifen")), QStringLiteral("-0,792 µH"));
        // The label follows the separator too, so the row is looked up with 0,66. The value is
        // 0.66 × 100 m.
        QCOMPARE(wert(k, QStringLiteral("Zuleitung, geschätzt (0,66 µH/m)")), QStringLiteral("66,00 µH"));
        QCOMPARE(wert(k, QStringLiteral("Induktivität am Detektor")), QStringLiteral("89,45 µH"));
        QCOMPARE(wert(k, Empfindlichkeit.arg(2)), QStringLiteral("6,70 %"));
        // The field takes the comma only.
        typeInto(*k.Edit_Luecke, QStringLiteral("1.5"));
        // The point is dropped and the digits on either side stay, so 1.5 ends up as 15.
        QCOMPARE(k.Edit_Luecke->text(), QStringLiteral("15"));
    }

    void onlyTheRectangularLoopHasAChannel()
    {
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& r = details(*Rechteck);
        // The pointer is tested first because it can be null, as the round loop's details window
        // shows below.
        QVERIFY(r.MehrereSchleifen && r.MehrereSchleifen->isVisible());
        // The & makes M the mnemonic that keyboardAlone presses together with Alt.
        QCOMPARE(r.MehrereSchleifen->text(), QStringLiteral("&Mehrere Schleifen…"));
        fillExample(*Rund);
        QCOMPARE(details(*Rund).MehrereSchleifen, nullptr);
        QCOMPARE(Rund->findChild<DetektorkanalFenster*>(), nullptr);
    }

    void keyboardAlone()
    {
        Programm programm;
        fillExample(*Rechteck);
        FeldrechnungFenster& f = details(*Rechteck);
        // Mnemonics and focus need an active window, and activation comes from the window system
        // with a delay, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The button's mnemonic opens it.
        QTest::keyClick(&f, Qt::Key_M, Qt::AltModifier);
        // A button's mnemonic presses it visibly: the click comes a moment later.
        QTRY_VERIFY(Rechteck->findChild<DetektorkanalFenster*>());
        auto* k = Rechteck->findChild<DetektorkanalFenster*>();
        QVERIFY(k->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(k));
        // The first input has the focus when the window opens, so typing can start at once. The
        // Tab sequence below counts from here.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k->Edit_Schleifen));

        // Tab goes down the inputs to the button.
        const QList<QWidget*> folge{k->Edit_Luecke, k->Auswahl_Schaltung, k->Auswahl_Wicklung, k->AlsPdf};
        for (QWidget* naechstes : folge) {
            // The key goes to whatever has the focus now, so each step carries on from the one
            // before and a wrong stop is noticed at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), naechstes);
        }
        // Each input has its label's mnemonic.
        const std::pair<Qt::Key, QWidget*> kuerzel[] = {{Qt::Key_A, k->Edit_Schleifen},
                                                         {Qt::Key_L, k->Edit_Luecke},
                                                         {Qt::Key_S, k->Auswahl_Schaltung},
                                                         {Qt::Key_W, k->Auswahl_Wicklung}};
        for (const auto& [taste, ziel] : kuerzel) {
            QTest::keyClick(k, taste, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), ziel);
        }
        // One step down from the preselected entry reaches the alternating winding. eingabe()
        // confirms that the choice gets into the input and not just into the display.
        QTest::keyClick(k->Auswahl_Wicklung, Qt::Key_Down);
        QCOMPARE(k->eingabe().wicklung, Wicklung::Wechselnd);

        // Esc closes it; it opens again as it was left.
        QTest::keyClick(k->Auswahl_Wicklung, Qt::Key_Escape);
        QVERIFY(k->isHidden());
        f.MehrereSchleifen->click();
        // The button brings back the existing window and doesn't make a second one, which is how
        // the winding chosen before is kept.
        QCOMPARE(Rechteck->findChildren<DetektorkanalFenster*>().size(), 1);
        QVERIFY(k->isVisible());
        QCOMPARE(k->eingabe().wicklung, Wicklung::Wechselnd);

        // "Back" hides it with its coil window.
        Rechteck->B_Exit->click();
        QVERIFY(k->isHidden());
    }

    void describedForScreenReaders()
    {
        Programm programm;
        DetektorkanalFenster& k = kanal();
        QCOMPARE(k.Edit_Schleifen->accessibleName(), QStringLiteral("Anzahl der Schleifen"));
        QCOMPARE(k.Edit_Luecke->accessibleName(), QStringLiteral("Lücke zwischen den Schleifen"));
        QCOMPARE(k.Auswahl_Schaltung->accessibleName(), QStringLiteral("Schaltung"));
        QCOMPARE(k.Auswahl_Wicklung->accessibleName(), QStringLiteral("Wicklung"));
        // These three need a further explanation beside the name. For Auswahl_Schaltung only the
        // name is checked.
        for (QWidget* eingabe : std::initializer_list<QWidget*>{k.Edit_Schleifen, k.Edit_Luecke, k.Auswahl_Wicklung})
            QVERIFY(!eingabe->accessibleDescription().isEmpty());
        // Without this check an empty table would pass, because the loop below would not run at
        // all.
        QVERIFY(!k.Werte->Zahlen.isEmpty());
        for (qsizetype i = 0; i < k.Werte->Zahlen.size(); ++i) {
            // An accessible name set here would replace the label's own text, and the screen
            // reader would no longer read out the figure. The meaning of the row therefore goes
            // into the description.
            QVERIFY(k.Werte->Zahlen[i]->accessibleName().isEmpty());
            // Without a warning the description is exactly the row label. The loop covers hidden
            // rows as well, so they are described correctly before they are first shown.
            QCOMPARE(k.Werte->Zahlen[i]->accessibleDescription(), k.Werte->Bezeichnungen[i]->text());
        }
    }
};

// Runs the slots above under a widget application, which the key presses and focus checks need.
QTEST_MAIN(DetektorkanalFensterTest)
#include "DetektorkanalFensterTest.moc"
