// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {
const double d0798 = MmInZoll(0.798);
const double p2 = MmInZoll(2);
} // namespace

TEST(WindungenSuchen, FindsTheFirstCountAbove120)
{
    const auto rechteck = WindungenSuchen(MmInZoll(1000), MmInZoll(2000), d0798, p2);
    EXPECT_EQ(rechteck.ausgang, Suchausgang::Gefunden);
    EXPECT_EQ(rechteck.windungen, 5);
    EXPECT_NEAR(rechteck.induktivitaet, 169.730, 5e-4);

    const auto rund = WindungenSuchen(MmInZoll(1000), d0798, p2);
    EXPECT_EQ(rund.ausgang, Suchausgang::Gefunden);
    EXPECT_EQ(rund.windungen, 7);
    EXPECT_NEAR(rund.induktivitaet, 159.724, 5e-4);
}

TEST(WindungenSuchen, LargeLoopNeedsOneTurn)
{
    const auto rechteck = WindungenSuchen(MmInZoll(20000), MmInZoll(20000), d0798, p2);
    EXPECT_EQ(rechteck.ausgang, Suchausgang::Gefunden);
    EXPECT_EQ(rechteck.windungen, 1);
    const auto rund = WindungenSuchen(MmInZoll(30000), d0798, p2);
    EXPECT_EQ(rund.ausgang, Suchausgang::Gefunden);
    EXPECT_EQ(rund.windungen, 1);
}

TEST(WindungenSuchen, TinyLoopReportsThatNoCountUpTo1000Suffices)
{
    // Not the 1001 turns that the loop counter ends on: that count was never evaluated.
    EXPECT_EQ(WindungenSuchen(MmInZoll(0.1), MmInZoll(0.1), MmInZoll(0.0005), MmInZoll(0.001)).ausgang,
              Suchausgang::KeineWindungszahl);
    EXPECT_EQ(WindungenSuchen(MmInZoll(5.6), MmInZoll(0.1), MmInZoll(0.2)).ausgang, Suchausgang::KeineWindungszahl);
}

TEST(WindungenSuchen, RatioOutsideTableIsATableErrorInBothForms)
{
    EXPECT_EQ(WindungenSuchen(MmInZoll(1000), MmInZoll(2000), MmInZoll(3), p2).ausgang, Suchausgang::TabellenFehler);
    EXPECT_EQ(WindungenSuchen(MmInZoll(1000), MmInZoll(3), p2).ausgang, Suchausgang::TabellenFehler);
    // The table test comes before the logarithm of the side of 0.
    EXPECT_EQ(WindungenSuchen(0.0, MmInZoll(2000), MmInZoll(3), p2).ausgang, Suchausgang::TabellenFehler);
}

TEST(WindungenSuchen, AFaultEndsTheSearch)
{
    EXPECT_FEHLER(WindungenSuchen(MmInZoll(1000), MmInZoll(2000), d0798, 0.0), DivNull);
    EXPECT_FEHLER(WindungenSuchen(0.0, MmInZoll(2000), d0798, p2), DivNull);
    EXPECT_FEHLER(WindungenSuchen(MmInZoll(1000), d0798, 0.0), DivNull);
    EXPECT_FEHLER(WindungenSuchen(0.0, d0798, p2), DivNull);
}
