// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeldrechnungFenster.h"

#include "Blattdialog.h"
#include "ErkennungFenster.h"
#include "Erkennungstexte.h"
#include "Detailfenster.h"
#include "DetektorkanalFenster.h"
#include "Farben.h"
#include "Fehlerbericht.h"
#include "Fenstertexte.h"
#include "Felder.h"
#include "Schleifenzeilen.h"
#include "ScreenFit.h"
#include "Spulenfenster.h"
#include "Warnungen.h"
#include "Wertetabelle.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// Watches a coil window for the keys and the click that open the details
// window or the sheet, and owns the details window once it is made. Events
// still come while the coil window and its display are being destroyed:
// they are told apart by their QObject addresses, taken while both lived.
class FeldrechnungAnschluss : public QObject {
public:
    // The coil window is the parent and deletes this object, so nobody else has to keep a pointer
    // to it. fenster.Ergebnis is read here and must already exist.
    explicit FeldrechnungAnschluss(Spulenfenster& fenster)
        : QObject(&fenster), m_spulenfenster(fenster), m_ergebnis(fenster.Ergebnis), m_fensterObjekt(&fenster),
          m_ergebnisObjekt(fenster.Ergebnis)
    {
        // Keys and hiding are watched on the window, the click on the label. A key pressed in an
        // input field gets here only if the field leaves it unaccepted and Qt passes it up to the
        // window.
        m_spulenfenster.installEventFilter(this);
        m_ergebnis->installEventFilter(this);
        m_ergebnis->setToolTip(qt(fenstertext::ErgebnisTipp));
        m_ergebnis->setWhatsThis(qt(fenstertext::ErgebnisHilfe));
    }

protected:
    // Returns true only for a key that taste() used up. Click and hide are merely observed and
    // still reach their receiver. A spontaneous hide comes from the window system, for instance on
    // minimising, and leaves the details window alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts on the release, not the press: the button must come up inside the label, so
        // dragging off it cancels the click.
        if (watched == m_ergebnisObjekt && event->type() == QEvent::MouseButtonRelease) {
            const auto* maus = static_cast<QMouseEvent*>(event);
            // The end of a drag that selected text is no click.
            if (maus->button() == Qt::LeftButton && m_ergebnis->rect().contains(maus->position().toPoint()) &&
                !m_ergebnis->hasSelectedText())
                guarded([this] { oeffne(); });
        } else if (watched == m_fensterObjekt && event->type() == QEvent::KeyPress) {
            return taste(*static_cast<QKeyEvent*>(event));
        } else if (watched == m_fensterObjekt && event->type() == QEvent::Hide && !event->spontaneous()) {
            // "Back" hides the details with their window.
            if (m_fenster)
                m_fenster->hide();
        }
        return false;
    }

private:
    // true stops the key here, false lets the coil window handle it.
    bool taste(const QKeyEvent& taste)
    {
        // Under an open message box the windows behind it wait.
        if (QApplication::activeModalWidget())
            return false;
        // F2 counts only without modifiers; Shift+F2, for example, goes on to the window.
        if (taste.key() == Qt::Key_F2 && taste.modifiers() == Qt::NoModifier) {
            guarded([this] { oeffne(); });
            return true;
        }
        // fenster() may make the details window here without showing it. AlsPdfClick() works on a
        // hidden window too.
        if (taste.matches(QKeySequence::Print)) {
            guarded([this] { fenster().AlsPdfClick(); });
            return true;
        }
        return false;
    }

    // Makes the details window on the first call and returns the same one after that. Should it
    // have been deleted meanwhile, the QPointer reads null and a new one is made.
    FeldrechnungFenster& fenster()
    {
        if (!m_fenster)
            m_fenster = new FeldrechnungFenster(m_spulenfenster);
        return *m_fenster;
    }

    void oeffne()
    {
        FeldrechnungFenster& f = fenster();
        // Sized to its rows before it is placed.
        f.aktualisiere();
        // On a first opening showEvent() computes once more. On a window already open show()
        // changes nothing, and the two calls below bring it to the front.
        f.show();
        f.raise();
        f.activateWindow();
    }

    Spulenfenster& m_spulenfenster;
    QLabel* m_ergebnis;
    // This address and the next are only compared, never dereferenced.
    const QObject* m_fensterObjekt;
    const QObject* m_ergebnisObjekt;
    // Null until a click, F2 or Ctrl+P first needs the window, so the hide branch has to test it.
    QPointer<FeldrechnungFenster> m_fenster;
};

}  // namespace

// Qt::Window keeps this a window of its own despite the parent. The loop's form is read once,
// here: Auswahl_Form and MehrereSchleifen are made both or not at all.
FeldrechnungFenster::FeldrechnungFenster(Spulenfenster& spulenfenster)
    : QWidget(&spulenfenster, Qt::Window),
      Meldung(textLabel(this)),
      Werte(new Wertetabelle(this)),
      Hinweise(textLabel(this)),
      Warnungen(textLabel(this)),
      Geometrie(textLabel(this)),
      AlsPdf(new QPushButton(qt(fenstertext::AlsPdf), this)),
      m_spulenfenster(spulenfenster)
{
    setObjectName(QStringLiteral("Feldrechnung"));
    setWindowTitle(qt(fenstertext::Feldrechnung));
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Hinweise->setObjectName(QStringLiteral("Hinweise"));
    Warnungen->setObjectName(QStringLiteral("Warnungen"));
    Geometrie->setObjectName(QStringLiteral("Geometrie"));
    AlsPdf->setObjectName(QStringLiteral("AlsPdf"));
    setFontColour(*Warnungen, clRed);
    setFontColour(*Geometrie, clGray);
    Meldung->setAccessibleDescription(qt(fenstertext::MeldungBeschreibung));
    Hinweise->setAccessibleDescription(qt(fenstertext::HinweiseBeschreibung));
    Warnungen->setAccessibleDescription(qt(fenstertext::WarnungenBeschreibung));
    Geometrie->setAccessibleDescription(qt(fenstertext::GeometrieBeschreibung));

    auto* layout = new QVBoxLayout(this);
    const bool rechteckig = spulenfenster.modell().form() == Schleifenform::Rechteck;
    if (rechteckig) {
        Auswahl_Form = new QComboBox(this);
        Auswahl_Form->setObjectName(QStringLiteral("Auswahl_Form"));
        Auswahl_Form->setAccessibleName(qt(Formwahl));
        // The form travels as an int in the item data, and bauform() casts it back, so the order
        // of the entries is free. The first entry becomes current while the list fills; the signal
        // is connected only later, so that does not yet call formGewaehlt().
        for (const Bauform form : Rechteckbauformen)
            Auswahl_Form->addItem(qt(name(form)), static_cast<int>(form));
        auto* beschriftung = new QLabel(u'&' + qt(Formwahl) + u':', this);
        beschriftung->setBuddy(Auswahl_Form);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(beschriftung);
        zeile->addWidget(Auswahl_Form);
        zeile->addStretch();
        layout->addLayout(zeile);
        connect(Auswahl_Form, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { formGewaehlt(); }); });
    }

    auto* knoepfe = new QHBoxLayout;
    // The channel is computed for rectangular loops only: a round window has no such button.
    if (rechteckig) {
        MehrereSchleifen = new QPushButton(qt(fenstertext::MehrereSchleifen), this);
        MehrereSchleifen->setObjectName(QStringLiteral("MehrereSchleifen"));
        MehrereSchleifen->setAccessibleDescription(qt(fenstertext::MehrereSchleifenBeschreibung));
        knoepfe->addWidget(MehrereSchleifen);
        connect(MehrereSchleifen, &QPushButton::clicked, this,
                [this] { guarded([this] { oeffneDetektorkanal(m_spulenfenster); }); });
    }
    Erkennung = new QPushButton(qt(erkennungstext::Knopf), this);
    Erkennung->setObjectName(QStringLiteral("Erkennung"));
    Erkennung->setAccessibleDescription(qt(erkennungstext::KnopfBeschreibung));
    knoepfe->addWidget(Erkennung);
    connect(Erkennung, &QPushButton::clicked, this, [this] { guarded([this] { oeffneErkennung(m_spulenfenster); }); });
    knoepfe->addStretch();
    knoepfe->addWidget(AlsPdf);
    for (QWidget* teil : std::initializer_list<QWidget*>{Meldung, Werte, Hinweise, Warnungen, Geometrie})
        layout->addWidget(teil);
    layout->addLayout(knoepfe);
    // Always the size of what it shows: rows whole whatever appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed size constraint takes resizing away from the user, so this minimum is what keeps
    // the window from getting too narrow.
    Werte->setMinimumWidth(440);
    keepWhollyOnScreen(*this);
    // Tab order follows creation unless set. AlsPdf is made in the initialiser list, ahead of the
    // other buttons, and is moved behind Erkennung here.
    if (MehrereSchleifen) {
        setTabOrder(Auswahl_Form, MehrereSchleifen);
        setTabOrder(MehrereSchleifen, Erkennung);
    }
    setTabOrder(Erkennung, AlsPdf);

    connect(AlsPdf, &QPushButton::clicked, this, [this] { guarded([this] { AlsPdfClick(); }); });
    for (QLineEdit* eingabe : spulenfenster.eingabefelder())
        connect(eingabe, &QLineEdit::textChanged, this, [this] {
            // While hidden nothing is computed on typing; showEvent() catches up.
            if (isVisible())
                aktualisiere();
        });
}

// With a list, the int in the current entry is the answer; without one, the model's own form is
// translated.
Bauform FeldrechnungFenster::bauform() const
{
    if (!Auswahl_Form)
        return bauformVon(m_spulenfenster.modell().form());
    return static_cast<Bauform>(Auswahl_Form->currentData().toInt());
}

// Nothing is cached: each call reads the fields again, so the result is that of the moment.
Schleifenergebnis FeldrechnungFenster::rechne()
{
    return rechneSchleife(m_spulenfenster.modellMitFeldern(), Rechenart::Induktivitaet, bauform());
}

// Called only by the list's signal, so the list and MehrereSchleifen both exist and need no null
// test.
void FeldrechnungFenster::formGewaehlt()
{
    // The channel computes rectangles only.
    MehrereSchleifen->setEnabled(bauform() == Bauform::Rechteck);
    aktualisiere();
    // The detection window is looked up each time, since it may not have been made yet; a hidden
    // one is not recomputed.
    if (auto* erkennung = m_spulenfenster.findChild<ErkennungFenster*>(QString(), Qt::FindDirectChildrenOnly);
        erkennung && erkennung->isVisible())
        erkennung->aktualisiere();
}

// Switches between two states: the message alone, or the table with its texts. Each branch sets
// every widget, because the last call may have left the other state.
void FeldrechnungFenster::aktualisiere()
{
    const Schleifenergebnis e = rechne();
    if (e.lesefehler) {
        zeigeText(*Meldung, qt(e.lesefehler->text(e.form)));
        Werte->hide();
        for (QLabel* label : {Hinweise, Warnungen, Geometrie})
            label->hide();
        return;
    }

    Werte->zeige(e.zeilen);
    Meldung->hide();
    Werte->show();
    // Empty messages are left out so that the join makes no blank line: if only the second is set,
    // the label shows just that one.
    QStringList hinweise;
    for (const auto& hinweis : {e.meldung(), e.feldMeldung})
        if (!hinweis.empty())
            hinweise << qt(hinweis);
    zeigeText(*Hinweise, hinweise.join(u'\n'));
    QStringList warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen << qt(warnung);
    // Passed on even when empty, so that warnings of the previous input do not stay.
    zeigeText(*Warnungen, warnungen.join(u'\n'));
    zeigeText(*Geometrie, qt(e.geometrie));
}

// Reads no label, only the fields or the open detection window, so it needs no aktualisiere()
// before it.
void FeldrechnungFenster::AlsPdfClick()
{
    // From Ctrl+P in the coil window this one may be hidden: the dialog then belongs to that.
    QWidget* eltern = isVisible() ? this : parentWidget();
    // With the detection view open, the sheet records what it shows.
    if (const ErkennungFenster* erkennung = gezeigteErkennung(m_spulenfenster))
        speichereSchleifenblatt(eltern, erkennung->blatt());
    else
        speichereSchleifenblatt(eltern, schleifenblattFuer(rechne(), ortszeitVon(QDateTime::currentDateTime())));
}

// Covers the edits made while the window was hidden, which the textChanged handler skipped.
void FeldrechnungFenster::showEvent(QShowEvent* event)
{
    aktualisiere();
    QWidget::showEvent(event);
}

void FeldrechnungFenster::keyPressEvent(QKeyEvent* event)
{
    if (!detailfensterTaste(*this, *event, *AlsPdf))
        QWidget::keyPressEvent(event);
}

// Call it once per coil window: a second call would add a second filter with a details window of
// its own.
void schliesseFeldrechnungAn(Spulenfenster& fenster)
{
    new FeldrechnungAnschluss(fenster);
}

// A details window counts even while hidden, so a form chosen there stays in force. Before one is
// made, rechneSchleife() runs without a chosen form.
Schleifenergebnis rechneFeldrechnung(Spulenfenster& fenster)
{
    auto* details = fenster.findChild<FeldrechnungFenster*>(QString(), Qt::FindDirectChildrenOnly);
    return details ? details->rechne() : rechneSchleife(fenster.modellMitFeldern(), Rechenart::Induktivitaet);
}

}  // namespace tarvel
