// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Detection: what a bicycle wheel and a vehicle's floor do to a loop under
// the road, and what of that the detector sees. Lengths in millimetres,
// inductances in microhenry, changes at the detector in percent.
//
// Axes: x across the lane, y along it, z up; the road's surface at z = 0,
// the loop centred on the z axis. Nothing here throws: a value is finite,
// or it carries the reason there is none.

#include "Feldrechnung.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvel {

enum class ErkennungFehler {
    UngueltigerWert,       // NaN or infinity: no size at all
    MassNichtPositiv,      // a size, a pitch, a floor height or a threshold of 0 or below describes nothing
    WindungenUeberlappen,  // d > S: the turns would overlap
    DrahtDickerAlsSchleife,  // d ≥ the shorter side or D; for the quadrupole d ≥ the half's width
    WindungszahlAusserhalb,  // n outside 1 … 1000, as the field computation
    SchleifeNichtImBoden,  // the top turn's wire reaches the surface: t ≤ d/2
    RadBeruehrtStrasse,    // the rim's conductor reaches the road: clearance ≤ its radius a
    RadZuDuenn,            // a ≥ D/2: no ring, and ln(8R/a) − 2 would give no inductance
    AusserhalbZahlenbereich,  // sizes so far apart that a value leaves the range of double
};

enum class Bauform {
    Rechteck,   // S1 × S2
    Rund,       // diameter D
    Quadrupol,  // S1 × S2 split along the lane by a centre slot, wound as a figure eight
};

// The loop in its slot: n turns stacked at pitch S, the top turn's centre
// t below the surface. The quadrupole's halves are each (S1/2 − d/2) × S2,
// their centre sides d apart in the one centre slot, wound in opposite
// senses, so that the 2n wires there carry the current one way.
struct Schleife {
    Bauform form = Bauform::Rechteck;
    double S1 = 0;  // across the lane (rectangle, quadrupole)
    double S2 = 0;  // along the lane (rectangle, quadrupole)
    double D = 0;   // round loop
    double d = 0;   // copper diameter
    double S = 0;   // pitch of the turns
    std::int32_t n = 0;
    double t = 30;  // depth of the top turn's centre
};

// A bicycle wheel's rim as a thin, perfectly conducting ring standing
// upright in the lane's direction, its centre over the loop's centre along
// the lane and X across it.
struct Rad {
    double D = 622;             // to the rim's centre line (28-inch rim; 305 the 16-inch wheel)
    double a = 8;               // equivalent radius of the rim's conductor
    double bodenabstand = 35;   // of the rim's centre line at its lowest point (the tyre)
    double X = 0;
};

struct Radwirkung {
    double M_uH;       // rim with loop; its sign follows the senses chosen, ΔL does not
    double L_Ring_uH;  // µ0·R·(ln(8R/a) − 2)
    double deltaL_uH;  // −M²/L_Ring, 0 or below
};

Feldergebnis<Radwirkung, ErkennungFehler> RadWirkung(const Schleife& schleife, const Rad& rad);

// A vehicle's floor as a thin, perfectly conducting B × L plate (across ×
// along the lane) at height H above the road, centred over the loop along
// the lane and X across it.
struct Boden {
    double B = 0;
    double L = 0;
    double H = 0;
    double X = 0;
};

// ΔL of the loop under the floor, 0 or below, to within 1 % of the plate's
// exact value.
Feldergebnis<double, ErkennungFehler> BodenDeltaL(const Schleife& schleife, const Boden& boden);

// The same on one grid of cells, zellenKurz of them along the plate's
// shorter side, without the extrapolation and without checking the inputs:
// for the tests of its convergence. NaN where the plate's matrix has no factor.
double BodenDeltaLAufGitter(const Schleife& schleife, const Boden& boden, int zellenKurz);

// ΔL under an unbounded conducting plane at height H: the limit of a floor
// much larger than the loop, in closed form.
Feldergebnis<double, ErkennungFehler> EbeneDeltaL(const Schleife& schleife, double H);

// 100·|ΔL| / detektor_uH, the change the detector sees; detektor_uH is the
// loop's exact inductance with its lead (Detektorwert::detektor_uH).
Feldergebnis<double, ErkennungFehler> AenderungProzent(double deltaL_uH, double detektor_uH);

// The wheel's track across the lane: from half a metre outside one outer
// slot to half a metre outside the other.
inline constexpr int RadkurvePunkte = 101;
inline constexpr double RadkurveUeberstand = 500;  // mm beyond each outer slot

struct Kurvenpunkt {
    double ort;  // X of the wheel, or H of the floor, mm
    double deltaL_uH;
    double prozent;  // at the detector
};

// The wheel's X is ignored: the curve takes every track.
Feldergebnis<std::vector<Kurvenpunkt>, ErkennungFehler> RadKurve(const Schleife& schleife, const Rad& rad,
                                                                double detektor_uH);

inline constexpr int FahrzeugkurvePunkte = 30;
inline constexpr double FahrzeugkurveVon = 100;   // mm floor height
inline constexpr double FahrzeugkurveBis = 1500;  // mm floor height
// The detection height is sought between these floor heights.
inline constexpr double ErfassungshoeheVon = 10;      // mm
inline constexpr double ErfassungshoeheBis = 100000;  // mm
inline constexpr double ErfassungshoeheGenauigkeit = 0.5;  // mm

struct Fahrzeugkurve {
    std::vector<Kurvenpunkt> punkte;  // floor heights 100 … 1500 mm, evenly spaced
    // The floor height where the change falls to the threshold; none where
    // even a floor 10 mm above the road stays below it (a floor 100 m up
    // that still exceeds it gives 100 m).
    std::optional<double> erfassungshoehe_mm;
};

// The floor's H is ignored: the curve takes every height.
Feldergebnis<Fahrzeugkurve, ErkennungFehler> FahrzeugKurve(const Schleife& schleife, const Boden& boden,
                                                           double detektor_uH, double schwelle_prozent);

} // namespace tarvel
