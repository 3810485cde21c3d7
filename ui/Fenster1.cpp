// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenster1.h"

#include "Farben.h"
#include "Felder.h"
#include "Induktivitaet.h"
#include "Schrift.h"
#include "Warnungen.h"
#include "Widerstand.h"

#include <QFrame>
#include <QPushButton>

namespace tarvel {

TRechteck* Rechteck = nullptr;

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
        // field, left/top, initial, symbol, colour, symbol left, unit, description left/top, description, tab order
        {Edit_S1, {368, 8}, "1", "S1", clMaroon, 336, "mm", {488, 11}, "Breite der Spule", 7},
        {Edit_S2, {368, 48}, "1", "S2", clGreen, 336, "mm", {488, 51}, "Länge der Spule", 8},
        {U_SP, {368, 88}, "1", "U", clGray, 344, "mm", {488, 91}, "Umfang der Spule", 12},
        {Edit_d, {368, 136}, "0", "d", clNavy, 344, "mm", {488, 139}, "Durchmesser des Kupfers", 5},
        {Quer, {368, 176}, "0", "F", clNavy, 344, "mm²", {488, 179}, "Querschnitt des Kupfers", 6},
        {Edit_DD, {368, 216}, "0", "S", clPurple, 344, "mm", {488, 219}, "Draht Abstand", 9},
        {Edit_N, {368, 264}, "1", "n", clTeal, 344, nullptr, {488, 267}, "Anzahl Windungen", 10},
        {Zuleitung, {368, 312}, "0", nullptr, {}, 0, "m", {488, 315}, "Zuleitung", 11},
        {R_SP, {368, 352}, "0", nullptr, {}, 0, "Ω", {488, 355}, "Wiederstand der Spule", 3},
        {R_Total, {368, 392}, "0", nullptr, {}, 0, "Ω", {488, 395}, "Wiederstand (Spule + Zuleitung)", 4},
    };
    const Symbol symbole[] = {
        {"S1", clMaroon, {168, 8, 26, 25}},
        {"S2", clGreen, {288, 120, 26, 25}},
        {"d", clNavy, {135, 372, 16, 25}},
        {"S", clPurple, {8, 42, 17, 25}},
    };
    const Knopf knoepfe[] = {
        {Berechne_N, 48, 99, 2},
        {Berechnen, 216, 99, 0},
        {B_Exit, 632, 67, 1},
    };
    // The designed outer size less the frame of the original platform.
    build({QStringLiteral("Rechteck Spule"), {718, 497}, schrift(Schrift::Arial, 13, true), {48, 8, 265, 377},
           {96, 128, 35, 34}, {133, 128, 64, 34}, 19, 440, zeilen, symbole, knoepfe});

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
