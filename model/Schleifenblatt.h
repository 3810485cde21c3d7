// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the loop sheet shows: a one-page record of a loop as planned, for
// the installer. Made from the computations' results, every value already
// as the text the windows show (their formats, the decimal separator in
// force); the sheet's painting only lays the texts out and draws the loop.

#include "Abnahme.h"
#include "Diagramm.h"
#include "Erkennungsrechnung.h"
#include "Kanalrechnung.h"
#include "Schleifenrechnung.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

// A moment as the clock on the wall shows it, to the minute.
struct Ortszeit {
    std::chrono::year_month_day tag{};
    std::int32_t stunde = 0;
    std::int32_t minute = 0;
};
// "14.03.2025"; "14.03.2025 09:05".
std::u16string FormatTag(std::chrono::year_month_day tag);
std::u16string FormatOrtszeit(const Ortszeit& zeit);

// The loop's detector channel, for the sheet of a channel: the row of loops
// is drawn instead of the one loop.
struct Kanalblatt {
    std::int32_t schleifen = 1;
    double luecke_mm = 0;    // to draw the gaps to scale
    std::u16string luecke;   // as its field shows it, for the dimension label
    Schaltung schaltung = Schaltung::Reihe;
    Wicklung wicklung = Wicklung::Gleich;
};

// What a bicycle wheel and vehicles' floors do to the loop, for the sheet's
// "Erkennung" section: both plots, the values beside them, the warnings.
struct Erkennungsblatt {
    Diagramm rad;
    Diagramm fahrzeuge;
    std::vector<Erkennungszeile> zeilen;
    std::vector<std::u16string> fahrzeugnamen;  // in the order of the vehicles' rows
    std::vector<std::u16string> warnungen;
};

struct Schleifenblatt {
    Schleifenform form = Schleifenform::Rechteck;
    // The quadrupole is drawn as its figure eight, the centre slot marked
    // with its wires: "2n = 6" (empty for any other form).
    Bauform bauform = Bauform::Rechteck;
    std::u16string mittelschnitt;
    // mm, to draw the loop to scale: S1 across, S2 down; D for the round loop.
    double s1_mm = 0;
    double s2_mm = 0;
    double d_mm = 0;
    // The same sizes as the fields show them, for the dimension labels.
    std::u16string s1;
    std::u16string s2;
    std::u16string d;
    std::u16string windungen;

    std::u16string einbauort;  // may be empty: the sheet then leaves a line to write on
    Ortszeit zeitpunkt;
    std::vector<Zeile> eingaben;
    std::vector<Zeile> ergebnisse;
    std::vector<std::u16string> warnungen;  // only those that are on, in words
    std::u16string version;
    std::u16string geometrie;  // the geometry the exact value assumes
    std::u16string zuleitung;  // the lead's length (m) as its field shows it, for the sketch

    // What the measurements are judged against: the exact inductance at
    // the detector and the computed total resistance.
    std::optional<double> detektor_uH;
    std::optional<double> widerstandGesamt_ohm;
    Separatoren separatoren;  // of the sheet's numbers
    Abnahme abnahme;
    // Set: the sheet of the channel. Its results, warnings and the values
    // the measurements are judged against are then the channel's.
    std::optional<Kanalblatt> kanal;
    // Set: detection was asked for, and the sheet shows it.
    std::optional<Erkennungsblatt> erkennung;
};

// What the loop's measurements are judged against: the loop's values, or
// its channel's where it has one.
Vergleichswerte vergleichswerteFuer(const Schleifenergebnis& schleife, const Kanalergebnis* kanal);

// The sheet of a loop computed. Fails with Fehler (KeinSchleifenblatt) and
// "Kein Schleifenblatt: <reason>" when a value is missing.
Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const Ortszeit& zeitpunkt);

// The sheet of the loop's channel: the loop's inputs and the channel's, the
// channel's values and warnings. Fails as the loop's sheet, with the
// channel's reason where it has no values.
Schleifenblatt schleifenblattFuer(const Schleifenergebnis& schleife, const Kanalergebnis& kanal,
                                  const Ortszeit& zeitpunkt);

// The detection section of a detection computed. Fails as the loop's sheet,
// with the detection's reason where it has no values.
Erkennungsblatt erkennungsblattFuer(const Erkennungsergebnis& erkennung);

// "Schleife_1000x2000_n5.pdf", "Schleife_Hauptstrasse_Spur_2_D1000_n7.pdf",
// "Kanal_4_Schleifen_2000x2000_n3.pdf": the site where one is given, the
// sizes and the turns as the fields show them, a decimal comma as a point,
// and nothing but ASCII letters, digits, '.', '-' and '_' kept.
std::u16string vorgeschlagenerDateiname(const Schleifenblatt& blatt);

} // namespace tarvel
