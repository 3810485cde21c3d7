// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Induktivitaet.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The installer's usual wire: 0.798 mm copper at 2 mm spacing, in inches.
const double d0798 = MmInZoll(0.798);
// The spacing in inches, as the formulas expect. Together with d0798 it gives the ratio d/p =
// 0.399 that most cases below use.
const double p2 = MmInZoll(2);
const double mm1000 = MmInZoll(1000);
const double mm2000 = MmInZoll(2000);

// The two orders of evaluation must agree on valid input. They differ in what is reported when one
// call contains several faults.
constexpr Reihenfolge beide[] = {Reihenfolge::Voll, Reihenfolge::FruehTest};

} // namespace

TEST(MmInZoll, ConvertsByOneOver25_4)
{
    // Compared exactly, so a conversion that rounds differently in the last bit fails: 1000/25.4 =
    // 39.37007874015748.
    EXPECT_EQ(mm1000, 39.37007874015748);
    EXPECT_EQ(mm2000, 78.74015748031496);
    EXPECT_EQ(d0798, 0.03141732283464567);
    EXPECT_EQ(p2, 0.07874015748031496);
}

struct RechteckFall {
    const char* name;
    double s1, s2, d, p;
    int n;
    double L;
};

// The parameterised tests run under the prefix Induktivitaet/. The plain TEST(Rechteck, …) cases
// below form a suite of their own and do not use this fixture.
class Rechteck : public testing::TestWithParam<RechteckFall> {};

TEST_P(Rechteck, GivesTheSameInductanceInBothOrders)
{
    const auto& f = GetParam();
    for (auto reihenfolge : beide) {
        const auto L = InduktivitaetRechteck(f.s1, f.s2, f.d, f.p, f.n, reihenfolge);
        ASSERT_TRUE(L.has_value());
        // The expected values have three decimals, and 5e-4 is half a unit of the last one.
        EXPECT_NEAR(*L, f.L, 5e-4);
    }
}

// Four and five turns bracket the limit of 120 µH, with 113.144 and 169.730. In the last case d/p
// is exactly 1, which is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Induktivitaet, Rechteck,
    testing::Values(RechteckFall{"loop_1000_by_2000_three_turns", mm1000, mm2000, d0798, p2, 3, 67.006},
                    RechteckFall{"square_1000_four_turns", mm1000, mm1000, d0798, p2, 4, 71.634},
                    RechteckFall{"one_turn_uses_B_0", mm1000, mm2000, d0798, p2, 1, 9.118},
                    RechteckFall{"four_turns_stay_below_120", mm1000, mm2000, d0798, p2, 4, 113.144},
                    RechteckFall{"five_turns_exceed_120", mm1000, mm2000, d0798, p2, 5, 169.730},
                    RechteckFall{"wire_as_thick_as_spacing", mm1000, mm2000, p2, p2, 3, 63.699}),
    ByName{});

TEST(Rechteck, TurnsCorrectionCoversExactlyOneTo1000Turns)
{
    // 1000 is the last count that yields a value; 1001 yields none in either order.
    EXPECT_TRUE(InduktivitaetRechteck(mm1000, mm2000, d0798, p2, 1000).has_value());
    for (auto reihenfolge : beide)
        EXPECT_FALSE(InduktivitaetRechteck(mm1000, mm2000, d0798, p2, 1001, reihenfolge).has_value());
}

TEST(Rechteck, SpacingRatioOutsideTableIsATableError)
{
    // The ratios are 1.5, 0 and −0.399. EXPECT_FALSE tests whether a value is present, so a
    // computed 0 would not pass as a table error.
    for (auto reihenfolge : beide) {
        EXPECT_FALSE(InduktivitaetRechteck(mm1000, mm2000, MmInZoll(3), p2, 3, reihenfolge)) << "d > p";
        EXPECT_FALSE(InduktivitaetRechteck(mm1000, mm2000, 0.0, p2, 3, reihenfolge)) << "d = 0";
        EXPECT_FALSE(InduktivitaetRechteck(mm1000, mm2000, -d0798, p2, 3, reihenfolge)) << "d < 0";
    }
}

TEST(Rechteck, FaultsComeAtTheStepThatRaisesThem)
{
    for (auto reihenfolge : beide) {
        // The ratio d/p is formed before any lookup.
        EXPECT_FEHLER(InduktivitaetRechteck(mm1000, mm2000, d0798, 0.0, 3, reihenfolge), DivNull);
        // 0/0 is undefined and therefore Ungueltig, while a nonzero wire over a spacing of 0 is a
        // division by zero.
        EXPECT_FEHLER(InduktivitaetRechteck(mm1000, mm2000, 0.0, 0.0, 3, reihenfolge), Ungueltig);
        // A side of 0 with a valid ratio: the logarithm of 0.
        EXPECT_FEHLER(InduktivitaetRechteck(0.0, mm2000, d0798, p2, 3, reihenfolge), DivNull);
    }
}

TEST(Rechteck, FullOrderReportsAFaultInATermBeforeATableError)
{
    // n = 0 or below lies outside table B, but the first term fails first.
    EXPECT_FEHLER(InduktivitaetRechteck(mm1000, mm2000, d0798, p2, 0), DivNull);
    // A side of 0 together with 0 turns changes the fault from DivNull to Ungueltig; a negative
    // count gives Ungueltig by itself.
    EXPECT_FEHLER(InduktivitaetRechteck(0.0, mm2000, d0798, p2, 0), Ungueltig);
    EXPECT_FEHLER(InduktivitaetRechteck(mm1000, mm2000, d0798, p2, -2), Ungueltig);
    // The ratio of 1.5 lies outside the table, yet the fault from the side of 0 comes first. The
    // next test makes the same call in the early order and gets an empty result instead.
    EXPECT_FEHLER(InduktivitaetRechteck(0.0, mm2000, MmInZoll(3), p2, 3), DivNull);
}

TEST(Rechteck, EarlyTestOrderReportsATableErrorBeforeAnyLogarithm)
{
    EXPECT_FALSE(InduktivitaetRechteck(mm1000, mm2000, d0798, p2, 0, Reihenfolge::FruehTest));
    EXPECT_FALSE(InduktivitaetRechteck(0.0, mm2000, MmInZoll(3), p2, 3, Reihenfolge::FruehTest));
}

TEST(Rechteck, HugeSidesOverflowInsteadOfGivingInfinity)
{
    // Each side is finite, but even the sum of the two, 2e308, exceeds the largest double of about
    // 1.8e308.
    EXPECT_FEHLER(InduktivitaetRechteck(1e308, 1e308, d0798, p2, 3), Ueberlauf);
}

// D is the diameter and, like d and p, is given in inches; L is the expected inductance in µH.
struct RundFall {
    const char* name;
    double D, d, p;
    int n;
    double L;
};

class Rund : public testing::TestWithParam<RundFall> {};

TEST_P(Rund, GivesTheExpectedInductance)
{
    const auto& f = GetParam();
    // The round formula is called without an order of evaluation, so one call per case is enough.
    const auto L = InduktivitaetRund(f.D, f.d, f.p, f.n);
    ASSERT_TRUE(L.has_value());
    EXPECT_NEAR(*L, f.L, 5e-4);
}

// Six and seven turns bracket 120 µH. The field search settles on six turns for this same loop, so
// the two methods disagree here. The last case differs from the first by 0.045, ninety times the
// tolerance.
INSTANTIATE_TEST_SUITE_P(
    Induktivitaet, Rund,
    testing::Values(RundFall{"diameter_1000_three_turns", mm1000, d0798, p2, 3, 29.316},
                    RundFall{"one_turn", mm1000, d0798, p2, 1, 3.249},
                    RundFall{"six_turns_stay_below_120", mm1000, d0798, p2, 6, 117.337},
                    RundFall{"seven_turns_exceed_120", mm1000, d0798, p2, 7, 159.724},
                    RundFall{"wire_as_thick_as_spacing", mm1000, p2, p2, 3, 29.361}),
    ByName{});

TEST(Rund, NoTurnsGiveExactlyZero)
{
    // Unlike the rectangle, where 0 turns raises a fault, the round formula returns a value here.
    // An empty result would not equal 0.0 and would fail.
    EXPECT_EQ(InduktivitaetRund(mm1000, d0798, p2, 0), 0.0);
}

TEST(Rund, SpacingRatioOutsideTableIsATableErrorNotAWrongValue)
{
    // The ratio 3/2 would still produce a plausible-looking number, so the result has to be empty
    // rather than merely different.
    EXPECT_FALSE(InduktivitaetRund(mm1000, MmInZoll(3), p2, 3)) << "d > p would give about 509.334 uH";
    EXPECT_FALSE(InduktivitaetRund(mm1000, 0.0, p2, 3)) << "d = 0";
    EXPECT_FALSE(InduktivitaetRund(mm1000, d0798, -p2, 3)) << "negative ratio";
}

TEST(Rund, FaultsComeAtTheStepThatRaisesThem)
{
    // The ratio d/p is formed first: a spacing of 0 gives DivNull, and 0/0 gives Ungueltig. With a
    // valid ratio the diameter decides: 0 gives DivNull and a negative one Ungueltig.
    EXPECT_FEHLER(InduktivitaetRund(mm1000, d0798, 0.0, 3), DivNull);
    EXPECT_FEHLER(InduktivitaetRund(mm1000, 0.0, 0.0, 3), Ungueltig);
    EXPECT_FEHLER(InduktivitaetRund(0.0, d0798, p2, 3), DivNull);
    EXPECT_FEHLER(InduktivitaetRund(-mm1000, d0798, p2, 3), Ungueltig);
}
