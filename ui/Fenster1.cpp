// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster1.h"

#include "Farben.h"
#include "Felder.h"
#include "Schrift.h"

#include <QFrame>
#include <QPushButton>

namespace tarvel {

// Sets up the coil window for a rectangular loop. The constructor makes the three fields that this
// shape adds, registers them with the base class, describes rows, symbols and buttons in tables
// and hands them all to build() in one call. Typing in a side's field is passed on to the base
// class by the KeyUp methods.
OnFirstUse<TRechteck> Rechteck;

TRechteck::TRechteck(QWidget* parent)
    : Spulenfenster(Schleifenform::Rechteck, 2, parent), Edit_S1(new FloatInputField(this)),
      Edit_S2(new FloatInputField(this)), U_SP(new FloatInputField(this))
{
    setObjectName(QStringLiteral("Rechteck"));
    addField(Feld::Edit_S1, Edit_S1);
    addField(Feld::Edit_S2, Edit_S2);
    addField(Feld::U_SP, U_SP);
    // The perimeter is a result: the program can still set its text and the user can copy it, but
    // not type over it.
    U_SP->setReadOnly(true);
    setFieldBackground(*U_SP, QPalette::Midlight);

    // Each description starts 3 below the top of its field, as 8 and 11 or 48 and 51; move both
    // together. The last three rows name no symbol.
    const Zeile zeilen[] = {
        {.feld = Feld::Edit_S1, .platz = {368, 8}, .symbol = {clMaroon, 26}, .symbolLinks = 336,
         .beschreibungPlatz = {488, 11}},
        {.feld = Feld::Edit_S2, .platz = {368, 48}, .symbol = {clGreen, 26}, .symbolLinks = 336,
         .beschreibungPlatz = {488, 51}},
        {.feld = Feld::U_SP, .platz = {368, 88}, .symbol = {clGray, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 91}},
        {.feld = Feld::Edit_d, .platz = {368, 136}, .symbol = {clNavy, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 139}},
        {.feld = Feld::Quer, .platz = {368, 176}, .symbol = {clNavy, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 179}},
        {.feld = Feld::Edit_DD, .platz = {368, 216}, .symbol = {clPurple, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 219}},
        {.feld = Feld::Edit_N, .platz = {368, 264}, .symbol = {clTeal, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 267}},
        {.feld = Feld::Zuleitung, .platz = {368, 312}, .beschreibungPlatz = {488, 315}},
        {.feld = Feld::R_SP, .platz = {368, 352}, .beschreibungPlatz = {488, 355}},
        {.feld = Feld::R_Total, .platz = {368, 392}, .einheitLabel = R_Total_T, .beschreibungPlatz = {488, 395}},
    };
    // Each symbol has the colour of the row with the same Feld, clMaroon for Edit_S1 in both
    // tables, so a colour has to be changed in both.
    const Symbol symbole[] = {
        {.feld = Feld::Edit_S1, .farbe = clMaroon, .platz = {168, 8, 26, 25}},
        {.feld = Feld::Edit_S2, .farbe = clGreen, .platz = {288, 120, 26, 25}},
        {.feld = Feld::Edit_d, .farbe = clNavy, .platz = {135, 372, 16, 25}},
        {.feld = Feld::Edit_DD, .farbe = clPurple, .platz = {8, 42, 17, 25}},
    };
    const Knopfplatz knoepfe[] = {
        {.knopf = Knopf::Berechne_N, .links = 48, .breite = 99},
        {.knopf = Knopf::Berechnen, .links = 216, .breite = 99},
        {.knopf = Knopf::B_Exit, .links = 632, .breite = 67},
    };
    // The tables are local arrays that end with this constructor, so nothing may keep a view of
    // them.
    build({
        .groesse = {718, 497},
        .schrift = schrift(Schrift::Arial, 13, true),
        .bild = {48, 8, 265, 377},
        .lText = {96, 128, 35, 34},
        .ergebnis = {133, 128, 64, 34},
        .ergebnisPixel = 19,
        .einheitLinks = 440,
        .knopfOben = 440,
        .zeilen = zeilen,
        .symbole = symbole,
        .knoepfe = knoepfe,
    });

    // Two lines from the "S" label to two neighbouring wires: the spacing.
    for (const QRect& platz : {QRect(8, 44, 51, 2), QRect(8, 62, 67, 2)}) {
        // Made after build(), so the lines lie above sibling widgets made there. The window owns
        // them.
        auto* linie = new QFrame(this);
        linie->setFrameStyle(QFrame::HLine | QFrame::Raised);
        linie->setGeometry(platz);
    }
}

void TRechteck::Edit_S1KeyUp()
{
    handleKeyUp(Feld::Edit_S1);
}

void TRechteck::Edit_S2KeyUp()
{
    handleKeyUp(Feld::Edit_S2);
}

} // namespace tarvel
