// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line's options that compute: each one's name, how its value
// is read, and its words in the help. The command line reads a call by
// this table, and the help is written from it and from the model's
// defaults, so that neither is kept by hand beside the other.

#include "Detektorkanal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvel {

// How an option's value is read.
enum class Optionswert {
    Keiner,
    Seiten,     // S1xS2, BxL: two numbers with an x between them
    Zahl,       // a number with '.'
    Ganzzahl,
    Messwert,   // a number with '.', greater than 0
    Datum,      // JJJJ-MM-TT, a day of the calendar
    Text,
    Datei,
    Schaltung,  // reihe or parallel
    Wicklung,   // gleich or wechselnd
};

namespace opt {
enum Option : std::size_t {
    Rechteck,
    Rund,
    Quadrupol,
    Querschnitt,
    Draht,
    Abstand,
    Zuleitung,
    Windungen,
    // The detector channel.
    Schleifen,
    Luecke,
    Schaltung,
    Wicklung,
    // Detection.
    Fahrrad,
    Felge,
    Fahrzeug,
    Bodenhoehe,
    Versatz,
    Tiefe,
    Schwelle,
    Json,
    Pdf,
    Tabelle,
    // What goes on the sheet only.
    Einbauort,
    GemessenL,
    GemessenR,
    Isolation,
    Pruefspannung,
    Detektor,
    Kabel,
    Schlitztiefe,
    Verleger,
    Einbaudatum,
    Anzahl
};
} // namespace opt
using opt::Option;

// The model's default that the help names after an option's words.
enum class Vorgabe {
    Keine,
    Querschnitt,
    Abstand,
    Zuleitung,
    Luecke,
    Schaltung,
    Wicklung,
    Felge,
    Versatz,
    Tiefe,
    Schwelle,
};

struct Rechenoption {
    Option option;
    const char* name;
    const char* wertname;  // in the parser; none: the option takes no value
    Optionswert wert;
    std::u16string_view hilfewert;  // the value as the help names it
    std::u16string_view hilfe;      // its lines in the help, '\n' between them
    Vorgabe vorgabe = Vorgabe::Keine;
};

inline constexpr std::array<Rechenoption, opt::Anzahl> Rechenoptionen = {{
    {opt::Rechteck, "rechteck", "S1xS2", Optionswert::Seiten, u"S1xS2",
     u"rechteckige Schleife, Seiten in mm (etwa 1000x2000)"},
    {opt::Rund, "rund", "D", Optionswert::Zahl, u"D", u"runde Schleife, Durchmesser in mm"},
    {opt::Quadrupol, "quadrupol", "S1xS2", Optionswert::Seiten, u"S1xS2",
     u"Quadrupol (Mittelschnitt längs), Seiten in mm;\nnur exakt gerechnet, ohne Formel"},
    {opt::Querschnitt, "querschnitt", "F", Optionswert::Zahl, u"F", u"Querschnitt des Kupfers in mm²",
     Vorgabe::Querschnitt},
    {opt::Draht, "draht", "d", Optionswert::Zahl, u"d", u"oder sein Durchmesser in mm"},
    {opt::Abstand, "abstand", "S", Optionswert::Zahl, u"S", u"Drahtabstand in mm, Mitte zu Mitte", Vorgabe::Abstand},
    {opt::Zuleitung, "zuleitung", "m", Optionswert::Zahl, u"m", u"Länge der Zuleitung in m", Vorgabe::Zuleitung},
    {opt::Windungen, "windungen", "n", Optionswert::Ganzzahl, u"n",
     u"Anzahl Windungen; ohne sie die kleinste über 120 µH"},
    {opt::Schleifen, "schleifen", "N", Optionswert::Ganzzahl, u"N",
     u"N gleiche Schleifen (1 bis 4) in einer Reihe längs\nder Spur"},
    {opt::Luecke, "luecke", "g", Optionswert::Zahl, u"g", u"Lücke zwischen den Schleifen in mm", Vorgabe::Luecke},
    {opt::Schaltung, "schaltung", "reihe|parallel", Optionswert::Schaltung, u"A", u"reihe oder parallel",
     Vorgabe::Schaltung},
    {opt::Wicklung, "wicklung", "gleich|wechselnd", Optionswert::Wicklung, u"W", u"gleich oder wechselnd",
     Vorgabe::Wicklung},
    {opt::Fahrrad, "fahrrad", "X", Optionswert::Zahl, u"X",
     u"ein Fahrrad, sein Rad X mm quer neben der Mitte\nder Schleife (über dem Schlitz: S1/2)"},
    {opt::Felge, "felge", "D", Optionswert::Zahl, u"D", u"Durchmesser seiner Felge in mm", Vorgabe::Felge},
    {opt::Fahrzeug, "fahrzeug", "BxL", Optionswert::Seiten, u"BxL",
     u"ein Fahrzeugboden, B quer und L längs der Spur in mm"},
    {opt::Bodenhoehe, "bodenhoehe", "H", Optionswert::Zahl, u"H", u"seine Höhe über der Straße in mm"},
    {opt::Versatz, "versatz", "X", Optionswert::Zahl, u"X", u"seine Mitte X mm quer neben der Mitte der\nSchleife",
     Vorgabe::Versatz},
    {opt::Tiefe, "tiefe", "t", Optionswert::Zahl, u"t", u"Tiefe der obersten Windung unter der Straße\nin mm",
     Vorgabe::Tiefe},
    {opt::Schwelle, "schwelle", "P", Optionswert::Zahl, u"P", u"Ansprechschwelle des Detektors in %",
     Vorgabe::Schwelle},
    {opt::Json, "json", nullptr, Optionswert::Keiner, u"", u"die Ergebnisse als JSON-Objekt, mit den Eingaben"},
    {opt::Pdf, "pdf", "datei", Optionswert::Datei, u"DATEI",
     u"dazu das Schleifenblatt als PDF schreiben, mit dem\nDezimaltrennzeichen der Regionaleinstellungen; mit -\n"
     u"nur das Blatt auf die Standardausgabe"},
    {opt::Tabelle, "tabelle", "datei", Optionswert::Datei, u"DATEI",
     u"eine Schleife je Zeile einer CSV-Datei (- für die\n"
     u"Standardeingabe), die Ergebnisse je Zeile als CSV\n"
     u"auf der Standardausgabe. Die Kopfzeile nennt die\n"
     u"Spalten in beliebiger Folge: form (rechteck, rund\n"
     u"oder quadrupol) und nach Bedarf S1, S2, D, d, F, S, n,\n"
     u"zuleitung, etwa form,S1,S2,D,F,S,n,zuleitung;\n"
     u"für einen Detektorkanal dazu schleifen, luecke,\n"
     u"schaltung und wicklung; für die Erkennung fahrrad,\n"
     u"felge, fahrzeug_b, fahrzeug_l, bodenhoehe, versatz,\n"
     u"tiefe und schwelle; für die Abnahme bezeichnung,\n"
     u"einbauort, gemessen_L, gemessen_R, isolation,\n"
     u"pruefspannung, schlitztiefe, detektor, kabel,\n"
     u"verleger und einbaudatum, gelesen wie die Optionen,\n"
     u"mit dem Urteil in abnahme und abnahme_gruende.\n"
     u"Getrennt mit , (Dezimalpunkt) oder ; (Dezimalkomma);\n"
     u"die Ausgabe ebenso. Mit --pdf DATEI dazu die\n"
     u"Abnahmeliste der Anlage als ein PDF: die Übersicht,\n"
     u"dann das Schleifenblatt jeder Schleife."},
    {opt::Einbauort, "einbauort", "text", Optionswert::Text, u"TEXT", u"der Einbauort auf dem Schleifenblatt"},
    {opt::GemessenL, "gemessen-L", "uH", Optionswert::Messwert, u"µH",
     u"gemessene Induktivität von Schleife und Zuleitung"},
    {opt::GemessenR, "gemessen-R", "ohm", Optionswert::Messwert, u"Ω",
     u"gemessener Widerstand von Schleife und Zuleitung"},
    {opt::Isolation, "isolation", "Mohm", Optionswert::Messwert, u"MΩ", u"Isolationswiderstand gegen Erde"},
    {opt::Pruefspannung, "pruefspannung", "V", Optionswert::Messwert, u"V", u"Prüfspannung der Isolationsmessung"},
    {opt::Detektor, "detektor", "text", Optionswert::Text, u"TEXT", u"Detektor und Kanal"},
    {opt::Kabel, "kabel", "text", Optionswert::Text, u"TEXT", u"Kabeltyp der Zuleitung"},
    {opt::Schlitztiefe, "schlitztiefe", "mm", Optionswert::Messwert, u"mm", u"Tiefe des Schlitzes"},
    {opt::Verleger, "verleger", "text", Optionswert::Text, u"TEXT", u"wer die Schleife verlegt hat"},
    {opt::Einbaudatum, "einbaudatum", "JJJJ-MM-TT", Optionswert::Datum, u"JJJJ-MM-TT", u"Tag des Einbaus"},
}};

constexpr bool inTabellenfolge()
{
    for (std::size_t i = 0; i < Rechenoptionen.size(); ++i)
        if (Rechenoptionen[i].option != i)
            return false;
    return true;
}
static_assert(inTabellenfolge(), "one row per option, in the order of opt::Option");

// The channel's choices as the command line and tables write them
// ("reihe", "parallel"; "gleich", "wechselnd"), and back; nothing for any other word.
std::u16string_view wort(Schaltung schaltung);
std::u16string_view wort(Wicklung wicklung);
std::optional<Schaltung> schaltungVon(std::u16string_view text);
std::optional<Wicklung> wicklungVon(std::u16string_view text);

} // namespace tarvel
