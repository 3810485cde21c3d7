// SPDX-License-Identifier: GPL-3.0-or-later
// The loop sheet, read back from the written PDF by the poppler tools: its
// texts, its one A4 page, and the failures that leave no file behind.

#include "Fehler.h"
#include "Meldungen.h"
#include "PdfSheet.h"
#include "ProgramRun.h"
#include "QtText.h"
#include "Blattzeichnung.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <limits>

#include <sys/stat.h>

using namespace tarvel;
using namespace std::chrono;

// Makes the sheet known to Qt's meta-type system, through which addColumn, newRow and QFETCH carry
// it as a test column. The macro has to stand outside any namespace, so the type is named in full,
// and the type has to stay default-constructible and copyable.
Q_DECLARE_METATYPE(tarvel::Schleifenblatt)

namespace {

// One fixed moment for both samples, so the sheet's heading can be compared literally with
// "14.03.2025 09:05", whatever day the test runs.
const Ortszeit Zeitpunkt = ortszeitVon(QDateTime(QDate(2025, 3, 14), QTime(9, 5)));

// The rectangular example (1000 x 2000 mm, 0.798 mm wire at 2 mm, five
// turns, 100 m of lead) with its texts as under '.' as decimal separator.
// The formula's inductance and the resistances are the windows' values;
// the exact and the lead's inductance stand in for what the caller computes.
Schleifenblatt rechteckBlatt()
{
    Schleifenblatt b;
    b.form = Schleifenform::Rechteck;
    // Each size is held twice, as a number in millimetres and as the text the user sees. The two
    // must agree here; the refusal tests change just the numbers, the file name tests just the
    // texts.
    b.s1_mm = 1000;
    b.s2_mm = 2000;
    b.s1 = u"1000";
    b.s2 = u"2000";
    b.windungen = u"5";
    // The percent sign, the tag and the %1 must reach the page literally: a sheet that filled in
    // placeholders or read markup would lose them.
    b.einbauort = u"Kreuzung B27 / Hauptstraße, Spur 2 (100% & <b>%1</b>)";
    b.zeitpunkt = Zeitpunkt;
    b.eingaben = {
        {Groesse::S1, u"Breite der Spule S1 (mm)", u"1000"},
        {Groesse::S2, u"Länge der Spule S2 (mm)", u"2000"},
        {Groesse::S1, u"Umfang der Spule U (mm)", u"6000"},  // the sheet paints rows by their words alone
        {Groesse::d, u"Durchmesser des Kupfers d (mm)", u"0.798"},
        {Groesse::F, u"Querschnitt des Kupfers F (mm²)", u"0.50"},
        {Groesse::S, u"Draht Abstand S (mm)", u"2"},
        {Groesse::n, u"Anzahl Windungen n", u"5"},
        {Groesse::Zuleitung, u"Zuleitung (m)", u"100"},
    };
    // The values agree with each other: (169.7 - 171.24) / 171.24 is -0.90 %, 171.24 + 65.00 gives
    // 236.24 µH at the detector, and 171.24 / 236.24 is 72.5 %. Keep that so when changing one of
    // them.
    b.ergebnisse = {
        {Groesse::InduktivitaetFormel, u"Induktivität nach Formel", u"169.7uH"},
        {Groesse::InduktivitaetExakt, u"Exakte Induktivität", u"171.24 µH"},
        {Groesse::Abweichung, u"Abweichung der Formel", u"-0.90 %"},
        {Groesse::WiderstandSpule, u"Wiederstand der Spule (Ω)", u"1.071"},
        {Groesse::WiderstandGesamt, u"Wiederstand (Spule + Zuleitung) (Ω)", u"8.214"},
        {Groesse::InduktivitaetZuleitung, u"Induktivität der Zuleitung, geschätzt", u"65.00 µH"},
        {Groesse::InduktivitaetDetektor, u"Induktivität am Detektor", u"236.24 µH"},
        {Groesse::Schleifenanteil, u"Anteil der Schleife", u"72.5 %"},
    };
    b.version = u"1.0.0";
    b.geometrie = u"Exakter Wert: Rechteck aus 5 runden Drähten nebeneinander, Gleichstrom";
    return b;
}

// The round example (D 1000 mm, five turns, 300 m of lead), with its texts
// as under German settings (','), and both warnings on.
Schleifenblatt rundBlatt()
{
    Schleifenblatt b;
    b.form = Schleifenform::Rund;
    // The sides stay unset, because the form makes the diameter the size that counts.
    b.d_mm = 1000;
    b.d = u"1000";
    b.windungen = u"5";
    b.zeitpunkt = Zeitpunkt;
    b.eingaben = {
        {Groesse::D, u"Durchmesser der Spule D (mm)", u"1000"},
        {Groesse::d, u"Durchmesser des Kupfers d (mm)", u"0,798"},
        {Groesse::F, u"Querschnitt des Kupfers F (mm²)", u"0,50"},
        {Groesse::S, u"Draht Abstand S (mm)", u"2"},
        {Groesse::n, u"Anzahl Windungen n", u"5"},
        {Groesse::Zuleitung, u"Zuleitung (m)", u"300"},
    };
    // Here the lead outweighs the loop: 82,31 + 195,00 gives 277,31 µH, of which the loop is 29,7
    // %.
    b.ergebnisse = {
        {Groesse::InduktivitaetFormel, u"Induktivität nach Formel", u"81,5uH"},
        {Groesse::InduktivitaetExakt, u"Exakte Induktivität", u"82,31 µH"},
        {Groesse::Abweichung, u"Abweichung der Formel", u"-1,02 %"},
        {Groesse::WiderstandSpule, u"Wiederstand der Spule (Ω)", u"0,561"},
        {Groesse::WiderstandGesamt, u"Wiederstand (Spule + Zuleitung) (Ω)", u"21,990"},
        {Groesse::InduktivitaetZuleitung, u"Induktivität der Zuleitung, geschätzt", u"195,00 µH"},
        {Groesse::InduktivitaetDetektor, u"Induktivität am Detektor", u"277,31 µH"},
        {Groesse::Schleifenanteil, u"Anteil der Schleife", u"29,7 %"},
    };
    // Both follow from the values above, 81,5 being below 120 and 21,990 above 10. The rectangle
    // has no warnings, so the two samples cover the sheet with and without that section.
    b.warnungen = {
        u"Die Induktivität liegt unter 120 µH.",
        u"Der Widerstand (Spule + Zuleitung) liegt über 10 Ω.",
    };
    b.version = u"1.0.0";
    b.geometrie = u"Exakter Wert: Kreis aus 5 runden Drähten nebeneinander, Gleichstrom";
    return b;
}

// Rows shared by two tests. QFETCH looks a column up by its name, so "blatt" and "dezimal" must
// match the variables there; a test may leave a column unfetched.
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
    // With '.' as separator "169.7uH" gives "169,7uH". A value without a separator, such as
    // "1000", is left out: it would come back unchanged and be reported although it belongs on the
    // sheet.
    const QChar andere = dezimal == u'.' ? u',' : u'.';
    QStringList falsch;
    for (const auto* zeilen : {&blatt.eingaben, &blatt.ergebnisse})
        for (const auto& zeile : *zeilen)
            if (qt(zeile.wert).contains(dezimal))
                falsch << qt(zeile.wert).replace(dezimal, andere);
    return falsch;
}

// The reference loop (2000 x 2000 mm, three turns of 0.798 mm at 2 mm,
// 50 m of lead), or a round one of 1500 mm, as its coil window computes it.
Schleifenergebnis erkennungsschleife(Schleifenform form)
{
    Schleifeneingabe eingabe;
    eingabe.form = form;
    // The sizes of both shapes are filled in and the form picks between them, so one input serves
    // both. The wire's diameter and spacing are not set here and come from the defaults.
    eingabe.S1 = eingabe.S2 = u"2000";
    eingabe.D = u"1500";
    eingabe.n = u"3";
    eingabe.zuleitung = u"50";
    return rechneSchleife(tippeEin(eingabe, {}).fenster, Rechenart::Induktivitaet);
}

// The words' boxes on the page, and the top of the foot.
struct Woerter {
    QRectF seite;
    QList<std::pair<QString, QRectF>> woerter;
    // Below zero as long as no foot was found. A caller has to check this before comparing
    // heights, or a missing foot goes unnoticed.
    double fussOben = -1;
};
// Runs pdftotext -bbox, which prints the page size and one element per word with its box, and
// picks these out with regular expressions. Coordinates are in points from the top left corner
// with y growing downwards, so a smaller value is higher on the page.
Woerter woerterAufDerSeite(const QString& pfad)
{
    Woerter w;
    const Result boxen = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pfad, QStringLiteral("-")});
    const QRegularExpressionMatch groesse =
        QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re")).match(boxen.out);
    // Without a page element, as when the tool fails, the result has no words and fussOben stays
    // -1, which the caller's check turns into a failure.
    if (!groesse.hasMatch())
        return w;
    w.seite = QRectF(0, 0, groesse.captured(1).toDouble(), groesse.captured(2).toDouble());
    const QRegularExpression wort(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch& m : wort.globalMatch(boxen.out)) {
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        w.woerter.append({m.captured(5), box});
        // The word also opens the title at the top, so it counts as the foot only in the lower
        // half, below about 421 of the 842 points of an A4 page.
        if (m.captured(5) == QStringLiteral("Tarvel") && box.top() > w.seite.height() / 2)
            w.fussOben = box.top();
    }
    return w;
}

} // namespace

// Each test that writes a sheet does so into a temporary folder of its own with
// schreibeSchleifenblatt, then reads the file back with the poppler tools or looks at what the
// folder holds, so no test depends on another. The later tests stop earlier: they check the
// proposed file name and the sheet built from a computed loop. Qt Test runs a slot ending in _data
// first and then the slot of the same name once for each of its rows.
class SchleifenblattTest : public QObject {
    Q_OBJECT

private:
    // The sheet's words in drawing order, wrapped lines joined again.
    static QString pdfText(const Schleifenblatt& blatt)
    {
        // The folder and the file in it are removed on return; just the extracted text outlives
        // the call.
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);
        return sheetText(pfad).out;
    }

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
        // Checked first, so that a failed reading is reported as such and not as a long list of
        // missing texts.
        QCOMPARE(pdf.exitCode, 0);
        const QString text = pdf.out;
        // Joined with + and not with arg(), because the rectangle's site contains "%1", which
        // arg() would take for a placeholder.
        QStringList erwartet = {
            QStringLiteral("Tarvel – Schleifenblatt 14.03.2025 09:05"),
            QStringLiteral("Einbauort: ") + qt(blatt.einbauort),
            QStringLiteral("n = ") + qt(blatt.windungen),
            QStringLiteral("Zuleitung"),
            QStringLiteral("Eingaben"),
            QStringLiteral("Ergebnisse"),
            QStringLiteral("Tarvel 1.0.0 · ") + qt(blatt.geometrie),
        };
        // The size texts are literal, since both samples use 1000 and 2000; a sample of another
        // size needs other lines here.
        if (blatt.form == Schleifenform::Rechteck)
            erwartet << QStringLiteral("S1 = 1000 mm") << QStringLiteral("S2 = 2000 mm");
        else
            erwartet << QStringLiteral("D = 1000 mm");
        for (const auto* zeilen : {&blatt.eingaben, &blatt.ergebnisse})
            for (const auto& zeile : *zeilen)
                erwartet << qt(zeile.bezeichnung) + u' ' + qt(zeile.wert);
        for (const auto& warnung : blatt.warnungen)
            erwartet << qt(warnung);
        verifyContainsAll(text, erwartet);
        // A failed check inside a helper returns from the helper alone, so the test has to ask and
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The right texts were found above; this catches a value that is drawn a second time with
        // the other separator, such as "0,798" beside "0.798".
        for (const QString& stueck : mitAndererTrennung(blatt, dezimal))
            QVERIFY2(!text.contains(stueck), qPrintable(stueck + QStringLiteral(" with the wrong separator")));
        // The heading must be there exactly when there are warnings: absent for the rectangle,
        // present for the round loop.
        QCOMPARE(text.contains(QStringLiteral("Warnungen")), !blatt.warnungen.empty());
    }

    // The installer's record: each measurement beside what it is judged
    // against, its deviation and its mark, in the sheet's separators; the
    // rules stated; an empty record leaves lines to write on.
    void recordShowsMeasurementsAndTheirMarks()
    {
        Schleifenblatt blatt = rundBlatt();
        // The first of the two is the decimal sign, as "277,31 µH" below shows.
        blatt.separatoren = {u',', u'.'};
        // The record is judged against these numbers, not against the result texts, so they repeat
        // 277,31 and 21,990 from the sample.
        blatt.detektor_uH = 277.31;
        blatt.widerstandGesamt_ohm = 21.99;
        const QString leer = pdfText(blatt);
        for (const char* stueck : {"Abnahme", "Induktivität am Detektor 277,31 µH", "Widerstand Spule + Zuleitung 21,990 Ω",
                                   "Isolation gegen Erde ab 100 MΩ", "Detektor / Kanal:", "Unterschrift:",
                                   "bestanden bei höchstens ±10 % Abweichung von der exakten Induktivität am Detektor",
                                   "Isolation gegen Erde: bestanden ab 100 MΩ"})
            QVERIFY2(leer.contains(QString::fromUtf8(stueck)), stueck);
        // The search is for the failing mark, because the word "bestanden" alone also stands in
        // the printed rules. With nothing measured, nothing may be marked as failed.
        QVERIFY(!leer.contains(QStringLiteral("nicht bestanden")));

        // (290 - 277.31) / 277.31 is +4.58 %, within the 10 % allowed, so it passes; (24.5 -
        // 21.99) / 21.99 is +11.41 % and fails. The insulation has no deviation, just a lower
        // bound: 50 is below 100 and fails.
        blatt.abnahme.gemessenL_uH = 290;      // +4,58 %
        blatt.abnahme.gemessenR_ohm = 24.5;    // +11,41 %
        blatt.abnahme.isolation_MOhm = 50;
        blatt.abnahme.pruefspannung_V = 500;
        blatt.abnahme.detektor = u"Schrank 1, Kanal 2";
        blatt.abnahme.kabel = u"2 × 1,5 mm² verdrillt";
        blatt.abnahme.schlitztiefe_mm = 50.5;
        blatt.abnahme.verleger = u"B. Muster";
        blatt.abnahme.einbaudatum = tagVon(QDate(2025, 3, 14));
        const QString voll = pdfText(blatt);
        // A row is searched for as one string, so the measured value, the reference, the deviation
        // and the mark must stand side by side in this order, not merely somewhere on the sheet.
        for (const char* stueck : {"Induktivität am Detektor 290 µH 277,31 µH +4,58 % bestanden",
                                   "Widerstand Spule + Zuleitung 24,5 Ω 21,990 Ω +11,41 % nicht bestanden",
                                   "Isolation gegen Erde 50 MΩ ab 100 MΩ nicht bestanden",
                                   "bei Prüfspannung 500 V", "Detektor / Kanal: Schrank 1, Kanal 2",
                                   "Kabel der Zuleitung: 2 × 1,5 mm² verdrillt", "Schlitztiefe: 50,5 mm",
                                   "Verleger: B. Muster", "Einbaudatum: 14.03.2025"})
            QVERIFY2(voll.contains(QString::fromUtf8(stueck)), qPrintable(QString::fromUtf8(stueck) + QStringLiteral(" missing in: ") + voll));
    }

    // The user's texts as they were meant: no override turns one around, no
    // control character shows as a box; a line break is a space.
    void userTextsWithoutControlsOrOverrides()
    {
        Schleifenblatt blatt = rundBlatt();
        // Just the escape character goes; the "[2J" after it is ordinary text and stays. The line
        // break and the tab each become a space, which gives "Hof[2J 3 Spur 2".
        blatt.einbauort = u"Hof\x1b[2J 3\nSpur\t2";
        // U+202E is the right-to-left override, which would show the name reversed. The next two
        // lines try the isolate pair U+2067 and U+2069, a bell, and the left-to-right override
        // with its closing U+202C.
        blatt.abnahme.verleger = u"\u202Eevil";
        blatt.abnahme.detektor = u"\u2067Schrank\u2069 1\u0007";
        blatt.abnahme.kabel = u"NYY\u202D 2\u202C";
        const QString text = pdfText(blatt);
        for (const char* stueck : {"Einbauort: Hof[2J 3 Spur 2", "Verleger: evil", "Detektor / Kanal: Schrank 1",
                                   "Kabel der Zuleitung: NYY 2"})
            QVERIFY2(text.contains(QString::fromUtf8(stueck)),
                     qPrintable(QString::fromUtf8(stueck) + QStringLiteral(" missing in: ") + text));
        // Needed beside the search above: a bell after "Schrank 1" or a U+202C after "NYY 2" would
        // still let those strings be found.
        for (const char16_t c : {u'\x1b', u'\u202E', u'\u2067', u'\u2069', u'\u0007', u'\u202D', u'\u202C'})
            QVERIFY(!text.contains(QChar(c)));
    }

    // Texts of any length are cut, visibly, to the room they have: every
    // word on the page, the record above the foot.
    void longTextsAreCutAndTheBodyStaysOnThePage()
    {
        Schleifenblatt blatt = rundBlatt();
        // 9 characters repeated 560 times make 5040, far more than the line for the site can hold.
        blatt.einbauort = u16(QStringLiteral("Kreuzung ").repeated(560));  // 5000 characters
        const QString detektor = QStringLiteral("Schrank ").repeated(150);
        blatt.abnahme.detektor = u16(detektor);
        // Without a space there is nowhere to wrap, so cutting between words is not enough; the
        // cut has to fall inside the word.
        blatt.abnahme.kabel = std::u16string(1200, u'K');  // one word wider than its cell
        blatt.abnahme.verleger = std::u16string(300, u'V');
        // The largest finite double. Its text is too long for the cell of a measured value and has
        // to be cut like the user's texts.
        blatt.abnahme.gemessenR_ohm = 1.7976931348623157e308;
        blatt.widerstandGesamt_ohm = 21.99;
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);
        verifyOneA4Page(pfad);

        // The same reading as in woerterAufDerSeite, but with a check of its own for the exit code
        // and the page size, and with the ellipses counted on the way.
        const Result boxen = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pfad, QStringLiteral("-")});
        QCOMPARE(boxen.exitCode, 0);
        const QRegularExpression seite(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
        const QRegularExpressionMatch groesse = seite.match(boxen.out);
        QVERIFY(groesse.hasMatch());
        const QRectF blattRaum(0, 0, groesse.captured(1).toDouble(), groesse.captured(2).toDouble());
        const QRegularExpression wort(QStringLiteral(
            R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
        // This and fussOben start below zero to mean "not found".
        double bewertungUnten = -1;
        double fussOben = -1;
        int ellipsen = 0;
        for (const QRegularExpressionMatch& m : wort.globalMatch(boxen.out)) {
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            // The whole box has to lie on the page, so a word that merely begins there fails and
            // is named in the message.
            QVERIFY2(blattRaum.contains(box), qPrintable(m.captured(5)));
            // Taken with its full stop, as the mark for the lower end of the record; if the word
            // comes more than once, the last one read counts.
            if (m.captured(5) == QStringLiteral("Bewertung."))
                bewertungUnten = box.bottom();
            if (m.captured(5) == QStringLiteral("Tarvel") && box.top() > blattRaum.height() / 2)
                fussOben = box.top();
            ellipsen += static_cast<int>(m.captured(5).count(u'…'));
        }
        // Both marks must have been found: with bewertungUnten still at -1 the comparison below
        // would pass without showing anything.
        QVERIFY(bewertungUnten > 0 && fussOben > 0);
        QVERIFY2(bewertungUnten < fussOben, qPrintable(QStringLiteral("%1 / %2").arg(bewertungUnten).arg(fussOben)));
        // The site, the detector, the cable, the installer, the measured resistance.
        QCOMPARE(ellipsen, 5);
    }

    // Takes the rows of both samples but fetches just the sheet; the separator plays no part here.
    void sheetIsOneA4PageOfTextAndLines_data() { beideBeispiele(); }
    void sheetIsOneA4PageOfTextAndLines()
    {
        QFETCH(Schleifenblatt, blatt);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);

        const Result info = runProgram(QStringLiteral("pdfinfo"), {pfad});
        QCOMPARE(info.exitCode, 0);
        // The multiline option lets ^ and $ match at each line of the output, so the count has to
        // be exactly 1 and not, say, 12.
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                                      QRegularExpression::MultilineOption)),
                 qPrintable(info.out));
        const auto groesse = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info.out);
        QVERIFY2(groesse.hasMatch(), qPrintable(info.out));
        // A4 is 210 x 297 mm, and 210 / 25.4 * 72 gives 595.276 points, 297 / 25.4 * 72 gives
        // 841.89. Half a point of tolerance lets a size rounded to 595 x 842 pass.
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
        // The first two lines are the column headings and the rule beneath them, so what is left
        // is one line per font.
        const QStringList fonts = schriften.out.trimmed().split(u'\n').mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            // Searched for within the line, because the name of an embedded subset has a tag of
            // letters and a plus sign in front.
            QVERIFY2(font.contains(QStringLiteral("LiberationSans")), qPrintable(font));
            // Read from the end of the line: embedded must be yes, subset may be either, the
            // Unicode map must be yes, then come the object's number and generation.
            QVERIFY2(font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes +\\d+ +\\d+$"))), qPrintable(font));
        }
    }

    // Detection asked for: its section with both plots, the values by
    // vehicle and the warnings, and the record still above the foot of the
    // one page, however long the rest.
    void detectionSectionWithBothPlotsOnTheOnePage_data()
    {
        // The shape travels as an int and is cast back in the test, so the enumeration needs no
        // meta-type of its own.
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("lang");
        QTest::newRow("rectangle") << static_cast<int>(Schleifenform::Rechteck) << false;
        QTest::newRow("round") << static_cast<int>(Schleifenform::Rund) << false;
        QTest::newRow("a long site, every record's value") << static_cast<int>(Schleifenform::Rechteck) << true;
    }
    void detectionSectionWithBothPlotsOnTheOnePage()
    {
        QFETCH(int, form);
        QFETCH(bool, lang);
        // Computed and not taken from the samples, because the detection needs the loop's full
        // result as its input, not the finished sheet.
        const Schleifenergebnis schleife = erkennungsschleife(static_cast<Schleifenform>(form));
        Schleifenblatt blatt = schleifenblattFuer(schleife, Zeitpunkt);
        if (lang) {
            blatt.einbauort = u16(QStringLiteral("Kreuzung ").repeated(560));
            // Every field set here takes its room on the page, so the record is at its fullest
            // while the site is at its longest. Designated initialisers must follow the order in
            // which the members are declared.
            blatt.abnahme = {.gemessenL_uH = 300, .gemessenR_ohm = 4, .isolation_MOhm = 500, .pruefspannung_V = 500,
                             .detektor = u"Schrank 1", .kabel = u"NYY", .schlitztiefe_mm = 50,
                             .verleger = u"B. Muster", .einbaudatum = 2025y / March / 14};
        }
        Erkennungseingabe eingabe = erkennungseingabe({});
        eingabe.schwelle = u"1.28";  // deaf to the wheel and to the truck: their warnings on the sheet
        const Erkennungsergebnis erkennung = rechneErkennung(schleife, eingabe);
        blatt.erkennung = erkennungsblattFuer(erkennung);

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        schreibeSchleifenblatt(blatt, pfad);
        verifyOneA4Page(pfad);
        const QString text = sheetText(pfad).out;
        // "Pkw Transporter Lkw" is one string on purpose: it fixes the order of the vehicles in
        // the heading. The threshold must appear as it was typed in, 1.28.
        QStringList erwartet{QStringLiteral("Erkennung"), QStringLiteral("Fahrrad quer über die Spur"),
                             QStringLiteral("Fahrzeuge über der Bodenhöhe"), QStringLiteral("Schwelle 1.28 %"),
                             QStringLiteral("Pkw Transporter Lkw"), QStringLiteral("Erfassungshöhe")};
        // The wheel's values; the inductance at the detector is among the loop's results.
        for (const Erkennungswert art : Radwerte)
            if (art != Erkennungswert::Detektor)
                erwartet << qt(erkennung.zeile(art)->bezeichnung) + u' ' + qt(erkennung.zeile(art)->text);
        // Taken from the computed result, so the test asks that each warning reaches the sheet
        // without fixing its wording.
        for (const auto& warnung : erkennung.warnungen)
            erwartet << qt(warnung);
        verifyContainsAll(text, erwartet);

        // The record's rules end the body: "… ab 100 MΩ."
        const Woerter w = woerterAufDerSeite(pfad);
        // Also stops the test when the page could not be read at all, since the foot is then still
        // at -1.
        QVERIFY(w.fussOben > 0);
        double koerperUnten = 0;
        for (const auto& [wort, box] : w.woerter) {
            QVERIFY2(w.seite.contains(box), qPrintable(wort));
            // The full stop tells the closing sentence from the record's row, which ends in "MΩ"
            // without one. The lowest match is kept, as the end of the body.
            if (wort == QStringLiteral("MΩ."))
                koerperUnten = std::max(koerperUnten, box.bottom());
        }
        QVERIFY(koerperUnten > 0);
        // As y grows downwards, the body ends above the foot when its bottom is the smaller
        // number.
        QVERIFY2(koerperUnten < w.fussOben, qPrintable(QStringLiteral("%1 / %2").arg(koerperUnten).arg(w.fussOben)));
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
        // The folder's whole listing is compared, so a temporary file left beside the sheet would
        // show up as a second name.
        QCOMPARE(inhalt(ordner.path()), QStringList{QStringLiteral("blatt.pdf")});
        // Opening goes by the name again, so this reads what now stands at the path, even if the
        // old file was replaced and not overwritten.
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QVERIFY(alt.readAll().startsWith("%PDF-"));
    }

    void fileTakesTheUmaskOrKeepsItsMode_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("vorher");  // the old file's mode; -1: a new file
        QTest::addColumn<int>("modus");
        // A new file gets 0666 without the bits of the umask: 022 leaves 0644, 077 leaves 0600. In
        // the replaced rows the old mode differs from what a new file would get, 0600 against 0644
        // and 0664 against 0600, so mixing up the two rules shows.
        QTest::newRow("new file, umask 022") << 0022 << -1 << 0644;
        QTest::newRow("new file, umask 077") << 0077 << -1 << 0600;
        QTest::newRow("replaced file keeps 0600") << 0022 << 0600 << 0600;
        QTest::newRow("replaced file keeps 0664") << 0077 << 0664 << 0664;
    }
    void fileTakesTheUmaskOrKeepsItsMode()
    {
        QFETCH(int, umask);
        QFETCH(int, vorher);
        QFETCH(int, modus);
        QTemporaryDir ordner;
        // Kept as encoded bytes, because chmod and stat take a char path, while the Qt calls get
        // it decoded again.
        const QByteArray pfad = QFile::encodeName(ordner.filePath(QStringLiteral("blatt.pdf")));
        if (vorher >= 0) {
            QFile alt(QFile::decodeName(pfad));
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.close();
            // The mode is set explicitly, since the one the file was created with depends on the
            // umask the test was started under.
            QCOMPARE(::chmod(pfad.constData(), static_cast<mode_t>(vorher)), 0);
        }
        // The umask belongs to the whole process, so it is changed just around the writing and put
        // back before the checks, which may return early. The leading :: is needed because the
        // fetched column hides the function's name.
        const mode_t frueher = ::umask(static_cast<mode_t>(umask));
        schreibeSchleifenblatt(rechteckBlatt(), QFile::decodeName(pfad));
        ::umask(frueher);
        struct stat info {};
        QCOMPARE(::stat(pfad.constData(), &info), 0);
        // The mask drops the file type from st_mode and keeps the permissions together with the
        // set-id and sticky bits.
        QCOMPARE(static_cast<int>(info.st_mode & 07777), modus);
        QCOMPARE(inhalt(ordner.path()), QStringList{QStringLiteral("blatt.pdf")});
    }

    void unwritablePlaceFailsAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("ziel");  // below the test's folder
        QTest::addColumn<QString>("grund");
        QTest::newRow("folder is a file") << QStringLiteral("datei.txt/blatt.pdf")
                                          << QStringLiteral("ein Teil des Pfads ist kein Ordner");
        QTest::newRow("folder missing") << QStringLiteral("fehlt/blatt.pdf")
                                        << QStringLiteral("Datei oder Ordner nicht gefunden");
        QTest::newRow("name of a folder") << QStringLiteral("ordner") << QStringLiteral("das ist ein Ordner");
        // The folder named here does not exist, so the reason is the same as for a missing one;
        // what counts is that "%1", "%2" and "%s" come through the building of the message
        // unchanged.
        QTest::newRow("percent signs stay in the message")
            << QStringLiteral("%2 fehlt %1/%s.pdf") << QStringLiteral("Datei oder Ordner nicht gefunden");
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
        // Taken after the file and the folder were set up, so that the comparison at the end shows
        // just what the failed writing added or removed.
        const QStringList vorher = inhalt(ordner.path());

        const QString pfad = ordner.filePath(ziel);
        try {
            schreibeSchleifenblatt(rechteckBlatt(), pfad);
            QFAIL("no failure");
        } catch (const Fehler& f) {
            // The kind of the error and its finished message are checked apart, as the same kind
            // also covers the refusals tested below.
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            QCOMPARE(qt(meldung::fuer(f)),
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
        // Just the numbers are replaced and the size texts stay good, so the refusal has to come
        // from the numbers.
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
        // NaN compares false with everything, so a test for "zero or less" does not catch it;
        // infinity in the next row is greater than zero and would pass such a test as well.
        QTest::newRow("rectangle of NaN width") << rechteck(nan, 2000);
        QTest::newRow("rectangle of infinite length") << rechteck(1000, inf);
        // The form decides which size counts: usable sides must not stand in for the missing
        // diameter.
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
            QCOMPARE(qt(meldung::fuer(f)),
                     QStringLiteral("Kein Schleifenblatt: Die Maße der Schleife lassen sich nicht zeichnen."));
        }
        // The refusal must leave an empty folder, without even a file that was begun.
        QCOMPARE(inhalt(ordner.path()), QStringList());
    }

    void proposedFileName_data()
    {
        QTest::addColumn<Schleifenblatt>("blatt");
        QTest::addColumn<QString>("name");
        // The default site tries to climb out of the folder, so the rows that give no site of
        // their own check this too: "../../etc/Kreuzung" becomes "etc_Kreuzung".
        auto blatt = [](Schleifenform form, const char* s1, const char* s2, const char* d, const char* n,
                        const char* ort = "../../etc/Kreuzung") {
            Schleifenblatt b;
            b.form = form;
            b.s1 = u16(QString::fromUtf8(s1));
            b.s2 = u16(QString::fromUtf8(s2));
            b.d = u16(QString::fromUtf8(d));
            b.windungen = u16(QString::fromUtf8(n));
            b.einbauort = u16(QString::fromUtf8(ort));
            return b;
        };
        using F = Schleifenform;
        // The site goes in with every character but letters and digits one
        // '_': no path in it can lead out of the folder.
        QTest::newRow("rectangle") << blatt(F::Rechteck, "1000", "2000", "9", "5")
                                   << "Schleife_etc_Kreuzung_1000x2000_n5.pdf";
        // The sides 1 and 2 are there to be ignored; the name carries the diameter behind a D.
        QTest::newRow("round takes D, not the sides") << blatt(F::Rund, "1", "2", "1000", "7")
                                                      << "Schleife_etc_Kreuzung_D1000_n7.pdf";
        QTest::newRow("decimal point kept") << blatt(F::Rechteck, "1234.5", "-2000", "", "12")
                                            << "Schleife_etc_Kreuzung_1234.5x-2000_n12.pdf";
        QTest::newRow("decimal comma as a point") << blatt(F::Rund, "", "", "1000,5", "3")
                                                  << "Schleife_etc_Kreuzung_D1000.5_n3.pdf";
        // In sizes, unlike in the site, unwanted characters vanish without a '_' in their place: "
        // 1 000/ " gives 1000, and "..\2000" loses its backslash but keeps the dots.
        QTest::newRow("slashes and spaces dropped") << blatt(F::Rechteck, " 1 000/ ", "..\\2000", "", "5\t")
                                                    << "Schleife_etc_Kreuzung_1000x..2000_n5.pdf";
        // The Arabic-Indic digits count as digits in Unicode, so a check for digits in general
        // would let them in; just the ASCII ones may stay.
        QTest::newRow("non-ASCII digits and letters dropped") << blatt(F::Rund, "", "", "١٠٠٠1000µ", "5ä")
                                                              << "Schleife_etc_Kreuzung_D1000_n5.pdf";
        // An empty site leaves out its '_' too, so none is doubled.
        QTest::newRow("no site") << blatt(F::Rechteck, "1000", "2000", "", "5", "") << "Schleife_1000x2000_n5.pdf";
        // The run " / " between the two names becomes a single '_', and ß becomes ss.
        QTest::newRow("German letters spelled out")
            << blatt(F::Rechteck, "1000", "2000", "", "5", "Kreuzung B27 / Hauptstraße, Spur 2")
            << "Schleife_Kreuzung_B27_Hauptstrasse_Spur_2_1000x2000_n5.pdf";
        // The site is cut after 40 characters, counted once it has been converted, in the middle
        // of "Schranke". Size and turns follow it uncut.
        QTest::newRow("a long site cut") << blatt(F::Rund, "", "", "1000", "7", "Gewerbegebiet Nord, Zufahrt Tor 3 – Schranke links, Spur 1")
                                         << "Schleife_Gewerbegebiet_Nord_Zufahrt_Tor_3_Schrank_D1000_n7.pdf";
    }
    void proposedFileName()
    {
        QFETCH(Schleifenblatt, blatt);
        QFETCH(QString, name);
        QCOMPARE(qt(vorgeschlagenerDateiname(blatt)), name);
    }

    // The sheet of a loop as its coil window computes it.
    void sheetCarriesTheRowsAndTheTurnsFound()
    {
        // The number of turns is not set, because the search has to find it; the sheet must then
        // show the 5 it found.
        Schleifeneingabe eingabe;
        eingabe.S1 = u"1000";
        eingabe.S2 = u"2000";
        eingabe.zuleitung = u"100";
        const Schleifenergebnis e = rechneSchleife(tippeEin(eingabe, {}).fenster, Rechenart::Windungssuche);
        const Schleifenblatt blatt = schleifenblattFuer(e, Zeitpunkt);
        QCOMPARE(qt(blatt.windungen), QStringLiteral("5"));
        QCOMPARE(qt(vorgeschlagenerDateiname(blatt)), QStringLiteral("Schleife_1000x2000_n5.pdf"));
        QCOMPARE(blatt.s1_mm, 1000.0);
        QCOMPARE(blatt.s2_mm, 2000.0);
        // The counts are compared first, as the loop below uses one index for both lists.
        QCOMPARE(blatt.ergebnisse.size(), e.zeilen.size());
        for (std::size_t i = 0; i < blatt.ergebnisse.size(); ++i)
            QCOMPARE(qt(blatt.ergebnisse[i].wert), qt(e.zeilen[i].wert));
        // Seven rows, against eight in the handmade rectangle, which also lists the circumference.
        // The fixed indices 4 and 5 below pin the order: the spacing, then the turns.
        QCOMPARE(blatt.eingaben.size(), std::size_t{7});
        QCOMPARE(qt(blatt.eingaben[5].bezeichnung), QStringLiteral("Anzahl Windungen n"));
        QCOMPARE(qt(blatt.eingaben[5].wert), QStringLiteral("5"));
        QCOMPARE(qt(blatt.eingaben[4].bezeichnung), QStringLiteral("Draht Abstand S (mm)"));
    }

    void sheetIsRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("S2");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("zuleitung");
        QTest::addColumn<QString>("meldung");
        // Each row spoils one input and leaves the others usable, so the message can be traced to
        // that input: the turns here, then the side S2, then the lead.
        QTest::newRow("table error") << QStringLiteral("2000") << QStringLiteral("1001") << QStringLiteral("0")
                                     << QStringLiteral("Kein Schleifenblatt: Tabellen Fehler: keine Berechnung");
        QTest::newRow("unreadable field") << QStringLiteral("x") << QStringLiteral("3") << QStringLiteral("0")
                                          << QStringLiteral("Kein Schleifenblatt: Feld „Länge der Spule“ (S2): 'x' ist "
                                                            "kein gültiger Gleitkommawert.");
        QTest::newRow("only the exact value missing") << QStringLiteral("2000") << QStringLiteral("3") << QStringLiteral("-5")
                                                      << QStringLiteral("Kein Schleifenblatt: Die Zuleitung darf nicht "
                                                                        "negativ sein");
    }
    void sheetIsRefusedWithTheReason()
    {
        QFETCH(QString, S2);
        QFETCH(QString, n);
        QFETCH(QString, zuleitung);
        QFETCH(QString, meldung);
        Schleifeneingabe eingabe;
        eingabe.S1 = u"1000";
        eingabe.S2 = S2.toStdU16String();
        eingabe.n = n.toStdU16String();
        eingabe.zuleitung = zuleitung.toStdU16String();
        try {
            // The current time is good enough here: no sheet comes out of it, so no expected text
            // depends on the date.
            schleifenblattFuer(rechneSchleife(tippeEin(eingabe, {}).fenster, Rechenart::Induktivitaet),
                               ortszeitVon(QDateTime::currentDateTime()));
            QFAIL("no failure");
        } catch (const Fehler& f) {
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            // The column shares its name with the namespace, but a name in front of :: is looked
            // up among namespaces and types, so meldung::fuer still finds the function.
            QCOMPARE(qt(meldung::fuer(f)), meldung);
        }
    }
};

// Supplies a main that creates the Qt application object and then runs the slots. The moc file has
// to be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(SchleifenblattTest)
#include "SchleifenblattTest.moc"
