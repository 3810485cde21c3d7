// SPDX-License-Identifier: GPL-3.0-or-later
// The loop sheet of a detector channel, read back from the written PDF by
// the poppler tools: the channel's values and inputs, its one A4 page with
// the row of loops, the values the record is judged against, its name, and
// the reason it is refused.

#include "Fehler.h"
#include "Meldungen.h"
#include "QtText.h"
#include "Blattzeichnung.h"
#include "TarvelVersion.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvel;

namespace {

// A fixed time instead of the current one, so that the sheet's headline can be compared as a fixed
// text: 14.03.2025 09:05.
const Ortszeit Zeitpunkt = ortszeitVon(QDateTime(QDate(2025, 3, 14), QTime(9, 5)));

// The reference loop (2000 x 2000 mm, three turns of 0.798 mm wire at
// 2 mm) with its lead, as its coil window computes it.
Schleifenergebnis schleife(const char16_t* zuleitung, Separatoren separatoren = {})
{
    // Fields not set here keep their defaults. The texts are whole numbers without any separator,
    // so the same input can be read with either decimal sign; the separators show in the results.
    Schleifeneingabe eingabe;
    eingabe.S1 = u"2000";
    eingabe.S2 = u"2000";
    eingabe.n = u"3";
    eingabe.zuleitung = zuleitung;
    return rechneSchleife(tippeEin(eingabe, separatoren).fenster, Rechenart::Induktivitaet);
}

// Runs the chain from input to finished sheet. The loop's result is used twice, as the basis of
// the channel's calculation and for the sheet itself. A channel that cannot be calculated ends in
// a thrown Fehler, which the refusal test below catches.
Schleifenblatt kanalblatt(const Kanaleingabe& kanal, const char16_t* zuleitung = u"100", Separatoren separatoren = {})
{
    const Schleifenergebnis s = schleife(zuleitung, separatoren);
    return schleifenblattFuer(s, rechneKanal(s, kanal), Zeitpunkt);
}

// Runs a tool to its end and returns its standard output as text. A failure gives a text naming
// the tool, such as "(pdfinfo failed)", so a check that misses its words shows the cause in its
// message.
QString laufe(const QString& programm, const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    // Covers four cases: the tool could not be started, took longer than 60 seconds, crashed, or
    // returned an exit code other than 0.
    if (!prozess.waitForFinished(60000) || prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(programm);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

}  // namespace

// The tests that read a sheet back write it into a temporary directory, which is removed with its
// contents at the end of the test. They need pdftotext and pdfinfo to be found on the search path.
class KanalblattTest : public QObject {
    Q_OBJECT

private slots:
    void sheetShowsTheChannelOnOnePage_data()
    {
        QTest::addColumn<int>("schleifen");
        QTest::addColumn<int>("schaltung");
        QTest::addColumn<int>("wicklung");
        QTest::addColumn<bool>("komma");
        QTest::addColumn<QStringList>("erwartet");
        // The enums travel through the data table as int and are cast back in the test, so they
        // need not be declared to Qt's meta type system.
        const auto reihe = static_cast<int>(Schaltung::Reihe);
        const auto parallel = static_cast<int>(Schaltung::Parallel);
        const auto gleich = static_cast<int>(Wicklung::Gleich);
        const auto wechselnd = static_cast<int>(Wicklung::Wechselnd);
        // Traced with the one loop's 95.06 µH: its share of the detector's 441.15 µH is 95.06 /
        // 441.15 = 21.55 %. That is less than a third, so the warning has to stand on the sheet.
        // Loops wound in the same sense have a negative mutual inductance here.
        QTest::newRow("four in series")
            << 4 << reihe << gleich << false
            << QStringList{QStringLiteral("4 Schleifen in Reihe entlang der Fahrspur; Wicklung: gleich (alle im selben Sinn)"),
                           QStringLiteral("Induktivität am Detektor 441.15 µH"),
                           QStringLiteral("Empfindlichkeit Schleife 4 21.55 %"),
                           QStringLiteral("Gegeninduktivität benachbarter Schleifen -0.792 µH"),
                           QStringLiteral("Eine Schleife hat am Detektor weniger als ein Drittel ihrer Empfindlichkeit")};
        // Alternating winding turns the sign of the mutual inductance: 0,792 instead of -0.792.
        // The lead is 100 m at 0,66 µH/m, which gives 66,00 µH.
        QTest::newRow("four in parallel, decimal comma")
            << 4 << parallel << wechselnd << true
            << QStringList{QStringLiteral("4 Schleifen parallel entlang der Fahrspur; Wicklung: wechselnd (Nachbarn gegensinnig)"),
                           QStringLiteral("Gegeninduktivität benachbarter Schleifen 0,792 µH"),
                           QStringLiteral("Durchmesser des Kupfers d (mm) 0,798"),
                           QStringLiteral("Zuleitung, geschätzt (0,66 µH/m) 66,00 µH")};
        // In series the loops add up with twice their mutual inductance: 2 x 95.06 - 2 x 0.792 is
        // about 188.54 from these rounded figures, 188.53 from the unrounded ones.
        QTest::newRow("two in series") << 2 << reihe << gleich << false
                                       << QStringList{QStringLiteral("Induktivität einer Schleife 95.06 µH"),
                                                      QStringLiteral("Schleifen zusammen (in Reihe) 188.53 µH")};
        // The smallest channel. Its sensitivity is the loop's share with the lead: 95.06 / (95.06
        // + 66.00) = 59.02 %.
        QTest::newRow("one loop") << 1 << reihe << gleich << false
                                  << QStringList{QStringLiteral("1 Schleife entlang der Fahrspur"),
                                                 QStringLiteral("Empfindlichkeit Schleife 1 59.02 %")};
    }
    void sheetShowsTheChannelOnOnePage()
    {
        QFETCH(int, schleifen);
        QFETCH(int, schaltung);
        QFETCH(int, wicklung);
        QFETCH(bool, komma);
        QFETCH(QStringList, erwartet);
        const Separatoren separatoren = komma ? Separatoren{u',', u'.'} : Separatoren{};
        const Kanaleingabe eingabe{QString::number(schleifen).toStdU16String(), u"1000", static_cast<Schaltung>(schaltung),
                                   static_cast<Wicklung>(wicklung)};
        const Schleifenblatt blatt = kanalblatt(eingabe, u"100", separatoren);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("kanal.pdf"));
        schreibeSchleifenblatt(blatt, pfad);

        // With -raw the text comes in the order it was written, which keeps a label beside its
        // value, and "-" sends it to standard output. simplified() turns line breaks and runs of
        // blanks into single blanks, so one search text may span several lines.
        const QString text = laufe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pfad, QStringLiteral("-")}).simplified();
        // Added to the row's own texts: what each sheet must show whatever its circuit or winding,
        // from the headline to the footer with the program's version.
        erwartet << QStringLiteral("Tarvel – Schleifenblatt: Detektorkanal 14.03.2025 09:05")
                 << QStringLiteral("S1 = 2000 mm") << QStringLiteral("S2 = 2000 mm")
                 << QStringLiteral("Anzahl der Schleifen ") + QString::number(schleifen)
                 << QStringLiteral("Tarvel ") + QLatin1String(Programmversion) +
                        QStringLiteral(" · Exakte Rechnung: gleiche Schleifen in einer Reihe");
        // A gap exists only between loops, so a channel of one loop is not asked for it.
        if (schleifen > 1)
            erwartet << QStringLiteral("Lücke 1000 mm") << QStringLiteral("Lücke zwischen den Schleifen (mm) 1000");
        // Each line the sheet holds as data must also reach the paper. This finds a line that was
        // calculated but not drawn, without listing it in the rows above.
        for (const auto* zeilen : {&blatt.eingaben, &blatt.ergebnisse})
            for (const auto& zeile : *zeilen)
                erwartet << qt(zeile.bezeichnung) + u' ' + qt(zeile.wert);
        for (const QString& stueck : erwartet)
            QVERIFY2(text.contains(stueck), qPrintable(stueck + QStringLiteral(" missing in: ") + text));
        // The one loop's results are not the channel's: not on its sheet.
        QVERIFY(!text.contains(QStringLiteral("Induktivität nach Formel")));
        QVERIFY(!text.contains(QStringLiteral("Anteil der Schleife")));

        const QString info = laufe(QStringLiteral("pdfinfo"), {pfad});
        // The multiline option lets ^ and $ match at each line of the output; without it they
        // would match only at its start and end. The $ also keeps "Pages: 12" from passing as one
        // page.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Page size: .*\\(A4\\)$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        // pdfinfo prints the document's properties, not its page text, so this is the title stored
        // in the PDF.
        QVERIFY2(info.contains(QStringLiteral("Tarvel – Schleifenblatt: Detektorkanal")), qPrintable(info));
    }

    // The measurements are judged against the channel, not against one loop.
    void recordIsJudgedAgainstTheChannel()
    {
        const Schleifenergebnis s = schleife(u"100");
        const Kanalergebnis kanal = rechneKanal(s, {u"4", u"1000", Schaltung::Reihe, Wicklung::Gleich});
        Schleifenblatt blatt = schleifenblattFuer(s, kanal, Zeitpunkt);
        // The sheet's reference values must come from the channel. The inequality below shows that
        // loop and channel differ here; were they equal, the checks could not tell which one was
        // taken.
        QCOMPARE(blatt.detektor_uH, kanal.werte->detektor_uH);
        QCOMPARE(blatt.widerstandGesamt_ohm, kanal.widerstand_ohm);
        QVERIFY(*blatt.detektor_uH != *s.detektor_uH);

        // The deviation is taken from the calculated value: (450 - 441.15) / 441.15 = +2.01 %. The
        // text below expects measured value, calculated value, deviation and verdict in this
        // order.
        blatt.abnahme.gemessenL_uH = 450;
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("kanal.pdf"));
        schreibeSchleifenblatt(blatt, pfad);
        const QString text = laufe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pfad, QStringLiteral("-")}).simplified();
        QVERIFY2(text.contains(QStringLiteral("Induktivität am Detektor 450 µH 441.15 µH +2.01 % bestanden")), qPrintable(text));
        // The expected number is formatted from the result itself. No resistance was measured, so
        // only the label and the calculated value are looked for.
        QVERIFY2(text.contains(QStringLiteral("Widerstand Spule + Zuleitung ") + qt(FormatFestDrei(*kanal.widerstand_ohm, {}))),
                 qPrintable(text));
    }

    void proposedNameSaysChannel()
    {
        Schleifenblatt blatt = kanalblatt({u"3", u"500", Schaltung::Parallel, Wicklung::Gleich});
        // The parts are the number of loops, the sides in mm and the turns of one loop; the gap
        // and the circuit do not appear in the name.
        QCOMPARE(qt(vorgeschlagenerDateiname(blatt)), QStringLiteral("Kanal_3_Schleifen_2000x2000_n3.pdf"));
        blatt.einbauort = u"Hauptstraße, Spur 2";
        // The site goes in behind "Kanal", made fit for a file name: ß becomes ss, and the comma
        // with its blank becomes a single underscore.
        QCOMPARE(qt(vorgeschlagenerDateiname(blatt)), QStringLiteral("Kanal_Hauptstrasse_Spur_2_3_Schleifen_2000x2000_n3.pdf"));
    }

    void sheetIsRefusedWithTheChannelsReason_data()
    {
        QTest::addColumn<QString>("schleifen");
        QTest::addColumn<QString>("luecke");
        QTest::addColumn<QString>("meldung");
        // One above the largest number allowed; the gap is valid, so the number of loops is the
        // only possible reason.
        QTest::newRow("five loops") << QStringLiteral("5") << QStringLiteral("1000")
                                    << QStringLiteral("Kein Schleifenblatt: Schleifenzahl außerhalb 1 … 4");
        // Two loops, because the gap matters only from the second loop on. The message has to name
        // the field and quote the text as typed.
        QTest::newRow("gap unreadable") << QStringLiteral("2") << QStringLiteral("1a")
                                        << QStringLiteral("Kein Schleifenblatt: Feld „Lücke zwischen den Schleifen“: "
                                                          "'1a' ist kein gültiger Gleitkommawert.");
    }
    void sheetIsRefusedWithTheChannelsReason()
    {
        QFETCH(QString, schleifen);
        QFETCH(QString, luecke);
        QFETCH(QString, meldung);
        try {
            // The result is dropped: the exception is what is tested. If none comes, QFAIL records
            // the failure and leaves the function.
            kanalblatt({schleifen.toStdU16String(), luecke.toStdU16String(), Schaltung::Reihe, Wicklung::Gleich});
            QFAIL("no failure");
        } catch (const Fehler& f) {
            // The kind is checked beside the wording, since code that catches a Fehler can tell
            // the cases apart by it.
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            QCOMPARE(qt(meldung::fuer(f)), meldung);
        }
    }

    // A channel that cannot be drawn, as the command line might fill it.
    void channelWithoutADrawableGapIsRefused()
    {
        Schleifenblatt blatt = kanalblatt({u"2", u"1000", Schaltung::Reihe, Wicklung::Gleich});
        // Written into the finished sheet, past the reading of the input, so that the drawing code
        // itself has to refuse the gap.
        blatt.kanal->luecke_mm = 0;
        QTemporaryDir ordner;
        try {
            schreibeSchleifenblatt(blatt, ordner.filePath(QStringLiteral("kanal.pdf")));
            QFAIL("no failure");
        } catch (const Fehler& f) {
            QCOMPARE(qt(meldung::fuer(f)),
                     QStringLiteral("Kein Schleifenblatt: Die Maße der Schleife lassen sich nicht zeichnen."));
        }
        // A refused sheet must leave no file behind, not even an empty or half-written one.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_MAIN(KanalblattTest)
#include "KanalblattTest.moc"
