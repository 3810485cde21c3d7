// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabellenmeldungen.h"

#include "Tabelle.h"
#include "Utf.h"

#include <algorithm>

namespace tarvel::tabellenmeldung {

namespace {

// Builds the German sentences in which the table reader reports why it refuses a row or a whole
// table. tabelle() names the file, the two ort() overloads add the line and the column to it, and
// each public function puts its reason behind that prefix. File names and column names pass
// through anzeigbar(), which shortens them and replaces characters unfit for a terminal. The
// functions share no state and can be called in any order.
constexpr std::size_t DateinameZeichen = 200;
// Counted in code points, not bytes: a name of 40 times "ä" takes 80 bytes and is still shown
// whole.
constexpr std::size_t SpaltennameZeichen = 40;
// Keeps a message short even when a header has hundreds of wrong names.
constexpr std::size_t GenannteSpalten = 5;

std::string tabelle(std::string_view datei)
{
    return "Tabelle '" + anzeigbar(datei, DateinameZeichen) + "'";
}

std::string ort(std::string_view datei, std::size_t zeile)
{
    return tabelle(datei) + ", Zeile " + std::to_string(zeile);
}

// `spalte` is inserted as it is, so that a caller can pass a plain number or a quoted name. Text
// taken from the file has to go through spaltenname() or anzeigbar() before it gets here.
std::string ort(std::string_view datei, std::size_t zeile, const std::string& spalte)
{
    return ort(datei, zeile) + ", Spalte " + spalte;
}

// "a", "a und b", "a, b und c"; beyond GenannteSpalten "a, b, …, e und 3 weitere".
std::string aufzaehlung(const std::vector<std::string>& teile)
{
    std::string text;
    const std::size_t genannt = std::min(teile.size(), GenannteSpalten);
    for (std::size_t i = 0; i < genannt; ++i) {
        // " und " comes before the last part only when the list is complete. With three parts, i =
        // 1 gives ", " and i = 2 gives " und "; with seven, the five named ones are joined by
        // commas, since " und 2 weitere" follows them.
        if (i > 0)
            text += (i + 1 == genannt && genannt == teile.size()) ? " und " : ", ";
        text += teile[i];
    }
    if (genannt < teile.size())
        text += " und " + std::to_string(teile.size() - genannt) + " weitere";
    return text;
}

} // namespace

std::string spaltenname(std::string_view name)
{
    return "'" + anzeigbar(name, SpaltennameZeichen) + "'";
}


std::string leer(std::string_view datei)
{
    return tabelle(datei) + " ist leer.";
}

std::string utf16(std::string_view datei)
{
    return tabelle(datei) + " ist UTF-16-Text (etwa „Unicode-Text“ einer Tabellenkalkulation): bitte als "
                            "„CSV UTF-8“ speichern, mit Komma oder Semikolon getrennt.";
}

// `unbekannt` holds each unknown name with its column, from 1.
std::string unbekannteSpalten(std::string_view datei, std::size_t zeile,
                              const std::vector<std::pair<std::string, std::size_t>>& unbekannt)
{
    // A single unknown name has its column in the location; with several, each carries its own
    // column in brackets, as one location cannot hold them all. `unbekannt` must have at least one
    // entry for the sentence to make sense.
    if (unbekannt.size() == 1)
        return ort(datei, zeile, std::to_string(unbekannt[0].second)) + ": unbekannte Spalte " +
               spaltenname(unbekannt[0].first) + ".";
    std::vector<std::string> teile;
    teile.reserve(unbekannt.size());
    for (const auto& [name, spalte] : unbekannt)
        teile.push_back(spaltenname(name) + " (Spalte " + std::to_string(spalte) + ")");
    return ort(datei, zeile) + ": unbekannte Spalten " + aufzaehlung(teile) + ".";
}

std::string fehlendeSpalten(std::string_view datei, std::size_t zeile, const std::vector<std::string>& namen)
{
    std::vector<std::string> teile;
    teile.reserve(namen.size());
    for (const std::string& name : namen)
        teile.push_back(spaltenname(name));
    if (teile.size() == 1)
        return ort(datei, zeile) + ": die Spalte " + teile[0] + " fehlt.";
    return ort(datei, zeile) + ": die Spalten " + aufzaehlung(teile) + " fehlen.";
}

// `spalte` is the later of the two columns, which the location names; `erste` is where the name
// stood before.
std::string doppelteSpalte(std::string_view datei, std::size_t zeile, std::size_t spalte, std::string_view name,
                           std::size_t erste)
{
    return ort(datei, zeile, std::to_string(spalte)) + ": die Spalte " + spaltenname(name) + " steht schon in Spalte " +
           std::to_string(erste) + ".";
}

std::string nulZeichen(std::string_view datei, std::size_t zeile, const std::string& spalte)
{
    return ort(datei, zeile, spalte) + ": die Zelle enthält ein NUL-Zeichen.";
}

std::string keinUtf8(std::string_view datei, std::size_t zeile, const std::string& spalte)
{
    return ort(datei, zeile, spalte) + ": die Zelle ist kein gültiges UTF-8.";
}

// The location has no column here because the count concerns the row as a whole: `zellen` is what
// the row holds, `spalten` what the header has.
std::string zuVieleZellen(std::string_view datei, std::size_t zeile, std::size_t zellen, std::size_t spalten)
{
    return ort(datei, zeile) + ": " + std::to_string(zellen) + " Zellen, aber nur " + std::to_string(spalten) +
           " Spalten in der Kopfzeile.";
}

std::string wertOhneSpaltenname(std::string_view datei, std::size_t zeile, const std::string& spalte)
{
    return ort(datei, zeile, spalte) + ": Wert in einer Spalte ohne Namen.";
}

std::string anfuehrungszeichenOffen(std::string_view datei, std::size_t zeile)
{
    return ort(datei, zeile) + ": Anführungszeichen nicht geschlossen.";
}

std::string zeileZuLang(std::string_view datei, std::size_t zeile)
{
    return ort(datei, zeile) + ": Zeile länger als 64 KiB, Lesen abgebrochen.";
}

std::string zelleZuLang(std::string_view datei, std::size_t zeile, const std::string& spalte)
{
    return ort(datei, zeile, spalte) + ": Zelle länger als 1 KiB, Lesen abgebrochen.";
}

std::string lesefehler(std::string_view datei, std::size_t zeile)
{
    return ort(datei, zeile) + ": Lesefehler, Lesen abgebrochen.";
}


// zeileZuLang() and zelleZuLang() have "64 KiB" and "1 KiB" written into their text. A changed
// limit stops the build here until both sentences are adapted.
static_assert(MaxZeile == std::size_t{64} * 1024 && MaxZelle == 1024, "the messages name the limits");

} // namespace tarvel::tabellenmeldung
