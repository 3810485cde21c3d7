// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the three windows as the README shows them:
//   window_pictures <folder>
// writes main-window.png, rechteck.png (after " n = ?") and rund.png.

#include "WindowRendering.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir ordner(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    for (const WindowPicture& bild : renderWindows())
        if (!bild.bild.save(ordner.filePath(bild.file)))
            return 1;
    return 0;
}
