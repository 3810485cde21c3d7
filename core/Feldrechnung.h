// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The field computation: the inductance of the loop computed from its
// wires, not from a fitted formula, with the lead-in and the share of the
// total that the detector sees. Lengths in millimetres as typed (d the
// copper diameter, S the centre pitch of neighbouring turns), the lead in
// metres, inductances in microhenry.
//
// Geometry: n equal turns stacked at pitch S, as in a sawn slot. A value
// is DC (the skin effect at detector frequencies lowers it slightly) and
// holds for a loop in free space (reinforcing steel lowers it).
//
// Nothing here throws: a value is finite (a loop's also positive and of
// full precision), or it carries the reason there is none.

#include <cstdint>
#include <optional>

namespace tarvel {

enum class FeldFehler {
    UngueltigerWert,          // NaN or infinity: no size at all
    MassNichtPositiv,         // a size of 0 or below describes no loop
    WindungenUeberlappen,     // d > S: the turns would overlap (d = S touches)
    DrahtDickerAlsSchleife,   // d ≥ the shorter side or D: the thin-wire forms would give 0 or less
    WindungszahlAusserhalb,   // n outside 1 … 1000, the range of the turns search
    ZuleitungNegativ,         // a lead of negative length or negative µH per metre
    AusserhalbZahlenbereich,  // sizes so far apart that the value leaves the range of double
};

// A value, or the reason there is none.
template <typename T, typename Grund = FeldFehler>
struct Feldergebnis {
    T wert{};                     // only without fehler
    std::optional<Grund> fehler;

    bool ok() const { return !fehler; }
};

using FeldWert = Feldergebnis<double>;  // µH

// Rectangular loop: n turns, each the S1 × S2 rectangle.
FeldWert FeldInduktivitaetRechteck(double S1, double S2, double d, double S, std::int32_t n);
// Round loop: n turns of diameter D.
FeldWert FeldInduktivitaetRund(double D, double d, double S, std::int32_t n);

enum class FeldSuchausgang {
    Gefunden,           // windungen and uH hold the answer
    KeineWindungszahl,  // not even 1000 turns exceed 120 µH
    Fehler,             // fehler says why the loop cannot be computed
};

struct FeldSuchergebnis {
    FeldSuchausgang ausgang;
    std::int32_t windungen = 0;  // only for Gefunden
    double uH = 0;               // only for Gefunden; the same value as the inductance of that count
    FeldFehler fehler{};         // only for Fehler
};

// The smallest count up to 1000 whose inductance exceeds 120 µH strictly,
// as the formulas' turns search asks.
FeldSuchergebnis FeldWindungenSuchen(double S1, double S2, double d, double S);
FeldSuchergebnis FeldWindungenSuchen(double D, double d, double S);

// An estimate for a twisted lead-in pair (about 0.2 µH per foot).
inline constexpr double ZuleitungUhProMeter = 0.66;  // µH/m

// The lead pair's inductance, proportional to its length.
FeldWert ZuleitungInduktivitaet(double laenge_m, double uH_pro_m = ZuleitungUhProMeter);

// Detector makers ask for at least this much loop per lead, by inductance.
inline constexpr double MindestverhaeltnisSchleifeZuleitung = 2.0;

struct Detektorwert {
    double detektor_uH;       // loop + lead, what the detector measures
    double schleifenanteil;   // %, the loop's share of it: what its sensitivity keeps
    bool verhaeltnisGenuegt;  // loop ≥ 2 × lead
};

// Fails with UngueltigerWert for a loop of 0 or less, a negative lead or
// a value that is not finite.
Feldergebnis<Detektorwert> AmDetektor(double schleife_uH, double zuleitung_uH);

} // namespace tarvel
