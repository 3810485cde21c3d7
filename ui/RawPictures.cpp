// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawPictures.h"

#include <QImageReader>
#include <QResource>

#include <cstring>

namespace tarvel {

// Supplies pictures to the interface in two ways: decoded from PNG, made transparent and scaled,
// or taken as finished pixels from an uncompressed resource. The raw way trusts no header, so the
// byte count must match the asked size.
QImage readPng(const QString& path)
{
    QImageReader leser(path, "png");
    leser.setAutoDetectImageFormat(false);
    return leser.read();
}

QImage withTransparentWhite(const QImage& bild)
{
    // Only the colour table changes afterwards; the pixel indices stay as they are.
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

QImage rawPicture(const QString& resource, QSize groesse)
{
    const QResource datei(resource);
    const qsizetype zeile = qsizetype(groesse.width()) * 4;
    // Raw data has four bytes per pixel: 10 by 5 pixels need exactly 200 bytes.
    if (!datei.isValid() || datei.compressionAlgorithm() != QResource::NoCompression ||
        datei.size() != zeile * groesse.height())
        return {};
    // In place where the data is 32-bit aligned, as QImage needs it.
    if (reinterpret_cast<quintptr>(datei.data()) % alignof(quint32) == 0)
        return {datei.data(), groesse.width(), groesse.height(), zeile, QImage::Format_ARGB32_Premultiplied};
    QImage kopie(groesse, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(kopie.bits(), datei.data(), static_cast<std::size_t>(datei.size()));
    return kopie;
}

QString rawCoilPicture(int index, QSize groesse)
{
    return QStringLiteral(":/shown/spule%1-%2x%3.argb").arg(index).arg(groesse.width()).arg(groesse.height());
}

} // namespace tarvel
