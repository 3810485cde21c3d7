// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf.h"

#include <algorithm>
#include <iterator>

namespace tarvel {

// The code point at text[i], i moved past it; an invalid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) gives KeinUtf8Zeichen and moves i by one byte.
char32_t Utf8Zeichen(std::string_view text, std::size_t& i)
{
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 on would then compare
    // as negative. i must be below text.size(); this is not checked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned erstes = byte(i);
    if (erstes < 0x80) {
        ++i;
        return erstes;
    }
    std::size_t folge = 0;
    char32_t wert = 0;
    char32_t kleinster = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they land in the last branch together with
    // stray continuation bytes and 0xF5 to 0xFF.
    if (erstes >= 0xC2 && erstes <= 0xDF) {
        folge = 1;
        wert = erstes & 0x1F;
        kleinster = 0x80;
    } else if (erstes >= 0xE0 && erstes <= 0xEF) {
        folge = 2;
        wert = erstes & 0x0F;
        kleinster = 0x800;
    } else if (erstes >= 0xF0 && erstes <= 0xF4) {
        folge = 3;
        wert = erstes & 0x07;
        kleinster = 0x10000;
    } else {
        ++i;
        return KeinUtf8Zeichen;
    }
    for (std::size_t k = 1; k <= folge; ++k) {
        // The length is tested before the byte is read. Moving on by just one byte lets the byte
        // that broke the sequence be read afresh: 0xC3 followed by "A" gives one invalid result,
        // then "A".
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return KeinUtf8Zeichen;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
        wert = wert << 6 | (byte(i + k) & 0x3F);
    }
    // The ranges of the first byte alone still let through E0 80 80 (overlong), ED A0 80 (the
    // surrogate 0xD800) and F4 90 80 80 (0x110000).
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
        ++i;
        return KeinUtf8Zeichen;
    }
    i += folge + 1;
    return wert;
}

// Does not check `c`: callers must replace KeinUtf8Zeichen and surrogates beforehand. U+00E4, for
// example, gives C3 A4.
void HaengeUtf8An(std::string& ziel, char32_t c)
{
    if (c < 0x80) {
        ziel += static_cast<char>(c);
    } else if (c < 0x800) {
        ziel += static_cast<char>(0xC0 | c >> 6);
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        ziel += static_cast<char>(0xE0 | c >> 12);
        ziel += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | c >> 18);
        ziel += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        ziel += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string NachUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The second unit is used up here,
            // so i takes an extra step.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        HaengeUtf8An(utf8, c);
    }
    return utf8;
}

std::u16string NachUtf16(std::string_view utf8)
{
    std::u16string text;
    // Enough in every case: four bytes give at most two units when valid, and an invalid byte
    // gives one.
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = Utf8Zeichen(utf8, i);
        // Has to come before the test for 0x10000, as KeinUtf8Zeichen is larger and would be split
        // into a surrogate pair.
        if (c == KeinUtf8Zeichen)
            c = 0xFFFD;
        if (c >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
    }
    return text;
}

namespace {

// The control (Cc) and format (Cf) characters and the line and paragraph
// separators, as ranges of code points.
struct Bereich {
    // Both ends belong to the range.
    char32_t von, bis;
};
constexpr Bereich Unanzeigbar[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// Looks through the whole table, so the order of its ranges does not matter.
bool unanzeigbar(char32_t c)
{
    // Without std::ranges: the browser edition's C++ library lacks its algorithms.
    return std::any_of(std::begin(Unanzeigbar), std::end(Unanzeigbar),
                       [c](const Bereich& b) { return c >= b.von && c <= b.bis; });
}

} // namespace

std::string anzeigbar(std::string_view text, std::size_t hoechstens)
{
    std::string ergebnis;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++zeichen) {
        // Tested before the next character is read, so a text of exactly `hoechstens` characters
        // gets no "…". Each invalid byte counts as one character.
        if (zeichen == hoechstens) {
            ergebnis += "…";
            break;
        }
        const char32_t c = Utf8Zeichen(text, i);
        if (c == KeinUtf8Zeichen || unanzeigbar(c))
            ergebnis += Utf8Ersatzzeichen;
        else
            HaengeUtf8An(ergebnis, c);
    }
    return ergebnis;
}

std::u16string ohneSteuerzeichen(std::u16string_view text)
{
    std::u16string ergebnis;
    ergebnis.reserve(text.size());
    // Going unit by unit is enough: all characters looked for fit in one unit, and surrogates pass
    // through unchanged.
    for (const char16_t c : text) {
        const bool leerraum = (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0x2028 || c == 0x2029;
        const bool steuer = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
                            (c >= 0x2066 && c <= 0x2069);
        // Must be asked before `steuer`, which also covers tab, line breaks and 0x85 and would
        // drop them, joining the words on either side. A CRLF becomes two spaces.
        if (leerraum)
            ergebnis += u' ';
        else if (!steuer)
            ergebnis += c;
    }
    return ergebnis;
}

} // namespace tarvel
