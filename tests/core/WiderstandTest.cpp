// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Widerstand.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace tarvel;

// A formula call as written, computed inside the test: a failure names the
// call, and a throw fails only its own row.
struct WertFall {
    const char* name;
    const char* aufruf;
    double (*rechne)();
    double erwartet;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// WertFall; otherwise a failing row is not shown as its call.
void PrintTo(const WertFall& fall, std::ostream* os)
{
    *os << fall.aufruf;
}

// The lambda captures nothing, which lets it convert to the plain function pointer in WertFall;
// the call must therefore use no local variables and return exactly double. Commas inside the
// call's own parentheses do not split the macro argument.
#define WERT(name, aufruf, erwartet) \
    (WertFall{name, #aufruf, [] { return aufruf; }, erwartet})

class Drahtformeln : public testing::TestWithParam<WertFall> {};

TEST_P(Drahtformeln, GiveTheValueToSevenDecimals)
{
    const WertFall& fall = GetParam();
    double ergebnis = 0;
    // The assertion leaves the test on a throw, so the initial 0 is never compared as if it were a
    // result.
    ASSERT_NO_THROW(ergebnis = fall.rechne()) << fall.aufruf;
    EXPECT_NEAR(ergebnis, fall.erwartet, 5e-8) << fall.aufruf;
}

// Worked case: 3 turns of 6 m are 18 m, and 18 / (56 · 0.5) = 0.6428571. The lead counts twice,
// out and back: 20 / 28 = 0.7142857.
INSTANTIATE_TEST_SUITE_P(
    Widerstand, Drahtformeln,
    testing::Values(WERT("cross_section_of_0_798_mm", QuerschnittAusDurchmesser(0.798), 0.5001447),
                    WERT("cross_section_of_0_5_mm", QuerschnittAusDurchmesser(0.5), 0.1963495),
                    WERT("diameter_of_0_5_mm2", DurchmesserAusQuerschnitt(0.5), 0.7978846),
                    WERT("diameter_of_1_mm2", DurchmesserAusQuerschnitt(1), 1.1283792),
                    WERT("rectangular_winding_3_turns", WiderstandSpule(1000, 2000, 3, 0.5), 0.6428571),
                    WERT("rectangular_winding_5_turns", WiderstandSpule(1000, 2000, 5, 0.5), 1.0714286),
                    WERT("lead_of_10_m", WiderstandZuleitung(10, 0.5), 0.7142857),
                    WERT("winding_plus_lead", WiderstandGesamt(WiderstandSpule(1000, 2000, 3, 0.5), WiderstandZuleitung(10, 0.5)), 1.3571429),
                    WERT("round_winding_3_turns", WiderstandSpule(1000, 3, 0.5), 0.3365992),
                    WERT("round_winding_7_turns", WiderstandSpule(1000, 7, 0.5), 0.7853982),
                    WERT("negative_length_is_not_checked", WiderstandZuleitung(-10, 0.5), -0.7142857)),
    ByName{});

TEST(UmfangRechteck, AddsBothSidesTwice)
{
    EXPECT_EQ(UmfangRechteck(1000, 2000), 6000);
    EXPECT_EQ(UmfangRechteck(-5, 3), -4);
}

TEST(UmfangRechteck, BeyondThirtyTwoBitsFailsInsteadOfWrapping)
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // max / 2 is 2^30 − 1, and doubled it gives 2^31 − 2, the largest even value that fits. One
    // more gives 2^31, just out of range.
    EXPECT_EQ(UmfangRechteck(max / 2, 0), max - 1);
    EXPECT_FEHLER(UmfangRechteck(max / 2 + 1, 0), FehlerArt::Ganzzahlueberlauf);
    EXPECT_FEHLER(UmfangRechteck(max, max), FehlerArt::Ganzzahlueberlauf);
    EXPECT_FEHLER(UmfangRechteck(min, 0), FehlerArt::Ganzzahlueberlauf);
}

TEST(Widerstand, ZeroCrossSectionFails)
{
    EXPECT_FEHLER(WiderstandSpule(1000, 2000, 3, 0), DivNull);
    // No turns means no length, so this is 0/0 and reported as Ungueltig, while a length other
    // than 0 over 0 is DivNull.
    EXPECT_FEHLER(WiderstandSpule(1000, 2000, 0, 0), Ungueltig);
    EXPECT_FEHLER(WiderstandSpule(1000, 3, 0), DivNull);
    EXPECT_FEHLER(WiderstandZuleitung(10, 0), DivNull);
    EXPECT_FEHLER(WiderstandZuleitung(0, 0), Ungueltig);
}

TEST(Widerstand, OutOfRangeFails)
{
    EXPECT_FEHLER(DurchmesserAusQuerschnitt(-1), Ungueltig);
    EXPECT_FEHLER(WiderstandGesamt(1e308, 1e308), Ueberlauf);
    // The square of 1e200 would be 1e400, beyond the largest double of about 1.8e308.
    EXPECT_FEHLER(QuerschnittAusDurchmesser(1e200), Ueberlauf);
    EXPECT_FEHLER(WiderstandZuleitung(1e308, 1e-300), Ueberlauf);
}
