// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's measurements judged against the computation, at the
// limits as the sheet shows the deviation.

#include "Abnahme.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

// An empty bestanden is a third outcome beside pass and fail: the function gives no verdict at
// all, as with a computed value of 0.
struct UrteilFall {
    const char* name;
    double gemessen;
    double berechnet;
    std::optional<bool> bestanden;  // none: nothing to judge
};

class Induktivitaet : public testing::TestWithParam<UrteilFall> {};

TEST_P(Induktivitaet, IsJudgedWithinTenPercentAsShown)
{
    const UrteilFall& fall = GetParam();
    const auto urteil = beurteileInduktivitaet(fall.gemessen, fall.berechnet);
    // Presence is compared first, and a mismatch ends the test here, so the dereference of
    // fall.bestanden below is reached only when it holds a value.
    ASSERT_EQ(urteil.has_value(), fall.bestanden.has_value());
    if (urteil) {
        EXPECT_EQ(urteil->bestanden, *fall.bestanden) << urteil->abweichung_prozent;
    }
}

// The limit applies to the deviation rounded to two decimals: 110.004 against 100 is 10.004 %,
// shown as 10.00, and passes; 110.006 is 10.006 %, shown as 10.01, and fails. 1e300 over 1e-10
// overflows a double, yet a finite measurement that far off counts as failed, whereas an infinite
// one gets no verdict.
INSTANTIATE_TEST_SUITE_P(
    Abnahme, Induktivitaet,
    testing::Values(UrteilFall{"equal", 235.78, 235.78, true},
                    UrteilFall{"plus_ten_percent_passes", 110, 100, true},
                    UrteilFall{"minus_ten_percent_passes", 90, 100, true},
                    UrteilFall{"shown_as_ten_passes", 110.004, 100, true},
                    UrteilFall{"shown_as_ten_point_zero_one_fails", 110.006, 100, false},
                    UrteilFall{"far_below_fails", 60, 100, false},
                    UrteilFall{"nothing_computed", 100, 0, std::nullopt},
                    UrteilFall{"too_far_above_for_a_number_fails", 1e300, 1e-10, false},
                    UrteilFall{"measurement_not_finite", std::numeric_limits<double>::infinity(), 100, std::nullopt}),
    [](const testing::TestParamInfo<UrteilFall>& fall) { return std::string(fall.param.name); });

TEST(Abnahme, ResistanceHasItsOwnLimitAndInsulationAMinimum)
{
    // (24.5 - 21.99) / 21.99 is 11.41 %, beyond the 10 % allowed. The insulation minimum is
    // inclusive: 100 passes, 99.9 does not.
    const auto r = beurteileWiderstand(24.5, 21.99);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->bestanden);
    EXPECT_NEAR(r->abweichung_prozent, 11.41, 0.005);
    EXPECT_TRUE(isolationGenuegt(100));
    EXPECT_FALSE(isolationGenuegt(99.9));
}

TEST(Abnahme, RecordFailsWithEachReasonInWords)
{
    Abnahme a;
    a.gemessenL_uH = 120;  // +20 %
    a.gemessenR_ohm = 10.001;  // +0,01 % passes
    a.isolation_MOhm = 40;
    const Separatoren komma{u',', u'.'};
    // The braces hold the computed inductance, then the computed resistance. The resistance is
    // within its limit and adds no reason; the vector comparison below also fixes the order of the
    // two that remain.
    const Abnahmeurteil urteil = beurteileAbnahme(a, {100, 10}, komma);
    EXPECT_EQ(urteil.bestanden, std::optional(false));
    EXPECT_EQ(urteil.gruende, (std::vector<std::u16string>{u"Induktivität +20,0 % (erlaubt ± 10 %)",
                                                           u"Isolation 40 MΩ < 100 MΩ"}));
    EXPECT_EQ(urteilText(urteil.bestanden), u"nicht bestanden");

    // Just over the limit: one decimal would read as the limit itself.
    a = Abnahme{};
    // 11.0006 against 10 is +10.006 %, so the text goes to a second decimal, +10.01, where the
    // +20,0 above needs just one.
    a.gemessenR_ohm = 11.0006;
    EXPECT_EQ(beurteileAbnahme(a, {100, 10}, {}).gruende,
              std::vector<std::u16string>{u"Widerstand +10.01 % (erlaubt ± 10 %)"});
    // Too far above for a number, and nothing to judge against: failed, never blank.
    a = Abnahme{};
    a.gemessenL_uH = 1e300;
    a.gemessenR_ohm = 5;
    EXPECT_EQ(beurteileAbnahme(a, {1e-10, std::nullopt}, komma).gruende,
              (std::vector<std::u16string>{u"Induktivität zu groß (erlaubt ± 10 %)", u"Widerstand ohne berechneten Wert"}));
}

TEST(Abnahme, RecordPassesOnlyWhatWasMeasured)
{
    Abnahme a;
    EXPECT_EQ(beurteileAbnahme(a, {100, 10}, {}).bestanden, std::nullopt);
    EXPECT_EQ(urteilText(std::nullopt), u"");
    a.pruefspannung_V = 500;  // no rule of its own
    EXPECT_EQ(beurteileAbnahme(a, {100, 10}, {}).bestanden, std::nullopt);
    // 100 meets the insulation minimum exactly and 91 against 100 is -9 %. The record passes
    // although no resistance was entered: a missing measurement is not a failure.
    a.isolation_MOhm = 100;
    a.gemessenL_uH = 91;
    const Abnahmeurteil urteil = beurteileAbnahme(a, {100, 10}, {});
    EXPECT_EQ(urteil.bestanden, std::optional(true));
    EXPECT_TRUE(urteil.gruende.empty());
}

TEST(Abnahme, MeasurementsAndDateReadAsTheOptionsRead)
{
    // The result holds either the number or the refusal in words. std::get throws on the wrong
    // alternative, which fails the test.
    EXPECT_EQ(std::get<double>(messwertVon(u"235,5", {u',', u'.'})), 235.5);
    EXPECT_EQ(std::get<std::u16string>(messwertVon(u"0", {})), u"'0' ist nicht größer als 0");
    EXPECT_EQ(std::get<std::u16string>(messwertVon(u"-3", {})), u"'-3' ist nicht größer als 0");
    EXPECT_TRUE(std::holds_alternative<std::u16string>(messwertVon(u"12.5", {u',', u'.'})));
    using namespace std::chrono;
    EXPECT_EQ(std::get<year_month_day>(einbaudatumVon(u"2024-02-29")), 2024y / February / 29d);
    // Form and calendar are told apart: 2023-02-29 has the right form but 2023 is no leap year,
    // while 17.05.2024 is refused for its form.
    EXPECT_EQ(std::get<std::u16string>(einbaudatumVon(u"2023-02-29")), u"'2023-02-29' ist kein Tag des Kalenders");
    EXPECT_EQ(std::get<std::u16string>(einbaudatumVon(u"17.05.2024")), u"'17.05.2024' hat nicht die Form JJJJ-MM-TT");
}

} // namespace
