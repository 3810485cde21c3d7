// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary texts to the reading rules and arbitrary doubles to the
// formats, under the decimal point and the decimal comma. Fehler is the
// only failure allowed, a number read is finite, and every fixed text reads
// back to within half a unit of its last rounded digit.

#include "Fehler.h"
#include "Zahlentext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace tarvel;

constexpr Separatoren Punkt{u'.', u','};
constexpr Separatoren Komma{u',', u'.'};

template <typename F>
auto orNothing(F&& f) -> std::optional<decltype(f())>
{
    try {
        return f();
    } catch (const Fehler&) {
        return std::nullopt;
    }
}

// The weight of the last digit that rounding kept: the P-th significant
// digit or the D-th decimal, whichever comes first.
long double lastDigitUnit(const std::u16string& text, Separatoren s, int p, int d)
{
    const std::size_t ePos = text.find(u'E');
    if (ePos != std::u16string::npos) {
        const int exponent = std::stoi(std::string(text.begin() + static_cast<std::ptrdiff_t>(ePos) + 1, text.end()));
        return std::pow(10.0L, exponent - (p - 1));
    }
    std::size_t ganzStellen = 0;
    for (const char16_t c : text) {
        if (c == s.dezimal)
            break;
        if (c >= u'0' && c <= u'9')
            ++ganzStellen;
    }
    const bool nullVorne = text.find_first_of(u"123456789") > text.find(s.dezimal);
    const int e = nullVorne ? 0 : static_cast<int>(ganzStellen);
    return std::pow(10.0L, e - std::min(e + d, p));
}

void checkReadsBack(std::u16string (*format)(double, Separatoren), double wert, Separatoren s, int p, int d)
{
    const std::u16string text = format(wert, s);
    const double gelesen = LeseZahl(text, s);  // a Fehler here is a finding too
    const long double abstand = std::fabs(static_cast<long double>(gelesen) - wert);
    // Half a unit, plus what the 18-digit expansion and the reading may add.
    const long double grenze = lastDigitUnit(text, s, p, d) / 2 * (1 + 1e-12L) + std::fabs(static_cast<long double>(wert)) * 1e-15L;
    if (!(abstand <= grenze))
        std::abort();
}

void checkFormats(double wert, Separatoren s)
{
    if (!std::isfinite(wert)) {
        if (orNothing([&] { return FormatFestDrei(wert, s); }))
            std::abort();
        return;
    }
    checkReadsBack(FormatFestDrei, wert, s, 6, 3);
    checkReadsBack(FormatFestZwei, wert, s, 6, 2);
    // Never read back: at 4 digits the largest doubles round beyond range.
    if (!FormatInduktivitaet(wert, s).ends_with(u"uH"))
        std::abort();

    // Grouping only adds separators to the same digits.
    std::u16string gruppiert = FormatGruppiertDrei(wert, s);
    std::erase(gruppiert, s.tausender);
    if (gruppiert != FormatFestDrei(wert, s))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse < 1 + sizeof(double))
        return 0;
    const Separatoren s = (daten[0] & 1) ? Komma : Punkt;
    double wert;
    std::memcpy(&wert, daten + 1, sizeof wert);
    daten += 1 + sizeof wert;
    groesse -= 1 + sizeof wert;

    // Bytes are Latin-1 characters; 0xFF takes the next two bytes as one
    // UTF-16 unit, surrogates included.
    std::u16string text;
    for (std::size_t i = 0; i < groesse; ++i) {
        if (daten[i] == 0xFF && i + 2 < groesse) {
            text += static_cast<char16_t>(daten[i + 1] << 8 | daten[i + 2]);
            i += 2;
        } else {
            text += static_cast<char16_t>(daten[i]);
        }
    }

    checkFormats(wert, s);

    if (const auto gelesen = orNothing([&] { return LeseZahlOderNull(text, s); })) {
        if (!std::isfinite(*gelesen))
            std::abort();
        checkFormats(*gelesen, s);
    }
    if (const auto ganz = orNothing([&] { return LeseGanzzahlOderNull(text); })) {
        if (LeseGanzzahl(FormatGanzzahl(*ganz, s)) != *ganz)
            std::abort();
    }
    NachUtf8(text);
    return 0;
}
