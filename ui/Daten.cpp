// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daten.h"

#include "PictureScaling.h"
#include "Schrift.h"

#include <QMessageBox>
#include <QResource>

#include <cstring>

namespace tarvel {

TDataM* DataM = nullptr;

const PictureList* sharedPictures()
{
    return DataM ? &DataM->SpulenBilder : nullptr;
}

const QImage& PictureList::bild(int index) const
{
    QImage& bild = m_bilder.at(static_cast<std::size_t>(index));
    if (bild.isNull())
        bild = withTransparentWhite(readPng(QStringLiteral(":/spule%1.png").arg(index)));
    return bild;
}

QImage PictureList::shown(int index, QSize groesse) const
{
    if (QImage fertig = prebuiltPicture(index, groesse); !fertig.isNull())
        return fertig;
    return stretched(bild(index), groesse);
}

QImage prebuiltPicture(int index, QSize groesse)
{
    const QResource datei(QStringLiteral(":/shown/") + stretchedPictureName(index, groesse));
    const qsizetype zeile = qsizetype(groesse.width()) * 4;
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

void ErrorMessageBox::Execute(const QString& meldung) const
{
    // No parent: the box centres itself on the screen.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), meldung, QMessageBox::Ok);
    box.setFont(schrift(Schrift::MsSansSerif, 11));
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

TDataM::TDataM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataM"));
}

} // namespace tarvel
