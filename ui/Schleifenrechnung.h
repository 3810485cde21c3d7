// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One loop computed as a coil window computes it, with the field
// computation beside it: for the details window, the command line and the
// loop sheet alike. It takes the loop as the texts of its fields, reads them
// by the reading rules and writes every value in the program's formats,
// both with the separators passed in. It needs no widget and no
// application object, and it never throws: a failure becomes the message
// the window would show.

#include "Schleifenblatt.h"
#include "Zahlentext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarvel {

enum class Schleifenform {
    Rechteck,
    Rund
};

// The inputs, in the order the buttons read them.
enum class Schleifenfeld {
    S1,
    S2,
    D,
    d,
    F,
    S,
    n,
    Zuleitung
};

// How the coil windows label a field.
struct Feldangabe {
    QString beschreibung;
    QString symbol;   // empty: none
    QString einheit;  // empty: none
};
Feldangabe angabe(Schleifenfeld feld);

// The texts a field gets from the other wire field when that is typed.
QString durchmesserZumQuerschnitt(double F, Separatoren separatoren);
QString querschnittZumDurchmesser(double d, Separatoren separatoren);

// The loop as its fields hold it.
struct Schleifenfelder {
    Schleifenform form = Schleifenform::Rechteck;
    QString S1, S2, D, d, F, S, zuleitung;
    std::optional<QString> n;  // none: the turns search gives the count, as " n = ?" does

    // The texts a coil window's opening writes (cross-section, diameter,
    // spacing and lead); the loop's size and n empty.
    static Schleifenfelder mitVorgaben(Schleifenform form, Separatoren separatoren);
};

// A field whose text does not read.
struct Lesefehler {
    Schleifenfeld feld;
    QString meldung;  // as the error report shows it

    // "Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert."
    QString text() const;
};

struct Schleifenergebnis {
    // A field that does not read: then nothing below is computed.
    std::optional<Lesefehler> lesefehler;

    // The sizes as read: mm, mm², m.
    struct Masse {
        double S1 = 0, S2 = 0, D = 0, d = 0, F = 0, S = 0, zuleitung = 0;
    } masse;

    // What the coil window shows after "L = ?" (n given) or after the turns
    // search (no n), as values and as its texts; empty where the window
    // shows none.
    std::optional<std::int32_t> windungen;
    std::optional<double> formel_uH;
    std::optional<double> widerstandSpule;   // Ω
    std::optional<double> widerstandGesamt;  // Ω, winding plus lead
    QString induktivitaetText;
    QString widerstandSpuleText;
    QString widerstandGesamtText;
    QString meldung;  // exactly as the window's box shows it; empty: none

    // The field computation for those turns, and both turns searches.
    std::optional<double> exakt_uH;
    std::optional<double> abweichung_prozent;  // (formula − exact)/exact
    std::optional<std::int32_t> windungenFormel;
    std::optional<std::int32_t> windungenExakt;
    std::optional<double> zuleitung_uH;  // estimated
    std::optional<double> detektor_uH;
    std::optional<double> schleifenanteil_prozent;
    QString feldMeldung;  // the first value of the field computation that failed, why; empty: none

    QStringList warnungen;  // those that are on, in words
    // Every result as "label, value" in the formats, a reason or "–" where
    // a value is missing; the same rows in the details window, on the
    // command line and on the sheet.
    QList<Schleifenblatt::Zeile> zeilen;
    QString geometrie;  // what the exact value assumes

    // Every value computed: nothing unreadable, no message.
    bool vollstaendig() const;
    // Why not: the first of the unreadable field, the window's message and
    // the field computation's.
    QString grund() const;
};

Schleifenergebnis rechneSchleife(const Schleifenfelder& felder, Separatoren separatoren);

// The inputs as the sheet lists them: "Breite der Spule S1 (mm)" and the
// text, n as typed or as the turns search found it.
QList<Schleifenblatt::Zeile> eingabeZeilen(const Schleifenfelder& felder, const Schleifenergebnis& ergebnis);

// The sheet of the loop. Fails with Fehler (KeinSchleifenblatt) and
// "Kein Schleifenblatt: <reason>" when a value is missing.
Schleifenblatt schleifenblattFuer(const Schleifenfelder& felder, const Schleifenergebnis& ergebnis,
                                  const QDateTime& zeitpunkt);

}  // namespace tarvel
