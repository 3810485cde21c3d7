// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: writes a picture as raw premultiplied ARGB32 in this
// machine's byte order, rows without gaps, which needs no decoder.
//   make_raw_pictures coil <spuleN.png> <W>x<H> <out>
//     a coil picture as a picture control of that size shows it, made by
//     the program's own steps
//   make_raw_pictures icon <icon.png> <out>
//     an icon size as it is

#include "RawPictures.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

using namespace tarvel;

namespace {

int fail(const QString& meldung)
{
    std::fprintf(stderr, "make_raw_pictures: %s\n", qPrintable(meldung));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const QString art = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool spule = art == QStringLiteral("coil") && argc == 5;
    if (!spule && !(art == QStringLiteral("icon") && argc == 4))
        return fail(QStringLiteral("usage: make_raw_pictures coil <in.png> <W>x<H> <out> | icon <in.png> <out>"));

    const QString quelle = QString::fromLocal8Bit(argv[2]);
    const QImage bild = readPng(quelle);
    if (bild.isNull())
        return fail(QStringLiteral("cannot read ") + quelle);
    QImage roh;
    if (spule) {
        static const QRegularExpression muster(QStringLiteral(R"(^(\d+)x(\d+)$)"));
        const auto groesse = muster.match(QString::fromLocal8Bit(argv[3]));
        if (!groesse.hasMatch())
            return fail(QStringLiteral("not a size WxH: ") + QString::fromLocal8Bit(argv[3]));
        roh = stretched(withTransparentWhite(bild), QSize(groesse.captured(1).toInt(), groesse.captured(2).toInt()));
    } else {
        roh = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    QSaveFile datei(QString::fromLocal8Bit(argv[argc - 1]));
    const auto laenge = static_cast<qint64>(roh.sizeInBytes());
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(reinterpret_cast<const char*>(roh.constBits()), laenge) != laenge || !datei.commit())
        return fail(QStringLiteral("cannot write ") + datei.fileName());
    return 0;
}
