// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every German text of the windows that no model computes, each written
// once: the main window's, the coil windows' display, the details and
// channel windows' buttons and titles, the help window's, and what a
// screen reader says of their parts. The coil windows' fields and buttons
// are in Spulenmodell's tables, the detection view's in Erkennungstexte.h.

#include <string>
#include <string_view>

namespace tarvel::fenstertext {

// The main window (the design's own texts).
inline constexpr std::u16string_view MainTitel = u"MainForm";
inline constexpr std::u16string_view Schleifenart = u"Schleifenart";
inline constexpr std::u16string_view Exit = u"Exit";
inline constexpr std::u16string_view RechteckName = u"Rechteckige Schleife";
inline constexpr std::u16string_view RechteckBeschreibung = u"Öffnet die Berechnung einer rechteckigen Schleife";
inline constexpr std::u16string_view RundName = u"Runde Schleife";
inline constexpr std::u16string_view RundBeschreibung = u"Öffnet die Berechnung einer runden Schleife";

// The coil windows: the display's label, the picture, the result.
inline constexpr std::u16string_view ErgebnisLabel = u"L=";
inline constexpr std::u16string_view Bild = u"Maßzeichnung";
inline constexpr std::u16string_view BildBeschreibung = u"Zeichnung der Schleife mit den Maßen, die rechts eingegeben werden";
inline constexpr std::u16string_view Ergebnis = u"Induktivität";
// "in Millimeter": a field's unit as a screen reader says it.
std::u16string InEinheit(std::u16string_view einheit);
inline constexpr std::u16string_view Kopieren = u"&Kopieren";
inline constexpr std::u16string_view ErgebnisTipp = u"Klick oder F2: exakte Feldrechnung";
inline constexpr std::u16string_view ErgebnisHilfe = u"Ein Klick auf die Induktivität oder F2 zeigt die exakte Feldrechnung.";

// The windows beside the coil windows: what their parts are.
inline constexpr std::u16string_view AlsPdf = u"Als PDF speichern…";
inline constexpr std::u16string_view MeldungBeschreibung = u"Warum nicht gerechnet wird";
inline constexpr std::u16string_view HinweiseBeschreibung = u"Meldungen";
inline constexpr std::u16string_view WarnungenBeschreibung = u"Warnungen";
inline constexpr std::u16string_view ErlaeuterungBeschreibung = u"Annahmen der Rechnung";
// After a value's description where a warning is about it.
inline constexpr std::u16string_view WarnungZusatz = u", Warnung";

// The details window.
inline constexpr std::u16string_view Feldrechnung = u"Feldrechnung";
inline constexpr std::u16string_view GeometrieBeschreibung = u"Annahmen der exakten Rechnung";
inline constexpr std::u16string_view MehrereSchleifen = u"&Mehrere Schleifen…";
inline constexpr std::u16string_view MehrereSchleifenBeschreibung = u"Diese Schleife mehrfach an einem Detektorkanal";

// The detector channel's window.
inline constexpr std::u16string_view Detektorkanal = u"Detektorkanal";
inline constexpr std::u16string_view Schaltung = u"Schaltung";
inline constexpr std::u16string_view Wicklung = u"Wicklung";
inline constexpr std::u16string_view SchleifenBeschreibung = u"1 bis 4 gleiche Schleifen in einer Reihe entlang der Fahrspur";
inline constexpr std::u16string_view LueckeBeschreibung = u"Millimeter zwischen den Drähten benachbarter Schleifen";
inline constexpr std::u16string_view WicklungBeschreibung = u"Wicklungssinn benachbarter Schleifen";
inline constexpr std::u16string_view SchleifeBeschreibung = u"Die Schleife des Spulenfensters";

// The help window: the guide's heading, then what the program is.
inline constexpr std::u16string_view HilfeTitel = u"Hilfe zu Tarvel";
inline constexpr std::u16string_view HilfeText = u"Hilfetext";
inline constexpr std::u16string_view Schliessen = u"Schließen";
inline constexpr std::u16string_view Bedienung = u"## Bedienung\n\n";
std::u16string UeberTarvel(std::u16string_view version, std::u16string_view qtVersion);

} // namespace tarvel::fenstertext
