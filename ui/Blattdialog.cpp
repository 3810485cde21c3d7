// SPDX-License-Identifier: GPL-3.0-or-later
#include "Blattdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

namespace tarvel {

QString speichereSchleifenblatt(QWidget* eltern, Schleifenblatt blatt)
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QFileDialog dialog(eltern, QStringLiteral("Schleifenblatt als PDF speichern"), ordner,
                       QStringLiteral("PDF-Dokumente (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SchleifenblattDialog"));
    // Qt's own dialog: only it takes the extra row for the site.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(vorgeschlagenerDateiname(blatt));

    auto* einbauort = new QLineEdit(&dialog);
    einbauort->setObjectName(QStringLiteral("Einbauort"));
    einbauort->setPlaceholderText(QStringLiteral("leer lassen für eine Linie zum Eintragen"));
    auto* beschriftung = new QLabel(QStringLiteral("&Einbauort:"), &dialog);
    beschriftung->setBuddy(einbauort);
    auto* raster = qobject_cast<QGridLayout*>(dialog.layout());
    if (raster) {
        const int zeile = raster->rowCount();
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(einbauort, zeile, 1, 1, raster->columnCount() - 1);
    } else {
        // Another layout in a later Qt: the sheet then leaves the line to write on.
        beschriftung->hide();
        einbauort->hide();
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString pfad = dialog.selectedFiles().constFirst();
    blatt.einbauort = einbauort->text().trimmed();
    schreibeSchleifenblatt(blatt, pfad);
    return pfad;
}

}  // namespace tarvel
