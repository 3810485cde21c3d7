// SPDX-License-Identifier: GPL-3.0-or-later
// The windows look exactly as the README's pictures show them: each window
// rendered offscreen is compared pixel by pixel with its picture in docs/.

#include "WindowRendering.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QtTest>

// Renders all windows through renderWindows and holds each picture against the file of the same
// name in the source tree's docs folder. Both sides are first brought to one pixel format, so a
// PNG stored in another format does not count as a difference. The first picture that fails ends
// the test function, so later ones are then not compared.
class WindowPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { verifyNoWindowLeftOpen(); }

    void everyWindowIsPixelIdenticalToItsPicture()
    {
        const QDir docs(QStringLiteral(TARVEL_SOURCE_DIR "/docs"));
        for (const WindowPicture& gerendert : renderWindows()) {
            const QString pfad = docs.filePath(gerendert.file);
            const QImage erwartet(pfad);
            QVERIFY2(!erwartet.isNull(), qPrintable(QStringLiteral("cannot read ") + pfad));
            const QImage ist = gerendert.bild.convertToFormat(QImage::Format_ARGB32);
            const QImage soll = erwartet.convertToFormat(QImage::Format_ARGB32);
            // Must come before the loops: they run over the expected size and would read outside a
            // smaller rendering.
            QCOMPARE(ist.size(), soll.size());
            // The post-increment yields 0 only at the first mismatch, so `erste` keeps the topmost
            // one, leftmost in its row, while the count goes on.
            int abweichend = 0;
            QPoint erste(-1, -1);
            for (int y = 0; y < soll.height(); ++y)
                for (int x = 0; x < soll.width(); ++x)
                    if (ist.pixel(x, y) != soll.pixel(x, y) && abweichend++ == 0)
                        erste = {x, y};
            if (abweichend > 0)
                QFAIL(qPrintable(QStringLiteral("%1: %2 pixels differ, the first at %3,%4: #%5, not #%6")
                                     .arg(gerendert.file)
                                     .arg(abweichend)
                                     .arg(erste.x())
                                     .arg(erste.y())
                                     .arg(ist.pixel(erste), 8, 16, QLatin1Char('0'))
                                     .arg(soll.pixel(erste), 8, 16, QLatin1Char('0'))));
        }
    }
};

QTEST_MAIN(WindowPicturesTest)
#include "WindowPicturesTest.moc"
