// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A detector channel: up to four equal rectangular loops in a row along
// the lane on one detector, in series or in parallel, the lead-in after
// them. Each loop as in the field computation (S1 across the lane, S2
// along it, n turns stacked at pitch S, lengths in millimetres); the gap
// in millimetres between the near sides of neighbouring loops, wire centre
// to wire centre; the lead in metres; inductances in microhenry.
//
// Nothing here throws: a channel has its values, or the reason it has none.

#include "Feldrechnung.h"

#include <array>
#include <cstdint>
#include <variant>

namespace tarvel {

inline constexpr std::int32_t HoechsteSchleifenzahl = 4;

enum class Schaltung { Reihe, Parallel };

enum class Wicklung {
    Gleich,     // every loop wound the same way
    Wechselnd,  // each loop wound the other way round from its neighbours
};

enum class KanalFehler {
    SchleifenzahlAusserhalb,  // N outside 1 … 4
    LueckeNichtPositiv,       // a gap of 0 or less: the loops would overlap
    SchleifenBeruehren,       // a gap under the wire's diameter: neighbouring wires would overlap
};

// Why a channel has no values: its own reason, or its loop's.
using KanalGrund = std::variant<KanalFehler, FeldFehler>;

struct Detektorkanal {
    double S1 = 0, S2 = 0, d = 0, S = 0;  // mm, each loop
    std::int32_t windungen = 0;
    std::int32_t schleifen = 1;
    double luecke = 0;                    // mm
    Schaltung schaltung = Schaltung::Reihe;
    Wicklung wicklung = Wicklung::Gleich;
    double zuleitung_m = 0;               // the lead's single length
};

struct Kanalwerte {
    std::int32_t schleifen = 0;
    double schleife_uH = 0;  // each loop alone: the field computation's value
    // Of two loops k + 1 apart in the row, as connected (wound alike and
    // side by side their fields oppose: negative); only k < schleifen − 1.
    std::array<double, HoechsteSchleifenzahl - 1> gegeninduktivitaet_uH{};
    double kopplung = 0;      // gegeninduktivitaet_uH[0] / schleife_uH; 0 for one loop
    double schleifen_uH = 0;  // the loops as connected, without the lead
    double zuleitung_uH = 0;
    double detektor_uH = 0;   // loops + lead: what the detector measures
    // Per loop in order along the row, only the first `schleifen`: a small
    // relative change of the loop's inductance seen at the detector, as a
    // fraction of the same change in the loop alone without a lead.
    std::array<double, HoechsteSchleifenzahl> empfindlichkeit{};
};

// Refuses what the single loop refuses first, then the number of loops,
// the gap and the lead.
Feldergebnis<Kanalwerte, KanalGrund> KanalBerechnen(const Detektorkanal& kanal);

} // namespace tarvel
