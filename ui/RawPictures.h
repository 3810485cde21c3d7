// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures the build prepares as raw premultiplied ARGB32, so that the
// program paints them straight from its file, with nothing to decode or
// scale at start, and the steps that make them (make_raw_pictures).

#include <QImage>
#include <QSize>
#include <QString>

namespace tarvel {

// A PNG file or resource, read as PNG without asking the image format
// plugins: asking them would load every one of them and their libraries.
QImage readPng(const QString& path);

// White made transparent: one palette entry, since the coil pictures hold
// four colours. The result is an 8-bit palette image.
QImage withTransparentWhite(const QImage& bild);

// Stretched to the size, smoothly, ignoring the aspect ratio: what a
// picture control of that size shows.
QImage stretched(const QImage& bild, QSize groesse);

// The raw picture of the resource, used in place, or a null image if there
// is no such resource of exactly this size.
QImage rawPicture(const QString& resource, QSize groesse);

// The resource of the coil picture the build stretched to this size.
QString rawCoilPicture(int index, QSize groesse);

} // namespace tarvel
