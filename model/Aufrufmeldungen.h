// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every sentence the command line says beside the help: why a call cannot
// be carried out, why a row of a table gives no loop, and the words of its
// text output. Each takes the user's texts as they stand; the option's
// name as typed.

#include "Utf.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel::aufrufmeldung {

inline std::u16string kopie(std::u16string_view text)
{
    return std::u16string(text);
}

// A call that cannot be carried out.
inline std::u16string UnbekannteOption(std::u16string_view option)
{
    return u"unbekannte Option " + kopie(option);
}
inline std::u16string NimmtKeinenWert(std::u16string_view option)
{
    return u"die Option " + kopie(option) + u" nimmt keinen Wert";
}
inline std::u16string FehltIhrWert(std::u16string_view option)
{
    return u"der Option " + kopie(option) + u" fehlt ihr Wert";
}
inline std::u16string UnerwartetesArgument(std::u16string_view argument)
{
    return u"unerwartetes Argument " + kopie(argument);
}
inline std::u16string MehrfachAngegeben(std::u16string_view option)
{
    return u"die Option " + kopie(option) + u" ist mehrfach angegeben";
}
inline std::u16string GiltNichtMit(std::u16string_view option, std::u16string_view andere)
{
    return u"die Option " + kopie(option) + u" gilt nicht mit " + kopie(andere);
}
// With the sheet to standard output, "--pdf -".
inline std::u16string GiltNichtMitStandardausgabe(std::u16string_view option, std::u16string_view pdf)
{
    return GiltNichtMit(option, kopie(pdf) + u" -");
}
inline std::u16string SchliessenSichAus(std::u16string_view a, std::u16string_view b)
{
    return u"die Optionen " + kopie(a) + u" und " + kopie(b) + u" schließen sich aus";
}
inline std::u16string BrauchtForm(std::u16string_view option)
{
    return u"die Option " + kopie(option) + u" braucht --rechteck, --rund oder --quadrupol";
}
inline std::u16string NurMitPdf(std::u16string_view option)
{
    return u"die Option " + kopie(option) + u" gilt nur mit --pdf";
}
inline std::u16string NurMitRechteck(std::u16string_view option)
{
    return u"die Option " + kopie(option) + u" gilt nur mit --rechteck";
}
inline std::u16string Braucht(std::u16string_view option, std::u16string_view andere)
{
    return u"die Option " + kopie(option) + u" braucht " + kopie(andere);
}
inline std::u16string BrauchtSchleifen(std::u16string_view option)
{
    return Braucht(option, u"--schleifen");
}
inline std::u16string WertDerOption(std::u16string_view option, std::u16string_view grund)
{
    return u"Wert der Option " + kopie(option) + u": " + kopie(grund);
}

// Why an option's value does not read.
// `form` as the help names the value: "S1xS2", "BxL".
inline std::u16string NichtDieForm(std::u16string_view wert, std::u16string_view form)
{
    return u"'" + kopie(wert) + u"' hat nicht die Form " + kopie(form);
}
inline std::u16string NichtDieFormDatum(std::u16string_view wert)
{
    return u"'" + kopie(wert) + u"' hat nicht die Form JJJJ-MM-TT";
}
inline std::u16string KeinTagDesKalenders(std::u16string_view wert)
{
    return u"'" + kopie(wert) + u"' ist kein Tag des Kalenders";
}
inline std::u16string NichtGroesserAlsNull(std::u16string_view wert)
{
    return u"'" + kopie(wert) + u"' ist nicht größer als 0";
}
inline std::u16string WederReiheNochParallel(std::u16string_view wert)
{
    return u"'" + kopie(wert) + u"' ist weder reihe noch parallel";
}
inline std::u16string WederGleichNochWechselnd(std::u16string_view wert)
{
    return u"'" + kopie(wert) + u"' ist weder gleich noch wechselnd";
}

// Why a row of a table gives no loop, after "Zeile 3: ".
inline std::u16string InZeile(std::size_t zeile)
{
    return u"Zeile " + NachUtf16(std::to_string(zeile)) + u": ";
}
inline std::u16string SpalteBrauchtSchleifen(std::u16string_view spalte)
{
    return u"die Spalte " + kopie(spalte) + u" braucht schleifen";
}
inline constexpr std::u16string_view SchleifenNurRechteck = u"die Spalte schleifen gilt nur für rechteck";
inline std::u16string SpaltenSchliessenSichAus(std::u16string_view a, std::u16string_view b)
{
    return u"die Spalten " + kopie(a) + u" und " + kopie(b) + u" schließen sich aus";
}
inline std::u16string SpalteBraucht(std::u16string_view spalte, std::u16string_view andere)
{
    return u"die Spalte " + kopie(spalte) + u" braucht " + kopie(andere);
}
// A cell of the installer's record that does not read as its option's value would.
inline std::u16string WertDerSpalte(std::u16string_view spalte, std::u16string_view grund)
{
    return u"Wert der Spalte " + kopie(spalte) + u": " + kopie(grund);
}
inline constexpr std::u16string_view SpaltenDUndF = u"die Spalten d und F schließen sich aus";
inline std::u16string FormUnbekannt(std::u16string_view zelle)
{
    return u"form '" + kopie(zelle) + u"' ist weder rechteck noch rund noch quadrupol";
}
inline std::u16string SchaltungWederReiheNochParallel(std::u16string_view zelle)
{
    return u"schaltung " + WederReiheNochParallel(zelle);
}
inline std::u16string WicklungWederGleichNochWechselnd(std::u16string_view zelle)
{
    return u"wicklung " + WederGleichNochWechselnd(zelle);
}
// "Tabelle 't.csv' kann nicht gelesen werden: keine Berechtigung."
inline std::u16string TabelleNichtLesbar(std::u16string_view datei, std::u16string_view grund)
{
    return u"Tabelle '" + kopie(datei) + u"' kann nicht gelesen werden: " + kopie(grund) + u".";
}

// The words of a loop told as text, before its rows.
inline constexpr std::u16string_view RechteckigeSchleife = u"Rechteckige Schleife";
inline constexpr std::u16string_view RundeSchleife = u"Runde Schleife";
inline constexpr std::u16string_view Detektorkanal = u"Detektorkanal";
// Whether the detector finds the wheel or the vehicle, in a table's cell.
inline constexpr std::u16string_view Ja = u"ja";
inline constexpr std::u16string_view Nein = u"nein";
inline constexpr std::u16string_view Meldung = u"Meldung: ";
inline constexpr std::u16string_view Warnung = u"Warnung: ";
inline constexpr std::u16string_view MeldungDerFeldrechnung = u"Meldung der Feldrechnung: ";

} // namespace tarvel::aufrufmeldung
