// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the detection view shows for a computed loop: a bicycle wheel across
// the lane and vehicles' floors over their height, as changes at the
// detector against its threshold. From the loop as its window computed it
// and the view's own inputs as typed, every value as a number and as the
// text shown (with an identifier), the two plots as descriptions, the
// tables under them, and the warnings. The same for the window, the
// command line, the sheet and the browser. Nothing here throws.

#include "Diagramm.h"
#include "Erkennung.h"
#include "Schleifenrechnung.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel {

// A detector's eight sensitivity levels, % of the inductance at its terminals.
inline constexpr std::array<double, 8> Schwellenstufen{1.28, 0.64, 0.32, 0.16, 0.08, 0.04, 0.02, 0.01};
// Detectors commonly come set to a middle level: it finds a car's and a
// high-bed truck's floor and stays deaf to the next lane's traffic.
inline constexpr double SchwelleVorgabe = 0.16;
// A high-bed truck's floor above the road, mm: a detection height below it
// can miss such a truck.
inline constexpr double HochbodenHoehe = 1200;

enum class Fahrzeugart {
    Pkw,
    Transporter,
    Lkw,  // a truck or semi-trailer; its detection height is held against a high-bed floor
    Eigenes,  // sizes of the user's own, no preset (the command line's vehicle)
};
inline constexpr std::array<Fahrzeugart, 3> Fahrzeugarten{Fahrzeugart::Pkw, Fahrzeugart::Transporter,
                                                         Fahrzeugart::Lkw};
std::u16string_view name(Fahrzeugart art);

enum class Erkennungsfeld {
    Schwelle,  // %
    Felge,     // mm, to the rim's centre line
    Tiefe,     // mm, of the top turn's centre
    Bodenbreite,
    Bodenlaenge,
    Bodenhoehe,
    Spur,     // mm across the lane, of the wheel; any sign
    Versatz,  // mm across the lane, of a floor's centre; any sign
};
std::u16string_view beschreibung(Erkennungsfeld feld);
std::u16string_view einheit(Erkennungsfeld feld);  // "mm", "%"
// The field's label with its unit: "Tiefe t (mm)".
std::u16string mitEinheit(Erkennungsfeld feld);

// A vehicle's floor as typed, mm.
struct Fahrzeugeingabe {
    Fahrzeugart art = Fahrzeugart::Pkw;
    std::u16string B, L, H;
    std::u16string X = u"0";  // across the lane from the loop's centre
};
// The preset of a kind: estimates of typical vehicles, the floor taken as
// the underbody's outline at the ground clearance (a car's sill, a van's
// floor pan, a truck's frame and axles).
Fahrzeugeingabe voreinstellung(Fahrzeugart art);

struct Erkennungseingabe {
    std::u16string schwelle;                 // %
    std::u16string felge = u"622";           // 28-inch rim; 305 the 16-inch reference wheel
    std::u16string tiefe = u"30";
    std::vector<Fahrzeugeingabe> fahrzeuge;  // in the order shown
    // The wheel at this one track across the lane as well (the command line's).
    std::optional<std::u16string> spur;
};
// The defaults, the threshold's text in these separators; every preset vehicle.
Erkennungseingabe erkennungseingabe(Separatoren separatoren);

// A field whose text does not read, or whose value the computation refuses.
struct Erkennungslesefehler {
    Erkennungsfeld feld;
    std::optional<std::size_t> fahrzeug;  // the vehicle's index, for its fields
    std::u16string text;                  // "Feld „Tiefe t“: '3a' ist kein gültiger Gleitkommawert."
};

// The inputs as a list tells them, each label with its unit beside the text
// as typed: the view's fields, the track where one is asked for, and each
// vehicle's, its name before them.
std::vector<std::pair<std::u16string, std::u16string>> eingabezeilen(const Erkennungseingabe& eingabe);

// Each value shown, by identifier.
enum class Erkennungswert {
    Detektor,             // µH, the loop's exact inductance with the lead
    RadAmSchlitz,         // %, the wheel over the slot of a long side (a round loop's rim)
    RadDeltaLAmSchlitz,   // µH
    RadGroesste,          // %, the largest change across the lane
    FahrzeugAenderung,    // %, at the vehicle's own floor height
    FahrzeugDeltaL,       // µH
    Erfassungshoehe,      // mm
    RadAnSpur,            // %, the wheel at the track asked for
    RadDeltaLAnSpur,      // µH
};

// The values shown of the wheel, and of each vehicle, in their order.
inline constexpr std::array<Erkennungswert, 4> Radwerte{Erkennungswert::Detektor, Erkennungswert::RadAmSchlitz,
                                                        Erkennungswert::RadDeltaLAmSchlitz, Erkennungswert::RadGroesste};
inline constexpr std::array<Erkennungswert, 3> Fahrzeugwerte{
    Erkennungswert::FahrzeugAenderung, Erkennungswert::FahrzeugDeltaL, Erkennungswert::Erfassungshoehe};

// A vehicle's value by its quantity alone, "Erfassungshöhe"; empty for the others.
std::u16string_view groesse(Erkennungswert wert);

struct Erkennungszeile {
    Erkennungswert wert;
    std::optional<std::size_t> fahrzeug;  // for the vehicle's values
    std::u16string bezeichnung;
    std::u16string text;
    bool warnt = false;
};
// The row of a value among these; none where it is not shown.
const Erkennungszeile* zeileVon(const std::vector<Erkennungszeile>& zeilen, Erkennungswert wert,
                                std::optional<std::size_t> fahrzeug = {});

// A table as texts: a header and rows of cells.
struct Wertetafel {
    std::vector<std::u16string> spalten;
    std::vector<std::vector<std::u16string>> zeilen;
};

struct Fahrzeugergebnis {
    Fahrzeugart art;
    Boden boden;
    Fahrzeugkurve kurve;
    double deltaL_uH = 0;  // at its own height
    double prozent = 0;
    bool erkannt = false;  // at its own height
};

// The wheel at one track.
struct Radergebnis {
    double X = 0;  // mm across the lane
    Radwirkung wirkung{};
    double prozent = 0;
    bool erkannt = false;
};

struct Erkennungsergebnis {
    Separatoren separatoren;
    double schwelle_prozent = 0;
    Rad rad;
    double tiefe_mm = 0;
    Schleife schleife;
    double detektor_uH = 0;

    std::optional<Erkennungslesefehler> lesefehler;
    // Why there are no values: the loop's reason, the field named. Empty when computed.
    std::u16string grund;

    std::vector<Kurvenpunkt> radkurve;
    double radSchlitzX = 0;  // mm across the lane
    Radwirkung radAmSchlitz{};
    double radAmSchlitzProzent = 0;
    bool radErkannt = false;  // somewhere across the lane
    std::optional<Radergebnis> radAnSpur;  // where the input asks for one track
    std::vector<Fahrzeugergebnis> fahrzeuge;

    std::vector<Erkennungszeile> zeilen;
    std::vector<std::u16string> warnungen;
    Diagramm radDiagramm;
    Diagramm fahrzeugDiagramm;
    Wertetafel radTafel;
    Wertetafel fahrzeugTafel;

    bool vollstaendig() const { return grund.empty(); }
    // The row of a value; none where it is not shown.
    const Erkennungszeile* zeile(Erkennungswert wert, std::optional<std::size_t> fahrzeug = {}) const;
};

// The slots' places across the lane, mm from the loop's centre: the outer
// ones, and the quadrupole's centre slot.
std::vector<double> schlitze(const Schleife& schleife);

// The loop from its window's computation: a loop that does not read, has no
// turns or no inductance at the detector gives its reason.
Erkennungsergebnis rechneErkennung(const Schleifenergebnis& schleife, const Erkennungseingabe& eingabe);
// The loop given directly, its depth t from the input.
Erkennungsergebnis rechneErkennung(const Schleife& schleife, double detektor_uH, Separatoren separatoren,
                                   const Erkennungseingabe& eingabe);

} // namespace tarvel
