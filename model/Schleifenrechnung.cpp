// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schleifenrechnung.h"

// Before the correction tables: declared after their marker value, the
// search's Suchausgang::TabellenFehler would shadow it.
#include "Windungssuche.h"

#include "Fehler.h"
#include "Feldrechnung.h"
#include "Induktivitaet.h"
#include "Korrekturtabellen.h"
#include "Meldungen.h"
#include "Quadrupol.h"
#include "Schleifenzeilen.h"
#include "Widerstand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace tarvel {

namespace {

std::u16string text(std::u16string_view t)
{
    return std::u16string(t);
}

// Reads the fields one after the other; after the first that fails, reads
// nothing more and gives 0.
class Leser {
public:
    explicit Leser(const Spulenmodell& fenster) : m_fenster(fenster) {}

    std::optional<Lesefehler> fehler;

    double zahl(Schleifenfeld feld) { return lies(feld, [&](Feld f) { return m_fenster.LeseZahl(f); }); }
    double zahlOderNull(Schleifenfeld feld) { return lies(feld, [&](Feld f) { return m_fenster.LeseZahlOderNull(f); }); }
    std::int32_t ganzzahl(Schleifenfeld feld) { return lies(feld, [&](Feld f) { return m_fenster.LeseGanzzahl(f); }); }

private:
    template <typename Regel>
    auto lies(Schleifenfeld feld, Regel regel) -> decltype(regel(Feld{}))
    {
        if (fehler)
            return {};
        try {
            return regel(feldVon(feld, m_fenster.form()));
        } catch (const Fehler& f) {
            fehler = Lesefehler{feld, meldung::mitSchlusspunkt(meldung::fuer(f))};
            return {};
        }
    }

    const Spulenmodell& m_fenster;
};

std::vector<Meldung> meldungenIn(const Wirkungen& wirkungen)
{
    std::vector<Meldung> meldungen;
    for (const Wirkung& wirkung : wirkungen)
        if (const auto* gemeldet = std::get_if<Gemeldet>(&wirkung))
            meldungen.push_back(gemeldet->meldung);
    return meldungen;
}

Schleifenfeld schleifenfeldVon(Feld feld, Schleifenform form)
{
    for (auto k = static_cast<int>(Schleifenfeld::S1); k <= static_cast<int>(Schleifenfeld::Zuleitung); ++k)
        if (feldVon(static_cast<Schleifenfeld>(k), form) == feld)
            return static_cast<Schleifenfeld>(k);
    return Schleifenfeld::S1;
}

// The field the window's button stopped at, as its handler reports it;
// after the button, the cross-section and the lead, which the details read
// too. The first that does not read is named, and nothing is computed.
std::optional<Lesefehler> lese(const Spulenmodell& fenster, const Spulenmodell& geklickt, const Wirkungen& wirkungen,
                               Schleifenergebnis::Masse& m)
{
    if (const std::optional<Feld> feld = geklickt.nichtGelesen())
        return Lesefehler{schleifenfeldVon(*feld, fenster.form()), meldungenIn(wirkungen).back().text};
    using enum Schleifenfeld;
    Leser leser(fenster);
    if (fenster.form() == Schleifenform::Rechteck) {
        m.S1 = leser.zahl(S1);
        m.S2 = leser.zahl(S2);
    } else {
        m.D = leser.zahl(D);
    }
    m.d = leser.zahl(d);
    m.S = leser.zahl(S);
    m.F = leser.zahl(F);
    m.zuleitung = leser.zahlOderNull(Zuleitung);
    return leser.fehler;
}

bool enthaelt(const std::vector<Meldung>& meldungen, std::u16string_view text)
{
    return std::any_of(meldungen.begin(), meldungen.end(), [&](const Meldung& m) { return m.text == text; });
}

Wirkungen klicke(Spulenmodell& fenster, Rechenart art)
{
    return art == Rechenart::Induktivitaet ? fenster.BerechnenClick() : fenster.Berechne_NClick();
}

// What the window's button did on a copy of the window: its texts, values,
// boxes and warnings.
void rechneWieDasFenster(Spulenmodell& kopie, const Wirkungen& wirkungen, Rechenart art, Schleifenergebnis& e)
{
    e.meldungen = meldungenIn(wirkungen);
    const Spulenmodell::Rechnung& r = kopie.letzteRechnung();
    e.windungen = r.windungen;
    e.formel_uH = r.induktivitaet;
    e.widerstandSpule = r.widerstandSpule;
    e.widerstandGesamt = r.widerstandGesamt;
    if (r.induktivitaet)
        e.induktivitaetText = kopie.text(Feld::Ergebnis);
    if (r.widerstandSpule)
        e.widerstandSpuleText = kopie.text(Feld::R_SP);
    if (r.widerstandGesamt) {
        e.widerstandGesamtText = kopie.text(Feld::R_Total);
        // Its change handler ran only if the text changed: run it once more
        // for the state of this total, not of an earlier one.
        kopie.R_TotalChange();
        e.widerstandWarnt = kopie.warnt(Warnung::Widerstand);
    }
    // The turns search shows what it finds black and steady.
    e.induktivitaetWarnt = art == Rechenart::Induktivitaet && r.induktivitaet && kopie.warnt(Warnung::Induktivitaet);
    if (art == Rechenart::Windungssuche && r.windungen)
        e.windungenText = kopie.text(Feld::Edit_N);
    if (e.induktivitaetWarnt)
        e.warnungen.push_back(text(meldung::WarnungInduktivitaet));
    if (r.induktivitaet && *r.induktivitaet < 0)
        e.warnungen.push_back(text(meldung::WarnungFormelNegativ));
    if (e.widerstandWarnt)
        e.warnungen.push_back(text(meldung::WarnungWiderstand));
}

// The first reason a value of the field computation is missing.
void merke(Schleifenergebnis& e, std::u16string_view grund)
{
    if (e.feldMeldung.empty())
        e.feldMeldung = grund;
}

// The exact inductance for the window's turns, and the formula's deviation from it.
void rechneExakt(Schleifenergebnis& e)
{
    if (!e.windungen)
        return;
    const auto& m = e.masse;
    const std::int32_t n = *e.windungen;
    const FeldWert exakt = e.bauform == Bauform::Quadrupol ? FeldInduktivitaetQuadrupol(m.S1, m.S2, m.d, m.S, n)
                           : e.bauform == Bauform::Rechteck ? FeldInduktivitaetRechteck(m.S1, m.S2, m.d, m.S, n)
                                                            : FeldInduktivitaetRund(m.D, m.d, m.S, n);
    if (!exakt.ok()) {
        merke(e, meldung::fuer(*exakt.fehler));
        return;
    }
    e.exakt_uH = exakt.wert;
    if (e.formel_uH)
        e.abweichung_prozent = (*e.formel_uH - exakt.wert) / exakt.wert * 100;
}

// The formula's turns search beside a given n, on another copy of the
// window; without n it was the window's own.
void sucheNachFormel(const Spulenmodell& fenster, Rechenart art, Schleifenergebnis& e)
{
    if (art == Rechenart::Windungssuche) {
        e.windungenFormel = e.windungen;
        e.formelKeine = enthaelt(e.meldungen, meldung::KeineWindungszahl);
        return;
    }
    Spulenmodell kopie = fenster;
    const std::vector<Meldung> meldungen = meldungenIn(kopie.Berechne_NClick());
    if (const auto n = kopie.letzteRechnung().windungen) {
        // Found: what fails after the search is no reason here.
        e.windungenFormel = n;
        return;
    }
    if (enthaelt(meldungen, meldung::KeineWindungszahl)) {
        e.formelKeine = true;
        return;
    }
    // A reason the window gave already is not given twice.
    for (const Meldung& m : meldungen)
        if (m.text != e.meldung())
            merke(e, m.text);
}

void sucheExakt(Schleifenergebnis& e)
{
    const auto& m = e.masse;
    const FeldSuchergebnis suche = e.bauform == Bauform::Quadrupol ? FeldWindungenSuchenQuadrupol(m.S1, m.S2, m.d, m.S)
                                   : e.bauform == Bauform::Rechteck ? FeldWindungenSuchen(m.S1, m.S2, m.d, m.S)
                                                                    : FeldWindungenSuchen(m.D, m.d, m.S);
    if (suche.ausgang == FeldSuchausgang::Gefunden)
        e.windungenExakt = suche.windungen;
    else if (suche.ausgang == FeldSuchausgang::Fehler)
        merke(e, meldung::fuer(suche.fehler));
    e.exaktKeine = suche.ausgang == FeldSuchausgang::KeineWindungszahl;
}

// A loop the formula finds strong enough that is not: an installer would
// lay it as shown. Where the formula warns already, its warning says it.
void warneExakt(Schleifenergebnis& e)
{
    if (!e.exakt_uH || *e.exakt_uH >= MindestInduktivitaet || e.induktivitaetWarnt)
        return;
    e.exaktZuSchwach = true;
    if (e.windungenExakt)
        e.warnungen.push_back(meldung::warnungExakt(FormatGanzzahl(*e.windungenExakt, {})));
    else
        e.warnungen.push_back(text(meldung::WarnungExaktKeine));
}

// The lead's estimate, and loop plus lead as the detector sees them.
void rechneDetektor(Schleifenergebnis& e)
{
    const FeldWert zuleitung = ZuleitungInduktivitaet(e.masse.zuleitung);
    if (!zuleitung.ok()) {
        merke(e, meldung::fuer(*zuleitung.fehler));
        return;
    }
    e.zuleitung_uH = zuleitung.wert;
    if (!e.exakt_uH)
        return;
    const auto detektor = AmDetektor(*e.exakt_uH, *e.zuleitung_uH);
    if (!detektor.ok()) {
        merke(e, meldung::fuer(*detektor.fehler));
        return;
    }
    e.detektor_uH = detektor.wert.detektor_uH;
    e.schleifenanteil_prozent = detektor.wert.schleifenanteil;
    if (!detektor.wert.verhaeltnisGenuegt)
        e.warnungen.push_back(text(meldung::WarnungAnteil));
}

// The quadrupole's fields in the order the rectangular window's "L = ?"
// reads them, n only where it is given; the first that does not read is
// named, and nothing is computed.
std::optional<Lesefehler> leseQuadrupol(const Spulenmodell& fenster, Rechenart art, Schleifenergebnis& e)
{
    using enum Schleifenfeld;
    Leser leser(fenster);
    auto& m = e.masse;
    m.S1 = leser.zahl(S1);
    m.S2 = leser.zahl(S2);
    m.d = leser.zahl(d);
    m.S = leser.zahl(S);
    if (art == Rechenart::Induktivitaet) {
        const std::int32_t windungen = leser.ganzzahl(n);
        if (!leser.fehler)
            e.windungen = windungen;
    }
    m.F = leser.zahl(F);
    m.zuleitung = leser.zahlOderNull(Zuleitung);
    return leser.fehler;
}

// The count the quadrupole is computed for: as typed, or the smallest the
// exact search finds; a search that finds none leaves no loop to compute.
void quadrupolWindungen(const Spulenmodell& fenster, Rechenart art, Schleifenergebnis& e)
{
    sucheExakt(e);
    if (art == Rechenart::Induktivitaet)
        return;
    e.windungen = e.windungenExakt;
    if (e.windungen)
        e.windungenText = FormatGanzzahl(*e.windungen, fenster.separatoren());
    else if (e.exaktKeine)
        merke(e, meldung::WarnungExaktKeine);
}

// The resistances of the quadrupole's wire in the window's formats, the
// lead added as the window adds it and its warning by the window's own
// rule. Only for a loop the field computation takes: no wire for a count
// outside 1 … 1000 or sizes that describe no loop.
void quadrupolWiderstaende(const Spulenmodell& fenster, Schleifenergebnis& e)
{
    if (!e.exakt_uH)
        return;
    const auto& m = e.masse;
    // Without a window there is no box to name a division's fault, nor a
    // negative cross-section to show: the reason alone.
    if (!(m.F > 0)) {
        merke(e, meldung::querschnittNull(fenster.text(Feld::Quer)));
        return;
    }
    const Separatoren sep = fenster.separatoren();
    try {
        const double spule = WiderstandSpuleQuadrupol(m.S1, m.S2, *e.windungen, m.F);
        const double gesamt =
            m.zuleitung > 0 ? WiderstandGesamt(spule, WiderstandZuleitung(m.zuleitung, m.F)) : spule;
        const std::u16string spuleText = FormatFestDrei(spule, sep);
        const std::u16string gesamtText = m.zuleitung > 0 ? FormatFestDrei(gesamt, sep) : spuleText;
        e.widerstandSpule = spule;
        e.widerstandGesamt = gesamt;
        e.widerstandSpuleText = spuleText;
        e.widerstandGesamtText = gesamtText;
    } catch (const Fehler& f) {
        e.meldungen.push_back({Meldungsart::Fehlerbericht, meldung::mitSchlusspunkt(meldung::fuer(f))});
        return;
    }
    Spulenmodell kopie = fenster;
    kopie.setzeText(Feld::R_Total, e.widerstandGesamtText);
    kopie.R_TotalChange();
    e.widerstandWarnt = kopie.warnt(Warnung::Widerstand);
    if (e.widerstandWarnt)
        e.warnungen.push_back(text(meldung::WarnungWiderstand));
}

} // namespace

Feld feldVon(Schleifenfeld feld, Schleifenform form)
{
    switch (feld) {
    case Schleifenfeld::S1:
        return Feld::Edit_S1;
    case Schleifenfeld::S2:
        return Feld::Edit_S2;
    case Schleifenfeld::D:
        return Feld::SP_D;
    case Schleifenfeld::d:
        return Feld::Edit_d;
    case Schleifenfeld::F:
        return Feld::Quer;
    case Schleifenfeld::S:
        return Feld::Edit_DD;
    case Schleifenfeld::n:
        return Feld::Edit_N;
    case Schleifenfeld::Zuleitung:
        return Feld::Zuleitung;
    }
    return form == Schleifenform::Rechteck ? Feld::Edit_S1 : Feld::SP_D;
}

std::u16string_view name(Bauform bauform)
{
    switch (bauform) {
    case Bauform::Rechteck:
        return u"Rechteck";
    case Bauform::Quadrupol:
        return u"Quadrupol (Mittelschnitt längs)";
    case Bauform::Rund:
        break;
    }
    return u"Kreis";
}

std::u16string_view beschreibung(Schleifenfeld feld)
{
    const Schleifenform form = feld == Schleifenfeld::D ? Schleifenform::Rund : Schleifenform::Rechteck;
    return angabe(form, feldVon(feld, form))->beschreibung;
}

Eingetippt tippeEin(const Schleifeneingabe& eingabe, Separatoren separatoren)
{
    Eingetippt e{Spulenmodell(eingabe.form, separatoren), {}};
    Spulenmodell& fenster = e.fenster;
    fenster.Oeffnen();
    if (eingabe.form == Schleifenform::Rechteck) {
        fenster.setzeText(Feld::Edit_S1, eingabe.S1);
        fenster.setzeText(Feld::Edit_S2, eingabe.S2);
    } else {
        fenster.setzeText(Feld::SP_D, eingabe.D);
    }
    // The wire as typed; the other size follows as its key-up makes it
    // follow. A text that does not read is left for the button to name.
    auto draht = [&](Feld feld, const std::u16string& wert) {
        fenster.setzeText(feld, wert);
        try {
            fenster.LeseZahl(feld);
        } catch (const Fehler&) {
            return;
        }
        for (Meldung& m : meldungenIn(fenster.KeyUp(feld)))
            e.meldungen.push_back(std::move(m));
    };
    if (eingabe.F)
        draht(Feld::Quer, *eingabe.F);
    if (eingabe.d)
        draht(Feld::Edit_d, *eingabe.d);
    if (eingabe.S)
        fenster.setzeText(Feld::Edit_DD, *eingabe.S);
    if (eingabe.zuleitung)
        fenster.setzeText(Feld::Zuleitung, *eingabe.zuleitung);
    if (eingabe.n)
        fenster.setzeText(Feld::Edit_N, *eingabe.n);
    return e;
}

Schleifenergebnis rechneSchleife(const Spulenmodell& fenster, Rechenart art)
{
    return rechneSchleife(fenster, art, bauformVon(fenster.form()));
}

Schleifenergebnis rechneSchleife(const Spulenmodell& fenster, Rechenart art, Bauform bauform)
{
    Schleifenergebnis e;
    e.form = fenster.form();
    e.bauform = e.form == Schleifenform::Rechteck && bauform == Bauform::Quadrupol ? bauform : bauformVon(e.form);
    const bool quadrupol = e.bauform == Bauform::Quadrupol;
    e.S1Text = fenster.text(Feld::Edit_S1);
    e.S2Text = fenster.text(Feld::Edit_S2);
    e.DText = fenster.text(Feld::SP_D);
    e.zuleitungText = fenster.text(Feld::Zuleitung);
    e.separatoren = fenster.separatoren();
    e.windungenText = art == Rechenart::Induktivitaet ? fenster.text(Feld::Edit_N) : text(Fehlt);
    Spulenmodell kopie = fenster;
    Wirkungen wirkungen;
    if (quadrupol) {
        e.lesefehler = leseQuadrupol(fenster, art, e);
    } else {
        wirkungen = klicke(kopie, art);
        e.lesefehler = lese(fenster, kopie, wirkungen, e.masse);
    }
    if (e.lesefehler) {
        e.eingaben = eingabeZeilen(fenster, e);
        return e;
    }
    if (!quadrupol)
        rechneWieDasFenster(kopie, wirkungen, art, e);
    try {
        if (quadrupol) {
            quadrupolWindungen(fenster, art, e);
            rechneExakt(e);
            quadrupolWiderstaende(fenster, e);
        } else {
            rechneExakt(e);
            sucheNachFormel(fenster, art, e);
            sucheExakt(e);
        }
        warneExakt(e);
        rechneDetektor(e);
        e.zeilen = zeilenVon(e, fenster.separatoren());
    } catch (const Fehler& f) {
        // Only a format can fail here, on a value that is not finite.
        merke(e, meldung::mitSchlusspunkt(meldung::fuer(f)));
    }
    e.eingaben = eingabeZeilen(fenster, e);
    e.geometrie = geometrieText(fenster, e);
    return e;
}

} // namespace tarvel
