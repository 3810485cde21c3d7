// SPDX-License-Identifier: GPL-3.0-or-later
#include "Blattdialog.h"

#include "Blatttexte.h"
#include "Fehler.h"
#include "Meldungen.h"
#include "Felder.h"
#include "QtText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <optional>

namespace tarvel {

namespace {

// The record's fields of the dialog, each read when the dialog is accepted.
struct Abnahmefelder {
    // The pointers own nothing: the group box is the fields' parent, so they are valid as long as
    // the dialog lives.
    QLineEdit* gemessenL;
    QLineEdit* gemessenR;
    QLineEdit* isolation;
    QLineEdit* pruefspannung;
    QLineEdit* detektor;
    QLineEdit* kabel;
    QLineEdit* schlitztiefe;
    QLineEdit* verleger;
    QLineEdit* einbaudatum;
};

// A measurement as typed, with the separators in force; empty: none.
std::optional<double> messwert(const QLineEdit& feld, std::u16string_view name)
{
    // Blanks alone count as empty, which leaves a line to write on in the sheet.
    if (feld.text().trimmed().isEmpty())
        return std::nullopt;
    try {
        return LeseZahl(u16(feld.text().trimmed()), aktuelleSeparatoren());
    } catch (const Fehler& f) {
        // LeseZahl sees just the text, so its message is wrapped with the field's name to tell the
        // user which entry is meant.
        throw Fehler(FehlerArt::KeinSchleifenblatt, blatttext::Feldfehler(name, meldung::fuer(f)));
    }
}

// "14.03.2025" as people write it, or "2025-03-14"; empty: none.
QDate datum(const QLineEdit& feld)
{
    const QString text = feld.text().trimmed();
    if (text.isEmpty())
        return {};
    // The first form that gives a real day wins. "31.2.2025" has the right shape but is no day of
    // the calendar, so it ends in the error below.
    for (const QString& form : {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")})
        if (const QDate d = QDate::fromString(text, form); d.isValid())
            return d;
    throw Fehler(FehlerArt::KeinSchleifenblatt,
                 blatttext::Feldfehler(blatttext::FeldEinbaudatum, blatttext::KeinDatum(u16(text))));
}

// Builds the group with the record's fields, puts it below the rows already in the dialog's grid
// and returns the fields for abnahmeAus to read later.
Abnahmefelder abnahmeFelder(QFileDialog& dialog, QGridLayout& raster)
{
    auto* gruppe = new QGroupBox(qt(blatttext::DialogAbnahme), &dialog);
    auto* formular = new QGridLayout(gruppe);
    int platz = 0;
    // Makes a label and its field in the next free place and returns the field. Each call advances
    // `platz`, so the order of the calls is the order on screen.
    auto feld = [&](const std::u16string& beschriftung, const QString& name, std::u16string_view hinweis = {}) {
        auto* zeile = new QLineEdit(gruppe);
        zeile->setObjectName(name);
        zeile->setPlaceholderText(qt(hinweis));
        auto* label = new QLabel(qt(beschriftung), gruppe);
        label->setBuddy(zeile);
        // Two columns of label and field.
        formular->addWidget(label, platz / 2, (platz % 2) * 2);
        // Place 3, for example, is row 3 / 2 = 1 and the second pair, with the label in column 2
        // and the field in column 3.
        formular->addWidget(zeile, platz / 2, (platz % 2) * 2 + 1);
        ++platz;
        return zeile;
    };
    using namespace blatttext;
    // The braces are evaluated from left to right, so this order sets both the place on screen and
    // the member filled. It must match the order in Abnahmefelder: all members have the same type,
    // and the compiler would not notice a swap.
    const Abnahmefelder felder{
        feld(Beschriftung(FeldGemessenL, Mikrohenry), QStringLiteral("GemessenL")),
        feld(Beschriftung(FeldGemessenR, zeichen(Einheit::Ohm)), QStringLiteral("GemessenR")),
        feld(Beschriftung(FeldIsolation, Megaohm), QStringLiteral("Isolation")),
        feld(Beschriftung(FeldPruefspannung, Volt), QStringLiteral("Pruefspannung")),
        feld(std::u16string(AngabeDetektor), QStringLiteral("Detektor")),
        feld(std::u16string(AngabeKabel), QStringLiteral("Kabel")),
        feld(Beschriftung(FeldSchlitztiefe, zeichen(Einheit::Millimeter)), QStringLiteral("Schlitztiefe")),
        feld(std::u16string(AngabeVerleger), QStringLiteral("Verleger")),
        feld(Beschriftung(FeldEinbaudatum), QStringLiteral("Einbaudatum"), DatumsHinweis),
    };
    raster.addWidget(gruppe, raster.rowCount(), 0, 1, raster.columnCount());
    return felder;
}

// The first entry that cannot be read throws, so the caller gets either the whole record or none
// of it.
Abnahme abnahmeAus(const Abnahmefelder& felder)
{
    Abnahme a;
    a.gemessenL_uH = messwert(*felder.gemessenL, blatttext::FeldGemessenL);
    a.gemessenR_ohm = messwert(*felder.gemessenR, blatttext::FeldGemessenR);
    a.isolation_MOhm = messwert(*felder.isolation, blatttext::FeldIsolation);
    a.pruefspannung_V = messwert(*felder.pruefspannung, blatttext::FeldPruefspannung);
    a.detektor = u16(felder.detektor->text().trimmed());
    a.kabel = u16(felder.kabel->text().trimmed());
    a.schlitztiefe_mm = messwert(*felder.schlitztiefe, blatttext::FeldSchlitztiefe);
    a.verleger = u16(felder.verleger->text().trimmed());
    // An empty field arrives here as a null QDate.
    a.einbaudatum = tagVon(datum(*felder.einbaudatum));
    return a;
}

} // namespace

// Works on its own copy of the sheet, which the site's field changes while the dialog is open. The
// record is read after the dialog is accepted and before anything is written, so an unreadable
// entry throws without touching the file.
QString speichereSchleifenblatt(QWidget* eltern, Schleifenblatt blatt)
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not exist; the home folder then takes its place.
    if (!QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QFileDialog dialog(eltern, qt(blatttext::DialogTitel), ordner, qt(blatttext::DialogFilter));
    dialog.setObjectName(QStringLiteral("SchleifenblattDialog"));
    // Qt's own dialog: only it takes the extra rows for the site and the record.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added by Qt when the user types a name without a suffix.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(qt(vorgeschlagenerDateiname(blatt)));

    auto* einbauort = new QLineEdit(&dialog);
    einbauort->setObjectName(QStringLiteral("Einbauort"));
    einbauort->setPlaceholderText(qt(blatttext::DialogEinbauortHinweis));
    auto* beschriftung = new QLabel(qt(blatttext::DialogEinbauort), &dialog);
    beschriftung->setBuddy(einbauort);
    std::optional<Abnahmefelder> abnahme;
    if (auto* raster = qobject_cast<QGridLayout*>(dialog.layout())) {
        // Taken before the widgets are added, as adding them raises rowCount(); label and field
        // need the same row.
        const int zeile = raster->rowCount();
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(einbauort, zeile, 1, 1, raster->columnCount() - 1);
        // `abnahme` is set in this branch alone; without the fields the sheet keeps the record it
        // came with.
        abnahme = abnahmeFelder(dialog, *raster);
    } else {
        // Another layout in a later Qt: the sheet then leaves the lines to write on.
        beschriftung->hide();
        einbauort->hide();
    }
    // The proposed name follows the site, until the user names the file.
    QObject::connect(einbauort, &QLineEdit::textChanged, &dialog, [&dialog, &blatt](const QString& ort) {
        // Has to be worked out before the new site is stored: it is the name proposed last. If the
        // file name in the dialog differs from it, the user has chosen their own and it is left
        // alone.
        const QString bisher = qt(vorgeschlagenerDateiname(blatt));
        if (QFileInfo(dialog.selectedFiles().value(0)).fileName() != bisher)
            return;
        // Stored so that the next change is compared with the name proposed now.
        blatt.einbauort = u16(ort.trimmed());
        dialog.selectFile(qt(vorgeschlagenerDateiname(blatt)));
    });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString pfad = dialog.selectedFiles().constFirst();
    // Read again from the field, because the handler above stops storing the site once the user
    // has named the file.
    blatt.einbauort = u16(einbauort->text().trimmed());
    if (abnahme)
        blatt.abnahme = abnahmeAus(*abnahme);
    schreibeSchleifenblatt(blatt, pfad);
    return pfad;
}

}  // namespace tarvel
