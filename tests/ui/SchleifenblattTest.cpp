// SPDX-License-Identifier: GPL-3.0-or-later
// The loop sheet, read back from the written PDF by the poppler tools: its
// texts, its one A4 page, and the failures that leave no file behind.

#include "Fehler.h"
#include "PdfSheet.h"
#include "ProgramRun.h"
#include "Schleifenblatt.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tarvel;

Q_DECLARE_METATYPE(tarvel::Schleifenblatt)

namespace {

const QDateTime Zeitpunkt(QDate(2025, 3, 14), QTime(9, 5));

// The rectangular example (1000 x 2000 mm, 0.798 mm wire at 2 mm, five
// turns, 100 m of lead) with its texts as under '.' as decimal separator.
// The formula's inductance and the resistances are the windows' values;
// the exact and the lead's inductance stand in for what the caller computes.
Schleifenblatt rechteckBlatt()
{
    Schleifenblatt b;
    b.form = Schleifenblatt::Form::Rechteck;
    b.s1_mm = 1000;
    b.s2_mm = 2000;
    b.s1 = QStringLiteral("1000");
    b.s2 = QStringLiteral("2000");
    b.windungen = QStringLiteral("5");
    b.einbauort = QStringLiteral("Kreuzung B27 / Hauptstraße, Spur 2 (100% & <b>%1</b>)");
    b.zeitpunkt = Zeitpunkt;
    b.eingaben = {
        {QStringLiteral("Breite der Spule S1 (mm)"), QStringLiteral("1000")},
        {QStringLiteral("Länge der Spule S2 (mm)"), QStringLiteral("2000")},
        {QStringLiteral("Umfang der Spule U (mm)"), QStringLiteral("6000")},
        {QStringLiteral("Durchmesser des Kupfers d (mm)"), QStringLiteral("0.798")},
        {QStringLiteral("Querschnitt des Kupfers F (mm²)"), QStringLiteral("0.50")},
        {QStringLiteral("Draht Abstand S (mm)"), QStringLiteral("2")},
        {QStringLiteral("Anzahl Windungen n"), QStringLiteral("5")},
        {QStringLiteral("Zuleitung (m)"), QStringLiteral("100")},
    };
    b.ergebnisse = {
        {QStringLiteral("Induktivität nach Formel"), QStringLiteral("169.7uH")},
        {QStringLiteral("Exakte Induktivität"), QStringLiteral("171.24 µH")},
        {QStringLiteral("Abweichung der Formel"), QStringLiteral("-0.90 %")},
        {QStringLiteral("Wiederstand der Spule (Ω)"), QStringLiteral("1.071")},
        {QStringLiteral("Wiederstand (Spule + Zuleitung) (Ω)"), QStringLiteral("8.214")},
        {QStringLiteral("Induktivität der Zuleitung, geschätzt"), QStringLiteral("65.00 µH")},
        {QStringLiteral("Induktivität am Detektor"), QStringLiteral("236.24 µH")},
        {QStringLiteral("Anteil der Schleife"), QStringLiteral("72.5 %")},
    };
    b.version = QStringLiteral("1.0.0");
    b.geometrie = QStringLiteral("Exakter Wert: Rechteck aus 5 runden Drähten nebeneinander, Gleichstrom");
    return b;
}

// The round example (D 1000 mm, five turns, 300 m of lead), with its texts
// as under German settings (','), and both warnings on.
Schleifenblatt rundBlatt()
{
    Schleifenblatt b;
    b.form = Schleifenblatt::Form::Rund;
    b.d_mm = 1000;
    b.d = QStringLiteral("1000");
    b.windungen = QStringLiteral("5");
    b.zeitpunkt = Zeitpunkt;
    b.eingaben = {
        {QStringLiteral("Durchmesser der Spule D (mm)"), QStringLiteral("1000")},
        {QStringLiteral("Durchmesser des Kupfers d (mm)"), QStringLiteral("0,798")},
        {QStringLiteral("Querschnitt des Kupfers F (mm²)"), QStringLiteral("0,50")},
        {QStringLiteral("Draht Abstand S (mm)"), QStringLiteral("2")},
        {QStringLiteral("Anzahl Windungen n"), QStringLiteral("5")},
        {QStringLiteral("Zuleitung (m)"), QStringLiteral("300")},
    };
    b.ergebnisse = {
        {QStringLiteral("Induktivität nach Formel"), QStringLiteral("81,5uH")},
        {QStringLiteral("Exakte Induktivität"), QStringLiteral("82,31 µH")},
        {QStringLiteral("Abweichung der Formel"), QStringLiteral("-1,02 %")},
        {QStringLiteral("Wiederstand der Spule (Ω)"), QStringLiteral("0,561")},
        {QStringLiteral("Wiederstand (Spule + Zuleitung) (Ω)"), QStringLiteral("21,990")},
        {QStringLiteral("Induktivität der Zuleitung, geschätzt"), QStringLiteral("195,00 µH")},
        {QStringLiteral("Induktivität am Detektor"), QStringLiteral("277,31 µH")},
        {QStringLiteral("Anteil der Schleife"), QStringLiteral("29,7 %")},
    };
    b.warnungen = {
        QStringLiteral("Die Induktivität liegt unter 120 µH."),
        QStringLiteral("Der Widerstand (Spule + Zuleitung) liegt über 10 Ω."),
    };
    b.version = QStringLiteral("1.0.0");
    b.geometrie = QStringLiteral("Exakter Wert: Kreis aus 5 runden Drähten nebeneinander, Gleichstrom");
    return b;
}

void beideBeispiele()
{
    QTest::addColumn<Schleifenblatt>("blatt");
    QTest::addColumn<QChar>("dezimal");
    QTest::newRow("rectangle, decimal point") << rechteckBlatt() << QChar(u'.');
    QTest::newRow("round, decimal comma") << rundBlatt() << QChar(u',');
}

// The same texts with the other decimal separator: none may be on the sheet.
QStringList mitAndererTrennung(const Schleifenblatt& blatt, QChar dezimal)
{
    const QChar andere = dezimal == u'.' ? u',' : u'.';
    QStringList falsch;
    for (const auto& zeile : blatt.eingaben + blatt.ergebnisse)
        if (zeile.wert.contains(dezimal))
            falsch << QString(zeile.wert).replace(dezimal, andere);
    return falsch;
}

} // namespace

class SchleifenblattTest : public QObject {
    Q_OBJECT

private slots:
    void sheetShowsEveryTextWithItsDecimalSeparator_data() { beideBeispiele(); }
    void sheetShowsEveryTextWithItsDecimalSeparator()
    {
        QFETCH(Schleifenblatt, blatt);
        QFETCH(QChar, dezimal);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);

        // In drawing order, so a row reads "label value".
        const Result pdf = sheetText(pfad);
        QCOMPARE(pdf.exitCode, 0);
        const QString text = pdf.out;
        QStringList erwartet = {
            QStringLiteral("Tarvel – Schleifenblatt 14.03.2025 09:05"),
            QStringLiteral("Einbauort: ") + blatt.einbauort,
            QStringLiteral("n = ") + blatt.windungen,
            QStringLiteral("Zuleitung"),
            QStringLiteral("Eingaben"),
            QStringLiteral("Ergebnisse"),
            QStringLiteral("Tarvel 1.0.0 · ") + blatt.geometrie,
        };
        if (blatt.form == Schleifenblatt::Form::Rechteck)
            erwartet << QStringLiteral("S1 = 1000 mm") << QStringLiteral("S2 = 2000 mm");
        else
            erwartet << QStringLiteral("D = 1000 mm");
        for (const auto& zeile : blatt.eingaben + blatt.ergebnisse)
            erwartet << zeile.bezeichnung + u' ' + zeile.wert;
        erwartet += blatt.warnungen;
        verifyContainsAll(text, erwartet);
        if (QTest::currentTestFailed())
            return;
        for (const QString& stueck : mitAndererTrennung(blatt, dezimal))
            QVERIFY2(!text.contains(stueck), qPrintable(stueck + QStringLiteral(" with the wrong separator")));
        QCOMPARE(text.contains(QStringLiteral("Warnungen")), !blatt.warnungen.isEmpty());
    }

    void sheetIsOneA4PageOfTextAndLines_data() { beideBeispiele(); }
    void sheetIsOneA4PageOfTextAndLines()
    {
        QFETCH(Schleifenblatt, blatt);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);

        const Result info = runProgram(QStringLiteral("pdfinfo"), {pfad});
        QCOMPARE(info.exitCode, 0);
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                                      QRegularExpression::MultilineOption)),
                 qPrintable(info.out));
        const auto groesse = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info.out);
        QVERIFY2(groesse.hasMatch(), qPrintable(info.out));
        QVERIFY(std::abs(groesse.captured(1).toDouble() - 595.276) < 0.5);
        QVERIFY(std::abs(groesse.captured(2).toDouble() - 841.89) < 0.5);

        verifyOneA4Page(pfad);
        if (QTest::currentTestFailed())
            return;

        // Vector text and lines: no picture in it, and its typeface embedded
        // with a map back to the characters.
        const Result bilder = runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pfad});
        QCOMPARE(bilder.exitCode, 0);
        QCOMPARE(bilder.out.trimmed().split(u'\n').size(), 2);  // the heading and its rule only
        const Result schriften = runProgram(QStringLiteral("pdffonts"), {pfad});
        QCOMPARE(schriften.exitCode, 0);
        const QStringList fonts = schriften.out.trimmed().split(u'\n').mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            QVERIFY2(font.contains(QStringLiteral("LiberationSans")), qPrintable(font));
            QVERIFY2(font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes +\\d+ +\\d+$"))), qPrintable(font));
        }
    }

    void existingFileIsReplacedWithNothingLeftBeside()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();

        schreibeSchleifenblatt(rechteckBlatt(), pfad);
        QCOMPARE(inhalt(ordner.path()), QStringList{QStringLiteral("blatt.pdf")});
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QVERIFY(alt.readAll().startsWith("%PDF-"));
    }

    void unwritablePlaceFailsAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("ziel");  // below the test's folder
        QTest::addColumn<QString>("grund");
        QTest::newRow("folder is a file") << QStringLiteral("datei.txt/blatt.pdf") << QStringLiteral("Not a directory");
        QTest::newRow("folder missing") << QStringLiteral("fehlt/blatt.pdf")
                                        << QStringLiteral("No such file or directory");
        QTest::newRow("name of a folder") << QStringLiteral("ordner") << QStringLiteral("Filename refers to a directory");
        QTest::newRow("percent signs stay in the message")
            << QStringLiteral("%2 fehlt %1/%s.pdf") << QStringLiteral("No such file or directory");
    }
    void unwritablePlaceFailsAndLeavesNothing()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        // Permissions would not stop a test run as root: a file in the way or a
        // missing folder stops everyone.
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("datei.txt")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ordner")));
        const QStringList vorher = inhalt(ordner.path());

        const QString pfad = ordner.filePath(ziel);
        try {
            schreibeSchleifenblatt(rechteckBlatt(), pfad);
            QFAIL("no failure");
        } catch (const Fehler& f) {
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            QCOMPARE(QString::fromStdString(f.what()),
                     QStringLiteral("Die Datei '") + pfad + QStringLiteral("' kann nicht geschrieben werden: ") + grund +
                         QStringLiteral("."));
        }
        QCOMPARE(inhalt(ordner.path()), vorher);
    }

    void loopWithoutADrawableSizeIsRefused_data()
    {
        QTest::addColumn<Schleifenblatt>("blatt");
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double inf = std::numeric_limits<double>::infinity();
        auto rechteck = [](double s1, double s2) {
            Schleifenblatt b = rechteckBlatt();
            b.s1_mm = s1;
            b.s2_mm = s2;
            return b;
        };
        auto rund = [](double d) {
            Schleifenblatt b = rundBlatt();
            b.d_mm = d;
            return b;
        };
        QTest::newRow("rectangle without width") << rechteck(0, 2000);
        QTest::newRow("rectangle of negative length") << rechteck(1000, -2000);
        QTest::newRow("rectangle of NaN width") << rechteck(nan, 2000);
        QTest::newRow("rectangle of infinite length") << rechteck(1000, inf);
        QTest::newRow("round without diameter, though with sides") << [&] {
            Schleifenblatt b = rund(0);
            b.s1_mm = b.s2_mm = 1000;
            return b;
        }();
        QTest::newRow("round of NaN diameter") << rund(nan);
    }
    void loopWithoutADrawableSizeIsRefused()
    {
        QFETCH(Schleifenblatt, blatt);
        QTemporaryDir ordner;
        try {
            schreibeSchleifenblatt(blatt, ordner.filePath(QStringLiteral("blatt.pdf")));
            QFAIL("no failure");
        } catch (const Fehler& f) {
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            QCOMPARE(QString::fromStdString(f.what()),
                     QStringLiteral("Kein Schleifenblatt: Die Maße der Schleife lassen sich nicht zeichnen."));
        }
        QCOMPARE(inhalt(ordner.path()), QStringList());
    }

    void proposedFileName_data()
    {
        QTest::addColumn<Schleifenblatt>("blatt");
        QTest::addColumn<QString>("name");
        auto blatt = [](Schleifenblatt::Form form, const char* s1, const char* s2, const char* d, const char* n) {
            Schleifenblatt b;
            b.form = form;
            b.s1 = QString::fromUtf8(s1);
            b.s2 = QString::fromUtf8(s2);
            b.d = QString::fromUtf8(d);
            b.windungen = QString::fromUtf8(n);
            b.einbauort = QStringLiteral("../../etc/Kreuzung");
            return b;
        };
        using F = Schleifenblatt::Form;
        QTest::newRow("rectangle") << blatt(F::Rechteck, "1000", "2000", "9", "5") << "Schleife_1000x2000_n5.pdf";
        QTest::newRow("round takes D, not the sides") << blatt(F::Rund, "1", "2", "1000", "7")
                                                      << "Schleife_D1000_n7.pdf";
        QTest::newRow("decimal point kept") << blatt(F::Rechteck, "1234.5", "-2000", "", "12")
                                            << "Schleife_1234.5x-2000_n12.pdf";
        QTest::newRow("decimal comma as a point") << blatt(F::Rund, "", "", "1000,5", "3") << "Schleife_D1000.5_n3.pdf";
        QTest::newRow("slashes and spaces dropped") << blatt(F::Rechteck, " 1 000/ ", "..\\2000", "", "5\t")
                                                    << "Schleife_1000x..2000_n5.pdf";
        QTest::newRow("non-ASCII digits and letters dropped") << blatt(F::Rund, "", "", "١٠٠٠1000µ", "5ä")
                                                              << "Schleife_D1000_n5.pdf";
    }
    void proposedFileName()
    {
        QFETCH(Schleifenblatt, blatt);
        QFETCH(QString, name);
        QCOMPARE(vorgeschlagenerDateiname(blatt), name);
    }
};

QTEST_MAIN(SchleifenblattTest)
#include "SchleifenblattTest.moc"
