// SPDX-License-Identifier: GPL-3.0-or-later
#include "GerechneteSchleife.h"

#include "Aufrufmeldungen.h"
#include "Kommandozeile.h"
#include "Meldungen.h"
#include "QtText.h"
#include "Windungssuche.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <utility>

namespace tarvel {

namespace {

// Computes one loop from its typed texts and tells the outcome as JSON or as text. rechneEingabe
// adapts the decimal points on copies and hands them to tippeUndRechne, which types the loop,
// computes it and then derives the channel and the detection from its result. The finished
// GerechneteSchleife carries everything onwards: gerechnet, hauptmeldung and warumNichtGerechnet
// judge it, while alsJson and alsText render it without computing again. The channel's part of the
// JSON is merged into the loop's object, so it has to come after that object is built.
QJsonValue zahl(const std::optional<double>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

QJsonValue anzahl(const std::optional<std::int32_t>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

// An empty text counts as no message and becomes null. The fields in "eingaben" do not pass
// through here and keep an empty text as it is.
QJsonValue text(const std::u16string& wert)
{
    return wert.empty() ? QJsonValue() : QJsonValue(qt(wert));
}

QString formName(Bauform form)
{
    // Without a default label a compiler that checks enum switches can point here when a Bauform
    // is added. Rund leaves the switch for the last return, so the function returns a name on
    // every path.
    switch (form) {
    case Bauform::Rechteck:
        return QStringLiteral("rechteck");
    case Bauform::Quadrupol:
        return QStringLiteral("quadrupol");
    case Bauform::Rund:
        break;
    }
    return QStringLiteral("rund");
}

// n as typed, or as the turns search found it; none where it found none.

std::optional<std::u16string> windungenText(const Schleifenergebnis& e)
{
    // Fehlt is the text that stands for a missing count, so it is treated like an empty one and
    // ends as null in the JSON.
    if (e.windungenText.empty() || e.windungenText == Fehlt)
        return std::nullopt;
    return e.windungenText;
}

QJsonObject eingabenJson(const GerechneteSchleife& s)
{
    QJsonObject eingaben;
    // The fields are read from the window as typed. The count n is the exception: it comes from
    // the result, since a turns search finds it only while computing.
    const Spulenmodell& f = s.fenster;
    auto feld = [&](const char* name, Feld welches) { eingaben.insert(QLatin1String(name), qt(f.text(welches))); };
    // The shape decides the keys: a rectangular window gives S1 and S2 and no D, the other gives D
    // alone.
    if (f.form() == Schleifenform::Rechteck) {
        feld("S1", Feld::Edit_S1);
        feld("S2", Feld::Edit_S2);
    } else {
        feld("D", Feld::SP_D);
    }
    feld("d", Feld::Edit_d);
    feld("F", Feld::Quer);
    feld("S", Feld::Edit_DD);
    const auto n = windungenText(s.ergebnis);
    eingaben.insert(QStringLiteral("n"), n ? QJsonValue(qt(*n)) : QJsonValue());
    feld("zuleitung", Feld::Zuleitung);
    return eingaben;
}

// The channel's inputs and values beside the loop's; its warnings among the

// loop's.

void fuegeKanalHinzu(QJsonObject& json, const Kanalergebnis& k)
{
    // toObject returns a copy, so the changed object must be inserted again below, or the
    // channel's inputs would be lost.
    QJsonObject eingaben = json.value(QStringLiteral("eingaben")).toObject();
    eingaben.insert(QStringLiteral("schleifen"), qt(k.schleifenText));
    eingaben.insert(QStringLiteral("luecke"), qt(k.lueckeText));
    eingaben.insert(QStringLiteral("schaltung"), qt(wort(k.schaltung)));
    eingaben.insert(QStringLiteral("wicklung"), qt(wort(k.wicklung)));
    json.insert(QStringLiteral("eingaben"), eingaben);

    const std::optional<Kanalwerte>& w = k.werte;
    // One loop has no neighbour, so mutual inductance and coupling stay null and the first entry
    // of gegeninduktivitaet_uH is not read. With two loops or more, that entry is the value told.
    const bool nachbarn = w && w->schleifen > 1;
    QJsonArray empfindlichkeit;
    // Testing w in the loop's condition keeps a channel without values from being dereferenced;
    // the array then stays empty and is told as null.
    for (std::int32_t j = 0; w && j < w->schleifen; ++j)
        empfindlichkeit.append(w->empfindlichkeit[static_cast<std::size_t>(j)]);
    json.insert(QStringLiteral("kanal_uH"), w ? QJsonValue(w->detektor_uH) : QJsonValue());
    json.insert(QStringLiteral("schleife_uH"), w ? QJsonValue(w->schleife_uH) : QJsonValue());
    json.insert(QStringLiteral("gegeninduktivitaet_uH"), nachbarn ? QJsonValue(w->gegeninduktivitaet_uH[0]) : QJsonValue());
    json.insert(QStringLiteral("kopplung"), nachbarn ? QJsonValue(w->kopplung) : QJsonValue());
    json.insert(QStringLiteral("empfindlichkeit"), w ? QJsonValue(empfindlichkeit) : QJsonValue());

    // Takes the loop's warnings out and appends the channel's, so the loop's come first. alsJson
    // must have filled "warnungen" before the call.
    QJsonArray warnungen = json.value(QStringLiteral("warnungen")).toArray();
    for (const auto& warnung : k.warnungen)
        warnungen.append(qt(warnung));
    json.insert(QStringLiteral("warnungen"), warnungen);
}

} // namespace

GerechneteSchleife tippeUndRechne(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                  const std::optional<Kanaleingabe>& kanal,
                                  const std::optional<Erkennungseingabe>& erkennung)
{
    Eingetippt eingetippt = tippeEin(eingabe, separatoren);
    // The presence of n picks the computation: given, the inductance is computed; absent, the
    // count is searched. The quadrupole flag goes before the form, because a quadrupole is typed
    // into the rectangular window and the form alone would not tell it.
    Schleifenergebnis e =
        rechneSchleife(eingetippt.fenster, eingabe.n ? Rechenart::Induktivitaet : Rechenart::Windungssuche,
                       eingabe.quadrupol ? Bauform::Quadrupol : bauformVon(eingabe.form));
    // What typing the wire showed comes first among the window's messages.
    e.meldungen.insert(e.meldungen.begin(), eingetippt.meldungen.begin(), eingetippt.meldungen.end());
    // The channel and the detection both take the loop's result, so they can only follow
    // rechneSchleife. What was not asked for stays empty, which gerechnet does not count as a
    // failure.
    std::optional<Kanalergebnis> k;
    if (kanal)
        k = rechneKanal(e, *kanal);
    std::optional<GerechneteErkennung> erk;
    if (erkennung)
        erk = GerechneteErkennung{*erkennung, rechneErkennung(e, *erkennung)};
    // The values follow the order of the fields in GerechneteSchleife. They are moved, so nothing
    // may read the locals after this.
    return {std::move(eingetippt.fenster), std::move(e), std::move(k), std::move(erk)};
}

std::string jsonText(const GerechneteSchleife& s)
{
    return QJsonDocument(alsJson(s)).toJson(QJsonDocument::Indented).toStdString();
}

std::u16string hauptmeldung(const GerechneteSchleife& s)
{
    // The first reason found wins. The channel and the detection are computed from the loop, so
    // the loop's message goes before theirs.
    std::u16string haupt = s.ergebnis.hauptmeldung();
    if (haupt.empty() && s.kanal)
        haupt = s.kanal->grund;
    if (haupt.empty() && s.erkennung)
        haupt = s.erkennung->ergebnis.grund;
    return haupt;
}

std::u16string warumNichtGerechnet(const GerechneteSchleife& s)
{
    if (gerechnet(s))
        return {};
    if (std::u16string haupt = hauptmeldung(s); !haupt.empty())
        return haupt;
    // Reached when no main message exists although the loop does not count. The field
    // computation's message is next in line, and the fixed warning covers the loop that gerechnet
    // rejects as too weak without a message.
    if (!s.ergebnis.feldMeldung.empty())
        return s.ergebnis.feldMeldung;
    return std::u16string(meldung::WarnungExaktKeine);
}

GerechneteSchleife rechneEingabe(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                 const std::optional<Kanaleingabe>& kanal,
                                 const std::optional<Erkennungseingabe>& erkennung)
{
    // Changes the text in place: with a decimal comma "2.5" becomes "2,5". Other characters stay,
    // and with a decimal point nothing changes.
    auto tippe = [&](std::u16string& text) {
        for (char16_t& c : text)
            if (c == u'.')
                c = separatoren.dezimal;
    };
    // Works on copies, so the caller's input keeps its points. The counts n and schleifen are
    // whole numbers and are left as they are.
    Schleifeneingabe getippt = eingabe;
    for (std::u16string* text : {&getippt.S1, &getippt.S2, &getippt.D})
        tippe(*text);
    for (std::optional<std::u16string>* text : {&getippt.d, &getippt.F, &getippt.S, &getippt.zuleitung})
        if (*text)
            tippe(**text);
    std::optional<Kanaleingabe> kanalGetippt = kanal;
    if (kanalGetippt)
        tippe(kanalGetippt->luecke);
    std::optional<Erkennungseingabe> erkennungGetippt = erkennung;
    // The pointer leads into the copy erkennungGetippt, so the changes below reach what is handed
    // on.
    if (Erkennungseingabe* e = erkennungGetippt ? &*erkennungGetippt : nullptr) {
        for (std::u16string* text : {&e->felge, &e->tiefe, &e->schwelle})
            tippe(*text);
        if (e->spur)
            tippe(*e->spur);
        for (Fahrzeugeingabe& f : e->fahrzeuge)
            for (std::u16string* text : {&f.B, &f.L, &f.H, &f.X})
                tippe(*text);
    }
    return tippeUndRechne(getippt, separatoren, kanalGetippt, erkennungGetippt);
}

bool gerechnet(const Schleifenergebnis& e)
{
    // Whether or not the formula warned of it too.
    const bool zuSchwach = e.exaktZuSchwach || (e.exakt_uH && *e.exakt_uH < MindestInduktivitaet);
    // A weak loop alone is no failure. At 90 µH, under the limit of 120 µH, it still counts as
    // long as exaktKeine is false; only both together reject it.
    return e.vollstaendig() && !(zuSchwach && e.exaktKeine);
}

bool gerechnet(const GerechneteSchleife& s)
{
    return gerechnet(s.ergebnis) && (!s.kanal || s.kanal->vollstaendig()) &&
           (!s.erkennung || s.erkennung->ergebnis.vollstaendig());
}

QJsonObject alsJson(const GerechneteSchleife& s)
{
    const Schleifenergebnis& e = s.ergebnis;
    QJsonArray warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen.append(qt(warnung));
    QJsonObject json = {
        {QStringLiteral("form"), formName(e.bauform)},
        {QStringLiteral("eingaben"), eingabenJson(s)},
        {QStringLiteral("windungen"), anzahl(e.windungen)},
        {QStringLiteral("formel_uH"), zahl(e.formel_uH)},
        {QStringLiteral("exakt_uH"), zahl(e.exakt_uH)},
        {QStringLiteral("abweichung_prozent"), zahl(e.abweichung_prozent)},
        {QStringLiteral("windungen_formel"), anzahl(e.windungenFormel)},
        {QStringLiteral("windungen_exakt"), anzahl(e.windungenExakt)},
        {QStringLiteral("widerstand_spule_ohm"), zahl(e.widerstandSpule)},
        {QStringLiteral("widerstand_gesamt_ohm"), zahl(e.widerstandGesamt)},
        {QStringLiteral("zuleitung_uH"), zahl(e.zuleitung_uH)},
        {QStringLiteral("detektor_uH"), zahl(e.detektor_uH)},
        {QStringLiteral("schleifenanteil_prozent"), zahl(e.schleifenanteil_prozent)},
        {QStringLiteral("warnungen"), warnungen},
        {QStringLiteral("meldung"), text(hauptmeldung(s))},
        {QStringLiteral("meldung_feldrechnung"), text(e.feldMeldung)},
    };
    // Comes after json is built, because fuegeKanalHinzu reads "eingaben" and "warnungen" out of
    // it and writes them back.
    if (s.kanal)
        fuegeKanalHinzu(json, *s.kanal);
    if (s.erkennung) {
        // The inputs are taken out as a copy and put back once extended. The detection's warnings
        // stay inside "erkennung" and do not join the loop's, as the channel's do.
        QJsonObject eingaben = json.value(QStringLiteral("eingaben")).toObject();
        fuegeEingabenHinzu(eingaben, s.erkennung->eingabe);
        json.insert(QStringLiteral("eingaben"), eingaben);
        json.insert(QStringLiteral("erkennung"), alsJson(*s.erkennung));
    }
    return json;
}

QString alsText(const Schleifenergebnis& e)
{
    const std::u16string_view kopf = e.bauform == Bauform::Quadrupol ? name(Bauform::Quadrupol)
                                      : e.bauform == Bauform::Rechteck ? aufrufmeldung::RechteckigeSchleife
                                                                       : aufrufmeldung::RundeSchleife;
    QString text = qt(kopf) + u'\n';
    auto zeilen = [&](const std::vector<Zeile>& liste) {
        for (const auto& zeile : liste)
            text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.wert) + u'\n';
    };
    zeilen(e.eingaben);
    // After an input that does not read there is nothing computed to show: the text ends with the
    // inputs and this message.
    if (e.lesefehler)
        return text + qt(aufrufmeldung::Meldung) + qt(e.lesefehler->text(e.form)) + u'\n';
    text += u'\n';
    zeilen(e.zeilen);
    for (const auto& warnung : e.warnungen)
        text += qt(aufrufmeldung::Warnung) + qt(warnung) + u'\n';
    // Remembers whether one of the messages has already told the field computation's reason, so
    // that the reason is not printed a second time below.
    bool grundGenannt = false;
    for (const Meldung& meldung : e.meldungen) {
        text += qt(aufrufmeldung::Meldung) + qt(e.erklaert(meldung)) + u'\n';
        grundGenannt = grundGenannt || e.grundVorFehler(meldung);
    }
    if (!e.feldMeldung.empty() && !grundGenannt)
        text += qt(aufrufmeldung::MeldungDerFeldrechnung) + qt(e.feldMeldung) + u'\n';
    return text + qt(e.geometrie) + u'\n';
}

QString alsText(const GerechneteSchleife& s)
{
    QString text = alsText(s.ergebnis);
    // The detection's block stands between the loop's and the channel's.
    if (s.erkennung)
        text += u'\n' + alsText(*s.erkennung);
    if (!s.kanal)
        return text;
    const Kanalergebnis& k = *s.kanal;
    text += u'\n' + qt(aufrufmeldung::Detektorkanal) + u'\n';
    // The list holds pointers, so the two vectors of lines are walked without being copied.
    for (const auto& liste : {&k.eingaben, &k.zeilen})
        for (const auto& zeile : *liste)
            text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.wert) + u'\n';
    for (const auto& warnung : k.warnungen)
        text += qt(aufrufmeldung::Warnung) + qt(warnung) + u'\n';
    if (!k.grund.empty())
        text += qt(aufrufmeldung::Meldung) + qt(k.grund) + u'\n';
    return text;
}

} // namespace tarvel
