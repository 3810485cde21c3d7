// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random user on both coil windows: typing any characters,
// pasting, key releases, button clicks, timer ticks, closing and opening
// windows, answering every box that opens. Nothing may crash, no exception
// may escape a handler, and the warnings must always agree with the values.
//
// TARVEL_MONKEY_EVENTS (default 1500) and TARVEL_MONKEY_SEED (default 1)
// set the length and the sequence.

#include "Farben.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "Warnungen.h"
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

using namespace tarvel;

namespace {

// Mostly what an installer types, now and then anything at all.
const QStringList Werte = {
    "1000", "2000", "0", "1", "3", "5", "0.5", "0.798", "2", "100", "200", "-1", "-", ".", "",
    "1001", "40", "50", "1e5", "1,000", "2.5", "3.000", "99999999999", "0.0001", "500", "7",
};
// Besides digits, signs and both separators there are a space, letters and characters outside
// ASCII, so typing also tries what no number contains.
const QString Zeichen = QStringLiteral("0123456789-.,eE +aZ\u00e4\u03a9\u2212");

// Two times in three a value from the list, otherwise 0 to 7 random characters, so the text can be
// empty. One more or one fewer draw here changes everything that follows for a given seed.
QString zufallsText(QRandomGenerator& zufall)
{
    if (zufall.bounded(3) > 0)
        return Werte[zufall.bounded(Werte.size())];
    QString text;
    for (int i = zufall.bounded(8); i > 0; --i)
        text += Zeichen[zufall.bounded(Zeichen.size())];
    return text;
}

// None of these keys types a character; Backspace and Delete can still change the text. The cast
// selects the int overload of bounded().
int keyFor(QRandomGenerator& zufall)
{
    static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete,
                               Qt::Key_Home, Qt::Key_End, Qt::Key_Return, Qt::Key_Shift};
    return keys[zufall.bounded(int(std::size(keys)))];
}

// A failed check leaves only this function, so the caller must ask currentTestFailed() afterwards.
// isHidden() is used because it stays false for a label in a closed window, where isVisible()
// would be false too.
void checkWarnings(Spulenfenster& w)
{
    const bool ergebnisRot = fontColour(*w.Ergebnis) == clRed;
    QCOMPARE(ergebnisRot, w.Timer2->isActive());
    // Once the timer has stopped, both labels must be showing: a warning may not end in the dark
    // half of its blinking.
    if (!w.Timer2->isActive())
        QVERIFY(!w.Ergebnis->isHidden() && !w.L_Text->isHidden());
    QCOMPARE(w.Ergebnis->isHidden(), w.L_Text->isHidden());

    const bool gesamtRot = fontColour(*w.R_Total) == clRed;
    QCOMPARE(gesamtRot, w.Timer1->isActive());
    QCOMPARE(fontColour(*w.R_Total_T) == clRed, gesamtRot);
    // The limit itself is still allowed; red begins strictly above it.
    QCOMPARE(gesamtRot, LeseZahl(*w.R_Total) > HoechsterWiderstand);
    if (!gesamtRot)
        QVERIFY(!w.R_Total->isHidden() && !w.R_Total_T->isHidden());
    const QString ergebnis = w.Ergebnis->text();
    QVERIFY2(ergebnis.isEmpty() || ergebnis.endsWith(QStringLiteral("uH")), qPrintable(ergebnis));
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void randomUserBreaksNothing()
    {
        // An unset, unreadable, zero or negative value falls back to 1500.
        const int ereignisse = qEnvironmentVariableIntValue("TARVEL_MONKEY_EVENTS") > 0
                                   ? qEnvironmentVariableIntValue("TARVEL_MONKEY_EVENTS")
                                   : 1500;
        // Asks whether the variable is set, not whether it is positive, so 0 can be used as a
        // seed.
        const quint32 saat = qEnvironmentVariableIsSet("TARVEL_MONKEY_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("TARVEL_MONKEY_SEED"))
                                 : 1u;
        QRandomGenerator zufall(saat);
        Programm programm;
        // Lives through the whole loop, so that no click can hang on an open box.
        MessageBoxCloser boxen;
        MainForm->LMDLImage1Click();
        MainForm->LMDLImage2Click();
        Spulenfenster* fenster[] = {Rechteck, Rund};

        for (int i = 0; i < ereignisse; ++i) {
            // Window, field and action are drawn in this order for each event, which a seed needs
            // to replay the same run.
            Spulenfenster& w = *fenster[zufall.bounded(2)];
            const auto felder = w.findChildren<FloatInputField*>();
            FloatInputField* feld = felder[zufall.bounded(felder.size())];
            // Ten equal chances: typing at the cursor and clicking a calculation button have two
            // each, the other actions one.
            switch (zufall.bounded(10)) {
            case 0:
            case 1:
                feld->setFocus();
                typeKeys(*feld, zufallsText(zufall));
                break;
            // With everything selected, the first character typed replaces the old text.
            case 2:
                feld->selectAll();
                typeKeys(*feld, zufallsText(zufall));
                break;
            case 3:
                QGuiApplication::clipboard()->setText(zufallsText(zufall));
                QTest::keySequence(feld, QKeySequence::Paste);
                break;
            case 4:
                QTest::keyClick(feld, Qt::Key(keyFor(zufall)));
                break;
            case 5:
            case 6:
                (zufall.bounded(2) ? w.Berechnen : w.Berechne_N)->click();
                break;
            case 7:
                // A tick comes only from a running timer.
                if (zufall.bounded(2) && w.Timer1->isActive())
                    w.Timer1Timer();
                else if (w.Timer2->isActive())
                    w.Timer2Timer();
                break;
            // One time in four the window is closed, otherwise its picture on the main window
            // opens it. Closed windows go on receiving events.
            case 8:
                if (zufall.bounded(4) == 0)
                    w.B_Exit->click();
                else
                    emit (&w == Rechteck ? MainForm->LMDLImage1 : MainForm->LMDLImage2)->clicked();
                break;
            case 9:
                // A text as the program might have left it, then typing on it.
                feld->setText(zufallsText(zufall));
                QTest::keyClick(feld, Qt::Key(keyFor(zufall)));
                break;
            }
            // Both windows are checked although the event went to one, so an effect on the other
            // is noticed at once.
            checkWarnings(*Rechteck);
            checkWarnings(*Rund);
            // Stops at the first failure, since the seed and event number are what is needed to
            // repeat it.
            if (QTest::currentTestFailed()) {
                qWarning("seed %u failed at event %d", saat, i);
                return;
            }
        }
        for (const SeenBox& box : boxen.boxes()) {
            QVERIFY(box.title == QStringLiteral("Tarvel") || box.title == QStringLiteral("Error"));
            QVERIFY(!box.text.isEmpty());
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        qDebug("seed %u: %d events, %lld boxes answered", saat, ereignisse, qlonglong(boxen.boxes().size()));
    }
};

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
