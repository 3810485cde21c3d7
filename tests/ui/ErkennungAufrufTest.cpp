// SPDX-License-Identifier: GPL-3.0-or-later
// Detection from the command line: the real program, without any display,
// gives what a bicycle wheel and a vehicle's floor do to the loop, as JSON,
// as the text block "Erkennung" and as a table's columns; bad values end
// with their messages.

#include "PdfSheet.h"
#include "ProgramRun.h"
#include "Tabellendatei.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {


// The reference loop: 95.06 µH exact, 128.06 µH with its 50 m of lead.
const QStringList Referenz = args("--rechteck 2000x2000 --windungen 3 --draht 0.798 --zuleitung 50");

// Output that is not valid JSON gives an empty object rather than an error. Lookups in it then
// yield undefined values, which read as 0, false or an empty string, so the tests compare the exit
// code and standard error first where they need to know that the call worked.
QJsonObject jsonVon(const Result& result)
{
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

// Steps into "erkennung" and then into the named part. A part that is null or absent also comes
// back as an empty object, so tests that must tell a null part from a missing one read the value
// directly instead.
QJsonObject erkennungVon(const QJsonObject& json, const char* teil)
{
    return json.value(QStringLiteral("erkennung")).toObject().value(QLatin1String(teil)).toObject();
}


} // namespace

// Each test starts the program afresh through run() and reads only what it prints or writes, so no
// state passes between tests. Qt Test calls a slot ending in _data first and then runs the slot of
// the same name once per row.
class ErkennungAufrufTest : public QObject {
    Q_OBJECT

private slots:
    // The reference figures, and the wheel's symmetry across the lane.
    void wheelOfTheReferenceLoop_data()
    {
        QTest::addColumn<QString>("spur");
        QTest::addColumn<double>("deltaL");
        // Absolute tolerance in µH, chosen per row to match the digits given in deltaL: -0.2272
        // with 0.00005 accepts -0.22725 to -0.22715.
        QTest::addColumn<double>("toleranz");
        QTest::addColumn<bool>("erkannt");
        // The loop is 2000 mm wide, so its slots lie at X = 1000 and X = -1000. The change is
        // 0.2272 of 128.06 µH, about 0.177 %, just above the threshold of 0.16 %.
        QTest::newRow("over the slot") << QStringLiteral("1000") << -0.2272 << 0.00005 << true;
        QTest::newRow("over the other slot") << QStringLiteral("-1000") << -0.2272 << 0.00005 << true;
        // Here 0.00936 of 128.06 µH is only about 0.007 %, far below the threshold, so the wheel
        // is missed.
        QTest::newRow("halfway to the slot") << QStringLiteral("500") << -0.00936 << 0.000005 << false;
        // Midway between the slots the change has to vanish except for rounding, hence the tiny
        // tolerance.
        QTest::newRow("on the centre line") << QStringLiteral("0") << 0.0 << 1e-12 << false;
    }
    void wheelOfTheReferenceLoop()
    {
        QFETCH(QString, spur);
        QFETCH(double, deltaL);
        QFETCH(double, toleranz);
        QFETCH(bool, erkannt);
        const Result result = run(Referenz + QStringList{QStringLiteral("--fahrrad"), spur, QStringLiteral("--json")});
        // Compared before the exit code because QCOMPARE leaves the test at the first failure:
        // this way the program's own message appears in the report.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = jsonVon(result);
        const QJsonObject rad = erkennungVon(json, "fahrrad");
        const double dL = rad.value(QStringLiteral("delta_L_uH")).toDouble();
        QVERIFY2(std::abs(dL - deltaL) <= toleranz, qPrintable(QString::number(dL, 'g', 10)));
        // The wheel may only lower the inductance. Zero has to be allowed for the row on the
        // centre line.
        QVERIFY(dL <= 0);
        const double detektor = json.value(QStringLiteral("detektor_uH")).toDouble();
        // The percentage refers to the inductance at the detector, lead included, not to the bare
        // loop: 0.2272 of 128.06 µH gives 0.177 %, whereas 95.06 µH would give about 0.239 %. The
        // expected value is built from the unrounded JSON figures, so both must come from the same
        // computation.
        QCOMPARE(rad.value(QStringLiteral("aenderung_prozent")).toDouble(), 100 * std::abs(dL) / detektor);
        QCOMPARE(rad.value(QStringLiteral("erkannt")).toBool(), erkannt);
        // No --schwelle is passed, so this pins the default threshold.
        QCOMPARE(json.value(QStringLiteral("erkennung")).toObject().value(QStringLiteral("schwelle_prozent")).toDouble(),
                 0.16);
        // isNull() is true only for an explicit null, not for a missing key. The part that was not
        // asked for must therefore still be present in the output.
        QVERIFY(json.value(QStringLiteral("erkennung")).toObject().value(QStringLiteral("fahrzeug")).isNull());
        // The inputs are echoed as text, not as numbers. Rim and depth were not given, so 622 and
        // 30 are the defaults the program filled in.
        const QJsonObject eingaben = json.value(QStringLiteral("eingaben")).toObject();
        QCOMPARE(eingaben.value(QStringLiteral("fahrrad")).toString(), spur);
        QCOMPARE(eingaben.value(QStringLiteral("felge")).toString(), QStringLiteral("622"));
        QCOMPARE(eingaben.value(QStringLiteral("tiefe")).toString(), QStringLiteral("30"));
        QCOMPARE(eingaben.value(QStringLiteral("schwelle")).toString(), QStringLiteral("0.16"));
        QVERIFY(eingaben.value(QStringLiteral("fahrzeug")).isNull());
    }

    void wheelOverTheSlotRoundsAsIssued()
    {
        const Result result = run(Referenz + args("--fahrrad 1000 --json"));
        const double prozent = erkennungVon(jsonVon(result), "fahrrad").value(QStringLiteral("aenderung_prozent")).toDouble();
        // The exact ratio is about 0.1774, so three decimals give 0.177, the same figure the text
        // block, the sheet and the table are checked against.
        QCOMPARE(QString::number(prozent, 'f', 3), QStringLiteral("0.177"));
    }

    // Floors of the issue, within the plate's 1 %.
    void vehicleOverTheReferenceLoop_data()
    {
        QTest::addColumn<QString>("fahrzeug");
        QTest::addColumn<double>("deltaL");
        QTest::addColumn<bool>("erkannt");
        // 10.53 of 128.06 µH is about 8.2 %, well above the default threshold of 0.16 %.
        QTest::newRow("a car's floor at 150 mm")
            << QStringLiteral("--fahrzeug 1700x4500 --bodenhoehe 150") << -10.53 << true;
        // A change of 1.30 µH is still about 1 % of the inductance at the detector, so the higher
        // floor is detected too.
        QTest::newRow("a truck's floor at 1 m")
            << QStringLiteral("--fahrzeug 2500x10000 --bodenhoehe 1000") << -1.30 << true;
        // Same floor and same change as the first row; only the verdict turns, because about 8.2 %
        // stays below 10 %. The threshold must not influence delta_L_uH.
        QTest::newRow("a threshold above the car's change")
            << QStringLiteral("--fahrzeug 1700x4500 --bodenhoehe 150 --schwelle 10") << -10.53 << false;
    }
    void vehicleOverTheReferenceLoop()
    {
        QFETCH(QString, fahrzeug);
        QFETCH(double, deltaL);
        QFETCH(bool, erkannt);
        // The row holds several options in one string. Splitting at spaces gives the separate
        // arguments the program expects, so no value in these rows may contain a space.
        const Result result = run(Referenz + fahrzeug.split(u' ') + QStringList{QStringLiteral("--json")});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = jsonVon(result);
        const QJsonObject f = erkennungVon(json, "fahrzeug");
        const double dL = f.value(QStringLiteral("delta_L_uH")).toDouble();
        // One percent of the reference plus 0.005 µH for the rounding of the reference itself to
        // two decimals: about 0.11 µH for the car and 0.018 µH for the truck.
        QVERIFY2(std::abs(dL - deltaL) <= 0.01 * std::abs(deltaL) + 0.005, qPrintable(QString::number(dL)));
        QCOMPARE(f.value(QStringLiteral("aenderung_prozent")).toDouble(),
                 100 * std::abs(dL) / json.value(QStringLiteral("detektor_uH")).toDouble());
        QCOMPARE(f.value(QStringLiteral("erkannt")).toBool(), erkannt);
        // Detected at its own floor height: the change falls to the threshold
        // higher up; else lower down, or not even just over the road.
        const QJsonValue hoehe = f.value(QStringLiteral("erfassungshoehe_mm"));
        if (erkannt)
            QVERIFY(hoehe.toDouble() > 150);
        else
            QVERIFY(hoehe.isNull() || hoehe.toDouble() < 150);
        // The counterpart to the wheel test: without --fahrrad its key is there and holds null.
        QVERIFY(json.value(QStringLiteral("erkennung")).toObject().value(QStringLiteral("fahrrad")).isNull());
    }

    // The round loop, a wheel over its slot and a floor off its centre.
    void roundLoopAndAnOffsetFloor()
    {
        // Wheel and floor are given in one call, so both parts must be filled side by side. The
        // wheel at 1000 mm stands over the rim, half the diameter of 2000 mm. The negative offset
        // must be read as a value and not as another option.
        const Result result =
            run(args("--rund 2000 --windungen 3 --fahrrad 1000 --fahrzeug 1700x4500 --bodenhoehe 150 --versatz -400 "
                     "--json"));
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = jsonVon(result);
        // There is no reference figure for the round loop here; these bounds only secure the sign
        // and the rough size of both changes.
        QVERIFY(erkennungVon(json, "fahrrad").value(QStringLiteral("delta_L_uH")).toDouble() < -0.1);
        QVERIFY(erkennungVon(json, "fahrzeug").value(QStringLiteral("delta_L_uH")).toDouble() < -1);
        QCOMPARE(json.value(QStringLiteral("eingaben")).toObject().value(QStringLiteral("versatz")).toString(),
                 QStringLiteral("-400"));
    }

    // The block after the loop: the inputs, the values as the window shows them, the warnings.
    void textBlock()
    {
        const Result result = run(Referenz + args("--fahrrad 500 --felge 622"));
        QCOMPARE(result.exitCode, 0);
        // Takes everything after the heading to the end of the output, so the comparison also
        // proves that the block comes last. If the heading is missing, the result is empty and the
        // comparison fails.
        const QString block = result.out.section(QStringLiteral("\n\nErkennung\n"), 1);
        // Threshold and depth appear although only track and rim were given. The values for the
        // slot stay in the block next to those for the chosen track, where 0.007 % is below 0.16 %
        // and brings the warning.
        QCOMPARE(block, QStringLiteral("Ansprechschwelle (%): 0.16\n"
                                       "Felgendurchmesser (mm): 622\n"
                                       "Tiefe t (mm): 30\n"
                                       "Spur X des Rades (mm): 500\n"
                                       "Induktivität am Detektor (mit Zuleitung): 128.06 µH\n"
                                       "Fahrrad über dem Schlitz (X = 1000 mm): Änderung: 0.177 %\n"
                                       "Fahrrad über dem Schlitz (X = 1000 mm): ΔL: -0.227 µH\n"
                                       "Fahrrad: größte Änderung quer über die Spur: 0.177 %\n"
                                       "Fahrrad bei X = 500 mm: Änderung: 0.007 %\n"
                                       "Fahrrad bei X = 500 mm: ΔL: -0.009 µH\n"
                                       "Warnung: Ein Fahrrad (Felge 622 mm) wird bei X = 500 mm und der "
                                       "Ansprechschwelle 0.16 % nicht erkannt.\n"));

        const Result fahrzeug = run(Referenz + args("--fahrzeug 1700x4500 --bodenhoehe 150"));
        const QStringList zeilen = fahrzeug.out.section(QStringLiteral("\n\nErkennung\n"), 1).split(u'\n');
        // Only the beginnings are compared, in any order, which leaves the last digits of the
        // computed values open. The texts contain umlauts and a Δ, so they must be decoded as
        // UTF-8.
        for (const char* anfang : {"Fahrzeug: Bodenbreite B (mm): 1700", "Fahrzeug: Versatz X (mm): 0",
                                   "Fahrzeug: ΔL bei seiner Bodenhöhe: -10.5", "Fahrzeug: Erfassungshöhe: "})
            QVERIFY2(std::any_of(zeilen.begin(), zeilen.end(),
                                 [&](const QString& z) { return z.startsWith(QString::fromUtf8(anfang)); }),
                     anfang);
    }

    // Asked for on the command line, detection goes on the loop's sheet as
    // its own section, and the sheet stays one page.
    void sheetCarriesTheSection()
    {
        // The directory and the sheet in it are deleted when this object goes out of scope, so the
        // PDF has to be read within this test.
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
        // The path is appended as a list element of its own, so a space in the temporary
        // directory's name cannot break it into two arguments.
        const Result result =
            run(Referenz + args("--fahrrad 1000 --fahrzeug 1700x4500 --bodenhoehe 150 --pdf") + QStringList{pdf});
        QCOMPARE(result.exitCode, 0);
        verifyOneA4Page(pdf);
        const Result text = sheetText(pdf);
        QCOMPARE(text.exitCode, 0);
        // The sheet's -10.54 µH belongs to the same car floor that the JSON test expects at
        // -10.53, well inside that test's tolerance of about 0.11 µH.
        verifyContainsAll(text.out, {QStringLiteral("Erkennung"), QStringLiteral("Schwelle 0.16 %"),
                                     QStringLiteral("0.177 %"), QStringLiteral("-10.54 µH")});
    }

    // A value that does not read ends the call (2); one the computation
    // refuses is the loop's message, its field named (1).
    void badValues_data()
    {
        QTest::addColumn<QString>("optionen");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("a track that is no number")
            << QStringLiteral("--fahrrad 1a") << 2
            << QStringLiteral("Wert der Option --fahrrad: '1a' ist kein gültiger Gleitkommawert");
        QTest::newRow("a floor without its length") << QStringLiteral("--fahrzeug 1700 --bodenhoehe 150") << 2
                                                    << QStringLiteral("Wert der Option --fahrzeug: '1700' hat nicht die Form BxL");
        QTest::newRow("a floor without its height")
            << QStringLiteral("--fahrzeug 1700x4500") << 2 << QStringLiteral("die Option --fahrzeug braucht --bodenhoehe");
        QTest::newRow("a height without a floor")
            << QStringLiteral("--bodenhoehe 150") << 2 << QStringLiteral("die Option --bodenhoehe braucht --fahrzeug");
        QTest::newRow("an offset without a floor")
            << QStringLiteral("--versatz 100") << 2 << QStringLiteral("die Option --versatz braucht --fahrzeug");
        // The depth is valid in itself; the call ends because it is combined with --schleifen.
        QTest::newRow("detection of a channel") << QStringLiteral("--schleifen 2 --tiefe 50") << 2
                                                << QStringLiteral("die Optionen --tiefe und --schleifen schließen sich aus");
        QTest::newRow("a depth of nothing")
            << QStringLiteral("--tiefe 0") << 1 << QStringLiteral("Feld „Tiefe t“: Der Wert muss größer als 0 sein.");
        QTest::newRow("a negative threshold") << QStringLiteral("--schwelle -0.16") << 1
                                              << QStringLiteral("Feld „Ansprechschwelle“: Der Wert muss größer als 0 sein.");
        // The value has the form BxL and therefore reads; only the computation refuses the zero,
        // which is why the exit code is 1 and the length alone is named.
        QTest::newRow("a floor of no length") << QStringLiteral("--fahrzeug 1700x0 --bodenhoehe 150") << 1
                                              << QStringLiteral("Feld „Fahrzeug: Bodenlänge L“: Der Wert muss größer als 0 sein.");
        // Exactly the limit: the diameter must lie above 16 mm, so 16 itself is already refused.
        QTest::newRow("a rim no thicker than its section")
            << QStringLiteral("--fahrrad 0 --felge 16") << 1
            << QStringLiteral("Feld „Felgendurchmesser“: Die Felge ist zu klein für ihren Querschnitt: ihr Durchmesser "
                              "muss über 16 mm liegen.");
        // Half the wire diameter of 0.798 mm is 0.399 mm. A depth of 0.3 mm is positive, so it
        // passes the check for zero and fails on this limit instead.
        QTest::newRow("a loop at the surface") << QStringLiteral("--fahrrad 0 --tiefe 0.3") << 1
                                               << QStringLiteral("Feld „Tiefe t“: Die Schleife läge nicht im Boden: die "
                                                                 "Tiefe t muss größer als der halbe Drahtdurchmesser sein.");
    }
    void badValues()
    {
        QFETCH(QString, optionen);
        QFETCH(int, exitCode);
        QFETCH(QString, meldung);
        const Result text = run(Referenz + optionen.split(u' '));
        QCOMPARE(text.exitCode, exitCode);
        // The two kinds of failure differ in where the message goes: with code 2 it stands on
        // standard error, followed by the usage text, and nothing is printed on standard output;
        // with code 1 it closes the normal output.
        if (exitCode == 2) {
            QVERIFY2(text.err.startsWith(QStringLiteral("tarvel: ") + meldung + QStringLiteral("\n\nAufruf: tarvel")),
                     qPrintable(text.err));
            QCOMPARE(text.out, QString());
            return;
        }
        QVERIFY2(text.out.endsWith(QStringLiteral("\nMeldung: ") + meldung + u'\n'), qPrintable(text.out));
        // The same call once more as JSON, which must carry the identical message and the same
        // exit code.
        const Result json = run(Referenz + optionen.split(u' ') + QStringList{QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 1);
        const QJsonObject objekt = jsonVon(json);
        QCOMPARE(objekt.value(QStringLiteral("meldung")).toString(), meldung);
        // A refused detection does not take the loop's own result with it.
        QVERIFY(objekt.value(QStringLiteral("exakt_uH")).isDouble());
        const QJsonObject erkennung = objekt.value(QStringLiteral("erkennung")).toObject();
        // All three keys must exist and be null, the threshold included, so a reader never finds
        // half a detection.
        for (const char* teil : {"fahrrad", "fahrzeug", "schwelle_prozent"})
            QVERIFY2(erkennung.value(QLatin1String(teil)).isNull(), teil);
    }

    // The same as columns, in a German spreadsheet's dialect; each row's
    // detection or its reason, the rows without any detection cell empty.
    void tableColumns()
    {
        // Semicolons separate the cells and numbers use a decimal comma. The rows ask in turn for
        // a wheel, a floor, no detection, a floor height without a floor, a depth of zero, and a
        // threshold together with several loops.
        const Tabellendatei datei("form;S1;S2;d;n;zuleitung;fahrrad;felge;fahrzeug_b;fahrzeug_l;bodenhoehe;versatz;"
                                  "tiefe;schwelle;schleifen\n"
                                  "rechteck;2000;2000;0,798;3;50;1000;;;;;;;;\n"
                                  "rechteck;2000;2000;0,798;3;50;;;1700;4500;150;0;;;\n"
                                  "rechteck;2000;2000;0,798;3;50;;;;;;;;;\n"
                                  "rechteck;2000;2000;0,798;3;50;500;;;;150;;;;\n"
                                  "rechteck;2000;2000;0,798;3;50;;;;;;;0;;\n"
                                  "rechteck;2000;2000;0,798;3;50;;;;;;;;0,5;2\n");
        const Result result = run({QStringLiteral("--tabelle"), datei.pfad()});
        // One failing row is enough for exit code 1, yet the good rows are still computed and
        // written.
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("Zeile 5: die Spalte bodenhoehe braucht fahrzeug_b\n"
                                            "Zeile 6: Feld „Tiefe t“: Der Wert muss größer als 0 sein.\n"
                                            "Zeile 7: die Spalten schleifen und schwelle schließen sich aus\n"));
        QStringList zeilen = result.out.split(u'\n');
        // The output ends with a line break, so splitting leaves an empty last element. It has to
        // go before the header is taken and the rows are counted.
        QCOMPARE(zeilen.takeLast(), QString());
        const QStringList kopf = zeilen.takeFirst().split(u';');
        // The input columns come out in the program's own order, not the file's: schleifen was
        // last in the file and stands before fahrrad here.
        QVERIFY2(result.out.startsWith(QStringLiteral(
                     "form;S1;S2;d;n;zuleitung;schleifen;fahrrad;felge;fahrzeug_b;fahrzeug_l;bodenhoehe;versatz;tiefe;"
                     "schwelle;windungen;")),
                 qPrintable(kopf.join(u';')));
        const QString erkennungsspalten = QStringLiteral(
            ";fahrrad_delta_L_uH;fahrrad_aenderung_prozent;fahrrad_erkannt;fahrzeug_delta_L_uH;"
            "fahrzeug_aenderung_prozent;fahrzeug_erfassungshoehe_mm;fahrzeug_erkannt;schwelle_prozent;"
            "warnungen_erkennung;meldung;meldung_feldrechnung");
        QVERIFY2(kopf.join(u';').endsWith(erkennungsspalten), qPrintable(kopf.join(u';')));
        // Must hold before the cells are read, since zelle() indexes the rows without a range
        // check.
        QCOMPARE(zeilen.size(), 6);
        // Finds the cell by column name. An unknown name gives index -1 and thus an empty string,
        // so the header check above is what makes an empty result mean an empty cell.
        auto zelle = [&](qsizetype zeile, const char* spalte) {
            return zeilen[zeile].split(u';').value(kopf.indexOf(QLatin1String(spalte)));
        };
        // Only the leading characters are compared, as the cell may carry more digits; the decimal
        // comma must match the input's.
        QCOMPARE(zelle(0, "fahrrad_delta_L_uH").left(7), QStringLiteral("-0,2272"));
        QCOMPARE(zelle(0, "fahrrad_aenderung_prozent").left(5), QStringLiteral("0,177"));
        QCOMPARE(zelle(0, "fahrrad_erkannt"), QStringLiteral("ja"));
        QCOMPARE(zelle(0, "fahrzeug_delta_L_uH"), QString());
        // The file left this cell empty; the output shows the default that was used.
        QCOMPARE(zelle(0, "schwelle_prozent"), QStringLiteral("0,16"));
        QCOMPARE(zelle(1, "fahrzeug_delta_L_uH").left(4), QStringLiteral("-10,"));
        QCOMPARE(zelle(1, "fahrzeug_erkannt"), QStringLiteral("ja"));
        QVERIFY(!zelle(1, "fahrzeug_erfassungshoehe_mm").isEmpty());
        QCOMPARE(zelle(1, "fahrrad_erkannt"), QString());
        // Without wheel or floor even the default threshold is left out, and a missing detection
        // is no error, so the message stays empty too.
        for (const char* spalte : {"fahrrad_erkannt", "schwelle_prozent", "warnungen_erkennung", "meldung"})
            QCOMPARE(zelle(2, spalte), QString());
        QCOMPARE(zelle(2, "exakt_uH"), QStringLiteral("95,06"));
        // The row carries the same text as standard error, line number included.
        QCOMPARE(zelle(3, "meldung"), QStringLiteral("Zeile 5: die Spalte bodenhoehe braucht fahrzeug_b"));
        QCOMPARE(zelle(4, "meldung"), QStringLiteral("Zeile 6: Feld „Tiefe t“: Der Wert muss größer als 0 sein."));
        // As in the single call, the loop's value survives a refused detection while the
        // detection's columns stay empty.
        QCOMPARE(zelle(4, "exakt_uH"), QStringLiteral("95,06"));
        QCOMPARE(zelle(4, "schwelle_prozent"), QString());
    }
};

// Starts the test with a QCoreApplication, so the test process itself needs no display either.
QTEST_GUILESS_MAIN(ErkennungAufrufTest)
#include "ErkennungAufrufTest.moc"
