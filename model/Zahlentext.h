// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Field texts to numbers and numbers to field texts, with the decimal and
// thousands separators passed in. Plain C++: no Qt, no C locale.

#include "Utf.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

struct Separatoren {
    char16_t dezimal = u'.';
    char16_t tausender = u',';
};

// Reading rules. A text that does not read fails with Fehler carrying
// "'<text>' ist kein gültiger Gleitkommawert" or "... Integerwert".
double LeseZahl(std::u16string_view text, Separatoren separatoren);
double LeseZahlOderNull(std::u16string_view text, Separatoren separatoren);  // empty text: 0
std::int32_t LeseGanzzahl(std::u16string_view text);
std::int32_t LeseGanzzahlOderNull(std::u16string_view text);  // empty text: 0

// The typing rules of a float field: whether typing or pasting turned `alt`
// into `neu` with digits, one leading minus and one decimal separator. A
// deletion is always allowed.
bool ErlaubteEingabe(std::u16string_view alt, std::u16string_view neu, char16_t dezimal);

// Output formats, from the value's 18-significant-digit decimal expansion.
// An infinity or NaN fails as the overflow or invalid operation behind it.
// What FormatInduktivitaet writes after the number, as the window shows it.
inline constexpr std::u16string_view Induktivitaetseinheit = u"uH";
std::u16string FormatInduktivitaet(double wert, Separatoren separatoren);  // 4 digits, 1 decimal, "uH"
// A text of FormatInduktivitaet without its unit, "169.7"; any other text as it is.
inline std::u16string_view ohneInduktivitaetseinheit(std::u16string_view text)
{
    if (text.ends_with(Induktivitaetseinheit))
        text.remove_suffix(Induktivitaetseinheit.size());
    return text;
}
std::u16string FormatFestDrei(double wert, Separatoren separatoren);       // 6 digits, 3 decimals
std::u16string FormatFestZwei(double wert, Separatoren separatoren);       // 6 digits, 2 decimals
std::u16string FormatFestEins(double wert, Separatoren separatoren);       // 6 digits, 1 decimal
std::u16string FormatGruppiertDrei(double wert, Separatoren separatoren);  // as FestDrei, grouped
// The fewest digits that read back as the same double, with '.' as the
// decimal point: for files and scripts. A value that is not finite gives
// "inf" or "nan".
std::string KuerzesteZahl(double wert);
// The same with the decimal separator passed in: a value a person typed,
// shown as typed.
std::u16string FormatKurz(double wert, Separatoren separatoren);

// Takes the separators like the other formats, to keep it apart from the Qt
// overload, and uses none: an integer is written without separators.
std::u16string FormatGanzzahl(std::int32_t wert, Separatoren separatoren);


} // namespace tarvel
