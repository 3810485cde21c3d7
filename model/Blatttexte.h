// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every German text of the loop sheet and of the dialog that saves it, each
// written once: the sheet's headings and labels, its record, the dialog's
// fields and the reasons a sheet is not made.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel::blatttext {

// What stands where a user's text is cut to its room.
inline constexpr char16_t Auslassung = u'…';

// The head and the foot.
inline constexpr std::u16string_view Titel = u"Tarvel – Schleifenblatt";
inline constexpr std::u16string_view TitelKanal = u"Tarvel – Schleifenblatt: Detektorkanal";
inline constexpr std::u16string_view Einbauort = u"Einbauort:";
std::u16string Fuss(std::u16string_view version, std::u16string_view geometrie);
// The PDF's creator.
std::u16string Ersteller(std::u16string_view version);

// The tables.
inline constexpr std::u16string_view Eingaben = u"Eingaben";
inline constexpr std::u16string_view Ergebnisse = u"Ergebnisse";
inline constexpr std::u16string_view Warnungen = u"Warnungen";

// The sketch: a size as its field shows it, with its name and unit.
std::u16string Mass(std::u16string_view name, std::u16string_view wert);
std::u16string Windungen(std::u16string_view n);
// The quadrupole's centre slot with the wires of both halves: "2n = 6".
std::u16string Mittelschnitt(std::u16string_view doppelteWindungen);
inline constexpr std::u16string_view Zuleitung = u"Zuleitung";
std::u16string ZuleitungLaenge(std::u16string_view meter);
std::u16string Luecke(std::u16string_view mm);
// "2 Schleifen in Reihe entlang der Fahrspur; Wicklung: gleich"; one loop
// without its connection.
std::u16string Anordnung(std::int32_t schleifen, std::u16string_view anzahl, std::u16string_view schaltung,
                         std::u16string_view wicklung);

// The record of the acceptance: the units of its measurements, beside the
// coil windows' own (zeichen(Einheit)).
inline constexpr std::u16string_view Mikrohenry = u"µH";
inline constexpr std::u16string_view Megaohm = u"MΩ";
inline constexpr std::u16string_view Volt = u"V";
inline constexpr std::u16string_view Prozent = u"%";
inline constexpr std::u16string_view Abnahme = u"Abnahme";
inline constexpr std::u16string_view SpalteMessung = u"Messung";
inline constexpr std::u16string_view SpalteGemessen = u"gemessen";
inline constexpr std::u16string_view SpalteBerechnet = u"berechnet";
inline constexpr std::u16string_view SpalteAbweichung = u"Abweichung";
inline constexpr std::u16string_view SpalteErgebnis = u"Ergebnis";
inline constexpr std::u16string_view MessungInduktivitaet = u"Induktivität am Detektor";
inline constexpr std::u16string_view MessungWiderstand = u"Widerstand Spule + Zuleitung";
inline constexpr std::u16string_view MessungPruefspannung = u"bei Prüfspannung";
std::u16string Mindestens(std::u16string_view wert);
inline constexpr std::u16string_view AngabeDetektor = u"Detektor / Kanal:";
inline constexpr std::u16string_view AngabeKabel = u"Kabel der Zuleitung:";
inline constexpr std::u16string_view AngabeVerleger = u"Verleger:";
inline constexpr std::u16string_view AngabeUnterschrift = u"Unterschrift:";
std::u16string Bewertung(std::u16string_view induktivitaet, std::u16string_view widerstand,
                         std::u16string_view isolation);

// The dialog that saves the sheet.
inline constexpr std::u16string_view DialogTitel = u"Schleifenblatt als PDF speichern";
inline constexpr std::u16string_view DialogFilter = u"PDF-Dokumente (*.pdf)";
inline constexpr std::u16string_view DialogEinbauort = u"&Einbauort:";
inline constexpr std::u16string_view DialogEinbauortHinweis = u"leer lassen für eine Linie zum Eintragen";
inline constexpr std::u16string_view DialogAbnahme = u"Abnahme (leer lassen zum Eintragen von Hand)";
// Each field of the record: its name in a message and, with its unit, its
// label in the dialog and on the sheet.
inline constexpr std::u16string_view FeldGemessenL = u"Induktivität gemessen";
inline constexpr std::u16string_view FeldGemessenR = u"Widerstand gemessen";
inline constexpr std::u16string_view FeldIsolation = u"Isolation gegen Erde";
inline constexpr std::u16string_view FeldPruefspannung = u"Prüfspannung";
inline constexpr std::u16string_view FeldSchlitztiefe = u"Schlitztiefe";
inline constexpr std::u16string_view FeldEinbaudatum = u"Einbaudatum";
std::u16string Beschriftung(std::u16string_view feld, std::u16string_view einheit);
std::u16string Beschriftung(std::u16string_view feld);
inline constexpr std::u16string_view DatumsHinweis = u"TT.MM.JJJJ";

// Why no sheet is made or written.
std::u16string KeinBlatt(std::u16string_view grund);
inline constexpr std::u16string_view NichtZeichenbar = u"Die Maße der Schleife lassen sich nicht zeichnen.";
inline constexpr std::u16string_view KeinPdf = u"Das PDF lässt sich nicht anlegen.";
std::u16string NichtGeschrieben(std::u16string_view pfad, std::u16string_view grund);
std::u16string Feldfehler(std::u16string_view feld, std::u16string_view grund);
std::u16string KeinDatum(std::u16string_view text);

} // namespace tarvel::blatttext
