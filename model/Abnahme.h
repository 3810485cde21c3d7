// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop as laid, judged against the computation: what an installer's
// measurements must meet, each rule with the words the sheet states it in.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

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
std::optional<Messurteil> beurteileInduktivitaet(double gemessen_uH, double detektor_uH);
std::optional<Messurteil> beurteileWiderstand(double gemessen_ohm, double gesamt_ohm);
bool isolationGenuegt(double isolation_MOhm);

namespace meldung {
inline constexpr std::u16string_view RegelInduktivitaet =
    u"Induktivität: bestanden bei höchstens ±10 % Abweichung von der exakten Induktivität am Detektor";
inline constexpr std::u16string_view RegelWiderstand =
    u"Widerstand: bestanden bei höchstens ±10 % Abweichung vom berechneten Widerstand von Spule und Zuleitung";
inline constexpr std::u16string_view RegelIsolation = u"Isolation gegen Erde: bestanden ab 100 MΩ";
inline constexpr std::u16string_view Bestanden = u"bestanden";
inline constexpr std::u16string_view NichtBestanden = u"nicht bestanden";
} // namespace meldung

} // namespace tarvel
