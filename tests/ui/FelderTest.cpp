// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fehler.h"
#include "Meldungen.h"
#include "Felder.h"
#include "MessageBoxCloser.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace tarvel;

// Drives the number fields through typing, pasting, dropping, undo and program writes, and the
// error reports through guarded and showErrorReport. The separators in force are shared by the
// whole process, so a test chooses them before it creates its fields. Fields run a change handler
// inside a write and a key-up handler on releases; failures from either end in a message box,
// which a MessageBoxCloser collects and closes.
class FelderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void separatorsFromTheSettings();
    void separatorsReadAgainOnLocaleChange();
    void qtOverloadsUseTheSeparatorsInForce();

    // Qt Test runs the function of the same name once for each row that its _data function adds,
    // with init and cleanup around each row.
    void typing_data();
    void typing();
    void separatorFixedWhenTheFieldIsCreated();
    void paste_data();
    void paste();
    void dropBreakingARuleIsRefused();
    void programTextIsKeptAsWritten();
    void undoAfterAProgramWriteKeepsTheRules();

    void writeOfTheSameTextDoesNothing();
    void writeRunsTheChangeHandlerInside();
    void failureInAChangeHandlerStopsTheWriter();
    void keyUpHandlerRunsOnEveryRelease();
    void keyUpHandlerRunsOnlyForPressesItReceived();
    void keyUpFailureIsReportedNotThrown();

    void errorReportShowsTitleIconButtonAndText();
    void guardedReportsEveryKindOfException_data();
    void guardedReportsEveryKindOfException();
    void timersFireWhileTheReportIsOpen();
    void withFullStop_data();
    void withFullStop();
};

// Without this reset, a test that switched to the comma would change what the next one reads and
// formats.
void FelderTest::init()
{
    setzeSeparatoren(Punkt);
}

// Qt Test calls this after a failed function too, so a box left open is noticed where it arose and
// not in a later test.
void FelderTest::cleanup()
{
    verifyNoWindowLeftOpen();
}

void FelderTest::separatorsFromTheSettings()
{
    // ctest runs this once more under LC_ALL=de_DE.UTF-8 with
    // TARVEL_TEST_DEUTSCH=1.
    liesSeparatorenAusEinstellungen();
    // The variable only selects the expected result; the separators themselves come from the
    // locale. Without it, a system with a decimal comma skips the test instead of failing it.
    const bool deutsch = qEnvironmentVariableIsSet("TARVEL_TEST_DEUTSCH");
    if (!deutsch && QLocale::system().decimalPoint() != u'.')
        QSKIP("needs settings with the decimal point, such as C or en_US");
    const Separatoren erwartet = deutsch ? Komma : Punkt;
    QCOMPARE(aktuelleSeparatoren().dezimal, erwartet.dezimal);
    QCOMPARE(aktuelleSeparatoren().tausender, erwartet.tausender);

    // Created after the settings were read, because a field keeps the separators it was created
    // under. Under the comma the typed point is dropped and 1.5 leaves 15.
    FloatInputField feld;
    typeKeys(feld, QStringLiteral("1.5"));
    QCOMPARE(feld.text(), deutsch ? QStringLiteral("15") : QStringLiteral("1.5"));
    QCOMPARE(FormatFestDrei(1.5), deutsch ? QStringLiteral("1,500") : QStringLiteral("1.500"));
}

void FelderTest::separatorsReadAgainOnLocaleChange()
{
    folgeDenEinstellungen();
    const Separatoren ausEinstellungen = aktuelleSeparatoren();
    // The decimal separator differs from the one in the settings in either case, so a second
    // reading of the settings must show: a point there gives a comma here.
    const Separatoren anders{ausEinstellungen.dezimal == u'.' ? u',' : u'.', u'\''};
    setzeSeparatoren(anders);

    // A filter on the application sees the events of other objects as well. A LocaleChange sent to
    // some line edit must leave the separators alone; only the one sent to qApp counts.
    QEvent andereWidgetAenderung(QEvent::LocaleChange);
    QLineEdit nebenan;
    QCoreApplication::sendEvent(&nebenan, &andereWidgetAenderung);
    QCOMPARE(aktuelleSeparatoren().dezimal, anders.dezimal);

    QEvent aenderung(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &aenderung);
    QCOMPARE(aktuelleSeparatoren().dezimal, ausEinstellungen.dezimal);
    QCOMPARE(aktuelleSeparatoren().tausender, ausEinstellungen.tausender);
}

void FelderTest::qtOverloadsUseTheSeparatorsInForce()
{
    setzeSeparatoren(Komma);
    QCOMPARE(FormatFestDrei(1.5), QStringLiteral("1,500"));
    QCOMPARE(FormatFestZwei(0.5), QStringLiteral("0,50"));
    // The last digits are not the value's own: 1256.637 is rounded to 1256.64, filled up to three
    // decimals and grouped with a point.
    QCOMPARE(FormatGruppiertDrei(1256.637), QStringLiteral("1.256,640"));
    QCOMPARE(FormatInduktivitaet(67.04), QStringLiteral("67,0uH"));
    QCOMPARE(FormatGanzzahl(-3), QStringLiteral("-3"));

    EditField feld;
    // Blanks around a number do not disturb reading, and a lone separator reads as zero.
    feld.setText(QStringLiteral(" 2,5 "));
    QCOMPARE(LeseZahl(feld), 2.5);
    feld.setText(QStringLiteral(","));
    QCOMPARE(LeseZahl(feld), 0.0);
    // An empty field counts as zero in both OderNull readers, the one for floating point and the
    // one for integers.
    feld.setText(QString());
    QCOMPARE(LeseZahlOderNull(feld), 0.0);
    QCOMPARE(LeseGanzzahlOderNull(feld), 0);
    feld.setText(QStringLiteral("42"));
    QCOMPARE(LeseGanzzahl(feld), 42);

    feld.setText(QStringLiteral("2.5"));
    // QFAIL leaves the function, so it is reached only if nothing was thrown. The message itself
    // has no full stop; the report adds it when it is shown.
    try {
        LeseZahl(feld);
        QFAIL("2.5 read under the decimal comma");
    } catch (const Fehler& f) {
        QCOMPARE(qt(meldung::fuer(f)), QStringLiteral("'2.5' ist kein gültiger Gleitkommawert"));
    }
    // Under the comma this is the number three with three decimals. The integer reader refuses it
    // all the same, since it judges the text and not the value.
    feld.setText(QStringLiteral("3,000"));
    try {
        LeseGanzzahl(feld);
        QFAIL("3,000 read as an integer");
    } catch (const Fehler& f) {
        QCOMPARE(qt(meldung::fuer(f)), QStringLiteral("'3,000' ist kein gültiger Integerwert"));
    }
}

// In the key strings \x04 takes the caret to the end, \b deletes before it and \x7f behind it:
// "-5" with \x04\b leaves "-". Where a digit follows the escape, the literal is split, or the
// compiler would read the digit as part of the hex number.
void FelderTest::typing_data()
{
    QTest::addColumn<bool>("komma");
    QTest::addColumn<QString>("vorher");  // written by the program, caret at 0
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("nachher");

    QTest::newRow("digits") << false << "" << "0123456789" << "0123456789";
    QTest::newRow("decimal point") << false << "" << "1.5" << "1.5";
    QTest::newRow("point ignored under the comma") << true << "" << "1.5" << "15";
    QTest::newRow("decimal comma") << true << "" << "1,5" << "1,5";
    // Typing is judged key by key: the refused character is dropped and the rest goes on, so 1,000
    // becomes 1000.
    QTest::newRow("thousands separator ignored") << false << "" << "1,000" << "1000";
    QTest::newRow("second separator ignored") << false << "" << "1.2.3" << "1.23";
    QTest::newRow("minus first") << false << "" << "-12" << "-12";
    QTest::newRow("minus later ignored") << false << "" << "1-2" << "12";
    QTest::newRow("second minus ignored") << false << "" << "--1" << "-1";
    QTest::newRow("separator behind the minus") << false << "" << "-.5" << "-.5";
    QTest::newRow("letters, blanks, plus, exponent ignored") << false << "" << "a +eE5" << "5";
    // The caret stands before the minus. Accepting the key would give 3-5, or .-5 in the next row,
    // so the text stays as it is.
    QTest::newRow("digit not in front of the minus") << false << "-5" << "3" << "-5";
    QTest::newRow("separator not in front of the minus") << false << "-5" << "." << "-5";
    QTest::newRow("minus in front when there is none") << false << "5" << "-" << "-5";
    QTest::newRow("minus not in front of another") << false << "-5" << "-" << "-5";
    QTest::newRow("separator where there is one") << false << "1.5" << "\x04.2" << "1.52";
    QTest::newRow("backspace to a lone minus") << false << "-5" << "\x04\b" << "-";
    QTest::newRow("backspace to a lone separator") << false << ".5" << "\x04\b" << ".";
    QTest::newRow("delete to empty") << false << "7" << "\x7f" << "";
    // Delete removes the minus and leaves 5 with the caret still at 0; nothing then forbids a
    // digit there, and 3 gives 35.
    QTest::newRow("deleting the minus lets a digit in front") << false << "-5" << "\x7f" "3" << "35";
    // The written text breaks the typing rules itself, yet digits are still taken: only what a key
    // adds is judged, not the text already there.
    QTest::newRow("digits after a written thousands separator") << false << "1,256.640" << "\x04" "7" << "1,256.6407";
    QTest::newRow("no separator after a written one") << false << "1,256.640" << "\x04.," << "1,256.640";
    QTest::newRow("digits into a written exponent") << false << "1.23457E6" << "\x04" "1x" << "1.23457E61";
}

// The separators are set before the field is created, since the field fixes its own at that
// moment. Schreibe then puts in the starting text past the typing rules.
void FelderTest::typing()
{
    QFETCH(bool, komma);
    QFETCH(QString, vorher);
    QFETCH(QString, tasten);
    QFETCH(QString, nachher);
    setzeSeparatoren(komma ? Komma : Punkt);
    FloatInputField feld;
    Schreibe(feld, vorher);
    typeKeys(feld, tasten);
    QCOMPARE(feld.text(), nachher);
}

void FelderTest::separatorFixedWhenTheFieldIsCreated()
{
    setzeSeparatoren(Komma);
    FloatInputField feld;
    setzeSeparatoren(Punkt);
    QCOMPARE(feld.decimalSeparator(), u',');
    // The point is already in force everywhere else, but this field still drops it and takes the
    // comma: 1.2,5 becomes 12,5.
    typeKeys(feld, QStringLiteral("1.2,5"));
    QCOMPARE(feld.text(), QStringLiteral("12,5"));
}

// A paste is taken or refused as a whole. Under the comma a typed 1.5 leaves 15, while a pasted
// 1.5 leaves the field unchanged.
void FelderTest::paste_data()
{
    QTest::addColumn<bool>("komma");
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("tasten");  // before the paste
    QTest::addColumn<QString>("einfuegen");
    QTest::addColumn<QString>("nachher");

    QTest::newRow("a number") << false << "" << "" << "-1.5" << "-1.5";
    QTest::newRow("point under the comma refused") << true << "" << "" << "1.5" << "";
    QTest::newRow("comma under the comma") << true << "" << "" << "1,5" << "1,5";
    QTest::newRow("letter refused whole") << false << "" << "" << "12a" << "";
    QTest::newRow("thousands separator refused whole") << false << "" << "" << "1,000" << "";
    QTest::newRow("exponent refused whole") << false << "" << "" << "1E5" << "";
    QTest::newRow("blank refused whole") << false << "" << "" << " 1" << "";
    QTest::newRow("second separator refused") << false << "1.5" << "\x04" << "2.5" << "1.5";
    QTest::newRow("two separators refused") << false << "" << "" << "1.2.3" << "";
    // With the caret at the end, this paste would give 5-1. The row "minus in front" pastes the
    // same text at 0 and gets -15.
    QTest::newRow("minus not first refused") << false << "5" << "\x04" << "-1" << "5";
    QTest::newRow("minus inside refused") << false << "" << "" << "1-1" << "";
    QTest::newRow("minus in front") << false << "5" << "" << "-1" << "-15";
    QTest::newRow("digits in front of the minus refused") << false << "-5" << "" << "12" << "-5";
    QTest::newRow("digits into a written text") << false << "1,256.640" << "\x04" << "12" << "1,256.64012";
    // Longer than a line edit holds by default: checked whole, kept whole.
    QTest::newRow("a letter beyond 32767 digits refused")
        << false << "" << "" << QString(32767, u'1') + QLatin1Char('x') << "";
    QTest::newRow("40000 digits kept whole") << false << "" << "" << QString(40000, u'7') << QString(40000, u'7');
}

void FelderTest::paste()
{
    QFETCH(bool, komma);
    QFETCH(QString, vorher);
    QFETCH(QString, tasten);
    QFETCH(QString, einfuegen);
    QFETCH(QString, nachher);
    setzeSeparatoren(komma ? Komma : Punkt);

    QClipboard* ablage = QGuiApplication::clipboard();
    ablage->setText(einfuegen);
    // The clipboard is read back first: a refused paste leaves the field as it was, so those rows
    // would pass on a clipboard that holds nothing.
    if (ablage->text() != einfuegen)
        QSKIP("this platform has no clipboard");

    // The shortcut and the paste() slot are separate ways in, and the rules must hold for both.
    // Each gets a new field, so the second round does not start from the first one's text.
    for (const bool perTaste : {true, false}) {
        FloatInputField feld;
        Schreibe(feld, vorher);
        typeKeys(feld, tasten);
        if (perTaste)
            QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
        else
            feld.paste();
        QCOMPARE(feld.text(), nachher);
    }
}

void FelderTest::dropBreakingARuleIsRefused()
{
    // QApplication hands a drop only to the target of a running drag: the
    // event goes to the field's handler directly.
    struct DropTarget : FloatInputField {
        using FloatInputField::dropEvent;
    };
    setzeSeparatoren(Komma);
    DropTarget feld;
    feld.resize(100, 25);
    // The event refers to the mime data by pointer, so both live in this function until the
    // handler has returned. The position lies inside the field's 100 by 25 pixels.
    const auto lass = [&](const QString& text) {
        QMimeData daten;
        daten.setText(text);
        QDropEvent drop(QPointF(90, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        feld.dropEvent(&drop);
    };
    // The point would have been dropped from typed text; a drop is refused whole, like a paste.
    // The accepted 2,5 that follows shows that the refusal came from the rule and not from drops
    // failing altogether.
    lass(QStringLiteral("1.5"));
    QCOMPARE(feld.text(), QString());
    lass(QStringLiteral("2,5"));
    QCOMPARE(feld.text(), QStringLiteral("2,5"));
}

void FelderTest::programTextIsKeptAsWritten()
{
    QWidget fenster;
    FloatInputField feld(&fenster);
    QLineEdit anderes(&fenster);
    fenster.show();
    // Focus moves between the two fields only take effect in a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    feld.setFocus();

    // None of these may be tidied up: not the thousands separator, the exponent, the letters or
    // the trailing zeros.
    for (const QString& text : {QStringLiteral("1,256.640"), QStringLiteral("1.23457E6"), QStringLiteral("abc"), QStringLiteral("1.5000")}) {
        Schreibe(feld, text);
        QCOMPARE(feld.text(), text);
        QCOMPARE(feld.cursorPosition(), 0);
        // Losing the focus and pressing Return are the moments at which a line edit with a
        // validator may correct its text, so both are provoked after each write.
        anderes.setFocus();
        feld.setFocus();
        QTest::keyClick(&feld, Qt::Key_Return);
        QCOMPARE(feld.text(), text);
    }
}

void FelderTest::undoAfterAProgramWriteKeepsTheRules()
{
    // Undo brings back a text the rules would refuse to a typist; the field
    // must still refuse what is typed next.
    FloatInputField feld;
    Schreibe(feld, QStringLiteral("1,256.640"));
    typeKeys(feld, QStringLiteral("\x04" "5"));
    feld.selectAll();
    typeKeys(feld, QStringLiteral("\b"));
    QCOMPARE(feld.text(), QString());
    // A single undo brings back the whole selection that the backspace deleted, including the 5
    // typed behind the written text.
    feld.undo();
    QCOMPARE(feld.text(), QStringLiteral("1,256.6405"));
    // At the end of the restored text, x is refused as a letter and the point because there is one
    // already; only the 7 is added.
    typeKeys(feld, QStringLiteral("\x04x.7"));
    QCOMPARE(feld.text(), QStringLiteral("1,256.64057"));
}

void FelderTest::writeOfTheSameTextDoesNothing()
{
    FloatInputField feld;
    int aenderungen = 0;
    feld.setChangeHandler([&] { ++aenderungen; });
    Schreibe(feld, QStringLiteral("0.643"));
    // The caret is moved away from 0, where a write puts it, so that a second write that took
    // effect would be seen.
    feld.setCursorPosition(3);
    // The spy starts after the first write and must count nothing. The handler's counter includes
    // that write and therefore stays at 1.
    QSignalSpy signale(&feld, &QLineEdit::textChanged);

    Schreibe(feld, QStringLiteral("0.643"));
    QCOMPARE(aenderungen, 1);
    QCOMPARE(signale.count(), 0);
    QCOMPARE(feld.cursorPosition(), 3);
}

void FelderTest::writeRunsTheChangeHandlerInside()
{
    EditField feld;
    bool tastenHandler = false;
    feld.setKeyUpHandler([&] { tastenHandler = true; });
    QStringList gesehen;
    int cursor = -1;
    // The handler has run by the time Schreibe returns, and it already finds the new text and the
    // caret at 0. The starting value -1 tells that 0 apart from a handler that never ran.
    feld.setChangeHandler([&] {
        gesehen << feld.text();
        cursor = feld.cursorPosition();
    });

    Schreibe(feld, QStringLiteral("8.214"));
    QCOMPARE(gesehen, QStringList{QStringLiteral("8.214")});
    QCOMPARE(cursor, 0);
    QCOMPARE(feld.cursorPosition(), 0);
    Schreibe(feld, QStringLiteral("15.357"));
    QCOMPARE(gesehen, (QStringList{QStringLiteral("8.214"), QStringLiteral("15.357")}));
    // A write by the program is not a key, so the key-up handler stays silent.
    QVERIFY(!tastenHandler);
}

void FelderTest::failureInAChangeHandlerStopsTheWriter()
{
    // As R_TotalChange reading a thousands-separated total: the writer and
    // the handler its write fired both stop; what was written stays.
    EditField total;
    EditField danach;
    bool handlerZuEnde = false;
    // LeseZahl throws on the thousands separator while Schreibe is still running, so the failure
    // ends the handler, the write to total and the writer in turn, until guarded reports it once.
    total.setChangeHandler([&] {
        LeseZahl(total);
        handlerZuEnde = true;
    });
    bool schreiberZuEnde = false;
    const auto schreiber = [&] {
        Schreibe(total, QStringLiteral("1,256.640"));
        Schreibe(danach, QStringLiteral("1"));
        schreiberZuEnde = true;
    };

    // The closer is set up before guarded runs, because a report waits until its box is closed.
    MessageBoxCloser boxen;
    guarded(schreiber);
    QCOMPARE(boxen.texts(), QStringList{QStringLiteral("'1,256.640' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(total.text(), QStringLiteral("1,256.640"));
    QCOMPARE(danach.text(), QString());
    QVERIFY(!handlerZuEnde);
    QVERIFY(!schreiberZuEnde);
}

void FelderTest::keyUpHandlerRunsOnEveryRelease()
{
    FloatInputField feld;
    QStringList gesehen;
    feld.setKeyUpHandler([&] { gesehen << feld.text(); });

    typeKeys(feld, QStringLiteral("1x"));
    QTest::keyClick(&feld, Qt::Key_Left);
    QTest::keyClick(&feld, Qt::Key_Shift);
    // Four releases, four calls: the 1, the refused x, the Left key and Shift. The text is 1 each
    // time, so the handler does not depend on a change.
    QCOMPARE(gesehen, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));

    // A held key: the repeated presses bring releases marked as repeats.
    QTest::sendKeyEvent(QTest::Release, &feld, Qt::Key_2, '2', Qt::NoModifier);
    // This release has no press before it and still counts, because the keyboard has not been away
    // in another window.
    QCOMPARE(gesehen.size(), 5);
    // The last argument marks the release as an automatic repeat; such a release does not run the
    // handler.
    QKeyEvent wiederholung(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"), true);
    QCoreApplication::sendEvent(&feld, &wiederholung);
    QCOMPARE(gesehen.size(), 5);
}

void FelderTest::keyUpHandlerRunsOnlyForPressesItReceived()
{
    FloatInputField feld;
    QStringList gesehen;
    feld.setKeyUpHandler([&] { gesehen << feld.text(); });
    // The field is never shown, so focus changes are sent to it as events, together with the
    // reason on which the handling of releases depends.
    const auto fokus = [&](QEvent::Type art, Qt::FocusReason grund) {
        QFocusEvent ereignis(art, grund);
        QCoreApplication::sendEvent(&feld, &ereignis);
    };

    // Tabbed into: the Tab's press went to the field before, its release
    // is still the user's.
    fokus(QEvent::FocusIn, Qt::TabFocusReason);
    QTest::sendKeyEvent(QTest::Release, &feld, Qt::Key_Tab, '\t', Qt::NoModifier);
    QCOMPARE(gesehen.size(), 1);

    // A message box took the keyboard and gave it back: the Enter that
    // closed it, and a second release of one press, are not typing here.
    fokus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    fokus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QTest::sendKeyEvent(QTest::Release, &feld, Qt::Key_Return, '\r', Qt::NoModifier);
    QCOMPARE(gesehen.size(), 1);
    QTest::keyClick(&feld, Qt::Key_2);
    QCOMPARE(gesehen.size(), 2);
    // The first release used up the press, so the second finds none and is ignored.
    QTest::sendKeyEvent(QTest::Release, &feld, Qt::Key_2, '2', Qt::NoModifier);
    QCOMPARE(gesehen.size(), 2);

    // A held key: its press is remembered through the repeats.
    QTest::sendKeyEvent(QTest::Press, &feld, Qt::Key_3, '3', Qt::NoModifier);
    QKeyEvent wiederholung(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"), true);
    QCoreApplication::sendEvent(&feld, &wiederholung);
    // The repeat neither runs the handler nor forgets the press; otherwise the real release below
    // would not count.
    QCOMPARE(gesehen.size(), 2);
    QTest::sendKeyEvent(QTest::Release, &feld, Qt::Key_3, '3', Qt::NoModifier);
    QCOMPARE(gesehen.size(), 3);

    // Shift changes the key's code between press and release, not its scan code.
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0, QStringLiteral("!"));
    // The argument 10 is the native scan code, equal in both events, so the release finds its
    // press although Key_Exclam has become Key_1.
    QKeyEvent loslassen(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, 10, 0, 0, QStringLiteral("1"));
    QCoreApplication::sendEvent(&feld, &druck);
    QCoreApplication::sendEvent(&feld, &loslassen);
    QCOMPARE(gesehen.size(), 4);
}

// Key-up handlers run inside Qt's event delivery, which exceptions must not pass through; a
// failure is therefore reported on the spot and typing goes on.
void FelderTest::keyUpFailureIsReportedNotThrown()
{
    FloatInputField feld;
    QStringList geschrieben;
    feld.setKeyUpHandler([&] {
        LeseGanzzahlOderNull(feld);
        geschrieben << feld.text();
    });
    MessageBoxCloser boxen;
    typeKeys(feld, QStringLiteral("1.5"));
    // After the first key the text is 1, which reads. After the second it is "1." and after the
    // third 1.5; neither is an integer, hence two boxes and one entry.
    QCOMPARE(geschrieben, QStringList{QStringLiteral("1")});
    QCOMPARE(boxen.boxes().size(), 2);
    QCOMPARE(boxen.boxes().last().text, QStringLiteral("'1.5' ist kein gültiger Integerwert."));
}

void FelderTest::errorReportShowsTitleIconButtonAndText()
{
    MessageBoxCloser boxen;
    showErrorReport(QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(boxen.boxes().size(), 1);
    const SeenBox& box = boxen.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Tarvel"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(box.text, QStringLiteral("Gleitkommadivision durch Null."));
    // Messages quote what stands in a field, so the box must not interpret it as markup.
    QCOMPARE(box.textFormat, Qt::PlainText);
}

// The number in art picks the throw in the test's switch; the text is what the box must show, full
// stop included.
void FelderTest::guardedReportsEveryKindOfException_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("text");
    QTest::newRow("Fehler") << 0 << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("other std::exception") << 1 << "kaputt.";
    QTest::newRow("anything else") << 2 << "Unbekannter Fehler.";
    QTest::newRow("markup stays text") << 3 << "'<b>1</b>' ist kein gültiger Integerwert.";
}

void FelderTest::guardedReportsEveryKindOfException()
{
    QFETCH(int, art);
    QFETCH(QString, text);
    MessageBoxCloser boxen;
    guarded([art] {
        switch (art) {
        case 0: throw Fehler::keinGleitkommawert(u"abc");
        case 1: throw std::runtime_error("kaputt");
        // An int is no std::exception and carries no text, so only a general message can be shown.
        case 2: throw 42;
        default: throw Fehler::keinIntegerwert(u"<b>1</b>");
        }
    });
    QCOMPARE(boxen.boxes().size(), 1);
    QCOMPARE(boxen.boxes().first().text, text);
    QCOMPARE(boxen.boxes().first().title, QStringLiteral("Tarvel"));

    // An action that does not throw opens no box: the count stays at the one from before.
    guarded([] {});
    QCOMPARE(boxen.boxes().size(), 1);
}

void FelderTest::timersFireWhileTheReportIsOpen()
{
    int ticks = 0;
    QTimer blinken;
    QObject::connect(&blinken, &QTimer::timeout, &blinken, [&] { ++ticks; });
    blinken.start(1);
    MessageBoxCloser boxen;
    // The box may close only after three ticks. No event loop runs before guarded opens the
    // report, so the ticks can only come while it is open.
    boxen.closeOnlyWhen([&] { return ticks >= 3; });
    guarded([] { throw Fehler::ueberlauf(); });
    QCOMPARE(boxen.texts(), QStringList{QStringLiteral("Gleitkommaüberlauf.")});
    QVERIFY(ticks >= 3);
}

// The row names compare the last character with the full stop, code 0x2E. Higher codes get a full
// stop: "/" is 0x2F, and digits and letters follow. The full stop itself and lower codes get none:
// "-" is 0x2D, the quote 0x27, "!" 0x21. An empty text has no last character and stays empty.
void FelderTest::withFullStop_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("angezeigt");
    QTest::newRow("letter") << "Ungültige Gleitkommaoperation" << "Ungültige Gleitkommaoperation.";
    QTest::newRow("umlaut") << "Gleitkommaüberlauf" << "Gleitkommaüberlauf.";
    QTest::newRow("digit") << "1" << "1.";
    QTest::newRow("slash comes after the point") << "a/" << "a/.";
    QTest::newRow("full stop kept") << "Ende." << "Ende.";
    QTest::newRow("minus comes before the point") << "a-" << "a-";
    QTest::newRow("quote comes before the point") << "'x'" << "'x'";
    QTest::newRow("exclamation mark comes before the point") << "Halt!" << "Halt!";
    QTest::newRow("empty") << "" << "";
}

void FelderTest::withFullStop()
{
    QFETCH(QString, meldung);
    QFETCH(QString, angezeigt);
    // The namespace is needed: inside the class, the plain name means this test function.
    QCOMPARE(tarvel::withFullStop(meldung), angezeigt);
}

QTEST_MAIN(FelderTest)
#include "FelderTest.moc"
