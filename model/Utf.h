// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts between UTF-16, as the fields hold them, and UTF-8, as files,
// messages and the command line carry them. Plain C++.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel {

// U+FFFD, what stands for an invalid sequence or a forbidden character.
inline constexpr std::string_view Utf8Ersatzzeichen = "\xEF\xBF\xBD";

// What Utf8Zeichen gives for an invalid sequence.
inline constexpr char32_t KeinUtf8Zeichen = 0xFFFFFFFF;

// The code point at text[i], i moved past it; an invalid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) gives KeinUtf8Zeichen and moves i
// by one byte.
char32_t Utf8Zeichen(std::string_view text, std::size_t& i);
void HaengeUtf8An(std::string& ziel, char32_t c);

// UTF-16 to UTF-8, unpaired surrogates as U+FFFD: for the texts put into messages.
std::string NachUtf8(std::u16string_view text);
// UTF-8 to UTF-16, each byte of an invalid sequence as U+FFFD.
std::u16string NachUtf16(std::string_view utf8);

// A text from a file or the command line as it may stand in a message on a
// terminal: control characters (C0 and C1, so no escape sequence), format
// characters (bidirectional overrides and isolates, zero widths), line and
// paragraph separators and invalid bytes become U+FFFD, and a long text is
// cut after `hoechstens` characters with "…".
std::string anzeigbar(std::string_view text, std::size_t hoechstens);

// A user's text as it goes on the sheet or into a table: control characters
// and explicit direction formatting (embeddings, overrides, isolates) taken
// out, so that nothing shows as a box or turns the text around; a tab, a
// line break or a line or paragraph separator becomes a space.
std::u16string ohneSteuerzeichen(std::u16string_view text);

} // namespace tarvel
