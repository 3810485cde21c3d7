// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet painted: a one-page A4 PDF of what the model's sheet
// holds. Only lays its texts out and draws the loop and the plots.

#include "Anlage.h"
#include "QtText.h"
#include "Schleifenblatt.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tarvel {

// The moment as the sheet states it, to the minute.
inline Ortszeit ortszeitVon(const QDateTime& zeit)
{
    return {.tag = tagVon(zeit.date()).value_or(std::chrono::year_month_day{}),
            .stunde = zeit.time().hour(),
            .minute = zeit.time().minute()};
}

// The sheet as a PDF, made in memory. Fails with Fehler for a loop without
// a positive, finite size to draw.
QByteArray schleifenblattPdf(const Schleifenblatt& blatt);

// Writes the sheet to `pfad` all or nothing, as ersetzeDateiGanz: only to a
// regular file or a new name (a link to a regular file writes that file),
// and on failure nothing is left and an existing file untouched. Fails with
// Fehler and a German message naming the file and the reason; a loop that
// cannot be drawn fails before any file is touched.
void schreibeSchleifenblatt(const Schleifenblatt& blatt, const QString& pfad);

// A site's record as one PDF: the summary's pages, then each loop's sheet.
// Fails as the loop's sheet, before any file is touched where a loop
// cannot be drawn; written all or nothing as the loop's sheet.
QByteArray anlagenPdf(const Anlagenuebersicht& uebersicht, const std::vector<Schleifenblatt>& blaetter);
void schreibeAnlagenPdf(const Anlagenuebersicht& uebersicht, const std::vector<Schleifenblatt>& blaetter,
                        const QString& pfad);

} // namespace tarvel
