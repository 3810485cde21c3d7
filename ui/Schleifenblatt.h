// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet: a one-page A4 PDF of a loop as planned, for the
// installer's records. The caller hands over every value already as the
// text the windows show (their formats, the decimal separator in force);
// this module only lays the texts out and draws the loop.

#include "Abnahme.h"
#include "Kanalrechnung.h"
#include "Schleifenrechnung.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// The loop's detector channel, for the sheet of a channel: the row of loops
// is drawn instead of the one loop.
struct Kanalblatt {
    std::int32_t schleifen = 1;
    double luecke_mm = 0;  // to draw the gaps to scale
    QString luecke;        // as its field shows it, for the dimension label
    Schaltung schaltung = Schaltung::Reihe;
    Wicklung wicklung = Wicklung::Gleich;
};

struct Schleifenblatt {
    // One row of a table: the label with its unit, and the value's text.
    struct Zeile {
        QString bezeichnung;
        QString wert;
    };

    Schleifenform form = Schleifenform::Rechteck;
    // mm, to draw the loop to scale: S1 across, S2 down; D for the round loop.
    double s1_mm = 0;
    double s2_mm = 0;
    double d_mm = 0;
    // The same sizes as the fields show them, for the dimension labels.
    QString s1;
    QString s2;
    QString d;
    QString windungen;

    QString einbauort;  // may be empty: the sheet then leaves a line to write on
    QDateTime zeitpunkt;
    QList<Zeile> eingaben;
    QList<Zeile> ergebnisse;
    QStringList warnungen;  // only those that are on, in words
    QString version;
    QString geometrie;  // the geometry the exact value assumes
    QString zuleitung;  // the lead's length (m) as its field shows it, for the sketch

    // What the measurements are judged against: the exact inductance at
    // the detector and the computed total resistance.
    std::optional<double> detektor_uH;
    std::optional<double> widerstandGesamt_ohm;
    Separatoren separatoren;  // of the sheet's numbers
    Abnahme abnahme;
    // Set: the sheet of the channel. Its results, warnings and the values
    // the measurements are judged against are then the channel's.
    std::optional<Kanalblatt> kanal;
};

// The sheet as a PDF, made in memory. Fails with Fehler for a loop without
// a positive, finite size to draw.
QByteArray schleifenblattPdf(const Schleifenblatt& blatt);

// Writes the sheet to `pfad` all or nothing, as ersetzeDateiGanz: only to a
// regular file or a new name (a link to a regular file writes that file),
// and on failure nothing is left and an existing file untouched. Fails with
// Fehler and a German message naming the file and the reason; a loop that
// cannot be drawn fails before any file is touched.
void schreibeSchleifenblatt(const Schleifenblatt& blatt, const QString& pfad);

// The sheet of a loop computed. Fails with Fehler (KeinSchleifenblatt) and
// "Kein Schleifenblatt: <reason>" when a value is missing.
Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt);

// The sheet of the loop's channel: the loop's inputs and the channel's, the
// channel's values and warnings. Fails as the loop's sheet, with the
// channel's reason where it has no values.
Schleifenblatt schleifenblattFuer(const Schleifenergebnis& schleife, const Kanalergebnis& kanal,
                                  const QDateTime& zeitpunkt);

// "Schleife_1000x2000_n5.pdf", "Schleife_Hauptstrasse_Spur_2_D1000_n7.pdf",
// "Kanal_4_Schleifen_2000x2000_n3.pdf": the site where one is given, the sizes and the turns as the fields show
// them, a decimal comma as a point, and nothing but ASCII letters, digits,
// '.', '-' and '_' kept.
QString vorgeschlagenerDateiname(const Schleifenblatt& blatt);

} // namespace tarvel
