// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: stretches the coil pictures to the sizes the windows
// show them, as the program would at run time, and writes each as raw
// premultiplied ARGB32 in this machine's byte order, which needs no decoder:
//   stretch_pictures <out folder> <folder of spuleN.png> N:WxH...
// writes <out folder>/spuleN-WxH.argb for each N:WxH.

#include "PictureScaling.h"

#include <QDir>
#include <QSaveFile>
#include <QRegularExpression>

#include <cstdio>

using namespace tarvel;

namespace {

int fail(const QString& meldung)
{
    std::fprintf(stderr, "stretch_pictures: %s\n", qPrintable(meldung));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4)
        return fail(QStringLiteral("usage: stretch_pictures <out folder> <picture folder> N:WxH..."));
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    const QDir quelle(QString::fromLocal8Bit(argv[2]));
    if (!ziel.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make ") + ziel.path());
    static const QRegularExpression muster(QStringLiteral(R"(^(\d+):(\d+)x(\d+)$)"));
    for (int i = 3; i < argc; ++i) {
        const QString angabe = QString::fromLocal8Bit(argv[i]);
        const auto teile = muster.match(angabe);
        if (!teile.hasMatch())
            return fail(QStringLiteral("not N:WxH: ") + angabe);
        const int index = teile.captured(1).toInt();
        const QSize groesse(teile.captured(2).toInt(), teile.captured(3).toInt());
        const QString pfad = quelle.filePath(QStringLiteral("spule%1.png").arg(index));
        const QImage bild = readPng(pfad);
        if (bild.isNull())
            return fail(QStringLiteral("cannot read ") + pfad);
        const QImage gestreckt = stretched(withTransparentWhite(bild), groesse);
        QSaveFile datei(ziel.filePath(stretchedPictureName(index, groesse)));
        const auto laenge = static_cast<qint64>(gestreckt.sizeInBytes());
        if (!datei.open(QIODevice::WriteOnly) ||
            datei.write(reinterpret_cast<const char*>(gestreckt.constBits()), laenge) != laenge || !datei.commit())
            return fail(QStringLiteral("cannot write ") + datei.fileName());
    }
    return 0;
}
