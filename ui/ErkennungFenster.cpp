// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErkennungFenster.h"

#include "FeldrechnungFenster.h"
#include "Spulenfenster.h"
#include "Blattdialog.h"
#include "Detailfenster.h"
#include "Diagrammzeichnung.h"
#include "Erkennungstexte.h"
#include "Farben.h"
#include "Fenstertexte.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "ScreenFit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvel {

namespace texte = erkennungstext;

namespace {

QString feldMitEinheit(Erkennungsfeld feld)
{
    return qt(mitEinheit(feld));
}

// The label of an input, its mnemonic before the letter `vor`'s first
// occurrence, with the input as its buddy.
QLabel* beschriftet(const QString& text, QChar vor, QWidget* eingabe, QWidget* parent)
{
    // The colon is added before the mnemonic: "Tiefe (m)" with T becomes "&Tiefe (m):". The letter
    // has to occur in the text.
    QString mitKuerzel = text + u':';
    mitKuerzel.insert(mitKuerzel.indexOf(vor), u'&');
    auto* label = new QLabel(mitKuerzel, parent);
    label->setBuddy(eingabe);
    return label;
}

// A plain text label that stays on one line, so the column gets as wide as the value needs.
QLabel* wertLabel(QWidget* parent)
{
    auto* label = textLabel(parent);
    label->setWordWrap(false);
    return label;
}

// Makes an empty read-only table whose rows are selected whole; fuelleTafel() gives it its
// contents.
QTableWidget* tafel(std::u16string_view name, QWidget* parent)
{
    auto* t = new QTableWidget(parent);
    t->setAccessibleName(qt(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    // The hidden row header still decides the row height, so it is set there.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Equal minimum and maximum fix the height at eight text lines. Longer tables scroll, and the
    // window does not change its size with the number of rows.
    t->setMinimumHeight(t->fontMetrics().height() * 8);
    t->setMaximumHeight(t->fontMetrics().height() * 8);
    return t;
}

// Replaces the contents of a table, headings included. Columns and rows are set up before the
// headings and cells, because labels and items only take hold in columns and rows that exist.
void fuelleTafel(QTableWidget& t, const Wertetafel& tafel)
{
    t.setColumnCount(static_cast<int>(tafel.spalten.size()));
    QStringList koepfe;
    for (const auto& spalte : tafel.spalten)
        koepfe << qt(spalte);
    t.setHorizontalHeaderLabels(koepfe);
    t.setRowCount(static_cast<int>(tafel.zeilen.size()));
    for (std::size_t z = 0; z < tafel.zeilen.size(); ++z)
        for (std::size_t s = 0; s < tafel.zeilen[z].size(); ++s) {
            auto* zelle = new QTableWidgetItem(qt(tafel.zeilen[z][s]));
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the cell and deletes the one that was there, so filling
            // it again on each change does not pile up cells.
            t.setItem(static_cast<int>(z), static_cast<int>(s), zelle);
        }
}

}  // namespace

// Builds the inputs, then the results inside the container Werte, and connects the signals last,
// so that setting the start values calculates nothing. Plots, tables and value labels are children
// of Werte, which lets aktualisiere() show or hide them all at once. The coil window owns this
// window as its child.
ErkennungFenster::ErkennungFenster(Spulenfenster& spulenfenster)
    : QWidget(&spulenfenster, Qt::Window),
      Schleife(textLabel(this)),
      Auswahl_Schwelle(new QComboBox(this)),
      Edit_Felge(new FloatInputField(this)),
      Edit_Tiefe(new FloatInputField(this)),
      Meldung(textLabel(this)),
      Werte(new QWidget(this)),
      Radbild(new Diagrammanzeige(Werte)),
      Fahrzeugbild(new Diagrammanzeige(Werte)),
      Radtafel(tafel(texte::TafelRad, Werte)),
      Fahrzeugtafel(tafel(texte::TafelFahrzeuge, Werte)),
      Warnungen(textLabel(this)),
      Erlaeuterung(textLabel(this)),
      m_spulenfenster(spulenfenster),
      m_spulenfensterObjekt(&spulenfenster)
{
    setObjectName(QStringLiteral("Erkennung"));
    setWindowTitle(qt(texte::Fenstertitel));
    Auswahl_Schwelle->setObjectName(QStringLiteral("Auswahl_Schwelle"));
    Edit_Felge->setObjectName(QStringLiteral("Edit_Felge"));
    Edit_Tiefe->setObjectName(QStringLiteral("Edit_Tiefe"));
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Warnungen->setObjectName(QStringLiteral("Warnungen"));
    Erlaeuterung->setObjectName(QStringLiteral("Erlaeuterung"));
    Radtafel->setObjectName(QStringLiteral("Radtafel"));
    Fahrzeugtafel->setObjectName(QStringLiteral("Fahrzeugtafel"));
    setFontColour(*Schleife, clGray);
    setFontColour(*Warnungen, clRed);
    setFontColour(*Erlaeuterung, clGray);
    Meldung->setAccessibleDescription(qt(fenstertext::MeldungBeschreibung));
    Warnungen->setAccessibleDescription(qt(fenstertext::WarnungenBeschreibung));
    Erlaeuterung->setAccessibleDescription(qt(fenstertext::ErlaeuterungBeschreibung));
    Radbild->setAccessibleName(qt(texte::RadDiagramm));
    Fahrzeugbild->setAccessibleName(qt(texte::FahrzeugDiagramm));

    // The start values are written with the separators in use now, just as the user would type
    // them.
    const Separatoren sep = aktuelleSeparatoren();
    const Erkennungseingabe anfang = erkennungseingabe(sep);
    // The item shows the formatted step, while its data keeps the number itself; eingabe() reads
    // the data and need not take the percent sign off.
    for (const double stufe : Schwellenstufen)
        Auswahl_Schwelle->addItem(qt(FormatKurz(stufe, sep)) + QStringLiteral(" %"), stufe);
    // findData() looks for the exact number, so the default has to be one of the steps; otherwise
    // the index would be -1 and nothing would be selected.
    Auswahl_Schwelle->setCurrentIndex(Auswahl_Schwelle->findData(SchwelleVorgabe));
    Auswahl_Schwelle->setAccessibleName(qt(beschreibung(Erkennungsfeld::Schwelle)));
    Auswahl_Schwelle->setAccessibleDescription(qt(texte::SchwelleBeschreibung));
    Edit_Felge->setText(qt(anfang.felge));
    Edit_Tiefe->setText(qt(anfang.tiefe));
    Edit_Felge->setAccessibleName(qt(beschreibung(Erkennungsfeld::Felge)));
    Edit_Tiefe->setAccessibleName(qt(beschreibung(Erkennungsfeld::Tiefe)));
    auto* vorgabe = textLabel(this);
    vorgabe->setWordWrap(false);
    vorgabe->setText(qt(texte::VorgabeHinweis(FormatKurz(SchwelleVorgabe, sep))));
    setFontColour(*vorgabe, clGray);

    const int feldbreite = Edit_Felge->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12;
    auto* allgemein = new QFormLayout;
    auto* schwelle = new QHBoxLayout;
    schwelle->addWidget(Auswahl_Schwelle);
    schwelle->addWidget(vorgabe);
    allgemein->addRow(beschriftet(feldMitEinheit(Erkennungsfeld::Schwelle), u'A', Auswahl_Schwelle, this), schwelle);
    allgemein->addRow(beschriftet(feldMitEinheit(Erkennungsfeld::Felge), u'F', Edit_Felge, this), Edit_Felge);
    allgemein->addRow(beschriftet(feldMitEinheit(Erkennungsfeld::Tiefe), u'T', Edit_Tiefe, this), Edit_Tiefe);
    for (QLineEdit* feld : {static_cast<QLineEdit*>(Edit_Felge), static_cast<QLineEdit*>(Edit_Tiefe)})
        feld->setMaximumWidth(feldbreite);

    auto* fahrzeuge = new QGridLayout;
    fahrzeuge->addWidget(new QLabel(qt(texte::Fahrzeug), this), 0, 0);
    const std::array<Erkennungsfeld, 3> masse{Erkennungsfeld::Bodenbreite, Erkennungsfeld::Bodenlaenge,
                                              Erkennungsfeld::Bodenhoehe};
    for (std::size_t s = 0; s < masse.size(); ++s)
        fahrzeuge->addWidget(new QLabel(feldMitEinheit(masse[s]), this), 0, static_cast<int>(s) + 1);
    // One row of fields per vehicle, below the heading in row 0, so vehicle i stands in row i + 1.
    for (std::size_t i = 0; i < anfang.fahrzeuge.size(); ++i) {
        const Fahrzeugeingabe& f = anfang.fahrzeuge[i];
        const int zeile = static_cast<int>(i) + 1;
        fahrzeuge->addWidget(new QLabel(qt(name(f.art)), this), zeile, 0);
        // These two arrays run in step with `masse`: the same s picks the dimension, its start
        // text and the list its field joins. Reordering one means reordering all three.
        const std::array<const std::u16string*, 3> texte{&f.B, &f.L, &f.H};
        const std::array<QList<FloatInputField*>*, 3> listen{&Edit_B, &Edit_L, &Edit_H};
        for (std::size_t s = 0; s < masse.size(); ++s) {
            auto* feld = new FloatInputField(this);
            feld->setText(qt(*texte[s]));
            // The local array `texte` does not hide the namespace here, because in front of :: the
            // compiler only looks for namespaces and types.
            feld->setAccessibleName(qt(texte::Fahrzeugfeld(name(f.art), beschreibung(masse[s]))));
            feld->setAccessibleDescription(qt(texte::FahrzeugeBeschreibung));
            feld->setMaximumWidth(feldbreite);
            fahrzeuge->addWidget(feld, zeile, static_cast<int>(s) + 1);
            *listen[s] << feld;
        }
    }
    auto* eingaben = new QHBoxLayout;
    eingaben->addLayout(allgemein);
    eingaben->addSpacing(24);
    eingaben->addLayout(fahrzeuge);
    eingaben->addStretch();

    // The wheel's values under its table; the vehicles' as a grid of one
    // column per vehicle under theirs.
    auto* radwerte = new QFormLayout;
    // Bezeichnungen, Zahlen, Wertarten and Wertfahrzeuge are parallel lists: entry i of each
    // describes the same value. Every value shown has to be added to all four, or aktualisiere()
    // would write results into the wrong labels.
    for (const Erkennungswert wert : Radwerte) {
        auto* bezeichnung = wertLabel(Werte);
        auto* zahl = wertLabel(Werte);
        zahl->setTextInteractionFlags(Qt::TextSelectableByMouse);
        radwerte->addRow(bezeichnung, zahl);
        Bezeichnungen << bezeichnung;
        Zahlen << zahl;
        Wertarten << wert;
        // No vehicle: the value belongs to the wheel.
        Wertfahrzeuge << -1;
    }
    auto* fahrzeugwerte = new QGridLayout;
    for (std::size_t i = 0; i < anfang.fahrzeuge.size(); ++i)
        fahrzeugwerte->addWidget(new QLabel(qt(name(anfang.fahrzeuge[i].art)), Werte), 0, static_cast<int>(i) + 1,
                                 Qt::AlignRight);
    // One row per value, one column per vehicle, added row by row. With 4 wheel values and 3
    // vehicles, the second value of the third vehicle is entry 4 + 1 * 3 + 2 = 9 of the lists.
    for (std::size_t w = 0; w < Fahrzeugwerte.size(); ++w) {
        const int zeile = static_cast<int>(w) + 1;
        fahrzeugwerte->addWidget(new QLabel(qt(groesse(Fahrzeugwerte[w])), Werte), zeile, 0);
        for (std::size_t i = 0; i < anfang.fahrzeuge.size(); ++i) {
            auto* zahl = wertLabel(Werte);
            zahl->setTextInteractionFlags(Qt::TextSelectableByMouse);
            fahrzeugwerte->addWidget(zahl, zeile, static_cast<int>(i) + 1, Qt::AlignRight);
            // Only the value shows; its full label is what a screen reader says.
            Bezeichnungen << nullptr;
            Zahlen << zahl;
            Wertarten << Fahrzeugwerte[w];
            Wertfahrzeuge << static_cast<int>(i);
        }
    }
    auto* werte = new QGridLayout(Werte);
    werte->setContentsMargins(0, 0, 0, 0);
    werte->addWidget(Radbild, 0, 0);
    werte->addWidget(Fahrzeugbild, 0, 1);
    werte->addWidget(Radtafel, 1, 0);
    werte->addWidget(Fahrzeugtafel, 1, 1);
    werte->addLayout(radwerte, 2, 0, Qt::AlignTop);
    werte->addLayout(fahrzeugwerte, 2, 1, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Schleife);
    layout->addLayout(eingaben);
    for (QWidget* teil : std::initializer_list<QWidget*>{Meldung, Werte, Warnungen, Erlaeuterung})
        layout->addWidget(teil);
    // Always the size of what it shows: rows whole whatever appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The explanation never changes, so it is set once; aktualisiere() only shows or hides it.
    Erlaeuterung->setText(qt(texte::Erlaeuterung));
    keepWhollyOnScreen(*this);

    // `vorher` is the last widget in the chain so far. Tab goes through the general inputs, then
    // along each vehicle's row before the next row, then to the two tables.
    QWidget* vorher = Auswahl_Schwelle;
    for (QWidget* feld : std::initializer_list<QWidget*>{Edit_Felge, Edit_Tiefe}) {
        setTabOrder(vorher, feld);
        vorher = feld;
    }
    for (qsizetype i = 0; i < Edit_B.size(); ++i)
        for (QWidget* feld : std::initializer_list<QWidget*>{Edit_B[i], Edit_L[i], Edit_H[i]}) {
            setTabOrder(vorher, feld);
            vorher = feld;
        }
    setTabOrder(vorher, Radtafel);
    setTabOrder(Radtafel, Fahrzeugtafel);

    // Skips the calculation while the window is hidden; showEvent() makes up for it.
    const auto folge = [this] {
        guarded([this] {
            if (isVisible())
                aktualisiere();
        });
    };
    // The window's own text fields, joined below with those of the coil window, since a change in
    // either alters the result.
    QList<QLineEdit*> eigene{Edit_Felge, Edit_Tiefe};
    for (const auto* liste : {&Edit_B, &Edit_L, &Edit_H})
        for (FloatInputField* feld : *liste)
            eigene << feld;
    for (QLineEdit* eingabe : spulenfenster.eingabefelder() + eigene)
        connect(eingabe, &QLineEdit::textChanged, this, folge);
    connect(Auswahl_Schwelle, &QComboBox::currentIndexChanged, this, folge);
    // "Back" hides the view with its coil window.
    spulenfenster.installEventFilter(this);
}

// Starts from the default input, which supplies the vehicles and their order, and replaces the
// texts with those of the fields. The constructor made the fields from the same defaults, so index
// i means the same vehicle in both.
Erkennungseingabe ErkennungFenster::eingabe() const
{
    Erkennungseingabe e = erkennungseingabe(aktuelleSeparatoren());
    // The chosen number is turned back into text, because the calculation takes all its inputs as
    // texts. It uses the same current separators as the default input above.
    e.schwelle = FormatKurz(Auswahl_Schwelle->currentData().toDouble(), aktuelleSeparatoren());
    e.felge = u16(Edit_Felge->text());
    e.tiefe = u16(Edit_Tiefe->text());
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const auto j = static_cast<qsizetype>(i);
        e.fahrzeuge[i].B = u16(Edit_B[j]->text());
        e.fahrzeuge[i].L = u16(Edit_L[j]->text());
        e.fahrzeuge[i].H = u16(Edit_H[j]->text());
    }
    return e;
}

// Calculates the loop from the coil window and from it the detection, then shows either the
// results or only the reason why there are none. Each call rewrites all values, so nothing from an
// earlier input remains visible.
void ErkennungFenster::aktualisiere()
{
    const Schleifenergebnis schleife = rechneFeldrechnung(m_spulenfenster);
    const Erkennungsergebnis e = rechneErkennung(schleife, eingabe());
    if (!e.vollstaendig()) {
        zeigeText(*Meldung, qt(e.grund));
        // Hiding Werte also hides the plots, tables and values in it. They keep their old
        // contents, which are replaced before Werte is shown again.
        for (QWidget* teil : std::initializer_list<QWidget*>{Werte, Warnungen, Erlaeuterung})
            teil->hide();
        return;
    }
    Radbild->zeige(e.radDiagramm);
    Fahrzeugbild->zeige(e.fahrzeugDiagramm);
    fuelleTafel(*Radtafel, e.radTafel);
    fuelleTafel(*Fahrzeugtafel, e.fahrzeugTafel);
    // Goes through the parallel lists and fetches the result line for each entry. A vehicle of -1
    // becomes nullopt and asks for the wheel's value; 2 asks for that of the third vehicle.
    for (qsizetype i = 0; i < Zahlen.size(); ++i) {
        const int fahrzeug = Wertfahrzeuge[i];
        const Erkennungszeile* zeile =
            e.zeile(Wertarten[i], fahrzeug < 0 ? std::nullopt : std::optional<std::size_t>(fahrzeug));
        // A value missing from the result shows the text Fehlt and counts as no warning. The
        // pointer leads into `e` and is used only while `e` lives.
        const QString wert = zeile ? qt(zeile->text) : qt(Fehlt);
        const bool warnt = zeile && zeile->warnt;
        Zahlen[i]->setText(wert);
        // Black is set explicitly, because the label may still be red from the calculation before.
        setFontColour(*Zahlen[i], warnt ? clRed : clBlack);
        QString beschreibung = zeile ? qt(zeile->bezeichnung) : QString();
        if (Bezeichnungen[i]) {
            Bezeichnungen[i]->setText(beschreibung);
            setFontColour(*Bezeichnungen[i], warnt ? clRed : clBlack);
        }
        // The label gives the value's meaning; its name stays the value.
        if (warnt)
            beschreibung += qt(fenstertext::WarnungZusatz);
        Zahlen[i]->setAccessibleDescription(beschreibung);
    }
    Meldung->hide();
    Werte->show();
    Erlaeuterung->show();
    // One warning per line; with none the text is empty and the label disappears.
    QStringList warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen << qt(warnung);
    zeigeText(*Warnungen, warnungen.join(u'\n'));
}

// Builds the sheet from the fields as they are now, not from what is displayed. One loop result
// serves both the sheet and the detection part added to it, so the two agree.
Schleifenblatt ErkennungFenster::blatt() const
{
    const Schleifenergebnis schleife = rechneSchleife(m_spulenfenster.modellMitFeldern(), Rechenart::Induktivitaet);
    Schleifenblatt blatt = schleifenblattFuer(schleife, ortszeitVon(QDateTime::currentDateTime()));
    blatt.erkennung = erkennungsblattFuer(rechneErkennung(schleife, eingabe()));
    return blatt;
}

void ErkennungFenster::AlsPdfClick()
{
    speichereSchleifenblatt(this, blatt());
}

// Brings the results up to date on each showing, as changes made while hidden were not followed.
void ErkennungFenster::showEvent(QShowEvent* event)
{
    aktualisiere();
    QWidget::showEvent(event);
}

// The window has no PDF button for the print key to press, so the key calls AlsPdfClick()
// directly, inside guarded() like the other actions. Other keys go on to the base class.
void ErkennungFenster::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else if (event->matches(QKeySequence::Print))
        guarded([this] { AlsPdfClick(); });
    else
        QWidget::keyPressEvent(event);
}

// Only watches: returning false leaves each event to the coil window. The address kept from
// construction is enough for the comparison, so nothing is called on a coil window that is being
// destroyed.
bool ErkennungFenster::eventFilter(QObject* watched, QEvent* event)
{
    versteckeMitSpulenfenster(*this, m_spulenfensterObjekt, watched, *event);
    return false;
}

ErkennungFenster& oeffneErkennung(Spulenfenster& spulenfenster)
{
    return oeffneBeiSpulenfenster<ErkennungFenster>(spulenfenster);
}

// Unlike oeffneErkennung() this never makes the window: the result is nullptr when there is none
// yet or it is hidden. Only direct children are searched, which is where the constructor puts it.
const ErkennungFenster* gezeigteErkennung(const Spulenfenster& spulenfenster)
{
    const auto* fenster = spulenfenster.findChild<const ErkennungFenster*>(QString(), Qt::FindDirectChildrenOnly);
    return fenster && fenster->isVisible() ? fenster : nullptr;
}

}  // namespace tarvel
