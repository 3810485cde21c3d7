// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf.h"

namespace tarvel {

// The code point at text[i], i moved past it; an invalid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) gives KeinUtf8Zeichen and moves i by one byte.
char32_t Utf8Zeichen(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned erstes = byte(i);
    if (erstes < 0x80) {
        ++i;
        return erstes;
    }
    std::size_t folge = 0;
    char32_t wert = 0;
    char32_t kleinster = 0;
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
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return KeinUtf8Zeichen;
        }
        wert = wert << 6 | (byte(i + k) & 0x3F);
    }
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
        ++i;
        return KeinUtf8Zeichen;
    }
    i += folge + 1;
    return wert;
}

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
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = Utf8Zeichen(utf8, i);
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

} // namespace tarvel
