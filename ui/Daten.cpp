// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daten.h"

#include "Schrift.h"

#include <QMessageBox>

namespace tarvel {

TDataM* DataM = nullptr;

const PictureList* sharedPictures()
{
    return DataM ? &DataM->SpulenBilder : nullptr;
}

const QImage& PictureList::bild(int index) const
{
    QImage& bild = m_bilder.at(static_cast<std::size_t>(index));
    if (bild.isNull()) {
        // Stored with a palette of four colours: white becomes transparent
        // by one palette entry, not pixel by pixel.
        bild = QImage(QStringLiteral(":/spule%1.png").arg(index)).convertToFormat(QImage::Format_Indexed8);
        QList<QRgb> farben = bild.colorTable();
        for (QRgb& farbe : farben)
            if (farbe == qRgb(255, 255, 255))
                farbe = qRgba(0, 0, 0, 0);
        bild.setColorTable(farben);
    }
    return bild;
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
