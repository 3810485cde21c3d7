// SPDX-License-Identifier: GPL-3.0-or-later
// The quadrupole on the command line: the real program computes it exactly
// as text, as JSON and in a table, leaves the formula's values empty, and
// refuses what does not go with it.

#include "Kommandozeile.h"
#include "PdfSheet.h"
#include "ProgramRun.h"
#include "Tabellendatei.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tarvel;

namespace {


// Runs the program with quadrupole arguments and checks its exit code, standard output and error
// output. A Result passes through json() when the output is JSON, which ends the test run on
// unreadable text, and near() then compares the numbers. Exit code 0 means everything was
// computed, 1 that a reason was reported for something missing, 2 that the arguments were refused
// with the help text. Tables and PDF sheets go through temporary directories that vanish with each
// test.
QJsonObject json(const Result& result)
{
    QJsonParseError fehler{};
    const QJsonObject objekt = QJsonDocument::fromJson(result.out.toUtf8(), &fehler).object();
    if (fehler.error != QJsonParseError::NoError)
        qFatal("no JSON: %s", qPrintable(result.out));
    return objekt;
}

bool near(const QJsonValue& wert, double soll, double toleranz)
{
    return wert.isDouble() && std::abs(wert.toDouble() - soll) <= toleranz;
}

// The formula's values, which a quadrupole has none of.
const char* const Formelwerte[] = {"formel_uH", "abweichung_prozent", "windungen_formel"};

}  // namespace

class QuadrupolAufrufTest : public QObject {
    Q_OBJECT

private slots:
    // 2000 x 2000 mm, n = 3, d = 0.798 mm, S = 2 mm: 170.49 µH; a turn
    // takes 12 m of wire, 0.5 mm² of copper.
    void jsonGivesTheExactValuesAndNullForTheFormula()
    {
        const Result result = run(args("--quadrupol 2000x2000 --windungen 3 --zuleitung 50 --json"));
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject j = json(result);
        QCOMPARE(j.value(QStringLiteral("form")).toString(), QStringLiteral("quadrupol"));
        QCOMPARE(j.value(QStringLiteral("windungen")).toInt(), 3);
        QCOMPARE(j.value(QStringLiteral("windungen_exakt")).toInt(), 3);
        QVERIFY(near(j.value(QStringLiteral("exakt_uH")), 170.49, 0.005));
        // 36 is 3 turns of 12 m each; 36 / 28 is about 1.2857, which the text output shows as
        // 1.286.
        QVERIFY(near(j.value(QStringLiteral("widerstand_spule_ohm")), 36.0 / 28, 1e-12));
        // The lead of 50 m counts twice, hence 100: together 136 / 28, about 4.857.
        QVERIFY(near(j.value(QStringLiteral("widerstand_gesamt_ohm")), 36.0 / 28 + 100.0 / 28, 1e-12));
        QVERIFY(near(j.value(QStringLiteral("zuleitung_uH")), 33, 1e-12));
        // The coil and its lead added up: 170.49 + 33 = 203.49.
        QVERIFY(near(j.value(QStringLiteral("detektor_uH")), 203.49, 0.005));
        // A missing key would be undefined and not null, so this also demands that the keys are
        // present.
        for (const char* schluessel : Formelwerte)
            QVERIFY2(j.value(QLatin1String(schluessel)).isNull(), schluessel);
        QVERIFY(j.value(QStringLiteral("meldung")).isNull());
        // The inputs are reported as texts, with the defaults for d, F and S filled in although
        // the command line did not give them. Comparing objects ignores the order of the keys.
        QCOMPARE(j.value(QStringLiteral("eingaben")).toObject(),
                 QJsonDocument::fromJson(R"({"S1":"2000","S2":"2000","d":"0.798","F":"0.50","S":"2","n":"3",)"
                                         R"("zuleitung":"50"})")
                     .object());
    }

    // Without --windungen the exact search gives the count: 1800 x 6000 mm
    // with n = 3 gives 433.24 µH, so the count lies below.
    void withoutTurnsTheExactSearchGivesThem()
    {
        const Result result = run(args("--quadrupol 1800x6000 --json"));
        QCOMPARE(result.exitCode, 0);
        const QJsonObject j = json(result);
        const int n = j.value(QStringLiteral("windungen_exakt")).toInt();
        // Leaves 1 or 2: with 3 turns the loop is already well above 120 µH.
        QVERIFY(n >= 1 && n < 3);
        // The count found by the search is used as the turns of the coil and reported back as the
        // input n.
        QCOMPARE(j.value(QStringLiteral("windungen")).toInt(), n);
        QCOMPARE(j.value(QStringLiteral("eingaben")).toObject().value(QStringLiteral("n")).toString(),
                 QString::number(n));
        QVERIFY(j.value(QStringLiteral("exakt_uH")).toDouble() > 120);
        QVERIFY(j.value(QStringLiteral("windungen_formel")).isNull());

        // A loop no count up to 1000 brings over 120 µH: said, exit 1.
        const Result keine = run(args("--quadrupol 2x2 --draht 0.1 --abstand 0.2 --json"));
        QCOMPARE(keine.exitCode, 1);
        const QJsonObject k = json(keine);
        QVERIFY(k.value(QStringLiteral("windungen")).isNull());
        QCOMPARE(k.value(QStringLiteral("meldung_feldrechnung")).toString(),
                 QStringLiteral("Die exakte Induktivität liegt unter 120 µH; keine Windungszahl bis 1000 ergibt exakt "
                                "mehr als 120 µH."));
    }

    void textNamesTheFormAndShowsTheFormulasRowsEmpty()
    {
        const Result result = run(args("--quadrupol 2000x2000 --windungen 3"));
        QCOMPARE(result.exitCode, 0);
        // The form's name comes first and the inputs follow directly, so nothing may be printed
        // before or between them.
        QVERIFY2(result.out.startsWith(QStringLiteral("Quadrupol (Mittelschnitt längs)\nBreite der Spule S1 (mm): 2000\n")),
                 qPrintable(result.out));
        // The line breaks at both ends make each entry match a whole line, so extra digits or a
        // unit behind the value would fail. A dash stands for a value that does not exist.
        for (const char* zeile : {"\nInduktivität nach Formel: –\n", "\nExakte Induktivität: 170.49 µH\n",
                                  "\nWindungen über 120 µH, Formel: –\n", "\nWiderstand der Spule (Ω): 1.286\n"})
            QVERIFY2(result.out.contains(QString::fromUtf8(zeile)), zeile);
    }

    // Without a window there is no box to explain: the reason alone, exit 1.
    void aCrossSectionOf0IsTheReason()
    {
        const Result result = run(args("--quadrupol 2000x2000 --windungen 3 --querschnitt 0 --json"));
        QCOMPARE(result.exitCode, 1);
        const QJsonObject j = json(result);
        // Only the resistance depends on the cross-section, so the inductance is still given; the
        // exit code is 1 all the same.
        QVERIFY(near(j.value(QStringLiteral("exakt_uH")), 170.49, 0.005));
        QVERIFY(j.value(QStringLiteral("widerstand_spule_ohm")).isNull());
        QCOMPARE(j.value(QStringLiteral("meldung_feldrechnung")).toString(),
                 QStringLiteral("Der Querschnitt des Kupfers F ist 0 mm²; für den Widerstand muss er größer als 0 sein"));
    }

    void refusedWithTheHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("channel") << args("--quadrupol 2000x2000 --schleifen 2")
                                 << QStringLiteral("die Option --schleifen gilt nur mit --rechteck");
        QTest::newRow("with the rectangle") << args("--rechteck 1x2 --quadrupol 1x2")
                                            << QStringLiteral("die Optionen --rechteck und --quadrupol schließen sich aus");
        // The message names the round loop first even though the command line has it second: its
        // wording does not follow the order typed.
        QTest::newRow("with the round loop") << args("--quadrupol 1x2 --rund 3")
                                             << QStringLiteral("die Optionen --rund und --quadrupol schließen sich aus");
        QTest::newRow("one side") << args("--quadrupol 1000")
                                  << QStringLiteral("Wert der Option --quadrupol: '1000' hat nicht die Form S1xS2");
    }
    void refusedWithTheHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, meldung);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        // Nothing goes to standard output on a refusal, so a caller that reads results from there
        // gets none.
        QCOMPARE(result.out, QString());
        // The whole error output is compared: prefix, reason, one blank line, then the complete
        // help.
        QCOMPARE(result.err, QStringLiteral("tarvel: ") + meldung + QStringLiteral("\n\n") + hilfeText());
    }

    // The sheet draws the figure eight: the centre slot marked with the
    // wires of both halves, which a rectangle's sheet has no mark for.
    void sheetMarksTheCentreSlot_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("mittelschnitt");
        QTest::newRow("quadrupole") << QStringLiteral("--quadrupol") << true;
        QTest::newRow("rectangle") << QStringLiteral("--rechteck") << false;
    }
    void sheetMarksTheCentreSlot()
    {
        QFETCH(QString, form);
        QFETCH(bool, mittelschnitt);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("x.pdf"));
        // The path is added as an element of its own instead of passing through args(), so it
        // reaches the program unchanged.
        const Result result = run(QStringList{form} + args("2000x2000 --windungen 3 --pdf") + QStringList{pfad});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        verifyOneA4Page(pfad);
        const QString blatt = sheetText(pfad).out;
        // Twice the 3 turns, since the slot holds the wires of both halves. The comparison with
        // the flag also demands that the mark is absent from the rectangle's sheet.
        QCOMPARE(blatt.contains(QStringLiteral("2n = 6")), mittelschnitt);
        // Holds for both forms; "2n = 6" does not contain this text, so the plain count must be on
        // the sheet as well.
        QVERIFY2(blatt.contains(QStringLiteral("n = 3")), qPrintable(blatt));
    }

    void helpNamesIt()
    {
        QVERIFY(hilfeText().contains(QStringLiteral("--quadrupol S1xS2")));
        // The text ends in a line break, so rewrapping this part of the help fails the test.
        QVERIFY(hilfeText().contains(QStringLiteral("form (rechteck, rund\n")));
    }

    void tablesTakeItInTheFormColumn()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("q.csv"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The second row has a capital letter in the form and no count, the third a channel value
        // that only a rectangle may have.
        datei.write("form,S1,S2,n,zuleitung,schleifen\n"
                    "quadrupol,2000,2000,3,50,\n"
                    "Quadrupol,2000,2000,,,\n"
                    "quadrupol,2000,2000,3,,2\n");
        // Closing writes out the buffered rows before the program reads the file.
        datei.close();
        const Result result = run({QStringLiteral("--tabelle"), pfad});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("Zeile 4: die Spalte schleifen gilt nur für rechteck\n"));
        const QStringList zeilen = result.out.split(u'\n', Qt::SkipEmptyParts);
        // The heading and three rows: the refused row still has its line in the output, and the
        // other two are computed.
        QCOMPARE(zeilen.size(), 4);
        const QStringList kopf = zeilen[0].split(u',');
        // Looks the column up by its heading, so the order of the columns does not matter. The
        // split keeps empty cells, without which later ones would move to the left.
        auto zelle = [&](int zeile, const char* spalte) {
            return zeilen[zeile].split(u',').value(kopf.indexOf(QString::fromLatin1(spalte)));
        };
        QCOMPARE(zelle(1, "exakt_uH"), QStringLiteral("170.49"));
        QCOMPARE(zelle(1, "detektor_uH"), QStringLiteral("203.49"));
        QCOMPARE(zelle(1, "formel_uH"), QString());
        QCOMPARE(zelle(1, "windungen_formel"), QString());
        // Without a count the search supplies it: 3 turns give 170.49 µH, which is over 120.
        QCOMPARE(zelle(2, "windungen"), QStringLiteral("3"));
        QCOMPARE(zelle(2, "windungen_exakt"), QStringLiteral("3"));
    }
};

// Creates only a QCoreApplication, so these tests run without a display but cannot make widgets
// themselves.
QTEST_GUILESS_MAIN(QuadrupolAufrufTest)
#include "QuadrupolAufrufTest.moc"
