// SPDX-License-Identifier: GPL-3.0-or-later
// A site's acceptance record from one table: the real program reads the
// installer's measurements in a German spreadsheet's CSV, judges each loop
// as its sheet does, and refuses a cell that does not read with the
// options' words.

#include "ProgramRun.h"
#include "Tabellendatei.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Twelve loops of one crossing as a German spreadsheet saves them: ';',
// decimal comma, CRLF. Some pass, some fail, some are not measured yet.
// The rectangle 1000x2000, 5 turns, 100 m lead: 235.78 µH and 8.214 Ω at the detector.
const QByteArray Anlage =
    "bezeichnung;form;S1;S2;D;n;zuleitung;einbauort;gemessen_L;gemessen_R;isolation;pruefspannung;schlitztiefe;"
    "detektor;kabel;verleger;einbaudatum\r\n"
    "K1 Spur 1;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;236,1;8,3;500;500;50;SD-4 Kanal 1;"
    "J-Y(St)Y 2x1,5;Fa. Muster;2026-12-14\r\n"
    "K1 Spur 2;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;283;8,2;500;500;50;SD-4 Kanal 2;"
    "J-Y(St)Y 2x1,5;Fa. Muster;2026-12-14\r\n"
    "K2 Spur 1;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;;;;;;;;;\r\n"
    "K2 Spur 2;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;235;8,2;40;500;50;SD-4 Kanal 4;;Fa. Muster;"
    "2026-12-14\r\n"
    "K3 Spur 1;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;240;9,5;800;500;50;SD-4 Kanal 5;;Fa. Muster;"
    "2026-12-15\r\n"
    "K3 Spur 2;rechteck;2000;2000;;3;50;Kreuzung Hauptstraße/Ring;130;;;;;;;;\r\n"
    "K4 Rad;rund;;;1000;7;20;Kreuzung Hauptstraße/Ring;;;;;;;;;\r\n"
    "K4 Spur 1;rechteck;1500;3000;;4;80;Kreuzung Hauptstraße/Ring;;;1000;1000;;;;;\r\n"
    "K5 Spur 1;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;180;6;30;500;50;SD-4 Kanal 7;;Fa. Muster;"
    "2026-12-15\r\n"
    "K5 Spur 2;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;;;;;;;;;\r\n"
    "K6 Spur 1;quadrupol;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;;;;;;;;;\r\n"
    "K6 Spur 2;rechteck;1000;2000;;5;100;Kreuzung Hauptstraße/Ring;235,78;8,214;100;500;45;SD-4 Kanal 8;;"
    "Fa. Muster;2026-12-16\r\n";


// One ';' record into its cells, quotes undone; no cell here holds a line break.
QStringList felder(const QString& zeile)
{
    // Starting with one empty cell gives last() a target from the first character on; an empty
    // record therefore yields one empty cell. For example, x;"a;""b""" becomes the two cells x and
    // a;"b".
    QStringList zellen{QString()};
    bool zitat = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        // The doubled quote is tested first and its second half skipped by ++i. Taken as two
        // single quotes, the pair would switch the state off and on again and the character would
        // be lost.
        if (c == u'"' && zitat && i + 1 < zeile.size() && zeile[i + 1] == u'"')
            zellen.last() += zeile[++i];
        else if (c == u'"')
            zitat = !zitat;
        else if (c == u';' && !zitat)
            zellen << QString();
        else
            zellen.last() += c;
    }
    return zellen;
}

// The named columns of each row: "bezeichnung|abnahme|abnahme_gruende".
QStringList spalten(const QString& ausgabe, const QStringList& namen)
{
    // The output needs at least its header line, since takeFirst() on an empty list is not
    // allowed. Splitting at CRLF fits a table that was itself written with CRLF.
    QStringList zeilen = ausgabe.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList kopf = felder(zeilen.takeFirst());
    QStringList reihen;
    for (const QString& zeile : zeilen) {
        const QStringList zellen = felder(zeile);
        QStringList werte;
        // Columns are found by their header, so their order in the output does not matter. For an
        // unknown name indexOf gives -1, and value() then returns the placeholder, which shows up
        // in the comparison instead of stopping the test.
        for (const QString& name : namen)
            werte << zellen.value(kopf.indexOf(name), QStringLiteral("<keine Spalte>"));
        reihen << werte.join(u'|');
    }
    return reihen;
}

// A tool's standard output.
QString laufe(const QString& programm, const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    // Waits for at most Qt's default of 30 seconds. Exit code and standard error are dropped: a
    // tool that cannot start yields an empty string, and the caller's check on the text fails.
    prozess.waitForFinished();
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

} // namespace

// Each test writes its table into a temporary folder of its own, runs the real program on it and
// judges exit code, error text and output table. PDFs are written into the same folder, which is
// removed with the Tabellendatei object, so that object must outlive every read of them.
class AbnahmelisteTest : public QObject {
    Q_OBJECT

private slots:
    void verdictOfEachLoopAsItsSheetJudges()
    {
        const Tabellendatei datei(Anlage);
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad()});
        // Compared before the exit code, so that a failing run shows the program's message and not
        // just a number.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // The deviation is measured against the computed value: 283 / 235.78 gives +20.0 %, 9.5 /
        // 8.214 gives +15.7 %, 180 / 235.78 gives -23.7 % and 6 / 8.214 gives -27.0 %. Several
        // reasons share one cell in the order inductance, resistance, insulation. A loop without
        // measurements has neither verdict nor reason, hence the rows ending in two bars.
        const QStringList erwartet = {
            QStringLiteral("K1 Spur 1|bestanden|"),
            QStringLiteral("K1 Spur 2|nicht bestanden|Induktivität +20,0 % (erlaubt ± 10 %)"),
            QStringLiteral("K2 Spur 1||"),
            QStringLiteral("K2 Spur 2|nicht bestanden|Isolation 40 MΩ < 100 MΩ"),
            QStringLiteral("K3 Spur 1|nicht bestanden|Widerstand +15,7 % (erlaubt ± 10 %)"),
            QStringLiteral("K3 Spur 2|bestanden|"),  // the channel-less 128,06 µH, measured 130
            QStringLiteral("K4 Rad||"),
            QStringLiteral("K4 Spur 1|bestanden|"),  // only the insulation measured
            QStringLiteral("K5 Spur 1|nicht bestanden|Induktivität -23,7 % (erlaubt ± 10 %); Widerstand -27,0 % "
                           "(erlaubt ± 10 %); Isolation 30 MΩ < 100 MΩ"),
            QStringLiteral("K5 Spur 2||"),
            QStringLiteral("K6 Spur 1||"),
            QStringLiteral("K6 Spur 2|bestanden|"),  // exactly the computed values and the least insulation
        };
        // The reasons of K5 Spur 1 contain the table's own separator, so comparing them as one
        // cell relies on felder() honouring quotes.
        QCOMPARE(spalten(result.out, {QStringLiteral("bezeichnung"), QStringLiteral("abnahme"),
                                      QStringLiteral("abnahme_gruende")}),
                 erwartet);
        // The record's cells repeated in the table's dialect.
        QCOMPARE(spalten(result.out, {QStringLiteral("gemessen_L"), QStringLiteral("einbaudatum"),
                                      QStringLiteral("kabel")}).first(),
                 QStringLiteral("236,1|2026-12-14|J-Y(St)Y 2x1,5"));
    }

    // One PDF: the summary's page, then every loop's sheet with its record.
    void siteRecordAsOnePdf()
    {
        const Tabellendatei datei(Anlage);
        const QString pdf = datei.neben("anlage.pdf");
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad(), QStringLiteral("--pdf"), pdf});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // The table still goes to standard output when a PDF is written. The semicolons on both
        // sides show that verdict and reason are neighbouring, complete cells.
        QVERIFY(result.out.contains(QStringLiteral(";nicht bestanden;Isolation 40 MΩ < 100 MΩ;")));
        // One summary page and a sheet for each of the 12 rows, unmeasured loops included, make
        // 13. The line break in the pattern keeps a longer number such as 130 from matching.
        QVERIFY2(laufe(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+13\\n"))),
                 "summary and 12 sheets");

        // The -layout option keeps the cells of a table row on one text line, which the whole-line
        // comparison below needs; -l 1 leaves the sheets out.
        const QString uebersicht =
            laufe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                QStringLiteral("-")});
        QVERIFY2(uebersicht.startsWith(QStringLiteral("Abnahmeliste ")), qPrintable(uebersicht));
        QStringList zeilen;
        // Column padding is folded to single spaces, so the expected lines do not depend on column
        // widths.
        for (const QString& zeile : uebersicht.split(u'\n'))
            zeilen << zeile.simplified();
        // Whole lines are compared, so a surplus cell fails as well: K2 Spur 1 has to end after
        // its computed resistance. Passed are K1 Spur 1, K3 Spur 2, K4 Spur 1 and K6 Spur 2; four
        // loops fail and four have no measurement, 12 together. The summary shows two decimals
        // where the table shows one: 236.1 against 235.78 is +0.14 %.
        for (const char* erwartet :
             {"Einbauort: Kreuzung Hauptstraße/Ring",
              "Schleifen: 12 · bestanden: 4 · nicht bestanden: 4 · nicht gemessen: 4",
              "K1 Spur 1 Rechteck 1000 × 2000 5 100 m 235.78 µH 236.1 µH +0.14 % 8.3 Ω 8.214 Ω 500 MΩ bestanden",
              "K1 Spur 2 Rechteck 1000 × 2000 5 100 m 235.78 µH 283 µH +20.03 % 8.2 Ω 8.214 Ω 500 MΩ nicht bestanden",
              "K2 Spur 1 Rechteck 1000 × 2000 5 100 m 235.78 µH 8.214 Ω",
              "K4 Rad Rund D 1000 7 20 m 172.43 µH 2.214 Ω",
              "K6 Spur 1 Quadrupol 1000 × 2000 5 100 m 408.81 µH 8.929 Ω", "Seite 1 von 1"})
            QVERIFY2(zeilen.contains(QString::fromUtf8(erwartet)), erwartet);

        // The last sheet is the last row's, with its record.
        const QString letzte = laufe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"),
                                                                   QStringLiteral("13"), pdf, QStringLiteral("-")})
                                   .simplified();
        QVERIFY2(letzte.contains(QStringLiteral("Detektor / Kanal: SD-4 Kanal 8")), qPrintable(letzte));
        // The table's 2026-12-16 appears on the sheet in German order.
        QVERIFY2(letzte.contains(QStringLiteral("Einbaudatum: 16.12.2026")), qPrintable(letzte));
    }

    // The summary goes on over pages; --einbauort names the site where the rows do not.
    void longSiteGoesOnOverPages()
    {
        // This table uses commas as separators and has no column for the site, so the name can
        // come only from the option.
        QByteArray tabelle = "bezeichnung,form,S1,S2,n,gemessen_L\n";
        // Odd rows are measured at 170 and even rows have an empty last cell, which gives the 35
        // passed and 35 unmeasured loops expected below.
        for (int i = 1; i <= 70; ++i)
            tabelle += "S" + QByteArray::number(i) + ",rechteck,1000,2000,5," + (i % 2 ? "170" : "") + "\n";
        const Tabellendatei datei(tabelle);
        const QString pdf = datei.neben("anlage.pdf");
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad(), QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--einbauort"), QStringLiteral("Ring Nord")});
        QCOMPARE(result.exitCode, 0);
        const QString info = laufe(QStringLiteral("pdfinfo"), {pdf});
        // Two summary pages and 70 sheets.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+72\\n"))), qPrintable(info));
        // Reading stops after page 2, so S70 must be found in the summary itself and cannot come
        // from its own sheet.
        const QString text =
            laufe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                                                QStringLiteral("-")})
                .simplified();
        QVERIFY(text.contains(QStringLiteral("Einbauort: Ring Nord")));
        QVERIFY(text.contains(QStringLiteral("Schleifen: 70 · bestanden: 35 · nicht bestanden: 0 · nicht gemessen: 35")));
        QVERIFY(text.contains(QStringLiteral("Seite 2 von 2")));
        QVERIFY(text.contains(QStringLiteral("S70 Rechteck")));
    }

    // The site's record is written all or nothing, and only beside a table.
    void siteRecordRefusedOrUntouched()
    {
        const Tabellendatei datei(Anlage);
        // A combination of options that is refused ends with exit code 2, while a failed write
        // further down ends with 1. Only the start of the error text is compared, which leaves
        // open what follows the first line.
        Result result = run({QStringLiteral("--tabelle"), datei.pfad(), QStringLiteral("--pdf"), QStringLiteral("-")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(QStringLiteral("tarvel: die Option --tabelle gilt nicht mit --pdf -\n")),
                 qPrintable(result.err));
        result = run({QStringLiteral("--tabelle"), datei.pfad(), QStringLiteral("--einbauort"), QStringLiteral("Ring")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(QStringLiteral("tarvel: die Option --einbauort gilt nur mit --pdf\n")),
                 qPrintable(result.err));
        // Into a folder that is not there: the message, nothing written.
        const QString pdf = datei.neben("fehlt/anlage.pdf");
        result = run({QStringLiteral("--tabelle"), datei.pfad(), QStringLiteral("--pdf"), pdf});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("anlage.pdf")), qPrintable(result.err));
        // The test never creates the subfolder, so the write has to fail, and no file may exist at
        // the target afterwards.
        QVERIFY(!QFile::exists(pdf));
    }

    // A cell that does not read gives the option's words, with the line
    // and the column; the row has no loop, the others are computed.
    void badCellSaysLineAndColumn_data()
    {
        // Each `zeile` holds the last four cells of a row: gemessen_L, isolation, gemessen_R and
        // einbaudatum. The position among the semicolons picks the column, so ;0;; puts the 0 into
        // isolation.
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("decimal point in a comma table")
            << QByteArray("12.5;;;") << QStringLiteral("Zeile 3: Wert der Spalte gemessen_L: '12.5' ist kein gültiger "
                                                      "Gleitkommawert");
        QTest::newRow("zero") << QByteArray(";0;;")
                              << QStringLiteral("Zeile 3: Wert der Spalte isolation: '0' ist nicht größer als 0");
        QTest::newRow("negative") << QByteArray(";;-8,2;")
                                  << QStringLiteral("Zeile 3: Wert der Spalte gemessen_R: '-8,2' ist nicht größer als 0");
        QTest::newRow("German date") << QByteArray(";;;17.05.2024")
                                     << QStringLiteral("Zeile 3: Wert der Spalte einbaudatum: '17.05.2024' hat nicht "
                                                       "die Form JJJJ-MM-TT");
        // The form is right but 2023 is not a leap year, so this reaches the calendar check that
        // the German date above does not get to.
        QTest::newRow("no such day") << QByteArray(";;;2023-02-29")
                                     << QStringLiteral("Zeile 3: Wert der Spalte einbaudatum: '2023-02-29' ist kein Tag "
                                                       "des Kalenders");
    }
    void badCellSaysLineAndColumn()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, meldung);
        const Tabellendatei datei("form;S1;S2;n;zuleitung;gemessen_L;isolation;gemessen_R;einbaudatum\n"
                                  "rechteck;1000;2000;5;100;236;500;8,2;2026-12-14\n"
                                  "rechteck;1000;2000;5;100;" + zeile + "\n");
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad()});
        // An exact comparison: the good row must not add a message of its own.
        QCOMPARE(result.err, meldung + u'\n');
        QCOMPARE(result.exitCode, 1);
        // This table ends its lines with LF, and the output must do the same: a carriage return
        // would break the endsWith check on the last row.
        const QStringList zeilen = result.out.split(u'\n', Qt::SkipEmptyParts);
        // Header, good row and bad row: the faulty row stays in the output instead of being
        // dropped.
        QCOMPARE(zeilen.size(), 3);
        QVERIFY2(zeilen[1].contains(QStringLiteral(";bestanden;")), qPrintable(zeilen[1]));
        // The message stands in the last cell but one, and the cell after it is empty.
        QVERIFY2(zeilen[2].endsWith(u';' + meldung + u';'), qPrintable(zeilen[2]));
    }
};

// A QCoreApplication is enough, as the program runs in its own process; the test therefore needs
// no display.
QTEST_GUILESS_MAIN(AbnahmelisteTest)
#include "AbnahmelisteTest.moc"
