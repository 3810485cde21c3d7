// SPDX-License-Identifier: GPL-3.0-or-later
// Out of line: inlined with constant arguments, GCC 12 warns falsely about
// the strings' bounds.
#include "Blatttexte.h"

namespace tarvel::blatttext {

// Joins the fixed German wording of the loop sheet and its dialog with values that arrive as
// finished text. No function here formats or checks a number, so separators and rounding are
// settled by the caller. Each view is copied into a string, and the result owns its text and may
// outlive the arguments.
std::u16string Fuss(std::u16string_view version, std::u16string_view geometrie)
{
    return u"Tarvel " + std::u16string(version) + u" · " + std::u16string(geometrie);
}

std::u16string Ersteller(std::u16string_view version)
{
    return u"Tarvel " + std::u16string(version);
}

std::u16string Mass(std::u16string_view name, std::u16string_view wert)
{
    return std::u16string(name) + u" = " + std::u16string(wert) + u" mm";
}

std::u16string Windungen(std::u16string_view n)
{
    return u"n = " + std::u16string(n);
}

// The doubling is the caller's: 3 turns must arrive here as "6".
std::u16string Mittelschnitt(std::u16string_view doppelteWindungen)
{
    return u"2n = " + std::u16string(doppelteWindungen);
}

// The line break puts the length on a second line under the word.
std::u16string ZuleitungLaenge(std::u16string_view meter)
{
    return std::u16string(Zuleitung) + u"\n" + std::u16string(meter) + u" m";
}

std::u16string Luecke(std::u16string_view mm)
{
    return u"Lücke " + std::u16string(mm) + u" mm";
}

// The number `schleifen` only chooses the wording; the printed count is `anzahl`. With 1, both
// `anzahl` and `schaltung` are ignored, since a single loop has nothing to be connected to.
std::u16string Anordnung(std::int32_t schleifen, std::u16string_view anzahl, std::u16string_view schaltung,
                         std::u16string_view wicklung)
{
    const std::u16string wie =
        schleifen == 1 ? u"1 Schleife" : std::u16string(anzahl) + u" Schleifen " + std::u16string(schaltung);
    return wie + u" entlang der Fahrspur; Wicklung: " + std::u16string(wicklung);
}

std::u16string Mindestens(std::u16string_view wert)
{
    return u"ab " + std::u16string(wert);
}

// Each part gets its full stop here, so the parts are passed without one.
std::u16string Bewertung(std::u16string_view induktivitaet, std::u16string_view widerstand,
                         std::u16string_view isolation)
{
    return u"Bewertung. " + std::u16string(induktivitaet) + u". " + std::u16string(widerstand) + u". " +
           std::u16string(isolation) + u".";
}

std::u16string Beschriftung(std::u16string_view feld, std::u16string_view einheit)
{
    return std::u16string(feld) + u" (" + std::u16string(einheit) + u"):";
}

std::u16string Beschriftung(std::u16string_view feld)
{
    return std::u16string(feld) + u":";
}

// Adds no full stop, unlike NichtGeschrieben: the sentence ends as `grund` ends.
std::u16string KeinBlatt(std::u16string_view grund)
{
    return u"Kein Schleifenblatt: " + std::u16string(grund);
}

std::u16string NichtGeschrieben(std::u16string_view pfad, std::u16string_view grund)
{
    return u"Die Datei '" + std::u16string(pfad) + u"' kann nicht geschrieben werden: " + std::u16string(grund) +
           u".";
}

std::u16string Feldfehler(std::u16string_view feld, std::u16string_view grund)
{
    return u"Feld „" + std::u16string(feld) + u"“: " + std::u16string(grund);
}

std::u16string KeinDatum(std::u16string_view text)
{
    return u"'" + std::u16string(text) + u"' ist kein gültiges Datum (TT.MM.JJJJ)";
}

} // namespace tarvel::blatttext
