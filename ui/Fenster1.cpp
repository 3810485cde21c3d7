// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster1.h"

#include "Farben.h"
#include "Felder.h"
#include "Induktivitaet.h"
#include "Schrift.h"
#include "Widerstand.h"

#include <QFrame>
#include <QPushButton>

namespace tarvel {

OnFirstUse<TRechteck> Rechteck;

TRechteck::TRechteck(QWidget* parent)
    : CoilWindow(2, parent), Edit_S1(new FloatInputField(this)), Edit_S2(new FloatInputField(this)),
      U_SP(new FloatInputField(this))
{
    setObjectName(QStringLiteral("Rechteck"));
    Edit_S1->setObjectName(QStringLiteral("Edit_S1"));
    Edit_S2->setObjectName(QStringLiteral("Edit_S2"));
    U_SP->setObjectName(QStringLiteral("U_SP"));
    Berechne_N->setText(QStringLiteral(" n = ?"));
    U_SP->setReadOnly(true);
    setFieldBackground(*U_SP, QPalette::Midlight);

    const Zeile zeilen[] = {
        {.feld = Edit_S1, .platz = {368, 8}, .anfangstext = "1", .symbol = {"S1", clMaroon, 26}, .symbolLinks = 336,
         .einheit = Millimeter, .beschreibungPlatz = {488, 11}, .beschreibung = "Breite der Spule", .tabFolge = 7},
        {.feld = Edit_S2, .platz = {368, 48}, .anfangstext = "1", .symbol = {"S2", clGreen, 26}, .symbolLinks = 336,
         .einheit = Millimeter, .beschreibungPlatz = {488, 51}, .beschreibung = "Länge der Spule", .tabFolge = 8},
        {.feld = U_SP, .platz = {368, 88}, .anfangstext = "1", .symbol = {"U", clGray, 18}, .symbolLinks = 344,
         .einheit = Millimeter, .beschreibungPlatz = {488, 91}, .beschreibung = "Umfang der Spule", .tabFolge = 12},
        {.feld = Edit_d, .platz = {368, 136}, .anfangstext = "0", .symbol = {"d", clNavy, 18}, .symbolLinks = 344,
         .einheit = Millimeter, .beschreibungPlatz = {488, 139}, .beschreibung = "Durchmesser des Kupfers", .tabFolge = 5},
        {.feld = Quer, .platz = {368, 176}, .anfangstext = "0", .symbol = {"F", clNavy, 18}, .symbolLinks = 344,
         .einheit = Quadratmillimeter, .beschreibungPlatz = {488, 179}, .beschreibung = "Querschnitt des Kupfers", .tabFolge = 6},
        {.feld = Edit_DD, .platz = {368, 216}, .anfangstext = "0", .symbol = {"S", clPurple, 18}, .symbolLinks = 344,
         .einheit = Millimeter, .beschreibungPlatz = {488, 219}, .beschreibung = "Draht Abstand", .tabFolge = 9},
        {.feld = Edit_N, .platz = {368, 264}, .anfangstext = "1", .symbol = {"n", clTeal, 18}, .symbolLinks = 344,
         .beschreibungPlatz = {488, 267}, .beschreibung = "Anzahl Windungen", .tabFolge = 10},
        {.feld = Zuleitung, .platz = {368, 312}, .anfangstext = "0",
         .einheit = Meter, .beschreibungPlatz = {488, 315}, .beschreibung = "Zuleitung", .tabFolge = 11},
        {.feld = R_SP, .platz = {368, 352}, .anfangstext = "0",
         .einheit = Ohm, .beschreibungPlatz = {488, 355}, .beschreibung = "Wiederstand der Spule", .tabFolge = 3},
        {.feld = R_Total, .platz = {368, 392}, .anfangstext = "0", .einheit = Ohm, .einheitLabel = R_Total_T,
         .beschreibungPlatz = {488, 395}, .beschreibung = "Wiederstand (Spule + Zuleitung)", .tabFolge = 4},
    };
    const Symbol symbole[] = {
        {.text = "S1", .farbe = clMaroon, .platz = {168, 8, 26, 25}},
        {.text = "S2", .farbe = clGreen, .platz = {288, 120, 26, 25}},
        {.text = "d", .farbe = clNavy, .platz = {135, 372, 16, 25}},
        {.text = "S", .farbe = clPurple, .platz = {8, 42, 17, 25}},
    };
    const Knopf knoepfe[] = {
        {.knopf = Berechne_N, .links = 48, .breite = 99, .tabFolge = 2},
        {.knopf = Berechnen, .links = 216, .breite = 99, .tabFolge = 0},
        {.knopf = B_Exit, .links = 632, .breite = 67, .tabFolge = 1},
    };
    build({
        .titel = QStringLiteral("Rechteck Spule"),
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
        auto* linie = new QFrame(this);
        linie->setFrameStyle(QFrame::HLine | QFrame::Raised);
        linie->setGeometry(platz);
    }

    Edit_S1->setKeyUpHandler([this] { Edit_S1KeyUp(); });
    Edit_S2->setKeyUpHandler([this] { Edit_S2KeyUp(); });
}

void TRechteck::BerechnenClick()
{
    const double S1 = LeseZahl(*Edit_S1);
    const double S2 = LeseZahl(*Edit_S2);
    const double d = LeseZahl(*Edit_d);
    const double S = LeseZahl(*Edit_DD);
    const std::int32_t n = LeseGanzzahl(*Edit_N);
    const auto L = InduktivitaetRechteck(MmInZoll(S1), MmInZoll(S2), MmInZoll(d), MmInZoll(S), n);
    showInductance(L, n, [&](std::int32_t windungen, double F) { return WiderstandSpule(S1, S2, windungen, F); });
}

void TRechteck::Berechne_NClick()
{
    const double S1 = LeseZahl(*Edit_S1);
    const double S2 = LeseZahl(*Edit_S2);
    const double d = LeseZahl(*Edit_d);
    const double S = LeseZahl(*Edit_DD);
    Schreibe(*Edit_N, QString());
    ErgebnisNormal();
    const auto ergebnis = WindungenSuchen(MmInZoll(S1), MmInZoll(S2), MmInZoll(d), MmInZoll(S));
    showTurns(ergebnis, [&](std::int32_t windungen, double F) { return WiderstandSpule(S1, S2, windungen, F); });
}

void TRechteck::Edit_S1KeyUp()
{
    const std::int32_t a = LeseGanzzahlOderNull(*Edit_S1);
    const std::int32_t b = LeseGanzzahlOderNull(*Edit_S2);
    if (a > 0 && b > 0)
        Schreibe(*U_SP, FormatGanzzahl(UmfangRechteck(a, b)));
}

void TRechteck::Edit_S2KeyUp()
{
    Edit_S1KeyUp();
}

} // namespace tarvel
