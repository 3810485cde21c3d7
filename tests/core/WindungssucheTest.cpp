// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Induktivitaet.h"
#include "SucheEinzeln.h"
#include "Windungssuche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

namespace {

// Lengths in inches, from a fault (0, negative, huge) through loops too small
// for 120 µH to loops that need one turn.
const double laengen[] = {0.0,           -MmInZoll(1000), MmInZoll(0.1),   MmInZoll(5.6),   MmInZoll(15),
                          MmInZoll(300), MmInZoll(1000),  MmInZoll(2000),  MmInZoll(30000), 1e308, -1e302};
// Wire and spacing: ratios inside the table, above it (d > p), d = 0 and p = 0,
// and both negative, a ratio inside the table with every term's sign turned.
const double draehte[] = {MmInZoll(0.0005), MmInZoll(0.1), d0798, MmInZoll(3), 0.0, -d0798};
const double abstaende[] = {MmInZoll(0.001), MmInZoll(0.2), p2, 0.0, -p2};

// Every outcome the grid must reach, so that it keeps testing them all.
void erwarteAlleAusgaenge(const std::vector<Suchende>& ausgaenge)
{
    const auto kommtVor = [&](auto bedingung) { return std::ranges::any_of(ausgaenge, bedingung); };
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return !a.fehler && a.ausgang == Suchausgang::Gefunden && a.windungen == 1; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return !a.fehler && a.ausgang == Suchausgang::Gefunden && a.windungen > 100; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return !a.fehler && a.ausgang == Suchausgang::TabellenFehler; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return !a.fehler && a.ausgang == Suchausgang::KeineWindungszahl; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return a.fehler == DivNull; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return a.fehler == Ungueltig; }));
    EXPECT_TRUE(kommtVor([](const Suchende& a) { return a.fehler == Ueberlauf; }));
}

} // namespace

// The search keeps the terms that do not depend on the count from one count
// to the next; it must end exactly where evaluating each count afresh ends.
TEST(WindungenSuchen, RectangleEndsBitForBitWhereSingleInductancesEnd)
{
    std::vector<Suchende> ausgaenge;
    for (double s1 : laengen)
        for (double s2 : laengen)
            for (double d : draehte)
                for (double p : abstaende) {
                    const Suchende suche = suchendeVon([&] { return WindungenSuchen(s1, s2, d, p); });
                    const std::int32_t abweichung = ersteAbweichung(suche, [&](std::int32_t n) {
                        return InduktivitaetRechteck(s1, s2, d, p, n, Reihenfolge::FruehTest);
                    });
                    ASSERT_EQ(abweichung, 0) << suche << " for s1 " << s1 << ", s2 " << s2 << ", d " << d << ", p " << p;
                    ausgaenge.push_back(suche);
                }
    erwarteAlleAusgaenge(ausgaenge);
}

TEST(WindungenSuchen, RoundLoopEndsBitForBitWhereSingleInductancesEnd)
{
    std::vector<Suchende> ausgaenge;
    for (double D : laengen)
        for (double d : draehte)
            for (double p : abstaende) {
                const Suchende suche = suchendeVon([&] { return WindungenSuchen(D, d, p); });
                const std::int32_t abweichung
                    = ersteAbweichung(suche, [&](std::int32_t n) { return InduktivitaetRund(D, d, p, n); });
                ASSERT_EQ(abweichung, 0) << suche << " for D " << D << ", d " << d << ", p " << p;
                ausgaenge.push_back(suche);
            }
    erwarteAlleAusgaenge(ausgaenge);
}

// The results to the last bit: a change in the order or the rounding of any
// step shows here, also where the search and the single inductance would
// change alike.
TEST(WindungenSuchen, ResultsKeepTheirLastBit)
{
    const struct {
        const char* name;
        Suchergebnis ergebnis;
        std::int32_t windungen;
        double induktivitaet;
    } faelle[] = {
        {"rectangle_1000_by_2000", WindungenSuchen(MmInZoll(1000), MmInZoll(2000), d0798, p2), 5, 0x1.5375ba03a2edep+7},
        {"square_15_needs_138_turns", WindungenSuchen(MmInZoll(15), MmInZoll(15), MmInZoll(0.1), MmInZoll(0.2)), 138,
         0x1.e10149571b601p+6},
        {"round_1000", WindungenSuchen(MmInZoll(1000), d0798, p2), 7, 0x1.3f72950d2baeep+7},
        {"round_15_needs_114_turns", WindungenSuchen(MmInZoll(15), MmInZoll(0.1), MmInZoll(0.2)), 114,
         0x1.e4b1e1edeb82ep+6},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ergebnis.ausgang, Suchausgang::Gefunden) << f.name;
        EXPECT_EQ(f.ergebnis.windungen, f.windungen) << f.name;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(f.ergebnis.induktivitaet), std::bit_cast<std::uint64_t>(f.induktivitaet))
            << f.name << ": " << f.ergebnis.induktivitaet;
    }
}

// A fingerprint of 90 000 inductances, every count from 1 to 1000 of 90
// loops: a step rounded to double at another point, or a logarithm taken
// another way, changes a last bit somewhere even where no result above shows it.
TEST(WindungenSuchen, FormulasKeepEveryLastBit)
{
    struct Fingerabdruck {
        std::uint64_t wert = 0xcbf29ce484222325u;  // FNV-1a, byte by byte
        void add(std::optional<double> L)
        {
            const std::uint64_t bits = L ? std::bit_cast<std::uint64_t>(*L) : 1;
            for (int i = 0; i < 8; ++i) {
                wert ^= (bits >> (8 * i)) & 0xff;
                wert *= 0x100000001b3u;
            }
        }
    };
    const double seiten[] = {MmInZoll(15), MmInZoll(300), MmInZoll(1000), MmInZoll(2000), MmInZoll(7777)};
    const double draehteListe[] = {MmInZoll(0.1), d0798, MmInZoll(1.5)};
    Fingerabdruck rechteck, rund;
    for (double s1 : seiten)
        for (double s2 : seiten)
            for (double d : draehteListe)
                for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n)
                    rechteck.add(InduktivitaetRechteck(s1, s2, d, p2, n));
    for (double D : seiten)
        for (double d : draehteListe)
            for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n)
                rund.add(InduktivitaetRund(D, d, p2, n));
    EXPECT_EQ(rechteck.wert, 0x8c52250eafd71da6u);
    EXPECT_EQ(rund.wert, 0x20be550e00413e1bu);
}
