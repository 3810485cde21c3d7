// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureScaling.h"

#include <QImageReader>

namespace tarvel {

// Loads a PNG, makes its white transparent and scales it, in that order: smooth scaling blends
// white into neighbouring colours, and the exact comparison with white would miss those shades.
QImage readPng(const QString& path)
{
    QImageReader leser(path, "png");
    leser.setAutoDetectImageFormat(false);
    return leser.read();
}

QImage withTransparentWhite(const QImage& bild)
{
    QImage palettenbild = bild.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> farben = palettenbild.colorTable();
    for (QRgb& farbe : farben)
        if (farbe == qRgb(255, 255, 255))
            farbe = qRgba(0, 0, 0, 0);
    palettenbild.setColorTable(farben);
    return palettenbild;
}

QImage stretched(const QImage& bild, QSize groesse)
{
    return bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString stretchedPictureName(int index, QSize groesse)
{
    // Index 0 at 217 by 313 gives spule0-217x313.argb; the build and the program must agree on
    // this pattern.
    return QStringLiteral("spule%1-%2x%3.argb").arg(index).arg(groesse.width()).arg(groesse.height());
}

} // namespace tarvel
