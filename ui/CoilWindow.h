// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the rectangular and the round coil window share: the wire, turns,
// lead and resistance fields, the inductance display with its warning, the
// resistance warning, the buttons and the handlers that work the same in
// both. Each window adds its loop dimensions, its formulas and its layout.

#include "BorderedLabel.h"
#include "Farben.h"
#include "ScreenReader.h"
#include "Warnungen.h"
#include "Windungssuche.h"

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QPushButton;

namespace tarvel {

class EditField;
class FloatInputField;
class PictureControl;

class CoilWindow : public QWidget {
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
    void OpenWithDefaults();

    virtual void BerechnenClick() = 0;
    virtual void Berechne_NClick() = 0;
    void B_ExitClick();
    void Edit_dKeyUp();
    void QuerKeyUp();
    void ZuleitungKeyUp();
    void R_TotalChange();
    void Timer1Timer();
    void Timer2Timer();
    void ErgebnisNormal();
    void ErgebnisWarnen();

protected:
    // A label beside a field: a symbol before it or a unit after it.
    struct Beschriftung {
        const char* text = nullptr;  // nullptr: none
        QColor farbe;
        // Fixed: measuring the text here would load the fonts before the first showing.
        int breite = 0;
        const char* gesprochen = nullptr;  // a unit in words, for screen readers
    };
    static inline const Beschriftung Millimeter{"mm", clGray, 34, "Millimeter"};
    static inline const Beschriftung Quadratmillimeter{"mm²", clWhite, 39, "Quadratmillimeter"};
    static inline const Beschriftung Meter{"m", clGray, 20, "Meter"};
    static inline const Beschriftung Ohm{"Ω", clGray, 20, "Ohm"};

    // One value row: a field with its symbol, unit and description labels.
    struct Zeile {
        QLineEdit* feld = nullptr;
        QPoint platz;  // the field's left, top; every field is 65 x 25
        const char* anfangstext = "";
        Beschriftung symbol = {};
        int symbolLinks = 0;
        Beschriftung einheit = {};  // in the window's unit column
        QLabel* einheitLabel = nullptr;  // the unit's named label; nullptr: a new one
        QPoint beschreibungPlatz;
        const char* beschreibung = "";
        int tabFolge = 0;
    };
    // A label over or beside the picture.
    struct Symbol {
        const char* text = nullptr;
        QColor farbe;
        QRect platz;
    };
    // A button of the row at the window's foot.
    struct Knopf {
        QPushButton* knopf = nullptr;
        int links = 0;
        int breite = 0;
        int tabFolge = 0;
    };
    struct Entwurf {
        QString titel;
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
        std::span<const Knopf> knoepfe;
    };

    CoilWindow(int bildIndex, QWidget* parent);
    // Return or Enter runs "L = ?" (or the focused button), Escape "Back".
    void keyPressEvent(QKeyEvent* event) override;
    // Places every control of the window; called once by each window.
    void build(const Entwurf& entwurf);

    // The steps after the inductance of "L = ?": the table error, or the
    // warning state, the inductance and the resistances.
    void showInductance(std::optional<double> L, std::int32_t n,
                        const std::function<double(std::int32_t n, double F)>& widerstandSpule);
    // The steps after the turns search.
    void showTurns(const Suchergebnis& ergebnis, const std::function<double(std::int32_t n, double F)>& widerstandSpule);

private:
    // The fields' units and the warnings in words, for screen readers.
    void describeForScreenReaders(const Entwurf& entwurf);
    // Tells a screen reader the result just shown, with the turns found and
    // the warnings that are on, in one sentence.
    void announceResult(std::optional<std::int32_t> windungen);

    void writeResistances(double widerstandSpule);
    // Winding plus a lead of this length (m), with the cross-section read now.
    void writeTotal(double widerstandSpule, double zuleitung);
    void setErgebnisText(const QString& text);

    Widerstandswarnung m_widerstandswarnung;
    Induktivitaetswarnung m_induktivitaetswarnung;
    ScreenReaderAnnouncer m_ansage{*this};
};

} // namespace tarvel
