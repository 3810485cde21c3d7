// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detector channel of a coil window's rectangular loop: up to four of
// that loop in a row on one detector. From the loop as its window computed
// it (its sizes, wire, turns and lead as read) and the channel's own inputs
// as typed, every value as a number and as the text the program shows, in
// the loop's separators, with the warnings and the reason where there are
// no values. The same for the channel window, the command line and the
// sheet. Nothing here throws.

#include "Detektorkanal.h"
#include "Schleifenrechnung.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

// A sensitivity under this warns: a vehicle over that loop changes the
// detector's inductance too little.
inline constexpr double KleinsteEmpfindlichkeit = 1.0 / 3;
// A common detector tuning range, µH; loops and lead outside it warn.
inline constexpr double AbstimmbereichVon_uH = 50;
inline constexpr double AbstimmbereichBis_uH = 1000;

bool empfindlichkeitZuKlein(double empfindlichkeit);
bool ausserhalbAbstimmbereich(double detektor_uH);

// The channel's fields that the user types into.
enum class Kanalfeld {
    Schleifen,
    Luecke,
};
std::u16string_view beschreibung(Kanalfeld feld);  // "Anzahl der Schleifen"
Einheit einheit(Kanalfeld feld);

// The choices as the windows, the sheet and the texts name them.
std::u16string_view name(Schaltung schaltung);  // "in Reihe", "parallel"
std::u16string_view name(Wicklung wicklung);    // "gleich", "wechselnd"

// The channel's own inputs: the two fields' texts, the two choices.
struct Kanaleingabe {
    std::u16string schleifen = u"2";
    std::u16string luecke = u"1000";  // mm
    Schaltung schaltung = Schaltung::Reihe;
    Wicklung wicklung = Wicklung::Gleich;
};

// A channel field whose text does not read.
struct Kanallesefehler {
    Kanalfeld feld;
    std::u16string meldung;  // as the error report shows it

    // "Feld „Lücke zwischen den Schleifen“: '1a' ist kein gültiger Gleitkommawert."
    std::u16string text() const;
};

struct Kanalergebnis {
    // The inputs as read; the texts as typed.
    std::int32_t schleifen = 0;
    double luecke_mm = 0;
    std::u16string schleifenText;
    std::u16string lueckeText;
    Schaltung schaltung = Schaltung::Reihe;
    Wicklung wicklung = Wicklung::Gleich;

    std::optional<Kanallesefehler> lesefehler;
    // Why there are no values: the loop's reason, the channel field that
    // does not read, or the channel's refusal. Empty when computed.
    std::u16string grund;

    std::optional<Kanalwerte> werte;
    std::optional<double> widerstand_ohm;  // the loops as connected, with the lead

    // Every value as label and text; beside each row whether a warning is
    // about it (shown red).
    std::vector<Zeile> zeilen;
    std::vector<bool> zeileWarnt;
    std::vector<std::u16string> warnungen;  // those that are on, in words
    std::vector<Zeile> eingaben;            // the channel's inputs as the sheet lists them
    std::u16string schleife;                // the loop the channel is made of, in words
    std::u16string erlaeuterung;            // what is assumed, and what the values mean

    bool vollstaendig() const { return werte.has_value(); }
};

// The loop's values where it reads and has its turns; a loop the window
// cannot read, a round loop, a channel field that does not read or a
// channel the computation refuses give the reason instead.
Kanalergebnis rechneKanal(const Schleifenergebnis& schleife, const Kanaleingabe& eingabe);

} // namespace tarvel
