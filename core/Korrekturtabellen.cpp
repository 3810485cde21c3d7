// SPDX-License-Identifier: GPL-3.0-or-later
#include "Korrekturtabellen.h"

#include <cstddef>

namespace tarvel {

// Used exactly as listed, also where a value breaks the trend of its
// neighbours (0.8 -> 0.344; 450, 700 and 1000 turns all -> 0.336).
constexpr std::array<Korrekturzeile, 45> TabelleA{{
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

constexpr std::array<Korrekturzeile, 30> TabelleB{{
    {1, 0.0},     {2, 0.114},   {3, 0.166},   {4, 0.197},   {5, 0.218},
    {6, 0.233},   {7, 0.244},   {8, 0.253},   {9, 0.26},    {10, 0.266},
    {15, 0.286},  {20, 0.297},  {25, 0.304},  {30, 0.308},  {35, 0.312},
    {40, 0.315},  {45, 0.317},  {50, 0.319},  {60, 0.322},  {70, 0.324},
    {80, 0.326},  {90, 0.327},  {100, 0.328}, {150, 0.331}, {200, 0.333},
    {250, 0.334}, {350, 0.335}, {450, 0.336}, {700, 0.336}, {1000, 0.336},
}};

namespace {

enum class Richtung { Fallend, Steigend };

// How far `bis` lies beyond `von`, counted in the table's direction, in
// extended precision.
template <Richtung richtung>
constexpr long double strecke(double von, double bis)
{
    return richtung == Richtung::Fallend ? static_cast<long double>(von) - bis : static_cast<long double>(bis) - von;
}

// The slope of each row's segment, from the row before it to the row, as
// the interpolation would form it in extended precision; formed once, by the
// compiler, which rounds extended quotients as the FPU does.
template <Richtung richtung, std::size_t N>
constexpr std::array<long double, N> steigungen(const std::array<Korrekturzeile, N>& tabelle)
{
    std::array<long double, N> s{};
    for (std::size_t i = 1; i < N; ++i)
        s[i] = (static_cast<long double>(tabelle[i].wert) - tabelle[i - 1].wert)
               / strecke<richtung>(tabelle[i - 1].schluessel, tabelle[i].schluessel);
    return s;
}

constexpr auto SteigungenA = steigungen<Richtung::Fallend>(TabelleA);
constexpr auto SteigungenB = steigungen<Richtung::Steigend>(TabelleB);

// Where the search for a ratio x starts in TabelleA, by k = floor(100 x):
// the first row below (k + 3) / 100. Every row before it lies above x, also
// when 100 x rounds one off, and at most three rows lie between it and the
// row sought.
constexpr auto StartA = [] {
    std::array<unsigned char, 101> start{};
    for (std::size_t k = 0; k < start.size(); ++k) {
        std::size_t i = 0;
        while (i < TabelleA.size() && TabelleA[i].schluessel >= static_cast<double>(k + 3) / 100)
            ++i;
        start[k] = static_cast<unsigned char>(i);
    }
    return start;
}();

// Linear interpolation in a table whose keys run strictly in one direction;
// both ends belong to the range. The search for the row starts at `ab`.
template <Richtung richtung, std::size_t N>
double interpoliere(const std::array<Korrekturzeile, N>& tabelle, const std::array<long double, N>& steigung, double x,
                    std::size_t ab)
{
    std::size_t i = ab;
    while (richtung == Richtung::Fallend ? tabelle[i].schluessel > x : tabelle[i].schluessel < x)
        ++i;
    if (i == 0)
        return tabelle[0].wert;
    return static_cast<double>(tabelle[i].wert - steigung[i] * strecke<richtung>(x, tabelle[i].schluessel));
}

} // namespace

double KorrekturA(double verhaeltnis)
{
    // Written so that NaN falls outside the range too.
    if (!(verhaeltnis <= TabelleA.front().schluessel && verhaeltnis >= TabelleA.back().schluessel))
        return TabellenFehler;
    const auto k = static_cast<std::size_t>(verhaeltnis * 100);
    return interpoliere<Richtung::Fallend>(TabelleA, SteigungenA, verhaeltnis, StartA[k]);
}

double KorrekturB(double windungen)
{
    if (!(windungen >= TabelleB.front().schluessel && windungen <= TabelleB.back().schluessel))
        return TabellenFehler;
    return interpoliere<Richtung::Steigend>(TabelleB, SteigungenB, windungen, 0);
}

} // namespace tarvel
