// SPDX-License-Identifier: GPL-3.0-or-later
#include "Anlage.h"

#include "Blatttexte.h"
#include "Zahlentext.h"

#include <string>

namespace tarvel {

namespace {

// Turns a loop's sheet and its measurements into a row of finished texts, and tallies the verdicts
// of a whole site. anlagenzeileFuer builds the row, leaving a cell empty where its value is
// missing, and fuegeHinzu takes the row over and counts its verdict. Zaehlung then prints the
// number of rows beside the three counters; they add up as long as rows enter through fuegeHinzu
// alone.
std::u16string zahl(std::size_t wert)
{
    // Decimal digits are plain ASCII, so each char widens to the same UTF-16 unit.
    const std::string text = std::to_string(wert);
    return {text.begin(), text.end()};
}

std::u16string mitEinheit(const std::optional<double>& wert, Separatoren sep, std::u16string_view einheit)
{
    if (!wert)
        return {};
    return FormatKurz(*wert, sep) + u' ' + std::u16string(einheit);
}

// A channel of 2 loops of 1000 by 2000 gives "Kanal 2 × Rechteck 1000 × 2000"; without a channel
// the text starts at the form.
std::u16string formUndMasse(const Schleifenblatt& blatt)
{
    std::u16string text;
    if (blatt.kanal)
        text = std::u16string(anlagentext::Kanal) + u' ' + zahl(static_cast<std::size_t>(blatt.kanal->schleifen)) +
               u" × ";
    if (blatt.form == Schleifenform::Rund)
        return text + std::u16string(anlagentext::Rund) + u" D " + blatt.d;
    return text + std::u16string(blatt.bauform == Bauform::Quadrupol ? anlagentext::Quadrupol : anlagentext::Rechteck) + u' ' + blatt.s1 +
           u" × " + blatt.s2;
}

} // namespace

Anlagenzeile anlagenzeileFuer(const Schleifenblatt& blatt, std::u16string_view bezeichnung)
{
    const Separatoren sep = blatt.separatoren;
    const Abnahme& a = blatt.abnahme;
    Anlagenzeile zeile;
    zeile.bezeichnung = bezeichnung;
    zeile.schleife = formUndMasse(blatt);
    zeile.windungen = blatt.windungen;
    zeile.zuleitung = blatt.zuleitung.empty() ? std::u16string() : blatt.zuleitung + u" m";
    if (blatt.detektor_uH)
        zeile.berechnetL = FormatFestZwei(*blatt.detektor_uH, sep) + u' ' + std::u16string(blatttext::Mikrohenry);
    zeile.gemessenL = mitEinheit(a.gemessenL_uH, sep, blatttext::Mikrohenry);
    // Both numbers are needed for a deviation, and the judgement itself may still give none; the
    // cell then stays empty.
    if (a.gemessenL_uH && blatt.detektor_uH)
        if (const auto urteil = beurteileInduktivitaet(*a.gemessenL_uH, *blatt.detektor_uH))
            zeile.abweichungL = abweichungText(*urteil, sep);
    zeile.gemessenR = mitEinheit(a.gemessenR_ohm, sep, zeichen(Einheit::Ohm));
    if (blatt.widerstandGesamt_ohm)
        zeile.berechnetR = FormatFestDrei(*blatt.widerstandGesamt_ohm, sep) + u' ' + std::u16string(zeichen(Einheit::Ohm));
    zeile.isolation = mitEinheit(a.isolation_MOhm, sep, blatttext::Megaohm);
    // The verdict is reached from the numbers, not from the rounded texts above.
    zeile.bestanden = beurteileAbnahme(a, {blatt.detektor_uH, blatt.widerstandGesamt_ohm}, sep).bestanden;
    return zeile;
}

void fuegeHinzu(Anlagenuebersicht& uebersicht, Anlagenzeile zeile)
{
    // An empty verdict must be tested before it is dereferenced: none and false are counted apart.
    if (!zeile.bestanden)
        ++uebersicht.nichtGemessen;
    else if (*zeile.bestanden)
        ++uebersicht.bestanden;
    else
        ++uebersicht.nichtBestanden;
    uebersicht.zeilen.push_back(std::move(zeile));
}

namespace anlagentext {

std::u16string Zaehlung(const Anlagenuebersicht& u)
{
    return u"Schleifen: " + zahl(u.zeilen.size()) + u" · bestanden: " + zahl(u.bestanden) + u" · nicht bestanden: " +
           zahl(u.nichtBestanden) + u" · nicht gemessen: " + zahl(u.nichtGemessen);
}

std::u16string Seite(std::size_t seite, std::size_t seiten)
{
    return u"Seite " + zahl(seite) + u" von " + zahl(seiten);
}

} // namespace anlagentext

} // namespace tarvel
