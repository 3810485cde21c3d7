// SPDX-License-Identifier: GPL-3.0-or-later
#include "Korrekturtabellen.h"

#include <algorithm>

namespace tarvel {

// Used exactly as listed, also where a value breaks the trend of its
// neighbours (0.8 -> 0.344; 450, 700 and 1000 turns all -> 0.336).
const std::array<Tabellenzeile, 45> TabelleA{{
    {1.0, 0.557},   {0.95, 0.506},  {0.9, 0.452},   {0.85, 0.394},  {0.8, 0.344},
    {0.75, 0.269},  {0.7, 0.2},     {0.65, 0.126},  {0.6, 0.046},   {0.55, -0.041},
    {0.5, -0.136},  {0.48, -0.177}, {0.46, -0.22},  {0.44, -0.264}, {0.42, -0.311},
    {0.4, -0.359},  {0.38, -0.411}, {0.36, -0.465}, {0.34, -0.522}, {0.32, -0.583},
    {0.3, -0.647},  {0.28, -0.716}, {0.26, -0.79},  {0.24, -0.87},  {0.22, -0.957},
    {0.2, -1.053},  {0.19, -1.104}, {0.18, -1.158}, {0.17, -1.215}, {0.16, -1.276},
    {0.15, -1.34},  {0.14, -1.409}, {0.13, -1.483}, {0.12, -1.563}, {0.11, -1.65},
    {0.1, -1.746},  {0.09, -1.851}, {0.08, -1.969}, {0.07, -2.102}, {0.06, -2.256},
    {0.05, -2.439}, {0.04, -2.662}, {0.03, -2.95},  {0.02, -3.355}, {0.01, -4.048},
}};

const std::array<Tabellenzeile, 30> TabelleB{{
    {1, 0.0},     {2, 0.114},   {3, 0.166},   {4, 0.197},   {5, 0.218},
    {6, 0.233},   {7, 0.244},   {8, 0.253},   {9, 0.26},    {10, 0.266},
    {15, 0.286},  {20, 0.297},  {25, 0.304},  {30, 0.308},  {35, 0.312},
    {40, 0.315},  {45, 0.317},  {50, 0.319},  {60, 0.322},  {70, 0.324},
    {80, 0.326},  {90, 0.327},  {100, 0.328}, {150, 0.331}, {200, 0.333},
    {250, 0.334}, {350, 0.335}, {450, 0.336}, {700, 0.336}, {1000, 0.336},
}};

namespace {

enum class Richtung { Fallend, Steigend };

// Linear interpolation in a table whose keys run strictly in one direction;
// both ends belong to the range. Differences are taken in extended
// precision, each along the table's direction.
template <Richtung richtung, std::size_t N>
double interpoliere(const std::array<Tabellenzeile, N>& tabelle, double x)
{
    constexpr bool fallend = richtung == Richtung::Fallend;
    // How far `bis` lies beyond `von`, counted in the table's direction.
    const auto strecke = [](double von, double bis) {
        return fallend ? static_cast<long double>(von) - bis : static_cast<long double>(bis) - von;
    };
    const auto [tiefster, hoechster] = std::minmax(tabelle.front().schluessel, tabelle.back().schluessel);
    // Written so that NaN falls outside the range too.
    if (!(x <= hoechster && x >= tiefster))
        return TabellenFehler;

    std::size_t i = 0;
    while (fallend ? tabelle[i].schluessel > x : tabelle[i].schluessel < x)
        ++i;
    if (i == 0)
        return tabelle[0].wert;

    const Tabellenzeile& zeile = tabelle[i];
    const Tabellenzeile& davor = tabelle[i - 1];
    const long double steigung = (static_cast<long double>(zeile.wert) - davor.wert) / strecke(davor.schluessel, zeile.schluessel);
    return static_cast<double>(zeile.wert - steigung * strecke(x, zeile.schluessel));
}

} // namespace

double KorrekturA(double verhaeltnis)
{
    return interpoliere<Richtung::Fallend>(TabelleA, verhaeltnis);
}

double KorrekturB(double windungen)
{
    return interpoliere<Richtung::Steigend>(TabelleB, windungen);
}

} // namespace tarvel
