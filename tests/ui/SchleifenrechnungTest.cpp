// SPDX-License-Identifier: GPL-3.0-or-later
// One loop computed from its field texts as the coil windows compute it,
// with the field computation beside: the texts in both decimal separators,
// the windows' messages, the fields that do not read, and the loop sheet
// made from it or refused.

#include "Fehler.h"
#include "Schleifenrechnung.h"
#include "Separators.h"

#include <QtTest>

using namespace tarvel;

// Checks rechneSchleife and schleifenblattFuer case by case, comparing the texts as they are
// shown. Small builders take a form's defaults, set the fields a case needs and pass them on;
// werteVon then turns the result rows into a map, so that a row is found by its label. Each data
// function feeds the test function named like it without _data. The tests keep three outcomes
// apart: complete, computed in part with a message, and not computed because a field does not
// read. A sheet is expected from the first alone.
Q_DECLARE_METATYPE(tarvel::Schleifenfelder)
Q_DECLARE_METATYPE(tarvel::Separatoren)

namespace {

using Werte = QMap<QString, QString>;  // row label → value text

// Fields not named here keep the form's defaults, written with the given separators. n has two
// kinds of nothing: std::nullopt asks for the number of turns to be searched, while an empty
// QString is a field left blank and does not read.
Schleifenfelder rechteck(const char* s1, const char* s2, std::optional<QString> n, const char* zuleitung = "0",
                         Separatoren separatoren = Punkt)
{
    Schleifenfelder f = Schleifenfelder::mitVorgaben(Schleifenform::Rechteck, separatoren);
    f.S1 = QString::fromLatin1(s1);
    f.S2 = QString::fromLatin1(s2);
    f.n = std::move(n);
    f.zuleitung = QString::fromLatin1(zuleitung);
    return f;
}

// Uses the decimal point in all cases; the diameter D takes the place of S1 and S2.
Schleifenfelder rund(const char* D, std::optional<QString> n, const char* zuleitung = "0")
{
    Schleifenfelder f = Schleifenfelder::mitVorgaben(Schleifenform::Rund, Punkt);
    f.D = QString::fromLatin1(D);
    f.n = std::move(n);
    f.zuleitung = QString::fromLatin1(zuleitung);
    return f;
}

// Takes the fields by value and returns the changed copy, so calls can be nested to spoil several
// fields, and a shared base such as rechteck3 stays as it was. The member pointer reaches plain
// QString fields; n is an optional and cannot be set this way.
Schleifenfelder mit(Schleifenfelder f, QString Schleifenfelder::*feld, const char* text)
{
    f.*feld = QString::fromUtf8(text);
    return f;
}

Werte werteVon(const Schleifenergebnis& e)
{
    Werte werte;
    // Two rows with the same label would collapse to the later one, so the number of rows is
    // checked on e.zeilen and not on this map.
    for (const auto& zeile : e.zeilen)
        werte.insert(zeile.bezeichnung, zeile.wert);
    return werte;
}

// The labels are the lookup keys and must match the result rows letter by letter.
const QString Formel = QStringLiteral("Induktivität nach Formel");
const QString Exakt = QStringLiteral("Exakte Induktivität");
const QString Abweichung = QStringLiteral("Abweichung der Formel");
const QString WindungenFormel = QStringLiteral("Windungen über 120 µH, Formel");
const QString WindungenExakt = QStringLiteral("Windungen über 120 µH, exakt");
const QString Spule = QStringLiteral("Widerstand der Spule (Ω)");
const QString Gesamt = QStringLiteral("Widerstand mit Zuleitung (Ω)");
// This label contains a number and so changes with the separator: the decimal comma case spells
// out its own key with 0,66.
const QString Zuleitung = QStringLiteral("Zuleitung, geschätzt (0.66 µH/m)");
const QString Detektor = QStringLiteral("Induktivität am Detektor");
const QString Anteil = QStringLiteral("Anteil der Schleife");

const QString WarnungL = QStringLiteral("Die Induktivität liegt unter 120 µH.");
const QString WarnungR = QStringLiteral("Der Widerstand von Spule und Zuleitung liegt über 10 Ω.");
// Two to one means a share of two thirds: 169.78 of 235.78 µH is 72.01 % and passes, 169.78 of
// 301.78 µH is 56.26 % and warns.
const QString WarnungAnteil = QStringLiteral(
    "Die Schleife hat weniger als zwei Drittel der Induktivität am Detektor (Schleife zu Zuleitung unter 2 : 1): "
    "der Detektor wird unempfindlich.");

}  // namespace

class SchleifenrechnungTest : public QObject {
    Q_OBJECT

private slots:
    void loopsGiveTheWindowsTextsAndTheFieldComputation_data()
    {
        QTest::addColumn<Schleifenfelder>("felder");
        QTest::addColumn<Separatoren>("separatoren");
        QTest::addColumn<Werte>("werte");  // the rows named; the others not checked
        QTest::addColumn<QStringList>("warnungen");

        // Without a lead nothing is added to the coil: 0.643 Ω stands in both resistance rows and
        // the loop's share is 100 %. The count needed for 120 µH, 5, is reported beside the 3
        // turns entered.
        QTest::newRow("rectangle, 3 turns: below 120 µH, resistance copied")
            << rechteck("1000", "2000", QStringLiteral("3")) << Punkt
            << Werte{{Formel, QStringLiteral("67.0uH")}, {Exakt, QStringLiteral("67.02 µH")}, {Abweichung, QStringLiteral("-0.02 %")}, {WindungenFormel, QStringLiteral("5")}, {WindungenExakt, QStringLiteral("5")}, {Spule, QStringLiteral("0.643")}, {Gesamt, QStringLiteral("0.643")}, {Zuleitung, QStringLiteral("0.00 µH")}, {Anteil, QStringLiteral("100.00 %")}}
            << QStringList{WarnungL};
        // The lead adds 100 × 0.66 = 66.00 µH, so the detector sees 169.78 + 66.00 = 235.78 µH.
        // Its resistance is 8.214 − 1.071 = 7.143 Ω, which keeps the total under 10 Ω.
        QTest::newRow("rectangle, turns searched, 100 m lead")
            << rechteck("1000", "2000", std::nullopt, "100") << Punkt
            << Werte{{Formel, QStringLiteral("169.7uH")}, {Exakt, QStringLiteral("169.78 µH")}, {Spule, QStringLiteral("1.071")}, {Gesamt, QStringLiteral("8.214")}, {Zuleitung, QStringLiteral("66.00 µH")}, {Detektor, QStringLiteral("235.78 µH")}, {Anteil, QStringLiteral("72.01 %")}}
            << QStringList{};
        // Twice the lead gives twice its part: 1.071 + 2 × 7.143 = 15.357 Ω, and 169.78 + 132.00 =
        // 301.78 µH. Both limits are crossed, and the expected list also fixes the order of the
        // two warnings.
        QTest::newRow("rectangle, 200 m lead: too resistive, and the loop under 2 : 1")
            << rechteck("1000", "2000", std::nullopt, "200") << Punkt
            << Werte{{Gesamt, QStringLiteral("15.357")}, {Detektor, QStringLiteral("301.78 µH")}, {Anteil, QStringLiteral("56.26 %")}}
            << QStringList{WarnungR, WarnungAnteil};
        QTest::newRow("round, 3 turns: the formula's count differs from the exact one")
            << rund("1000", QStringLiteral("3")) << Punkt
            << Werte{{Formel, QStringLiteral("29.3uH")}, {Abweichung, QStringLiteral("-14.56 %")}, {WindungenFormel, QStringLiteral("7")}, {WindungenExakt, QStringLiteral("6")}, {Spule, QStringLiteral("0.337")}}
            << QStringList{WarnungL};
        // The search takes the formula's count and not the exact one: 0.785 Ω is 7/3 of the 0.337
        // Ω that three turns give, so 7 turns were used and not 6.
        QTest::newRow("round, turns searched") << rund("1000", std::nullopt) << Punkt
                                               << Werte{{Formel, QStringLiteral("159.7uH")},
                                                        {Spule, QStringLiteral("0.785")}}
                                               << QStringList{};
        QTest::newRow("a formula above the exact value is signed")
            << rund("1000", QStringLiteral("8")) << Punkt << Werte{{Abweichung, QStringLiteral("+3.04 %")}}
            << QStringList{};
        // The share is 67.02 / (67.02 + 66.00) = 50.38 %, while 7.786 Ω stays under the limit: two
        // warnings, not three. The fields are filled with the same separator they are read with,
        // since the default texts contain decimals.
        QTest::newRow("decimal comma: every value, the label of the lead too")
            << rechteck("1000", "2000", QStringLiteral("3"), "100", Komma) << Komma
            << Werte{{Formel, QStringLiteral("67,0uH")}, {Exakt, QStringLiteral("67,02 µH")}, {Abweichung, QStringLiteral("-0,02 %")}, {Spule, QStringLiteral("0,643")}, {Gesamt, QStringLiteral("7,786")}, {QStringLiteral("Zuleitung, geschätzt (0,66 µH/m)"), QStringLiteral("66,00 µH")}, {Anteil, QStringLiteral("50,38 %")}}
            << QStringList{WarnungL, WarnungAnteil};
    }
    void loopsGiveTheWindowsTextsAndTheFieldComputation()
    {
        QFETCH(Schleifenfelder, felder);
        QFETCH(Separatoren, separatoren);
        // The type needs its alias here: the comma in QMap<QString, QString> would split the
        // macro's arguments.
        QFETCH(Werte, werte);
        QFETCH(QStringList, warnungen);

        const Schleifenergebnis e = rechneSchleife(felder, separatoren);
        QVERIFY2(e.vollstaendig(), qPrintable(e.grund()));
        QCOMPARE(e.zeilen.size(), 10);
        const Werte alle = werteVon(e);
        // Only the rows named by the case are compared. The fallback text makes a missing label
        // recognisable in the failure message, where value() alone would give an empty string.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            QCOMPARE(alle.value(it.key(), QStringLiteral("(no row)")), it.value());
        QCOMPARE(e.warnungen, warnungen);
        // No case changes the spacing, and as a whole number its text is the same under both
        // separators.
        QVERIFY(e.geometrie.contains(QStringLiteral("Abstand S = 2 mm")));
    }

    void messagesAreTheWindowsAndTheFieldComputationsOwn_data()
    {
        QTest::addColumn<Schleifenfelder>("felder");
        QTest::addColumn<QString>("meldung");  // the window's, as its box shows it
        QTest::addColumn<QString>("feldMeldung");
        QTest::addColumn<Werte>("werte");

        // A value that could not be computed keeps its row and shows this dash.
        const QString fehlt = QStringLiteral("–");
        // 1001 is one above the limit. It spoils the values that depend on the entered count, but
        // the two searches do not use it and still find 5.
        QTest::newRow("turns outside table B: the search still answers")
            << rechteck("1000", "2000", QStringLiteral("1001")) << QStringLiteral("Tabellen Fehler: keine Berechnung")
            << QStringLiteral("Windungszahl außerhalb 1 … 1000")
            << Werte{{Formel, fehlt}, {Spule, fehlt}, {Gesamt, fehlt}, {WindungenFormel, QStringLiteral("5")}, {WindungenExakt, QStringLiteral("5")}};
        QTest::newRow("spacing 0") << mit(rechteck("1000", "2000", QStringLiteral("3")), &Schleifenfelder::S, "0")
                                   << QStringLiteral("Gleitkommadivision durch Null.")
                                   << QStringLiteral("Maße müssen größer als 0 sein")
                                   << Werte{{Formel, fehlt}, {Exakt, fehlt}, {WindungenFormel, fehlt}};
        // The field computation has no message here, as it does not need the cross-section; with a
        // lead of 0 m the detector value is the loop's own 67.02 µH.
        QTest::newRow("cross-section 0: the inductance stands, the resistance fails")
            << mit(rechteck("1000", "2000", QStringLiteral("3")), &Schleifenfelder::F, "0")
            << QStringLiteral("Gleitkommadivision durch Null.") << QString()
            << Werte{{Formel, QStringLiteral("67.0uH")}, {Spule, fehlt}, {Gesamt, fehlt}, {Detektor, QStringLiteral("67.02 µH")}};
        // The wire is 3 mm thick against a default spacing of 2 mm.
        QTest::newRow("round wire thicker than its spacing")
            << mit(rund("1000", QStringLiteral("3")), &Schleifenfelder::d, "3")
            << QStringLiteral("Tabellen Fehler: keine Berechnung")
            << QStringLiteral("Draht dicker als der Abstand: die Windungen würden sich überlappen")
            << Werte{{Formel, fehlt}, {WindungenExakt, fehlt}};
        // Here the search itself finds nothing. Its rows then carry a text of their own instead of
        // the dash.
        QTest::newRow("small round loop: no count up to 1000")
            << rund("5", std::nullopt) << QStringLiteral("Keine Windungszahl bis 1000 ergibt mehr als 120 uH") << QString()
            << Werte{{Formel, fehlt}, {WindungenFormel, QStringLiteral("keine bis 1000")}, {WindungenExakt, QStringLiteral("keine bis 1000")}};
        // The window raises no message, so grund() has to fall back on the other one. The total
        // stays at the coil's 0.643 Ω; only the estimate and what builds on it are missing.
        QTest::newRow("negative lead: no lead for the window, refused by the estimate")
            << rechteck("1000", "2000", QStringLiteral("3"), "-5") << QString()
            << QStringLiteral("Die Zuleitung darf nicht negativ sein")
            << Werte{{Gesamt, QStringLiteral("0.643")}, {Zuleitung, fehlt}, {Detektor, fehlt}};
    }
    void messagesAreTheWindowsAndTheFieldComputationsOwn()
    {
        QFETCH(Schleifenfelder, felder);
        QFETCH(QString, meldung);
        QFETCH(QString, feldMeldung);
        QFETCH(Werte, werte);

        const Schleifenergebnis e = rechneSchleife(felder, Punkt);
        QVERIFY(!e.lesefehler);
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(e.feldMeldung, feldMeldung);
        QVERIFY(!e.vollstaendig());
        // The window's message goes first; the field computation's is the reason only when the
        // window has none.
        QCOMPARE(e.grund(), meldung.isEmpty() ? feldMeldung : meldung);
        const Werte alle = werteVon(e);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            QCOMPARE(alle.value(it.key(), QStringLiteral("(no row)")), it.value());
    }

    void aFieldThatDoesNotReadIsNamed_data()
    {
        QTest::addColumn<Schleifenfelder>("felder");
        QTest::addColumn<Separatoren>("separatoren");
        QTest::addColumn<QString>("text");

        const auto rechteck3 = rechteck("1000", "2000", QStringLiteral("3"));
        QTest::newRow("letters in S2") << mit(rechteck3, &Schleifenfelder::S2, "12a") << Punkt
                                       << QStringLiteral("Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert.");
        // Both fields are unreadable and only S1 is reported, which fixes the reading order.
        QTest::newRow("S1 before S2, as the buttons read")
            << mit(mit(rechteck3, &Schleifenfelder::S2, "x"), &Schleifenfelder::S1, "") << Punkt
            << QStringLiteral("Feld „Breite der Spule“ (S1): '' ist kein gültiger Gleitkommawert.");
        QTest::newRow("decimals in n") << rechteck("1000", "2000", QStringLiteral("2.5")) << Punkt
                                       << QStringLiteral("Feld „Anzahl Windungen“ (n): '2.5' ist kein gültiger Integerwert.");
        // An empty QString inside the optional is a blank field, not the request to search.
        QTest::newRow("empty n") << rechteck("1000", "2000", QString()) << Punkt
                                 << QStringLiteral("Feld „Anzahl Windungen“ (n): '' ist kein gültiger Integerwert.");
        QTest::newRow("grouped cross-section") << mit(rechteck3, &Schleifenfelder::F, "1,256.640") << Punkt
                                               << QStringLiteral("Feld „Querschnitt des Kupfers“ (F): '1,256.640' ist kein "
                                                                 "gültiger Gleitkommawert.");
        QTest::newRow("lead without a symbol") << mit(rechteck3, &Schleifenfelder::zuleitung, "-") << Punkt
                                               << QStringLiteral("Feld „Zuleitung“: '-' ist kein gültiger Gleitkommawert.");
        // 1000 and 2000 read the same under both separators, so the first field to fail is the
        // diameter, whose default was filled in as 0,798.
        QTest::newRow("decimal point under the comma")
            << rechteck("1000", "2000", QStringLiteral("3"), "0", Komma) << Punkt
            << QStringLiteral("Feld „Durchmesser des Kupfers“ (d): '0,798' ist kein gültiger Gleitkommawert.");
        QTest::newRow("round diameter") << mit(rund("1000", QStringLiteral("3")), &Schleifenfelder::D, ".5.") << Punkt
                                        << QStringLiteral("Feld „Durchmesser der Spule“ (D): '.5.' ist kein gültiger "
                                                          "Gleitkommawert.");
    }
    void aFieldThatDoesNotReadIsNamed()
    {
        QFETCH(Schleifenfelder, felder);
        QFETCH(Separatoren, separatoren);
        QFETCH(QString, text);

        const Schleifenergebnis e = rechneSchleife(felder, separatoren);
        QVERIFY(e.lesefehler);
        QCOMPARE(e.lesefehler->text(), text);
        QCOMPARE(e.grund(), text);
        // A field that does not read stops the whole calculation: there are no rows, not even with
        // dashes, and no numbers or warnings.
        QVERIFY(e.zeilen.isEmpty());
        QVERIFY(!e.formel_uH && !e.exakt_uH && e.warnungen.isEmpty());
    }

    void emptyLeadReadsAsNone()
    {
        // A blank lead counts as 0 m, so the total equals the coil's 0.643 Ω; a blank n is an
        // error instead.
        const Schleifenergebnis e = rechneSchleife(rechteck("1000", "2000", QStringLiteral("3"), ""), Punkt);
        QVERIFY2(e.vollstaendig(), qPrintable(e.grund()));
        QCOMPARE(e.widerstandGesamtText, QStringLiteral("0.643"));
    }

    void sheetCarriesTheRowsAndTheTurnsFound()
    {
        const Schleifenfelder felder = rechteck("1000", "2000", std::nullopt, "100");
        const Schleifenergebnis e = rechneSchleife(felder, Punkt);
        const Schleifenblatt blatt = schleifenblattFuer(felder, e, QDateTime(QDate(2025, 3, 14), QTime(9, 5)));
        // The fields hold no number of turns; the sheet and its file name take the 5 that the
        // search found.
        QCOMPARE(blatt.windungen, QStringLiteral("5"));
        QCOMPARE(vorgeschlagenerDateiname(blatt), QStringLiteral("Schleife_1000x2000_n5.pdf"));
        QCOMPARE(blatt.s1_mm, 1000.0);
        QCOMPARE(blatt.s2_mm, 2000.0);
        // Compared before the loop, because a failed QCOMPARE leaves the function and the index
        // then cannot run past the sheet's rows.
        QCOMPARE(blatt.ergebnisse.size(), e.zeilen.size());
        for (qsizetype i = 0; i < e.zeilen.size(); ++i)
            QCOMPARE(blatt.ergebnisse[i].wert, e.zeilen[i].wert);
        QCOMPARE(blatt.eingaben.size(), 7);
        // The order of the inputs is fixed: spacing at index 4, turns at index 5.
        QCOMPARE(blatt.eingaben[5].bezeichnung, QStringLiteral("Anzahl Windungen n"));
        QCOMPARE(blatt.eingaben[5].wert, QStringLiteral("5"));
        QCOMPARE(blatt.eingaben[4].bezeichnung, QStringLiteral("Draht Abstand S (mm)"));
    }

    void sheetIsRefusedWithTheReason_data()
    {
        QTest::addColumn<Schleifenfelder>("felder");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("table error") << rechteck("1000", "2000", QStringLiteral("1001"))
                                     << QStringLiteral("Kein Schleifenblatt: Tabellen Fehler: keine Berechnung");
        QTest::newRow("unreadable field") << rechteck("1000", "x", QStringLiteral("3"))
                                          << QStringLiteral("Kein Schleifenblatt: Feld „Länge der Spule“ (S2): 'x' ist "
                                                            "kein gültiger Gleitkommawert.");
        // The window shows no message for this input, yet the sheet is refused: it needs both
        // computations complete.
        QTest::newRow("only the exact value missing") << rechteck("1000", "2000", QStringLiteral("3"), "-5")
                                                      << QStringLiteral("Kein Schleifenblatt: Die Zuleitung darf nicht "
                                                                        "negativ sein");
    }
    void sheetIsRefusedWithTheReason()
    {
        QFETCH(Schleifenfelder, felder);
        QFETCH(QString, meldung);
        try {
            schleifenblattFuer(felder, rechneSchleife(felder, Punkt), QDateTime::currentDateTime());
            // Reached only when nothing was thrown. QFAIL leaves the function, so the test can
            // pass only through the handler below.
            QFAIL("no failure");
        } catch (const Fehler& f) {
            QCOMPARE(f.art(), FehlerArt::KeinSchleifenblatt);
            QCOMPARE(QString::fromUtf8(f.what()), meldung);
        }
    }
};

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(SchleifenrechnungTest)
#include "SchleifenrechnungTest.moc"
