// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the rectangular and the round coil window share: the wire, turns,
// lead and resistance fields, the inductance display with its warning, the
// resistance warning and the buttons. The window is a view of its coil
// window model: each handler passes the fields' texts and the event to the
// model and shows what it did. Each window adds its loop dimensions and
// its layout.

#include "BorderedLabel.h"
#include "Farben.h"
#include "ScreenReader.h"
#include "Spulenmodell.h"
#include "Warnungen.h"

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

#include <array>
#include <span>

class QPushButton;

namespace tarvel {

class EditField;
class FloatInputField;
class PictureControl;

class Spulenfenster : public QWidget {
    Q_OBJECT
public:
    PictureControl* LMDLImage1;
    FloatInputField* Edit_d;
    FloatInputField* Quer;
    FloatInputField* Edit_DD;
    FloatInputField* Edit_N;
    FloatInputField* Zuleitung;
    EditField* R_SP;
    EditField* R_Total;
    BorderedLabel* L_Text;
    BorderedLabel* Ergebnis;
    QLabel* R_Total_T;
    QPushButton* Berechne_N;
    QPushButton* Berechnen;
    QPushButton* B_Exit;
    QTimer* Timer1 = nullptr;  // the resistance warning's: blinks R_Total and R_Total_T
    QTimer* Timer2 = nullptr;  // the inductance warning's: blinks Ergebnis and L_Text

    // The main window's picture click: default wire values, then show.
    void Oeffnen();

    void BerechnenClick();
    void Berechne_NClick();
    void B_ExitClick();
    void Edit_dKeyUp();
    void QuerKeyUp();
    void ZuleitungKeyUp();
    void R_TotalChange();
    void Timer1Timer();
    void Timer2Timer();
    void ErgebnisNormal();
    void ErgebnisWarnen();

    // The window's model: its texts after the last handler.
    const Spulenmodell& modell() const { return m_modell; }
    // The model with the texts the fields hold now, as a handler reads them.
    const Spulenmodell& modellMitFeldern();
    // The fields the user types into.
    QList<QLineEdit*> eingabefelder() const;

protected:
    // How a label beside a field looks; its text is the model's.
    struct Beschriftung {
        QColor farbe;
        // Fixed: measuring the text here would load the fonts before the first showing.
        int breite = 0;
    };
    static Beschriftung einheitBild(Einheit einheit)
    {
        switch (einheit) {
        case Einheit::Millimeter:
            return {clGray, 34};
        case Einheit::Quadratmillimeter:
            return {clWhite, 39};
        case Einheit::Meter:
        case Einheit::Ohm:
        case Einheit::Keine:
            break;
        }
        return {clGray, 20};
    }

    // One value row: a field with its symbol, unit and description labels,
    // placed; the texts and the Tab order are the model's.
    struct Zeile {
        Feld feld{};
        QPoint platz;  // the field's left, top; every field is 65 x 25
        Beschriftung symbol = {};
        int symbolLinks = 0;
        QLabel* einheitLabel = nullptr;  // the unit's named label in the unit column; nullptr: a new one
        QPoint beschreibungPlatz;
    };
    // A field's symbol over or beside the picture.
    struct Symbol {
        Feld feld{};
        QColor farbe;
        QRect platz;
    };
    // A button of the row at the window's foot.
    struct Knopfplatz {
        Knopf knopf{};
        int links = 0;
        int breite = 0;
    };
    struct Entwurf {
        QSize groesse;  // the client area
        QFont schrift;
        QRect bild;
        QRect lText;
        QRect ergebnis;
        int ergebnisPixel = 0;
        int einheitLinks = 0;  // the unit labels' column
        int knopfOben = 0;     // the button row's top
        std::span<const Zeile> zeilen;
        std::span<const Symbol> symbole;
        std::span<const Knopfplatz> knoepfe;
    };

    Spulenfenster(Schleifenform form, int bildIndex, QWidget* parent);
    // The loop's own fields, which each window makes; before build().
    void addField(Feld feld, QLineEdit* widget);
    // Return or Enter runs "L = ?" (or the focused button), Escape "Back".
    void keyPressEvent(QKeyEvent* event) override;
    // Places every control of the window; called once by each window.
    void build(const Entwurf& entwurf);

    // Runs a handler of the model on the fields' texts, and shows what it did.
    void handle(Wirkungen (Spulenmodell::*handler)());
    void handleKeyUp(Feld feld);

private:
    // The fields' units and the warnings in words, for screen readers.
    void describeForScreenReaders(const Entwurf& entwurf);
    // Shows one step of a handler, as the model did it.
    void showStep(const Wirkung& wirkung);
    void setzeErgebnistext(const QString& text);
    QPushButton* button(Knopf knopf) const;

    Spulenmodell m_modell;
    std::array<QLineEdit*, FeldAnzahl> m_felder{};  // by Feld; nullptr where the window has none
    Widerstandswarnung m_widerstandswarnung;
    Induktivitaetswarnung m_induktivitaetswarnung;
    ScreenReaderAnnouncer m_ansage{*this};
};

} // namespace tarvel
