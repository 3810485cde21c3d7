// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the rectangular and the round coil window share: the wire, turns,
// lead and resistance fields, the inductance display with its warning, the
// resistance warning, the buttons and the handlers that work the same in
// both. Each window adds its loop dimensions, its formulas and its layout.

#include "BorderedLabel.h"
#include "Warnungen.h"
#include "Windungssuche.h"

#include <QColor>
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
    // One value row: a field with its symbol, unit and description labels.
    struct Zeile {
        QLineEdit* feld;
        QPoint platz;  // the field's left, top; every field is 65 x 25
        const char* anfangstext;
        const char* symbol;  // nullptr: none
        QColor symbolFarbe;
        int symbolLinks;
        const char* einheit;  // nullptr: none
        QPoint beschreibungPlatz;
        const char* beschreibung;
        int tabFolge;
    };
    struct Symbol {
        const char* text;
        QColor farbe;
        QRect platz;
    };
    struct Knopf {
        QPushButton* knopf;
        int links;
        int breite;
        int tabFolge;
    };
    struct Entwurf {
        QString titel;
        QSize groesse;
        QFont schrift;
        QRect bild;
        QRect lText;
        QRect ergebnis;
        int ergebnisPixel;
        int einheitLinks;  // the unit labels' column
        std::span<const Zeile> zeilen;
        std::span<const Symbol> symbole;  // over and beside the picture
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
    void writeResistances(double widerstandSpule);
    // Winding plus a lead of this length (m), with the cross-section read now.
    void writeTotal(double widerstandSpule, double zuleitung);
    void setErgebnisText(const QString& text);

    Widerstandswarnung m_widerstandswarnung;
    Induktivitaetswarnung m_induktivitaetswarnung;
};

} // namespace tarvel
