// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schleifenzeilen.h"

#include "Feldrechnung.h"

#include <algorithm>
#include <array>

namespace tarvel {

namespace {

// Turns a computed loop into labelled rows of text: its inputs, its results and one sentence on
// what the exact value assumes. Values held as numbers are formatted here, texts the window
// already wrote are passed through, and a missing result becomes a dash either way. Each row
// carries a Groesse, so zeileVon() finds it without looking at its label. The only lasting state
// is a table of input labels, built on first use.
constexpr std::u16string_view KeineBis1000 = u"keine bis 1000";

// A count wins over the flag. Without one, keine tells a search that found nothing from a value
// that is simply missing: 12 gives "12", none with keine gives "keine bis 1000", none without it
// gives the dash.
std::u16string anzahlText(const std::optional<std::int32_t>& anzahl, bool keine)
{
    if (anzahl)
        return FormatGanzzahl(*anzahl, {});
    return std::u16string(keine ? KeineBis1000 : Fehlt);
}

// Only an empty optional gives the dash, which then stands without a unit; a computed zero is a
// value and is shown.
std::u16string mitEinheit(const std::optional<double>& wert, std::u16string_view einheit, Separatoren separatoren)
{
    if (!wert)
        return std::u16string(Fehlt);
    return FormatFestZwei(*wert, separatoren) + u' ' + std::u16string(einheit);
}

std::u16string oderFehlt(const std::u16string& t)
{
    return t.empty() ? std::u16string(Fehlt) : t;
}

// "Breite der Spule S1 (mm)": made once per field, as a long table needs
// them row by row.
constexpr std::size_t AnzahlSchleifenfelder = static_cast<std::size_t>(Schleifenfeld::Zuleitung) + 1;

// The reference stays valid until the program ends, because it points into a static table. A field
// the shape lacks gives an empty label.
const std::u16string& eingabeBezeichnung(Schleifenform form, Schleifenfeld feld)
{
    // The lambda runs once, on the first call. The table is indexed by the enum values themselves,
    // so Schleifenform must keep to 0 and 1.
    static const auto bezeichnungen = [] {
        std::array<std::array<std::u16string, AnzahlSchleifenfelder>, 2> alle;
        for (const Schleifenform f : {Schleifenform::Rechteck, Schleifenform::Rund})
            for (std::size_t k = 0; k < AnzahlSchleifenfelder; ++k) {
                const Feldangabe* a = angabe(f, feldVon(static_cast<Schleifenfeld>(k), f));
                if (a == nullptr)
                    continue;  // a field the other shape has
                std::u16string& bezeichnung = alle[static_cast<std::size_t>(f)][k];
                bezeichnung = a->beschreibung;
                // Symbol and unit are each left out where the field has none: the lead becomes
                // "Zuleitung (m)", the count "Anzahl Windungen n".
                if (!a->symbol.empty())
                    bezeichnung += u' ' + std::u16string(a->symbol);
                if (a->einheit != Einheit::Keine)
                    bezeichnung += u" (" + std::u16string(zeichen(a->einheit)) + u')';
            }
        return alle;
    }();
    return bezeichnungen[static_cast<std::size_t>(form)][static_cast<std::size_t>(feld)];
}

} // namespace

// The ten rows come in this fixed order whichever values are missing, so a gap shows as a dash and
// never shifts the others.
std::vector<Zeile> zeilenVon(const Schleifenergebnis& e, Separatoren separatoren)
{
    constexpr std::u16string_view uH = u"µH";
    constexpr std::u16string_view prozent = u"%";
    // Formatted first, because the plus depends on the shown text: 0.004 is above zero but shows
    // like 0.0 and gets no sign, while 1.5 gets a plus.
    std::u16string abweichung = mitEinheit(e.abweichung_prozent, prozent, separatoren);
    // Signed both ways, unless it shows as zero.
    if (e.abweichung_prozent && *e.abweichung_prozent > 0 && abweichung != mitEinheit(0.0, prozent, separatoren))
        abweichung.insert(abweichung.begin(), u'+');
    return {
        {Groesse::InduktivitaetFormel, u"Induktivität nach Formel", oderFehlt(e.induktivitaetText)},
        {Groesse::InduktivitaetExakt, u"Exakte Induktivität", mitEinheit(e.exakt_uH, uH, separatoren)},
        {Groesse::Abweichung, u"Abweichung der Formel", abweichung},
        {Groesse::WindungenFormel, u"Windungen über 120 µH, Formel", anzahlText(e.windungenFormel, e.formelKeine)},
        {Groesse::WindungenExakt, u"Windungen über 120 µH, exakt", anzahlText(e.windungenExakt, e.exaktKeine)},
        {Groesse::WiderstandSpule, u"Widerstand der Spule (Ω)", oderFehlt(e.widerstandSpuleText)},
        {Groesse::WiderstandGesamt, u"Widerstand mit Zuleitung (Ω)", oderFehlt(e.widerstandGesamtText)},
        {Groesse::InduktivitaetZuleitung,
         u"Zuleitung, geschätzt (" + FormatFestZwei(ZuleitungUhProMeter, separatoren) + u" µH/m)",
         mitEinheit(e.zuleitung_uH, uH, separatoren)},
        {Groesse::InduktivitaetDetektor, u"Induktivität am Detektor", mitEinheit(e.detektor_uH, uH, separatoren)},
        {Groesse::Schleifenanteil, u"Anteil der Schleife", mitEinheit(e.schleifenanteil_prozent, prozent, separatoren)},
    };
}

std::u16string geometrieText(const Spulenmodell& fenster, const Schleifenergebnis& e)
{
    // Without a count the sentence speaks of "n Windungen"; one turn needs the singular.
    const std::u16string windungen = !e.windungen        ? std::u16string(u"n Windungen")
                                     : *e.windungen == 1 ? std::u16string(u"1 Windung")
                                                         : FormatGanzzahl(*e.windungen, {}) + u" Windungen";
    std::u16string form(e.bauform == Bauform::Rund ? u"Kreis" : u"Rechteck");
    if (e.bauform == Bauform::Quadrupol) {
        // Both halves lead their turns through the middle slot, hence twice the count: 5 turns
        // give 10 wires there.
        const std::u16string mitte = e.windungen ? FormatGanzzahl(2 * *e.windungen, {}) : std::u16string(u"2n");
        form = u"Quadrupol: zwei Hälften gegensinnig gewickelt, im Mittelschlitz " + mitte + u" Drähte gleichsinnig";
    }
    // d and S are quoted as the texts in the window's fields, so the sentence shows the digits the
    // user sees.
    return u"Exakte Rechnung: " + windungen + u" Kupferdraht d = " + fenster.text(Feld::Edit_d) + u" mm als " +
           form + u", im Schlitz übereinander im Abstand S = " + fenster.text(Feld::Edit_DD) +
           u" mm (Mitte zu Mitte); Gleichstrom, Schleife frei im Raum (Bewehrung im Boden senkt den Wert).";
}

// The inputs as the sheet lists them: "Breite der Spule S1 (mm)" and the
// text, n as typed or as the turns search found it.
std::vector<Zeile> eingabeZeilen(const Spulenmodell& fenster, const Schleifenergebnis& e)
{
    std::vector<Zeile> zeilen;
    // Seven is the rectangle's number of rows; the round loop fills six.
    zeilen.reserve(7);
    auto eingabe = [&](Schleifenfeld schleifenfeld, const std::u16string& wert) {
        zeilen.push_back({groesseVon(schleifenfeld), eingabeBezeichnung(e.form, schleifenfeld), wert});
    };
    using enum Schleifenfeld;
    // Decided by the window's shape and not by bauform, so a quadrupole lists the rectangle's two
    // sides.
    if (e.form == Schleifenform::Rechteck) {
        eingabe(S1, fenster.text(Feld::Edit_S1));
        eingabe(S2, fenster.text(Feld::Edit_S2));
    } else {
        eingabe(D, fenster.text(Feld::SP_D));
    }
    eingabe(d, fenster.text(Feld::Edit_d));
    eingabe(F, fenster.text(Feld::Quer));
    eingabe(S, fenster.text(Feld::Edit_DD));
    // Taken from the result and not from the window's field, so that a count found by a search
    // appears here too.
    eingabe(n, e.windungenText);
    eingabe(Zuleitung, fenster.text(Feld::Zuleitung));
    return zeilen;
}

// The pointer leads into the caller's vector and is valid only as long as that vector lives
// unchanged.
const Zeile* zeileVon(const std::vector<Zeile>& zeilen, Groesse groesse)
{
    // std::find_if: the browser edition's C++ library has no ranges algorithms.
    const auto zeile = std::find_if(zeilen.begin(), zeilen.end(), [&](const Zeile& z) { return z.groesse == groesse; });
    return zeile == zeilen.end() ? nullptr : &*zeile;
}

} // namespace tarvel
