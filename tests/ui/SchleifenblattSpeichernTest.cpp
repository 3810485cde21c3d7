// SPDX-License-Identifier: GPL-3.0-or-later
// The loop sheet made for real: from the command line and from the details
// window's save dialog, read back with the poppler tools, and refused or
// failing without leaving a file.

#include "Felder.h"
#include "ProgramRun.h"
#include "ErkennungFenster.h"
#include "FeldrechnungFenster.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PdfSheet.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace tarvel;

namespace {

// The program without a display; its runtime folder set, so Qt has nothing to say.
Result programm(const QStringList& argumente, const QString& laufzeitordner)
{
    // The UTF-8 locale lets umlauts, Ω and µ pass between the two processes. The callers compare
    // the whole of stderr, so a single warning from Qt about its runtime folder would fail them.
    return run(argumente, {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("XDG_RUNTIME_DIR=") + laufzeitordner});
}

// Answers the save dialog as a user would: notes what it proposed, types
// the file and the site, and saves; a dialog that comes back (the file
// was not taken) is cancelled.
class SaveDialogUser : public QObject {
public:
    // `felder`: further fields of the dialog by object name, and what to type there.
    SaveDialogUser(QString pfad, QString einbauort, QMap<QString, QString> felder = {})
        : m_pfad(std::move(pfad)), m_einbauort(std::move(einbauort)), m_felder(std::move(felder))
    {
        // Polling is needed because the test itself is stuck inside the click or key press until
        // the dialog closes; the timer still fires in the dialog's own event loop. For the same
        // reason this object must be created before the dialog is triggered.
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    // Counts the ticks that found the dialog open and waiting: 1 after a save that was accepted, 0
    // if the program refused before asking for a file.
    int oeffnungen = 0;
    QString ordner;
    // The file name offered before anything was typed.
    QString vorschlag;
    QString vorschlagMitOrt;  // after the site was typed

private:
    // Runs on every timer tick and does nothing until a visible file dialog is the topmost modal
    // window. The first time it reads the proposals, fills in the fields and accepts; if it meets
    // the dialog again it cancels, so a rejected file cannot loop forever.
    void answer()
    {
        // A message box on top of the dialog fails this cast, so questions and errors are left to
        // the MessageBoxCloser.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (++oeffnungen > 1) {
            dialog->reject();
            return;
        }
        // Folder and name are read before any typing, otherwise they would show the test's own
        // input and not the proposal.
        ordner = dialog->directory().absolutePath();
        vorschlag = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (auto* ort = dialog->findChild<QLineEdit*>(QStringLiteral("Einbauort")))
            ort->setText(m_einbauort);
        // Read a second time because typing the site may change the proposed name, and before
        // m_pfad overwrites the name field.
        vorschlagMitOrt = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // A key with no matching field is skipped without an error; a wrong object name shows up
        // only later, as a value missing from the sheet.
        for (auto it = m_felder.cbegin(); it != m_felder.cend(); ++it)
            if (auto* feld = dialog->findChild<QLineEdit*>(it.key()))
                feld->setText(it.value());
        // Typed into the name field, as a user does: selectFile() would take
        // a path into a missing folder as relative to the dialog's folder.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(m_pfad);
        else
            dialog->selectFile(m_pfad);
        // As the save button does; QFileDialog keeps its own accept() protected.
        static_cast<QDialog*>(dialog)->accept();
    }

    QString m_pfad;
    QString m_einbauort;
    QMap<QString, QString> m_felder;
    QTimer m_timer;
};

}  // namespace

// Checks the PDF sheet by two routes: the program run as a separate process with --pdf, and the
// windows of this process with SaveDialogUser answering the save dialog. Successful sheets are
// turned back into text and searched for expected pieces; refusals are checked by their exact
// message and by the folder's contents, which must not change. The _data functions supply the
// rows, and QtTest runs the test of the same name once for each row.
class SchleifenblattSpeichernTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;  // with its documents folder, where the dialog must start
    // Runtime folder for the separate processes. QTemporaryDir creates it for the owner alone,
    // which is what Qt expects of a runtime folder.
    QTemporaryDir m_laufzeit;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("Documents")));
        // Set before any window exists, so that the documents folder is looked up below m_home and
        // not in the home of whoever runs the tests.
        qputenv("HOME", m_home.path().toLocal8Bit());
        // A value left here would lead Qt to another user-dirs.dirs file, which can name a
        // different documents folder; without one Qt falls back to Documents below HOME.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DOCUMENTS_DIR");
    }

    void init()
    {
        // Set before every test and not just once, because
        // windowSavesWithTheDecimalCommaAndTheSite switches to the comma and does not switch back.
        setzeSeparatoren(Punkt);
    }

    void cleanup()
    {
        verifyNoWindowLeftOpen();
    }

    void commandLineSheetHasTheRealValues_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QStringList>("stuecke");
        // The values hang together: 100 m at 0.66 µH/m add 66.00 µH, 169.78 + 66.00 = 235.78, and
        // 169.78 / 235.78 = 72.01 %. The deviation comes from unrounded values: -0.03 % means
        // about 169.73 by the formula, while the printed 169.7 would give -0.05 %.
        QTest::newRow("rectangle, 5 turns, 100 m lead")
            << QStringList{QStringLiteral("--rechteck"), QStringLiteral("1000x2000"), QStringLiteral("--windungen"),
                           QStringLiteral("5"), QStringLiteral("--zuleitung"), QStringLiteral("100"),
                           QStringLiteral("--einbauort"), QStringLiteral("Kreuzung B27, Spur 2")}
            << QStringList{QStringLiteral("Einbauort: Kreuzung B27, Spur 2"), QStringLiteral("S1 = 1000 mm"),
                           QStringLiteral("S2 = 2000 mm"), QStringLiteral("n = 5"),
                           QStringLiteral("Durchmesser des Kupfers d (mm) 0.798"),
                           QStringLiteral("Querschnitt des Kupfers F (mm²) 0.50"), QStringLiteral("Zuleitung (m) 100"),
                           QStringLiteral("Induktivität nach Formel 169.7uH"),
                           QStringLiteral("Exakte Induktivität 169.78 µH"),
                           QStringLiteral("Abweichung der Formel -0.03 %"),
                           QStringLiteral("Widerstand der Spule (Ω) 1.071"),
                           QStringLiteral("Widerstand mit Zuleitung (Ω) 8.214"),
                           QStringLiteral("Zuleitung, geschätzt (0.66 µH/m) 66.00 µH"),
                           QStringLiteral("Induktivität am Detektor 235.78 µH"),
                           QStringLiteral("Anteil der Schleife 72.01 %"),
                           QStringLiteral("Exakte Rechnung: 5 Windungen")};
        // No --windungen, so the number of turns is searched for. Formula and exact calculation
        // disagree here: inductance grows roughly with the square of the turns, so 159.7 * (6/7)²
        // is about 117 and the formula needs 7 turns to pass 120, while the exact value passes it
        // with 6.
        QTest::newRow("round, turns searched")
            << QStringList{QStringLiteral("--rund"), QStringLiteral("1000")}
            << QStringList{QStringLiteral("D = 1000 mm"), QStringLiteral("n = 7"),
                           QStringLiteral("Anzahl Windungen n 7"),
                           QStringLiteral("Induktivität nach Formel 159.7uH"),
                           QStringLiteral("Widerstand der Spule (Ω) 0.785"),
                           QStringLiteral("Windungen über 120 µH, exakt 6")};
        // Splitting at spaces works because no argument here contains one. The gap of 1000 mm is
        // not among the arguments, so this row also covers its default. Four loops of 95.06 µH in
        // parallel come to about 23.8 µH, so most of the 89.45 µH at the detector is the 66 µH of
        // the lead.
        QTest::newRow("channel of four, parallel")
            << QString::fromUtf8("--rechteck 2000x2000 --windungen 3 --zuleitung 100 --schleifen 4 --schaltung parallel")
                   .split(u' ')
            << QStringList{QStringLiteral("Schleifenblatt: Detektorkanal"), QStringLiteral("Lücke 1000 mm"),
                           QStringLiteral("4 Schleifen parallel entlang der Fahrspur"),
                           QStringLiteral("Induktivität einer Schleife 95.06 µH"),
                           QStringLiteral("Induktivität am Detektor 89.45 µH"),
                           QStringLiteral("Empfindlichkeit Schleife 1 6.59 %"),
                           QStringLiteral("Empfindlichkeit Schleife 2 6.70 %")};
    }
    void commandLineSheetHasTheRealValues()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QStringList, stuecke);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        const Result aufruf = programm(argumente + QStringList{QStringLiteral("--pdf"), pfad}, m_laufzeit.path());
        // Compared before the exit code, so that a failing run shows its message in the test log
        // and not just a number.
        QCOMPARE(aufruf.err, QString());
        QCOMPARE(aufruf.exitCode, 0);
        QVERIFY(aufruf.out.contains(QStringLiteral("Induktivität nach Formel: ")));

        const QString blatt = sheetText(pfad).out;
        verifyContainsAll(blatt, stuecke);
        // The sheet from the command line uses the decimal point; a comma here would mean that
        // 0.798 was formatted some other way.
        QVERIFY2(!blatt.contains(QStringLiteral(",798")), qPrintable(blatt));
        verifyOneA4Page(pfad);
    }

    void commandLineRefusesOrFailsWithoutAFile_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("ziel");     // below the test's folder
        QTest::addColumn<QString>("meldung");  // %1: the file
        // The rows fail at different stages: the calculation for the turns given, the search for
        // turns, and the writing of the file. The expected texts end in a line break because
        // stderr is compared as a whole.
        QTest::newRow("table error") << QStringList{QStringLiteral("--rechteck"), QStringLiteral("1000x2000"),
                                                    QStringLiteral("--windungen"), QStringLiteral("1001")}
                                     << QStringLiteral("blatt.pdf")
                                     << QStringLiteral("Kein Schleifenblatt: Tabellen Fehler: keine Berechnung.\n");
        QTest::newRow("no turns up to 1000") << QStringList{QStringLiteral("--rund"), QStringLiteral("5")}
                                             << QStringLiteral("blatt.pdf")
                                             << QStringLiteral("Kein Schleifenblatt: Keine Windungszahl bis 1000 ergibt "
                                                               "mehr als 120 uH.\n");
        // datei.txt is an ordinary file that the test creates, so the path runs through something
        // that cannot be a folder.
        QTest::newRow("folder is a file") << QStringList{QStringLiteral("--rund"), QStringLiteral("1000")}
                                          << QStringLiteral("datei.txt/blatt.pdf")
                                          << QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: ein Teil "
                                                            "des Pfads ist kein Ordner.\n");
    }
    void commandLineRefusesOrFailsWithoutAFile()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, ziel);
        QFETCH(QString, meldung);
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("datei.txt")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // Taken after datei.txt exists and before the program runs, so any difference afterwards
        // comes from the program, a leftover temporary file included.
        const QStringList vorher = inhalt(ordner.path());

        const QString pfad = ordner.filePath(ziel);
        const Result aufruf = programm(argumente + QStringList{QStringLiteral("--pdf"), pfad}, m_laufzeit.path());
        QCOMPARE(aufruf.exitCode, 1);
        // replace() leaves the rows without %1 as they are, where arg() would print a warning
        // about the missing placeholder.
        QCOMPARE(aufruf.err, QString(meldung).replace(QStringLiteral("%1"), pfad));
        QCOMPARE(inhalt(ordner.path()), vorher);
    }

    void windowSavesWithTheDecimalCommaAndTheSite()
    {
        // Overrides the point set in init(), for this test alone.
        setzeSeparatoren(Komma);
        Programm programm;
        fillExample(*Rechteck, "5");
        Rechteck->Zuleitung->setText(QStringLiteral("100"));
        // A click on the result opens the details window. Berechnen is never pressed, so the
        // sheet's values have to be worked out from the fields.
        QTest::mouseClick(Rechteck->Ergebnis, Qt::LeftButton);
        FeldrechnungFenster* details = Rechteck->findChild<FeldrechnungFenster*>();
        QVERIFY(details && details->isVisible());
        QCOMPARE(details->AlsPdf->text(), QStringLiteral("Als PDF speichern…"));

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("hier.pdf"));
        // The blanks around the site are deliberate: the sheet must show it trimmed, as
        // "Einbauort: Hof 3".
        SaveDialogUser benutzer(pfad, QStringLiteral("  Hof 3  "));
        MessageBoxCloser boxen;
        // Returns only when the dialog and any message box are closed, so the file can be read
        // straight afterwards. Both helpers above must already be alive.
        details->AlsPdf->click();
        QCOMPARE(boxen.texts(), QStringList());
        QCOMPARE(benutzer.oeffnungen, 1);
        QCOMPARE(benutzer.ordner, QDir(m_home.path()).filePath(QStringLiteral("Documents")));
        QCOMPARE(benutzer.vorschlag, QStringLiteral("Schleife_1000x2000_n5.pdf"));

        const QString blatt = sheetText(pfad).out;
        verifyContainsAll(blatt, {QStringLiteral("Einbauort: Hof 3"),
                                  QStringLiteral("Durchmesser des Kupfers d (mm) 0,798"),
                                  QStringLiteral("Querschnitt des Kupfers F (mm²) 0,50"),
                                  QStringLiteral("Induktivität nach Formel 169,7uH"),
                                  QStringLiteral("Exakte Induktivität 169,78 µH"),
                                  QStringLiteral("Widerstand der Spule (Ω) 1,071"),
                                  QStringLiteral("Widerstand mit Zuleitung (Ω) 8,214"),
                                  QStringLiteral("Zuleitung, geschätzt (0,66 µH/m) 66,00 µH"),
                                  QStringLiteral("Anteil der Schleife 72,01 %")});
        // The same values with a point must be absent, which catches a number that bypasses the
        // separator setting in one place while another place has it right.
        for (const char* falsch : {"169.7uH", "1.071", "8.214", "0.798"})
            QVERIFY2(!blatt.contains(QLatin1String(falsch)), falsch);
    }

    void windowRecordsTheLoopAsLaid()
    {
        Programm programm;
        fillExample(*Rechteck, "5");
        Rechteck->Zuleitung->setText(QStringLiteral("100"));
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("abnahme.pdf"));
        // Keys are object names of the dialog's fields, values what is typed there. Measured
        // values are judged against calculated ones: 240.5 against 235.78 is 4.72 more, or +2.00
        // %.
        SaveDialogUser benutzer(pfad, QStringLiteral("Hauptstraße 3"),
                                {{QStringLiteral("GemessenL"), QStringLiteral("240.5")},
                                 {QStringLiteral("GemessenR"), QStringLiteral("8.3")},
                                 {QStringLiteral("Isolation"), QStringLiteral("500")},
                                 {QStringLiteral("Detektor"), QStringLiteral("Kanal 2")},
                                 {QStringLiteral("Einbaudatum"), QStringLiteral("14.3.2025")}});
        MessageBoxCloser boxen;
        QTest::keyClick(Rechteck, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(boxen.texts(), QStringList());
        // The site becomes part of the proposed name in a form fit for a file: ß turns into ss and
        // the space into an underscore.
        QCOMPARE(benutzer.vorschlagMitOrt, QStringLiteral("Schleife_Hauptstrasse_3_1000x2000_n5.pdf"));
        // The +1.04 % comes from the unrounded resistance, since 8.3 against the printed 8.214
        // would give +1.05 %. Insulation has only a lower limit, so 500 passes from 100 upwards.
        // The month typed as 3 is printed as 03.
        verifyContainsAll(sheetText(pfad).out, {QStringLiteral("Induktivität am Detektor 240.5 µH 235.78 µH +2.00 % bestanden"),
                              QStringLiteral("Widerstand Spule + Zuleitung 8.3 Ω 8.214 Ω +1.04 % bestanden"),
                              QStringLiteral("Isolation gegen Erde 500 MΩ ab 100 MΩ bestanden"),
                              QStringLiteral("Detektor / Kanal: Kanal 2"), QStringLiteral("Einbaudatum: 14.03.2025")});
    }

    // With the detection window open, the sheet records what it shows, from
    // the details' button and from the detection window's Ctrl+P alike;
    // closed, the sheet has no such section.
    void sheetHasTheDetectionWhileItsWindowIsOpen()
    {
        Programm programm;
        fillExample(*Rechteck, "5");
        QTest::mouseClick(Rechteck->Ergebnis, Qt::LeftButton);
        auto* details = Rechteck->findChild<FeldrechnungFenster*>();
        QVERIFY(details);
        QTemporaryDir ordner;
        // Saves once by the given action and returns the sheet's text. Each call needs its own
        // SaveDialogUser, because one that has already answered a dialog cancels the next.
        const auto speichere = [&](const QString& name, const std::function<void()>& ausloesen) {
            const QString pfad = ordner.filePath(name);
            SaveDialogUser benutzer(pfad, QString());
            MessageBoxCloser boxen;
            ausloesen();
            // QCOMPARE leaves its function with a plain return, which does not compile in a lambda
            // that returns a QString; the inner lambda takes that return. A mismatch is still
            // recorded as a failure, but the saving goes on.
            [&] { QCOMPARE(boxen.texts(), QStringList()); }();
            return sheetText(pfad).out;
        };
        // The state before the detection window is opened, so that finding the section later
        // proves something.
        QVERIFY(!speichere(QStringLiteral("ohne.pdf"), [&] { details->AlsPdf->click(); })
                     .contains(QStringLiteral("Fahrrad quer über die Spur")));

        details->Erkennung->click();
        auto* erkennung = Rechteck->findChild<ErkennungFenster*>();
        QVERIFY(erkennung && erkennung->isVisible());
        erkennung->Edit_Felge->setText(QStringLiteral("305"));
        // The wheel over the slot as the window shows it for the small rim.
        const qsizetype amSchlitz = erkennung->Wertarten.indexOf(Erkennungswert::RadAmSchlitz);
        // indexOf gives -1 for a missing entry, and the lists below would then be read out of
        // range.
        QVERIFY(amSchlitz >= 0);
        // The last piece is put together from the label and number on screen, so the sheet is held
        // to what the window shows for the rim of 305 and not to a fixed figure.
        const QStringList abschnitt{QStringLiteral("Erkennung"), QStringLiteral("Fahrrad quer über die Spur"),
                                    QStringLiteral("Fahrzeuge über der Bodenhöhe"), QStringLiteral("Erfassungshöhe"),
                                    erkennung->Bezeichnungen[amSchlitz]->text() + u' ' +
                                        erkennung->Zahlen[amSchlitz]->text()};
        verifyContainsAll(speichere(QStringLiteral("details.pdf"), [&] { details->AlsPdf->click(); }), abschnitt);
        verifyContainsAll(speichere(QStringLiteral("erkennung.pdf"),
                                    [&] { QTest::keyClick(erkennung, Qt::Key_P, Qt::ControlModifier); }),
                          abschnitt);
        // Closing must be enough to drop the section, even if the window object lives on.
        erkennung->close();
        QVERIFY(!speichere(QStringLiteral("geschlossen.pdf"), [&] { details->AlsPdf->click(); })
                     .contains(QStringLiteral("Fahrrad quer über die Spur")));
    }

    void ctrlPInTheCoilWindowSavesWithoutTheDetails()
    {
        Programm programm;
        MainForm->LMDLImage2Click();
        Rund->SP_D->setText(QStringLiteral("1000"));
        Rund->Edit_N->setText(QStringLiteral("7"));
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("rund"));  // the suffix is added
        SaveDialogUser benutzer(pfad, QString());
        // Sent to the edit field and not to the window: the shortcut must work while a field is
        // being edited. The check of Edit_N at the end shows that the key press did not change the
        // field.
        QTest::keyClick(Rund->Edit_N, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(benutzer.oeffnungen, 1);
        QCOMPARE(benutzer.vorschlag, QStringLiteral("Schleife_D1000_n7.pdf"));
        // Both are fine: a details window never created, or one created for the calculation and
        // kept hidden.
        auto* details = Rund->findChild<FeldrechnungFenster*>();
        QVERIFY(!details || details->isHidden());
        // The label Einbauort is printed even though no site was typed. The file is looked up with
        // .pdf, since the name was typed without it.
        verifyContainsAll(sheetText(pfad + QStringLiteral(".pdf")).out,
                          {QStringLiteral("Einbauort:"), QStringLiteral("Induktivität nach Formel 159.7uH")});
        QCOMPARE(Rund->Edit_N->text(), QStringLiteral("7"));
    }

    void existingFileIsReplacedOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("antwort");
        QTest::addColumn<bool>("ersetzt");
        QTest::newRow("no keeps the file") << QMessageBox::No << false;
        QTest::newRow("yes replaces it") << QMessageBox::Yes << true;
    }
    void existingFileIsReplacedOnlyAfterTheQuestion()
    {
        QFETCH(QMessageBox::StandardButton, antwort);
        QFETCH(bool, ersetzt);
        Programm programm;
        fillExample(*Rechteck, "5");
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("alt.pdf"));
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        // Three bytes that are no PDF, so the start of the file later tells whether it was
        // replaced.
        alt.write("alt");
        alt.close();

        SaveDialogUser benutzer(pfad, QString());
        // Answers the question with the row's button. After No the dialog may come back, and
        // SaveDialogUser then cancels it.
        MessageBoxCloser frage(antwort);
        QTest::keyClick(Rechteck->Edit_S1, Qt::Key_P, Qt::ControlModifier);
        // Exactly one question: the dialog and the program must not both ask about the same file.
        QCOMPARE(frage.texts().size(), 1);
        QVERIFY2(frage.texts().first().contains(QStringLiteral("alt.pdf")), qPrintable(frage.texts().first()));
        // Opening the same path again reads what is on disk now, which after Yes is the new file.
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll().startsWith("%PDF-"), ersetzt);
        // Nothing but the target may remain, so a temporary file left by the writing would fail
        // here too.
        QCOMPARE(inhalt(ordner.path()), QStringList{QStringLiteral("alt.pdf")});
    }

    void windowRefusesOrFailsWithTheReason_data()
    {
        QTest::addColumn<QString>("s2");
        QTest::addColumn<QString>("windungen");
        QTest::addColumn<QString>("ziel");  // below the test's folder
        // Whether the save dialog is expected at all: bad input must be refused before the user is
        // asked for a file name.
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("meldung");  // %1: the file
        QTest::newRow("field that does not read")
            << QStringLiteral("12a") << QStringLiteral("5") << QStringLiteral("blatt.pdf") << false
            << QStringLiteral("Kein Schleifenblatt: Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert.");
        QTest::newRow("table error") << QStringLiteral("2000") << QStringLiteral("1001") << QStringLiteral("blatt.pdf")
                                     << false << QStringLiteral("Kein Schleifenblatt: Tabellen Fehler: keine Berechnung.");
        QTest::newRow("missing folder") << QStringLiteral("2000") << QStringLiteral("5") << QStringLiteral("fehlt/blatt.pdf")
                                        << true
                                        << QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: Datei oder "
                                                          "Ordner nicht gefunden.");
    }
    void windowRefusesOrFailsWithTheReason()
    {
        QFETCH(QString, s2);
        QFETCH(QString, windungen);
        QFETCH(QString, ziel);
        QFETCH(bool, dialog);
        QFETCH(QString, meldung);
        Programm programm;
        fillExample(*Rechteck, "5");
        // The row's values replace two fields of a valid example, so whatever fails is down to
        // them or to the target path.
        Rechteck->Edit_S2->setText(s2);
        Rechteck->Edit_N->setText(windungen);
        // F2 must open the details even when the fields cannot be calculated, since their button
        // is what gets pressed below.
        QTest::keyClick(Rechteck, Qt::Key_F2);
        FeldrechnungFenster* details = Rechteck->findChild<FeldrechnungFenster*>();
        QVERIFY(details);

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(ziel);
        SaveDialogUser benutzer(pfad, QString());
        MessageBoxCloser boxen;
        details->AlsPdf->click();
        // In the row with the missing folder the dialog appears once and does not return after the
        // failed writing.
        QCOMPARE(benutzer.oeffnungen, dialog ? 1 : 0);
        QCOMPARE(boxen.texts(), QStringList{QString(meldung).replace(QStringLiteral("%1"), pfad)});
        QCOMPARE(boxen.boxes().first().title, QStringLiteral("Tarvel"));
        // An empty folder also shows that the missing subfolder was not created along the way.
        QCOMPARE(inhalt(ordner.path()), QStringList());
    }
};

QTEST_MAIN(SchleifenblattSpeichernTest)
#include "SchleifenblattSpeichernTest.moc"
