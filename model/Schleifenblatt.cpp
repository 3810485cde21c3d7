// SPDX-License-Identifier: GPL-3.0-or-later
// What the sheet shows of a computed loop, channel or detection, and the
// file name it suggests.
#include "Schleifenblatt.h"

#include "Blatttexte.h"
#include "Fehler.h"
#include "TarvelVersion.h"

#include <utility>

namespace tarvel {

namespace {

// Turns finished results into plain sheet structs and refuses an incomplete result by throwing
// before anything is copied. Both loop overloads start from blattDerSchleife; the channel overload
// then appends its inputs and replaces results, warnings, geometry and the values measurements are
// judged against. The detection section is built on its own and returned separately. Site,
// acceptance data and detection keep their defaults here, so a caller sets the site before asking
// for the file name, or the name goes without it.
bool asciiBuchstabeOderZiffer(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A size as it goes into a file name: ASCII letters, digits, '.', '-', '_'.
std::u16string namensteil(std::u16string_view text)
{
    std::u16string teil;
    for (char16_t c : text) {
        // Must come before the test below: "12,5" becomes "12.5".
        if (c == u',')
            c = u'.';
        // Anything else is dropped without a substitute, unlike in ortsteil: "1 000" gives "1000".
        if (asciiBuchstabeOderZiffer(c) || c == u'.' || c == u'-' || c == u'_')
            teil += c;
    }
    return teil;
}

// The site as it goes into a file name: German letters spelled out, every
// run of other characters one '_', at most 40 characters.
std::u16string ortsteil(std::u16string_view einbauort)
{
    // Matched by single UTF-16 units: an umlaut typed as base letter plus combining mark is not
    // found here, so the letter stays and the mark counts as a separator.
    static const std::pair<char16_t, std::u16string_view> umschrift[] = {
        {u'ä', u"ae"}, {u'ö', u"oe"}, {u'ü', u"ue"}, {u'Ä', u"Ae"}, {u'Ö', u"Oe"}, {u'Ü', u"Ue"}, {u'ß', u"ss"},
    };
    std::u16string teil;
    for (const char16_t c : einbauort) {
        std::u16string zeichen;
        for (const auto& [buchstabe, ersatz] : umschrift)
            if (c == buchstabe)
                zeichen = ersatz;
        if (zeichen.empty() && asciiBuchstabeOderZiffer(c))
            zeichen = c;
        // Still empty means a separator. It is written only after a kept character, so leading
        // ones vanish and runs collapse: "Hauptstraße, Spur 2" becomes "Hauptstrasse_Spur_2".
        if (zeichen.empty()) {
            if (!teil.empty() && teil.back() != u'_')
                teil += u'_';
        } else {
            teil += zeichen;
        }
    }
    // Counts the spelled-out text, so "ß" takes two places. All of it is ASCII by now, and the cut
    // cannot split a surrogate pair.
    if (teil.size() > 40)
        teil.resize(40);
    // After the cut, which can itself leave a '_' at the end; the file name adds its own. A site
    // of separators alone ends up empty.
    while (!teil.empty() && teil.back() == u'_')
        teil.pop_back();
    return teil;
}

Fehler keinBlatt(std::u16string_view grund)
{
    return Fehler(FehlerArt::KeinSchleifenblatt, blatttext::KeinBlatt(grund));
}

std::u16string zweistellig(unsigned wert)
{
    // Keeps the last two digits: 5 gives "05", 123 gives "23".
    return {static_cast<char16_t>(u'0' + wert / 10 % 10), static_cast<char16_t>(u'0' + wert % 10)};
}

// The loop's part of either sheet.
Schleifenblatt blattDerSchleife(const Schleifenergebnis& ergebnis, const Ortszeit& zeitpunkt)
{
    Schleifenblatt blatt;
    blatt.form = ergebnis.form;
    blatt.bauform = ergebnis.bauform;
    // The centre slot carries the wires of both halves, so 3 turns are labelled with 6.
    if (ergebnis.bauform == Bauform::Quadrupol && ergebnis.windungen)
        blatt.mittelschnitt = blatttext::Mittelschnitt(FormatGanzzahl(2 * *ergebnis.windungen, {}));
    blatt.s1_mm = ergebnis.masse.S1;
    blatt.s2_mm = ergebnis.masse.S2;
    blatt.d_mm = ergebnis.masse.D;
    blatt.s1 = ergebnis.S1Text;
    blatt.s2 = ergebnis.S2Text;
    blatt.d = ergebnis.DText;
    blatt.windungen = ergebnis.windungenText;
    blatt.zeitpunkt = zeitpunkt;
    blatt.eingaben = ergebnis.eingaben;
    blatt.ergebnisse = ergebnis.zeilen;
    blatt.warnungen = ergebnis.warnungen;
    const std::string_view version = Programmversion;
    // Widens char by char, which is right only while the version is ASCII.
    blatt.version.assign(version.begin(), version.end());
    blatt.geometrie = ergebnis.geometrie;
    blatt.zuleitung = ergebnis.zuleitungText;
    // The loop's own values; the channel overload overwrites them afterwards.
    const Vergleichswerte werte = vergleichswerteFuer(ergebnis, nullptr);
    blatt.detektor_uH = werte.detektor_uH;
    blatt.widerstandGesamt_ohm = werte.widerstandGesamt_ohm;
    blatt.separatoren = ergebnis.separatoren;
    return blatt;
}

} // namespace

Vergleichswerte vergleichswerteFuer(const Schleifenergebnis& schleife, const Kanalergebnis* kanal)
{
    if (kanal == nullptr)
        return {schleife.detektor_uH, schleife.widerstandGesamt};
    // With a channel, a value it lacks stays empty; the loop's is not put in its place.
    return {kanal->werte ? std::optional(kanal->werte->detektor_uH) : std::nullopt, kanal->widerstand_ohm};
}

std::u16string FormatTag(std::chrono::year_month_day tag)
{
    const int jahr = static_cast<int>(tag.year());
    std::u16string jahrText;
    // Pads to four digits: 987 gives "0987", and year 0 gives "0000".
    for (int rest = jahr < 0 ? -jahr : jahr; rest > 0 || jahrText.size() < 4; rest /= 10)
        jahrText.insert(jahrText.begin(), static_cast<char16_t>(u'0' + rest % 10));
    // After the padding, so the sign does not count as a digit: -44 gives "-0044".
    if (jahr < 0)
        jahrText.insert(jahrText.begin(), u'-');
    return zweistellig(static_cast<unsigned>(tag.day())) + u'.' + zweistellig(static_cast<unsigned>(tag.month())) +
           u'.' + jahrText;
}

std::u16string FormatOrtszeit(const Ortszeit& zeit)
{
    return FormatTag(zeit.tag) + u' ' + zweistellig(static_cast<unsigned>(zeit.stunde)) + u':' +
           zweistellig(static_cast<unsigned>(zeit.minute));
}

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const Ortszeit& zeitpunkt)
{
    // Warnings do not block a sheet; a field that did not read, a message or a missing field value
    // does.
    if (!ergebnis.vollstaendig())
        throw keinBlatt(ergebnis.grund());
    return blattDerSchleife(ergebnis, zeitpunkt);
}

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& schleife, const Kanalergebnis& kanal,
                                  const Ortszeit& zeitpunkt)
{
    if (!kanal.vollstaendig())
        throw keinBlatt(kanal.grund);
    Schleifenblatt blatt = blattDerSchleife(schleife, zeitpunkt);
    // Appended, so the loop's inputs stay first; results and warnings below are replaced instead.
    blatt.eingaben.insert(blatt.eingaben.end(), kanal.eingaben.begin(), kanal.eingaben.end());
    blatt.ergebnisse = kanal.zeilen;
    blatt.warnungen = kanal.warnungen;
    // The loop's sizes are in the inputs.
    blatt.geometrie = kanal.erlaeuterung;
    const Vergleichswerte werte = vergleichswerteFuer(schleife, &kanal);
    blatt.detektor_uH = werte.detektor_uH;
    blatt.widerstandGesamt_ohm = werte.widerstandGesamt_ohm;
    // Setting this also switches the suggested file name to its "Kanal_" form.
    blatt.kanal = Kanalblatt{.schleifen = kanal.schleifen,
                             .luecke_mm = kanal.luecke_mm,
                             .luecke = kanal.lueckeText,
                             .schaltung = kanal.schaltung,
                             .wicklung = kanal.wicklung};
    return blatt;
}

Erkennungsblatt erkennungsblattFuer(const Erkennungsergebnis& erkennung)
{
    if (!erkennung.vollstaendig())
        throw keinBlatt(erkennung.grund);
    Erkennungsblatt blatt{.rad = erkennung.radDiagramm,
                          .fahrzeuge = erkennung.fahrzeugDiagramm,
                          .zeilen = erkennung.zeilen,
                          .fahrzeugnamen = {},
                          .warnungen = erkennung.warnungen};
    // Same order as the vehicles' results, because names and rows are matched by position.
    for (const Fahrzeugergebnis& fahrzeug : erkennung.fahrzeuge)
        blatt.fahrzeugnamen.emplace_back(name(fahrzeug.art));
    return blatt;
}

std::u16string vorgeschlagenerDateiname(const Schleifenblatt& blatt)
{
    // A quadrupole has the rectangular form and so is named by S1 and S2 too.
    const std::u16string masse = blatt.form == Schleifenform::Rund
                                     ? u"D" + namensteil(blatt.d)
                                     : namensteil(blatt.s1) + u"x" + namensteil(blatt.s2);
    const std::u16string ort = ortsteil(blatt.einbauort);
    const std::u16string art = blatt.kanal ? u"Kanal_" : u"Schleife_";
    const std::u16string anzahl = blatt.kanal ? FormatGanzzahl(blatt.kanal->schleifen, {}) + u"_Schleifen_" : u"";
    // An empty site takes its '_' along. Four loops at "Nord" give
    // "Kanal_Nord_4_Schleifen_2000x2000_n3.pdf".
    return art + (ort.empty() ? u"" : ort + u'_') + anzahl + masse + u"_n" + namensteil(blatt.windungen) + u".pdf";
}

} // namespace tarvel
