// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every German text of the detection view, each written once: its fields,
// the vehicles, the rows, the plots' titles, the warnings and the reasons
// behind the detection computation's error codes.

#include "Erkennung.h"

#include <string>
#include <string_view>

namespace tarvel::erkennungstext {

// Supplies the wording of the detection results: fixed phrases as constants, and small functions
// that set numbers or names into a sentence. The functions take their numbers as finished text, so
// rounding and the decimal separator are settled by the caller. The pieces nest: a reason goes
// into a field's message, and a vehicle's name goes in front of a field or a value. Nothing here
// keeps state, so the calls need no order. The constants are views of literals, valid for the
// whole run, while the composed texts are strings of their own.
inline constexpr std::u16string_view Fenstertitel = u"Erkennung";

// The fields, as messages and labels name them.
inline constexpr std::u16string_view Schwelle = u"Ansprechschwelle";
inline constexpr std::u16string_view Felge = u"Felgendurchmesser";
// The symbol t is part of the name: the reason for a loop outside the ground also says "die Tiefe
// t", so both have to change together.
inline constexpr std::u16string_view Tiefe = u"Tiefe t";
inline constexpr std::u16string_view Bodenbreite = u"Bodenbreite B";
inline constexpr std::u16string_view Bodenlaenge = u"Bodenlänge L";
inline constexpr std::u16string_view Bodenhoehe = u"Bodenhöhe H";
inline constexpr std::u16string_view Fahrzeug = u"Fahrzeug";
// The command line's: the wheel at one track, a floor off the loop's centre.
inline constexpr std::u16string_view Spur = u"Spur X des Rades";
inline constexpr std::u16string_view Versatz = u"Versatz X";

inline constexpr std::u16string_view Pkw = u"Pkw";
inline constexpr std::u16string_view Transporter = u"Transporter";
inline constexpr std::u16string_view Lkw = u"Lkw";

// The words call the level a middle one whatever is passed: "0,16", the fourth of the eight
// levels, gives "Vorgabe 0,16 %: eine mittlere Stufe". A default at either end of the scale would
// need other words.
inline std::u16string VorgabeHinweis(std::u16string_view schwelle)
{
    return u"Vorgabe " + std::u16string(schwelle) + u" %: eine mittlere Stufe";
}

// The window's own words: the button that opens it, what its parts are.
inline constexpr std::u16string_view Knopf = u"&Erkennung…";
inline constexpr std::u16string_view KnopfBeschreibung = u"Was ein Fahrrad und ein Fahrzeug an dieser Schleife bewirken";
// The count is written out and does not follow the array of levels.
inline constexpr std::u16string_view SchwelleBeschreibung = u"Eine der acht Empfindlichkeitsstufen des Detektors";
inline constexpr std::u16string_view FahrzeugeBeschreibung =
    u"Voreinstellungen typischer Fahrzeuge, geschätzt; jedes Maß lässt sich ändern";
inline constexpr std::u16string_view TafelRad = u"Fahrrad quer über die Spur, Tabelle";
inline constexpr std::u16string_view TafelFahrzeuge = u"Fahrzeuge über der Bodenhöhe, Tabelle";

// "Feld „Tiefe t“: '3a' ist kein gültiger Gleitkommawert." The field of a
// vehicle carries its name: "Feld „Pkw: Bodenhöhe H“: …".
inline std::u16string Feldmeldung(std::u16string_view feld, std::u16string_view grund)
{
    // The reason brings its own full stop, so none is added here.
    return u"Feld „" + std::u16string(feld) + u"“: " + std::u16string(grund);
}
inline std::u16string Fahrzeugfeld(std::u16string_view fahrzeug, std::u16string_view feld)
{
    return std::u16string(fahrzeug) + u": " + std::u16string(feld);
}

// Ends in a colon and a space so that a reason can be appended directly.
inline constexpr std::u16string_view KeineSchleife = u"Ohne berechnete Schleife keine Erkennung: ";

// Returns a view of a literal on each path, so the result stays valid after the call. Sentences
// that say only "Der Wert" need the field's name before them, as Feldmeldung puts it.
inline std::u16string_view Grund(ErkennungFehler fehler)
{
    // There is no default case, so a compiler can warn of an enumerator without a text. A value
    // that matches no case reaches the return after the switch.
    switch (fehler) {
    case ErkennungFehler::UngueltigerWert:
        return u"Der Wert ist keine endliche Zahl.";
    case ErkennungFehler::MassNichtPositiv:
        return u"Der Wert muss größer als 0 sein.";
    case ErkennungFehler::WindungenUeberlappen:
        return u"Der Draht ist dicker als der Windungsabstand S: die Windungen würden sich überlappen.";
    case ErkennungFehler::DrahtDickerAlsSchleife:
        return u"Der Draht ist so dick wie die Schleife oder dicker.";
    case ErkennungFehler::WindungszahlAusserhalb:
        // The limits are literal here, as are the 16 mm for the rim: changing them in the
        // computation does not change these sentences.
        return u"Die Windungszahl liegt außerhalb 1 … 1000.";
    case ErkennungFehler::SchleifeNichtImBoden:
        // Half the diameter because t is measured to the centre of the top turn: a 1.5 mm wire
        // needs t above 0.75 mm, and at exactly 0.75 mm it would touch the surface.
        return u"Die Schleife läge nicht im Boden: die Tiefe t muss größer als der halbe Drahtdurchmesser sein.";
    case ErkennungFehler::RadBeruehrtStrasse:
        return u"Die Felge berührte die Straße.";
    case ErkennungFehler::RadZuDuenn:
        return u"Die Felge ist zu klein für ihren Querschnitt: ihr Durchmesser muss über 16 mm liegen.";
    case ErkennungFehler::AusserhalbZahlenbereich:
        return u"Die Maße liegen so weit auseinander, dass ein Wert den Zahlenbereich verlässt.";
    }
    return u"Unbekannter Fehler.";
}

// The rows.
inline constexpr std::u16string_view Detektor = u"Induktivität am Detektor (mit Zuleitung)";
// The track comes without its unit: "500" gives "Fahrrad über dem Schlitz (X = 500 mm): Änderung".
inline std::u16string RadAmSchlitz(std::u16string_view x)
{
    return u"Fahrrad über dem Schlitz (X = " + std::u16string(x) + u" mm): Änderung";
}
inline std::u16string RadDeltaLAmSchlitz(std::u16string_view x)
{
    return u"Fahrrad über dem Schlitz (X = " + std::u16string(x) + u" mm): ΔL";
}
inline constexpr std::u16string_view RadGroesste = u"Fahrrad: größte Änderung quer über die Spur";
// Names no slot, since the track asked for may lie anywhere across the lane.
inline std::u16string RadAnSpur(std::u16string_view x)
{
    return u"Fahrrad bei X = " + std::u16string(x) + u" mm: Änderung";
}
inline std::u16string RadDeltaLAnSpur(std::u16string_view x)
{
    return u"Fahrrad bei X = " + std::u16string(x) + u" mm: ΔL";
}
// A vehicle's values: the quantity alone heads a column of vehicles, the
// vehicle's name before it labels one value.
inline constexpr std::u16string_view AenderungBeiBodenhoehe = u"Änderung bei seiner Bodenhöhe";
inline constexpr std::u16string_view DeltaLBeiBodenhoehe = u"ΔL bei seiner Bodenhöhe";
inline constexpr std::u16string_view Erfassungshoehe = u"Erfassungshöhe";
inline std::u16string Fahrzeugwert(std::u16string_view fahrzeug, std::u16string_view groesse)
{
    return std::u16string(fahrzeug) + u": " + std::u16string(groesse);
}
// Takes the place of a number, so it has to read as a complete value. The 10 mm are fixed in the
// words.
inline constexpr std::u16string_view KeineErfassungshoehe = u"keine (auch 10 mm über der Straße nicht erkannt)";
// Carries its own unit, metres instead of millimetres, so nothing may be appended to it.
inline constexpr std::u16string_view ErfassungshoeheUeber = u"über 100 m";

// The tables under the plots.
inline constexpr std::u16string_view SpalteSpur = u"Spur X (mm)";
inline constexpr std::u16string_view SpalteDeltaL = u"ΔL (µH)";
inline constexpr std::u16string_view SpalteAenderung = u"Änderung (%)";
inline constexpr std::u16string_view SpalteBodenhoehe = u"Bodenhöhe (mm)";
// The unit stands in the heading, "Pkw (%)", so the cells below can be bare numbers.
inline std::u16string SpalteFahrzeug(std::u16string_view fahrzeug)
{
    return std::u16string(fahrzeug) + u" (%)";
}

// The plots.
inline std::u16string Fahrrad(std::u16string_view felge)
{
    return u"Fahrrad, Felge " + std::u16string(felge) + u" mm";
}
inline constexpr std::u16string_view RadDiagramm = u"Fahrrad quer über die Spur";
inline constexpr std::u16string_view FahrzeugDiagramm = u"Fahrzeuge über der Bodenhöhe";
inline constexpr std::u16string_view AchseSpur = u"Spur des Rades quer zur Fahrspur (mm)";
inline constexpr std::u16string_view AchseBodenhoehe = u"Bodenhöhe (mm)";
inline constexpr std::u16string_view AchseAenderung = u"Änderung am Detektor (%)";
inline constexpr std::u16string_view Schlitz = u"Schlitz";
inline constexpr std::u16string_view Mittelschlitz = u"Mittelschlitz";
inline std::u16string SchwelleLinie(std::u16string_view schwelle)
{
    return u"Schwelle " + std::u16string(schwelle) + u" %";
}

// The warnings.
inline std::u16string WarnungFahrrad(std::u16string_view felge, std::u16string_view schwelle)
{
    // Holds only if the largest change across the whole lane misses the threshold; a miss at one
    // track is worded by WarnungFahrradAnSpur.
    return u"Ein Fahrrad (Felge " + std::u16string(felge) + u" mm) wird bei der Ansprechschwelle " +
           std::u16string(schwelle) + u" % nirgends auf der Fahrspur erkannt.";
}
inline std::u16string WarnungFahrradAnSpur(std::u16string_view felge, std::u16string_view x,
                                          std::u16string_view schwelle)
{
    return u"Ein Fahrrad (Felge " + std::u16string(felge) + u" mm) wird bei X = " + std::u16string(x) +
           u" mm und der Ansprechschwelle " + std::u16string(schwelle) + u" % nicht erkannt.";
}
// The article "Ein" is fixed and suits the names above; a feminine noun would need "Eine".
inline std::u16string WarnungFahrzeug(std::u16string_view fahrzeug, std::u16string_view hoehe)
{
    return u"Ein " + std::u16string(fahrzeug) + u" wird bei seiner Bodenhöhe von " + std::u16string(hoehe) +
           u" mm nicht erkannt.";
}
// The two heights are treated differently: the detection height must bring its unit, the high-bed
// floor gets " mm" here. "900 mm" and "1200" give "(900 mm)" and "(etwa 1200 mm)".
inline std::u16string WarnungHochboden(std::u16string_view erfassungshoehe, std::u16string_view hochboden)
{
    return u"Die Erfassungshöhe (" + std::u16string(erfassungshoehe) + u") liegt unter dem Boden eines "
           u"Hochbodenlastwagens (etwa " + std::u16string(hochboden) + u" mm): er kann unerkannt bleiben.";
}

// The percentage is |ΔL| over the inductance including the lead: 0.16 µH at 100 µH is 0.16 %. A
// larger lead inductance therefore lowers it for the same ΔL. The 35 mm are literal and have to
// agree with the computation.
inline constexpr std::u16string_view Erlaeuterung =
    u"Modell: die Felge als kurzgeschlossener Ring, aufrecht in Fahrtrichtung, 35 mm über der Straße; der "
    u"Fahrzeugboden als leitende Platte B × L in der Höhe H, mittig über der Schleife. Änderung am Detektor: "
    u"|ΔL| bezogen auf die exakte Induktivität mit Zuleitung. Die Fahrzeugmaße sind Schätzwerte üblicher "
    u"Fahrzeuge.";

} // namespace tarvel::erkennungstext
