// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a coil picture becomes what its control shows. The build stretches
// the pictures to the sizes the windows show them with these same steps
// (stretch_pictures), so that the program scales nothing at start.

#include <QImage>
#include <QSize>
#include <QString>

namespace tarvel {

// A PNG file or resource, read as PNG without asking the image format
// plugins: asking them would load every one of them and their libraries.
QImage readPng(const QString& path);

// White made transparent: one palette entry, since the pictures hold four
// colours. The result is an 8-bit palette image.
QImage withTransparentWhite(const QImage& bild);

// Stretched to the size, smoothly, ignoring the aspect ratio; premultiplied ARGB32.
QImage stretched(const QImage& bild, QSize groesse);

// The name of the picture stretched by the build, under the resource prefix /shown.
QString stretchedPictureName(int index, QSize groesse);

} // namespace tarvel
