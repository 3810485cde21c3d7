// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A site's acceptance record: one line per loop of the site's table, each
// as its sheet judges it, and the counts, for the summary before the
// loops' sheets. Every value already as the text the summary shows.

#include "Abnahme.h"
#include "Schleifenblatt.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

struct Anlagenzeile {
    std::u16string bezeichnung;
    std::u16string schleife;   // form and size: "Rechteck 1000 × 2000"
    std::u16string windungen;
    std::u16string zuleitung;  // "100 m"
    std::u16string berechnetL;  // at the detector, "235,78 µH"
    std::u16string gemessenL;
    std::u16string abweichungL;
    std::u16string gemessenR;
    std::u16string berechnetR;
    std::u16string isolation;
    std::optional<bool> bestanden;  // none: nothing measured
};

struct Anlagenuebersicht {
    std::u16string einbauort;
    Ortszeit zeitpunkt;
    std::vector<Anlagenzeile> zeilen;
    std::size_t bestanden = 0;
    std::size_t nichtBestanden = 0;
    std::size_t nichtGemessen = 0;
};

// A loop's line, from its sheet (with its record) and its name.
Anlagenzeile anlagenzeileFuer(const Schleifenblatt& blatt, std::u16string_view bezeichnung);
// Adds the line and counts its verdict.
void fuegeHinzu(Anlagenuebersicht& uebersicht, Anlagenzeile zeile);

namespace anlagentext {
inline constexpr std::u16string_view Titel = u"Abnahmeliste";
inline constexpr std::u16string_view Rechteck = u"Rechteck";
inline constexpr std::u16string_view Rund = u"Rund";
inline constexpr std::u16string_view Quadrupol = u"Quadrupol";
inline constexpr std::u16string_view Kanal = u"Kanal";
// The summary's columns, in the order of Anlagenzeile.
inline constexpr std::u16string_view Spalten[] = {
    u"Schleife", u"Form und Maße (mm)", u"n", u"Zuleitung", u"L am Detektor", u"L gemessen",
    u"Abweichung", u"R gemessen", u"R berechnet", u"Isolation", u"Ergebnis"};
// "Schleifen: 12 · bestanden: 5 · nicht bestanden: 4 · nicht gemessen: 3".
std::u16string Zaehlung(const Anlagenuebersicht& uebersicht);
// "Seite 2 von 3".
std::u16string Seite(std::size_t seite, std::size_t seiten);
} // namespace anlagentext

} // namespace tarvel
