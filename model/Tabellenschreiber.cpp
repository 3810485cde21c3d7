// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabelle.h"

#include "Utf.h"

#include <cmath>

namespace tarvel {

// Appends cells to m_ausgabe, each starting with zellAnfang(), which puts the separator before
// every cell but the first of a line. Numbers are checked first and fall back to text() when their
// syntax does not fit; text() does the quoting and replaces bad bytes. zeilenende() must close
// each row, as it resets the flag that zellAnfang() reads.
void Tabellenschreiber::zellAnfang()
{
    if (!m_zeilenAnfang)
        m_ausgabe += m_format.trenner;
    m_zeilenAnfang = false;
}

void Tabellenschreiber::text(std::string_view utf8)
{
    zellAnfang();
    // Only spaces are skipped, because a tab itself counts as the start of a formula. For an empty
    // or all-blank text this is npos, which must not be used as an index.
    const std::size_t erstes = utf8.find_first_not_of(' ');
    const bool formel = erstes != std::string_view::npos && std::string_view("=+-@\t\r").find(utf8[erstes]) != std::string_view::npos;
    const char besondere[] = {m_format.trenner, '"', '\r', '\n'};
    // The array has no terminating NUL, so its length is passed along.
    const bool zitat = formel || utf8.find_first_of(std::string_view(besondere, sizeof besondere)) != std::string_view::npos;
    if (zitat)
        m_ausgabe += '"';
    if (formel)
        m_ausgabe += '\'';
    // Runs of bytes that go out as they are, copied at once.
    std::size_t lauf = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t anfang = i;
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // An invalid sequence moves i by one byte, so each bad byte gets a U+FFFD of its own.
        const char32_t c = byte < 0x80 ? utf8[i++] : Utf8Zeichen(utf8, i);
        if (c != KeinUtf8Zeichen && c != 0 && c != '"')
            continue;
        // For a"b the quote is found at index 1: "a" is copied, the doubled quote added, and lauf
        // becomes 2, so that the append after the loop brings "b".
        m_ausgabe.append(utf8.substr(lauf, anfang - lauf));
        m_ausgabe += c == '"' ? std::string_view("\"\"") : Utf8Ersatzzeichen;
        lauf = i;
    }
    m_ausgabe.append(utf8.substr(lauf));
    if (zitat)
        m_ausgabe += '"';
}

void Tabellenschreiber::text(std::u16string_view text)
{
    this->text(NachUtf8(text));
}

void Tabellenschreiber::zahl(std::string_view zahl)
{
    const auto istZiffer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const auto ziffern = [&] {
        const std::size_t anfang = i;
        while (i < zahl.size() && istZiffer(zahl[i]))
            ++i;
        return i - anfang;
    };
    if (i < zahl.size() && (zahl[i] == '-' || zahl[i] == '+'))
        ++i;
    // Digits on both sides of the separator are counted together: "5." and ".5" pass, a lone "."
    // does not.
    std::size_t mantisse = ziffern();
    std::size_t trennerBei = std::string_view::npos;
    if (i < zahl.size() && (zahl[i] == '.' || zahl[i] == m_format.dezimal())) {
        trennerBei = i++;
        mantisse += ziffern();
    }
    bool gueltig = mantisse > 0;
    if (gueltig && i < zahl.size() && (zahl[i] == 'e' || zahl[i] == 'E')) {
        ++i;
        if (i < zahl.size() && (zahl[i] == '+' || zahl[i] == '-'))
            ++i;
        gueltig = ziffern() > 0;
    }
    if (!gueltig || i != zahl.size()) {
        // text() begins the cell itself, so zellAnfang() must not have run yet, or the row would
        // gain a column.
        text(zahl);
        return;
    }
    zellAnfang();
    const std::size_t anfang = m_ausgabe.size();
    m_ausgabe.append(zahl);
    // trennerBei counts from the start of `zahl`, hence the offset. Both separators are one byte,
    // so "1.5" becomes "1,5" in place.
    if (trennerBei != std::string_view::npos)
        m_ausgabe[anfang + trennerBei] = m_format.dezimal();
}

void Tabellenschreiber::zahl(double wert)
{
    if (!std::isfinite(wert)) {
        // The empty cell still needs its separator, or the cells after it would move one column to
        // the left.
        zellAnfang();
        return;
    }
    zahl(std::string_view(KuerzesteZahl(wert)));
}

void Tabellenschreiber::zeilenende()
{
    m_ausgabe += m_format.crlf ? "\r\n" : "\n";
    m_zeilenAnfang = true;
}

}  // namespace tarvel
