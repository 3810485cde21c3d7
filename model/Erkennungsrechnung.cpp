// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennungsrechnung.h"

#include "Erkennungstexte.h"
#include "Fehler.h"
#include "Meldungen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvel {

namespace texte = erkennungstext;

namespace {

// Works out whether a detector notices a bicycle wheel and vehicle floors over a loop, as the
// percentage change of the inductance held against a threshold. The stages share one
// Erkennungsergebnis, passed by reference: leseEingaben turns the field texts into numbers,
// rechneWerte computes from them, and the schreibe functions turn the numbers into rows, warnings,
// plots and tables. That order matters, as each stage reads what the one before has stored. A
// field that does not read is thrown as Feldfehler, while a refused computation comes back as a
// code; both end as text in `grund`.
std::u16string wort(std::u16string_view t)
{
    return std::u16string(t);
}

std::u16string prozentText(double wert, Separatoren sep)
{
    return FormatFestDrei(wert, sep) + u" %";
}

// Rounds to whole millimetres, halves away from zero: 149.5 becomes 150.
std::u16string mmText(double wert)
{
    return FormatGanzzahl(static_cast<std::int32_t>(std::lround(wert)), {});
}

// With an index, the vehicle's name goes before the field's. The index is not checked and must lie
// within eingabe.fahrzeuge.
std::u16string erkFeldname(Erkennungsfeld feld, std::optional<std::size_t> fahrzeug, const Erkennungseingabe& eingabe)
{
    if (!fahrzeug)
        return wort(beschreibung(feld));
    return texte::Fahrzeugfeld(name(eingabe.fahrzeuge[*fahrzeug].art), beschreibung(feld));
}

// A field that does not read or holds no positive size.
struct Feldfehler {
    Erkennungsfeld feld;
    // Index into the input's vehicles; empty for a field that belongs to no vehicle.
    std::optional<std::size_t> fahrzeug;
    // The bare reason; setzeFehler puts the field's name to it.
    std::u16string grund;
};

// A place across the lane: any finite number, 0 and below too.
double leseOrt(std::u16string_view feldtext, Erkennungsfeld feld, std::optional<std::size_t> fahrzeug, Separatoren sep)
{
    double wert = 0;
    // The reader's error knows nothing of the field, so it is caught here and thrown again
    // together with the field and the vehicle.
    try {
        wert = LeseZahl(feldtext, sep);
    } catch (const Fehler& f) {
        throw Feldfehler{feld, fahrzeug, meldung::mitSchlusspunkt(meldung::fuer(f))};
    }
    if (!std::isfinite(wert))
        throw Feldfehler{feld, fahrzeug, wort(texte::Grund(ErkennungFehler::UngueltigerWert))};
    return wert;
}

// For sizes and the threshold: 0 and below are refused on top of what leseOrt refuses.
double leseFeld(std::u16string_view feldtext, Erkennungsfeld feld, std::optional<std::size_t> fahrzeug, Separatoren sep)
{
    const double wert = leseOrt(feldtext, feld, fahrzeug, sep);
    if (!(wert > 0))
        throw Feldfehler{feld, fahrzeug, wort(texte::Grund(ErkennungFehler::MassNichtPositiv))};
    return wert;
}

// Keeps the field and the vehicle beside the message, so that a caller can point to the input at
// fault; `grund` carries the same text.
void setzeFehler(Erkennungsergebnis& e, const Erkennungseingabe& eingabe, const Feldfehler& f)
{
    e.lesefehler = Erkennungslesefehler{f.feld, f.fahrzeug,
                                        texte::Feldmeldung(erkFeldname(f.feld, f.fahrzeug, eingabe), f.grund)};
    e.grund = e.lesefehler->text;
}

// Where the computation refuses: the field behind the code where there is
// one, else the loop's or the vehicle's reason.
void setzeFehler(Erkennungsergebnis& e, const Erkennungseingabe& eingabe, ErkennungFehler fehler,
                 std::optional<std::size_t> fahrzeug)
{
    // There is no default branch, so a compiler that checks enum switches can report a code added
    // later.
    switch (fehler) {
    case ErkennungFehler::SchleifeNichtImBoden:
        // The text of the field did read, but its value makes the computation fail. Going through
        // the overload above sets `lesefehler` as if it had not been read, which ties the message
        // to the field.
        setzeFehler(e, eingabe, Feldfehler{Erkennungsfeld::Tiefe, {}, wort(texte::Grund(fehler))});
        return;
    case ErkennungFehler::RadBeruehrtStrasse:
    case ErkennungFehler::RadZuDuenn:
        setzeFehler(e, eingabe, Feldfehler{Erkennungsfeld::Felge, {}, wort(texte::Grund(fehler))});
        return;
    case ErkennungFehler::WindungenUeberlappen:
    case ErkennungFehler::DrahtDickerAlsSchleife:
    case ErkennungFehler::WindungszahlAusserhalb:
        // The cause lies in the loop, which is not among these fields, so only `grund` is set and
        // `lesefehler` stays empty.
        e.grund = wort(texte::KeineSchleife) + wort(texte::Grund(fehler));
        return;
    case ErkennungFehler::UngueltigerWert:
    case ErkennungFehler::MassNichtPositiv:
    case ErkennungFehler::AusserhalbZahlenbereich:
        break;
    }
    // General codes name no field. An index puts the blame on that vehicle; without one, the
    // message names the wheel's field.
    e.grund = fahrzeug ? texte::Fahrzeugfeld(name(eingabe.fahrzeuge[*fahrzeug].art), texte::Grund(fehler))
                       : texte::Feldmeldung(beschreibung(Erkennungsfeld::Felge), texte::Grund(fehler));
}

// Stops at the first bad field by throwing Feldfehler, so of several mistakes the earliest in this
// order is reported. What was read before stays in `e`.
void leseEingaben(Erkennungsergebnis& e, const Erkennungseingabe& eingabe)
{
    // The caller must have set the separators in `e` already.
    const Separatoren sep = e.separatoren;
    e.schwelle_prozent = leseFeld(eingabe.schwelle, Erkennungsfeld::Schwelle, {}, sep);
    e.rad.D = leseFeld(eingabe.felge, Erkennungsfeld::Felge, {}, sep);
    e.tiefe_mm = leseFeld(eingabe.tiefe, Erkennungsfeld::Tiefe, {}, sep);
    // Read as a place, since the middle of the lane is 0 and one side is negative. When no track
    // is asked for, radAnSpur stays empty, and the later steps skip its rows and warning.
    if (eingabe.spur)
        e.radAnSpur = Radergebnis{.X = leseOrt(*eingabe.spur, Erkennungsfeld::Spur, {}, sep)};
    for (std::size_t i = 0; i < eingabe.fahrzeuge.size(); ++i) {
        const Fahrzeugeingabe& f = eingabe.fahrzeuge[i];
        Fahrzeugergebnis fahrzeug{.art = f.art, .boden = {}, .kurve = {}};
        fahrzeug.boden.B = leseFeld(f.B, Erkennungsfeld::Bodenbreite, i, sep);
        fahrzeug.boden.L = leseFeld(f.L, Erkennungsfeld::Bodenlaenge, i, sep);
        fahrzeug.boden.H = leseFeld(f.H, Erkennungsfeld::Bodenhoehe, i, sep);
        fahrzeug.boden.X = leseOrt(f.X, Erkennungsfeld::Versatz, i, sep);
        // Added in the order of the input, so the same index finds a vehicle in `eingabe` and in
        // `e`. The error messages and the rows depend on this.
        e.fahrzeuge.push_back(fahrzeug);
    }
}

// The wheel at X; false where the computation refuses, with the reason set.
bool rechneRad(Erkennungsergebnis& e, const Erkennungseingabe& eingabe, double X, Radwirkung& wirkung, double& prozent)
{
    // A copy, so that trying several places leaves e.rad unchanged.
    Rad rad = e.rad;
    rad.X = X;
    const auto w = RadWirkung(e.schleife, rad);
    // The share is worked out only from a valid effect. Otherwise `anteil` is an empty result, and
    // the check below looks at `w` first.
    const auto anteil = w.ok() ? AenderungProzent(w.wert.deltaL_uH, e.detektor_uH) : Feldergebnis<double, ErkennungFehler>{};
    if (!w.ok() || !anteil.ok()) {
        setzeFehler(e, eingabe, w.ok() ? *anteil.fehler : *w.fehler, {});
        return false;
    }
    // The outputs are written only once both steps have succeeded.
    wirkung = w.wert;
    prozent = anteil.wert;
    return true;
}

// The curves, the wheel over the slot (and at the track asked for) and each
// vehicle at its height; false where the computation refuses, with the
// reason set.
bool rechneWerte(Erkennungsergebnis& e, const Erkennungseingabe& eingabe)
{
    const auto kurve = RadKurve(e.schleife, e.rad, e.detektor_uH);
    if (!kurve.ok()) {
        setzeFehler(e, eingabe, *kurve.fehler, {});
        return false;
    }
    e.radkurve = kurve.wert;
    // schlitze lists the slots in ascending order, so the last is the one on the positive side:
    // 500 for a rectangle with S1 of 1000.
    e.radSchlitzX = schlitze(e.schleife).back();
    if (!rechneRad(e, eingabe, e.radSchlitzX, e.radAmSchlitz, e.radAmSchlitzProzent))
        return false;
    // Points into the optional, so that the effect, the percentage and the verdict land in the
    // result itself.
    if (Radergebnis* spur = e.radAnSpur ? &*e.radAnSpur : nullptr) {
        if (!rechneRad(e, eingabe, spur->X, spur->wirkung, spur->prozent))
            return false;
        // Reaching the threshold exactly counts as detected, here and for the vehicles.
        spur->erkannt = spur->prozent >= e.schwelle_prozent;
    }
    // Starting from the value at the slot includes it in the maximum even if no point of the curve
    // lies there.
    double groesste = e.radAmSchlitzProzent;
    for (const Kurvenpunkt& p : e.radkurve)
        groesste = std::max(groesste, p.prozent);
    e.radErkannt = groesste >= e.schwelle_prozent;

    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        Fahrzeugergebnis& f = e.fahrzeuge[i];
        const auto fk = FahrzeugKurve(e.schleife, f.boden, e.detektor_uH, e.schwelle_prozent);
        // Each step runs only if the one before succeeded; a skipped step holds an empty result.
        const auto dl = fk.ok() ? BodenDeltaL(e.schleife, f.boden) : Feldergebnis<double, ErkennungFehler>{};
        const auto pr = dl.ok() ? AenderungProzent(dl.wert, e.detektor_uH) : Feldergebnis<double, ErkennungFehler>{};
        // Takes the error of the first step that failed. If all three succeeded, pr.fehler is
        // empty and the vehicle is accepted.
        const auto fehler = !fk.ok() ? fk.fehler : !dl.ok() ? dl.fehler : pr.fehler;
        if (fehler) {
            setzeFehler(e, eingabe, *fehler, i);
            return false;
        }
        // Stored after all checks, so a refused vehicle keeps none of these values.
        f.kurve = fk.wert;
        f.deltaL_uH = dl.wert;
        f.prozent = pr.wert;
        f.erkannt = f.prozent >= e.schwelle_prozent;
    }
    return true;
}

// No height and a height at or above the upper limit each get words of their own; the values
// between are shown in whole millimetres.
std::u16string erfassungshoeheText(const std::optional<double>& hoehe)
{
    if (!hoehe)
        return wort(texte::KeineErfassungshoehe);
    if (*hoehe >= ErfassungshoeheBis)
        return wort(texte::ErfassungshoeheUeber);
    return mmText(*hoehe) + u" mm";
}

// Only a truck is tested. A missing detection height counts as too low, because the loop then does
// not reach the floor at any height; the test for it must come before the dereference.
bool unterHochboden(const Fahrzeugergebnis& f)
{
    return f.art == Fahrzeugart::Lkw && (!f.kurve.erfassungshoehe_mm || *f.kurve.erfassungshoehe_mm < HochbodenHoehe);
}

// Needs a result for which rechneWerte returned true. Rows and warnings appear in the order they
// are added here.
void schreibeErkennungszeilen(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    // `warnt` marks a row whose value misses its limit; rows that only inform leave it false.
    const auto zeile = [&e](Erkennungswert wert, std::optional<std::size_t> fahrzeug, std::u16string bezeichnung,
                            std::u16string wertText, bool warnt = false) {
        e.zeilen.push_back({wert, fahrzeug, std::move(bezeichnung), std::move(wertText), warnt});
    };
    zeile(Erkennungswert::Detektor, {}, wort(texte::Detektor), FormatFestZwei(e.detektor_uH, sep) + u" µH");
    const std::u16string x = FormatKurz(e.radSchlitzX, sep);
    zeile(Erkennungswert::RadAmSchlitz, {}, texte::RadAmSchlitz(x), prozentText(e.radAmSchlitzProzent, sep));
    zeile(Erkennungswert::RadDeltaLAmSchlitz, {}, texte::RadDeltaLAmSchlitz(x),
          FormatFestDrei(e.radAmSchlitz.deltaL_uH, sep) + u" µH");
    // The same maximum as in rechneWerte. The two must stay alike, or the row would show another
    // number than the one radErkannt was decided on.
    double groesste = e.radAmSchlitzProzent;
    for (const Kurvenpunkt& p : e.radkurve)
        groesste = std::max(groesste, p.prozent);
    // The mark comes from the unrounded comparison, so a shown value may look equal to the
    // threshold and still be marked.
    zeile(Erkennungswert::RadGroesste, {}, wort(texte::RadGroesste), prozentText(groesste, sep), !e.radErkannt);
    if (const auto& spur = e.radAnSpur) {
        const std::u16string xSpur = FormatKurz(spur->X, sep);
        zeile(Erkennungswert::RadAnSpur, {}, texte::RadAnSpur(xSpur), prozentText(spur->prozent, sep), !spur->erkannt);
        zeile(Erkennungswert::RadDeltaLAnSpur, {}, texte::RadDeltaLAnSpur(xSpur),
              FormatFestDrei(spur->wirkung.deltaL_uH, sep) + u" µH");
    }
    // The index goes into each row, because several vehicles share the same kinds of value and
    // zeileVon tells them apart by it.
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const Fahrzeugergebnis& f = e.fahrzeuge[i];
        const std::u16string_view n = name(f.art);
        zeile(Erkennungswert::FahrzeugAenderung, i, texte::Fahrzeugwert(n, groesse(Erkennungswert::FahrzeugAenderung)), prozentText(f.prozent, sep), !f.erkannt);
        zeile(Erkennungswert::FahrzeugDeltaL, i, texte::Fahrzeugwert(n, groesse(Erkennungswert::FahrzeugDeltaL)), FormatFestZwei(f.deltaL_uH, sep) + u" µH");
        // This row is marked by the high-floor test, not by `erkannt`: a truck may be detected at
        // its own floor height and still be marked here.
        zeile(Erkennungswert::Erfassungshoehe, i, texte::Fahrzeugwert(n, groesse(Erkennungswert::Erfassungshoehe)),
              erfassungshoeheText(f.kurve.erfassungshoehe_mm), unterHochboden(f));
    }

    const std::u16string schwelle = FormatKurz(e.schwelle_prozent, sep);
    // The wheel's warnings come first, then the vehicles not detected, then the high floors.
    if (!e.radErkannt)
        e.warnungen.push_back(texte::WarnungFahrrad(FormatKurz(e.rad.D, sep), schwelle));
    if (e.radAnSpur && !e.radAnSpur->erkannt)
        e.warnungen.push_back(
            texte::WarnungFahrradAnSpur(FormatKurz(e.rad.D, sep), FormatKurz(e.radAnSpur->X, sep), schwelle));
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        if (!f.erkannt)
            e.warnungen.push_back(texte::WarnungFahrzeug(name(f.art), FormatKurz(f.boden.H, sep)));
    // A separate loop keeps these warnings behind those of all vehicles above. A truck can be
    // named in both.
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        if (unterHochboden(f))
            e.warnungen.push_back(
                texte::WarnungHochboden(erfassungshoeheText(f.kurve.erfassungshoehe_mm), mmText(HochbodenHoehe)));
}

void schreibeDiagramme(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    const std::u16string schwelle = texte::SchwelleLinie(FormatKurz(e.schwelle_prozent, sep));

    Diagramm& rad = e.radDiagramm;
    rad.titel = wort(texte::RadDiagramm);
    Diagrammkurve radkurve{.name = texte::Fahrrad(FormatKurz(e.rad.D, sep)), .punkte = {}};
    // Starts at the threshold, so that its line fits on the axis even when the whole curve lies
    // below it.
    double hoechste = e.schwelle_prozent;
    for (const Kurvenpunkt& p : e.radkurve) {
        radkurve.punkte.push_back({p.ort, p.prozent});
        hoechste = std::max(hoechste, p.prozent);
    }
    // Takes the ends from the first and last points, so the curve must not be empty and must run
    // in ascending order.
    rad.x = rundeAchse(e.radkurve.front().ort, e.radkurve.back().ort, 6, wort(texte::AchseSpur), sep);
    rad.y = rundeAchse(0, hoechste, 5, wort(texte::AchseAenderung), sep);
    rad.kurven.push_back(std::move(radkurve));
    rad.schwelle = e.schwelle_prozent;
    rad.schwelleText = schwelle;
    const std::vector<double> orte = schlitze(e.schleife);
    // The middle slot exists only among three. Comparing with 0 exactly works because schlitze
    // returns a literal 0 for it. The empty last member leaves the mark in the neutral colour.
    for (const double ort : orte)
        rad.marken.push_back({ort, wort(orte.size() == 3 && ort == 0 ? texte::Mittelschlitz : texte::Schlitz), {}});

    Diagramm& fz = e.fahrzeugDiagramm;
    fz.titel = wort(texte::FahrzeugDiagramm);
    // Both limits start at the threshold, which leseFeld has made sure is positive, so the
    // logarithmic axis has a valid range even without vehicles.
    double kleinste = e.schwelle_prozent;
    double groesste = e.schwelle_prozent;
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const Fahrzeugergebnis& f = e.fahrzeuge[i];
        Diagrammkurve kurve{.name = wort(name(f.art)), .punkte = {}};
        for (const Kurvenpunkt& p : f.kurve.punkte) {
            kurve.punkte.push_back({p.ort, p.prozent});
            // Values of 0 and below have no place on a logarithmic axis. They stay in the curve's
            // points but do not stretch the axis.
            if (p.prozent > 0) {
                kleinste = std::min(kleinste, p.prozent);
                groesste = std::max(groesste, p.prozent);
            }
        }
        // One curve for each vehicle in the same order, so a vehicle's index is also its curve's
        // number; the marks below use it for their colour.
        fz.kurven.push_back(std::move(kurve));
    }
    // The height range is fixed and does not depend on the vehicles entered.
    fz.x = rundeAchse(FahrzeugkurveVon, FahrzeugkurveBis, 7, wort(texte::AchseBodenhoehe), sep);
    fz.y = dekadenAchse(kleinste, groesste, wort(texte::AchseAenderung), sep);
    fz.schwelle = e.schwelle_prozent;
    fz.schwelleText = schwelle;
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const auto& hoehe = e.fahrzeuge[i].kurve.erfassungshoehe_mm;
        // Tested against the widened axis, so fz.x must be set before. A height outside it gets no
        // mark.
        if (hoehe && *hoehe >= fz.x.von && *hoehe <= fz.x.bis)
            fz.marken.push_back({*hoehe, wort(name(e.fahrzeuge[i].art)) + u" " + mmText(*hoehe) + u" mm", i});
    }
}

// Gives the points of the curves as numbers, one row for each place of the wheel and one for each
// floor height.
void schreibeTafeln(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    e.radTafel.spalten = {wort(texte::SpalteSpur), wort(texte::SpalteDeltaL), wort(texte::SpalteAenderung)};
    for (const Kurvenpunkt& p : e.radkurve)
        e.radTafel.zeilen.push_back({mmText(p.ort), FormatFestDrei(p.deltaL_uH, sep), FormatFestDrei(p.prozent, sep)});

    e.fahrzeugTafel.spalten = {wort(texte::SpalteBodenhoehe)};
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        e.fahrzeugTafel.spalten.push_back(texte::SpalteFahrzeug(name(f.art)));
    // The first vehicle sets the rows. Without vehicles the table has its heading for the height
    // and no rows.
    const std::size_t hoehen = e.fahrzeuge.empty() ? 0 : e.fahrzeuge.front().kurve.punkte.size();
    for (std::size_t j = 0; j < hoehen; ++j) {
        std::vector<std::u16string> zeile{mmText(e.fahrzeuge.front().kurve.punkte[j].ort)};
        // The other curves are read at the same index without a check, so they need at least as
        // many points as the first, at the same heights.
        for (const Fahrzeugergebnis& f : e.fahrzeuge)
            zeile.push_back(FormatFestDrei(f.kurve.punkte[j].prozent, sep));
        e.fahrzeugTafel.zeilen.push_back(std::move(zeile));
    }
}

} // namespace

// A vehicle of the user's own has no name of its own and gets the general word, as does a value
// outside the listed ones.
std::u16string_view name(Fahrzeugart art)
{
    switch (art) {
    case Fahrzeugart::Pkw:
        return texte::Pkw;
    case Fahrzeugart::Transporter:
        return texte::Transporter;
    case Fahrzeugart::Lkw:
        return texte::Lkw;
    case Fahrzeugart::Eigenes:
        break;
    }
    return texte::Fahrzeug;
}

std::u16string_view beschreibung(Erkennungsfeld feld)
{
    switch (feld) {
    case Erkennungsfeld::Schwelle:
        return texte::Schwelle;
    case Erkennungsfeld::Felge:
        return texte::Felge;
    case Erkennungsfeld::Tiefe:
        return texte::Tiefe;
    case Erkennungsfeld::Bodenbreite:
        return texte::Bodenbreite;
    case Erkennungsfeld::Bodenlaenge:
        return texte::Bodenlaenge;
    case Erkennungsfeld::Bodenhoehe:
        return texte::Bodenhoehe;
    case Erkennungsfeld::Spur:
        return texte::Spur;
    case Erkennungsfeld::Versatz:
        return texte::Versatz;
    }
    return {};
}

// Only for the values kept for each vehicle. The rows of the detector and the wheel get an empty
// text here, as their labels are built elsewhere.
std::u16string_view groesse(Erkennungswert wert)
{
    switch (wert) {
    case Erkennungswert::FahrzeugAenderung:
        return texte::AenderungBeiBodenhoehe;
    case Erkennungswert::FahrzeugDeltaL:
        return texte::DeltaLBeiBodenhoehe;
    case Erkennungswert::Erfassungshoehe:
        return texte::Erfassungshoehe;
    case Erkennungswert::Detektor:
    case Erkennungswert::RadAmSchlitz:
    case Erkennungswert::RadDeltaLAmSchlitz:
    case Erkennungswert::RadGroesste:
    case Erkennungswert::RadAnSpur:
    case Erkennungswert::RadDeltaLAnSpur:
        break;
    }
    return {};
}

// Every field but the threshold is a length.
std::u16string_view einheit(Erkennungsfeld feld)
{
    return feld == Erkennungsfeld::Schwelle ? u"%" : u"mm";
}

std::u16string mitEinheit(Erkennungsfeld feld)
{
    return wort(beschreibung(feld)) + u" (" + wort(einheit(feld)) + u')';
}

// Lists the inputs as typed, without reading them, so this works for texts that leseEingaben would
// refuse. The track appears only when given.
std::vector<std::pair<std::u16string, std::u16string>> eingabezeilen(const Erkennungseingabe& eingabe)
{
    std::vector<std::pair<std::u16string, std::u16string>> zeilen{
        {mitEinheit(Erkennungsfeld::Schwelle), eingabe.schwelle},
        {mitEinheit(Erkennungsfeld::Felge), eingabe.felge},
        {mitEinheit(Erkennungsfeld::Tiefe), eingabe.tiefe},
    };
    if (eingabe.spur)
        zeilen.emplace_back(mitEinheit(Erkennungsfeld::Spur), *eingabe.spur);
    for (const Fahrzeugeingabe& f : eingabe.fahrzeuge) {
        // Pairs each field with a pointer to its text, so that one loop writes all four; the
        // pointers refer to `f` and are used only within this pass.
        const std::pair<Erkennungsfeld, const std::u16string*> felder[] = {
            {Erkennungsfeld::Bodenbreite, &f.B}, {Erkennungsfeld::Bodenlaenge, &f.L},
            {Erkennungsfeld::Bodenhoehe, &f.H}, {Erkennungsfeld::Versatz, &f.X}};
        for (const auto& [feld, text] : felder)
            zeilen.emplace_back(texte::Fahrzeugfeld(name(f.art), mitEinheit(feld)), *text);
    }
    return zeilen;
}

Fahrzeugeingabe voreinstellung(Fahrzeugart art)
{
    // Estimates, mm: a mid-size car's underbody at its ground clearance; a
    // 3.5 t van's floor pan; a truck's or semi-trailer's frame and axles
    // about a metre up, under a load floor of about 1.2 m.
    switch (art) {
    // The preset texts hold no decimal or grouping sign, not even 10000, so they do not depend on
    // the separators in force.
    case Fahrzeugart::Pkw:
        return {art, u"1700", u"4500", u"150", u"0"};
    case Fahrzeugart::Transporter:
        return {art, u"1900", u"5500", u"200", u"0"};
    case Fahrzeugart::Lkw:
        return {art, u"2500", u"10000", u"1000", u"0"};
    case Fahrzeugart::Eigenes:
        break;
    }
    // The sizes are left for the user to fill in; only the offset has a value, the middle of the
    // lane.
    return {art, {}, {}, {}, u"0"};
}

// The threshold is written with the given separators, so the same ones must be used to read it
// back. Fields not set here keep what Erkennungseingabe starts with.
Erkennungseingabe erkennungseingabe(Separatoren separatoren)
{
    Erkennungseingabe eingabe;
    eingabe.schwelle = FormatKurz(SchwelleVorgabe, separatoren);
    for (const Fahrzeugart art : Fahrzeugarten)
        eingabe.fahrzeuge.push_back(voreinstellung(art));
    return eingabe;
}

// Returns null where no row matches. The pointer leads into `zeilen` and holds only as long as
// that vector is neither changed nor destroyed.
const Erkennungszeile* zeileVon(const std::vector<Erkennungszeile>& zeilen, Erkennungswert wert,
                                std::optional<std::size_t> fahrzeug)
{
    const auto gefunden = std::find_if(zeilen.begin(), zeilen.end(), [&](const Erkennungszeile& z) {
        // Two empty indices compare equal, so a row of the wheel or the detector is found by
        // passing none.
        return z.wert == wert && z.fahrzeug == fahrzeug;
    });
    return gefunden == zeilen.end() ? nullptr : &*gefunden;
}

const Erkennungszeile* Erkennungsergebnis::zeile(Erkennungswert wert, std::optional<std::size_t> fahrzeug) const
{
    return zeileVon(zeilen, wert, fahrzeug);
}

// Places across the lane, measured from the loop's centre and in ascending order. A quadrupole
// with S1 of 1000 gives -500, 0 and 500. rechneWerte relies on the order, and the plot on the 0 in
// the middle.
std::vector<double> schlitze(const Schleife& schleife)
{
    switch (schleife.form) {
    case Bauform::Rechteck:
        return {-schleife.S1 / 2, schleife.S1 / 2};
    case Bauform::Rund:
        return {-schleife.D / 2, schleife.D / 2};
    case Bauform::Quadrupol:
        return {-schleife.S1 / 2, 0, schleife.S1 / 2};
    }
    return {};
}

// Does not let a field error or a format error out: the result then carries the reason in `grund`.
// A caller must look there before using the values.
Erkennungsergebnis rechneErkennung(const Schleife& schleife, double detektor_uH, Separatoren separatoren,
                                   const Erkennungseingabe& eingabe)
{
    Erkennungsergebnis e;
    e.separatoren = separatoren;
    e.schleife = schleife;
    e.detektor_uH = detektor_uH;
    try {
        leseEingaben(e, eingabe);
    } catch (const Feldfehler& f) {
        // Drops the vehicles read before the bad field, since nothing has been computed for them.
        e.fahrzeuge.clear();
        setzeFehler(e, eingabe, f);
        return e;
    }
    // The depth entered here replaces the loop's own. It must be set before rechneWerte, which
    // takes the slot depth from e.schleife.
    e.schleife.t = e.tiefe_mm;
    // The reason is already set, and no rows, plots or tables are written.
    if (!rechneWerte(e, eingabe))
        return e;
    try {
        schreibeErkennungszeilen(e);
        schreibeDiagramme(e);
        schreibeTafeln(e);
    } catch (const Fehler& f) {
        // Only a format can fail here, on a value that is not finite.
        e.zeilen.clear();
        // Warnings go with the rows, so that none is left standing beside the error.
        e.warnungen.clear();
        e.grund = meldung::mitSchlusspunkt(meldung::fuer(f));
    }
    return e;
}

// Takes the loop from a finished loop calculation and hands over to the overload above. Without a
// usable loop, the fields of `eingabe` are not read at all.
Erkennungsergebnis rechneErkennung(const Schleifenergebnis& schleife, const Erkennungseingabe& eingabe)
{
    // The number of turns and the inductance are dereferenced below, so both must be present.
    if (schleife.lesefehler || !schleife.windungen || !schleife.detektor_uH) {
        Erkennungsergebnis e;
        e.separatoren = schleife.separatoren;
        std::u16string grund = schleife.grund();
        // A value can be missing without a stated reason; the general message then keeps the
        // sentence from ending after its opening words.
        if (grund.empty())
            grund = std::u16string(meldung::fuer(FeldFehler::UngueltigerWert));
        e.grund = wort(texte::KeineSchleife) + grund;
        return e;
    }
    const auto& m = schleife.masse;
    // The t given here does not reach the computation: the other overload puts the depth read from
    // `eingabe` in its place.
    const Schleife s{.form = schleife.bauform,
                     .S1 = m.S1, .S2 = m.S2, .D = m.D, .d = m.d, .S = m.S, .n = *schleife.windungen, .t = 30};
    return rechneErkennung(s, *schleife.detektor_uH, schleife.separatoren, eingabe);
}

} // namespace tarvel
