// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every message of the coil calculation, each written once, UTF-8: the
// failures that end a handler, the reasons the field computation and the
// detector channel give no value. The model's own are in model/Meldungen.h.

#include <string_view>

namespace tarvel::fehlertext {

// Failures (Fehler).
inline constexpr std::string_view DivisionDurchNull = "Gleitkommadivision durch Null";
inline constexpr std::string_view UngueltigeOperation = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view Ueberlauf = "Gleitkommaüberlauf";
inline constexpr std::string_view Ganzzahlueberlauf = "Ganzzahlüberlauf";
// "'<text>' ist kein gültiger …", the text put in between.
inline constexpr std::string_view KeinGleitkommawert = " ist kein gültiger Gleitkommawert";
inline constexpr std::string_view KeinIntegerwert = " ist kein gültiger Integerwert";

// The field computation.
inline constexpr std::string_view UngueltigerWert = "Ungültiger Wert";
inline constexpr std::string_view MassNichtPositiv = "Maße müssen größer als 0 sein";
inline constexpr std::string_view WindungenUeberlappen =
    "Draht dicker als der Abstand: die Windungen würden sich überlappen";
inline constexpr std::string_view DrahtDickerAlsSchleife = "Draht dicker als die Schleife";
inline constexpr std::string_view WindungszahlAusserhalb = "Windungszahl außerhalb 1 … 1000";
inline constexpr std::string_view ZuleitungNegativ = "Die Zuleitung darf nicht negativ sein";
inline constexpr std::string_view AusserhalbZahlenbereich = "Werte außerhalb des berechenbaren Bereichs";

// The detector channel.
inline constexpr std::string_view SchleifenzahlAusserhalb = "Schleifenzahl außerhalb 1 … 4";
inline constexpr std::string_view LueckeNichtPositiv = "Die Lücke muss größer als 0 sein";
inline constexpr std::string_view SchleifenBeruehren = "Lücke schmaler als der Draht: die Schleifen würden sich berühren";

} // namespace tarvel::fehlertext
