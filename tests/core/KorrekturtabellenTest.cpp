// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Korrekturtabellen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace tarvel;

// Pins the lookups KorrekturA and KorrekturB to their tables, from the rows themselves to the
// arguments outside. A key must give its row's value exactly, an argument between two keys the
// value on the straight line between them, and anything outside the end keys TabellenFehler. Both
// lookups rest on sorted keys, so the order and the ends are tested on their own. A hash over a
// dense sweep then catches changes too small for the tolerance of the interpolation cases.
TEST(KorrekturA, EveryRowGivesItsOwnValueExactly)
{
    for (const auto& zeile : TabelleA)
        EXPECT_EQ(KorrekturA(zeile.schluessel), zeile.wert) << "ratio " << zeile.schluessel;
}

TEST(KorrekturB, EveryRowGivesItsOwnValueExactly)
{
    for (const auto& zeile : TabelleB)
        EXPECT_EQ(KorrekturB(zeile.schluessel), zeile.wert) << "turns " << zeile.schluessel;
}

TEST(Korrekturtabellen, KeysAreStrictlyOrderedFromEndToEnd)
{
    // TabelleA falls and TabelleB rises. The strict comparison also rules out a repeated key,
    // which would leave a gap of width 0 to interpolate over.
    for (std::size_t i = 1; i < TabelleA.size(); ++i)
        EXPECT_LT(TabelleA[i].schluessel, TabelleA[i - 1].schluessel) << "row " << i + 1;
    for (std::size_t i = 1; i < TabelleB.size(); ++i)
        EXPECT_GT(TabelleB[i].schluessel, TabelleB[i - 1].schluessel) << "row " << i + 1;
    EXPECT_EQ(TabelleA.front().schluessel, 1.0);
    EXPECT_EQ(TabelleA.back().schluessel, 0.01);
    EXPECT_EQ(TabelleB.front().schluessel, 1.0);
    EXPECT_EQ(TabelleB.back().schluessel, 1000.0);
    // Kept as listed although they break the trend.
    EXPECT_EQ(TabelleA[4].wert, 0.344);
    EXPECT_EQ(TabelleB[27].wert, 0.336);
}

struct Interpolation {
    const char* name;
    double (*lookup)(double);
    double argument;
    double expected;
};

class Interpolieren : public testing::TestWithParam<Interpolation> {};

TEST_P(Interpolieren, LiesOnTheLineBetweenTheBracketingRows)
{
    const auto& fall = GetParam();
    EXPECT_NEAR(fall.lookup(fall.argument), fall.expected, 1e-12);
}

// Worked case: 12 lies 0.4 of the way from key 10 to key 15, so 0.274 is the first row's value
// plus 0.4 of the step to the next. Between equal rows the slope is 0.
INSTANTIATE_TEST_SUITE_P(
    Tabellen, Interpolieren,
    testing::Values(Interpolation{"A_between_rows_1_and_2", KorrekturA, 0.975, 0.5315},
                    Interpolation{"A_between_rows_16_and_17", KorrekturA, 0.399, -0.3616},
                    Interpolation{"A_just_above_the_last_row", KorrekturA, 0.015, -3.7015},
                    Interpolation{"B_between_10_and_15", KorrekturB, 12, 0.274},
                    Interpolation{"B_between_two_equal_rows", KorrekturB, 600, 0.336},
                    Interpolation{"B_just_below_1000", KorrekturB, 999, 0.336},
                    Interpolation{"B_between_1_and_2", KorrekturB, 1.5, 0.057}),
    ByName{});

TEST(Korrekturtabellen, ArgumentsOutsideTheTableGiveTheMarker)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first value is the smallest double above 1, so the limit has no tolerance. NaN fails
    // every ordered comparison and would slip through a check that only asks for too large or too
    // small.
    for (double x : {std::nextafter(1.0, 2.0), 0.0099, 0.0, -0.5, 2.0, nan})
        EXPECT_EQ(KorrekturA(x), TabellenFehler) << "ratio " << x;
    for (double x : {0.0, -3.0, 0.999, 1000.5, 1001.0, nan})
        EXPECT_EQ(KorrekturB(x), TabellenFehler) << "turns " << x;
}

// Every lookup of a dense sweep over both tables and a little beyond, to the
// last bit: a lookup computed another way (another search, a slope kept
// instead of formed) must give the very same doubles.
TEST(Korrekturtabellen, LookupsKeepEveryLastBit)
{
    struct Fingerabdruck {
        std::uint64_t wert = 0xcbf29ce484222325u;  // FNV-1a, byte by byte
        void add(double x)
        {
            const auto bits = std::bit_cast<std::uint64_t>(x);
            for (int i = 0; i < 8; ++i) {
                // Shifting takes the lowest byte first on every machine, so the hash does not
                // depend on the byte order in memory.
                wert ^= (bits >> (8 * i)) & 0xff;
                wert *= 0x100000001b3u;
            }
        }
    };
    Fingerabdruck a, b;
    // Runs from 0 to 1.1, so the marker on both sides of the table is hashed too.
    for (int i = 0; i <= 110000; ++i)
        a.add(KorrekturA(i * 1e-5));
    // The neighbours of every key, where a search can go one row wrong.
    for (const auto& zeile : TabelleA) {
        a.add(KorrekturA(std::nextafter(zeile.schluessel, 2.0)));
        a.add(KorrekturA(std::nextafter(zeile.schluessel, 0.0)));
    }
    // Steps of 1/64 are exact in binary, so whole-number keys up to 1010 are hit exactly.
    for (int i = 0; i <= 1010 * 64; ++i)
        b.add(KorrekturB(i / 64.0));
    for (const auto& zeile : TabelleB) {
        b.add(KorrekturB(std::nextafter(zeile.schluessel, 2000.0)));
        b.add(KorrekturB(std::nextafter(zeile.schluessel, 0.0)));
    }
    // The hash depends on the order of the add calls: changing a sweep's range, step or order
    // changes these constants even if the lookups stay the same.
    EXPECT_EQ(a.wert, 0x05aabbfc97e52876u);
    EXPECT_EQ(b.wert, 0xed7c4c684771ba3fu);
}
