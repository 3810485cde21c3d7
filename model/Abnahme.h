// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop as laid, judged against the computation: what an installer's
// measurements must meet, each rule with the words the sheet states it in.

#include "Zahlentext.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvel {

// The loop as laid and measured, for the sheet's "Abnahme" section: filled
// from the save dialog or the command line, or left empty to be written on
// by hand. Numbers as values, shown in the sheet's separators.
struct Abnahme {
    std::optional<double> gemessenL_uH;     // loop and lead, at the detector
    std::optional<double> gemessenR_ohm;    // loop and lead
    std::optional<double> isolation_MOhm;   // to earth
    std::optional<double> pruefspannung_V;  // of the insulation test
    std::u16string detektor;                // detector and channel
    std::u16string kabel;                   // lead cable type
    std::optional<double> schlitztiefe_mm;
    std::u16string verleger;                // who laid the loop
    std::optional<std::chrono::year_month_day> einbaudatum;
};

// A row of a site's table: the loop's name on the site plan, the site,
// and the loop as laid and measured.
struct Abnahmeeintrag {
    std::u16string bezeichnung;
    std::u16string einbauort;
    Abnahme abnahme;
};

// A measurement's text as an option or a table's cell gives it: a number
// above 0 in these separators, or why it is none ("'0' ist nicht größer als 0").
std::variant<double, std::u16string> messwertVon(std::u16string_view text, Separatoren separatoren);
// "2024-05-17": four, two and two digits, and a day of the calendar; or why not.
std::variant<std::chrono::year_month_day, std::u16string> einbaudatumVon(std::u16string_view text);

inline constexpr double InduktivitaetToleranz = 10;  // %, of the exact value at the detector
inline constexpr double WiderstandToleranz = 10;     // %, of the computed total
inline constexpr double MindestIsolation = 100;      // MΩ, to earth

struct Messurteil {
    double abweichung_prozent;  // (measured − computed)/computed
    bool bestanden;
};

// Loop and lead as measured at the detector, against the exact value there;
// the deviation is judged as the sheet shows it, with two decimals, and the
// limits themselves pass. Nothing where there is nothing to judge
// against (no computed value above 0) or the measurement is not finite.
// A deviation too large for a number fails, its abweichung_prozent infinite.
std::optional<Messurteil> beurteileInduktivitaet(double gemessen_uH, double detektor_uH);
std::optional<Messurteil> beurteileWiderstand(double gemessen_ohm, double gesamt_ohm);
bool isolationGenuegt(double isolation_MOhm);

// The deviation as the sheet shows it: "+20,00 %", "-3,10 %", "zu groß".
std::u16string abweichungText(const Messurteil& urteil, Separatoren separatoren);

// What the measurements are judged against: the exact inductance at the
// detector and the computed total resistance (the loop's, or its channel's).
struct Vergleichswerte {
    std::optional<double> detektor_uH;
    std::optional<double> widerstandGesamt_ohm;
};

// The whole record judged by the rules above: failed when any measurement
// fails, or was taken and has nothing to be judged against; passed when
// some were taken and all pass; none when nothing was measured.
struct Abnahmeurteil {
    std::optional<bool> bestanden;
    std::vector<std::u16string> gruende;  // each failure in words, in the order measured
};
Abnahmeurteil beurteileAbnahme(const Abnahme& abnahme, const Vergleichswerte& werte, Separatoren separatoren);
// "bestanden", "nicht bestanden", or empty.
std::u16string_view urteilText(const std::optional<bool>& bestanden);

namespace meldung {
inline constexpr std::u16string_view RegelInduktivitaet =
    u"Induktivität: bestanden bei höchstens ±10 % Abweichung von der exakten Induktivität am Detektor";
inline constexpr std::u16string_view RegelWiderstand =
    u"Widerstand: bestanden bei höchstens ±10 % Abweichung vom berechneten Widerstand von Spule und Zuleitung";
inline constexpr std::u16string_view RegelIsolation = u"Isolation gegen Erde: bestanden ab 100 MΩ";
inline constexpr std::u16string_view Bestanden = u"bestanden";
inline constexpr std::u16string_view NichtBestanden = u"nicht bestanden";
inline constexpr std::u16string_view AbweichungZuGross = u"zu groß";
inline constexpr std::u16string_view GrundInduktivitaet = u"Induktivität";
inline constexpr std::u16string_view GrundWiderstand = u"Widerstand";
inline constexpr std::u16string_view GrundIsolation = u"Isolation";
// "Induktivität +20,0 % (erlaubt ± 10 %)".
std::u16string AbweichungGrund(std::u16string_view was, std::u16string_view abweichung, double toleranz);
// "Isolation 40 MΩ < 100 MΩ".
std::u16string IsolationGrund(std::u16string_view gemessen, std::u16string_view mindestens);
// "Induktivität ohne berechneten Wert".
std::u16string OhneVergleichswert(std::u16string_view was);
} // namespace meldung

} // namespace tarvel
