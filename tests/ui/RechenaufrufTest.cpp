// SPDX-License-Identifier: GPL-3.0-or-later
// Computing from the command line: the real program, without any display,
// prints the texts the windows show and the field computation, as text,
// as JSON and for a table of loops; a call it cannot carry out ends with
// the help.

#include "Kommandozeile.h"
#include "ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tarvel;

namespace {


QStringList args(const char* zeile)
{
    return QString::fromUtf8(zeile).split(u' ', Qt::SkipEmptyParts);
}

// One CSV record into its fields, quotes undone.
QStringList csvFelder(const QString& zeile)
{
    QStringList felder{QString()};
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == u'"' && inAnfuehrung && i + 1 < zeile.size() && zeile[i + 1] == u'"')
            felder.last() += zeile[++i];
        else if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (c == u',' && !inAnfuehrung)
            felder << QString();
        else
            felder.last() += c;
    }
    return felder;
}

bool near(double a, double b, double toleranz)
{
    return std::abs(a - b) <= toleranz;
}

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

}  // namespace

class RechenaufrufTest : public QObject {
    Q_OBJECT

private slots:
    void printsWhatTheWindowsShow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("zeilen");  // lines that must be in the output

        QTest::newRow("rectangle, 5 turns, 100 m lead")
            << args("--rechteck 1000x2000 --windungen 5 --zuleitung 100") << QStringList() << 0
            << QStringList{QStringLiteral("Rechteckige Schleife"), QStringLiteral("Anzahl Windungen n: 5"),
                           QStringLiteral("Induktivität nach Formel: 169.7uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 1.071"),
                           QStringLiteral("Widerstand mit Zuleitung (Ω): 8.214"),
                           QStringLiteral("Exakte Induktivität: 169.78 µH"),
                           QStringLiteral("Zuleitung, geschätzt (0.66 µH/m): 66.00 µH"),
                           QStringLiteral("Induktivität am Detektor: 235.78 µH"),
                           QStringLiteral("Anteil der Schleife: 72.01 %")};
        QTest::newRow("round, turns searched")
            << args("--rund 1000") << QStringList() << 0
            << QStringList{QStringLiteral("Runde Schleife"), QStringLiteral("Anzahl Windungen n: 7"),
                           QStringLiteral("Induktivität nach Formel: 159.7uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 0.785"),
                           QStringLiteral("Windungen über 120 µH, exakt: 6")};
        QTest::newRow("warnings in words")
            << args("--rechteck 1000x2000 --windungen 3 --zuleitung 200") << QStringList() << 0
            << QStringList{QStringLiteral("Induktivität nach Formel: 67.0uH"),
                           QStringLiteral("Warnung: Die Induktivität liegt unter 120 µH."),
                           QStringLiteral("Warnung: Der Widerstand von Spule und Zuleitung liegt über 10 Ω.")};
        QTest::newRow("the wire as the window converts it: cross-section")
            << args("--rechteck 1000x2000 --querschnitt 1 --windungen 3") << QStringList() << 0
            << QStringList{QStringLiteral("Durchmesser des Kupfers d (mm): 1.128"),
                           QStringLiteral("Querschnitt des Kupfers F (mm²): 1")};
        QTest::newRow("the wire as the window converts it: diameter")
            << args("--rund 1000 --draht 0.5 --windungen 3") << QStringList() << 0
            << QStringList{QStringLiteral("Querschnitt des Kupfers F (mm²): 0.196")};
        QTest::newRow("German settings change no separator")
            << args("--rechteck 1000x2000 --windungen 3")
            << QStringList{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANG=de_DE.UTF-8")} << 0
            << QStringList{QStringLiteral("Induktivität nach Formel: 67.0uH"),
                           QStringLiteral("Widerstand der Spule (Ω): 0.643")};
        QTest::newRow("table error") << args("--rechteck 1000x2000 --windungen 1001") << QStringList() << 1
                                     << QStringList{QStringLiteral("Meldung: Tabellen Fehler: keine Berechnung"),
                                                    QStringLiteral("Induktivität nach Formel: –")};
        QTest::newRow("no count up to 1000")
            << args("--rund 5") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Keine Windungszahl bis 1000 ergibt mehr als 120 uH")};
        QTest::newRow("a fault, with the error report's full stop")
            << args("--rechteck 1000x2000 --abstand 0 --windungen 3") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Gleitkommadivision durch Null."),
                           QStringLiteral("Meldung der Feldrechnung: Maße müssen größer als 0 sein")};
        QTest::newRow("a diameter whose cross-section the window cannot read back")
            << args("--rechteck 1000x2000 --draht 40 --windungen 3") << QStringList() << 1
            << QStringList{QStringLiteral("Meldung: Feld „Querschnitt des Kupfers“ (F): '1,256.640' ist kein gültiger "
                                          "Gleitkommawert.")};
    }
    void printsWhatTheWindowsShow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, exitCode);
        QFETCH(QStringList, zeilen);

        const Result result = run(arguments, environment);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, exitCode);
        const QStringList ausgabe = result.out.split(u'\n');
        for (const QString& zeile : zeilen)
            QVERIFY2(ausgabe.contains(zeile), qPrintable(zeile + QStringLiteral(" missing in:\n") + result.out));
    }

    void jsonHasPlainNumbersAndNullWhereNone()
    {
        const Result gut = run(args("--rechteck 1000x2000 --windungen 5 --zuleitung 100 --json"));
        QCOMPARE(gut.exitCode, 0);
        QJsonParseError fehler{};
        const QJsonObject json = QJsonDocument::fromJson(gut.out.toUtf8(), &fehler).object();
        QCOMPARE(fehler.error, QJsonParseError::NoError);
        for (const QString& schluessel : JsonSchluessel)
            QVERIFY2(json.contains(schluessel), qPrintable(schluessel));
        QCOMPARE(json.value(QStringLiteral("form")).toString(), QStringLiteral("rechteck"));
        QCOMPARE(json.value(QStringLiteral("windungen")).toInt(), 5);
        QCOMPARE(json.value(QStringLiteral("windungen_exakt")).toInt(), 5);
        QVERIFY(near(json.value(QStringLiteral("formel_uH")).toDouble(), 169.7, 0.05));
        QVERIFY(near(json.value(QStringLiteral("exakt_uH")).toDouble(), 169.78, 0.005));
        QVERIFY(near(json.value(QStringLiteral("widerstand_gesamt_ohm")).toDouble(), 8.214, 0.0005));
        QCOMPARE(json.value(QStringLiteral("zuleitung_uH")).toDouble(), 66.0);
        QVERIFY(near(json.value(QStringLiteral("schleifenanteil_prozent")).toDouble(), 72.01, 0.005));
        QCOMPARE(json.value(QStringLiteral("warnungen")).toArray(), QJsonArray());
        QVERIFY(json.value(QStringLiteral("meldung")).isNull());
        QVERIFY(json.value(QStringLiteral("abweichung_prozent")).isDouble());

        const Result meldung = run(args("--rechteck 1000x2000 --windungen 1001 --json"));
        QCOMPARE(meldung.exitCode, 1);
        const QJsonObject ohne = QJsonDocument::fromJson(meldung.out.toUtf8()).object();
        QCOMPARE(ohne.value(QStringLiteral("meldung")).toString(), QStringLiteral("Tabellen Fehler: keine Berechnung"));
        for (const char* schluessel : {"formel_uH", "exakt_uH", "widerstand_spule_ohm", "detektor_uH"})
            QVERIFY2(ohne.value(QLatin1String(schluessel)).isNull(), schluessel);
        QCOMPARE(ohne.value(QStringLiteral("windungen_exakt")).toInt(), 5);
    }

    void unusableArgumentsEndWithTheHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("meldung");

        QTest::newRow("decimal comma") << args("--rechteck 1000x2000 --abstand 2,5")
                                       << QStringLiteral("Wert der Option --abstand: '2,5' ist kein gültiger Gleitkommawert");
        QTest::newRow("one side only") << args("--rechteck 1000")
                                       << QStringLiteral("Wert der Option --rechteck: '1000' hat nicht die Form S1xS2");
        QTest::newRow("three sides") << args("--rechteck 1x2x3")
                                     << QStringLiteral("Wert der Option --rechteck: '1x2x3' hat nicht die Form S1xS2");
        QTest::newRow("side not a number") << args("--rechteck 1000xzwei")
                                           << QStringLiteral("Wert der Option --rechteck: 'zwei' ist kein gültiger "
                                                             "Gleitkommawert");
        QTest::newRow("turns with decimals") << args("--rund 1000 --windungen 2.5")
                                             << QStringLiteral("Wert der Option --windungen: '2.5' ist kein gültiger "
                                                               "Integerwert");
        QTest::newRow("option named as typed") << args("-rund 1,5")
                                               << QStringLiteral("Wert der Option -rund: '1,5' ist kein gültiger "
                                                                 "Gleitkommawert");
        QTest::newRow("two shapes") << args("--rechteck 1x2 --rund 3")
                                    << QStringLiteral("die Optionen --rechteck und --rund schließen sich aus");
        QTest::newRow("two wires") << args("--rund 3 --draht 1 --querschnitt 1")
                                   << QStringLiteral("die Optionen --querschnitt und --draht schließen sich aus");
        QTest::newRow("no shape") << args("--abstand 2")
                                  << QStringLiteral("die Option --abstand braucht --rechteck oder --rund");
        QTest::newRow("site without sheet") << args("--rund 1000 --einbauort Hof")
                                            << QStringLiteral("die Option --einbauort gilt nur mit --pdf");
        QTest::newRow("option twice") << args("--rund 1000 --abstand 2 --abstand 3")
                                      << QStringLiteral("die Option --abstand ist mehrfach angegeben");
        QTest::newRow("value to --json") << args("--rund 1000 --json=ja")
                                         << QStringLiteral("die Option --json nimmt keinen Wert");
        QTest::newRow("table with a loop") << args("--tabelle t.csv --rund 1000")
                                           << QStringLiteral("die Option --rund gilt nicht mit --tabelle");
        QTest::newRow("table missing") << args("--tabelle /gibt/es/nicht.csv")
                                       << QStringLiteral("die Tabelle '/gibt/es/nicht.csv' lässt sich nicht lesen: No "
                                                         "such file or directory");
    }
    void unusableArgumentsEndWithTheHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, meldung);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("tarvel: ") + meldung + QStringLiteral("\n\n") + hilfeText());
    }

    void helpNamesTheOptions()
    {
        const QString hilfe = hilfeText();
        for (const char* option : {"--rechteck S1xS2", "--rund D", "--querschnitt F", "--draht d", "--abstand S",
                                   "--zuleitung m", "--windungen n", "--json", "--pdf DATEI", "--einbauort TEXT",
                                   "--tabelle DATEI", "form,S1,S2,D,F,S,n,zuleitung"})
            QVERIFY2(hilfe.contains(QString::fromUtf8(option)), option);
    }

    void tableGivesOneRowPerLoop()
    {
        QTemporaryDir ordner;
        QFile csv(ordner.filePath(QStringLiteral("schleifen.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // A spreadsheet's byte order mark and line ends, a blank line, a quoted cell.
        csv.write("\xEF\xBB\xBF"
                  "form,S1,S2,D,F,S,n,zuleitung\r\n"
                  "rechteck,1000,2000,,,,5,100\r\n"
                  "\r\n"
                  "Rund,,,1000,\"0.5\",2,,\r\n"
                  "rechteck,1000,2000,,,,1001,\r\n"
                  "oval,1,2,,,,,\r\n"
                  "rund,,,1000\r\n"
                  "rechteck,1000,2000,,,2,5a,0\r\n");
        csv.close();

        const Result result = run({QStringLiteral("--tabelle"), csv.fileName()});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 1);
        const QStringList zeilen = result.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 7);
        const QStringList kopf = csvFelder(zeilen[0]);
        QCOMPARE(kopf.mid(0, 8), args("form S1 S2 D F S n zuleitung"));
        for (const QString& schluessel : JsonSchluessel.mid(1))
            QVERIFY2(kopf.contains(schluessel), qPrintable(schluessel));
        QVERIFY(kopf.contains(QStringLiteral("meldung")));

        QList<QMap<QString, QString>> reihen;
        for (const QString& zeile : zeilen.mid(1)) {
            const QStringList felder = csvFelder(zeile);
            QCOMPARE(felder.size(), kopf.size());
            QMap<QString, QString> reihe;
            for (qsizetype i = 0; i < kopf.size(); ++i)
                reihe.insert(kopf[i], felder[i]);
            reihen << reihe;
        }
        auto zahl = [](const QString& text) { return text.toDouble(); };

        QCOMPARE(reihen[0].value(QStringLiteral("windungen")), QStringLiteral("5"));
        QVERIFY(near(zahl(reihen[0].value(QStringLiteral("formel_uH"))), 169.7, 0.05));
        QVERIFY(near(zahl(reihen[0].value(QStringLiteral("widerstand_gesamt_ohm"))), 8.214, 0.0005));
        QCOMPARE(reihen[0].value(QStringLiteral("meldung")), QString());

        QCOMPARE(reihen[1].value(QStringLiteral("form")), QStringLiteral("Rund"));
        QCOMPARE(reihen[1].value(QStringLiteral("windungen")), QStringLiteral("7"));
        QVERIFY(near(zahl(reihen[1].value(QStringLiteral("formel_uH"))), 159.7, 0.05));
        QVERIFY(near(zahl(reihen[1].value(QStringLiteral("widerstand_spule_ohm"))), 0.785, 0.0005));

        QCOMPARE(reihen[2].value(QStringLiteral("meldung")), QStringLiteral("Tabellen Fehler: keine Berechnung"));
        QCOMPARE(reihen[2].value(QStringLiteral("formel_uH")), QString());
        QCOMPARE(reihen[2].value(QStringLiteral("warnungen")), QString());

        QCOMPARE(reihen[3].value(QStringLiteral("meldung")), QStringLiteral("Zeile 6: form 'oval' ist weder rechteck noch rund"));
        QCOMPARE(reihen[4].value(QStringLiteral("meldung")), QStringLiteral("Zeile 7: 4 Werte statt 8"));
        QCOMPARE(reihen[5].value(QStringLiteral("meldung")),
                 QStringLiteral("Feld „Anzahl Windungen“ (n): '5a' ist kein gültiger Integerwert."));
    }

    void tableOfGoodLoopsEndsWithZero()
    {
        QTemporaryDir ordner;
        QFile csv(ordner.filePath(QStringLiteral("gut.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("form,S1,S2,D,F,S,n,zuleitung\nrechteck,1000,2000,,0.5,2,3,0\nrund,,,1000,,,,");
        csv.close();
        const Result result = run({QStringLiteral("--tabelle"), csv.fileName()});
        QCOMPARE(result.exitCode, 0);
        const QStringList zeilen = result.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 3);
        // The warning of the weak loop in words, in its column.
        QVERIFY(csvFelder(zeilen[1]).contains(QStringLiteral("Die Induktivität liegt unter 120 µH.")));
    }

    void tableWithoutItsHeaderIsRefused()
    {
        QTemporaryDir ordner;
        QFile csv(ordner.filePath(QStringLiteral("ohne.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("rechteck,1000,2000,,,,5,100\n");
        csv.close();
        const Result result = run({QStringLiteral("--tabelle"), csv.fileName()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(QStringLiteral("tarvel: die erste Zeile der Tabelle '") + csv.fileName() +
                                       QStringLiteral("' muss form,S1,S2,D,F,S,n,zuleitung lauten\n\n")),
                 qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(RechenaufrufTest)
#include "RechenaufrufTest.moc"
