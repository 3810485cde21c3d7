// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennungsausgabe.h"

#include "Aufrufmeldungen.h"
#include "Erkennungstexte.h"
#include "QtText.h"
#include "Utf.h"

#include <QJsonArray>

#include <algorithm>

namespace tarvel {

namespace {

// Turns a computed detection into JSON, a text block or table cells, and reads a table row's cells
// into a detection's input. For JSON and cells, radVon and fahrzeugVon decide what there is to
// tell: without a complete result they give nullptr, which ends as null or as empty cells. alsText
// does not ask them and prints the rows, warnings and reason it finds in the result. The table's
// head and its rows walk the same two column arrays, so names and values stay in step. The
// functions share constants but no changing state.
QJsonValue textOderNull(const std::optional<std::u16string>& text)
{
    return text ? QJsonValue(qt(*text)) : QJsonValue();
}

// The pointer leads into e, so e must outlive it. Completeness is tested before the list, and the
// first vehicle stands for the detection, as the output has room for one.
const Fahrzeugergebnis* fahrzeugVon(const Erkennungsergebnis& e)
{
    return e.vollstaendig() && !e.fahrzeuge.empty() ? &e.fahrzeuge.front() : nullptr;
}

const Radergebnis* radVon(const Erkennungsergebnis& e)
{
    return e.vollstaendig() && e.radAnSpur ? &*e.radAnSpur : nullptr;
}

// The height can be missing although the vehicle has its other values; then this one entry is null
// and the rest of the object stays.
QJsonValue erfassungshoehe(const Fahrzeugergebnis& f)
{
    return f.kurve.erfassungshoehe_mm ? QJsonValue(*f.kurve.erfassungshoehe_mm) : QJsonValue();
}

// The result columns after the inputs: each from the values as --json gives them.
using Radschreiber = void (*)(Tabellenschreiber&, const Radergebnis&);
using Fahrzeugschreiber = void (*)(Tabellenschreiber&, const Fahrzeugergebnis&);

void jaNein(Tabellenschreiber& w, bool ja)
{
    w.text(ja ? aufrufmeldung::Ja : aufrufmeldung::Nein);
}

// The order here is the order of the columns. Name and writer share an entry, so a new column
// needs one line, and its writer must write exactly one cell. The lambdas capture nothing, which
// is what lets them become plain function pointers.
const std::pair<const char*, Radschreiber> Radspalten[] = {
    {"fahrrad_delta_L_uH", [](Tabellenschreiber& w, const Radergebnis& r) { w.zahl(r.wirkung.deltaL_uH); }},
    {"fahrrad_aenderung_prozent", [](Tabellenschreiber& w, const Radergebnis& r) { w.zahl(r.prozent); }},
    {"fahrrad_erkannt", [](Tabellenschreiber& w, const Radergebnis& r) { jaNein(w, r.erkannt); }},
};
const std::pair<const char*, Fahrzeugschreiber> Fahrzeugspalten[] = {
    {"fahrzeug_delta_L_uH", [](Tabellenschreiber& w, const Fahrzeugergebnis& f) { w.zahl(f.deltaL_uH); }},
    {"fahrzeug_aenderung_prozent", [](Tabellenschreiber& w, const Fahrzeugergebnis& f) { w.zahl(f.prozent); }},
    {"fahrzeug_erfassungshoehe_mm",
     [](Tabellenschreiber& w, const Fahrzeugergebnis& f) {
         // A missing height still writes an empty cell. Without it fahrzeug_erkannt and
         // schwelle_prozent would move one column to the left.
         if (f.kurve.erfassungshoehe_mm)
             w.zahl(*f.kurve.erfassungshoehe_mm);
         else
             w.text(std::string_view());
     }},
    {"fahrzeug_erkannt", [](Tabellenschreiber& w, const Fahrzeugergebnis& f) { jaNein(w, f.erkannt); }},
};
constexpr const char* SchwelleSpalte = "schwelle_prozent";

} // namespace

void fuegeEingabenHinzu(QJsonObject& eingaben, const Erkennungseingabe& eingabe)
{
    const Fahrzeugeingabe* f = eingabe.fahrzeuge.empty() ? nullptr : &eingabe.fahrzeuge.front();
    // Takes the field by pointer to member, so the test for a missing vehicle stands in one place;
    // without a vehicle the field becomes null.
    auto vomFahrzeug = [&](std::u16string Fahrzeugeingabe::*text) {
        return f ? std::optional(f->*text) : std::nullopt;
    };
    eingaben.insert(QStringLiteral("fahrrad"), textOderNull(eingabe.spur));
    eingaben.insert(QStringLiteral("felge"), qt(eingabe.felge));
    // A floor with B "1800" and L "4500" is told as "1800x4500", the form in which --fahrzeug
    // takes it.
    eingaben.insert(QStringLiteral("fahrzeug"), textOderNull(f ? std::optional(f->B + u'x' + f->L) : std::nullopt));
    eingaben.insert(QStringLiteral("bodenhoehe"), textOderNull(vomFahrzeug(&Fahrzeugeingabe::H)));
    eingaben.insert(QStringLiteral("versatz"), textOderNull(vomFahrzeug(&Fahrzeugeingabe::X)));
    eingaben.insert(QStringLiteral("tiefe"), qt(eingabe.tiefe));
    eingaben.insert(QStringLiteral("schwelle"), qt(eingabe.schwelle));
}

QJsonObject alsJson(const GerechneteErkennung& erkennung)
{
    const Erkennungsergebnis& e = erkennung.ergebnis;
    // A default QJsonValue is null, so rad keeps null unless radVon finds a result; fahrzeug below
    // works the same way.
    QJsonValue rad;
    if (const Radergebnis* r = radVon(e))
        rad = QJsonObject{{QStringLiteral("delta_L_uH"), r->wirkung.deltaL_uH},
                          {QStringLiteral("aenderung_prozent"), r->prozent},
                          {QStringLiteral("erkannt"), r->erkannt}};
    QJsonValue fahrzeug;
    if (const Fahrzeugergebnis* f = fahrzeugVon(e))
        fahrzeug = QJsonObject{{QStringLiteral("delta_L_uH"), f->deltaL_uH},
                               {QStringLiteral("aenderung_prozent"), f->prozent},
                               {QStringLiteral("erfassungshoehe_mm"), erfassungshoehe(*f)},
                               {QStringLiteral("erkannt"), f->erkannt}};
    // Warnings are told even where the result is incomplete and the values are null.
    QJsonArray warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen.append(qt(warnung));
    return {
        {QStringLiteral("fahrrad"), rad},
        {QStringLiteral("fahrzeug"), fahrzeug},
        {QStringLiteral("schwelle_prozent"), e.vollstaendig() ? QJsonValue(e.schwelle_prozent) : QJsonValue()},
        {QStringLiteral("warnungen"), warnungen},
    };
}

QString alsText(const GerechneteErkennung& erkennung)
{
    const Erkennungsergebnis& e = erkennung.ergebnis;
    QString text = qt(erkennungstext::Fenstertitel) + u'\n';
    for (const auto& [bezeichnung, wert] : eingabezeilen(erkennung.eingabe))
        text += qt(bezeichnung) + QStringLiteral(": ") + qt(wert) + u'\n';
    for (const Erkennungszeile& zeile : e.zeilen)
        text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.text) + u'\n';
    for (const auto& warnung : e.warnungen)
        text += qt(aufrufmeldung::Warnung) + qt(warnung) + u'\n';
    if (!e.grund.empty())
        text += qt(aufrufmeldung::Meldung) + qt(e.grund) + u'\n';
    return text;
}

std::variant<std::optional<Erkennungseingabe>, std::u16string> erkennungAusZellen(const Erkennungszellen& zellen,
                                                                                   bool mitKanal, Separatoren separatoren)
{
    using namespace erkennungsspalte;
    auto text = [&](Eingabe k) { return NachUtf16(zellen[k]); };
    auto name = [](std::size_t k) { return NachUtf16(Erkennungseingabespalten[k]); };
    // Serves twice: finding no filled cell means the row asks for no detection, and otherwise the
    // position names the column that clashes with the channel.
    const auto erste = std::find_if(zellen.begin(), zellen.end(), [](std::string_view z) { return !z.empty(); });
    if (erste == zellen.end())
        return std::optional<Erkennungseingabe>();
    if (mitKanal)
        return aufrufmeldung::SpaltenSchliessenSichAus(u"schleifen", name(static_cast<std::size_t>(erste - zellen.begin())));
    // A floor needs its three sizes; its offset goes with it.
    for (const Eingabe k : {FahrzeugB, FahrzeugL, Bodenhoehe, Versatz}) {
        // Empty cells demand nothing. With versatz alone filled, the loop reaches Versatz, finds
        // fahrzeug_b empty and reports that versatz needs fahrzeug_b.
        if (zellen[k].empty())
            continue;
        for (const Eingabe noetig : {FahrzeugB, FahrzeugL, Bodenhoehe})
            if (zellen[noetig].empty())
                return aufrufmeldung::SpalteBraucht(name(k), name(noetig));
    }
    // Starts from the defaults for these separators, then drops their vehicles, so a row without a
    // floor has none.
    Erkennungseingabe eingabe = erkennungseingabe(separatoren);
    eingabe.fahrzeuge.clear();
    const std::pair<Eingabe, std::u16string*> felder[] = {
        {Felge, &eingabe.felge}, {Tiefe, &eingabe.tiefe}, {Schwelle, &eingabe.schwelle}};
    // An empty cell leaves the default standing instead of overwriting it with an empty text.
    for (const auto& [k, ziel] : felder)
        if (!zellen[k].empty())
            *ziel = text(k);
    if (!zellen[Fahrrad].empty())
        eingabe.spur = text(Fahrrad);
    // Asking for one size is enough: the check above has already returned if some but not all of
    // the three sizes were filled.
    if (!zellen[FahrzeugB].empty()) {
        Fahrzeugeingabe& f = eingabe.fahrzeuge.emplace_back(voreinstellung(Fahrzeugart::Eigenes));
        f.B = text(FahrzeugB);
        f.L = text(FahrzeugL);
        f.H = text(Bodenhoehe);
        // An empty offset keeps the X that voreinstellung gave.
        if (!zellen[Versatz].empty())
            f.X = text(Versatz);
    }
    return std::optional(std::move(eingabe));
}

void schreibeErkennungskopf(Tabellenschreiber& schreiber)
{
    for (const auto& spalte : Radspalten)
        schreiber.text(std::string_view(spalte.first));
    for (const auto& spalte : Fahrzeugspalten)
        schreiber.text(std::string_view(spalte.first));
    schreiber.text(std::string_view(SchwelleSpalte));
}

// Writes eight cells whatever the result holds: three for the bicycle, four for the vehicle and
// one for the threshold, matching schreibeErkennungskopf. A null ergebnis gives eight empty cells,
// so the row keeps its width.
void schreibeErkennungszellen(Tabellenschreiber& schreiber, const Erkennungsergebnis* ergebnis)
{
    const Radergebnis* rad = ergebnis ? radVon(*ergebnis) : nullptr;
    for (const auto& spalte : Radspalten) {
        if (rad)
            spalte.second(schreiber, *rad);
        else
            schreiber.text(std::string_view());
    }
    const Fahrzeugergebnis* fahrzeug = ergebnis ? fahrzeugVon(*ergebnis) : nullptr;
    for (const auto& spalte : Fahrzeugspalten) {
        if (fahrzeug)
            spalte.second(schreiber, *fahrzeug);
        else
            schreiber.text(std::string_view());
    }
    if (ergebnis && ergebnis->vollstaendig())
        schreiber.zahl(ergebnis->schwelle_prozent);
    else
        schreiber.text(std::string_view());
}

} // namespace tarvel
