// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster2.h"

#include "Farben.h"
#include "Felder.h"
#include "Schrift.h"

#include <QPushButton>

namespace tarvel {

// Sets up the coil window for a round loop. The constructor makes the diameter field, the one
// field this shape adds, and registers it with the base class before build() gets the tables of
// rows, symbols and buttons that refer to fields by their Feld.
OnFirstUse<TRund> Rund;

TRund::TRund(QWidget* parent) : Spulenfenster(Schleifenform::Rund, 3, parent), SP_D(new FloatInputField(this))
{
    setObjectName(QStringLiteral("Rund"));
    addField(Feld::SP_D, SP_D);

    // The first row is slightly off the grid of the others: its field starts at 377 instead of
    // 376, its description at 494 instead of 496 and 4 below the field's top instead of 3.
    const Zeile zeilen[] = {
        {.feld = Feld::SP_D, .platz = {377, 32}, .symbol = {clMaroon, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {494, 36}},
        {.feld = Feld::Edit_DD, .platz = {376, 88}, .symbol = {clPurple, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {496, 91}},
        {.feld = Feld::Edit_d, .platz = {376, 144}, .symbol = {clNavy, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {496, 147}},
        {.feld = Feld::Quer, .platz = {376, 184}, .symbol = {clNavy, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {496, 187}},
        {.feld = Feld::Edit_N, .platz = {376, 240}, .symbol = {clTeal, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {496, 243}},
        {.feld = Feld::Zuleitung, .platz = {376, 296}, .beschreibungPlatz = {496, 299}},
        {.feld = Feld::R_SP, .platz = {376, 336}, .beschreibungPlatz = {496, 339}},
        {.feld = Feld::R_Total, .platz = {376, 376}, .einheitLabel = R_Total_T, .beschreibungPlatz = {496, 379}},
    };
    // The colours repeat those of the rows with the same Feld; change them in both tables.
    const Symbol symbole[] = {
        {.feld = Feld::SP_D, .farbe = clMaroon, .platz = {288, 40, 18, 25}},
        {.feld = Feld::Edit_DD, .farbe = clPurple, .platz = {27, 232, 17, 25}},
        {.feld = Feld::Edit_d, .farbe = clNavy, .platz = {92, 293, 16, 25}},
    };
    const Knopfplatz knoepfe[] = {
        {.knopf = Knopf::Berechne_N, .links = 40, .breite = 99},
        {.knopf = Knopf::Berechnen, .links = 200, .breite = 99},
        {.knopf = Knopf::B_Exit, .links = 640, .breite = 67},
    };
    // The tables are local to the constructor and must not be referred to after it.
    build({
        .groesse = {722, 493},
        .schrift = schrift(Schrift::MsSansSerif, 11),
        .bild = {40, 32, 257, 265},
        .lText = {136, 96, 31, 31},
        .ergebnis = {165, 96, 56, 31},
        .ergebnisPixel = 16,
        .einheitLinks = 448,
        .knopfOben = 440,
        .zeilen = zeilen,
        .symbole = symbole,
        .knoepfe = knoepfe,
    });
}

} // namespace tarvel
