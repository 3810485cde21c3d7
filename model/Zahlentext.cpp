// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zahlentext.h"

#include "Fehler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <system_error>
#include <version>

namespace tarvel {

namespace {

bool istZiffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Adds a digit to a decimal exponent, stopping at a bound far beyond
// double's range in either direction.
long long haengeBegrenztAn(long long wert, char16_t ziffer)
{
    constexpr long long grenze = 1'000'000'000'000LL;
    if (wert >= grenze)
        return grenze;
    return wert * 10 + (ziffer - u'0');
}

std::u16string_view ohneRandLeerzeichen(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

// What is left of a number text, and the number copied so far into plain
// ASCII for from_chars, which knows no separator but the point and no locale.
struct Lesestand {
    std::u16string_view rest;
    std::string ascii;

    bool folgt(char16_t c) const { return !rest.empty() && rest.front() == c; }
    bool folgtZiffer() const { return !rest.empty() && istZiffer(rest.front()); }
    char16_t nimm()
    {
        const char16_t c = rest.front();
        rest.remove_prefix(1);
        return c;
    }
};

// An optional sign; only a minus is copied. Returns whether it was one.
bool liesVorzeichen(Lesestand& stand)
{
    if (!stand.folgt(u'+') && !stand.folgt(u'-'))
        return false;
    const bool negativ = stand.nimm() == u'-';
    if (negativ)
        stand.ascii += '-';
    return negativ;
}

struct Mantisse {
    bool nichtNull = false;  // a digit other than 0 came
    // Decimal order of the first nonzero digit: 1 for 1 to 9.99, 0 for 0.1
    // to 0.999; it tells overflow from underflow.
    long long ordnung = 0;
};

// A run of digits. Before the separator each digit from the first nonzero
// one on raises the order; after it each zero before the first nonzero
// digit lowers it.
void liesZiffern(Lesestand& stand, Mantisse& mantisse, bool nachDemTrenner)
{
    while (stand.folgtZiffer()) {
        const char16_t c = stand.nimm();
        mantisse.nichtNull = mantisse.nichtNull || c != u'0';
        if (!nachDemTrenner && mantisse.nichtNull)
            ++mantisse.ordnung;
        if (nachDemTrenner && !mantisse.nichtNull)
            --mantisse.ordnung;
        stand.ascii += static_cast<char>(c);
    }
}

// Digits, the decimal separator and digits: either part may be missing,
// not both. Empty when neither is there.
std::optional<Mantisse> liesMantisse(Lesestand& stand, char16_t dezimal)
{
    Mantisse mantisse;
    const bool ganzZiffern = stand.folgtZiffer();
    liesZiffern(stand, mantisse, false);
    if (!stand.folgt(dezimal))
        return ganzZiffern ? std::optional(mantisse) : std::nullopt;
    stand.nimm();
    stand.ascii += ganzZiffern ? "." : "0.";  // from_chars wants a digit before the point
    liesZiffern(stand, mantisse, true);
    return mantisse;
}

// "E" or "e", an optional sign and at least one digit, saturated far beyond
// double's range; 0 when no E follows. Empty for an E without digits.
std::optional<long long> liesExponent(Lesestand& stand)
{
    if (!stand.folgt(u'E') && !stand.folgt(u'e'))
        return 0;
    stand.nimm();
    stand.ascii += 'e';
    bool negativ = false;
    if (stand.folgt(u'+') || stand.folgt(u'-')) {
        negativ = stand.folgt(u'-');
        stand.ascii += static_cast<char>(stand.nimm());
    }
    if (!stand.folgtZiffer())
        return std::nullopt;
    long long exponent = 0;
    while (stand.folgtZiffer()) {
        const char16_t c = stand.nimm();
        exponent = haengeBegrenztAn(exponent, c);
        stand.ascii += static_cast<char>(c);
    }
    return negativ ? -exponent : exponent;
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result doubleAusText(const std::string& ascii, double& wert)
{
    return std::from_chars(ascii.data(), ascii.data() + ascii.size(), wert);
}
#else
// A library without floating-point from_chars (emscripten's libc++): strtod,
// correctly rounded, in the C locale, the only one there. The copied text
// holds only digits, a point, a minus and an exponent, so strtod reads the
// same syntax; the range is judged as from_chars judges it.
std::from_chars_result doubleAusText(const std::string& ascii, double& wert)
{
    char* ende = nullptr;
    const double gelesen = std::strtod(ascii.c_str(), &ende);
    const bool ziffernNichtNull = ascii.find_first_of("123456789") < ascii.find('e');
    if (std::isinf(gelesen) || (gelesen == 0 && ziffernNichtNull))
        return {ende, std::errc::result_out_of_range};
    wert = gelesen;
    return {ende, std::errc()};
}
#endif

// The copied number as a double; empty when it does not fit. An underflow
// passes silently as a zero of the number's sign.
std::optional<double> alsDouble(const std::string& ascii, bool negativ, Mantisse mantisse, long long exponent)
{
    double wert = 0;
    const auto [ptr, ec] = doubleAusText(ascii, wert);
    if (ec == std::errc::result_out_of_range && mantisse.nichtNull && mantisse.ordnung + exponent <= 0)
        return negativ ? -0.0 : 0.0;
    if (ec != std::errc() || ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return wert;
}

} // namespace

double LeseZahl(std::u16string_view text, Separatoren separatoren)
{
    Lesestand stand{ohneRandLeerzeichen(text), {}};
    stand.ascii.reserve(stand.rest.size() + 4);
    const bool negativ = liesVorzeichen(stand);
    const std::optional<Mantisse> mantisse = liesMantisse(stand, separatoren.dezimal);
    const std::optional<long long> exponent = mantisse ? liesExponent(stand) : std::nullopt;
    std::optional<double> wert;
    if (exponent && stand.rest.empty())
        wert = alsDouble(stand.ascii, negativ, *mantisse, *exponent);
    if (!wert)
        throw Fehler::keinGleitkommawert(text);
    return *wert;
}

double LeseZahlOderNull(std::u16string_view text, Separatoren separatoren)
{
    if (text.empty())
        return 0;
    return LeseZahl(text, separatoren);
}

std::int32_t LeseGanzzahl(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        throw Fehler::keinIntegerwert(text);

    constexpr long long grenze = 2147483648LL;  // |INT32_MIN|
    long long betrag = 0;
    for (; i < text.size(); ++i) {
        if (!istZiffer(text[i]))
            throw Fehler::keinIntegerwert(text);
        betrag = betrag * 10 + (text[i] - u'0');
        if (betrag > grenze)
            throw Fehler::keinIntegerwert(text);
    }
    if (!negativ && betrag == grenze)
        throw Fehler::keinIntegerwert(text);
    return static_cast<std::int32_t>(negativ ? -betrag : betrag);
}

std::int32_t LeseGanzzahlOderNull(std::u16string_view text)
{
    if (text.empty())
        return 0;
    return LeseGanzzahl(text);
}

bool ErlaubteEingabe(std::u16string_view alt, std::u16string_view neu, char16_t dezimal)
{
    // The edit is found as the one segment between the common start and the
    // common end: removed from `alt`, inserted into `neu`.
    const std::size_t kuerzer = std::min(alt.size(), neu.size());
    std::size_t anfang = 0;
    while (anfang < kuerzer && alt[anfang] == neu[anfang])
        ++anfang;
    std::size_t ende = 0;
    while (ende < kuerzer - anfang && alt[alt.size() - 1 - ende] == neu[neu.size() - 1 - ende])
        ++ende;

    const std::u16string_view eingefuegt = neu.substr(anfang, neu.size() - anfang - ende);
    std::u16string text(alt.substr(0, anfang));
    text += alt.substr(alt.size() - ende);
    std::size_t pos = anfang;
    for (const char16_t c : eingefuegt) {
        const bool vorMinus = text.find(u'-', pos) != std::u16string::npos;
        if (istZiffer(c)) {
            if (vorMinus)
                return false;
        } else if (c == u'-') {
            if (pos != 0 || text.find(u'-') != std::u16string::npos)
                return false;
        } else if (c == dezimal) {
            if (vorMinus || text.find(dezimal) != std::u16string::npos)
                return false;
        } else {
            return false;
        }
        text.insert(pos++, 1, c);
    }
    return true;
}

namespace {

constexpr int Entwicklungsstellen = 18;

// A magnitude rounded for display: significant digits without trailing
// zeros, and E, the number of digits before the decimal point.
struct Gerundet {
    std::string ziffern;  // empty: the value rounds to zero
    int e = 0;
};

// Adds one unit to the last digit, carrying to the left. Returns false when
// the carry runs out of the first digit.
bool erhoeheLetzte(std::string& ziffern)
{
    for (auto it = ziffern.rbegin(); it != ziffern.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// Rounds at position `stellen`, half up, with a carry out of the first
// digit giving the digit 1 and raising e.
void rundeAuf(std::string& ziffern, int& e, std::size_t stellen)
{
    const bool aufrunden = stellen < ziffern.size() && ziffern[stellen] >= '5';
    ziffern.resize(std::min(stellen, ziffern.size()));
    if (aufrunden && !erhoeheLetzte(ziffern)) {
        ziffern.insert(ziffern.begin(), '1');
        ++e;
    }
}

// The decimal expansion of a nonzero finite double to this many digits
// after the first, correctly rounded: "d.ddd…e±x". With 766 it is exact.
std::string_view dezimalentwicklung(double betrag, int stellen, char (&puffer)[800])
{
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, stellen);
    return {puffer, static_cast<std::size_t>(r.ptr - puffer)};
#else
    // emscripten's libc++ has no floating-point to_chars; its C library
    // (musl) rounds correctly to any number of digits.
    const int laenge = std::snprintf(puffer, sizeof puffer, "%.*e", stellen, betrag);
    return {puffer, static_cast<std::size_t>(laenge)};
#endif
}

// The exact expansion cut to 18 significant digits, half up: only the digit
// after the 18th decides. Nineteen digits correctly rounded show it, unless
// it shows as 5, which may be a 4 rounded up: then the exact expansion (at
// most 767 digits) tells, at twice the cost.
Gerundet entwicklung(double betrag)
{
    char puffer[800];
    std::string_view text = dezimalentwicklung(betrag, Entwicklungsstellen, puffer);
    if (text[1 + Entwicklungsstellen] == '5')
        text = dezimalentwicklung(betrag, 766, puffer);
    const std::size_t ePos = text.find('e');

    Gerundet ergebnis;
    ergebnis.ziffern += text[0];
    ergebnis.ziffern.append(text.substr(2, std::min<std::size_t>(ePos - 2, Entwicklungsstellen)));
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    ergebnis.e = exponent + 1;
    rundeAuf(ergebnis.ziffern, ergebnis.e, Entwicklungsstellen);
    return ergebnis;
}

Gerundet rundeFuerAnzeige(double betrag, int p, int d)
{
    if (betrag == 0)
        return {};
    Gerundet r = entwicklung(betrag);
    const int stellen = std::min(r.e + d, p);
    if (stellen < 0)
        return {};
    rundeAuf(r.ziffern, r.e, static_cast<std::size_t>(stellen));
    while (!r.ziffern.empty() && r.ziffern.back() == '0')
        r.ziffern.pop_back();
    if (r.ziffern.empty())
        return {};
    return r;
}

void haengeDezimalAn(std::u16string& text, int wert)
{
    char puffer[16];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    text.append(puffer, r.ptr);
}

struct Notation {
    int p;  // significant digits at most
    int d;  // decimals
    bool gruppiert;
    std::u16string_view suffix;
};

// The digit at this place of the rounded value; '0' beyond its digits.
char16_t zifferAn(const Gerundet& r, int index)
{
    if (index < 0 || index >= static_cast<int>(r.ziffern.size()))
        return u'0';
    return static_cast<char16_t>(r.ziffern[static_cast<std::size_t>(index)]);
}

// 1.23457E6: for values with more integer digits than may be shown.
void haengeWissenschaftlichAn(std::u16string& text, const Gerundet& r, Separatoren separatoren)
{
    text += zifferAn(r, 0);
    if (r.ziffern.size() > 1) {
        text += separatoren.dezimal;
        for (std::size_t i = 1; i < r.ziffern.size(); ++i)
            text += static_cast<char16_t>(r.ziffern[i]);
    }
    text += u'E';
    haengeDezimalAn(text, r.e - 1);
}

void haengeFestAn(std::u16string& text, const Gerundet& r, const Notation& n, Separatoren separatoren)
{
    const int e = r.e;
    if (e <= 0)
        text += u'0';
    for (int i = 0; i < e; ++i) {
        if (n.gruppiert && i > 0 && (e - i) % 3 == 0)
            text += separatoren.tausender;
        text += zifferAn(r, i);
    }
    if (n.d > 0) {
        text += separatoren.dezimal;
        for (int j = 0; j < n.d; ++j)
            text += zifferAn(r, e + j);
    }
}

std::u16string format(double wert, Notation n, Separatoren separatoren)
{
    // The arithmetic fails before an infinity or NaN is formed; one that
    // arrives all the same is reported as the fault that would have made it.
    if (std::isnan(wert))
        throw Fehler::ungueltigeOperation();
    if (std::isinf(wert))
        throw Fehler::ueberlauf();

    // A value that rounds to zero has no digits and e = 0.
    const Gerundet r = rundeFuerAnzeige(std::fabs(wert), n.p, n.d);
    std::u16string text;
    if (wert < 0 && !r.ziffern.empty())
        text += u'-';
    if (r.e > n.p)
        haengeWissenschaftlichAn(text, r, separatoren);
    else
        haengeFestAn(text, r, n, separatoren);
    text += n.suffix;
    return text;
}

} // namespace

std::u16string FormatInduktivitaet(double wert, Separatoren separatoren)
{
    return format(wert, {4, 1, false, Induktivitaetseinheit}, separatoren);
}

std::u16string FormatFestDrei(double wert, Separatoren separatoren)
{
    return format(wert, {6, 3, false, u""}, separatoren);
}

std::u16string FormatFestZwei(double wert, Separatoren separatoren)
{
    return format(wert, {6, 2, false, u""}, separatoren);
}

std::u16string FormatFestEins(double wert, Separatoren separatoren)
{
    return format(wert, {6, 1, false, u""}, separatoren);
}

std::u16string FormatGruppiertDrei(double wert, Separatoren separatoren)
{
    return format(wert, {6, 3, true, u""}, separatoren);
}

std::u16string FormatGanzzahl(std::int32_t wert, Separatoren /*keine*/)
{
    char puffer[16];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return {puffer, r.ptr};
}

std::string KuerzesteZahl(double wert)
{
#if defined(__cpp_lib_to_chars)
    char puffer[32];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return {puffer, static_cast<std::size_t>(ergebnis.ptr - puffer)};
#else
    // Without floating-point to_chars: the fewest digits that read back the
    // same, both ways in the classic locale whatever the program's; at least
    // as many as the integer part has, so 120 stays 120 and not 1.2e+02.
    const double betrag = std::fabs(wert);
    const int ganzeStellen = betrag >= 1 ? static_cast<int>(std::floor(std::log10(betrag))) + 1 : 1;
    std::string text;
    for (int stellen = std::clamp(ganzeStellen, 1, 17); stellen <= 17; ++stellen) {
        std::ostringstream aus;
        aus.imbue(std::locale::classic());
        aus << std::setprecision(stellen) << wert;
        text = aus.str();
        std::istringstream ein(text);
        ein.imbue(std::locale::classic());
        double gelesen = 0;
        if (ein >> gelesen && gelesen == wert)
            break;
    }
    return text;
#endif
}

std::u16string FormatKurz(double wert, Separatoren separatoren)
{
    std::u16string text;
    for (const char c : KuerzesteZahl(wert))
        text += c == '.' ? separatoren.dezimal : static_cast<char16_t>(c);
    return text;
}

} // namespace tarvel
