// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster2.h"

#include "Farben.h"
#include "Felder.h"
#include "Induktivitaet.h"
#include "Schrift.h"
#include "Widerstand.h"

#include <QPushButton>

namespace tarvel {

OnFirstUse<TRund> Rund;

TRund::TRund(QWidget* parent) : CoilWindow(3, parent), SP_D(new FloatInputField(this))
{
    setObjectName(QStringLiteral("Rund"));
    SP_D->setObjectName(QStringLiteral("SP_D"));
    Berechne_N->setText(QStringLiteral("n = ?"));

    const Zeile zeilen[] = {
        {.feld = SP_D, .platz = {377, 32}, .anfangstext = "1", .symbol = {"D", clMaroon, 18}, .symbolLinks = 352,
         .einheit = Millimeter, .beschreibungPlatz = {494, 36}, .beschreibung = "Durchmesser der Spule", .tabFolge = 7},
        {.feld = Edit_DD, .platz = {376, 88}, .anfangstext = "0", .symbol = {"S", clPurple, 18}, .symbolLinks = 352,
         .einheit = Millimeter, .beschreibungPlatz = {496, 91}, .beschreibung = "Draht Abstand", .tabFolge = 8},
        {.feld = Edit_d, .platz = {376, 144}, .anfangstext = "0", .symbol = {"d", clNavy, 18}, .symbolLinks = 352,
         .einheit = Millimeter, .beschreibungPlatz = {496, 147}, .beschreibung = "Durchmesser des Kupfers", .tabFolge = 5},
        {.feld = Quer, .platz = {376, 184}, .anfangstext = "0", .symbol = {"F", clNavy, 18}, .symbolLinks = 352,
         .einheit = Quadratmillimeter, .beschreibungPlatz = {496, 187}, .beschreibung = "Querschnitt des Kupfers", .tabFolge = 6},
        {.feld = Edit_N, .platz = {376, 240}, .anfangstext = "1", .symbol = {"n", clTeal, 18}, .symbolLinks = 352,
         .beschreibungPlatz = {496, 243}, .beschreibung = "Anzahl Windungen", .tabFolge = 9},
        {.feld = Zuleitung, .platz = {376, 296}, .anfangstext = "0",
         .einheit = Meter, .beschreibungPlatz = {496, 299}, .beschreibung = "Zuleitung", .tabFolge = 10},
        {.feld = R_SP, .platz = {376, 336}, .anfangstext = "0",
         .einheit = Ohm, .beschreibungPlatz = {496, 339}, .beschreibung = "Wiederstand der Spule", .tabFolge = 3},
        {.feld = R_Total, .platz = {376, 376}, .anfangstext = "0", .einheit = Ohm, .einheitLabel = R_Total_T,
         .beschreibungPlatz = {496, 379}, .beschreibung = "Wiederstand (Spule + Zuleitung)", .tabFolge = 4},
    };
    const Symbol symbole[] = {
        {.text = "D", .farbe = clMaroon, .platz = {288, 40, 18, 25}},
        {.text = "S", .farbe = clPurple, .platz = {27, 232, 17, 25}},
        {.text = "d", .farbe = clNavy, .platz = {92, 293, 16, 25}},
    };
    const Knopf knoepfe[] = {
        {.knopf = Berechne_N, .links = 40, .breite = 99, .tabFolge = 2},
        {.knopf = Berechnen, .links = 200, .breite = 99, .tabFolge = 0},
        {.knopf = B_Exit, .links = 640, .breite = 67, .tabFolge = 1},
    };
    build({
        .titel = QStringLiteral("Runde Spule"),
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

void TRund::BerechnenClick()
{
    const double D = LeseZahl(*SP_D);
    const double d = LeseZahl(*Edit_d);
    const double S = LeseZahl(*Edit_DD);
    const std::int32_t n = LeseGanzzahl(*Edit_N);
    const auto L = InduktivitaetRund(MmInZoll(D), MmInZoll(d), MmInZoll(S), n);
    showInductance(L, n, [&](std::int32_t windungen, double F) { return WiderstandSpule(D, windungen, F); });
}

void TRund::Berechne_NClick()
{
    const double D = LeseZahl(*SP_D);
    const double d = LeseZahl(*Edit_d);
    const double S = LeseZahl(*Edit_DD);
    ErgebnisNormal();
    const auto ergebnis = WindungenSuchen(MmInZoll(D), MmInZoll(d), MmInZoll(S));
    showTurns(ergebnis, [&](std::int32_t windungen, double F) { return WiderstandSpule(D, windungen, F); });
}

} // namespace tarvel
