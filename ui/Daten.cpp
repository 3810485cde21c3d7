#include "Daten.h"

#include "Schrift.h"

#include <QMessageBox>

namespace tarvel {

TDataM* DataM = nullptr;

const QImage& PictureList::bild(int index) const
{
    QImage& bild = m_bilder.at(static_cast<std::size_t>(index));
    if (bild.isNull()) {
        bild = QImage(QStringLiteral(":/spule%1.png").arg(index)).convertToFormat(QImage::Format_ARGB32);
        const QRgb weiss = qRgb(255, 255, 255);
        for (int y = 0; y < bild.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x)
                if (zeile[x] == weiss)
                    zeile[x] = qRgba(0, 0, 0, 0);
        }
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
