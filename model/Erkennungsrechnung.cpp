// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennungsrechnung.h"

#include "Erkennungstexte.h"
#include "Fehler.h"
#include "Meldungen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvel {

namespace text = erkennungstext;

namespace {

std::u16string alsText(std::u16string_view t)
{
    return std::u16string(t);
}

std::u16string prozent(double wert, Separatoren sep)
{
    return FormatFestDrei(wert, sep) + u" %";
}

std::u16string millimeter(double wert)
{
    return FormatGanzzahl(static_cast<std::int32_t>(std::lround(wert)), {});
}

std::u16string feldname(Erkennungsfeld feld, std::optional<std::size_t> fahrzeug, const Erkennungseingabe& eingabe)
{
    if (!fahrzeug)
        return alsText(beschreibung(feld));
    return text::Fahrzeugfeld(name(eingabe.fahrzeuge[*fahrzeug].art), beschreibung(feld));
}

// A field that does not read or holds no positive size.
struct Feldfehler {
    Erkennungsfeld feld;
    std::optional<std::size_t> fahrzeug;
    std::u16string grund;
};

double lese(std::u16string_view feldtext, Erkennungsfeld feld, std::optional<std::size_t> fahrzeug, Separatoren sep)
{
    double wert = 0;
    try {
        wert = LeseZahl(feldtext, sep);
    } catch (const Fehler& f) {
        throw Feldfehler{feld, fahrzeug, meldung::mitSchlusspunkt(NachUtf16(f.what()))};
    }
    if (!std::isfinite(wert))
        throw Feldfehler{feld, fahrzeug, alsText(text::Grund(ErkennungFehler::UngueltigerWert))};
    if (!(wert > 0))
        throw Feldfehler{feld, fahrzeug, alsText(text::Grund(ErkennungFehler::MassNichtPositiv))};
    return wert;
}

void setzeFehler(Erkennungsergebnis& e, const Erkennungseingabe& eingabe, const Feldfehler& f)
{
    e.lesefehler = Erkennungslesefehler{f.feld, f.fahrzeug,
                                        text::Feldmeldung(feldname(f.feld, f.fahrzeug, eingabe), f.grund)};
    e.grund = e.lesefehler->text;
}

// Where the computation refuses: the field behind the code where there is
// one, else the loop's or the vehicle's reason.
void setzeFehler(Erkennungsergebnis& e, const Erkennungseingabe& eingabe, ErkennungFehler fehler,
                 std::optional<std::size_t> fahrzeug)
{
    switch (fehler) {
    case ErkennungFehler::SchleifeNichtImBoden:
        setzeFehler(e, eingabe, Feldfehler{Erkennungsfeld::Tiefe, {}, alsText(text::Grund(fehler))});
        return;
    case ErkennungFehler::RadBeruehrtStrasse:
    case ErkennungFehler::RadZuDuenn:
        setzeFehler(e, eingabe, Feldfehler{Erkennungsfeld::Felge, {}, alsText(text::Grund(fehler))});
        return;
    case ErkennungFehler::WindungenUeberlappen:
    case ErkennungFehler::DrahtDickerAlsSchleife:
    case ErkennungFehler::WindungszahlAusserhalb:
        e.grund = alsText(text::KeineSchleife) + alsText(text::Grund(fehler));
        return;
    case ErkennungFehler::UngueltigerWert:
    case ErkennungFehler::MassNichtPositiv:
    case ErkennungFehler::AusserhalbZahlenbereich:
        break;
    }
    e.grund = fahrzeug ? text::Fahrzeugfeld(name(eingabe.fahrzeuge[*fahrzeug].art), text::Grund(fehler))
                       : text::Feldmeldung(beschreibung(Erkennungsfeld::Felge), text::Grund(fehler));
}

void leseEingaben(Erkennungsergebnis& e, const Erkennungseingabe& eingabe)
{
    const Separatoren sep = e.separatoren;
    e.schwelle_prozent = lese(eingabe.schwelle, Erkennungsfeld::Schwelle, {}, sep);
    e.rad.D = lese(eingabe.felge, Erkennungsfeld::Felge, {}, sep);
    e.tiefe_mm = lese(eingabe.tiefe, Erkennungsfeld::Tiefe, {}, sep);
    for (std::size_t i = 0; i < eingabe.fahrzeuge.size(); ++i) {
        const Fahrzeugeingabe& f = eingabe.fahrzeuge[i];
        Fahrzeugergebnis fahrzeug{.art = f.art, .boden = {}, .kurve = {}};
        fahrzeug.boden.B = lese(f.B, Erkennungsfeld::Bodenbreite, i, sep);
        fahrzeug.boden.L = lese(f.L, Erkennungsfeld::Bodenlaenge, i, sep);
        fahrzeug.boden.H = lese(f.H, Erkennungsfeld::Bodenhoehe, i, sep);
        e.fahrzeuge.push_back(fahrzeug);
    }
}

// The curves, the wheel over the slot and each vehicle at its height; false
// where the computation refuses, with the reason set.
bool rechne(Erkennungsergebnis& e, const Erkennungseingabe& eingabe)
{
    const auto kurve = RadKurve(e.schleife, e.rad, e.detektor_uH);
    if (!kurve.ok()) {
        setzeFehler(e, eingabe, *kurve.fehler, {});
        return false;
    }
    e.radkurve = kurve.wert;
    e.radSchlitzX = schlitze(e.schleife).back();
    Rad amSchlitz = e.rad;
    amSchlitz.X = e.radSchlitzX;
    const auto wirkung = RadWirkung(e.schleife, amSchlitz);
    const auto anteil = wirkung.ok() ? AenderungProzent(wirkung.wert.deltaL_uH, e.detektor_uH) : Feldergebnis<double, ErkennungFehler>{};
    if (!wirkung.ok() || !anteil.ok()) {
        setzeFehler(e, eingabe, wirkung.ok() ? *anteil.fehler : *wirkung.fehler, {});
        return false;
    }
    e.radAmSchlitz = wirkung.wert;
    e.radAmSchlitzProzent = anteil.wert;
    double groesste = e.radAmSchlitzProzent;
    for (const Kurvenpunkt& p : e.radkurve)
        groesste = std::max(groesste, p.prozent);
    e.radErkannt = groesste >= e.schwelle_prozent;

    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        Fahrzeugergebnis& f = e.fahrzeuge[i];
        const auto fk = FahrzeugKurve(e.schleife, f.boden, e.detektor_uH, e.schwelle_prozent);
        const auto dl = fk.ok() ? BodenDeltaL(e.schleife, f.boden) : Feldergebnis<double, ErkennungFehler>{};
        const auto pr = dl.ok() ? AenderungProzent(dl.wert, e.detektor_uH) : Feldergebnis<double, ErkennungFehler>{};
        const auto fehler = !fk.ok() ? fk.fehler : !dl.ok() ? dl.fehler : pr.fehler;
        if (fehler) {
            setzeFehler(e, eingabe, *fehler, i);
            return false;
        }
        f.kurve = fk.wert;
        f.deltaL_uH = dl.wert;
        f.prozent = pr.wert;
        f.erkannt = f.prozent >= e.schwelle_prozent;
    }
    return true;
}

std::u16string erfassungshoeheText(const std::optional<double>& hoehe)
{
    if (!hoehe)
        return alsText(text::KeineErfassungshoehe);
    if (*hoehe >= ErfassungshoeheBis)
        return alsText(text::ErfassungshoeheUeber);
    return millimeter(*hoehe) + u" mm";
}

bool unterHochboden(const Fahrzeugergebnis& f)
{
    return f.art == Fahrzeugart::Lkw && (!f.kurve.erfassungshoehe_mm || *f.kurve.erfassungshoehe_mm < HochbodenHoehe);
}

void schreibeZeilen(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    const auto zeile = [&e](Erkennungswert wert, std::optional<std::size_t> fahrzeug, std::u16string bezeichnung,
                            std::u16string wertText, bool warnt = false) {
        e.zeilen.push_back({wert, fahrzeug, std::move(bezeichnung), std::move(wertText), warnt});
    };
    zeile(Erkennungswert::Detektor, {}, alsText(text::Detektor), FormatFestZwei(e.detektor_uH, sep) + u" µH");
    const std::u16string x = FormatKurz(e.radSchlitzX, sep);
    zeile(Erkennungswert::RadAmSchlitz, {}, text::RadAmSchlitz(x), prozent(e.radAmSchlitzProzent, sep));
    zeile(Erkennungswert::RadDeltaLAmSchlitz, {}, text::RadDeltaLAmSchlitz(x),
          FormatFestDrei(e.radAmSchlitz.deltaL_uH, sep) + u" µH");
    double groesste = e.radAmSchlitzProzent;
    for (const Kurvenpunkt& p : e.radkurve)
        groesste = std::max(groesste, p.prozent);
    zeile(Erkennungswert::RadGroesste, {}, alsText(text::RadGroesste), prozent(groesste, sep), !e.radErkannt);
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const Fahrzeugergebnis& f = e.fahrzeuge[i];
        const std::u16string_view n = name(f.art);
        zeile(Erkennungswert::FahrzeugAenderung, i, text::Fahrzeugwert(n, groesse(Erkennungswert::FahrzeugAenderung)), prozent(f.prozent, sep), !f.erkannt);
        zeile(Erkennungswert::FahrzeugDeltaL, i, text::Fahrzeugwert(n, groesse(Erkennungswert::FahrzeugDeltaL)), FormatFestZwei(f.deltaL_uH, sep) + u" µH");
        zeile(Erkennungswert::Erfassungshoehe, i, text::Fahrzeugwert(n, groesse(Erkennungswert::Erfassungshoehe)),
              erfassungshoeheText(f.kurve.erfassungshoehe_mm), unterHochboden(f));
    }

    const std::u16string schwelle = FormatKurz(e.schwelle_prozent, sep);
    if (!e.radErkannt)
        e.warnungen.push_back(text::WarnungFahrrad(FormatKurz(e.rad.D, sep), schwelle));
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        if (!f.erkannt)
            e.warnungen.push_back(text::WarnungFahrzeug(name(f.art), FormatKurz(f.boden.H, sep)));
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        if (unterHochboden(f))
            e.warnungen.push_back(
                text::WarnungHochboden(erfassungshoeheText(f.kurve.erfassungshoehe_mm), millimeter(HochbodenHoehe)));
}

void schreibeDiagramme(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    const std::u16string schwelle = text::SchwelleLinie(FormatKurz(e.schwelle_prozent, sep));

    Diagramm& rad = e.radDiagramm;
    rad.titel = alsText(text::RadDiagramm);
    Diagrammkurve radkurve{.name = text::Fahrrad(FormatKurz(e.rad.D, sep)), .punkte = {}};
    double hoechste = e.schwelle_prozent;
    for (const Kurvenpunkt& p : e.radkurve) {
        radkurve.punkte.push_back({p.ort, p.prozent});
        hoechste = std::max(hoechste, p.prozent);
    }
    rad.x = rundeAchse(e.radkurve.front().ort, e.radkurve.back().ort, 6, alsText(text::AchseSpur), sep);
    rad.y = rundeAchse(0, hoechste, 5, alsText(text::AchseAenderung), sep);
    rad.kurven.push_back(std::move(radkurve));
    rad.schwelle = e.schwelle_prozent;
    rad.schwelleText = schwelle;
    const std::vector<double> orte = schlitze(e.schleife);
    for (const double ort : orte)
        rad.marken.push_back({ort, alsText(orte.size() == 3 && ort == 0 ? text::Mittelschlitz : text::Schlitz), {}});

    Diagramm& fz = e.fahrzeugDiagramm;
    fz.titel = alsText(text::FahrzeugDiagramm);
    double kleinste = e.schwelle_prozent;
    double groesste = e.schwelle_prozent;
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const Fahrzeugergebnis& f = e.fahrzeuge[i];
        Diagrammkurve kurve{.name = alsText(name(f.art)), .punkte = {}};
        for (const Kurvenpunkt& p : f.kurve.punkte) {
            kurve.punkte.push_back({p.ort, p.prozent});
            if (p.prozent > 0) {
                kleinste = std::min(kleinste, p.prozent);
                groesste = std::max(groesste, p.prozent);
            }
        }
        fz.kurven.push_back(std::move(kurve));
    }
    fz.x = rundeAchse(FahrzeugkurveVon, FahrzeugkurveBis, 7, alsText(text::AchseBodenhoehe), sep);
    fz.y = dekadenAchse(kleinste, groesste, alsText(text::AchseAenderung), sep);
    fz.schwelle = e.schwelle_prozent;
    fz.schwelleText = schwelle;
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        const auto& hoehe = e.fahrzeuge[i].kurve.erfassungshoehe_mm;
        if (hoehe && *hoehe >= fz.x.von && *hoehe <= fz.x.bis)
            fz.marken.push_back({*hoehe, alsText(name(e.fahrzeuge[i].art)) + u" " + millimeter(*hoehe) + u" mm", i});
    }
}

void schreibeTafeln(Erkennungsergebnis& e)
{
    const Separatoren sep = e.separatoren;
    e.radTafel.spalten = {alsText(text::SpalteSpur), alsText(text::SpalteDeltaL), alsText(text::SpalteAenderung)};
    for (const Kurvenpunkt& p : e.radkurve)
        e.radTafel.zeilen.push_back({millimeter(p.ort), FormatFestDrei(p.deltaL_uH, sep), FormatFestDrei(p.prozent, sep)});

    e.fahrzeugTafel.spalten = {alsText(text::SpalteBodenhoehe)};
    for (const Fahrzeugergebnis& f : e.fahrzeuge)
        e.fahrzeugTafel.spalten.push_back(text::SpalteFahrzeug(name(f.art)));
    const std::size_t hoehen = e.fahrzeuge.empty() ? 0 : e.fahrzeuge.front().kurve.punkte.size();
    for (std::size_t j = 0; j < hoehen; ++j) {
        std::vector<std::u16string> zeile{millimeter(e.fahrzeuge.front().kurve.punkte[j].ort)};
        for (const Fahrzeugergebnis& f : e.fahrzeuge)
            zeile.push_back(FormatFestDrei(f.kurve.punkte[j].prozent, sep));
        e.fahrzeugTafel.zeilen.push_back(std::move(zeile));
    }
}

} // namespace

std::u16string_view name(Fahrzeugart art)
{
    switch (art) {
    case Fahrzeugart::Pkw:
        return text::Pkw;
    case Fahrzeugart::Transporter:
        return text::Transporter;
    case Fahrzeugart::Lkw:
        return text::Lkw;
    }
    return text::Fahrzeug;
}

std::u16string_view beschreibung(Erkennungsfeld feld)
{
    switch (feld) {
    case Erkennungsfeld::Schwelle:
        return text::Schwelle;
    case Erkennungsfeld::Felge:
        return text::Felge;
    case Erkennungsfeld::Tiefe:
        return text::Tiefe;
    case Erkennungsfeld::Bodenbreite:
        return text::Bodenbreite;
    case Erkennungsfeld::Bodenlaenge:
        return text::Bodenlaenge;
    case Erkennungsfeld::Bodenhoehe:
        return text::Bodenhoehe;
    }
    return {};
}

std::u16string_view groesse(Erkennungswert wert)
{
    switch (wert) {
    case Erkennungswert::FahrzeugAenderung:
        return text::AenderungBeiBodenhoehe;
    case Erkennungswert::FahrzeugDeltaL:
        return text::DeltaLBeiBodenhoehe;
    case Erkennungswert::Erfassungshoehe:
        return text::Erfassungshoehe;
    case Erkennungswert::Detektor:
    case Erkennungswert::RadAmSchlitz:
    case Erkennungswert::RadDeltaLAmSchlitz:
    case Erkennungswert::RadGroesste:
        break;
    }
    return {};
}

std::u16string_view einheit(Erkennungsfeld feld)
{
    return feld == Erkennungsfeld::Schwelle ? u"%" : u"mm";
}

Fahrzeugeingabe voreinstellung(Fahrzeugart art)
{
    // Estimates, mm: a mid-size car's underbody at its ground clearance; a
    // 3.5 t van's floor pan; a truck's or semi-trailer's frame and axles
    // about a metre up, under a load floor of about 1.2 m.
    switch (art) {
    case Fahrzeugart::Pkw:
        return {art, u"1700", u"4500", u"150"};
    case Fahrzeugart::Transporter:
        return {art, u"1900", u"5500", u"200"};
    case Fahrzeugart::Lkw:
        return {art, u"2500", u"10000", u"1000"};
    }
    return {};
}

Erkennungseingabe erkennungseingabe(Separatoren separatoren)
{
    Erkennungseingabe eingabe;
    eingabe.schwelle = FormatKurz(SchwelleVorgabe, separatoren);
    for (const Fahrzeugart art : Fahrzeugarten)
        eingabe.fahrzeuge.push_back(voreinstellung(art));
    return eingabe;
}

const Erkennungszeile* Erkennungsergebnis::zeile(Erkennungswert wert, std::optional<std::size_t> fahrzeug) const
{
    const auto gefunden = std::find_if(zeilen.begin(), zeilen.end(), [&](const Erkennungszeile& z) {
        return z.wert == wert && z.fahrzeug == fahrzeug;
    });
    return gefunden == zeilen.end() ? nullptr : &*gefunden;
}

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
        e.fahrzeuge.clear();
        setzeFehler(e, eingabe, f);
        return e;
    }
    e.schleife.t = e.tiefe_mm;
    if (!rechne(e, eingabe))
        return e;
    try {
        schreibeZeilen(e);
        schreibeDiagramme(e);
        schreibeTafeln(e);
    } catch (const Fehler& f) {
        // Only a format can fail here, on a value that is not finite.
        e.zeilen.clear();
        e.warnungen.clear();
        e.grund = meldung::mitSchlusspunkt(NachUtf16(f.what()));
    }
    return e;
}

Erkennungsergebnis rechneErkennung(const Schleifenergebnis& schleife, const Erkennungseingabe& eingabe)
{
    if (schleife.lesefehler || !schleife.windungen || !schleife.detektor_uH) {
        Erkennungsergebnis e;
        e.separatoren = schleife.separatoren;
        std::u16string grund = schleife.grund();
        if (grund.empty())
            grund = NachUtf16(FeldMeldung(FeldFehler::UngueltigerWert));
        e.grund = alsText(text::KeineSchleife) + grund;
        return e;
    }
    const auto& m = schleife.masse;
    const Schleife s{.form = schleife.form == Schleifenform::Rund ? Bauform::Rund : Bauform::Rechteck,
                     .S1 = m.S1, .S2 = m.S2, .D = m.D, .d = m.d, .S = m.S, .n = *schleife.windungen, .t = 30};
    return rechneErkennung(s, *schleife.detektor_uH, schleife.separatoren, eingabe);
}

} // namespace tarvel
