// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetektorkanalFenster.h"

#include "Blattdialog.h"
#include "Detailfenster.h"
#include "Farben.h"
#include "Fehlerbericht.h"
#include "Fenstertexte.h"
#include "Felder.h"
#include "ScreenFit.h"
#include "Spulenfenster.h"
#include "Wertetabelle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// Builds the caption of an input from its description and unit. An empty unit leaves the brackets
// out: "Abstand" with "m" gives "Abstand (m):", with no unit "Abstand:".
QString mitDoppelpunkt(std::u16string_view beschreibung, std::u16string_view einheit)
{
    QString text = qt(beschreibung);
    if (!einheit.empty())
        text += QStringLiteral(" (") + qt(einheit) + u')';
    return text + u':';
}

// The label of an input, its mnemonic before the letter `vor`'s first
// occurrence, with the input as its buddy.
QLabel* beschriftung(const QString& text, QChar vor, QWidget* eingabe, QWidget* parent)
{
    // The "&" goes in front of the found letter, so `vor` has to occur in the text. QLabel turns
    // it into an Alt shortcut that moves the focus to the buddy.
    QString mitKuerzel = text;
    mitKuerzel.insert(mitKuerzel.indexOf(vor), u'&');
    auto* label = new QLabel(mitKuerzel, parent);
    label->setBuddy(eingabe);
    return label;
}

// Stores each choice's enum value as the item's data next to its display name. gewaehlt() reads
// that data back, so the order of the items can change without changing what a choice means.
template <typename Wahl>
void fuelle(QComboBox& auswahl, std::initializer_list<Wahl> moeglichkeiten)
{
    for (const Wahl wahl : moeglichkeiten)
        auswahl.addItem(qt(name(wahl)), static_cast<int>(wahl));
}

// The cast holds only for a box that fuelle() filled with the same enum type. With no current item
// the data is invalid and toInt() gives 0, so the result is then the enumerator of value 0.
template <typename Wahl>
Wahl gewaehlt(const QComboBox& auswahl)
{
    return static_cast<Wahl>(auswahl.currentData().toInt());
}

}  // namespace

// Being a child of the coil window ties this window's lifetime to it, while Qt::Window still gives
// it a frame of its own. The constructor fills the inputs first and connects their signals last,
// so setting the start values triggers no calculation; the results appear through aktualisiere().
DetektorkanalFenster::DetektorkanalFenster(Spulenfenster& spulenfenster)
    : QWidget(&spulenfenster, Qt::Window),
      Schleife(textLabel(this)),
      Edit_Schleifen(new FloatInputField(this)),
      Edit_Luecke(new FloatInputField(this)),
      Auswahl_Schaltung(new QComboBox(this)),
      Auswahl_Wicklung(new QComboBox(this)),
      Meldung(textLabel(this)),
      Werte(new Wertetabelle(this)),
      Warnungen(textLabel(this)),
      Erlaeuterung(textLabel(this)),
      AlsPdf(new QPushButton(qt(fenstertext::AlsPdf), this)),
      m_spulenfenster(spulenfenster),
      m_spulenfensterObjekt(&spulenfenster)
{
    setObjectName(QStringLiteral("Detektorkanal"));
    setWindowTitle(qt(fenstertext::Detektorkanal));
    Schleife->setObjectName(QStringLiteral("Schleife"));
    Edit_Schleifen->setObjectName(QStringLiteral("Edit_Schleifen"));
    Edit_Luecke->setObjectName(QStringLiteral("Edit_Luecke"));
    Auswahl_Schaltung->setObjectName(QStringLiteral("Auswahl_Schaltung"));
    Auswahl_Wicklung->setObjectName(QStringLiteral("Auswahl_Wicklung"));
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Warnungen->setObjectName(QStringLiteral("Warnungen"));
    Erlaeuterung->setObjectName(QStringLiteral("Erlaeuterung"));
    AlsPdf->setObjectName(QStringLiteral("AlsPdf"));
    setFontColour(*Schleife, clGray);
    setFontColour(*Warnungen, clRed);
    setFontColour(*Erlaeuterung, clGray);

    // The start values come from a default-built Kanaleingabe, so the window keeps no second set
    // of defaults.
    const Kanaleingabe anfang;
    Edit_Schleifen->setText(qt(anfang.schleifen));
    Edit_Luecke->setText(qt(anfang.luecke));
    fuelle(*Auswahl_Schaltung, {Schaltung::Reihe, Schaltung::Parallel});
    fuelle(*Auswahl_Wicklung, {Wicklung::Gleich, Wicklung::Wechselnd});
    // The start choice is looked up by its stored enum value, not by its row.
    Auswahl_Schaltung->setCurrentIndex(Auswahl_Schaltung->findData(static_cast<int>(anfang.schaltung)));
    Auswahl_Wicklung->setCurrentIndex(Auswahl_Wicklung->findData(static_cast<int>(anfang.wicklung)));

    Edit_Schleifen->setAccessibleName(qt(beschreibung(Kanalfeld::Schleifen)));
    Edit_Luecke->setAccessibleName(qt(beschreibung(Kanalfeld::Luecke)));
    Auswahl_Schaltung->setAccessibleName(qt(fenstertext::Schaltung));
    Auswahl_Wicklung->setAccessibleName(qt(fenstertext::Wicklung));
    // These say more than the names.
    Edit_Schleifen->setAccessibleDescription(qt(fenstertext::SchleifenBeschreibung));
    Edit_Luecke->setAccessibleDescription(qt(fenstertext::LueckeBeschreibung));
    Auswahl_Wicklung->setAccessibleDescription(qt(fenstertext::WicklungBeschreibung));
    Schleife->setAccessibleDescription(qt(fenstertext::SchleifeBeschreibung));
    Meldung->setAccessibleDescription(qt(fenstertext::MeldungBeschreibung));
    Warnungen->setAccessibleDescription(qt(fenstertext::WarnungenBeschreibung));
    Erlaeuterung->setAccessibleDescription(qt(fenstertext::ErlaeuterungBeschreibung));

    auto* eingaben = new QFormLayout;
    eingaben->addRow(beschriftung(mitDoppelpunkt(beschreibung(Kanalfeld::Schleifen), zeichen(einheit(Kanalfeld::Schleifen))),
                                  u'A', Edit_Schleifen, this),
                     Edit_Schleifen);
    eingaben->addRow(beschriftung(mitDoppelpunkt(beschreibung(Kanalfeld::Luecke), zeichen(einheit(Kanalfeld::Luecke))), u'L',
                                  Edit_Luecke, this),
                     Edit_Luecke);
    eingaben->addRow(beschriftung(qt(fenstertext::Schaltung) + u':', u'S', Auswahl_Schaltung, this), Auswahl_Schaltung);
    eingaben->addRow(beschriftung(qt(fenstertext::Wicklung) + u':', u'W', Auswahl_Wicklung, this), Auswahl_Wicklung);
    // The maximum width is that of ten zeros in the field's own font plus 12 pixels, so it grows
    // with the font size.
    for (QLineEdit* feld : {static_cast<QLineEdit*>(Edit_Schleifen), static_cast<QLineEdit*>(Edit_Luecke)})
        feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(AlsPdf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Schleife);
    layout->addLayout(eingaben);
    layout->addSpacing(layout->spacing());
    for (QWidget* teil : std::initializer_list<QWidget*>{Meldung, Werte, Warnungen, Erlaeuterung})
        layout->addWidget(teil);
    layout->addLayout(knoepfe);
    // Always the size of what it shows: rows whole whatever appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window takes its size from its contents, so while the table shows, this minimum also
    // keeps the window, and the wrapped labels in it, from becoming narrow.
    Werte->setMinimumWidth(440);
    keepWhollyOnScreen(*this);

    // Each call puts its second widget right after its first, so the chain runs down the inputs
    // and ends at the button.
    setTabOrder(Edit_Schleifen, Edit_Luecke);
    setTabOrder(Edit_Luecke, Auswahl_Schaltung);
    setTabOrder(Auswahl_Schaltung, Auswahl_Wicklung);
    setTabOrder(Auswahl_Wicklung, AlsPdf);

    // Runs after each change of an input. While the window is hidden it does nothing; showEvent()
    // calculates again when the window appears, so edits made in between are not lost.
    const auto folge = [this] {
        guarded([this] {
            if (isVisible())
                aktualisiere();
        });
    };
    connect(AlsPdf, &QPushButton::clicked, this, [this] { guarded([this] { AlsPdfClick(); }); });
    // The coil window's own fields are followed too, because the loop is calculated from them.
    // Passing `this` as context ends the connections when this window is destroyed.
    for (QLineEdit* eingabe : spulenfenster.eingabefelder())
        connect(eingabe, &QLineEdit::textChanged, this, folge);
    for (QLineEdit* eingabe : {static_cast<QLineEdit*>(Edit_Schleifen), static_cast<QLineEdit*>(Edit_Luecke)})
        connect(eingabe, &QLineEdit::textChanged, this, folge);
    for (QComboBox* auswahl : {Auswahl_Schaltung, Auswahl_Wicklung})
        connect(auswahl, &QComboBox::currentIndexChanged, this, folge);
    // "Back" hides the channel with its coil window.
    spulenfenster.installEventFilter(this);
}

// Passes the two texts on as typed, without reading them as numbers, so bad input reaches
// rechneKanal() and comes back as a result that is not complete. The braces fill Kanaleingabe by
// position: a change in the order of its members has to be followed here.
Kanaleingabe DetektorkanalFenster::eingabe() const
{
    return {std::u16string(u16(Edit_Schleifen->text())), std::u16string(u16(Edit_Luecke->text())),
            gewaehlt<Schaltung>(*Auswahl_Schaltung), gewaehlt<Wicklung>(*Auswahl_Wicklung)};
}

// Calculates the loop from the coil window's fields and from it the channel, then shows either the
// values or the reason why there are none. The loop's description and the explanation are set in
// both cases.
void DetektorkanalFenster::aktualisiere()
{
    const Kanalergebnis e =
        rechneKanal(rechneSchleife(m_spulenfenster.modellMitFeldern(), Rechenart::Induktivitaet), eingabe());
    zeigeText(*Schleife, qt(e.schleife));
    zeigeText(*Erlaeuterung, qt(e.erlaeuterung));
    // The table is only hidden and keeps its old rows; they do not show again before zeige() has
    // replaced them.
    if (!e.vollstaendig()) {
        zeigeText(*Meldung, qt(e.grund));
        Werte->hide();
        Warnungen->hide();
        return;
    }

    Werte->zeige(e.zeilen, e.zeileWarnt);
    Meldung->hide();
    Werte->show();
    // One warning per line. Without warnings the joined text is empty, and zeigeText() then hides
    // the label, which also clears a warning from the calculation before.
    QStringList warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen << qt(warnung);
    zeigeText(*Warnungen, warnungen.join(u'\n'));
}

// Calculates afresh from the fields instead of taking over what is displayed. The same loop result
// goes into the channel and into the sheet, so the two parts of the sheet cannot differ.
void DetektorkanalFenster::AlsPdfClick()
{
    const Schleifenergebnis schleife = rechneSchleife(m_spulenfenster.modellMitFeldern(), Rechenart::Induktivitaet);
    speichereSchleifenblatt(this, schleifenblattFuer(schleife, rechneKanal(schleife, eingabe()),
                                                     ortszeitVon(QDateTime::currentDateTime())));
}

// Makes the values current however the window comes to be shown, since changes made while it was
// hidden were skipped.
void DetektorkanalFenster::showEvent(QShowEvent* event)
{
    aktualisiere();
    QWidget::showEvent(event);
}

// The print key clicks the button, so it takes the same guarded path as the mouse. Keys that are
// not handled go to the base class, which lets them travel on.
void DetektorkanalFenster::keyPressEvent(QKeyEvent* event)
{
    if (!detailfensterTaste(*this, *event, *AlsPdf))
        QWidget::keyPressEvent(event);
}

// Sees the coil window's events before that window does. It returns false each time, so the coil
// window still handles them itself. The comparison uses the address stored at construction and
// never calls into the coil window.
bool DetektorkanalFenster::eventFilter(QObject* watched, QEvent* event)
{
    versteckeMitSpulenfenster(*this, m_spulenfensterObjekt, watched, *event);
    return false;
}

DetektorkanalFenster& oeffneDetektorkanal(Spulenfenster& spulenfenster)
{
    return oeffneBeiSpulenfenster<DetektorkanalFenster>(spulenfenster);
}

}  // namespace tarvel
