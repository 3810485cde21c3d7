// SPDX-License-Identifier: GPL-3.0-or-later
// What the detection view's inputs are: their labels, first texts and the
// threshold's levels, the vehicles' presets. In the module of the view's
// worker, with the view itself (Erkennungsbruecke).

#include "Seitenbruecke.h"

#include "Erkennungsrechnung.h"
#include "Erkennungstexte.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string_view>
#include <utility>

namespace tarvel {
namespace {

namespace texte = erkennungstext;

// Builds a single JSON object that describes the detection view's inputs, taking the first texts
// from erkennungseingabe and the labels from the text tables. Each call of this helper writes one
// complete object as a value, so the caller must have written its key just before.
void feld(Json& json, Erkennungsfeld f)
{
    json.auf(u'{').eintrag(u"beschreibung").text(beschreibung(f)).eintrag(u"einheit").text(einheit(f)).zu(u'}');
}

} // namespace
} // namespace tarvel

using namespace tarvel;

extern "C" {

// The detection view's inputs with their first texts, in the separators in force.
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_erkennungsangabe()
{
    // eingabeAus starts from the same call, so an input the page leaves out falls back to the text
    // given here.
    const Erkennungseingabe anfang = erkennungseingabe(separatoren);
    Json json;
    json.auf(u'{').eintrag(u"titel").text(texte::Fenstertitel);
    json.eintrag(u"beschreibung").text(texte::KnopfBeschreibung);
    json.eintrag(u"stufen").auf(u'[');
    // An exact comparison of doubles: a level is marked only if it equals SchwelleVorgabe to the
    // last bit.
    for (const double stufe : Schwellenstufen)
        json.auf(u'{').eintrag(u"text").text(FormatKurz(stufe, separatoren)).eintrag(u"vorgabe").wahr(stufe == SchwelleVorgabe).zu(u'}');
    json.zu(u']').eintrag(u"vorgabeHinweis").text(texte::VorgabeHinweis(FormatKurz(SchwelleVorgabe, separatoren)));
    json.eintrag(u"schwelleBeschreibung").text(texte::SchwelleBeschreibung);
    json.eintrag(u"felder").auf(u'{');
    // With fewer than six entries this would still compile, and the rest would go out under empty
    // keys.
    const std::array<std::pair<std::u16string_view, Erkennungsfeld>, 6> felder{{
        {u"Schwelle", Erkennungsfeld::Schwelle}, {u"Felge", Erkennungsfeld::Felge}, {u"Tiefe", Erkennungsfeld::Tiefe},
        {u"B", Erkennungsfeld::Bodenbreite}, {u"L", Erkennungsfeld::Bodenlaenge}, {u"H", Erkennungsfeld::Bodenhoehe}}};
    for (const auto& [schluessel, f] : felder) {
        json.eintrag(schluessel);
        feld(json, f);
    }
    json.zu(u'}').eintrag(u"felge").text(anfang.felge).eintrag(u"tiefe").text(anfang.tiefe);
    json.eintrag(u"fahrzeug").text(texte::Fahrzeug).eintrag(u"fahrzeugeBeschreibung").text(texte::FahrzeugeBeschreibung);
    json.eintrag(u"fahrzeuge").auf(u'[');
    for (const Fahrzeugeingabe& f : anfang.fahrzeuge)
    {
        json.auf(u'{').eintrag(u"name").text(name(f.art)).eintrag(u"B").text(f.B).eintrag(u"L").text(f.L).eintrag(u"H").text(f.H);
        json.eintrag(u"namen").auf(u'[');
        // Same order as B, L and H above, since the names are matched by position alone.
        for (const Erkennungsfeld masz : {Erkennungsfeld::Bodenbreite, Erkennungsfeld::Bodenlaenge, Erkennungsfeld::Bodenhoehe})
            json.text(texte::Fahrzeugfeld(name(f.art), beschreibung(masz)));
        json.zu(u']').zu(u'}');
    }
    json.zu(u']').eintrag(u"erlaeuterung").text(texte::Erlaeuterung);
    json.eintrag(u"farben").auf(u'[');
    for (const Farbe& farbe : Kurvenfarben)
        json.auf(u'[').zahl(farbe.rot).zahl(farbe.gruen).zahl(farbe.blau).zu(u']');
    json.zu(u']').zu(u'}');
    // The text lives in the shared ausgang, so the pointer holds only until the next gib.
    return gib(std::move(json.fertig()));
}

} // extern "C"
