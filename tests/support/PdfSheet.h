// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet read back by the poppler tools.

#include "ProgramRun.h"

#include <QString>
#include <QStringList>

// The sheet's words in drawing order (pdftotext -raw), wrapped labels joined
// again: compare words, not lines.
Result sheetText(const QString& pdf);

// Each piece somewhere in the text.
void verifyContainsAll(const QString& text, const QStringList& pieces);

// A renderer reads it as one page, A4: at 20 dpi 165 x 234 pixels.
void verifyOneA4Page(const QString& pdf);
