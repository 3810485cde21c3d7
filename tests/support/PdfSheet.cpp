// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfSheet.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

// Reads a finished PDF back through poppler's command-line tools, as text or as page images.
// sheetText folds all white space to single spaces and passes the tool's exit code on, so the
// caller has to check it.
Result sheetText(const QString& pdf)
{
    Result text = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    text.out = text.out.simplified();
    return text;
}

void verifyContainsAll(const QString& text, const QStringList& pieces)
{
    for (const QString& piece : pieces)
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" missing in: ") + text));
}

void verifyOneA4Page(const QString& pdf)
{
    QTemporaryDir pages;
    const Result render = runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"),
                                                                  QStringLiteral("-png"), pdf,
                                                                  pages.filePath(QStringLiteral("seite"))});
    QCOMPARE(render.exitCode, 0);
    const QStringList seiten = QDir(pages.path()).entryList({QStringLiteral("seite*.png")});
    QCOMPARE(seiten.size(), 1);
    const QImage seite(pages.filePath(seiten.first()));
    // A4 is 210 x 297 mm: 210 / 25.4 * 20 = 165.4 and 297 / 25.4 * 20 = 233.9 pixels, with one
    // pixel of tolerance for rounding.
    QVERIFY(std::abs(seite.width() - 165) <= 1);
    QVERIFY(std::abs(seite.height() - 234) <= 1);
}
