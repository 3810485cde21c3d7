// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's measurements judged against the computation, at the
// limits as the sheet shows the deviation.

#include "Abnahme.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace tarvel;

namespace {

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
    ASSERT_EQ(urteil.has_value(), fall.bestanden.has_value());
    if (urteil) {
        EXPECT_EQ(urteil->bestanden, *fall.bestanden) << urteil->abweichung_prozent;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Abnahme, Induktivitaet,
    testing::Values(UrteilFall{"equal", 235.78, 235.78, true},
                    UrteilFall{"plus_ten_percent_passes", 110, 100, true},
                    UrteilFall{"minus_ten_percent_passes", 90, 100, true},
                    UrteilFall{"shown_as_ten_passes", 110.004, 100, true},
                    UrteilFall{"shown_as_ten_point_zero_one_fails", 110.006, 100, false},
                    UrteilFall{"far_below_fails", 60, 100, false},
                    UrteilFall{"nothing_computed", 100, 0, std::nullopt},
                    UrteilFall{"measurement_not_finite", std::numeric_limits<double>::infinity(), 100, std::nullopt}),
    [](const testing::TestParamInfo<UrteilFall>& fall) { return std::string(fall.param.name); });

TEST(Abnahme, ResistanceHasItsOwnLimitAndInsulationAMinimum)
{
    const auto r = beurteileWiderstand(24.5, 21.99);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->bestanden);
    EXPECT_NEAR(r->abweichung_prozent, 11.41, 0.005);
    EXPECT_TRUE(isolationGenuegt(100));
    EXPECT_FALSE(isolationGenuegt(99.9));
}

} // namespace
