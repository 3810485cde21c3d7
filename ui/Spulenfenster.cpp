// SPDX-License-Identifier: GPL-3.0-or-later
#include "Spulenfenster.h"

#include "Daten.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Fenstertexte.h"
#include "Meldungen.h"
#include "PictureControl.h"
#include "ScreenFit.h"
#include "Schrift.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

namespace tarvel {

namespace {

// Builds the coil window's widgets and carries data between them and a coil window model. A click
// or key release copies the separators, the field texts and the display text into the model, runs
// one of its handlers and then shows the returned steps one by one: a written text, a warning, a
// message, an announcement or the window itself. The blink timers bypass the model and tick the
// two warnings directly. A derived window must add its own loop fields through addField() before
// it calls build(), which looks fields up in the array both share.
const QColor Bildgrund{219, 219, 219};
// The classic system colours the display frames were drawn in.
const QColor ScrollbarFarbe{212, 208, 200};
const QColor InaktiveTitelFarbe{128, 128, 128};

// Fields, symbols and unit labels share the row height, so they line up when placed at the same y.
constexpr int Feldbreite = 65;
constexpr int Zeilenhoehe = 25;
constexpr int Knopfhoehe = 33;

} // namespace

// Members are initialised in the order of the header, so the widgets exist before the two
// warnings, which keep references to them. Being children of the window, the widgets are deleted
// with it.
Spulenfenster::Spulenfenster(Schleifenform form, int bildIndex, QWidget* parent)
    : QWidget(parent, Qt::Window),
      // First, so that every label placed on the picture lies over it.
      LMDLImage1(new PictureControl(sharedPictures, bildIndex, Bildgrund, this)),
      Edit_d(new FloatInputField(this)),
      Quer(new FloatInputField(this)),
      Edit_DD(new FloatInputField(this)),
      Edit_N(new FloatInputField(this)),
      Zuleitung(new FloatInputField(this)),
      R_SP(new EditField(this)),
      R_Total(new EditField(this)),
      L_Text(new BorderedLabel(qt(fenstertext::ErgebnisLabel), ScrollbarFarbe, this)),
      Ergebnis(new BorderedLabel(qt(angabe(form).ergebnisAnfangstext), InaktiveTitelFarbe, this)),
      R_Total_T(new QLabel(qt(zeichen(Einheit::Ohm)), this)),
      Berechne_N(new QPushButton(this)),
      Berechnen(new QPushButton(this)),
      B_Exit(new QPushButton(this)),
      m_modell(form),
      m_widerstandswarnung(*R_Total, *R_Total_T),
      m_induktivitaetswarnung(*Ergebnis, *L_Text)
{
    keepOnScreen(*this);
    // The timers live inside the warnings; these pointers only give access to them and must never
    // be deleted. They have to be set before the naming and the connections below use them.
    Timer1 = &m_widerstandswarnung.timer();
    Timer2 = &m_induktivitaetswarnung.timer();
    setButtonFaceBackground(*this);
    // The first pair spells out its type so that the list has one element type, to which the other
    // field pointers convert. The loop's own dimensions are missing here because each derived
    // window adds them.
    for (const auto& [feld, widget] : {std::pair<Feld, QLineEdit*>{Feld::Edit_d, Edit_d}, {Feld::Quer, Quer},
                                       {Feld::Edit_DD, Edit_DD}, {Feld::Edit_N, Edit_N}, {Feld::Zuleitung, Zuleitung},
                                       {Feld::R_SP, R_SP}, {Feld::R_Total, R_Total}})
        addField(feld, widget);
    const std::pair<QObject*, const char*> namen[] = {
        {L_Text, "L_Text"}, {Ergebnis, "Ergebnis"}, {R_Total_T, "R_Total_T"}, {Timer1, "Timer1"}, {Timer2, "Timer2"},
    };
    for (const auto& [objekt, name] : namen)
        objekt->setObjectName(QLatin1String(name));
    for (const Knopfangabe& knopf : angabe(form).knoepfe) {
        button(knopf.knopf)->setObjectName(qt(knopf.name));
        button(knopf.knopf)->setText(qt(knopf.aufschrift));
    }

    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });
    connect(Berechnen, &QPushButton::clicked, this, [this] { guarded([this] { BerechnenClick(); }); });
    connect(Berechne_N, &QPushButton::clicked, this, [this] { guarded([this] { Berechne_NClick(); }); });
    connect(B_Exit, &QPushButton::clicked, this, [this] { guarded([this] { B_ExitClick(); }); });
    // A write from elsewhere, such as a test's, runs the model's change handler too.
    R_Total->setChangeHandler([this] { R_TotalChange(); });

    // Read-only stops typing, not setText(), so the model's results can still be written while the
    // user can select and copy them.
    R_SP->setReadOnly(true);
    R_Total->setReadOnly(true);
    setFieldBackground(*R_SP, QPalette::Midlight);
    setFieldBackground(*R_Total, QPalette::Midlight);
    setFieldBackground(*Edit_N, QPalette::ToolTipBase);
    R_Total->setFont(schrift(Schrift::Arial, 13, true));
    setFontColour(*R_Total, clBlack);
    // The label's text stays its accessible name: a screen reader reads the
    // value, and the description says what it is (describeForScreenReaders).
    // The value can be selected and copied like the resistances.
    Ergebnis->allowSelecting();
    R_Total_T->setAccessibleName(qt(gesprochen(Einheit::Ohm)));
    LMDLImage1->setAccessibleName(qt(fenstertext::Bild));
    LMDLImage1->setAccessibleDescription(qt(fenstertext::BildBeschreibung));
}

// The enum value is the array index, so adding a field twice replaces the first widget in the
// lookup. A widget that is not an EditField is stored and named but gets no key-up handler.
void Spulenfenster::addField(Feld feld, QLineEdit* widget)
{
    m_felder[static_cast<std::size_t>(feld)] = widget;
    widget->setObjectName(qt(name(feld)));
    // Every field passes its key releases to the model, which knows the
    // fields that have a handler.
    if (auto* eingabe = qobject_cast<EditField*>(widget))
        eingabe->setKeyUpHandler([this, feld] { handleKeyUp(feld); });
}

// Null comes back only for a value outside the three cases. The constructor and build() use the
// result unchecked, so a new Knopf needs its case here first.
QPushButton* Spulenfenster::button(Knopf knopf) const
{
    switch (knopf) {
    case Knopf::Berechne_N:
        return Berechne_N;
    case Knopf::Berechnen:
        return Berechnen;
    case Knopf::B_Exit:
        return B_Exit;
    }
    return nullptr;
}

// Each row's field must already be in m_felder, since the pointer is used without a test. The
// layout gives places and colours; the model's tables give texts, units and Tab positions.
void Spulenfenster::build(const Entwurf& entwurf)
{
    const Fensterangabe& fenster = m_modell.angabe();
    setWindowTitle(qt(fenster.titel));
    setFont(entwurf.schrift);
    resize(entwurf.groesse);
    LMDLImage1->setGeometry(entwurf.bild);

    const QFont symbolSchrift = schrift(Schrift::Arial, 16, true);
    // The labels belong to the window and are created after the picture, so they lie above it.
    auto symbolLabel = [&](const QString& text, const QColor& farbe) {
        auto* label = new QLabel(text, this);
        label->setFont(symbolSchrift);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        setFontColour(*label, farbe);
        return label;
    };

    for (const Symbol& symbol : entwurf.symbole)
        symbolLabel(qt(tarvel::angabe(m_modell.form(), symbol.feld)->symbol), symbol.farbe)->setGeometry(symbol.platz);

    const QFont anzeigeSchrift = schrift(Schrift::Arial, entwurf.ergebnisPixel, true);
    L_Text->setFont(anzeigeSchrift);
    L_Text->setGeometry(entwurf.lText);
    // The symbol labels just made are newer siblings and would cover the display where they
    // overlap; raising it and its "L=" label puts both back on top.
    L_Text->raise();
    Ergebnis->setFont(anzeigeSchrift);
    Ergebnis->setGeometry(entwurf.ergebnis);
    // This width is the lower limit that setzeErgebnistext() reads back when it fits the display
    // to a text.
    Ergebnis->setMinimumWidth(entwurf.ergebnis.width());
    Ergebnis->raise();

    const QFont einheitSchrift = schrift(Schrift::Arial, 16, true);
    const QFont beschreibungSchrift = schrift(Schrift::Arial, 13, true);
    // Fields and buttons share one numbering, and the map sorts them by it. Two entries with the
    // same number would leave just the later one in the chain built below.
    std::map<int, QWidget*> tabFolge;
    for (const Zeile& zeile : entwurf.zeilen) {
        // The local name hides the function already within its own initialiser, hence the
        // qualified call. The result is dereferenced at once, so the model must know each row's
        // field for this form.
        const Feldangabe& angabe = *tarvel::angabe(m_modell.form(), zeile.feld);
        QLineEdit* feld = m_felder[static_cast<std::size_t>(zeile.feld)];
        feld->setGeometry(QRect(zeile.platz, QSize(Feldbreite, Zeilenhoehe)));
        feld->setText(qt(angabe.anfangstext));
        // setText() leaves the cursor at the end; moving it back shows a long text from its
        // beginning.
        feld->setCursorPosition(0);
        tabFolge[angabe.tabFolge] = feld;

        if (!angabe.symbol.empty()) {
            auto* label = symbolLabel(qt(angabe.symbol), zeile.symbol.farbe);
            label->setGeometry(zeile.symbolLinks, zeile.platz.y(), zeile.symbol.breite, Zeilenhoehe);
        }
        if (angabe.einheit != Einheit::Keine) {
            const Beschriftung bild = einheitBild(angabe.einheit);
            // A label passed in by the layout is reused, which lets a named one such as R_Total_T
            // blink with its warning. For Ohm, einheitBild() gives gray and a width of 20, the
            // same gray the resistance warning restores when it goes off.
            QLabel* label = zeile.einheitLabel ? zeile.einheitLabel : new QLabel(qt(zeichen(angabe.einheit)), this);
            label->setFont(einheitSchrift);
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
            label->setAlignment(Qt::AlignCenter);
            setFontColour(*label, bild.farbe);
            label->setGeometry(entwurf.einheitLinks, zeile.platz.y(), bild.breite, Zeilenhoehe);
        }
        auto* beschreibung = new QLabel(qt(angabe.beschreibung), this);
        beschreibung->setFont(beschreibungSchrift);
        // The description reaches to the window's right edge, so the resize() above must come
        // first: in a window 400 wide, a label at x 150 gets a width of 250.
        beschreibung->setGeometry(QRect(zeile.beschreibungPlatz, QSize(width() - zeile.beschreibungPlatz.x(), 19)));
        feld->setAccessibleName(beschreibung->text());
    }
    setBackgroundColour(*R_Total_T, clSilver);

    const QFont knopfSchrift = schrift(Schrift::Arial, 13, true);
    for (const Knopfplatz& platz : entwurf.knoepfe) {
        QPushButton* knopf = button(platz.knopf);
        knopf->setFont(knopfSchrift);
        knopf->setGeometry(platz.links, entwurf.knopfOben, platz.breite, Knopfhoehe);
    }
    for (const Knopfangabe& knopf : fenster.knoepfe)
        tabFolge[knopf.tabFolge] = button(knopf.knopf);
    // Links neighbours pairwise: for widgets A, B and C the calls are (A, B) and (B, C). The first
    // widget has no predecessor and is skipped.
    QWidget* vorher = nullptr;
    for (const auto& [folge, widget] : tabFolge) {
        if (vorher)
            setTabOrder(vorher, widget);
        vorher = widget;
    }
    // The lowest Tab number gets the focus. The map must not be empty here, so a layout needs at
    // least one row or the model one button.
    tabFolge.begin()->second->setFocus();
    describeForScreenReaders(entwurf);
}

void Spulenfenster::describeForScreenReaders(const Entwurf& entwurf)
{
    for (const Zeile& zeile : entwurf.zeilen)
        if (const auto einheit = tarvel::angabe(m_modell.form(), zeile.feld)->einheit; einheit != Einheit::Keine)
            m_felder[static_cast<std::size_t>(zeile.feld)]->setAccessibleDescription(
                qt(fenstertext::InEinheit(gesprochen(einheit))));
    // The display says what it shows; its "L=" label, which blinks with it,
    // says the warning while it is on.
    Ergebnis->setAccessibleDescription(qt(fenstertext::Ergebnis));
    // With an empty base text, the label's description is the warning alone while it is on, and
    // empty otherwise.
    m_induktivitaetswarnung.describe(*L_Text, QString(), qt(meldung::UnterMindestinduktivitaet));
    // The base text is read back from the field, so the loop above must have set the unit first.
    // While the warning is on, the Blinker appends its words after a comma.
    m_widerstandswarnung.describe(*R_Total, R_Total->accessibleDescription(), qt(meldung::UeberHoechstwiderstand));
}

void Spulenfenster::keyPressEvent(QKeyEvent* event)
{
    // Fields pass these keys on; their key-up handlers still run on release.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button wins over calculating, so Return on B_Exit leaves the window. Without
        // any focus the cast gives null and Berechnen is clicked.
        if (auto* knopf = qobject_cast<QPushButton*>(focusWidget()))
            knopf->click();
        else
            Berechnen->click();
        break;
    case Qt::Key_Escape:
        B_Exit->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Refreshes the model from the widgets before each handler, so the screen's texts replace what the
// model held. Slots of fields this window lacks are null and skipped. The returned reference is to
// the live model, which the next handler changes.
const Spulenmodell& Spulenfenster::modellMitFeldern()
{
    m_modell.setzeSeparatoren(aktuelleSeparatoren());
    for (std::size_t i = 0; i < FeldAnzahl; ++i)
        if (const QLineEdit* feld = m_felder[i])
            m_modell.setzeText(static_cast<Feld>(i), feld->text().toStdU16String());
    // The display is a label and has no slot in m_felder, so its text is passed separately.
    m_modell.setzeText(Feld::Ergebnis, Ergebnis->text().toStdU16String());
    return m_modell;
}

// The order is that of the model's field table, not of the layout.
QList<QLineEdit*> Spulenfenster::eingabefelder() const
{
    QList<QLineEdit*> felder;
    for (const Feldangabe& angabe : m_modell.angabe().felder)
        if (angabe.eingabe)
            felder << m_felder[static_cast<std::size_t>(angabe.feld)];
    return felder;
}

// The model finishes its handler before the first step is shown. The steps are a returned value
// that lives until the loop ends, so a handler started while one is being shown cannot alter this
// list.
void Spulenfenster::handle(Wirkungen (Spulenmodell::*handler)())
{
    modellMitFeldern();
    for (const Wirkung& wirkung : (m_modell.*handler)())
        showStep(wirkung);
}

void Spulenfenster::handleKeyUp(Feld feld)
{
    modellMitFeldern();
    for (const Wirkung& wirkung : m_modell.KeyUp(feld))
        showStep(wirkung);
}

namespace {
// Joins several lambdas into one visitor; without the using-declaration, calls to operators from
// different bases would be ambiguous.
template <typename... Faelle>
struct Besucher : Faelle... {
    using Faelle::operator()...;
};
template <typename... Faelle>
Besucher(Faelle...) -> Besucher<Faelle...>;
} // namespace

// std::visit needs an overload for each alternative, so a new kind of step without a lambda here
// fails to compile.
void Spulenfenster::showStep(const Wirkung& wirkung)
{
    std::visit(Besucher{
                   [this](const Geschrieben& g) {
                       if (g.feld == Feld::Ergebnis)
                           setzeErgebnistext(qt(g.text));
                       else if (auto* feld = qobject_cast<EditField*>(m_felder[static_cast<std::size_t>(g.feld)]))
                           zeige(*feld, qt(g.text));
                   },
                   [this](const Gewarnt& g) {
                       if (g.warnung == Warnung::Widerstand)
                           m_widerstandswarnung.setze(g.an);
                       else if (g.an)
                           m_induktivitaetswarnung.warnen();
                       else
                           m_induktivitaetswarnung.normal();
                   },
                   [](const Gemeldet& g) {
                       if (g.meldung.art == Meldungsart::Fehlermeldung)
                           DataM->Errormeldung.Execute(qt(g.meldung.text));
                       else
                           showErrorReport(qt(g.meldung.text));
                   },
                   [this](const Angesagt& a) { m_ansage.announce(qt(a.satz)); },
                   [this](const Gezeigt& g) {
                       if (g.sichtbar) {
                           // show() alone does not bring a window forward that is already open
                           // behind others, hence the two calls after it.
                           show();
                           raise();
                           activateWindow();
                       } else {
                           close();
                       }
                   },
               },
               wirkung);
}

void Spulenfenster::Oeffnen()
{
    handle(&Spulenmodell::Oeffnen);
}

void Spulenfenster::BerechnenClick()
{
    handle(&Spulenmodell::BerechnenClick);
}

void Spulenfenster::Berechne_NClick()
{
    handle(&Spulenmodell::Berechne_NClick);
}

void Spulenfenster::B_ExitClick()
{
    handle(&Spulenmodell::B_ExitClick);
}

void Spulenfenster::Edit_dKeyUp()
{
    handleKeyUp(Feld::Edit_d);
}

void Spulenfenster::QuerKeyUp()
{
    handleKeyUp(Feld::Quer);
}

void Spulenfenster::ZuleitungKeyUp()
{
    handleKeyUp(Feld::Zuleitung);
}

void Spulenfenster::R_TotalChange()
{
    handle(&Spulenmodell::R_TotalChange);
}

// The first tick hides the value and sets 300 ms, the next shows it again and sets 600 ms.
void Spulenfenster::Timer1Timer()
{
    m_widerstandswarnung.tick();
}

void Spulenfenster::Timer2Timer()
{
    m_induktivitaetswarnung.tick();
}

void Spulenfenster::ErgebnisNormal()
{
    handle(&Spulenmodell::ErgebnisNormal);
}

void Spulenfenster::ErgebnisWarnen()
{
    handle(&Spulenmodell::ErgebnisWarnen);
}

// An unchanged text returns early and leaves the display untouched. With a minimum width of 100, a
// text needing 130 widens the display to 130, and a later one needing 80 brings it back to 100.
void Spulenfenster::setzeErgebnistext(const QString& text)
{
    if (Ergebnis->text() == text)
        return;
    // The display grows with its text, so that no digit is ever cut off.
    Ergebnis->setTextEndingSelection(text);
    Ergebnis->resize(std::max(Ergebnis->minimumWidth(), Ergebnis->sizeHint().width()), Ergebnis->height());
}

} // namespace tarvel
