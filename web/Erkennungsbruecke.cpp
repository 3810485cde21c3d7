// SPDX-License-Identifier: GPL-3.0-or-later
// The detection view computed for the form's loop as its fields stand, as
// JSON the page draws and writes out: in the module of the view's worker,
// apart from the page's own, whose download it would double. Every number,
// text, plot and warning is the model's.

#include "Seitenbruecke.h"

#include "Erkennungsrechnung.h"
#include "Erkennungstexte.h"
#include "Schleifenrechnung.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

namespace texte = erkennungstext;

void schreibe(Json& json, const Achse& achse)
{
    json.auf(u'{').eintrag(u"titel").text(achse.titel).eintrag(u"von").kommazahl(achse.von);
    json.eintrag(u"bis").kommazahl(achse.bis).eintrag(u"log").wahr(achse.logarithmisch);
    json.eintrag(u"striche").auf(u'[');
    for (const double strich : achse.striche)
        json.kommazahl(strich);
    json.zu(u']').eintrag(u"texte").auf(u'[');
    for (const std::u16string& text : achse.stricheTexte)
        json.text(text);
    json.zu(u']').zu(u'}');
}

void schreibe(Json& json, const Diagramm& d)
{
    json.auf(u'{').eintrag(u"titel").text(d.titel).eintrag(u"x");
    schreibe(json, d.x);
    json.eintrag(u"y");
    schreibe(json, d.y);
    json.eintrag(u"kurven").auf(u'[');
    for (const Diagrammkurve& kurve : d.kurven) {
        json.auf(u'{').eintrag(u"name").text(kurve.name).eintrag(u"punkte").auf(u'[');
        for (const Diagrammpunkt& p : kurve.punkte)
            json.auf(u'[').kommazahl(p.x).kommazahl(p.y).zu(u']');
        json.zu(u']').zu(u'}');
    }
    json.zu(u']').eintrag(u"schwelle").kommazahl(d.schwelle.value_or(NAN)).eintrag(u"schwelleText").text(d.schwelleText);
    json.eintrag(u"marken").auf(u'[');
    for (const Marke& marke : d.marken) {
        json.auf(u'{').eintrag(u"x").kommazahl(marke.x).eintrag(u"text").text(marke.text);
        json.eintrag(u"kurve").zahl(marke.kurve ? static_cast<long long>(*marke.kurve) : -1).zu(u'}');
    }
    json.zu(u']').zu(u'}');
}

void schreibe(Json& json, const Wertetafel& tafel, std::u16string_view name)
{
    json.auf(u'{').eintrag(u"name").text(name).eintrag(u"spalten").auf(u'[');
    for (const std::u16string& spalte : tafel.spalten)
        json.text(spalte);
    json.zu(u']').eintrag(u"zeilen").auf(u'[');
    for (const auto& zeile : tafel.zeilen) {
        json.auf(u'[');
        for (const std::u16string& zelle : zeile)
            json.text(zelle);
        json.zu(u']');
    }
    json.zu(u']').zu(u'}');
}

// The page's inputs, one a line: threshold, rim, depth, then each vehicle's
// B, L and H; a text the page holds has no line break.
Erkennungseingabe eingabeAus(std::u16string_view texte)
{
    std::vector<std::u16string> zeilen;
    for (std::size_t von = 0;;) {
        const std::size_t bis = texte.find(u'\n', von);
        zeilen.emplace_back(texte.substr(von, bis == std::u16string_view::npos ? std::u16string_view::npos : bis - von));
        if (bis == std::u16string_view::npos)
            break;
        von = bis + 1;
    }
    Erkennungseingabe e = erkennungseingabe(separatoren);
    const auto zeile = [&](std::size_t i, std::u16string& ziel) {
        if (i < zeilen.size())
            ziel = zeilen[i];
    };
    zeile(0, e.schwelle);
    zeile(1, e.felge);
    zeile(2, e.tiefe);
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        zeile(3 + 3 * i, e.fahrzeuge[i].B);
        zeile(4 + 3 * i, e.fahrzeuge[i].L);
        zeile(5 + 3 * i, e.fahrzeuge[i].H);
    }
    return e;
}

} // namespace
} // namespace tarvel

using namespace tarvel;

extern "C" {

// The view for the form's loop as its fields stand and the view's inputs
// in the buffer's first `laenge` units: its reason, or its values, plots,
// tables and warnings.
EMSCRIPTEN_KEEPALIVE const char16_t* tarvel_erkennung(int form, int laenge)
{
    const Erkennungseingabe eingabe = eingabeAus(eingangBis(laenge));
    const Erkennungsergebnis e = rechneErkennung(rechneSchleife(modell(form), Rechenart::Induktivitaet), eingabe);
    Json json;
    json.auf(u'{');
    if (!e.vollstaendig()) {
        json.eintrag(u"grund").text(e.grund).zu(u'}');
        return gib(std::move(json.fertig()));
    }
    json.eintrag(u"zeilen").auf(u'[');
    for (const Erkennungszeile& z : e.zeilen) {
        json.auf(u'{').eintrag(u"bezeichnung").text(z.bezeichnung).eintrag(u"text").text(z.text);
        json.eintrag(u"warnt").wahr(z.warnt).zu(u'}');
    }
    json.zu(u']').eintrag(u"warnungen").auf(u'[');
    for (const std::u16string& warnung : e.warnungen)
        json.text(warnung);
    json.zu(u']').eintrag(u"diagramme").auf(u'[');
    schreibe(json, e.radDiagramm);
    schreibe(json, e.fahrzeugDiagramm);
    json.zu(u']').eintrag(u"tafeln").auf(u'[');
    schreibe(json, e.radTafel, texte::TafelRad);
    schreibe(json, e.fahrzeugTafel, texte::TafelFahrzeuge);
    json.zu(u']').zu(u'}');
    return gib(std::move(json.fertig()));
}

} // extern "C"
