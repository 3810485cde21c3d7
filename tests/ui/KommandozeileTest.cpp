// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the real program's answers, streams and exit codes in an
// environment without any display, the rule that decides whether a
// graphical desktop can be reached, and what a call is read into.

#include "Kommandozeile.h"
#include "QtText.h"
#include "ProgramRun.h"
#include "TarvelVersion.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvel;

namespace {

const QString Aufrufzeile = QStringLiteral("Aufruf: tarvel [Optionen]\n");
// The whole message with its line break. The tests compare it with all of standard error, so a
// change of wording in the program has to be made here too.
const QString OhneDisplay =
    QStringLiteral("Tarvel braucht eine grafische Oberfläche (X11 oder Wayland), es ist keine erreichbar.\n");

// Reads a call inside the test, without starting the program. The program's name goes first, as in
// a real argument list, and the environment is empty, so the result does not depend on the desktop
// the test runs on.
Aufruf lies(const QStringList& arguments)
{
    return leseKommandozeile(QStringList{QStringLiteral("tarvel")} + arguments, QProcessEnvironment());
}

} // namespace

// Two ways are used: run() starts the real program and checks its streams and exit code, the other
// tests call the reading functions directly and look at what they return.
class KommandozeileTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // exact
        QTest::addColumn<QString>("errStart");
        // The version and the help are taken from the same sources the program uses, so these rows
        // check that they are printed unchanged and on the right stream.
        const QString version = QStringLiteral("Tarvel %1\n").arg(QLatin1String(Programmversion));

        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << hilfeText() << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << hilfeText() << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
        // --version stands first here, so the help must win by rank and not by its place in the
        // call.
        QTest::newRow("help wins over version")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--help")} << 0 << hilfeText() << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--gibtsnicht")} << 2 << QString()
                                        << QStringLiteral("tarvel: unbekannte Option --gibtsnicht\n\n");
        // A fault outranks an answer: with --help in front the call still ends with 2, and nothing
        // goes to standard output.
        QTest::newRow("unknown option beside --help")
            << QStringList{QStringLiteral("--help"), QStringLiteral("-x")} << 2 << QString()
            << QStringLiteral("tarvel: unbekannte Option -x\n\n");
        QTest::newRow("stray argument") << QStringList{QStringLiteral("datei.txt")} << 2 << QString()
                                        << QStringLiteral("tarvel: unerwartetes Argument datei.txt\n\n");
        // The option itself is known, so the message must not call it unknown; it names the option
        // without the value.
        QTest::newRow("value to a flag") << QStringList{QStringLiteral("--version=2")} << 2 << QString()
                                         << QStringLiteral("tarvel: die Option --version nimmt keinen Wert\n\n");
        // The option stands last, so there is no argument left that could be its value.
        QTest::newRow("Qt option without its value") << QStringList{QStringLiteral("-platform")} << 2 << QString()
                                                     << QStringLiteral("tarvel: der Option -platform fehlt ihr Wert\n\n");
        QTest::newRow("no option, no display") << QStringList{} << 3 << QString() << OhneDisplay;
        // "fusion" must be taken as the value of -style. Read as a stray argument it would end
        // with 2; the 3 shows that the call was accepted and only the display was lacking.
        QTest::newRow("a Qt option, no display") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")}
                                                 << 3 << QString() << OhneDisplay;
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);

        // Starts the program with the row's arguments and collects both streams and the exit code.
        const Result result = run(arguments);
        QCOMPARE(result.out, out);
        // Only the beginning is checked here, for all rows alike; the exact text follows for the
        // exit codes 2 and 3.
        QVERIFY2(result.err.startsWith(errStart), qPrintable(result.err));
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 2)  // the help follows the fault, on standard error
            QCOMPARE(result.err, errStart + hilfeText());
        if (exitCode == 3)  // one line, nothing else
            QCOMPARE(result.err, errStart);
    }

    void helpIsGermanAndNamesTheOptions()
    {
        const QString hilfe = hilfeText();
        QVERIFY(hilfe.startsWith(Aufrufzeile));
        for (const char* option : {"-h, --help", "-v, --version"})
            QVERIFY2(hilfe.contains(QLatin1String(option)), option);
        // size() counts UTF-16 units and not bytes, so an umlaut counts as one character. The
        // limit of 79 keeps each line within a terminal 80 columns wide.
        for (const QString& zeile : hilfe.split(QLatin1Char('\n')))
            QVERIFY2(zeile.size() <= 79, qPrintable(zeile));
        // The line breaks in the texts tie each code to the start of its line, so a digit
        // elsewhere in the help does not match. The texts contain umlauts, hence fromUtf8() and
        // not a Latin-1 conversion.
        for (const char* code : {"\nRückgabewert:\n  0  ", "\n  1  ", "\n  2  falscher Aufruf\n",
                                 "\n  3  keine grafische Oberfläche"})
            QVERIFY2(hilfe.contains(QString::fromUtf8(code)), code);
    }

    // Without the check Qt aborts the program when it finds no display.
    void platformNamingADisplayThatIsMissing_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("X11 chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
        QTest::newRow("Wayland chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")};
        // An X11 display is of no use to the Wayland platform, so DISPLAY must not let this call
        // through to Qt.
        QTest::newRow("X11 display for Wayland") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                                                                QStringLiteral("DISPLAY=:99")};
    }

    // The program is started without options here; the platform comes from the environment alone.
    void platformNamingADisplayThatIsMissing()
    {
        QFETCH(QStringList, environment);
        const Result result = run({}, environment);
        // Compared in full: any further line, such as one of Qt's own messages, would fail the
        // test.
        QCOMPARE(result.err, OhneDisplay);
        QCOMPARE(result.exitCode, 3);
    }

    void reachingADesktop_data()
    {
        // The rule's three inputs: the chosen platform, the value of -display, and the environment
        // as NAME=value texts. An empty platform means that none was chosen.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("displayOption");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("reached");

        const QString none;
        QTest::newRow("nothing") << none << none << QStringList{} << false;
        // With no platform chosen either kind of display is enough: DISPLAY, WAYLAND_DISPLAY or
        // the -display option.
        QTest::newRow("default, X11") << none << none << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        QTest::newRow("default, Wayland") << none << none << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-1")} << true;
        QTest::newRow("default, -display") << none << QStringLiteral(":3") << QStringList{} << true;
        // A chosen platform narrows the rule: for xcb only an X11 display counts, although a
        // Wayland one is there.
        QTest::newRow("xcb without DISPLAY") << QStringLiteral("xcb") << none
                                             << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-1")} << false;
        // The -display option takes the place of the DISPLAY variable; the environment is empty
        // here.
        QTest::newRow("xcb with -display") << QStringLiteral("xcb") << QStringLiteral(":3") << QStringList{} << true;
        QTest::newRow("wayland without a compositor") << QStringLiteral("wayland") << none
                                                      << QStringList{QStringLiteral("DISPLAY=:0")} << false;
        // Variants of the Wayland platform follow the same rule as "wayland" itself, so the name
        // may not be compared for equality only.
        QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << none
                                     << QStringList{QStringLiteral("WAYLAND_DISPLAY=w")} << true;
        // Qt takes a list separated by semicolons and tries its entries in turn. One entry that
        // can be reached is enough: Wayland has no display here, xcb has one.
        QTest::newRow("list falls back to xcb") << QStringLiteral("wayland;xcb") << none
                                                << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        QTest::newRow("list with neither") << QStringLiteral("wayland;xcb") << none << QStringList{} << false;
        // What follows the colon are arguments for the platform plugin. They must be cut off
        // before the name is compared, so "xcb:nograb" counts as xcb.
        QTest::newRow("xcb with arguments") << QStringLiteral("xcb:nograb") << none
                                            << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        // Platforms that draw without a desktop are let through with an empty environment; asking
        // for a display would make them unusable.
        QTest::newRow("offscreen needs none") << QStringLiteral("offscreen") << none << QStringList{} << true;
        QTest::newRow("vnc needs none") << QStringLiteral("vnc") << none << QStringList{} << true;
    }

    void reachingADesktop()
    {
        QFETCH(QString, platform);
        QFETCH(QString, displayOption);
        QFETCH(QStringList, environment);
        QFETCH(bool, reached);

        // Asks the rule directly, without starting the program, so rows with a reachable display
        // open no window.
        QCOMPARE(hatGrafischeOberflaeche(platform, displayOption, environmentOf(environment)), reached);
    }

    void waylandSocketWithoutItsVariable()
    {
        QTemporaryDir runtime;
        QProcessEnvironment umgebung;
        // A Wayland client with no WAYLAND_DISPLAY looks for the socket "wayland-0" in this
        // directory. The temporary directory is still empty, so the first check must say no.
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QVERIFY(!hatGrafischeOberflaeche(QStringLiteral("wayland"), {}, umgebung));
        // An ordinary file will do, since the check only looks for the name and nothing connects
        // to it. It is the one difference between the two calls.
        QFile socket(runtime.filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        QVERIFY(hatGrafischeOberflaeche(QStringLiteral("wayland"), {}, umgebung));
    }

    void platformOptionOverridesTheEnvironment()
    {
        QProcessEnvironment umgebung;
        // xcb without a DISPLAY cannot be reached, so the environment alone leads to
        // OhneOberflaeche. The last check shows that; without it the two before could pass even if
        // the option were ignored.
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QStringList programm{QStringLiteral("tarvel")};
        QVERIFY(std::holds_alternative<FensterStarten>(leseKommandozeile(
            programm + QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}, umgebung)));
        // The same option in its other spelling, with two dashes and the value behind an equals
        // sign.
        QVERIFY(std::holds_alternative<FensterStarten>(
            leseKommandozeile(programm + QStringList{QStringLiteral("--platform=offscreen")}, umgebung)));
        QVERIFY(std::holds_alternative<OhneOberflaeche>(leseKommandozeile(programm, umgebung)));
    }

    // What goes on the sheet beside the loop: the site and the installer's
    // record, numbers with '.', the date a day of the calendar.
    void installersRecordForTheSheet()
    {
        // One call with all the options of the record, so that a value stored in the wrong field
        // shows. The blanks around "Hof 3" are there on purpose: the site is expected without
        // them.
        const Aufruf aufruf = lies({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"),
                                    QStringLiteral("b.pdf"), QStringLiteral("--einbauort"), QStringLiteral(" Hof 3 "),
                                    QStringLiteral("--gemessen-L"), QStringLiteral("180.5"), QStringLiteral("--gemessen-R"),
                                    QStringLiteral("0.81"), QStringLiteral("--isolation"), QStringLiteral("500"),
                                    QStringLiteral("--pruefspannung"), QStringLiteral("500"), QStringLiteral("--detektor"),
                                    QStringLiteral("LD4, Kanal 2"), QStringLiteral("--kabel"), QStringLiteral("J-Y(St)Y"),
                                    QStringLiteral("--schlitztiefe"), QStringLiteral("45"), QStringLiteral("--verleger"),
                                    QStringLiteral("Fa. Muster"), QStringLiteral("--einbaudatum"),
                                    QStringLiteral("2024-02-29")});
        // The pointer leads into aufruf, which therefore has to stay alive as a named variable. It
        // is nullptr if the call was read as anything else, for example as a fault.
        const auto* schleife = std::get_if<Schleifenauftrag>(&aufruf);
        QVERIFY(schleife && schleife->blatt);
        const Blattoptionen& blatt = *schleife->blatt;
        QCOMPARE(blatt.pfad, QStringLiteral("b.pdf"));
        QCOMPARE(blatt.einbauort, QStringLiteral("Hof 3"));
        const Abnahme& a = blatt.abnahme;
        // Compared exactly, not with the tolerance QCOMPARE has for plain doubles. That holds
        // because text and literal stand for the same number and are rounded to the same double.
        QCOMPARE(a.gemessenL_uH, std::optional(180.5));
        QCOMPARE(a.gemessenR_ohm, std::optional(0.81));
        QCOMPARE(a.isolation_MOhm, std::optional(500.0));
        QCOMPARE(a.pruefspannung_V, std::optional(500.0));
        QCOMPARE(a.schlitztiefe_mm, std::optional(45.0));
        QCOMPARE(qt(a.detektor), QStringLiteral("LD4, Kanal 2"));
        QCOMPARE(qt(a.kabel), QStringLiteral("J-Y(St)Y"));
        QCOMPARE(qt(a.verleger), QStringLiteral("Fa. Muster"));
        // A leap day: 2024 has a 29 February, 2023 has none, which is one of the refused values
        // further down.
        QCOMPARE(qt(*a.einbaudatum), QDate(2024, 2, 29));

        // None given: nothing filled in, lines left to write on.
        const Aufruf ohne = lies({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"),
                                  QStringLiteral("b.pdf")});
        // std::get throws if the call was not read as a loop, so a misread call cannot pass. The
        // reference leads into ohne, which outlives it.
        const Abnahme& leer = std::get<Schleifenauftrag>(ohne).blatt->abnahme;
        QVERIFY(!leer.gemessenL_uH && !leer.isolation_MOhm && leer.verleger.empty() && !leer.einbaudatum);
    }

    void wrongValuesForTheSheet_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("meldung");
        // Puts the options behind a complete, valid call with a sheet, so that the added value is
        // the only thing that can be refused.
        auto mitBlatt = [](std::initializer_list<const char*> weitere) {
            QStringList a{QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), QStringLiteral("b.pdf")};
            for (const char* w : weitere)
                a << QString::fromUtf8(w);
            return a;
        };
        // Built without mitBlatt(), as the lacking --pdf is the fault here; the value itself is
        // fine.
        QTest::newRow("record without a sheet")
            << QStringList{QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--verleger"), QStringLiteral("X")}
            << QStringLiteral("die Option --verleger gilt nur mit --pdf");
        // The command line takes only the point as decimal sign, unlike the program's fields,
        // which can be set to a comma. A call in a script thus means the same everywhere.
        QTest::newRow("decimal comma") << mitBlatt({"--gemessen-L", "180,5"})
                                       << QStringLiteral("Wert der Option --gemessen-L: '180,5' ist kein gültiger "
                                                         "Gleitkommawert");
        // The limit itself is refused: a measured value has to be greater than 0.
        QTest::newRow("zero") << mitBlatt({"--gemessen-R", "0"})
                              << QStringLiteral("Wert der Option --gemessen-R: '0' ist nicht größer als 0");
        // "-40" begins like an option but must be taken as the value of --schlitztiefe, so the
        // message speaks of its size and not of an unknown option.
        QTest::newRow("negative") << mitBlatt({"--schlitztiefe", "-40"})
                                  << QStringLiteral("Wert der Option --schlitztiefe: '-40' ist nicht größer als 0");
        QTest::newRow("not a number") << mitBlatt({"--isolation", ">200"})
                                      << QStringLiteral("Wert der Option --isolation: '>200' ist kein gültiger "
                                                        "Gleitkommawert");
        // The form is checked before the calendar: this is a real day, and the message still
        // speaks of the form.
        QTest::newRow("date in German order") << mitBlatt({"--einbaudatum", "17.05.2024"})
                                              << QStringLiteral("Wert der Option --einbaudatum: '17.05.2024' hat nicht die "
                                                                "Form JJJJ-MM-TT");
        // Month and day need two digits each, so 5 has to be written as 05.
        QTest::newRow("date without leading zeros") << mitBlatt({"--einbaudatum", "2024-5-17"})
                                                    << QStringLiteral("Wert der Option --einbaudatum: '2024-5-17' hat nicht "
                                                                      "die Form JJJJ-MM-TT");
        // The form is right, so only the calendar can refuse it: 2023 is not a leap year and its
        // February ends on the 28th.
        QTest::newRow("no such day") << mitBlatt({"--einbaudatum", "2023-02-29"})
                                     << QStringLiteral("Wert der Option --einbaudatum: '2023-02-29' ist kein Tag des "
                                                       "Kalenders");
        QTest::newRow("no such month") << mitBlatt({"--einbaudatum", "2024-13-01"})
                                       << QStringLiteral("Wert der Option --einbaudatum: '2024-13-01' ist kein Tag des "
                                                         "Kalenders");
        // The clash comes from "-" as the sheet's file, and the message names it together with
        // --pdf.
        QTest::newRow("the sheet alone beside JSON") << QStringList{QStringLiteral("--rund"), QStringLiteral("1"),
                                                                    QStringLiteral("--json"), QStringLiteral("--pdf"),
                                                                    QStringLiteral("-")}
                                                     << QStringLiteral("die Option --json gilt nicht mit --pdf -");
    }
    void wrongValuesForTheSheet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, meldung);
        const Aufruf aufruf = lies(arguments);
        // Anything but a fault gives nullptr here, so a wrong value that was accepted fails at the
        // next check instead of being read through the pointer.
        const auto* fehler = std::get_if<Aufruffehler>(&aufruf);
        QVERIFY(fehler);
        QCOMPARE(fehler->meldung, meldung);
    }

    // The same call read twice into the same description: a table, or a loop
    // whose number texts are the options as typed.
    void callsReadIntoWhatToDo()
    {
        // "-" is handed on as it was typed; reading the call opens no file.
        const Aufruf tabelle = lies({QStringLiteral("--tabelle"), QStringLiteral("-")});
        QCOMPARE(std::get<Tabellenauftrag>(tabelle).datei, QStringLiteral("-"));
        // The sides are separated by a capital X here, which has to work like the small one.
        const Aufruf schleife = lies({QStringLiteral("--rechteck"), QStringLiteral("1000X2000"), QStringLiteral("--draht"),
                                      QStringLiteral("1e155"), QStringLiteral("--json")});
        const Schleifenauftrag& auftrag = std::get<Schleifenauftrag>(schleife);
        QCOMPARE(auftrag.eingabe.form, Schleifenform::Rechteck);
        QCOMPARE(auftrag.eingabe.S1, u"1000");
        QCOMPARE(auftrag.eingabe.S2, u"2000");
        // The number stays text while the call is read, so even 1e155 gets through: whether a
        // value makes sense is left to the calculation.
        QCOMPARE(auftrag.eingabe.d, std::optional<std::u16string>(u"1e155"));
        // An option not given leaves its optional empty, which can be told apart from one given
        // with a value.
        QVERIFY(!auftrag.eingabe.F && !auftrag.eingabe.n);
        QVERIFY(auftrag.json && !auftrag.blatt);
        const Aufruf hilfe = lies({QStringLiteral("--help")});
        // A call for information is held as a plain enum value among the alternatives of Aufruf,
        // with nothing else to go with it.
        QCOMPARE(std::get<Auskunft>(hilfe), Auskunft::Hilfe);
    }
};

// The guiless main creates only a QCoreApplication, so the test itself needs no display and can
// run in the same bare environment it gives the program.
QTEST_GUILESS_MAIN(KommandozeileTest)
#include "KommandozeileTest.moc"
