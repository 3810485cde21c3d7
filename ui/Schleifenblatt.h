// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet: a one-page A4 PDF of a loop as planned, for the
// installer's records. The caller hands over every value already as the
// text the windows show (their formats, the decimal separator in force);
// this module only lays the texts out and draws the loop.

#include "Schleifenrechnung.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvel {

struct Schleifenblatt {
    enum class Form { Rechteck, Rund };

    // One row of a table: the label with its unit, and the value's text.
    struct Zeile {
        QString bezeichnung;
        QString wert;
    };

    Form form = Form::Rechteck;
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

// "Schleife_1000x2000_n5.pdf", "Schleife_D1000_n7.pdf": from the sizes and
// the turns as the fields show them, a decimal comma as a point, and
// nothing but ASCII letters, digits, '.', '-' and '_' kept. The site never
// goes into the name.
QString vorgeschlagenerDateiname(const Schleifenblatt& blatt);

} // namespace tarvel
