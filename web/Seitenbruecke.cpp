// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the coil window models: plain C functions that the
// page's script calls. Texts go in as UTF-16 in a buffer the page fills, and
// come out as JSON in UTF-16 (what a JavaScript string holds), so nothing
// is converted on either side. The page decides nothing: it shows what the
// model did, in the order it did it.

#include "Seitenbruecke.h"

#include "Meldungen.h"
#include "Schleifenrechnung.h"
#include "Schleifenzeilen.h"
#include "Spulenmodell.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {
namespace {

using tarvel::gib;

// One model per form for the page's life, as the desktop keeps one window each.
std::array<std::unique_ptr<Spulenmodell>, 2> modelle;

Schleifenform formAus(int form)
{
    return form == 1 ? Schleifenform::Rund : Schleifenform::Rechteck;
}

// The loop the field computation computes: for the rectangular form the
// page's choice (the index into Rechteckbauformen), else the form's own.
Bauform bauformAus(int form, int wahl)
{
    if (formAus(form) != Schleifenform::Rechteck || wahl < 0 ||
        static_cast<std::size_t>(wahl) >= Rechteckbauformen.size())
        return bauformVon(formAus(form));
    return Rechteckbauformen[static_cast<std::size_t>(wahl)];
}

// A field number from the page; out of range, none.
std::optional<Feld> feldAus(int feld)
{
    if (feld < 0 || static_cast<std::size_t>(feld) >= FeldAnzahl)
        return std::nullopt;
    return static_cast<Feld>(feld);
}

// The page's own: the fields typed in whole numbers (millimetres of the
// loop, the turns) ask a phone for its keypad without separators, and the
// buttons are named by what they do, their visible text unchanged.
bool ganzzahlig(Feld feld)
{
    return feld == Feld::Edit_S1 || feld == Feld::Edit_S2 || feld == Feld::SP_D || feld == Feld::Edit_N;
}

std::u16string_view zweck(std::u16string_view knopf)
{
    if (knopf == u"Berechne_N")
        return u"Windungen suchen";
    if (knopf == u"Berechnen")
        return u"Induktivität berechnen";
    return {};
}

void schreibe(Json& json, const Wirkung& wirkung)
{
    json.auf(u'{');
    if (const auto* g = std::get_if<Geschrieben>(&wirkung)) {
        json.eintrag(u"art").text(u"geschrieben").eintrag(u"feld").text(name(g->feld)).eintrag(u"text").text(g->text);
    } else if (const auto* w = std::get_if<Gewarnt>(&wirkung)) {
        json.eintrag(u"art").text(u"gewarnt");
        json.eintrag(u"warnung").text(w->warnung == Warnung::Induktivitaet ? u"Induktivitaet" : u"Widerstand");
        json.eintrag(u"an").wahr(w->an);
    } else if (const auto* m = std::get_if<Gemeldet>(&wirkung)) {
        // The page captions in its language; the text is the message as the
        // command line tells it, where the handler's caller gave one.
        json.eintrag(u"art").text(u"gemeldet").eintrag(u"titel").text(
            m->meldung.art == Meldungsart::Fehlermeldung ? meldung::TitelFehlermeldungSeite : m->meldung.titel());
        json.eintrag(u"text").text(m->meldung.text);
        json.eintrag(u"fehler").wahr(m->meldung.art == Meldungsart::Fehlermeldung);
    } else if (const auto* a = std::get_if<Angesagt>(&wirkung)) {
        json.eintrag(u"art").text(u"angesagt").eintrag(u"satz").text(a->satz);
    } else if (const auto* z = std::get_if<Gezeigt>(&wirkung)) {
        json.eintrag(u"art").text(u"gezeigt").eintrag(u"sichtbar").wahr(z->sichtbar);
    }
    json.zu(u'}');
}

// A button's handler, its messages told as the command line tells them:
// the field that does not read named, the reason before a floating-point
// fault, the value outside its table. On the phone there is no second
// window that would say it.
Wirkungen geklickt(int form, Rechenart art)
{
    const Spulenmodell vorher = modell(form);
    Wirkungen wirkungen = art == Rechenart::Induktivitaet ? modell(form).BerechnenClick() : modell(form).Berechne_NClick();
    const auto gemeldet = [](const Wirkung& w) { return std::holds_alternative<Gemeldet>(w); };
    if (std::none_of(wirkungen.begin(), wirkungen.end(), gemeldet))
        return wirkungen;
    const Schleifenergebnis e = rechneSchleife(vorher, art);
    for (Wirkung& w : wirkungen)
        if (auto* m = std::get_if<Gemeldet>(&w))
            m->meldung.text = e.lesefehler ? e.lesefehler->text(e.form) : e.erklaert(m->meldung);
    return wirkungen;
}

// A key released: what the handler wrote, without its box. A text that
// does not read while typing is marked at its field instead (markierungen).
Wirkungen ohneMeldungen(Wirkungen wirkungen)
{
    wirkungen.erase(std::remove_if(wirkungen.begin(), wirkungen.end(),
                                   [](const Wirkung& w) { return std::holds_alternative<Gemeldet>(w); }),
                    wirkungen.end());
    return wirkungen;
}

const char16_t* gib(const Wirkungen& wirkungen)
{
    Json json;
    json.auf(u'[');
    for (const Wirkung& wirkung : wirkungen)
        schreibe(json, wirkung);
    json.zu(u']');
    return gib(std::move(json.fertig()));
}

} // namespace

Separatoren separatoren{u',', u'.'};
std::u16string eingang;
std::u16string ausgang;

std::u16string_view eingangBis(int laenge)
{
    return std::u16string_view(eingang).substr(0, static_cast<std::size_t>(std::max(laenge, 0)));
}

const char16_t* gib(std::u16string text)
{
    ausgang = std::move(text);
    return ausgang.c_str();
}

Spulenmodell& modell(int form)
{
    auto& m = modelle[form == 1 ? 1 : 0];
    if (!m)
        m = std::make_unique<Spulenmodell>(formAus(form), separatoren);
    return *m;
}

} // namespace tarvel

using namespace tarvel;

extern "C" {

// The separators of the browser's language, for the handlers from now on.
EMSCRIPTEN_KEEPALIVE void tarvel_separatoren(int dezimal, int tausender)
{
    separatoren = {static_cast<char16_t>(dezimal), static_cast<char16_t>(tausender)};
    for (auto& m : modelle)
        if (m)
            m->setzeSeparatoren(separatoren);
}

// What a window of the form holds, and the messages' captions: JSON.
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_angabe(int form)
{
    const Fensterangabe& a = angabe(formAus(form));
    Json json;
    json.auf(u'{').eintrag(u"titel").text(a.titel).eintrag(u"ergebnis").text(a.ergebnisAnfangstext);
    json.eintrag(u"ergebnisFeld").zahl(static_cast<int>(Feld::Ergebnis));
    json.eintrag(u"felder").auf(u'[');
    for (const Feldangabe& f : a.felder) {
        json.auf(u'{');
        json.eintrag(u"feld").zahl(static_cast<int>(f.feld)).eintrag(u"name").text(f.name);
        json.eintrag(u"anfangstext").text(f.anfangstext);
        json.eintrag(u"beschreibung").text(f.beschreibung).eintrag(u"symbol").text(f.symbol);
        json.eintrag(u"einheit").text(zeichen(f.einheit)).eintrag(u"einheitGesprochen").text(gesprochen(f.einheit));
        json.eintrag(u"tabFolge").zahl(f.tabFolge).eintrag(u"eingabe").wahr(f.eingabe);
        json.eintrag(u"ganzzahlig").wahr(ganzzahlig(f.feld));
        json.zu(u'}');
    }
    json.zu(u']').eintrag(u"knoepfe").auf(u'[');
    for (const Knopfangabe& k : a.knoepfe) {
        json.auf(u'{').eintrag(u"name").text(k.name).eintrag(u"aufschrift").text(k.aufschrift);
        json.eintrag(u"zweck").text(zweck(k.name));
        json.eintrag(u"tabFolge").zahl(k.tabFolge).zu(u'}');
    }
    json.zu(u']');
    // The field computation's choice of the loop in the rectangle's outline.
    if (formAus(form) == Schleifenform::Rechteck) {
        json.eintrag(u"formwahl").auf(u'{').eintrag(u"name").text(Formwahl).eintrag(u"formen").auf(u'[');
        for (const Bauform bauform : Rechteckbauformen)
            json.text(name(bauform));
        json.zu(u']').zu(u'}');
    }
    json.eintrag(u"warnungen").auf(u'{');
    json.eintrag(u"Induktivitaet").text(meldung::UnterMindestinduktivitaet);
    json.eintrag(u"Widerstand").text(meldung::UeberHoechstwiderstand);
    json.zu(u'}').zu(u'}');
    return gib(std::move(json.fertig()));
}

// Room for a text of `laenge` UTF-16 units, which the page then fills.
EMSCRIPTEN_KEEPALIVE char16_t* tarvel_eingang(int laenge)
{
    eingang.assign(static_cast<std::size_t>(std::max(laenge, 0)), u'\0');
    return eingang.data();
}

// The field's text as the page holds it, from the buffer.
EMSCRIPTEN_KEEPALIVE void tarvel_setzeText(int form, int feld, int laenge)
{
    if (const auto f = feldAus(feld))
        modell(form).setzeText(*f, eingangBis(laenge));
}

// Whether typing turned the text before (the buffer's first `laengeAlt`
// units) into the text after (the rest) within a float field's rules.
EMSCRIPTEN_KEEPALIVE int tarvel_erlaubt(int laengeAlt)
{
    const std::u16string_view alt = eingangBis(laengeAlt);
    return ErlaubteEingabe(alt, std::u16string_view(eingang).substr(alt.size()), separatoren.dezimal) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_text(int form, int feld)
{
    const auto f = feldAus(feld);
    return gib(f ? modell(form).text(*f) : std::u16string());
}

// Whether the form's warning (0 the inductance, 1 the total resistance) is on.
EMSCRIPTEN_KEEPALIVE int tarvel_warnt(int form, int warnung)
{
    return modell(form).warnt(warnung == 0 ? Warnung::Induktivitaet : Warnung::Widerstand) ? 1 : 0;
}

// A new model with the texts before the first opening.
EMSCRIPTEN_KEEPALIVE void tarvel_neu(int form)
{
    modelle[form == 1 ? 1 : 0].reset();
    modell(form);
}

EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_oeffnen(int form) { return gib(modell(form).Oeffnen()); }
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_berechnen(int form) { return gib(geklickt(form, Rechenart::Induktivitaet)); }
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_berechneN(int form) { return gib(geklickt(form, Rechenart::Windungssuche)); }
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_zurueck(int form) { return gib(modell(form).B_ExitClick()); }
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_keyUp(int form, int feld)
{
    const auto f = feldAus(feld);
    return gib(f ? ohneMeldungen(modell(form).KeyUp(*f)) : Wirkungen());
}

// The fields whose text a key-up handler cannot read as they stand, each
// with the reason its box would give: {"Edit_S1": "'1,' ist kein …", …}.
// From the texts alone, on copies of the model: a mark goes when its text
// reads again, whichever field was typed in.
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_markierungen(int form)
{
    Json json;
    json.auf(u'{');
    std::array<bool, FeldAnzahl> markiert{};
    for (const Feldangabe& f : modell(form).angabe().felder) {
        if (!f.eingabe)
            continue;
        Spulenmodell kopie = modell(form);
        for (const Wirkung& w : kopie.KeyUp(f.feld)) {
            const auto* m = std::get_if<Gemeldet>(&w);
            const Feld an = kopie.nichtGelesen().value_or(f.feld);
            if (!m || markiert[static_cast<std::size_t>(an)])
                continue;
            markiert[static_cast<std::size_t>(an)] = true;
            json.eintrag(name(an)).text(m->meldung.text);
        }
    }
    json.zu(u'}');
    return gib(std::move(json.fertig()));
}

// The field computation of the form's loop, as the details window shows
// it: the unreadable field, or the rows, notes, warnings and assumptions.
// `wahl`: the loop chosen for the rectangle's outline (formwahl's index).
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_feldrechnung(int form, int wahl)
{
    const Schleifenergebnis e = rechneSchleife(modell(form), Rechenart::Induktivitaet, bauformAus(form, wahl));
    Json json;
    json.auf(u'{');
    if (e.lesefehler) {
        json.eintrag(u"lesefehler").text(e.lesefehler->text(e.form)).zu(u'}');
        return gib(std::move(json.fertig()));
    }
    json.eintrag(u"zeilen").auf(u'[');
    for (const Zeile& zeile : e.zeilen)
        json.auf(u'[').text(zeile.bezeichnung).text(zeile.wert).zu(u']');
    json.zu(u']').eintrag(u"hinweise").auf(u'[');
    for (const std::u16string& hinweis : {e.meldung(), e.feldMeldung})
        if (!hinweis.empty())
            json.text(hinweis);
    json.zu(u']').eintrag(u"warnungen").auf(u'[');
    for (const std::u16string& warnung : e.warnungen)
        json.text(warnung);
    json.zu(u']').eintrag(u"geometrie").text(e.geometrie).zu(u'}');
    return gib(std::move(json.fertig()));
}

} // extern "C"
