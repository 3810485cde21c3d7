// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangular coil window, driven as a user drives it: fields typed or
// filled, buttons clicked, timer ticks delivered by hand.

#include "Daten.h"
#include "Farben.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "Warnungen.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tarvel;

namespace {

// Runs the Rechteck window's calculations and checks what they leave on screen: texts, colours,
// blink timers, focus and error boxes. A test slot sets any separators first, then builds a
// Programm, and after that reaches the windows through the globals MainForm and Rechteck. Setting
// a field's text by code and typing into it are different inputs here, since the key-up handlers
// run on a key release. Blink phases are advanced by calling Timer1Timer and Timer2Timer directly,
// so the checks need not wait for real time. The helpers read the warning state from colour and
// timer together.
bool blinks(const QWidget& wert, const QTimer& timer)
{
    // Visibility is left out on purpose of the condition: a blinking field may be in its off phase
    // and still count as warning.
    return fontColour(wert) == clRed && timer.isActive();
}

// What the user sees: some pixel of the widget drawn in the colour.
bool rendersIn(QWidget& widget, const QColor& farbe)
{
    // The match is exact, so blended edge pixels do not count; at least one pixel must carry the
    // full colour. Grabbing renders the widget itself and so does not need it to be on screen.
    const QImage bild = widget.grab().toImage();
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == farbe)
                return true;
    return false;
}

bool steadyBlack(const QWidget& wert, const QTimer& timer)
{
    // isHidden() reports the widget's own hide flag and, unlike !isVisible(), does not turn true
    // merely because the window was not opened. So this also holds in tests that never open the
    // window, and fails if a warning ended in its off phase without showing the field again.
    return fontColour(wert) == clBlack && !timer.isActive() && !wert.isHidden();
}

} // namespace

// Qt Test calls the private slots as tests, with init() before and cleanup() after each of them,
// and for a data-driven test around each row.
class RechteckTest : public QObject {
    Q_OBJECT

private slots:
    // The separators outlive a single test, so they are put back to the point each time; otherwise
    // a test that chose the comma would change the expected texts of the next one.
    void init() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void defaultsFollowTheDecimalSeparator()
    {
        // Must come before Programm is built, as the defaults are to be written with the comma.
        // The two values belong together: a wire of 0.798 diameter has a section of 0.798 * 0.798
        // * 3.1416 / 4, about 0.50.
        setzeSeparatoren(Komma);
        Programm programm;
        MainForm->LMDLImage1Click();
        QCOMPARE(Rechteck->Quer->text(), QStringLiteral("0,50"));
        QCOMPARE(Rechteck->Edit_d->text(), QStringLiteral("0,798"));
    }

    // 67.0 lies below the limit of 120, so the inductance turns red and Timer2 runs. The total has
    // its own warning on Timer1, which must stay off at 0.643; without a lead the total equals the
    // winding's resistance.
    void inductanceBelow120WarnsAndResistanceIsCopied()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("67.0uH"));
        QVERIFY(blinks(*w.Ergebnis, *w.Timer2));
        QVERIFY(rendersIn(*w.Ergebnis, clRed));
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.643"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.643"));
        QVERIFY(steadyBlack(*w.R_Total, *w.Timer1));
        QCOMPARE(fontColour(*w.R_Total_T), clGray);
    }

    // Five turns give 169.7uH, above 120, so the search must also take back the warning left by
    // the calculation before it. The total's warning is separate and depends on the lead in the
    // row.
    void turnsSearchFindsFiveTurnsAndShowsThemSteady()
    {
        QFETCH(QString, zuleitung);
        QFETCH(QString, gesamt);
        QFETCH(bool, warnt);

        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();  // a red, blinking 67.0uH first
        w.Zuleitung->setText(zuleitung);
        w.Berechne_N->click();

        QCOMPARE(w.Edit_N->text(), QStringLiteral("5"));
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("169.7uH"));
        QVERIFY(steadyBlack(*w.Ergebnis, *w.Timer2));
        QCOMPARE(w.R_SP->text(), QStringLiteral("1.071"));
        QCOMPARE(w.R_Total->text(), gesamt);
        // Comparing with warnt checks both directions: the rows without a warning fail if the
        // field blinks, the last one if it does not.
        QCOMPARE(blinks(*w.R_Total, *w.Timer1), warnt);
        QCOMPARE(rendersIn(*w.R_Total, clRed), warnt);
        QCOMPARE(rendersIn(*w.R_Total_T, clRed), warnt);
        QCOMPARE(fontColour(*w.R_Total_T), warnt ? clRed : clGray);
    }
    // Qt Test finds the rows by the slot's name with _data added, so the two must be renamed
    // together. The column names must match the QFETCH names in the test.
    void turnsSearchFindsFiveTurnsAndShowsThemSteady_data()
    {
        QTest::addColumn<QString>("zuleitung");
        QTest::addColumn<QString>("gesamt");
        QTest::addColumn<bool>("warnt");
        QTest::newRow("no lead: total is the winding") << "0" << "1.071" << false;
        QTest::newRow("empty lead counts as none") << "" << "1.071" << false;
        // The lead adds about 0.0714 ohms a metre: 100 m give 7.143, and with the winding's 1.071
        // the total is 8.214.
        QTest::newRow("100 m stay below 10 ohms") << "100" << "8.214" << false;
        // Twice the lead gives 14.286, and 14.286 + 1.071 = 15.357 passes the limit of 10.
        QTest::newRow("200 m exceed 10 ohms") << "200" << "15.357" << true;
    }

    // The limit itself does not warn: 10.001 switches the warning on and 10.000 takes it back.
    // Writing through Schreibe is enough to switch it, with no calculation involved.
    void resistanceWarningSwitchesExactlyAbove10Ohms()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        Schreibe(*w.R_Total, QStringLiteral("10.001"));
        QVERIFY(blinks(*w.R_Total, *w.Timer1));
        QCOMPARE(fontColour(*w.R_Total_T), clRed);
        Schreibe(*w.R_Total, QStringLiteral("10.000"));
        QVERIFY(steadyBlack(*w.R_Total, *w.Timer1));
        QCOMPARE(fontColour(*w.R_Total_T), clGray);
    }

    // The interval set at a tick is the length of the phase that begins with it: 500 until the
    // first tick, then 300 hidden and 600 shown. Ergebnis and L_Text change together.
    void blinkingHidesFor300AndShowsFor600Milliseconds()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();
        QCOMPARE(w.Timer2->interval(), 500);
        // Only shows further down that the timer was running, since an inactive QTimer reports -1.
        // It is no use for comparing later, because setting a new interval on a running QTimer
        // gives it a new id.
        const int timerId = w.Timer2->timerId();

        w.Timer2Timer();
        QVERIFY(w.Ergebnis->isHidden());
        QVERIFY(w.L_Text->isHidden());
        QCOMPARE(w.Timer2->interval(), 300);

        // A warning applied again while hidden leaves it hidden until the next tick.
        w.ErgebnisWarnen();
        QVERIFY(w.Ergebnis->isHidden());

        w.Timer2Timer();
        QVERIFY(!w.Ergebnis->isHidden());
        QVERIFY(!w.L_Text->isHidden());
        QCOMPARE(w.Timer2->interval(), 600);

        // Starting the running timer again keeps its rhythm.
        const int runningId = w.Timer2->timerId();
        w.Berechnen->click();
        QCOMPARE(w.Timer2->timerId(), runningId);
        QVERIFY(timerId != -1);

        // A stopped timer keeps the interval of its last tick.
        w.Timer2Timer();
        w.ErgebnisNormal();
        QVERIFY(!w.Timer2->isActive());
        QCOMPARE(w.Timer2->interval(), 300);
        QCOMPARE(fontColour(*w.L_Text), fontColour(*w.B_Exit));
    }

    void theBlinkingTotalKeepsTheFocusAndLooksHiddenWhenOff()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w, "5");
        w.Zuleitung->setText(QStringLiteral("200"));
        w.Berechnen->click();
        QVERIFY(blinks(*w.R_Total, *w.Timer1));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Covers the field and its caption in one rectangle, so one picture comparison checks
        // both.
        const QRect platz = w.R_Total->geometry().united(w.R_Total_T->geometry());

        // What the off phase looked like: both hidden, the window's background.
        w.R_Total->hide();
        w.R_Total_T->hide();
        // The reference picture has to be taken with both really hidden, and both must be shown
        // again before the phases are compared with it.
        const QImage versteckt = w.grab(platz).toImage();
        w.R_Total->show();
        w.R_Total_T->show();

        // Tab reaches the field in its off phase, and it keeps the focus
        // through the phases, drawing nothing while off.
        w.Timer1Timer();
        w.R_SP->setFocus();
        QTest::keyClick(w.R_SP, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.R_Total);
        // The tick before the loop starts an off phase, and each pass checks first and ticks last.
        // Passes 0, 2 and 4 therefore see the off phase, 1 and 3 the on phase, and the fifth tick
        // ends on an on phase with 600. In both phases the widgets stay unhidden, because Qt takes
        // the focus from a widget that is hidden.
        for (int takt = 0; takt < 5; ++takt) {
            const bool aus = takt % 2 == 0;
            QCOMPARE(w.grab(platz).toImage() == versteckt, aus);
            QVERIFY(!w.R_Total->isHidden() && !w.R_Total_T->isHidden());
            QVERIFY(!QAccessible::queryAccessibleInterface(w.R_Total)->state().invisible);
            QCOMPARE(QApplication::focusWidget(), w.R_Total);
            w.Timer1Timer();
        }
        QCOMPARE(w.Timer1->interval(), 600);

        // The warning's end brings the field back, still focused.
        w.Timer1Timer();
        w.Zuleitung->setText(QStringLiteral("0"));
        w.Berechnen->click();
        QVERIFY(steadyBlack(*w.R_Total, *w.Timer1));
        QVERIFY(w.grab(platz).toImage() != versteckt);
        QCOMPARE(QApplication::focusWidget(), w.R_Total);
    }

    void theInductanceCanBeSelectedAndCopiedAndLooksTheSame()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w, "5");
        w.Berechnen->click();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        BorderedLabel& anzeige = *w.Ergebnis;
        // Reference picture for the unselected text, taken before any mouse event reaches the
        // label.
        const QImage wieImmer = anzeige.grab().toImage();

        // A click alone selects nothing, takes no focus and changes no pixel.
        w.Edit_N->setFocus();
        QTest::mouseClick(&anzeige, Qt::LeftButton);
        QVERIFY(!anzeige.hasSelectedText());
        QVERIFY(w.Edit_N->hasFocus());
        QCOMPARE(anzeige.grab().toImage(), wieImmer);

        // A drag over the whole text selects it ...
        const int mitte = anzeige.height() / 2;
        const QPoint rechts(anzeige.width() - 2, mitte);
        QTest::mousePress(&anzeige, Qt::LeftButton, {}, QPoint(2, mitte));
        // Built by hand so that the move carries the left button as held, which makes it a drag.
        // The event's button is NoButton because a move does not itself press one.
        QMouseEvent ziehen(QEvent::MouseMove, rechts, anzeige.mapToGlobal(rechts), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&anzeige, &ziehen);
        QTest::mouseRelease(&anzeige, Qt::LeftButton, {}, rechts);
        QCOMPARE(anzeige.selectedText(), QStringLiteral("169.7uH"));
        // Pressed again with its text selected, it still takes no focus.
        QTest::mouseClick(&anzeige, Qt::RightButton, {}, rechts);
        QVERIFY(w.Edit_N->hasFocus());

        // ... and its context menu copies it.
        QGuiApplication::clipboard()->setText(QStringLiteral("leer"));
        if (QGuiApplication::clipboard()->text() != QStringLiteral("leer"))
            QSKIP("this platform has no clipboard");
        QContextMenuEvent menueAnfrage(QContextMenuEvent::Mouse, rechts, anzeige.mapToGlobal(rechts));
        QCoreApplication::sendEvent(&anzeige, &menueAnfrage);
        // The event returns with the menu still open, so it can be fetched as the active popup,
        // triggered and closed here.
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menue);
        QCOMPARE(menue->actions().size(), 1);
        QCOMPARE(menue->actions()[0]->text(), QStringLiteral("&Kopieren"));
        menue->actions()[0]->trigger();
        menue->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("169.7uH"));

        // A new result ends the selection and is drawn as without it.
        w.Edit_N->setText(QStringLiteral("3"));
        w.Berechnen->click();
        QVERIFY(!anzeige.hasSelectedText());
        const QImage neu = anzeige.grab().toImage();
        // Turning text interaction off gives a plain label as the reference; the picture before it
        // must match it pixel for pixel.
        anzeige.setTextInteractionFlags(Qt::NoTextInteraction);
        QCOMPARE(neu, anzeige.grab().toImage());
    }

    // Leaving with B_Exit hides the window but stops no timer, so the phases go on. Opening it
    // again keeps the phase it is in: the result stays hidden until a later tick.
    void blinkingGoesOnWhileTheWindowIsHidden()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();
        w.B_Exit->click();
        QVERIFY(w.isHidden());
        QVERIFY(w.Timer2->isActive());
        w.Timer2Timer();
        QVERIFY(w.Ergebnis->isHidden());
        MainForm->LMDLImage1Click();
        QVERIFY(w.Ergebnis->isHidden());
        QVERIFY(blinks(*w.Ergebnis, *w.Timer2));
    }

    void perimeterFollowsBothSides()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        // With one side at 0 the perimeter shows 1, not 2000. Once both sides are set it is 2 *
        // (1000 + 2000) = 6000.
        w.Edit_S2->setText(QStringLiteral("0"));
        typeInto(*w.Edit_S1, QStringLiteral("1000"));
        QCOMPARE(w.U_SP->text(), QStringLiteral("1"));
        typeInto(*w.Edit_S2, QStringLiteral("2000"));
        QCOMPARE(w.U_SP->text(), QStringLiteral("6000"));
        // A key that changes nothing still recomputes.
        w.U_SP->setText(QStringLiteral("1"));
        QTest::keyClick(w.Edit_S2, Qt::Key_Left);
        QCOMPARE(w.U_SP->text(), QStringLiteral("6000"));
    }

    void leadAddsItsResistanceToTheShownWinding()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        MainForm->LMDLImage1Click();
        w.Edit_S1->setText(QStringLiteral("500"));
        w.Edit_S2->setText(QStringLiteral("500"));
        w.Zuleitung->setText(QStringLiteral("10"));
        w.Berechnen->click();
        // From the unrounded winding resistance ...
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.786"));
        // ... and from the text shown, after a key release in the lead.
        QTest::keyClick(w.Zuleitung, Qt::Key_End);
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.785"));

        // Emptying the lead by key sets the total to 0 and not to the winding's 0.071. The button
        // treats an empty lead differently: there the total is the winding's resistance.
        w.Zuleitung->clear();
        QTest::keyClick(w.Zuleitung, Qt::Key_Backspace);
        QCOMPARE(w.R_Total->text(), QStringLiteral("0"));
        QVERIFY(steadyBlack(*w.R_Total, *w.Timer1));
    }

    void leadBeforeAnyCalculationAddsToTheInitialZero()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        MainForm->LMDLImage1Click();
        typeInto(*w.Zuleitung, QStringLiteral("10"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.714"));
    }

    void turnsOutsideTheTableShowTheTableError()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();
        fillExample(w, "1001");
        // Has to exist before the click, because the box opens and is answered while the click is
        // still being handled.
        MessageBoxCloser boxen;
        w.Berechnen->click();
        QCOMPARE(boxen.boxes().size(), 1);
        QCOMPARE(boxen.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(boxen.boxes()[0].text, QStringLiteral("Tabellen Fehler: keine Berechnung"));
        QCOMPARE(boxen.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(boxen.boxes()[0].buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(boxen.boxes()[0].modal);
        // The failed calculation empties the inductance but leaves the resistances of the one
        // before.
        QCOMPARE(w.Ergebnis->text(), QString());
        QCOMPARE(w.R_SP->text(), QStringLiteral("0.643"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0.643"));
        QVERIFY(blinks(*w.Ergebnis, *w.Timer2));  // colour and blinking as they were
    }

    // The search empties the turns and ends the old warning before it fails, yet leaves the old
    // result: 67.0uH now stands steady and black although it is below 120.
    void turnsSearchWithWireThickerThanSpacing()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechnen->click();
        w.Edit_d->setText(QStringLiteral("3"));
        MessageBoxCloser boxen;
        w.Berechne_N->click();
        QCOMPARE(boxen.texts(), QStringList{QStringLiteral("Tabellen Fehler: keine Berechnung")});
        QCOMPARE(w.Edit_N->text(), QString());
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("67.0uH"));
        QVERIFY(steadyBlack(*w.Ergebnis, *w.Timer2));
    }

    void turnsSearchThatNeverExceeds120SaysSo()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        MainForm->LMDLImage1Click();
        w.Edit_S1->setText(QStringLiteral("0.1"));
        w.Edit_S2->setText(QStringLiteral("0.1"));
        w.Edit_d->setText(QStringLiteral("0.0005"));
        w.Edit_DD->setText(QStringLiteral("0.001"));
        MessageBoxCloser boxen;
        w.Berechne_N->click();
        QCOMPARE(boxen.texts(), QStringList{QStringLiteral("Keine Windungszahl bis 1000 ergibt mehr als 120 uH")});
        QCOMPARE(w.Edit_N->text(), QString());
        // The search wrote its inductance, but the message comes before any resistance is written.
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("0.0uH"));
        QCOMPARE(w.R_SP->text(), QStringLiteral("0"));
    }

    void aFailureStopsTheHandlerAndKeepsWhatItWrote()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Edit_DD->setText(QStringLiteral("50"));
        typeInto(*w.Edit_d, QStringLiteral("40"));
        // 40 * 40 * 3.1416 / 4 = 1256.64, written with a thousands separator. The calculation
        // cannot read that text back as a number, which is what makes it fail below.
        QCOMPARE(w.Quer->text(), QStringLiteral("1,256.640"));

        MessageBoxCloser boxen;
        w.Berechnen->click();
        QCOMPARE(boxen.boxes().size(), 1);
        QCOMPARE(boxen.boxes()[0].title, QStringLiteral("Tarvel"));
        QCOMPARE(boxen.boxes()[0].text, QStringLiteral("'1,256.640' ist kein gültiger Gleitkommawert."));
        QCOMPARE(boxen.boxes()[0].icon, QMessageBox::Critical);
        // The inductance is written before the section is read, so it stays; the resistances come
        // after it and keep their 0.
        QVERIFY(w.Ergebnis->text().endsWith(QStringLiteral("uH")));
        QCOMPARE(w.R_SP->text(), QStringLiteral("0"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("0"));
    }

    void closingAnErrorBoxByKeyDoesNotOpenItAgain()
    {
        QFETCH(QString, feld);
        QFETCH(QString, tasten);
        QFETCH(int, taste);
        QFETCH(QString, meldung);
        setzeSeparatoren(Komma);
        Programm programm;
        TRechteck& w = *Rechteck;
        MainForm->LMDLImage1Click();
        auto* eingabe = w.findChild<QLineEdit*>(feld);
        eingabe->setFocus();
        eingabe->clear();
        // The box opens on a key's release and is closed by a key's press, so that key's own
        // release can reach the field again. There the same bad text would bring a second box;
        // exactly one message may be recorded.
        MessageBoxCloser antwort(Qt::Key(taste), *eingabe);
        typeKeys(*eingabe, tasten);
        QCOMPARE(antwort.texts(), QStringList{meldung});
        // Typing goes on as before: the next key's release runs the handler.
        QTest::keyClick(eingabe, Qt::Key_Backspace);
        QCOMPARE(antwort.texts(), QStringList{meldung});
        // The backspace must still work on the field: "1," becomes "1", and "-" becomes empty,
        // neither of which raises a new message.
        QCOMPARE(eingabe->text(), tasten.chopped(1));
    }
    void closingAnErrorBoxByKeyDoesNotOpenItAgain_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Enter after a decimal comma in S1")
            << "Edit_S1" << "1," << int(Qt::Key_Return) << "'1,' ist kein gültiger Integerwert.";
        QTest::newRow("Escape after a decimal comma in S1")
            << "Edit_S1" << "1," << int(Qt::Key_Escape) << "'1,' ist kein gültiger Integerwert.";
        QTest::newRow("Enter after a lone minus in d")
            << "Edit_d" << "-" << int(Qt::Key_Return) << "'-' ist kein gültiger Gleitkommawert.";
    }

    void theTabsReleaseRunsTheKeyUpOfTheFieldItCameTo()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w, "5");
        w.Berechnen->click();
        QCOMPARE(w.R_Total->text(), QStringLiteral("1.071"));
        w.Zuleitung->setText(QStringLiteral("200"));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit_N->setFocus();
        // The press moves the focus on; the release lands in the lead.
        QTest::keyPress(w.Edit_N, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Zuleitung);
        // Setting the lead by code and pressing Tab in Edit_N have computed nothing yet. The
        // release in the lead then adds 14.286 to 1.071.
        QCOMPARE(w.R_Total->text(), QStringLiteral("1.071"));
        QTest::keyRelease(w.Zuleitung, Qt::Key_Tab);
        QCOMPARE(w.R_Total->text(), QStringLiteral("15.357"));
    }

    void returnInAFieldAnsweredByReturnInTheBoxIsNotTyping()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Edit_S1->clear();
        w.Zuleitung->setText(QStringLiteral("10"));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Zuleitung->setFocus();
        MessageBoxCloser antwort(Qt::Key_Return, *w.Zuleitung);
        // The press computes and opens the box; its release goes to the box.
        QTest::keyPress(w.Zuleitung, Qt::Key_Return);
        QCOMPARE(antwort.texts(), QStringList{QStringLiteral("'' ist kein gültiger Gleitkommawert.")});
        // Had the handler run, the 10 m of lead would have made 0.714 of the initial 0.
        QCOMPARE(w.R_Total->text(), QStringLiteral("0"));  // the lead's handler did not run
    }

    void aResultTooLongForItsFieldIsAtHandWhole()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        // The tiny section drives the resistance up: about 0.643 at a section of 0.5 becomes some
        // 3.2 million, which is shown with an exponent. The tool tip carries the same text in
        // full.
        w.Quer->setText(QStringLiteral("0.0000001"));
        w.Berechnen->click();
        QCOMPARE(w.R_SP->text(), QStringLiteral("3.21429E6"));
        QCOMPARE(w.R_SP->toolTip(), w.R_SP->text());
        QCOMPARE(w.R_Total->toolTip(), w.R_Total->text());
    }

    void returnComputesAndEscapeGoesBack()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Zuleitung->setText(QStringLiteral("10"));
        QTest::keyClick(w.Edit_N, Qt::Key_Return);
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("67.0uH"));

        // With the focus on the search button, Return runs the search instead of the plain
        // calculation, as the 5 in Edit_N shows.
        w.Berechne_N->setFocus();
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.Edit_N->text(), QStringLiteral("5"));

        // The lead's key-up handler runs for Escape too, from the shown winding.
        w.R_SP->setText(QStringLiteral("1.000"));
        QTest::keyClick(w.Zuleitung, Qt::Key_Escape);
        QVERIFY(w.isHidden());
        QCOMPARE(w.R_Total->text(), QStringLiteral("1.714"));
    }

    // The first search succeeds, so that there is an old 5 to be emptied and an old 169.7uH to be
    // kept when the second one divides by zero.
    void aFaultInTheSearchLeavesTheTurnsEmpty()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w);
        w.Berechne_N->click();
        QCOMPARE(w.Edit_N->text(), QStringLiteral("5"));
        w.Edit_DD->setText(QStringLiteral("0"));
        MessageBoxCloser boxen;
        w.Berechne_N->click();
        QCOMPARE(boxen.texts(), QStringList{QStringLiteral("Gleitkommadivision durch Null.")});
        QCOMPARE(w.Edit_N->text(), QString());  // emptied before the search
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("169.7uH"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(RechteckTest)
#include "RechteckTest.moc"
