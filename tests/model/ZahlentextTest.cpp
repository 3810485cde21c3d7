// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeldungTestSupport.h"
#include "Separators.h"
#include "Zahlentext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace tarvel;

namespace {

// The same text under the other setting: point and comma change places.
std::u16string swapSeparators(std::u16string text)
{
    // The parameter is a copy, so editing it in place leaves the caller's text alone. For example
    // "1,256.640" becomes "1.256,640", and "1E4uH", which has neither sign, comes back unchanged.
    for (char16_t& c : text) {
        // Both signs are handled in one pass through an else-if. Two separate replacements, one
        // after the other, would turn the freshly written commas back into points.
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return text;
}

// Lets expected texts be joined to narrow message literals and compared as narrow strings. The
// tables lean on NachUtf8 here, which is checked against literal bytes in its own test at the end.
std::string utf8(const std::u16string& text)
{
    return NachUtf8(text);
}

// Used in both directions: as the largest text that still reads and as the largest value that
// still has to be written.
constexpr double Max = std::numeric_limits<double>::max();
// The smallest positive double, about 4.94e-324. Reading must keep it instead of flushing it to
// zero, while three decimals show it as "0.000".
constexpr double Denorm = std::numeric_limits<double>::denorm_min();
// Marks a table entry whose text must be refused. It is an empty optional and not a number,
// because 0 and -0.0 are themselves expected results.
constexpr std::optional<double> Fails = std::nullopt;

} // namespace

// ---- LeseZahl ---------------------------------------------------------------

struct LeseFall {
    const char* name;
    const char16_t* text;
    std::optional<double> unterPunkt;  // decimal point '.', thousands ','
    std::optional<double> unterKomma;  // decimal comma ',', thousands '.'
};

// Carries nothing but the row. It needs a name other than LeseZahl because googletest wants one
// fixture class per suite, and the plain tests below already use that suite name.
class LeseZahlTabelle : public testing::TestWithParam<LeseFall> {};

TEST_P(LeseZahlTabelle, ReadsOrFailsUnderBothSettings)
{
    const LeseFall& fall = GetParam();
    // Each row runs twice, pairing a setting with the result expected under it, so a text valid
    // under one setting is also checked under the other.
    for (const auto& [separatoren, erwartet] : {std::pair{Punkt, fall.unterPunkt}, std::pair{Komma, fall.unterKomma}}) {
        // Set inside the loop, so that a failure tells which of the two passes it came from; the
        // row alone would not.
        SCOPED_TRACE(separatoren.dezimal == u'.' ? "decimal point" : "decimal comma");
        // Asks whether a number is expected at all, not whether it is nonzero: an expected 0 still
        // takes the first branch.
        if (erwartet) {
            const double wert = LeseZahl(fall.text, separatoren);
            // Exact equality on purpose. The reader must deliver the nearest double, so a result
            // one step off fails, as in the row with the long expansion of 0.1.
            EXPECT_EQ(wert, *erwartet);
            // -0.0 and 0.0 compare equal, so the line above cannot tell them apart. Only this
            // check makes "-." and "-1e-400" prove their sign.
            EXPECT_EQ(std::signbit(wert), std::signbit(*erwartet));
        } else {
            EXPECT_FEHLER(LeseZahl(fall.text, separatoren), "'" + utf8(fall.text) + "' ist kein gültiger Gleitkommawert");
        }
    }
}

// Too large fails, too small reads as zero: "1e309" is refused, "1e-400" gives 0. The limits are
// written without a separator so that one text serves both settings: 17976931348623157e292 is
// 1.7976931348623157e308, and 49406564584124654e-340 is 4.94e-324. A mantissa needs a digit or a
// separator, so "." reads as 0 but "E5" fails. The last argument is googletest's name generator;
// the names it yields must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Zahlentext, LeseZahlTabelle,
    testing::Values(
        LeseFall{"digits", u"12", 12, 12},
        LeseFall{"decimal_point", u"2.5", 2.5, Fails},
        LeseFall{"decimal_comma", u"2,5", Fails, 2.5},
        LeseFall{"lone_point_reads_zero", u".", 0, Fails},
        LeseFall{"lone_comma_reads_zero", u",", Fails, 0},
        LeseFall{"lone_minus_fails", u"-", Fails, Fails},
        LeseFall{"lone_plus_fails", u"+", Fails, Fails},
        LeseFall{"minus_and_separator_is_negative_zero", u"-.", -0.0, Fails},
        LeseFall{"separator_first", u".5", 0.5, Fails},
        LeseFall{"separator_last", u"5.", 5, Fails},
        LeseFall{"blanks_around_are_ignored", u"  -3.25  ", -3.25, Fails},
        LeseFall{"plus_sign", u"+7", 7, 7},
        LeseFall{"exponent", u"1.5E3", 1500, Fails},
        LeseFall{"small_exponent_with_sign", u"1e-3", 0.001, 0.001},
        LeseFall{"exponent_with_plus", u"2E+2", 200, 200},
        LeseFall{"exponent_after_lone_separator", u".e5", 0, Fails},
        LeseFall{"scientific_form_of_the_formats", u"1.23457E6", 1234570, Fails},
        LeseFall{"exponent_without_digits_fails", u"1E", Fails, Fails},
        LeseFall{"exponent_sign_without_digits_fails", u"1E+", Fails, Fails},
        LeseFall{"exponent_without_mantissa_fails", u"E5", Fails, Fails},
        LeseFall{"thousands_separator_fails", u"1,256.640", Fails, Fails},
        LeseFall{"second_separator_fails", u"1.2.3", Fails, Fails},
        LeseFall{"blank_inside_fails", u"1 2", Fails, Fails},
        LeseFall{"blank_between_sign_and_digits_fails", u"- 1", Fails, Fails},
        LeseFall{"tab_is_no_blank", u"\t1", Fails, Fails},
        LeseFall{"letter_after_digits_fails", u"12a", Fails, Fails},
        LeseFall{"two_signs_fail", u"+-1", Fails, Fails},
        LeseFall{"hexadecimal_fails", u"0x10", Fails, Fails},
        LeseFall{"infinity_word_fails", u"inf", Fails, Fails},
        LeseFall{"nan_word_fails", u"nan", Fails, Fails},
        LeseFall{"fullwidth_digit_fails", u"\uFF11", Fails, Fails},
        LeseFall{"empty_fails", u"", Fails, Fails},
        LeseFall{"blanks_only_fail", u"   ", Fails, Fails},
        LeseFall{"largest_double", u"17976931348623157e292", Max, Max},
        LeseFall{"beyond_double_fails", u"1e309", Fails, Fails},
        LeseFall{"beyond_double_negative_fails", u"-1.8e308", Fails, Fails},
        LeseFall{"huge_exponent_fails", u"1e99999999999999999999", Fails, Fails},
        LeseFall{"zero_with_huge_exponent", u"0e99999999999999999999", 0, 0},
        LeseFall{"underflow_reads_zero", u"1e-400", 0, 0},
        LeseFall{"negative_underflow_reads_negative_zero", u"-1e-400", -0.0, -0.0},
        LeseFall{"underflow_with_huge_exponent", u"9e-99999999999999999999", 0, 0},
        LeseFall{"underflow_of_a_long_mantissa", u"123456789e-340", 0, 0},
        LeseFall{"denormal_is_kept", u"49406564584124654e-340", Denorm, Denorm},
        LeseFall{"many_digits_round_to_nearest", u"0.1000000000000000055511151231257827", 0.1, Fails}),
    ByName{});

TEST(LeseZahl, PutsTheTextIntoTheMessageAsItIs)
{
    EXPECT_FEHLER(LeseZahl(u"abc", Punkt), "'abc' ist kein gültiger Gleitkommawert");
    EXPECT_FEHLER(LeseZahl(u"", Punkt), "'' ist kein gültiger Gleitkommawert");
    // Blanks around a number are ignored when reading, yet the message must still quote them.
    EXPECT_FEHLER(LeseZahl(u" 1 2 ", Punkt), "' 1 2 ' ist kein gültiger Gleitkommawert");
    // Percent signs must come through literally, which would break if the text were ever used as a
    // format string.
    EXPECT_FEHLER(LeseZahl(u"%s%n%d", Punkt), "'%s%n%d' ist kein gültiger Gleitkommawert");
    // The comma is the thousands separator here. Reading refuses it even where the grouping is
    // correct, so text from FormatGruppiertDrei cannot be read back above 999.
    EXPECT_FEHLER(LeseZahl(u"1,256.640", Punkt), "'1,256.640' ist kein gültiger Gleitkommawert");
    EXPECT_FEHLER(LeseZahl(u"5 µH", Punkt), "'5 µH' ist kein gültiger Gleitkommawert");
}

TEST(LeseZahl, FailsWithTheFloatingPointKind)
{
    // Caught by hand because the kind of the failure is checked here, not its message.
    try {
        LeseZahl(u"x", Punkt);
        // Without this line a read that wrongly succeeds would leave the test passing with nothing
        // checked.
        FAIL() << "no failure";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.art(), FehlerArt::KeinGleitkommawert);
    }
}

// Only a text of length zero counts as 0. A single blank is already handed to the strict reading
// and fails there, with the same message as from LeseZahl.
TEST(LeseZahlOderNull, EmptyTextIsZeroAndAnythingElseAsLeseZahl)
{
    EXPECT_EQ(LeseZahlOderNull(u"", Punkt), 0);
    EXPECT_EQ(LeseZahlOderNull(u",5", Komma), 0.5);
    EXPECT_FEHLER(LeseZahlOderNull(u" ", Punkt), "' ' ist kein gültiger Gleitkommawert");
    EXPECT_FEHLER(LeseZahlOderNull(u"-", Punkt), "'-' ist kein gültiger Gleitkommawert");
}

// ---- LeseGanzzahl -----------------------------------------------------------

struct GanzFall {
    const char* name;
    const char16_t* text;
    // Empty when the text must be refused. There is one expectation per row because LeseGanzzahl
    // takes no separators.
    std::optional<std::int32_t> erwartet;
};

class LeseGanzzahlTabelle : public testing::TestWithParam<GanzFall> {};

TEST_P(LeseGanzzahlTabelle, ReadsOrFails)
{
    const GanzFall& fall = GetParam();
    if (fall.erwartet)
        EXPECT_EQ(LeseGanzzahl(fall.text), *fall.erwartet);
    else
        EXPECT_FEHLER(LeseGanzzahl(fall.text), "'" + utf8(fall.text) + "' ist kein gültiger Integerwert");
}

// Blanks are allowed in front but not behind, unlike in LeseZahl, which ignores both. Values
// outside 32 bits fail instead of wrapping, checked one step beyond each end. The smallest value
// is written as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int. A
// fraction is refused even when it is zero, as in "3.000".
INSTANTIATE_TEST_SUITE_P(
    Zahlentext, LeseGanzzahlTabelle,
    testing::Values(GanzFall{"digits", u"12", 12},
                    GanzFall{"leading_blanks", u"  12", 12},
                    GanzFall{"leading_zeros", u"007", 7},
                    GanzFall{"plus_sign", u"+5", 5},
                    GanzFall{"minus_sign", u"-3", -3},
                    GanzFall{"largest", u"2147483647", 2147483647},
                    GanzFall{"smallest", u"-2147483648", -2147483647 - 1},
                    GanzFall{"one_beyond_largest_fails", u"2147483648", std::nullopt},
                    GanzFall{"one_beyond_smallest_fails", u"-2147483649", std::nullopt},
                    GanzFall{"far_beyond_fails", u"99999999999999999999999", std::nullopt},
                    GanzFall{"trailing_blank_fails", u"12 ", std::nullopt},
                    GanzFall{"decimals_fail", u"2.5", std::nullopt},
                    GanzFall{"zero_decimals_fail", u"3.000", std::nullopt},
                    GanzFall{"decimal_comma_fails", u"3,5", std::nullopt},
                    GanzFall{"exponent_fails", u"1e3", std::nullopt},
                    GanzFall{"hexadecimal_fails", u"0x1F", std::nullopt},
                    GanzFall{"dollar_hexadecimal_fails", u"$1F", std::nullopt},
                    GanzFall{"blank_after_sign_fails", u"- 3", std::nullopt},
                    GanzFall{"empty_fails", u"", std::nullopt},
                    GanzFall{"lone_minus_fails", u"-", std::nullopt},
                    GanzFall{"blanks_only_fail", u"  ", std::nullopt}),
    ByName{});

// The same rule as for LeseZahlOderNull: the empty text is 0, a lone blank is an error.
TEST(LeseGanzzahlOderNull, EmptyTextIsZeroAndAnythingElseAsLeseGanzzahl)
{
    EXPECT_EQ(LeseGanzzahlOderNull(u""), 0);
    EXPECT_EQ(LeseGanzzahlOderNull(u"-17"), -17);
    EXPECT_FEHLER(LeseGanzzahlOderNull(u"3.000"), "'3.000' ist kein gültiger Integerwert");
    EXPECT_FEHLER(LeseGanzzahlOderNull(u" "), "' ' ist kein gültiger Integerwert");
}

// ---- ErlaubteEingabe -----------------------------------------------------

struct EingabeFall {
    const char* name;
    // The field's text before the edit; neu is the whole text after it, not just the typed
    // characters.
    const char16_t* alt;
    const char16_t* neu;
    bool erlaubt;
};

class ErlaubteEingabeTabelle : public testing::TestWithParam<EingabeFall> {};

TEST_P(ErlaubteEingabeTabelle, TakesDigitsOneLeadingMinusAndOneSeparator)
{
    const EingabeFall& fall = GetParam();
    // The decimal sign is the comma in every row, so the point stands for the wrong separator, as
    // in "12.".
    EXPECT_EQ(ErlaubteEingabe(fall.alt, fall.neu, u','), fall.erlaubt);
}

// Each outcome here follows from the new text alone: "1,2" to "12," is allowed because the result
// holds one separator, whatever the old text held. An exponent is refused as input although
// LeseZahl would read it.
INSTANTIATE_TEST_SUITE_P(
    Zahlentext, ErlaubteEingabeTabelle,
    testing::Values(EingabeFall{"digit_appended", u"12", u"123", true},
                    EingabeFall{"digit_inserted", u"13", u"123", true},
                    EingabeFall{"separator", u"12", u"12,", true},
                    EingabeFall{"second_separator_refused", u"1,2", u"1,2,", false},
                    EingabeFall{"other_separator_refused", u"12", u"12.", false},
                    EingabeFall{"leading_minus", u"12", u"-12", true},
                    EingabeFall{"second_minus_refused", u"-12", u"--12", false},
                    EingabeFall{"inner_minus_refused", u"12", u"1-2", false},
                    EingabeFall{"digit_before_minus_refused", u"-12", u"5-12", false},
                    EingabeFall{"separator_before_minus_refused", u"-12", u",-12", false},
                    EingabeFall{"letter_refused", u"12", u"12a", false},
                    EingabeFall{"exponent_refused", u"12", u"12e3", false},
                    EingabeFall{"deletion", u"-1,25", u"-125", true},
                    EingabeFall{"paste_over_selection", u"1,25", u"-3,5", true},
                    EingabeFall{"paste_with_blank_refused", u"", u"3 5", false},
                    EingabeFall{"separator_again_after_deleting_it", u"1,2", u"12,", true}),
    ByName{});

// ---- Formats ----------------------------------------------------------------

using Format = std::u16string (*)(double, Separatoren);

struct FormatFall {
    const char* name;
    // A plain function pointer, so that one table covers all formats sharing this signature.
    // FormatGanzzahl is given integers and has its own test.
    Format format;
    double wert;
    const char16_t* unterPunkt;  // under the decimal comma, point and comma change places
};

class FormatTabelle : public testing::TestWithParam<FormatFall> {};

TEST_P(FormatTabelle, WritesTheExactTextUnderBothSettings)
{
    const FormatFall& fall = GetParam();
    EXPECT_EQ(utf8(fall.format(fall.wert, Punkt)), utf8(fall.unterPunkt));
    // The comma text is derived, not listed, so a row cannot contradict itself: "1,256.640" is
    // expected as "1.256,640".
    EXPECT_EQ(utf8(fall.format(fall.wert, Komma)), utf8(swapSeparators(fall.unterPunkt)));
}

// Values are first rounded to a fixed number of significant digits, four for inductances and six
// for the others, then padded with zeros: 1234.5678 becomes 1234.57 and shows as "1234.570". The
// choice of scientific form comes after rounding: 9999.4 stays "9999.0uH", but 9999.5 carries to
// 10000 and shows as "1E4uH". Grouping also follows the carry, so 999.9996 gives "1,000.000". A
// negative value that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Zahlentext, FormatTabelle,
    testing::Values(
        FormatFall{"inductance_rounds_to_one_decimal", FormatInduktivitaet, 123.45, u"123.5uH"},
        FormatFall{"inductance_zero", FormatInduktivitaet, 0, u"0.0uH"},
        FormatFall{"inductance_fourth_digit_is_the_last", FormatInduktivitaet, 1234.56, u"1235.0uH"},
        FormatFall{"inductance_just_below_the_switch", FormatInduktivitaet, 9999.4, u"9999.0uH"},
        FormatFall{"inductance_carry_switches_to_scientific", FormatInduktivitaet, 9999.5, u"1E4uH"},
        FormatFall{"inductance_five_digits_are_scientific", FormatInduktivitaet, 12345.6, u"1.235E4uH"},
        FormatFall{"inductance_below_the_threshold_rounds_up", FormatInduktivitaet, 119.96, u"120.0uH"},
        FormatFall{"inductance_negative", FormatInduktivitaet, -5, u"-5.0uH"},
        FormatFall{"inductance_half_a_tenth_rounds_up", FormatInduktivitaet, 0.05, u"0.1uH"},
        FormatFall{"inductance_small_negative_loses_its_sign", FormatInduktivitaet, -0.04, u"0.0uH"},

        FormatFall{"three_decimals", FormatFestDrei, 1.23456, u"1.235"},
        FormatFall{"digits_beyond_six_show_as_zeros", FormatFestDrei, 1234.5678, u"1234.570"},
        FormatFall{"seven_integer_digits_are_scientific", FormatFestDrei, 1234567.8, u"1.23457E6"},
        FormatFall{"negative_scientific", FormatFestDrei, -1234567.8, u"-1.23457E6"},
        FormatFall{"six_integer_digits_stay_fixed", FormatFestDrei, 999999.4, u"999999.000"},
        FormatFall{"carry_to_seven_digits_is_scientific", FormatFestDrei, 999999.5, u"1E6"},
        FormatFall{"negative_value_rounding_to_zero_has_no_sign", FormatFestDrei, -0.0004, u"0.000"},
        FormatFall{"half_a_thousandth_rounds_up", FormatFestDrei, 0.0005, u"0.001"},
        FormatFall{"below_the_last_decimal_is_zero", FormatFestDrei, 0.00009, u"0.000"},
        FormatFall{"negative_zero", FormatFestDrei, -0.0, u"0.000"},
        FormatFall{"padded_with_zeros", FormatFestDrei, 1.5, u"1.500"},
        FormatFall{"resistance_of_the_winding", FormatFestDrei, 0.6428571428571429, u"0.643"},
        FormatFall{"rounds_from_the_18_digit_expansion", FormatFestDrei, 0.1245, u"0.125"},
        // 1.0564999999999999946…: its 19th digit is a 4, shown as 5 when rounded to 19.
        FormatFall{"the_19th_digit_is_read_exactly", FormatFestDrei, 1.0565, u"1.056"},
        FormatFall{"largest_double", FormatFestDrei, Max, u"1.79769E308"},
        FormatFall{"smallest_denormal", FormatFestDrei, Denorm, u"0.000"},

        FormatFall{"two_decimals", FormatFestZwei, 0.5, u"0.50"},
        FormatFall{"two_decimals_half_rounds_up", FormatFestZwei, 0.005, u"0.01"},
        FormatFall{"two_decimals_beyond_six_digits", FormatFestZwei, 12345.678, u"12345.70"},
        FormatFall{"two_decimals_scientific", FormatFestZwei, 1234567.8, u"1.23457E6"},

        FormatFall{"grouped_below_a_thousand", FormatGruppiertDrei, 0.19635, u"0.196"},
        FormatFall{"grouped_thousands", FormatGruppiertDrei, 1256.637, u"1,256.640"},
        FormatFall{"grouped_after_a_carry", FormatGruppiertDrei, 999.9996, u"1,000.000"},
        FormatFall{"grouped_just_below_a_thousand", FormatGruppiertDrei, 999.9994, u"999.999"},
        FormatFall{"grouped_six_digits", FormatGruppiertDrei, 123456.7, u"123,457.000"},
        FormatFall{"grouped_negative", FormatGruppiertDrei, -1256.637, u"-1,256.640"},
        FormatFall{"grouped_scientific_has_no_groups", FormatGruppiertDrei, 1234567.0, u"1.23457E6"}),
    ByName{});

TEST(FormatGanzzahl, WritesPlainDecimalDigits)
{
    EXPECT_EQ(FormatGanzzahl(12, Komma), u"12");
    EXPECT_EQ(FormatGanzzahl(-3, Komma), u"-3");
    EXPECT_EQ(FormatGanzzahl(0, Komma), u"0");
    // No thousands separators appear, even though a setting that has one is passed.
    EXPECT_EQ(FormatGanzzahl(6000000, Komma), u"6000000");
    // The smallest value has no positive counterpart in 32 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(FormatGanzzahl(std::numeric_limits<std::int32_t>::min(), Komma), u"-2147483648");
}

TEST(Formats, UseSeparatorsBeyondAscii)
{
    // The decimal sign comes first, the thousands separator second. Swapping them would still
    // compile, since both are char16_t.
    const Separatoren schweiz{u'.', u'\u2019'};
    EXPECT_EQ(utf8(FormatGruppiertDrei(1256.637, schweiz)), "1\u2019256.640");
    const Separatoren arabisch{u'\u066B', u'\u066C'};
    EXPECT_EQ(utf8(FormatFestZwei(2.5, arabisch)), "2\u066B50");
    // Reading must accept the same decimal sign that writing produced, not just point and comma.
    EXPECT_EQ(LeseZahl(u"2\u066B5", arabisch), 2.5);
}

TEST(Formats, InfinityAndNanFailAsTheFaultThatMadeThem)
{
    const double unendlich = std::numeric_limits<double>::infinity();
    // Infinity of either sign counts as overflow, NaN as an invalid operation; neither may end up
    // as text.
    EXPECT_FEHLER(FormatFestDrei(unendlich, Punkt), Ueberlauf);
    EXPECT_FEHLER(FormatInduktivitaet(-unendlich, Punkt), Ueberlauf);
    EXPECT_FEHLER(FormatGruppiertDrei(std::nan(""), Punkt), Ungueltig);
}

TEST(Formats, FixedTextsReadBackWithinHalfTheLastDigit)
{
    // The values cover fixed form, scientific form, a negative, a huge one, and 0.0004999, which
    // is written as "0.000" and so comes back as 0, just inside the tolerance.
    for (const double wert : {0.7978845608028654, 1256.637, 1234567.8, -98765432.1, 3e300, 0.0004999}) {
        for (const Separatoren s : {Punkt, Komma}) {
            // The tolerance has two parts: half of the third decimal, and half a unit of the sixth
            // significant digit, at most 5e-6 of the value. For example 1234567.8 is written as
            // "1.23457E6" and reads back 2.2 off, where about 6.2 is allowed.
            EXPECT_NEAR(LeseZahl(FormatFestDrei(wert, s), s), wert, 0.0005 + std::fabs(wert) * 5e-6) << wert;
            // The same bound with half of the second decimal. The grouped format is left out
            // because its thousands separator does not read back.
            EXPECT_NEAR(LeseZahl(FormatFestZwei(wert, s), s), wert, 0.005 + std::fabs(wert) * 5e-6) << wert;
        }
    }
}

TEST(NachUtf8, EncodesEveryPlaneAndReplacesLoneSurrogates)
{
    EXPECT_EQ(NachUtf8(u"mm\u00B2"), "mm\xC2\xB2");
    EXPECT_EQ(NachUtf8(u"\u20AC"), "\xE2\x82\xAC");
    // Beyond U+FFFF the UTF-16 text holds a surrogate pair, which must be joined into one
    // four-byte sequence and not encoded as two halves.
    EXPECT_EQ(NachUtf8(u"\U0001D11E"), "\xF0\x9D\x84\x9E");
    // Built from single units because a literal cannot name a surrogate. The "2" after it must
    // survive, so the high half may not swallow its neighbour. The expected literal is split
    // because a hex escape takes every hex digit that follows, and "\xBD2" would be read as one
    // character.
    EXPECT_EQ(NachUtf8(std::u16string{u'1', char16_t(0xD800), u'2'}), "1\xEF\xBF\xBD" "2");
    // A low half with nothing before it is replaced as well, by U+FFFD.
    EXPECT_EQ(NachUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}
