// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a bicycle and a vehicle do to a command line's loop, computed as the
// view "Erkennung" computes it, and told as JSON, as a block of text and as
// a table's columns. Each value is taken from the model's result by its
// identifier, never by a label's words.

#include "Erkennungsrechnung.h"
#include "Tabelle.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarvel {

struct GerechneteErkennung {
    Erkennungseingabe eingabe;  // as typed
    Erkennungsergebnis ergebnis;
};

// The inputs into "eingaben": fahrrad, felge, fahrzeug (BxL), bodenhoehe,
// versatz, tiefe, schwelle as typed; null where none was asked for.
void fuegeEingabenHinzu(QJsonObject& eingaben, const Erkennungseingabe& eingabe);
// "erkennung": fahrrad and fahrzeug (null where none was asked for or there
// are no values), schwelle_prozent, and the view's warnings.
QJsonObject alsJson(const GerechneteErkennung& erkennung);
// The block "Erkennung": the inputs, the values as the view shows them, the
// warnings and the reason where there are no values.
QString alsText(const GerechneteErkennung& erkennung);

// A table's input columns of detection, named like the options; the floor
// as two numbers.
namespace erkennungsspalte {
enum Eingabe : std::size_t {
    Fahrrad,
    Felge,
    FahrzeugB,
    FahrzeugL,
    Bodenhoehe,
    Versatz,
    Tiefe,
    Schwelle,
    Anzahl
};
} // namespace erkennungsspalte
inline constexpr std::array<const char*, erkennungsspalte::Anzahl> Erkennungseingabespalten{
    "fahrrad", "felge", "fahrzeug_b", "fahrzeug_l", "bodenhoehe", "versatz", "tiefe", "schwelle"};
using Erkennungszellen = std::array<std::string_view, erkennungsspalte::Anzahl>;

// A row's detection from its cells (trimmed; empty where the table has no
// such column), in the table's separators: none where every cell is empty;
// else the row's detection, or why there is none. Detection is of one loop
// at its detector, not of a row's channel (`mitKanal`).
std::variant<std::optional<Erkennungseingabe>, std::u16string> erkennungAusZellen(const Erkennungszellen& zellen,
                                                                                   bool mitKanal, Separatoren separatoren);
// The result columns' names, and one row's cells; empty cells without a detection.
void schreibeErkennungskopf(Tabellenschreiber& schreiber);
void schreibeErkennungszellen(Tabellenschreiber& schreiber, const Erkennungsergebnis* ergebnis);

} // namespace tarvel
