// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kanalrechnung.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "Widerstand.h"

#include <cmath>

namespace tarvel {

namespace {

// Computes the detector channel from one finished loop result and the typed channel inputs, and
// turns it into labelled rows, warnings or a reason. rechneKanal leads: it copies the inputs,
// refuses unsuitable loops, lets lese parse the two fields, has KanalBerechnen compute the
// inductances and widerstand the resistance, and then schreibeZeilen formats them. All steps fill
// the same Kanalergebnis, so an early return still carries the inputs and the explanation. The
// order matters: the resistance and the rows rely on turns and a loop count that were checked
// before.
std::u16string alsText(std::u16string_view t)
{
    return std::u16string(t);
}

std::u16string mikrohenry(double wert, Separatoren separatoren)
{
    return FormatFestZwei(wert, separatoren) + u" µH";
}

// Shares and sensitivities as the details window shows the loop's share.
std::u16string prozent(double anteil, Separatoren separatoren)
{
    // anteil is a fraction of one: 0.5 is shown as 50 percent.
    return FormatFestZwei(anteil * 100, separatoren) + u" %";
}

std::u16string ganzzahl(std::int32_t wert)
{
    return FormatGanzzahl(wert, {});
}

// Reads the channel's two fields; the first that does not read is named.
std::optional<Kanallesefehler> lese(const Kanaleingabe& eingabe, Separatoren separatoren, Kanalergebnis& e)
{
    // feld names the field being read and moves on only after the first one has succeeded, so the
    // single catch can tell which failed. With "2" and "1a" the count is stored as 2, then the gap
    // fails and Luecke is reported.
    Kanalfeld feld = Kanalfeld::Schleifen;
    try {
        e.schleifen = LeseGanzzahl(eingabe.schleifen);
        feld = Kanalfeld::Luecke;
        e.luecke_mm = LeseZahl(eingabe.luecke, separatoren);
    } catch (const Fehler& f) {
        return Kanallesefehler{feld, meldung::mitSchlusspunkt(meldung::fuer(f))};
    }
    return std::nullopt;
}

std::u16string schleifeInWorten(const Schleifenergebnis& s)
{
    const Separatoren sep = s.separatoren;
    const auto& m = s.masse;
    // The turns may be absent, then the text says "n"; one turn takes the singular. rechneKanal
    // calls this only when the turns are present.
    const std::u16string windungen = !s.windungen        ? alsText(u"n Windungen")
                                     : *s.windungen == 1 ? alsText(u"1 Windung")
                                                         : ganzzahl(*s.windungen) + u" Windungen";
    return u"Jede Schleife " + FormatKurz(m.S1, sep) + u" × " + FormatKurz(m.S2, sep) + u" mm, " + windungen +
           u" Kupferdraht d = " + FormatKurz(m.d, sep) + u" mm im Abstand S = " + FormatKurz(m.S, sep) +
           u" mm; Zuleitung " + FormatKurz(m.zuleitung, sep) + u" m.";
}

std::u16string erlaeuterung(Separatoren separatoren)
{
    return u"Exakte Rechnung: gleiche Schleifen in einer Reihe entlang der Fahrspur (S1 quer, S2 längs), ihre "
           u"Windungen übereinander im Schlitz im Abstand S, die Lücke zwischen den Drähten benachbarter Schleifen; "
           u"Gegeninduktivität aller Windungen, Gleichstrom, frei im Raum; Zuleitung geschätzt mit " +
           FormatFestZwei(ZuleitungUhProMeter, separatoren) +
           u" µH/m. Empfindlichkeit: welcher Teil der relativen Änderung einer Schleife (ein Fahrzeug darüber) am "
           u"Detektor ankommt; 100 % hat die Schleife allein ohne Zuleitung. "
           u"Üblicher Abstimmbereich von Detektoren: 50 … 1000 µH.";
}

// Lists the texts as typed, not the parsed numbers, so the rows exist even when a field does not
// read.
std::vector<Zeile> eingabeZeilen(const Kanaleingabe& eingabe)
{
    auto bezeichnung = [](Kanalfeld feld) {
        std::u16string b(beschreibung(feld));
        if (einheit(feld) != Einheit::Keine)
            b += u" (" + alsText(zeichen(einheit(feld))) + u')';
        return b;
    };
    return {
        {Groesse::Schleifen, bezeichnung(Kanalfeld::Schleifen), eingabe.schleifen},
        {Groesse::Luecke, bezeichnung(Kanalfeld::Luecke), eingabe.luecke},
        {Groesse::Schaltung, u"Schaltung", alsText(name(eingabe.schaltung))},
        {Groesse::Wicklung, u"Wicklung", alsText(name(eingabe.wicklung))},
    };
}

// Winding plus lead of every loop as connected; none where the loop's
// resistance cannot be computed.
std::optional<double> widerstand(const Schleifenergebnis& s, std::int32_t N, Schaltung schaltung)
{
    const auto& m = s.masse;
    try {
        const double spule = WiderstandSpule(m.S1, m.S2, *s.windungen, m.F);
        // Equal loops: in series N times one, in parallel one N-th.
        const double schleifen = schaltung == Schaltung::Reihe ? spule * N : spule / N;
        // The lead is added once, after the loops are combined, because they share it. With 0.6 Ω
        // per loop and N = 2, series gives 1.2 Ω and parallel 0.3 Ω, each plus the lead.
        const double gesamt = WiderstandGesamt(schleifen, WiderstandZuleitung(m.zuleitung, m.F));
        // An infinite or NaN sum counts as no resistance. Passed on, it would make the formatting
        // in schreibeZeilen fail and cost the channel its inductances as well.
        if (std::isfinite(gesamt))
            return gesamt;
    } catch (const Fehler&) {
    }
    return std::nullopt;
}

// Needs e.werte to be set. The resistance may be missing: its row then shows the placeholder Fehlt
// and cannot warn.
void schreibeZeilen(Kanalergebnis& e, Separatoren sep)
{
    const Kanalwerte& w = *e.werte;
    // Rows go in only through this lambda, which keeps zeilen and zeileWarnt equally long, so that
    // one index fits both.
    auto zeile = [&](Groesse groesse, std::u16string bezeichnung, std::u16string wert, bool warnt = false) {
        e.zeilen.push_back({groesse, std::move(bezeichnung), std::move(wert)});
        e.zeileWarnt.push_back(warnt);
    };
    zeile(Groesse::InduktivitaetSchleife, u"Induktivität einer Schleife", mikrohenry(w.schleife_uH, sep));
    // A single loop has no neighbour, so the rows on coupling and on the loops together are left
    // out.
    if (w.schleifen > 1) {
        // Small beside the loops': a third decimal.
        zeile(Groesse::Gegeninduktivitaet, u"Gegeninduktivität benachbarter Schleifen", FormatFestDrei(w.gegeninduktivitaet_uH[0], sep) + u" µH");
        zeile(Groesse::Kopplung, u"Kopplung benachbarter Schleifen", prozent(w.kopplung, sep));
        zeile(Groesse::InduktivitaetSchleifen, u"Schleifen zusammen (" + alsText(name(e.schaltung)) + u")", mikrohenry(w.schleifen_uH, sep));
    }
    zeile(Groesse::InduktivitaetZuleitung, u"Zuleitung, geschätzt (" + FormatFestZwei(ZuleitungUhProMeter, sep) + u" µH/m)",
          mikrohenry(w.zuleitung_uH, sep));
    const bool abstimmbereich = ausserhalbAbstimmbereich(w.detektor_uH);
    zeile(Groesse::InduktivitaetDetektor, u"Induktivität am Detektor", mikrohenry(w.detektor_uH, sep), abstimmbereich);
    bool empfindlichkeit = false;
    for (std::int32_t j = 0; j < w.schleifen; ++j) {
        const bool klein = empfindlichkeitZuKlein(w.empfindlichkeit[static_cast<std::size_t>(j)]);
        // Each weak loop marks its own row, but the flag is collected so that the sentence appears
        // once. Sensitivities of 0.30 and 0.40 mark the first row only and give one warning.
        empfindlichkeit = empfindlichkeit || klein;
        zeile(Groesse::Empfindlichkeit, u"Empfindlichkeit Schleife " + ganzzahl(j + 1), prozent(w.empfindlichkeit[static_cast<std::size_t>(j)], sep),
              klein);
    }
    const bool hoch = e.widerstand_ohm && *e.widerstand_ohm > HoechsterWiderstand;
    zeile(Groesse::WiderstandKanal, u"Widerstand mit Zuleitung (Ω)", e.widerstand_ohm ? FormatFestDrei(*e.widerstand_ohm, sep) : alsText(Fehlt), hoch);

    if (abstimmbereich)
        e.warnungen.push_back(alsText(meldung::WarnungAbstimmbereich));
    if (empfindlichkeit)
        e.warnungen.push_back(alsText(meldung::WarnungEmpfindlichkeit));
    if (hoch)
        e.warnungen.push_back(alsText(meldung::WarnungKanalWiderstand));
}

} // namespace

bool empfindlichkeitZuKlein(double empfindlichkeit)
{
    // Strictly less: exactly one third does not warn.
    return empfindlichkeit < KleinsteEmpfindlichkeit;
}

bool ausserhalbAbstimmbereich(double detektor_uH)
{
    // Both bounds belong to the range: 50 and 1000 do not warn, 49.9 and 1000.1 do.
    return detektor_uH < AbstimmbereichVon_uH || detektor_uH > AbstimmbereichBis_uH;
}

// A further Kanalfeld would get the gap's words here and no unit from einheit until both are
// extended.
std::u16string_view beschreibung(Kanalfeld feld)
{
    return feld == Kanalfeld::Schleifen ? u"Anzahl der Schleifen" : u"Lücke zwischen den Schleifen";
}

Einheit einheit(Kanalfeld feld)
{
    return feld == Kanalfeld::Luecke ? Einheit::Millimeter : Einheit::Keine;
}

// Words for display; the command line's words come from wort and differ, as "in Reihe" does from
// "reihe".
std::u16string_view name(Schaltung schaltung)
{
    return schaltung == Schaltung::Reihe ? u"in Reihe" : u"parallel";
}

std::u16string_view name(Wicklung wicklung)
{
    return wicklung == Wicklung::Gleich ? u"gleich (alle im selben Sinn)" : u"wechselnd (Nachbarn gegensinnig)";
}

std::u16string Kanallesefehler::text() const
{
    return u"Feld „" + std::u16string(beschreibung(feld)) + u"“: " + meldung;
}

Kanalergebnis rechneKanal(const Schleifenergebnis& schleife, const Kanaleingabe& eingabe)
{
    const Separatoren sep = schleife.separatoren;
    Kanalergebnis e;
    e.schleifenText = eingabe.schleifen;
    e.lueckeText = eingabe.luecke;
    e.schaltung = eingabe.schaltung;
    e.wicklung = eingabe.wicklung;
    e.eingaben = eingabeZeilen(eingabe);
    e.erlaeuterung = erlaeuterung(sep);

    if (schleife.bauform != Bauform::Rechteck) {
        e.grund = alsText(meldung::KanalNurRechteck);
        return e;
    }
    // Turns are required as well as readable fields, since the later steps dereference them. If
    // the loop gives no reason of its own, a general one is used, because an empty grund would
    // mean that the channel was computed.
    if (schleife.lesefehler || !schleife.windungen) {
        e.grund = schleife.grund();
        if (e.grund.empty())
            e.grund = meldung::fuer(FeldFehler::UngueltigerWert);
        return e;
    }
    e.schleife = schleifeInWorten(schleife);
    e.lesefehler = lese(eingabe, sep, e);
    if (e.lesefehler) {
        e.grund = e.lesefehler->text();
        return e;
    }

    const auto& m = schleife.masse;
    // The channel takes the loop's sizes, wire, turns and lead unchanged. Designated initializers
    // must follow the order in which the struct declares its members.
    const Detektorkanal kanal{.S1 = m.S1, .S2 = m.S2, .d = m.d, .S = m.S, .windungen = *schleife.windungen,
                              .schleifen = e.schleifen, .luecke = e.luecke_mm, .schaltung = e.schaltung,
                              .wicklung = e.wicklung, .zuleitung_m = m.zuleitung};
    const auto berechnet = KanalBerechnen(kanal);
    if (!berechnet.ok()) {
        e.grund = meldung::fuer(*berechnet.fehler);
        return e;
    }
    e.werte = berechnet.wert;
    // Computed only after the channel was accepted, so the division by the loop count in a
    // parallel connection uses a checked count. A missing resistance does not withdraw the
    // inductances.
    e.widerstand_ohm = widerstand(schleife, e.schleifen, e.schaltung);
    try {
        schreibeZeilen(e, sep);
    } catch (const Fehler& f) {
        // Only a format can fail here, on a value that is not finite.
        e.werte.reset();
        // Rows written before the failure must go as well: if the third one throws, two are
        // already there and would stand beside a reason for having no values.
        e.zeilen.clear();
        e.zeileWarnt.clear();
        e.warnungen.clear();
        e.grund = meldung::mitSchlusspunkt(meldung::fuer(f));
    }
    return e;
}

} // namespace tarvel
