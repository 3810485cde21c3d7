// SPDX-License-Identifier: GPL-3.0-or-later
// A computed loop's messages as the command line and the sheet tell them:
// the reason before a floating-point fault's name, the value outside its
// table behind the table error.
#include "Schleifenrechnung.h"

// Before the correction tables: declared after their marker value, the
// search's Suchausgang::TabellenFehler would shadow it.
#include "Windungssuche.h"

#include "Fehler.h"
#include "Induktivitaet.h"
#include "Korrekturtabellen.h"
#include "Meldungen.h"
#include "Utf.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

bool istGleitkommafehler(const Meldung& m)
{
    if (m.art != Meldungsart::Fehlerbericht)
        return false;
    const FehlerArt fehler[] = {FehlerArt::DivisionDurchNull, FehlerArt::UngueltigeOperation, FehlerArt::Ueberlauf,
                                FehlerArt::Ganzzahlueberlauf};
    return std::any_of(std::begin(fehler), std::end(fehler), [&](FehlerArt art) {
        return m.text == meldung::mitSchlusspunkt(meldung::fuer(Fehler(art)));
    });
}

// A bound of a table as short as it reads: "0.01", "1", "1000".
std::u16string kurz(double wert, Separatoren separatoren)
{
    std::u16string t = FormatFestDrei(wert, separatoren);
    if (t.find(separatoren.dezimal) == std::u16string::npos || t.find(u'E') != std::u16string::npos)
        return t;
    while (t.back() == u'0')
        t.pop_back();
    if (t.back() == separatoren.dezimal)
        t.pop_back();
    return t;
}

// The value outside [von, bis] with as few decimals as show it outside
// (and not as 0 when it is not); where three do not, in words.
std::u16string ausserhalb(std::u16string_view groesse, double wert, double von, double bis, Separatoren separatoren)
{
    for (const auto format : {&FormatFestZwei, &FormatFestDrei}) {
        const std::u16string text = format(wert, separatoren);
        const double gezeigt = LeseZahl(text, separatoren);
        if (!(gezeigt >= von && gezeigt <= bis) && (gezeigt != 0 || wert == 0))
            return meldung::ausserhalbDerTabelle(groesse, text, kurz(von, separatoren), kurz(bis, separatoren));
    }
    return wert > bis ? meldung::ueberDerTabelle(groesse, kurz(bis, separatoren))
                      : meldung::unterDerTabelle(groesse, kurz(von, separatoren));
}

// Which value lies outside the correction tables, by the core's own lookups:
// the ratio d/S as the formulas form it, then the count of "L = ?" in the
// rectangular formula, the only one that looks it up. Empty: neither.
std::u16string tabellenAngabe(const Schleifenergebnis& e)
{
    const auto& m = e.masse;
    if (!(m.S != 0 && std::isfinite(m.d) && std::isfinite(m.S)))
        return {};
    const long double zollD = MmInZoll(m.d);
    const long double zollS = MmInZoll(m.S);
    const auto verhaeltnis = static_cast<double>(zollD / zollS);
    if (KorrekturA(verhaeltnis) == TabellenFehler)
        return ausserhalb(u"d/S", verhaeltnis, TabelleA.back().schluessel, TabelleA.front().schluessel, e.separatoren);
    if (e.form == Schleifenform::Rechteck && e.windungen && KorrekturB(*e.windungen) == TabellenFehler)
        return meldung::ausserhalbDerTabelle(u"n", FormatGanzzahl(*e.windungen, {}),
                                             kurz(TabelleB.front().schluessel, e.separatoren),
                                             kurz(TabelleB.back().schluessel, e.separatoren));
    return {};
}

} // namespace

std::u16string Lesefehler::text(Schleifenform form) const
{
    const Feldangabe* a = angabe(form, feldVon(feld, form));
    std::u16string name = u"Feld „" + std::u16string(a->beschreibung) + u"“";
    if (!a->symbol.empty())
        name += u" (" + std::u16string(a->symbol) + u")";
    return name + u": " + meldung;
}

std::u16string Schleifenergebnis::meldung() const
{
    return meldungen.empty() ? std::u16string() : meldungen.front().text;
}

bool Schleifenergebnis::vollstaendig() const
{
    return !lesefehler && meldungen.empty() && feldMeldung.empty();
}

std::u16string Schleifenergebnis::grund() const
{
    if (lesefehler)
        return lesefehler->text(form);
    return meldungen.empty() ? feldMeldung : meldung();
}

bool Schleifenergebnis::grundVorFehler(const Meldung& m) const
{
    return !feldMeldung.empty() && istGleitkommafehler(m);
}

std::u16string Schleifenergebnis::erklaert(const Meldung& m) const
{
    if (grundVorFehler(m))
        return meldung::grundVorFehler(feldMeldung, m.text);
    // Only the resistance divides by F: 0 as typed, or a thin wire's rounded to 0.000.
    if (const Zeile* f = zeileVon(eingaben, Groesse::F); f && istGleitkommafehler(m) && masse.F <= 0)
        return meldung::grundVorFehler(meldung::querschnittNull(f->wert), m.text);
    if (m.text == meldung::TabellenFehler) {
        try {
            if (const std::u16string angabe = tabellenAngabe(*this); !angabe.empty())
                return m.text + u' ' + angabe;
        } catch (const Fehler&) {
            // A value that cannot be shown: the message as the window gives it.
        }
    }
    return m.text;
}

std::u16string Schleifenergebnis::hauptmeldung() const
{
    if (lesefehler)
        return lesefehler->text(form);
    return meldungen.empty() ? std::u16string() : erklaert(meldungen.front());
}

} // namespace tarvel
