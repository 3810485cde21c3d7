// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster2.h"

#include "Farben.h"
#include "Felder.h"
#include "Induktivitaet.h"
#include "Schrift.h"
#include "Widerstand.h"

#include <QPushButton>

namespace tarvel {

TRund* Rund = nullptr;

TRund::TRund(QWidget* parent) : CoilWindow(3, parent), SP_D(new FloatInputField(this))
{
    setObjectName(QStringLiteral("Rund"));
    SP_D->setObjectName(QStringLiteral("SP_D"));
    Berechne_N->setText(QStringLiteral("n = ?"));

    const Zeile zeilen[] = {
        // field, left/top, initial, symbol, colour, symbol left, unit, description left/top, description, tab order
        {SP_D, {377, 32}, "1", "D", clMaroon, 352, "mm", {494, 36}, "Durchmesser der Spule", 7},
        {Edit_DD, {376, 88}, "0", "S", clPurple, 352, "mm", {496, 91}, "Draht Abstand", 8},
        {Edit_d, {376, 144}, "0", "d", clNavy, 352, "mm", {496, 147}, "Durchmesser des Kupfers", 5},
        {Quer, {376, 184}, "0", "F", clNavy, 352, "mm²", {496, 187}, "Querschnitt des Kupfers", 6},
        {Edit_N, {376, 240}, "1", "n", clTeal, 352, nullptr, {496, 243}, "Anzahl Windungen", 9},
        {Zuleitung, {376, 296}, "0", nullptr, {}, 0, "m", {496, 299}, "Zuleitung", 10},
        {R_SP, {376, 336}, "0", nullptr, {}, 0, "Ω", {496, 339}, "Wiederstand der Spule", 3},
        {R_Total, {376, 376}, "0", nullptr, {}, 0, "Ω", {496, 379}, "Wiederstand (Spule + Zuleitung)", 4},
    };
    const Symbol symbole[] = {
        {"D", clMaroon, {288, 40, 18, 25}},
        {"S", clPurple, {27, 232, 17, 25}},
        {"d", clNavy, {92, 293, 16, 25}},
    };
    const Knopf knoepfe[] = {
        {Berechne_N, 40, 99, 2},
        {Berechnen, 200, 99, 0},
        {B_Exit, 640, 67, 1},
    };
    // The designed outer size less the frame of the original platform.
    build({QStringLiteral("Runde Spule"), {722, 493}, schrift(Schrift::MsSansSerif, 11), {40, 32, 257, 265},
           {136, 96, 31, 31}, {165, 96, 56, 31}, 16, 448, zeilen, symbole, knoepfe});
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
