// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wertetabelle.h"

#include "Detailfenster.h"
#include "Farben.h"
#include "Fenstertexte.h"
#include "QtText.h"

#include <QFormLayout>
#include <QLabel>

namespace tarvel {

Wertetabelle::Wertetabelle(QWidget* parent) : QWidget(parent)
{
    auto* zeilen = new QFormLayout(this);
    zeilen->setContentsMargins(0, 0, 0, 0);
}

void Wertetabelle::zeige(const std::vector<Zeile>& zeilen, const std::vector<bool>& warnt)
{
    auto* layout = static_cast<QFormLayout*>(this->layout());
    const auto zeilenzahl = static_cast<qsizetype>(zeilen.size());
    while (Zahlen.size() < zeilenzahl) {
        auto* bezeichnung = textLabel(this);
        auto* zahl = textLabel(this);
        bezeichnung->setWordWrap(false);
        zahl->setWordWrap(false);
        zahl->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addRow(bezeichnung, zahl);
        Bezeichnungen << bezeichnung;
        Zahlen << zahl;
    }
    // The rows a computation of fewer values does not have go, and come back;
    // made while the window is shown, a row is visible now, not after the next event.
    for (qsizetype i = 0; i < Zahlen.size(); ++i)
        layout->setRowVisible(static_cast<int>(i), i < zeilenzahl);
    for (qsizetype i = 0; i < zeilenzahl; ++i) {
        const auto zeile = static_cast<std::size_t>(i);
        Bezeichnungen[i]->setText(qt(zeilen[zeile].bezeichnung));
        Zahlen[i]->setText(qt(zeilen[zeile].wert));
        // The label gives the value's meaning; its name stays the value.
        QString beschreibung = qt(zeilen[zeile].bezeichnung);
        if (zeile < warnt.size()) {
            const QColor farbe = warnt[zeile] ? clRed : clBlack;
            setFontColour(*Bezeichnungen[i], farbe);
            setFontColour(*Zahlen[i], farbe);
            if (warnt[zeile])
                beschreibung += qt(fenstertext::WarnungZusatz);
        }
        Zahlen[i]->setAccessibleDescription(beschreibung);
    }
}

} // namespace tarvel
