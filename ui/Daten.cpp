// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daten.h"

#include "Meldungen.h"
#include "QtText.h"
#include "RawPictures.h"
#include "Schrift.h"

#include <QMessageBox>

namespace tarvel {

// Holds the coil pictures the windows share and shows error messages in a modal box. A ready-made
// picture of the wanted size is preferred; otherwise the PNG is read on first use, kept and
// stretched. sharedPictures gives null while DataM is unset.
TDataM* DataM = nullptr;

const PictureList* sharedPictures()
{
    return DataM ? &DataM->SpulenBilder : nullptr;
}

const QImage& PictureList::bild(int index) const
{
    // A reference into the cache, so the assignment below fills it. A negative index becomes a
    // huge std::size_t, which at() rejects.
    QImage& bild = m_bilder.at(static_cast<std::size_t>(index));
    if (bild.isNull())
        bild = withTransparentWhite(readPng(QStringLiteral(":/spule%1.png").arg(index)));
    return bild;
}

QImage PictureList::shown(int index, QSize groesse) const
{
    if (QImage fertig = rawPicture(rawCoilPicture(index, groesse), groesse); !fertig.isNull())
        return fertig;
    return stretched(bild(index), groesse);
}

void ErrorMessageBox::Execute(const QString& text) const
{
    // No parent: the box centres itself on the screen.
    QMessageBox box(QMessageBox::Critical, qt(meldung::TitelFehlermeldung), text, QMessageBox::Ok);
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
