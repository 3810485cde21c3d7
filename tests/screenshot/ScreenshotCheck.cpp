// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program on an X server, waits for its main window, saves
// a picture of it and checks the window's size and that both picture boxes
// show the copper orange; given a reference picture, also that the window
// looks exactly like it. Run under xvfb-run. It reports the window colour
// of the system theme it runs under itself, the program's environment.
//
// usage: screenshot_check <tarvel> <out.png> [<reference.png>]

#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

// The main window's place on the screen, from the X server's window tree.
std::optional<QRect> findMainWindow()
{
    const Result baum =
        runProgram(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}, {}, 5000);
    // The caption exactly: nothing may be appended to it.
    static const QRegularExpression zeile(QStringLiteral(R"re("MainForm":.*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))re"));
    const auto treffer = zeile.match(baum.out);
    if (!treffer.hasMatch())
        return std::nullopt;
    return QRect(treffer.captured(3).toInt(), treffer.captured(4).toInt(), treffer.captured(1).toInt(),
                 treffer.captured(2).toInt());
}

bool showsCopper(const QImage& bild, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.red() > 235 && c.green() > 100 && c.green() < 155 && c.blue() < 40)
                return true;
        }
    return false;
}

int fail(const char* why)
{
    std::fprintf(stderr, "screenshot check failed: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return fail("usage: screenshot_check <tarvel> <out.png> [<reference.png>]");

    QProcess tarvel;
    tarvel.setProcessChannelMode(QProcess::ForwardedChannels);
    tarvel.start(QString::fromLocal8Bit(argv[1]), {});
    if (!tarvel.waitForStarted())
        return fail("the program did not start");

    QImage bild;
    QRect fenster;
    QElapsedTimer uhr;
    uhr.start();
    // Until the window is there and painted.
    while (uhr.elapsed() < 20000) {
        QThread::msleep(100);
        const auto gefunden = findMainWindow();
        if (!gefunden)
            continue;
        fenster = *gefunden;
        bild = QGuiApplication::primaryScreen()->grabWindow(0, fenster.x(), fenster.y(), fenster.width(), fenster.height()).toImage();
        if (showsCopper(bild, {56, 88, 217, 313}) && showsCopper(bild, {344, 88, 217, 313}))
            break;
    }
    tarvel.terminate();
    tarvel.waitForFinished(5000);

    if (bild.isNull())
        return fail("no window captioned exactly \"MainForm\" appeared");
    bild.save(QString::fromLocal8Bit(argv[2]));
    if (fenster.size() != QSize(692, 523))
        return fail("the main window is not 692 x 523");
    if (!showsCopper(bild, {56, 88, 217, 313}))
        return fail("the left picture shows no copper");
    if (!showsCopper(bild, {344, 88, 217, 313}))
        return fail("the right picture shows no copper");
    if (argc == 4) {
        const QImage vorlage(QString::fromLocal8Bit(argv[3]));
        if (vorlage.isNull())
            return fail("the reference picture cannot be read");
        if (vorlage.convertToFormat(QImage::Format_RGB32) != bild.convertToFormat(QImage::Format_RGB32))
            return fail("the main window does not look like the reference");
    }
    std::printf("main window %dx%d at %d,%d; saved %s; theme window colour %s\n", fenster.width(), fenster.height(),
                fenster.x(), fenster.y(), argv[2],
                qPrintable(QGuiApplication::palette().color(QPalette::Window).name()));
    return 0;
}
