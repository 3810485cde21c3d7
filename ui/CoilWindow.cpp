// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoilWindow.h"

#include "Daten.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "PictureControl.h"
#include "Schleifenrechnung.h"
#include "ScreenFit.h"
#include "Schrift.h"
#include "Widerstand.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace tarvel {

namespace {

// Takes a coil window from its fields to a shown result. The constructor creates the controls and
// connects the handlers, then build places them from a layout description. Key-up handlers keep
// wire diameter and cross-section in step and bring the total resistance up to date with the lead.
// A finished calculation enters through showInductance or showTurns, which write the inductance,
// then the resistances, and announce the result last, because the announcement reads back the
// display and both warnings.
const QColor Bildgrund{219, 219, 219};
// The classic system colours the display frames were drawn in.
const QColor ScrollbarFarbe{212, 208, 200};
const QColor InaktiveTitelFarbe{128, 128, 128};

constexpr int Feldbreite = 65;
constexpr int Zeilenhoehe = 25;
constexpr int Knopfhoehe = 33;

} // namespace

// Each control is a child of this window, which deletes it. The warnings are built from R_Total,
// R_Total_T, Ergebnis and L_Text, so those pointers must be set first; the order of the members in
// the class decides that, not the order of this list.
CoilWindow::CoilWindow(int bildIndex, QWidget* parent)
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
      L_Text(new BorderedLabel(QStringLiteral("L="), ScrollbarFarbe, this)),
      Ergebnis(new BorderedLabel(QStringLiteral("0.0uH"), InaktiveTitelFarbe, this)),
      R_Total_T(new QLabel(QStringLiteral("Ω"), this)),
      Berechne_N(new QPushButton(this)),
      Berechnen(new QPushButton(QStringLiteral("L = ?"), this)),
      B_Exit(new QPushButton(QStringLiteral("Back"), this)),
      m_widerstandswarnung(*R_Total, *R_Total_T),
      m_induktivitaetswarnung(*Ergebnis, *L_Text)
{
    keepOnScreen(*this);
    // Both timers belong to the warning members and must not be deleted through these pointers.
    // They are set here because the name table and the connections below use them.
    Timer1 = &m_widerstandswarnung.timer();
    Timer2 = &m_induktivitaetswarnung.timer();
    setButtonFaceBackground(*this);
    const std::pair<QObject*, const char*> namen[] = {
        {Edit_d, "Edit_d"}, {Quer, "Quer"}, {Edit_DD, "Edit_DD"}, {Edit_N, "Edit_N"}, {Zuleitung, "Zuleitung"},
        {R_SP, "R_SP"}, {R_Total, "R_Total"}, {L_Text, "L_Text"}, {Ergebnis, "Ergebnis"}, {R_Total_T, "R_Total_T"},
        {Berechne_N, "Berechne_N"}, {Berechnen, "Berechnen"}, {B_Exit, "B_Exit"}, {Timer1, "Timer1"}, {Timer2, "Timer2"},
    };
    for (const auto& [objekt, name] : namen)
        objekt->setObjectName(QLatin1String(name));

    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });
    // The two calculations are pure virtual here. The lambdas call them only at a click, when the
    // derived window exists; a call from this constructor could not reach its override.
    connect(Berechnen, &QPushButton::clicked, this, [this] { guarded([this] { BerechnenClick(); }); });
    connect(Berechne_N, &QPushButton::clicked, this, [this] { guarded([this] { Berechne_NClick(); }); });
    connect(B_Exit, &QPushButton::clicked, this, [this] { guarded([this] { B_ExitClick(); }); });
    Edit_d->setKeyUpHandler([this] { Edit_dKeyUp(); });
    Quer->setKeyUpHandler([this] { QuerKeyUp(); });
    Zuleitung->setKeyUpHandler([this] { ZuleitungKeyUp(); });
    R_Total->setChangeHandler([this] { R_TotalChange(); });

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
    R_Total_T->setAccessibleName(QStringLiteral("Ohm"));
    LMDLImage1->setAccessibleName(QStringLiteral("Maßzeichnung"));
    LMDLImage1->setAccessibleDescription(QStringLiteral("Zeichnung der Schleife mit den Maßen, die rechts eingegeben werden"));
}

void CoilWindow::build(const Entwurf& entwurf)
{
    setWindowTitle(entwurf.titel);
    setFont(entwurf.schrift);
    resize(entwurf.groesse);
    LMDLImage1->setGeometry(entwurf.bild);

    const QFont symbolSchrift = schrift(Schrift::Arial, 16, true);
    auto symbolLabel = [&](const char* text, const QColor& farbe) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setFont(symbolSchrift);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        setFontColour(*label, farbe);
        return label;
    };

    for (const Symbol& symbol : entwurf.symbole)
        symbolLabel(symbol.text, symbol.farbe)->setGeometry(symbol.platz);

    const QFont anzeigeSchrift = schrift(Schrift::Arial, entwurf.ergebnisPixel, true);
    L_Text->setFont(anzeigeSchrift);
    L_Text->setGeometry(entwurf.lText);
    // The symbol labels just created lie above older siblings, so the display and its "L=" label
    // are raised over them again.
    L_Text->raise();
    Ergebnis->setFont(anzeigeSchrift);
    Ergebnis->setGeometry(entwurf.ergebnis);
    Ergebnis->setMinimumWidth(entwurf.ergebnis.width());
    Ergebnis->raise();

    const QFont einheitSchrift = schrift(Schrift::Arial, 16, true);
    const QFont beschreibungSchrift = schrift(Schrift::Arial, 13, true);
    // Rows and buttons share one numbering, sorted by the map: numbers 1, 2 and 5 give that order,
    // gaps included. Each number may be used once only, as a second widget with the same number
    // would replace the first and drop out of the tab chain.
    std::map<int, QWidget*> tabFolge;
    for (const Zeile& zeile : entwurf.zeilen) {
        zeile.feld->setGeometry(QRect(zeile.platz, QSize(Feldbreite, Zeilenhoehe)));
        zeile.feld->setText(QString::fromUtf8(zeile.anfangstext));
        zeile.feld->setCursorPosition(0);
        tabFolge[zeile.tabFolge] = zeile.feld;

        if (const Beschriftung& symbol = zeile.symbol; symbol.text) {
            auto* label = symbolLabel(symbol.text, symbol.farbe);
            label->setGeometry(zeile.symbolLinks, zeile.platz.y(), symbol.breite, Zeilenhoehe);
        }
        if (const Beschriftung& einheit = zeile.einheit; einheit.text) {
            // A named label, made earlier so that other code can reach it, keeps the text it was
            // created with; the row then supplies only colour and place. Its unit text must still
            // be set, or this block is skipped.
            QLabel* label = zeile.einheitLabel ? zeile.einheitLabel : new QLabel(QString::fromUtf8(einheit.text), this);
            label->setFont(einheitSchrift);
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
            label->setAlignment(Qt::AlignCenter);
            setFontColour(*label, einheit.farbe);
            label->setGeometry(entwurf.einheitLinks, zeile.platz.y(), einheit.breite, Zeilenhoehe);
        }
        auto* beschreibung = new QLabel(QString::fromUtf8(zeile.beschreibung), this);
        beschreibung->setFont(beschreibungSchrift);
        // The description runs to the window's right edge, so the resize above has to come first:
        // in a window 500 wide, a label starting at 320 gets 180.
        beschreibung->setGeometry(QRect(zeile.beschreibungPlatz, QSize(width() - zeile.beschreibungPlatz.x(), 19)));
        zeile.feld->setAccessibleName(beschreibung->text());
    }
    setBackgroundColour(*R_Total_T, clSilver);

    const QFont knopfSchrift = schrift(Schrift::Arial, 13, true);
    for (const Knopf& knopf : entwurf.knoepfe) {
        knopf.knopf->setFont(knopfSchrift);
        knopf.knopf->setGeometry(knopf.links, entwurf.knopfOben, knopf.breite, Knopfhoehe);
        tabFolge[knopf.tabFolge] = knopf.knopf;
    }
    QWidget* vorher = nullptr;
    for (const auto& [folge, widget] : tabFolge) {
        if (vorher)
            setTabOrder(vorher, widget);
        vorher = widget;
    }
    // The lowest number gets the focus. At least one row or button is needed, since an empty map
    // has no first entry.
    tabFolge.begin()->second->setFocus();
    describeForScreenReaders(entwurf);
}

void CoilWindow::describeForScreenReaders(const Entwurf& entwurf)
{
    for (const Zeile& zeile : entwurf.zeilen)
        if (const char* einheit = zeile.einheit.gesprochen)
            zeile.feld->setAccessibleDescription(QStringLiteral("in %1").arg(QString::fromUtf8(einheit)));
    // The display says what it shows; its "L=" label, which blinks with it,
    // says the warning while it is on.
    Ergebnis->setAccessibleDescription(QStringLiteral("Induktivität"));
    m_induktivitaetswarnung.describe(*L_Text, QString(), UnterMindestinduktivitaet);
    // Has to follow the loop above, which sets the unit as R_Total's description; that text is
    // read here and handed over together with the warning.
    m_widerstandswarnung.describe(*R_Total, R_Total->accessibleDescription(), UeberHoechstwiderstand);
}

// Builds the sentence from what the window shows, so the display and both warnings must be up to
// date. With 12 turns found and "150.0uH" on display, the unit is cut off and the result is
// "Windungszahl 12, Induktivität 150.0 Mikrohenry", followed by each warning that is on.
void CoilWindow::announceResult(std::optional<std::int32_t> windungen)
{
    QStringList saetze;
    if (windungen)
        saetze << QStringLiteral("Windungszahl %1").arg(FormatGanzzahl(*windungen));
    // The number as the display shows it, with the unit in words.
    QString zahl = Ergebnis->text();
    if (zahl.endsWith(QStringLiteral("uH")))
        zahl.chop(2);
    saetze << QStringLiteral("Induktivität %1 Mikrohenry").arg(zahl);
    if (m_induktivitaetswarnung.warnt())
        saetze << UnterMindestinduktivitaet;
    if (m_widerstandswarnung.warnt())
        saetze << UeberHoechstwiderstand;
    m_ansage.announce(saetze.join(QStringLiteral(", ")));
}

void CoilWindow::keyPressEvent(QKeyEvent* event)
{
    // Fields pass these keys on; their key-up handlers still run on release.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void CoilWindow::OpenWithDefaults()
{
    // Only the four values written below are taken from the defaults. The turns and the other
    // contents of the window stay as they are.
    const Schleifenfelder vorgaben = Schleifenfelder::mitVorgaben(Schleifenform::Rechteck, aktuelleSeparatoren());
    Schreibe(*Quer, vorgaben.F);
    Schreibe(*Edit_DD, vorgaben.S);
    Schreibe(*Edit_d, vorgaben.d);
    show();
    raise();
    activateWindow();
    Schreibe(*Zuleitung, vorgaben.zuleitung);
}

void CoilWindow::B_ExitClick()
{
    close();
}

// Writes the matching cross-section while the diameter is typed; QuerKeyUp does the reverse. Both
// hang on key releases, not on text changes, so writing one field does not set off the other's
// handler. A value of zero or less leaves the partner field alone.
void CoilWindow::Edit_dKeyUp()
{
    const double d = LeseZahlOderNull(*Edit_d);
    if (d > 0)
        Schreibe(*Quer, querschnittZumDurchmesser(d, aktuelleSeparatoren()));
}

void CoilWindow::QuerKeyUp()
{
    const double F = LeseZahlOderNull(*Quer);
    if (F > 0)
        Schreibe(*Edit_d, durchmesserZumQuerschnitt(F, aktuelleSeparatoren()));
}

void CoilWindow::ZuleitungKeyUp()
{
    const double Z = LeseZahlOderNull(*Zuleitung);
    if (Z > 0) {
        // The winding as shown, with its three decimals.
        writeTotal(LeseZahl(*R_SP), Z);
    } else {
        Schreibe(*R_Total, QStringLiteral("0"));
    }
}

// Called when R_Total's text changes, so the warning follows the total whether a calculation or a
// new lead length wrote it.
void CoilWindow::R_TotalChange()
{
    m_widerstandswarnung.pruefe();
}

void CoilWindow::Timer1Timer()
{
    m_widerstandswarnung.tick();
}

void CoilWindow::Timer2Timer()
{
    m_induktivitaetswarnung.tick();
}

void CoilWindow::ErgebnisNormal()
{
    m_induktivitaetswarnung.normal();
}

void CoilWindow::ErgebnisWarnen()
{
    m_induktivitaetswarnung.warnen();
}

void CoilWindow::setErgebnisText(const QString& text)
{
    if (Ergebnis->text() == text)
        return;
    // The display grows with its text, so that no digit is ever cut off.
    Ergebnis->setTextEndingSelection(text);
    // Never narrower than the layout's width, kept as the minimum by build: with a minimum of 120,
    // a text needing 143 widens the display to 143, and one needing 90 brings it back to 120.
    Ergebnis->resize(std::max(Ergebnis->minimumWidth(), Ergebnis->sizeHint().width()), Ergebnis->height());
}

void CoilWindow::writeResistances(double widerstandSpule)
{
    Schreibe(*R_SP, FormatFestDrei(widerstandSpule));
    const double Z = LeseZahlOderNull(*Zuleitung);
    // The total is worked out from the unrounded winding resistance, whereas ZuleitungKeyUp starts
    // from the rounded text in R_SP, so the last decimal may differ between the two. Without a
    // lead the total is the winding's own text.
    if (Z > 0)
        writeTotal(widerstandSpule, Z);
    else
        Schreibe(*R_Total, R_SP->text());
}

void CoilWindow::writeTotal(double widerstandSpule, double zuleitung)
{
    const double F = LeseZahl(*Quer);
    Schreibe(*R_Total, FormatFestDrei(WiderstandGesamt(widerstandSpule, WiderstandZuleitung(zuleitung, F))));
}

void CoilWindow::showInductance(std::optional<double> L, std::int32_t n,
                                const std::function<double(std::int32_t n, double F)>& widerstandSpule)
{
    // Execute returns once the box is closed. Then the display is emptied, so that no earlier
    // inductance stands there as the result; the resistances keep their last values.
    if (!L) {
        DataM->Errormeldung.Execute(TabellenFehlerMeldung);
        setErgebnisText(QString());
        return;
    }
    m_induktivitaetswarnung.pruefe(*L);
    setErgebnisText(FormatInduktivitaet(*L));
    const double F = LeseZahl(*Quer);
    writeResistances(widerstandSpule(n, F));
    announceResult(std::nullopt);
}

void CoilWindow::showTurns(const Suchergebnis& ergebnis,
                           const std::function<double(std::int32_t n, double F)>& widerstandSpule)
{
    // After either failure the fields and the display stay as they were.
    switch (ergebnis.ausgang) {
    case Suchausgang::TabellenFehler:
        DataM->Errormeldung.Execute(TabellenFehlerMeldung);
        return;
    case Suchausgang::KeineWindungszahl:
        DataM->Errormeldung.Execute(KeineWindungszahlMeldung);
        return;
    case Suchausgang::Gefunden:
        break;
    }
    // A count is only found above 120 µH, so L > 0 here.
    setErgebnisText(FormatInduktivitaet(ergebnis.induktivitaet));
    Schreibe(*Edit_N, FormatGanzzahl(ergebnis.windungen));
    const double F = LeseZahl(*Quer);
    // Uses the count found, not the one typed before the search.
    writeResistances(widerstandSpule(ergebnis.windungen, F));
    announceResult(ergebnis.windungen);
}

} // namespace tarvel
