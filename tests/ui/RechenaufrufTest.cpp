// SPDX-License-Identifier: GPL-3.0-or-later
// Computing from the command line: the real program, without any display,
// prints the texts the windows show and the field computation, as text,
// as JSON and for a table of loops in the dialect it came in; a call it
// cannot carry out ends with the help, a table it cannot read with one line.

#include "Kommandozeile.h"
#include "ProgramRun.h"
#include "Tabellendatei.h"
#include "Rechenaufruf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tarvel;

namespace {


// One CSV record into its cells, quotes undone.
QStringList csvFelder(const QString& zeile, QChar trenner = u',')
{
    // The list starts with one empty cell, so felder.last() is valid from the first character on
    // and the cell count is the number of separators outside quotes plus one. An empty line
    // therefore gives one empty cell, not none.
    QStringList felder{QString()};
    // True between an opening and a closing quote; a separator met meanwhile belongs to the cell.
    // If the quote is not closed, the rest of the line ends up in the last cell and no error is
    // raised, so the caller notices it by the cell count.
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        // A doubled quote inside quotes stands for one quote, and ++i steps over the second. This
        // test has to come before the toggle below: "a""b" gives a"b, while two toggles in a row
        // would lose the quote and give ab. The size check keeps zeile[i + 1] inside the string
        // for a quote at the very end.
        if (c == u'"' && inAnfuehrung && i + 1 < zeile.size() && zeile[i + 1] == u'"')
            felder.last() += zeile[++i];
        else if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (c == trenner && !inAnfuehrung)
            felder << QString();
        else
            felder.last() += c;
    }
    return felder;
}

// A table's rows by their header's names. The lines end in LF, or in CRLF
// for `crlf`; no cell here holds a line break.
QList<QMap<QString, QString>> tabelle(const QString& text, QChar trenner, bool crlf)
{
    // The caller states the line end instead of having it detected. If CRLF arrives where LF is
    // expected, the carriage return stays in the last name and last cell of its line and the
    // comparisons fail on it.
    const QString ende = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList zeilen = text.split(ende);
    // The line end after the last row leaves one empty piece behind, which is dropped. Just that
    // one goes: a blank line further up stays and becomes a row of its own. Empty text splits into
    // a single empty piece and so leaves nothing at all.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QList<QMap<QString, QString>> reihen;
    // Without this return takeFirst() below would be called on an empty list, which Qt does not
    // allow.
    if (zeilen.isEmpty())
        return reihen;
    // takeFirst() removes the header as it reads it, so the loop below sees the data rows alone
    // and reihen[0] is the table's second line.
    const QStringList kopf = csvFelder(zeilen.takeFirst(), trenner);
    for (const QString& zeile : std::as_const(zeilen)) {
        const QStringList felder = csvFelder(zeile, trenner);
        QMap<QString, QString> reihe;
        // Cells are matched to names by position. A cell that is not there gets a marker, so that
        // a short row can be told from a row with an empty cell. If the header held a name twice,
        // the later column would win.
        for (qsizetype i = 0; i < kopf.size(); ++i)
            reihe.insert(kopf[i], felder.value(i, QStringLiteral("<fehlt>")));
        // Cells beyond the header have no name and would vanish unnoticed, so a row of the wrong
        // width carries its real cell count under a name that no column has.
        // tablesInTheirDialects() checks that this entry is absent.
        if (felder.size() != kopf.size())
            reihe.insert(QStringLiteral("<zellen>"), QString::number(felder.size()));
        reihen << reihe;
    }
    return reihen;
}

// The bound is inclusive, and a NaN on either side gives false, so it fails the test. The tests
// pass half a unit of the last shown digit as tolerance, for example 0.005 for a figure written as
// 169.78.
bool near(double a, double b, double toleranz)
{
    return std::abs(a - b) <= toleranz;
}

// The keys a result must hold even where it has no value for them;
// jsonHasPlainNumbersAndNullWhereNone() asks for their presence, so a key left out in place of
// null fails.
const QStringList JsonSchluessel = {
    QStringLiteral("form"),
    QStringLiteral("windungen"),
    QStringLiteral("formel_uH"),
    QStringLiteral("exakt_uH"),
    QStringLiteral("abweichung_prozent"),
    QStringLiteral("windungen_exakt"),
    QStringLiteral("widerstand_spule_ohm"),
    QStringLiteral("widerstand_gesamt_ohm"),
    QStringLiteral("zuleitung_uH"),
    QStringLiteral("detektor_uH"),
    QStringLiteral("schleifenanteil_prozent"),
    QStringLiteral("warnungen"),
    QStringLiteral("meldung"),
};

// The results' columns of a table, after the input's own.
const QStringList Ergebnisspalten = args(
    "windungen formel_uH formel_uH_genau exakt_uH exakt_uH_genau abweichung_prozent abweichung_prozent_genau "
    "windungen_formel windungen_exakt widerstand_spule_ohm widerstand_spule_ohm_genau widerstand_gesamt_ohm "
    "widerstand_gesamt_ohm_genau zuleitung_uH zuleitung_uH_genau detektor_uH detektor_uH_genau "
    "schleifenanteil_prozent schleifenanteil_prozent_genau warnungen meldung meldung_feldrechnung");


}  // namespace

// Qt Test calls each private slot as a test and runs it once per row of the slot of the same name
// ending in _data. Most tests start the program with run() and compare its exit code, standard
// output and standard error. Exit code 0 stands for computed, 1 for a loop, table or file that
// could not be worked through, 2 for arguments that were refused.
class RechenaufrufTest : public QObject {
    Q_OBJECT

private slots:
    // QFETCH in the test finds the columns by name and type, so both have to agree with the names
    // here, and each row must stream its values in the order of the columns.
    void printsWhatTheWindowsShow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("zeilen");  // lines that must be in the output
        QTest::addColumn<QStringList>("ohne");    // lines that must not

        // The figures hang together: five turns of 6 m are 30 m of wire at 1.071 Ω, and the 100 m
        // lead adds 7.143 Ω, as much as 200 m of that wire, giving 8.214. The lead's 100 × 0.66 =
        // 66.00 µH and the exact 169.78 make 235.78 at the detector, of which the loop's share is
        // 169.78 / 235.78 = 72.01 %.
        QTest::newRow("rectangle, 5 turns, 100 m lead")
            << args("--rechteck 1000x2000 --windungen 5 --zuleitung 100") << QStringList() << 0
            << QStringList{QStringLiteral("Rechteckige Schleife"), QStringLiteral("Anzahl Windungen n: 5"),
                           QStringLiteral("Induktivität nach Formel: 169.7uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 1.071"),
                           QStringLiteral("Widerstand mit Zuleitung (Ω): 8.214"),
                           QStringLiteral("Exakte Induktivität: 169.78 µH"),
                           QStringLiteral("Zuleitung, geschätzt (0.66 µH/m): 66.00 µH"),
                           QStringLiteral("Induktivität am Detektor: 235.78 µH"),
                           QStringLiteral("Anteil der Schleife: 72.01 %")}
            << QStringList();
        // Without --windungen the count is searched, once by the formula and once exactly. The two
        // may differ, as here with 7 and 6; the resistance of 0.785 Ω belongs to the formula's 7.
        QTest::newRow("round, turns searched")
            << args("--rund 1000") << QStringList() << 0
            << QStringList{QStringLiteral("Runde Schleife"), QStringLiteral("Anzahl Windungen n: 7"),
                           QStringLiteral("Induktivität nach Formel: 159.7uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 0.785"),
                           QStringLiteral("Windungen über 120 µH, exakt: 6")}
            << QStringList();
        // Both limits are broken at once: 67.0 µH is below 120, and 0.643 Ω for the coil with
        // about 14.29 Ω for 200 m of lead is above 10. Warnings like these leave the exit code at
        // 0, because the result itself stands.
        QTest::newRow("warnings in words")
            << args("--rechteck 1000x2000 --windungen 3 --zuleitung 200") << QStringList() << 0
            << QStringList{QStringLiteral("Induktivität nach Formel: 67.0uH"),
                           QStringLiteral("Warnung: Die Induktivität liegt unter 120 µH."),
                           QStringLiteral("Warnung: Der Widerstand von Spule und Zuleitung liegt über 10 Ω.")}
            << QStringList();
        // Either wire measure is converted into the other: 1 mm² gives d = √(4 / π) = 1.128 mm.
        // The given value is shown as typed, as 1 and not as 1.000.
        QTest::newRow("the wire as the window converts it: cross-section")
            << args("--rechteck 1000x2000 --querschnitt 1 --windungen 3") << QStringList() << 0
            << QStringList{QStringLiteral("Durchmesser des Kupfers d (mm): 1.128"),
                           QStringLiteral("Querschnitt des Kupfers F (mm²): 1")}
            << QStringList();
        // The opposite direction: π × 0.5² / 4 = 0.196 mm².
        QTest::newRow("the wire as the window converts it: diameter")
            << args("--rund 1000 --draht 0.5 --windungen 3") << QStringList() << 0
            << QStringList{QStringLiteral("Querschnitt des Kupfers F (mm²): 0.196")} << QStringList();
        // The regional settings must not reach the text output, since whatever reads it expects
        // the point. The sheet follows them instead, see sheetFollowsTheRegionalSettings().
        QTest::newRow("German settings change no separator")
            << args("--rechteck 1000x2000 --windungen 3")
            << QStringList{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANG=de_DE.UTF-8")} << 0
            << QStringList{QStringLiteral("Induktivität nach Formel: 67.0uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 0.643")}
            << QStringList();
        // 1001 is the first count beyond the table. The result's lines are still printed, with a
        // dash where there is no number, so the output keeps its shape.
        QTest::newRow("table error: the count outside its table")
            << args("--rechteck 1000x2000 --windungen 1001") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung (n = 1001 außerhalb 1 … 1000)"),
                           QStringLiteral("Induktivität nach Formel: –")}
            << QStringList();
        // No wire is given, so the default diameter of 0.798 mm applies: 0.798 / 0.1 = 7.98.
        QTest::newRow("table error: d/S outside its table")
            << args("--rechteck 1000x2000 --abstand 0.1") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung (d/S = 7.98 außerhalb 0.01 … 1)")}
            << QStringList();
        // 0.798 / 0.797 = 1.00125. With fewer decimals the message would read "1 outside 0.01 … 1"
        // and contradict itself, so the third decimal matters here.
        QTest::newRow("table error: d/S just above its table")
            << args("--rund 1000 --abstand 0.797") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung (d/S = 1.001 außerhalb 0.01 … 1)")}
            << QStringList();
        // 0.798 / 2000 is about 0.0004, which would round to nothing in the display, so the
        // message names the limit it falls below instead of a figure.
        QTest::newRow("table error: d/S too small to show")
            << args("--rund 1000 --abstand 2000") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung (d/S unter 0.01)")}
            << QStringList();
        QTest::newRow("no count up to 1000")
            << args("--rund 5") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Keine Windungszahl bis 1000 ergibt mehr als 120 uH")}
            << QStringList();
        // The same reason must not come twice. The field computation refuses the spacing of 0 as
        // well, but its own line has to stay away because the message already says it.
        QTest::newRow("a fault: the reason first, the window's message after it")
            << args("--rechteck 1000x2000 --abstand 0 --windungen 3") << QStringList() << 1
            << QStringList{QStringLiteral(
                   "Meldung: Maße müssen größer als 0 sein (im Fenster: Gleitkommadivision durch Null.)")}
            << QStringList{QStringLiteral("Meldung der Feldrechnung: Maße müssen größer als 0 sein")};
        // Squaring 1e155 goes beyond the largest double, about 1.8e308, so the conversion to a
        // cross-section overflows. The ratio to the default spacing of 2 mm, 5E154, can still be
        // formed, which is why two messages are expected.
        QTest::newRow("a wire too large to convert: the window's overflow behind the reason")
            << args("--rechteck 1000x2000 --draht 1e155") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Draht dicker als der Abstand: die Windungen würden sich "
                                          "überlappen (im Fenster: Gleitkommaüberlauf.)"),
                           QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung (d/S = 5E154 außerhalb 0.01 … 1)")}
            << QStringList();
        // The two searches disagree: the formula passes 120 µH at 73 turns, the exact computation
        // at no count up to 1000. Unlike the next row, where an exact count exists, this ends with
        // exit code 1.
        QTest::newRow("the formula's count, exactly none up to 1000")
            << args("--rechteck 1x1") << QStringList() << 1
            << QStringList{QStringLiteral("Anzahl Windungen n: 73"), QStringLiteral("Induktivität nach Formel: 121.0uH"),
                           QStringLiteral("Warnung: Die exakte Induktivität liegt unter 120 µH; keine Windungszahl bis "
                                          "1000 ergibt exakt mehr als 120 µH.")}
            << QStringList();
        // Here the exact search does find a count, 13, so the warning names the way out and the
        // exit code stays 0.
        QTest::newRow("the exact count above the formula's: a warning, computed")
            << args("--rund 500 --abstand 10") << QStringList() << 0
            << QStringList{QStringLiteral("Warnung: Die exakte Induktivität liegt unter 120 µH; erst 13 Windungen "
                                          "ergeben exakt mehr als 120 µH.")}
            << QStringList();
        // The number is printed although it makes no sense physically, and the warning beside it
        // explains it. It is the exit code of 1 that keeps a script from taking -0.1 for a result.
        QTest::newRow("the round formula below its range: a negative inductance said in words, exit 1")
            << args("--rund 5 --windungen 5") << QStringList() << 1
            << QStringList{QStringLiteral("Induktivität nach Formel: -0.1uH"),
                           QStringLiteral("Warnung: Die Formel gilt für diese Schleife nicht: sie ergibt eine "
                                          "negative Induktivität.")}
            << QStringList();
        QTest::newRow("a cross-section of 0: the reason before the fault")
            << args("--rund 1000 --windungen 5 --querschnitt 0") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Der Querschnitt des Kupfers F ist 0 mm²; für den Widerstand muss er "
                                          "größer als 0 sein (im Fenster: Gleitkommadivision durch Null.)")}
            << QStringList();
        // π × 0.02² / 4 is about 0.0003 mm², shown as 0.000, and the resistance is computed from
        // what is shown, hence the division by zero. The spacing of 1 mm keeps d/S at 0.02, inside
        // its table, so that no other message gets in first.
        QTest::newRow("a wire so thin its cross-section shows as 0.000: the reason before the fault")
            << args("--rund 1000 --windungen 5 --draht 0.02 --abstand 1") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Der Querschnitt des Kupfers F ist 0.000 mm²; für den Widerstand "
                                          "muss er größer als 0 sein (im Fenster: Gleitkommadivision durch Null.)")}
            << QStringList();
        // The arguments are listed one by one because the blank has to stay inside the value; in
        // the one-line form blanks separate the arguments.
        QTest::newRow("turns with a blank behind them, read as with one before")
            << QStringList{QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--windungen"),
                           QStringLiteral("5 ")}
            << QStringList() << 0 << QStringList{QStringLiteral("Induktivität nach Formel: 81.5uH")} << QStringList();
        // The formula accepts the negative length, the field computation does not. The message
        // therefore carries the field computation's name, and the exit code is 1 even though one
        // of the two ways gave numbers.
        QTest::newRow("a negative lead: the field computation's message, exit 1")
            << args("--rund 1000 --windungen 7 --zuleitung -5") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung der Feldrechnung: Die Zuleitung darf nicht negativ sein")}
            << QStringList();
        // A 40 mm wire has a cross-section of more than 1000 mm², which the window writes with a
        // thousands comma. Read back as input, that text is no number, and the message quotes it
        // exactly as it was written.
        QTest::newRow("a diameter whose cross-section the window cannot read back")
            << args("--rechteck 1000x2000 --draht 40 --windungen 3") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Feld „Querschnitt des Kupfers“ (F): '1,256.640' ist kein gültiger "
                                          "Gleitkommawert.")}
            << QStringList();
    }
    // Checks one row of the data above. Lines that are neither demanded nor forbidden pass
    // unnoticed, so a new line in the output needs its own entry in a row to be covered.
    void printsWhatTheWindowsShow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, exitCode);
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, ohne);

        const Result result = run(arguments, environment);
        // In the text form even a failed computation reports on standard output, among the
        // result's lines. Standard error must stay empty for exit code 1 as well as for 0.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, exitCode);
        // The output is cut into lines so that contains() compares whole lines. Searching the raw
        // text would let "Anzahl Windungen n: 7" pass on a line that says 73.
        const QStringList ausgabe = result.out.split(u'\n');
        for (const QString& zeile : zeilen)
            QVERIFY2(ausgabe.contains(zeile), qPrintable(zeile + QStringLiteral(" missing in:\n") + result.out));
        for (const QString& zeile : ohne)
            QVERIFY2(!ausgabe.contains(zeile), qPrintable(zeile + QStringLiteral(" in:\n") + result.out));
    }

    // Runs one loop that can be computed and one that cannot, and checks that the keys are the
    // same sort of thing in both: numbers as numbers, and null where there is none.
    void jsonHasPlainNumbersAndNullWhereNone()
    {
        const Result gut = run(args("--rechteck 1000x2000 --windungen 5 --zuleitung 100 --json"));
        QCOMPARE(gut.exitCode, 0);
        QJsonParseError fehler{};
        const QJsonObject json = QJsonDocument::fromJson(gut.out.toUtf8(), &fehler).object();
        QCOMPARE(fehler.error, QJsonParseError::NoError);
        // Presence is checked first because a missing key reads as 0 or as an empty text further
        // down, which would blur the cause of a failure.
        for (const QString& schluessel : JsonSchluessel)
            QVERIFY2(json.contains(schluessel), qPrintable(schluessel));
        QCOMPARE(json.value(QStringLiteral("form")).toString(), QStringLiteral("rechteck"));
        QCOMPARE(json.value(QStringLiteral("windungen")).toInt(), 5);
        // windungen_exakt comes from a search of its own; that it equals the 5 typed for windungen
        // is a coincidence of this loop, as the second run below shows.
        QCOMPARE(json.value(QStringLiteral("windungen_exakt")).toInt(), 5);
        // The JSON number has more digits than the window shows, so it is compared within half a
        // unit of the last shown digit: 169.7299… lies within 0.05 of 169.7.
        QVERIFY(near(json.value(QStringLiteral("formel_uH")).toDouble(), 169.7, 0.05));
        QVERIFY(near(json.value(QStringLiteral("exakt_uH")).toDouble(), 169.78, 0.005));
        QVERIFY(near(json.value(QStringLiteral("widerstand_gesamt_ohm")).toDouble(), 8.214, 0.0005));
        QCOMPARE(json.value(QStringLiteral("zuleitung_uH")).toDouble(), 66.0);
        QVERIFY(near(json.value(QStringLiteral("schleifenanteil_prozent")).toDouble(), 72.01, 0.005));
        QCOMPARE(json.value(QStringLiteral("warnungen")).toArray(), QJsonArray());
        // isNull() is false for a key that does not exist, so this holds for an explicit null
        // alone. The warnings above are the other case: none of them is an empty array, not null.
        QVERIFY(json.value(QStringLiteral("meldung")).isNull());
        QVERIFY(json.value(QStringLiteral("abweichung_prozent")).isDouble());

        const Result meldung = run(args("--rechteck 1000x2000 --windungen 1001 --json"));
        QCOMPARE(meldung.exitCode, 1);
        const QJsonObject ohne = QJsonDocument::fromJson(meldung.out.toUtf8()).object();
        QCOMPARE(ohne.value(QStringLiteral("meldung")).toString(),
                 QStringLiteral("Tabellen Fehler: keine Berechnung (n = 1001 außerhalb 1 … 1000)"));
        // A value that could not be computed must be null and not 0, since a reader could take 0
        // for a measured inductance.
        for (const char* schluessel : {"formel_uH", "exakt_uH", "widerstand_spule_ohm", "detektor_uH"})
            QVERIFY2(ohne.value(QLatin1String(schluessel)).isNull(), schluessel);
        // The search for the exact count does not depend on the n typed, so the same loop gives 5
        // again although the 1001 turns could not be computed.
        QCOMPARE(ohne.value(QStringLiteral("windungen_exakt")).toInt(), 5);
    }

    // The loop a result belongs to: the fields' texts as the window shows
    // them, n as typed or as the search found it.
    void jsonRepeatsTheInputs_data()
    {
        // The expected inputs are written as JSON text and parsed in the test, so neither the
        // order of the keys nor blanks matter.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("eingaben");
        // The values are texts, as typed or as converted, not numbers. A rectangle has S1 and S2
        // and no D; d, F and S show the defaults that apply when no wire and no spacing are given.
        QTest::newRow("rectangle, n typed") << args("--rechteck 1000x2000 --windungen 5 --zuleitung 100 --json")
                                            << QByteArray(R"({"S1":"1000","S2":"2000","d":"0.798","F":"0.50","S":"2",)"
                                                          R"("n":"5","zuleitung":"100"})");
        // d comes back as typed, F as converted from it, 0.785, and n as the 7 that the search
        // found; the lead left out appears as "0".
        QTest::newRow("round, n found, the wire converted")
            << args("--rund 1000 --draht 1 --abstand 2.5 --json")
            << QByteArray(R"({"D":"1000","d":"1","F":"0.785","S":"2.5","n":"7","zuleitung":"0"})");
        // When the search finds no count, n is null, which sets it apart from any text a user
        // could have typed.
        QTest::newRow("none found") << args("--rund 5 --json")
                                    << QByteArray(R"({"D":"5","d":"0.798","F":"0.50","S":"2","n":null,"zuleitung":"0"})");
    }
    void jsonRepeatsTheInputs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, eingaben);
        const Result result = run(arguments);
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        // Whole objects are compared, so a key too many fails just as a missing one does.
        QCOMPARE(json.value(QStringLiteral("eingaben")).toObject(), QJsonDocument::fromJson(eingaben).object());
    }

    // Loops of 2 x 2 m, n = 3, d 0.798 mm, S 2 mm, 1 m apart: the reference
    // figures of the channel, each loop 95.06 µH, neighbours -0.792 µH.
    void detectorChannelInJson_data()
    {
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<double>("kanal_uH");
        QTest::addColumn<double>("gegeninduktivitaet_uH");
        QTest::addColumn<QList<double>>("empfindlichkeit");
        // In series the mutual inductance counts twice per pair: 2 × 95.06 − 2 × 0.792 is about
        // 188.53 µH. A loop's sensitivity is its own share of the channel, 95.06 / 188.53 =
        // 0.5042.
        QTest::newRow("two alike in series") << QStringLiteral("--schleifen 2") << 188.53 << -0.792
                                             << QList<double>{0.5042, 0.5042};
        // Alternating winding turns the sign of the mutual inductance: 2 × 95.06 + 2 × 0.792 =
        // 191.70, so each loop's share sinks to 95.06 / 191.70 = 0.4959.
        QTest::newRow("two alternating") << QStringLiteral("--schleifen 2 --wicklung wechselnd") << 191.70 << 0.792
                                         << QList<double>{0.4959, 0.4959};
        // The lead's 66 µH are part of the channel and press the sensitivity down: 95.06 / 441.15
        // = 0.2155. The gap is left at its default, and the same −0.792 as in the next row shows
        // that this default is 1000 mm.
        QTest::newRow("four in series, 100 m lead")
            << QStringLiteral("--schleifen 4 --zuleitung 100") << 441.15 << -0.792
            << QList<double>{0.2155, 0.2155, 0.2155, 0.2155};
        // In parallel each loop carries about a quarter of the current, and its share goes with
        // the square of that: 95.06 / 16 / 89.45 is about 0.066. The inner loops have two
        // neighbours and the outer ones one, hence 0.0670 against 0.0659.
        QTest::newRow("four parallel, 100 m lead")
            << QStringLiteral("--schleifen 4 --zuleitung 100 --schaltung parallel --luecke 1000") << 89.45 << -0.792
            << QList<double>{0.0659, 0.0670, 0.0670, 0.0659};
    }
    void detectorChannelInJson()
    {
        QFETCH(QString, kanal);
        QFETCH(double, kanal_uH);
        QFETCH(double, gegeninduktivitaet_uH);
        QFETCH(QList<double>, empfindlichkeit);
        // The row's text is split at blanks and appended to the common arguments, so its options
        // must not hold a blank inside a value.
        const Result result =
            run(args("--rechteck 2000x2000 --windungen 3 --draht 0.798 --abstand 2 --json") + kanal.split(u' '));
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QVERIFY(near(json.value(QStringLiteral("kanal_uH")).toDouble(), kanal_uH, 0.005));
        QVERIFY(near(json.value(QStringLiteral("schleife_uH")).toDouble(), 95.06, 0.005));
        const double m = json.value(QStringLiteral("gegeninduktivitaet_uH")).toDouble();
        QVERIFY(near(m, gegeninduktivitaet_uH, 0.0005));
        // The coupling is compared with the quotient of the two values from the same output, not
        // with a rounded figure. That allows the tight tolerance of 1e-12 and ties the three
        // numbers to each other: −0.792 / 95.06 is about −0.0083.
        QVERIFY(near(json.value(QStringLiteral("kopplung")).toDouble(),
                     m / json.value(QStringLiteral("schleife_uH")).toDouble(), 1e-12));
        const QJsonArray werte = json.value(QStringLiteral("empfindlichkeit")).toArray();
        // The sizes are compared first, as the loop below reads the expected list at the indices
        // of the actual one.
        QCOMPARE(werte.size(), empfindlichkeit.size());
        for (qsizetype i = 0; i < werte.size(); ++i)
            QVERIFY2(near(werte[i].toDouble(), empfindlichkeit[i], 0.00005), qPrintable(QString::number(i)));
        // section() takes the second word of the row's text, "2" in "--schleifen 2 --wicklung
        // wechselnd". New rows therefore have to begin with --schleifen and its number.
        QCOMPARE(json.value(QStringLiteral("eingaben")).toObject().value(QStringLiteral("schleifen")).toString(),
                 kanal.section(u' ', 1, 1));
    }

    // A channel the computation refuses: its reason, exit 1; one loop has no neighbour.
    void detectorChannelRefusedOrAlone()
    {
        // Five is the first number beyond the range. The refusal concerns the channel alone: the
        // single loop is still computed, so exakt_uH stays a number beside the null of kanal_uH,
        // while the exit code already says 1.
        const Result fuenf = run(args("--rechteck 2000x2000 --windungen 3 --schleifen 5 --json"));
        QCOMPARE(fuenf.exitCode, 1);
        const QJsonObject json = QJsonDocument::fromJson(fuenf.out.toUtf8()).object();
        QCOMPARE(json.value(QStringLiteral("meldung")).toString(), QStringLiteral("Schleifenzahl außerhalb 1 … 4"));
        QVERIFY(json.value(QStringLiteral("kanal_uH")).isNull());
        QVERIFY(json.value(QStringLiteral("exakt_uH")).isDouble());

        // The gap of 0.5 mm is narrower than the default wire of 0.798 mm. endsWith() also fixes
        // that the channel's part comes last in the output and that its inputs are repeated before
        // the reason.
        const Result text = run(args("--rechteck 2000x2000 --windungen 3 --schleifen 2 --luecke 0.5"));
        QCOMPARE(text.exitCode, 1);
        QVERIFY2(text.out.endsWith(QStringLiteral(
                     "\nDetektorkanal\nAnzahl der Schleifen: 2\nLücke zwischen den Schleifen (mm): 0.5\n"
                     "Schaltung: in Reihe\nWicklung: gleich (alle im selben Sinn)\n"
                     "Meldung: Lücke schmaler als der Draht: die Schleifen würden sich berühren\n")),
                 qPrintable(text.out));

        // Without a lead a channel of one loop is the loop itself, so both inductances agree and
        // its share is 95.06 / 95.06 = 1. The mutual inductance is null rather than 0, which would
        // claim a neighbour without coupling.
        const Result allein = run(args("--rechteck 2000x2000 --windungen 3 --schleifen 1 --json"));
        QCOMPARE(allein.exitCode, 0);
        const QJsonObject eine = QJsonDocument::fromJson(allein.out.toUtf8()).object();
        QCOMPARE(eine.value(QStringLiteral("kanal_uH")).toDouble(), eine.value(QStringLiteral("exakt_uH")).toDouble());
        QVERIFY(eine.value(QStringLiteral("gegeninduktivitaet_uH")).isNull());
        QCOMPARE(eine.value(QStringLiteral("empfindlichkeit")).toArray(), QJsonArray{1.0});
    }

    // A table with the number of loops: the channel's columns, each row's
    // channel or its reason; rows without a number stay single loops.
    void detectorChannelInTables()
    {
        // One row of each kind: a channel, a row with the number left empty, a round loop with a
        // number, and an unknown connection. The two good rows must come out complete although the
        // others fail.
        const Tabellendatei datei("form;S1;S2;n;zuleitung;schleifen;schaltung\n"
                                  "rechteck;2000;2000;3;100;4;parallel\n"
                                  "rechteck;2000;2000;3;100;;\n"
                                  "rund;2000;;3;;2;\n"
                                  "rechteck;2000;2000;3;;2;quer\n");
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad()});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("Zeile 4: die Spalte schleifen gilt nur für rechteck\n"
                                            "Zeile 5: schaltung 'quer' ist weder reihe noch parallel\n"));
        const auto reihen = tabelle(result.out, u';', false);
        QCOMPARE(reihen.size(), 4);
        // left(6) cuts and does not round. The exact 89.446… thus reads 89,446 here while
        // detectorChannelInJson() expects 89.45, and 0,0658 belongs to the 0.0659 there.
        QCOMPARE(reihen[0].value(QStringLiteral("kanal_uH")).left(6), QStringLiteral("89,446"));
        QCOMPARE(reihen[0].value(QStringLiteral("empfindlichkeit_1")).left(6), QStringLiteral("0,0658"));
        QCOMPARE(reihen[0].value(QStringLiteral("empfindlichkeit_2")).left(6), QStringLiteral("0,0669"));
        QCOMPARE(reihen[0].value(QStringLiteral("empfindlichkeit_4")).left(6), QStringLiteral("0,0658"));
        QCOMPARE(reihen[0].value(QStringLiteral("warnungen_kanal")),
                 QStringLiteral("Eine Schleife hat am Detektor weniger als ein Drittel ihrer Empfindlichkeit: "
                                "ein Fahrzeug über ihr wird unsicher erkannt."));
        // A single loop leaves the channel's cells empty but keeps its ordinary results: 95.06 µH
        // and 66.00 µH of lead give the 161,06 at the detector.
        QCOMPARE(reihen[1].value(QStringLiteral("kanal_uH")), QString());
        QCOMPARE(reihen[1].value(QStringLiteral("detektor_uH")), QStringLiteral("161,06"));
        // The row's own message has the same wording as the line on standard error, line number
        // included, so the saved table explains itself without the error output.
        QCOMPARE(reihen[3].value(QStringLiteral("meldung")),
                 QStringLiteral("Zeile 5: schaltung 'quer' ist weder reihe noch parallel"));
    }

    // The table takes each shown value by its identifier: labels worded
    // otherwise change no cell, and none goes empty.
    void tableCellsDoNotDependOnTheLabels()
    {
        Schleifeneingabe eingabe;
        eingabe.S1 = u"1000";
        eingabe.S2 = u"2000";
        eingabe.n = u"5";
        eingabe.zuleitung = u"100";
        const Schleifenergebnis ergebnis = rechneEingabe(eingabe, PunktUndKomma).ergebnis;
        // A copy in which each line has the same label. A cell looked up by its label would then
        // find the wrong line or none, and the comparison below would show it.
        Schleifenergebnis umbenannt = ergebnis;
        for (Zeile& zeile : umbenannt.zeilen)
            zeile.bezeichnung = u"Wert";
        // Each call gets a fresh writer, so that the second text does not contain the first one's
        // cells.
        auto zellen = [](const Schleifenergebnis& e) {
            Tabellenschreiber schreiber(Tabellenformat{});
            schreibeErgebniszellen(schreiber, e);
            return QString::fromStdString(schreiber.ausgabe());
        };
        // Splitting at each comma works because this loop has neither a warning nor a message; a
        // quoted cell with a comma in it would shift the positions after it.
        const QStringList erwartet = zellen(ergebnis).split(u',');
        QCOMPARE(zellen(umbenannt).split(u','), erwartet);
        // exakt_uH, zuleitung_uH and detektor_uH as shown.
        QCOMPARE(erwartet.value(3), QStringLiteral("169.78"));
        // The positions follow Ergebnisspalten counted from 0: zuleitung_uH is 13 and detektor_uH
        // is 15. A column inserted before them moves these numbers.
        QCOMPARE(erwartet.value(13), QStringLiteral("66.00"));
        QCOMPARE(erwartet.value(15), QStringLiteral("235.78"));
    }

    // Each row names one misuse and the exact reason expected for it. The reason quotes the option
    // as it was typed and the part of the value that is wrong.
    void unusableArgumentsEndWithTheHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("meldung");

        // The command line takes the point alone. The decimal comma is accepted in tables
        // separated by semicolons, where the separator leaves it free.
        QTest::newRow("decimal comma") << args("--rechteck 1000x2000 --abstand 2,5")
                                       << QStringLiteral("Wert der Option --abstand: '2,5' ist kein gültiger Gleitkommawert");
        QTest::newRow("one side only") << args("--rechteck 1000")
                                       << QStringLiteral("Wert der Option --rechteck: '1000' hat nicht die Form S1xS2");
        QTest::newRow("three sides") << args("--rechteck 1x2x3")
                                     << QStringLiteral("Wert der Option --rechteck: '1x2x3' hat nicht die Form S1xS2");
        // Just the side that cannot be read is quoted, 'zwei', not the whole value 1000xzwei.
        QTest::newRow("side not a number") << args("--rechteck 1000xzwei")
                                           << QStringLiteral("Wert der Option --rechteck: 'zwei' ist kein gültiger "
                                                             "Gleitkommawert");
        // 1e400 is written like a number but lies beyond the largest double, about 1.8e308. It has
        // to be refused and not carried on as infinity.
        QTest::newRow("side beyond double") << args("--rechteck 1e400x1")
                                            << QStringLiteral("Wert der Option --rechteck: '1e400' ist kein gültiger "
                                                              "Gleitkommawert");
        QTest::newRow("turns with decimals") << args("--rund 1000 --windungen 2.5")
                                             << QStringLiteral("Wert der Option --windungen: '2.5' ist kein gültiger "
                                                               "Integerwert");
        // The empty value stands in the list as an argument of its own; it is what a script passes
        // when its variable is empty.
        QTest::newRow("no file name for the sheet")
            << QStringList{QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), QString()}
            << QStringLiteral("Wert der Option --pdf: kein Dateiname angegeben");
        // Terminal controls quoted from the call reach standard error replaced.
        QTest::newRow("an escape sequence in a value")
            << QStringList{QStringLiteral("--rund"), QStringLiteral("\x1b[2J5")}
            << QStringLiteral("Wert der Option --rund: '\uFFFD[2J5' ist kein gültiger Gleitkommawert");
        QTest::newRow("an escape sequence in an unknown option")
            << QStringList{QStringLiteral("--\x1b[31mrot")} << QStringLiteral("unbekannte Option --\uFFFD[31mrot");
        // A single dash is accepted for the long name, and the message repeats it that way instead
        // of correcting it to --rund.
        QTest::newRow("option named as typed") << args("-rund 1,5")
                                               << QStringLiteral("Wert der Option -rund: '1,5' ist kein gültiger "
                                                                 "Gleitkommawert");
        QTest::newRow("two shapes") << args("--rechteck 1x2 --rund 3")
                                    << QStringLiteral("die Optionen --rechteck und --rund schließen sich aus");
        QTest::newRow("two wires") << args("--rund 3 --draht 1 --querschnitt 1")
                                   << QStringLiteral("die Optionen --querschnitt und --draht schließen sich aus");
        QTest::newRow("no shape") << args("--abstand 2")
                                  << QStringLiteral("die Option --abstand braucht --rechteck, --rund oder --quadrupol");
        QTest::newRow("site without sheet") << args("--rund 1000 --einbauort Hof")
                                            << QStringLiteral("die Option --einbauort gilt nur mit --pdf");
        QTest::newRow("option twice") << args("--rund 1000 --abstand 2 --abstand 3")
                                      << QStringLiteral("die Option --abstand ist mehrfach angegeben");
        QTest::newRow("value to --json") << args("--rund 1000 --json=ja")
                                         << QStringLiteral("die Option --json nimmt keinen Wert");
        // The clash between the options is what gets reported, so the row does not depend on a
        // file named t.csv being there.
        QTest::newRow("table with a loop") << args("--tabelle t.csv --rund 1000")
                                           << QStringLiteral("die Option --rund gilt nicht mit --tabelle");
        QTest::newRow("channel of round loops") << args("--rund 1000 --schleifen 2")
                                                << QStringLiteral("die Option --schleifen gilt nur mit --rechteck");
        QTest::newRow("gap without loops") << args("--rechteck 1x1 --luecke 3")
                                           << QStringLiteral("die Option --luecke braucht --schleifen");
        QTest::newRow("unknown connection") << args("--rechteck 1000x1000 --schleifen 2 --schaltung quer")
                                            << QStringLiteral("Wert der Option --schaltung: 'quer' ist weder reihe "
                                                              "noch parallel");
        // The values of an option are compared with their case, so Gleich is not gleich. Column
        // names in a table are more lenient, see the row on other header orders.
        QTest::newRow("unknown winding") << args("--rechteck 1000x1000 --schleifen 2 --wicklung Gleich")
                                         << QStringLiteral("Wert der Option --wicklung: 'Gleich' ist weder gleich "
                                                           "noch wechselnd");
    }
    // Standard output must stay empty, so that a pipe behind the program does not receive half a
    // result. Standard error is compared as a whole: the program's name, the reason, a blank line
    // and then the complete help.
    void unusableArgumentsEndWithTheHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, meldung);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("tarvel: ") + meldung + QStringLiteral("\n\n") + hilfeText());
    }

    // The path holds an escape sequence and a right-to-left override, which could clear the
    // terminal or turn the shown name around. In the message each becomes the replacement
    // character, while the harmless rest of the sequence stays readable.
    void noTerminalControlInTheSheetsFileName()
    {
        const QString pfad = QStringLiteral("/gibt-es-nicht/\x1b[2J\u202Eblatt.pdf");
        const Result result = run({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), pfad});
        // Exit code 1 and no help after the message: the arguments were usable, it was the writing
        // that failed.
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("Die Datei '/gibt-es-nicht/\uFFFD[2J\uFFFDblatt.pdf' kann nicht geschrieben "
                                            "werden: Datei oder Ordner nicht gefunden.\n"));
    }

    // Looks for each option together with its placeholder. The list is kept by hand, so a new
    // option is not covered until it is entered here.
    void helpNamesTheOptions()
    {
        const QString hilfe = hilfeText();
        for (const char* option : {"--rechteck S1xS2", "--rund D", "--querschnitt F", "--draht d", "--abstand S",
                                   "--zuleitung m", "--windungen n", "--json", "--pdf DATEI", "--einbauort TEXT",
                                   "--tabelle DATEI", "form,S1,S2,D,F,S,n,zuleitung", "--gemessen-L µH",
                                   "--gemessen-R Ω", "--isolation MΩ", "--pruefspannung V", "--detektor TEXT",
                                   "--kabel TEXT", "--schlitztiefe mm", "--verleger TEXT", "--einbaudatum JJJJ-MM-TT",
                                   "--schleifen N", "--luecke g", "--schaltung A", "--wicklung W", "--fahrrad X",
                                   "--felge D", "--fahrzeug BxL", "--bodenhoehe H", "--versatz X", "--tiefe t",
                                   "--schwelle P", "fahrzeug_b, fahrzeug_l"})
            QVERIFY2(hilfe.contains(QString::fromUtf8(option)), option);
    }

    // Each input of a dialect office programs write, the table that comes
    // back in the same dialect, its messages and its exit code.
    void tablesInTheirDialects_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QChar>("trenner");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QStringList>("spalten");  // the input's columns repeated
        QTest::addColumn<QStringList>("reihen");   // per row: "column=text|column=text"
        QTest::addColumn<QString>("err");          // %1: the table's path
        QTest::addColumn<int>("exitCode");

        // The rectangular example as the windows show it, and exactly.
        const QString rechteck5 = QStringLiteral(
            "windungen=5|formel_uH=169.7|formel_uH_genau=169.72993480075723|exakt_uH=169.78|widerstand_spule_ohm=1.071|"
            "widerstand_gesamt_ohm=8.214|widerstand_gesamt_ohm_genau=8.214285714285715|zuleitung_uH=66.00|"
            "detektor_uH=235.78|schleifenanteil_prozent=72.01|warnungen=|meldung=|meldung_feldrechnung=");
        // replace() changes the string it is called on, hence the copy. It turns each point into a
        // comma, which is right as long as the points in this text stand in numbers alone.
        const QString rechteck5Komma = QString(rechteck5).replace(u'.', u',');
        // The second and third rows leave cells empty and get the defaults for them: the round
        // loop has its turns searched and finds 7, the last one is computed with the default wire
        // and spacing and gives 67.0 as on the command line.
        QTest::newRow("documented comma header")
            << QByteArray("form,S1,S2,D,F,S,n,zuleitung\nrechteck,1000,2000,,0.5,2,5,100\nrund,,,1000,,,,\n"
                          "rechteck,1000,2000,,,,3,\n")
            << QChar(u',') << false << args("form S1 S2 D F S n zuleitung")
            << QStringList{QStringLiteral("form=rechteck|S1=1000|F=0.5|D=|") + rechteck5,
                           QStringLiteral("form=rund|D=1000|windungen=7|formel_uH=159.7|widerstand_spule_ohm=0.785|"
                                          "windungen_exakt=6|meldung="),
                           QStringLiteral("n=3|formel_uH=67.0|warnungen=Die Induktivität liegt unter 120 µH.|meldung=")}
            << QString() << 0;
        // With the semicolon the decimal comma goes both ways: 0,5 is read as a half, and each
        // result is written with a comma too.
        QTest::newRow("semicolon and decimal comma")
            << QByteArray("form;S1;S2;F;n;zuleitung\nrechteck;1000;2000;0,5;5;100\n") << QChar(u';') << false
            << args("form S1 S2 F n zuleitung") << QStringList{QStringLiteral("F=0,5|") + rechteck5Komma} << QString()
            << 0;
        // Output columns come in the fixed order form, S1, S2, n, zuleitung and in their
        // documented spelling, however the input arranged them. The cells have to move along with
        // their names.
        QTest::newRow("other header order, names in any case")
            << QByteArray("n,zuleitung,Form,s2,S1\n5,100,rechteck,2000,1000\n") << QChar(u',') << false
            << args("form S1 S2 n zuleitung") << QStringList{QStringLiteral("form=rechteck|S1=1000|S2=2000|n=5|") + rechteck5}
            << QString() << 0;
        // D and d differ by case alone and mean the loop's and the wire's diameter, so the
        // leniency towards case must not merge them. The wire of 0,798 is the default one, which
        // is why the usual results are expected.
        QTest::newRow("quoted cells, the wire's d beside the loop's D")
            << QByteArray("\"form\";\"D\";\"S1\";\"S2\";\"d\";\"n\";\"zuleitung\"\n"
                          "\"rechteck\";\"\";\"1000\";\"2000\";\"0,798\";\"5\";\"100\"\n")
            << QChar(u';') << false << args("form S1 S2 D d n zuleitung")
            << QStringList{QStringLiteral("D=|d=0,798|") + rechteck5Komma} << QString() << 0;
        // The literal is split after the byte order mark because the f of form is a hex digit and
        // would be drawn into \xBF. The mark must not stick to the first column's name, the blank
        // line at the end gives no row, and the output ends its lines in CRLF like the input.
        QTest::newRow("byte order mark and CRLF")
            << QByteArray("\xEF\xBB\xBF" "form,S1,S2,n\r\nrechteck,1000,2000,5\r\n\r\n") << QChar(u',') << true
            << args("form S1 S2 n") << QStringList{QStringLiteral("form=rechteck|windungen=5|formel_uH=169.7")}
            << QString() << 0;
        // Two kinds of failure look different in the table. A line that cannot be cut into cells,
        // with a cell too many or an open quote, comes back with empty inputs and the file's path
        // in its message. A line whose cells are readable but wrong repeats them.
        QTest::newRow("broken rows: each said, the others computed")
            << QByteArray("form,S1,S2,n\nrechteck,1000,2000,5\nrechteck,1000,2000,5,9\noval,1,2,3\n"
                          "rechteck,1000,2000,1001\nrechteck,1000,2000,5a\nrund,,,\"7\n")
            << QChar(u',') << false << args("form S1 S2 n")
            << QStringList{QStringLiteral("form=rechteck|windungen=5|meldung="),
                           QStringLiteral("form=|windungen=|meldung=Tabelle '%1', Zeile 3: 5 Zellen, aber nur 4 Spalten "
                                          "in der Kopfzeile."),
                           QStringLiteral("form=oval|S1=1|windungen=|meldung=Zeile 4: form 'oval' ist weder rechteck "
                                          "noch rund noch quadrupol"),
                           QStringLiteral("n=1001|formel_uH=|meldung=Zeile 5: Tabellen Fehler: keine Berechnung (n = 1001 "
                                          "außerhalb 1 … 1000)|meldung_feldrechnung=Windungszahl außerhalb 1 … 1000"),
                           QStringLiteral("n=5a|meldung=Zeile 6: Feld „Anzahl Windungen“ (n): '5a' ist kein gültiger "
                                          "Integerwert."),
                           QStringLiteral("form=|meldung=Tabelle '%1', Zeile 7: Anführungszeichen nicht geschlossen.")}
            << QStringLiteral("Tabelle '%1', Zeile 3: 5 Zellen, aber nur 4 Spalten in der Kopfzeile.\n"
                              "Zeile 4: form 'oval' ist weder rechteck noch rund noch quadrupol\n"
                              "Zeile 5: Tabellen Fehler: keine Berechnung (n = 1001 außerhalb 1 … 1000)\n"
                              "Zeile 6: Feld „Anzahl Windungen“ (n): '5a' ist kein gültiger Integerwert.\n"
                              "Tabelle '%1', Zeile 7: Anführungszeichen nicht geschlossen.\n")
            << 1;
    }
    // Writes the row's bytes to a file, runs the program on it and compares standard error as a
    // whole, the header as a whole, and of each row just the columns that the data names.
    void tablesInTheirDialects()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QChar, trenner);
        QFETCH(bool, crlf);
        QFETCH(QStringList, spalten);
        QFETCH(QStringList, reihen);
        QFETCH(QString, err);
        QFETCH(int, exitCode);
        const Tabellendatei datei(eingabe);

        const Result result = run({QStringLiteral("--tabelle"), datei.pfad()});
        // The path is not known until the file exists, so the data holds %1 in its place; the copy
        // is there because replace() changes its string.
        QCOMPARE(result.err, QString(err).replace(QStringLiteral("%1"), datei.pfad()));
        QCOMPARE(result.exitCode, exitCode);
        const QString ende = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QCOMPARE(result.out.section(ende, 0, 0), (spalten + Ergebnisspalten).join(trenner));
        // One line end per row and one for the header. This also catches a last line without its
        // end, which the splitting in tabelle() would forgive.
        QCOMPARE(result.out.count(ende), reihen.size() + 1);
        const auto tabelleGelesen = tabelle(result.out, trenner, crlf);
        QCOMPARE(tabelleGelesen.size(), reihen.size());
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            QVERIFY2(!tabelleGelesen[i].contains(QStringLiteral("<zellen>")), qPrintable(result.out));
            // Expected cells are separated by | and split at their first =. The value keeps any
            // further = signs, which messages such as "(n = 1001 …" need; a | inside an expected
            // text would break it apart.
            for (const QString& paar : QString(reihen[i]).replace(QStringLiteral("%1"), datei.pfad()).split(u'|')) {
                const QString name = paar.section(u'=', 0, 0);
                // Asked before the value because a name that does not exist also reads as an empty
                // text, and "meldung=" would then pass without there being such a column.
                QVERIFY2(tabelleGelesen[i].contains(name), qPrintable(name));
                QCOMPARE(tabelleGelesen[i].value(name), paar.section(u'=', 1));
            }
        }
    }

    // Input no table should hold: each ends in a German line and exit 1,
    // quickly and in bounded memory, with nothing a spreadsheet would run.
    void hostileTables_data()
    {
        QTest::addColumn<QByteArray>("eingabe");  // empty: the path itself is given
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QStringList>("zeilen");  // the output's lines after the header, exact
        QTest::addColumn<QString>("err");         // %1: the table's path
        QTest::addColumn<int>("exitCode");

        // The input's cells, then the 20 empty results before the message.
        const QString leer = QString(21, u',');
        // The device delivers zero bytes without end and without a line break. Reading has to stop
        // at the cell's limit of 1 KiB, or the program would go on filling its memory.
        QTest::newRow("endless zeros") << QByteArray() << QStringLiteral("/dev/zero") << QStringList()
                                       << QStringLiteral("Tabelle '/dev/zero', Zeile 1, Spalte 1: Zelle länger als 1 KiB, "
                                                         "Lesen abgebrochen.\n")
                                       << 1;
        QTest::newRow("no such file") << QByteArray() << QStringLiteral("/gibt/es/nicht.csv") << QStringList()
                                      << QStringLiteral("Tabelle '/gibt/es/nicht.csv' kann nicht gelesen werden: Datei "
                                                        "oder Ordner nicht gefunden.\n")
                                      << 1;
        QTest::newRow("a folder") << QByteArray() << QStringLiteral("/") << QStringList()
                                  << QStringLiteral("Tabelle '/' kann nicht gelesen werden: das ist ein Ordner.\n") << 1;
        // A table without its header has its first data line read as one. The message names each
        // unknown column with its position and passes over the empty ones, which is why it jumps
        // from column 3 to column 7.
        QTest::newRow("no header") << QByteArray("rechteck,1000,2000,,,,5,100\n") << QString() << QStringList()
                                   << QStringLiteral("Tabelle '%1', Zeile 1: unbekannte Spalten 'rechteck' (Spalte 1), "
                                                     "'1000' (Spalte 2), '2000' (Spalte 3), '5' (Spalte 7) und '100' "
                                                     "(Spalte 8).\n")
                                   << 1;
        // A cell beginning with =, @ or + comes back behind an apostrophe, so a spreadsheet takes
        // it as text and does not evaluate it. The -5 also begins with a sign but is a number and
        // stays as it is. The messages quote the cell without the apostrophe, as it stood in the
        // input.
        QTest::newRow("formula cells come back as text, numbers as numbers")
            << QByteArray("form,S1,S2\n=HYPERLINK(\"http://x\"),1,2\n@SUM(A1),1,2\nrechteck,+SUM(1+1),-5\n") << QString()
            << QStringList{QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\",1,2") + leer +
                               QStringLiteral("\"Zeile 2: form '=HYPERLINK(\"\"http://x\"\")' ist weder rechteck noch "
                                              "rund noch quadrupol\","),
                           QStringLiteral("\"'@SUM(A1)\",1,2") + leer +
                               QStringLiteral("Zeile 3: form '@SUM(A1)' ist weder rechteck noch rund noch quadrupol,"),
                           QStringLiteral("rechteck,\"'+SUM(1+1)\",-5") + leer +
                               QStringLiteral("Zeile 4: Feld „Breite der Spule“ (S1): '+SUM(1+1)' ist kein gültiger "
                                              "Gleitkommawert.,")}
            << QStringLiteral("Zeile 2: form '=HYPERLINK(\"http://x\")' ist weder rechteck noch rund noch quadrupol\n"
                              "Zeile 3: form '@SUM(A1)' ist weder rechteck noch rund noch quadrupol\n"
                              "Zeile 4: Feld „Breite der Spule“ (S1): '+SUM(1+1)' ist kein gültiger Gleitkommawert.\n")
            << 1;
        // The literal is split after the bytes of the character because the digits of 1000 would
        // be read as part of the \xAE escape. The table drops the character altogether, while
        // standard error shows a replacement, so that one can see why a plain-looking 1000 was
        // refused.
        QTest::newRow("a direction override in a cell: out of the table, replaced on standard error")
            << QByteArray("form,S1,S2\nrechteck,\xE2\x80\xAE" "1000,2000\n") << QString()
            << QStringList{QStringLiteral("rechteck,1000,2000") + leer +
                           QStringLiteral("Zeile 2: Feld „Breite der Spule“ (S1): '1000' ist kein gültiger "
                                          "Gleitkommawert.,")}
            << QStringLiteral("Zeile 2: Feld „Breite der Spule“ (S1): '\uFFFD1000' ist kein gültiger Gleitkommawert.\n")
            << 1;
        // The length of 14 has to be given, as the text contains zero bytes and would otherwise
        // end at the first one: two bytes of mark and six characters of two bytes each.
        QTest::newRow("a spreadsheet's Unicode-Text: how to save it")
            << QByteArray("\xFF\xFE" "f\0o\0r\0m\0\t\0D\0", 14) << QString() << QStringList()
            << QStringLiteral("Tabelle '%1' ist UTF-16-Text (etwa „Unicode-Text“ einer Tabellenkalkulation): bitte als "
                              "„CSV UTF-8“ speichern, mit Komma oder Semikolon getrennt.\n")
            << 1;
        // d and F describe the same wire, so giving both is refused here just like --draht with
        // --querschnitt on the command line. The row's inputs are repeated all the same.
        QTest::newRow("the wire twice") << QByteArray("form,S1,S2,d,F\nrechteck,1000,2000,0.8,0.5\n") << QString()
                                        << QStringList{QStringLiteral("rechteck,1000,2000,0.8,0.5") + leer +
                                                       QStringLiteral("Zeile 2: die Spalten d und F schließen sich aus,")}
                                        << QStringLiteral("Zeile 2: die Spalten d und F schließen sich aus\n") << 1;
        // The zero byte is appended as a character because a literal would end there. It sits
        // within the 2000, so the cell must not be cut to 20 and computed with; the whole row
        // comes back empty with its reason.
        QTest::newRow("a NUL byte") << QByteArray("form,S1,S2\nrechteck,1000,20") + '\0' + "00\n" << QString()
                                    << QStringList{QStringLiteral(",,") + leer +
                                                   QStringLiteral("\"Tabelle '%1', Zeile 2, Spalte 'S2': die Zelle "
                                                                  "enthält ein NUL-Zeichen.\",")}
                                    << QStringLiteral("Tabelle '%1', Zeile 2, Spalte 'S2': die Zelle enthält ein "
                                                      "NUL-Zeichen.\n")
                                    << 1;
        // The carriage returns separate the lines on input, and the output is written with LF.
        // Without a lead or diameter column the round loop has no D at all, which reads like an
        // empty field.
        QTest::newRow("CR-only line ends are lines") << QByteArray("form;S1;S2;n\roval;1;2;3\rrund;;;\r") << QString()
                                                     << QStringList{QStringLiteral("oval;1;2;3") + QString(21, u';') +
                                                                        QStringLiteral("Zeile 2: form 'oval' ist weder "
                                                                                       "rechteck noch rund noch quadrupol;"),
                                                                    QStringLiteral("rund;;;") + QString(21, u';') +
                                                                        QStringLiteral("Zeile 3: Feld „Durchmesser der "
                                                                                       "Spule“ (D): '' ist kein gültiger "
                                                                                       "Gleitkommawert.;")}
                                                     << QStringLiteral("Zeile 2: form 'oval' ist weder rechteck noch rund noch quadrupol\n"
                                                                       "Zeile 3: Feld „Durchmesser der Spule“ (D): '' ist "
                                                                       "kein gültiger Gleitkommawert.\n")
                                                     << 1;
    }
    // Like tablesInTheirDialects(), but whole output lines are compared, because here it matters
    // which characters reach the table and how they are quoted.
    void hostileTables()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, pfad);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, err);
        QFETCH(int, exitCode);
        const Tabellendatei datei(eingabe);
        // The file is written in any case, but takes part just where the row does not bring its
        // own path.
        if (pfad.isEmpty())
            pfad = datei.pfad();

        const Result result = run({QStringLiteral("--tabelle"), pfad});
        QCOMPARE(result.err, QString(err).replace(QStringLiteral("%1"), pfad));
        QCOMPARE(result.exitCode, exitCode);
        // A table that is refused as a whole must leave standard output empty. Returning here also
        // keeps removeFirst() below from being called on an empty list.
        if (zeilen.isEmpty()) {
            QCOMPARE(result.out, QString());
            return;
        }
        // Skipping empty parts drops the piece behind the last line end. The header is then taken
        // off, since the rows list what follows it.
        QStringList ausgabe = result.out.split(u'\n', Qt::SkipEmptyParts);
        ausgabe.removeFirst();
        QCOMPARE(ausgabe, QStringList(zeilen).replaceInStrings(QStringLiteral("%1"), pfad));
    }

    // A table through a pipe: each row comes out before the next one goes in.
    void tableFromStandardInputRowByRow()
    {
        QProcess tarvel;
        QProcessEnvironment umgebung;
        // The environment holds nothing but PATH, so the regional settings of whoever runs the
        // test cannot change separators or messages.
        umgebung.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        tarvel.setProcessEnvironment(umgebung);
        tarvel.start(QStringLiteral(TARVEL_BINARY), {QStringLiteral("--tabelle"), QStringLiteral("-")});
        QVERIFY(tarvel.waitForStarted());
        QByteArray ausgabe;
        // Collects output until the wanted number of lines is there, or until a wait of 20 seconds
        // brings nothing. It returns the number reached, so the comparison fails both on too few
        // lines and on too many.
        auto zeilenBis = [&](int anzahl) {
            while (ausgabe.count('\n') < anzahl && tarvel.waitForReadyRead(20000))
                ausgabe += tarvel.readAllStandardOutput();
            return ausgabe.count('\n');
        };
        // The input stays open after this line. A program that held its output back until the end
        // of the input would let the wait run out and fail at the next comparison.
        tarvel.write("form,S1,S2,n\nrechteck,1000,2000,5\n");
        QCOMPARE(zeilenBis(2), 2);
        // The line break in front ties the match to the start of a row: the four input cells, then
        // the count 5 and the formula's 169.7.
        QVERIFY2(ausgabe.contains("\nrechteck,1000,2000,5,5,169.7,"), ausgabe.constData());
        tarvel.write("rund,,,7\n");
        // Closing the channel is the end of the input; without it the program would wait for
        // further rows and waitForFinished() would run out.
        tarvel.closeWriteChannel();
        QVERIFY(tarvel.waitForFinished(20000));
        ausgabe += tarvel.readAllStandardOutput();
        QCOMPARE(ausgabe.count('\n'), 3);
        // The table from standard input has the same line numbers as one from a file. The failed
        // row still adds a line to the output, the third, and sets the exit code to 1.
        QCOMPARE(tarvel.readAllStandardError(), QByteArray("Zeile 3: Feld „Durchmesser der Spule“ (D): '' ist kein "
                                                           "gültiger Gleitkommawert.\n"));
        QCOMPARE(tarvel.exitCode(), 1);
    }

    // The sheet is a document for people: its numbers in the regional
    // settings' separators, the installer's record among them, while the
    // text beside it keeps the point.
    void sheetFollowsTheRegionalSettings()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        // The path is added as a separate argument right behind --pdf, so a temporary folder with
        // a blank in its name does not fall apart.
        const Result result = run(args("--rechteck 1000x2000 --windungen 5 --zuleitung 100 --gemessen-L 240.5 "
                                       "--verleger Muster --pdf") +
                                      QStringList{pfad},
                                  {QStringLiteral("LANG=de_DE.UTF-8")});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains(QStringLiteral("Widerstand mit Zuleitung (Ω): 8.214\n")));

        // Reads the sheet back with the pdftotext tool, which has to be installed; the "-" sends
        // the text to its standard output. If it cannot be started, waitForFinished() returns
        // false and the test fails here.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pfad, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString blatt = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // The demanded texts are checked before the forbidden ones below, because a sheet without
        // any readable text would meet the second list. The 240,5 and the name come from the
        // installer's record.
        for (const char* zahl : {"169,7", "1,071", "8,214", "0,798", "240,5", "Muster"})
            QVERIFY2(blatt.contains(QLatin1String(zahl)), zahl);
        for (const char* zahl : {"169.7", "1.071", "8.214", "0.798"})
            QVERIFY2(!blatt.contains(QLatin1String(zahl)), zahl);
    }
};

// Builds a main function with a QCoreApplication, so the tests need no display either. The
// generated file is included after it because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(RechenaufrufTest)
#include "RechenaufrufTest.moc"
