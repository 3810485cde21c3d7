// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Feldrechnung.h"
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

using namespace tarvel;

namespace {

// Checks the inductance that the field computation gives for round and rectangular loops against
// references obtained another way: closed forms for one turn, numerically integrated Neumann
// integrals for two, a thin band for many and magnetic dipoles for distant ones. The helpers rund
// and rechteck unwrap a result and flag a failure, the gegen helpers derive a mutual inductance
// from them, and expectRelativ compares. Later tests cover the search for the smallest sufficient
// number of turns, the reasons for refused input, and the lead to the detector. Loop dimensions
// are in mm and inductances in µH; the formula functions take inches, so their arguments pass
// through MmInZoll.
constexpr double Pi = std::numbers::pi;
constexpr double Mu0 = 4e-4 * Pi;  // µH/mm

// Takes the diameter, not the radius. A refusal is recorded with EXPECT, since ASSERT returns
// without a value and cannot stand in a function that returns double; the caller therefore still
// goes on with wert.
double rund(double D, double d, double S, int n)
{
    const auto L = FeldInduktivitaetRund(D, d, S, n);
    // The streamed text is evaluated on failure alone, so fehler is not dereferenced when the
    // result is ok.
    EXPECT_TRUE(L.ok()) << static_cast<int>(*L.fehler);
    return L.wert;
}

double rechteck(double S1, double S2, double d, double S, int n)
{
    const auto L = FeldInduktivitaetRechteck(S1, S2, d, S, n);
    EXPECT_TRUE(L.ok()) << static_cast<int>(*L.fehler);
    return L.wert;
}

// The mutual inductance of two turns z apart, as the two-turn coil gives it.
double gegenRund(double D, double z)
{
    // Two equal turns in series have L(2) = 2·L(1) + 2·M, which is solved for M here. The wire of
    // 0.8 mm cancels out, but z is passed as the pitch and so must not be smaller than the wire.
    // The subtraction loses leading digits as z grows and M shrinks against L(1).
    return (rund(D, 0.8, z, 2) - 2 * rund(D, 0.8, z, 1)) / 2;
}

double gegenRechteck(double S1, double S2, double z)
{
    return (rechteck(S1, S2, 0.8, z, 2) - 2 * rechteck(S1, S2, 0.8, z, 1)) / 2;
}

// Neumann's double integral for two coaxial circles of radius r, z apart,
// reduced by symmetry to one angle, µ0·r²/2·∫ cos φ / R dφ; the
// trapezoidal rule converges geometrically for a periodic integrand.
double neumannKreise(double r, double z)
{
    // For r = 500 the circumference of 3141.6 mm is cut into steps of about 0.016 mm, far finer
    // than the smallest distance of 2 mm used below, so the peak of the integrand at φ = 0 is well
    // resolved.
    constexpr int schritte = 200000;
    double summe = 0;
    // The end point 2π is left out because it is the same point as 0 and would be counted twice.
    for (int i = 0; i < schritte; ++i) {
        const double phi = 2 * Pi * i / schritte;
        const double s = std::sin(phi / 2);
        // The root is the distance R between two points: the chord 2r·sin(φ/2) and the offset z at
        // right angles. The half angle avoids the cancellation in 1 − cos φ near 0. z must not be
        // 0, or the first step divides by 0.
        summe += std::cos(phi) / std::sqrt(4 * r * r * s * s + z * z);
    }
    return Mu0 * r * r / 2 * summe * (2 * Pi / schritte);
}

// Neumann's double integral for two coaxial a × b rectangles z apart: the
// parallel sides, the same side with the same current, the opposite side
// with the reverse one. The inner integral along one side is
// asinh((l − x)/h) + asinh(x/h); the outer one by Simpson's rule.
double neumannRechtecke(double a, double b, double z)
{
    auto seiten = [](double l, double h) {
        // Simpson's rule needs an even number of steps.
        constexpr int schritte = 20000;
        const double schritt = l / schritte;
        double summe = 0;
        for (int i = 0; i <= schritte; ++i) {
            const double x = i * schritt;
            // Weights 1, 4, 2, 4, …, 4, 1: the two ends count once, odd points four times, inner
            // even points twice.
            const double gewicht = i == 0 || i == schritte ? 1 : i % 2 ? 4 : 2;
            summe += gewicht * (std::asinh((l - x) / h) + std::asinh(x / h));
        }
        return summe * schritt / 3;
    };
    // Perpendicular sides contribute nothing, because the product of their directions is 0. The
    // factor 2 stands for the two sides of each length. A side and the opposite side of the other
    // rectangle are hypot(b, z) or hypot(a, z) apart, and their currents run in opposite
    // directions, hence the minus signs.
    return Mu0 / (4 * Pi) * 2
        * (seiten(a, z) - seiten(a, std::hypot(b, z)) + seiten(b, z) - seiten(b, std::hypot(a, z)));
}

// Grover's closed form for one rectangle of round wire of radius rho, sides
// a and b, DC.
double groverRechteck(double a, double b, double rho)
{
    const double g = std::hypot(a, b);
    // The 0.25 is the field inside the wire with the current spread evenly over its cross-section,
    // as at DC; the ring formula below contains the same share in its 1.75.
    return Mu0 / Pi
        * (a * std::log(2 * a / rho) + b * std::log(2 * b / rho) - (a + b) * (2 - 0.25) + 2 * g
           - a * std::asinh(a / b) - b * std::asinh(b / a));
}

void expectRelativ(double ist, double soll, double toleranz, const std::string& was = {})
{
    // Comparing the quotient with 1 makes the tolerance relative, so one bound serves values of
    // very different size. soll must not be 0; a NaN fails the check as well.
    EXPECT_NEAR(ist / soll - 1, 0, toleranz) << was << ": " << ist << " against " << soll;
}

} // namespace

// --- round loop -----------------------------------------------------------

TEST(FeldRund, OneTurnIsTheThinRing)
{
    for (const double D : {1000.0, 300.0, 5000.0})
        for (const double d : {0.798, 1.382}) {
            const double r = D / 2;
            // For D = 1000 and d = 0.798 the logarithm of 4000/0.399 is 9.2128; less 1.75 and
            // times µ0·r = 0.62832 this gives 4.689, the number checked after the loops.
            expectRelativ(rund(D, d, 2, 1), Mu0 * r * (std::log(8 * r / (d / 2)) - 1.75), 1e-13, "D " + std::to_string(D));
        }
    EXPECT_NEAR(rund(1000, 0.798, 2, 1), 4.689, 5e-4);
}

namespace {

// Shared by the ring and the rectangle comparisons; each test fixes the size of the loops and
// takes just the distance from here.
struct AbstandFall {
    const char* name;
    double z;  // mm, between two turns
};

class MaxwellGegeninduktivitaet : public testing::TestWithParam<AbstandFall> {};

} // namespace

TEST_P(MaxwellGegeninduktivitaet, AgreesWithNeumannsIntegralForRingsOf1000mm)
{
    // gegenRund takes the diameter and neumannKreise the radius, hence 1000 against 500.
    expectRelativ(gegenRund(1000, GetParam().z), neumannKreise(500, GetParam().z), 1e-9);
}

// The last argument is the generator that names the cases. GoogleTest requires those names to be
// unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Feldrechnung, MaxwellGegeninduktivitaet,
                         testing::Values(AbstandFall{"neighbours_in_a_slot", 2},
                                         AbstandFall{"a_tenth_of_the_radius", 50},
                                         AbstandFall{"one_radius", 500},
                                         AbstandFall{"four_radii", 2000}),
                         ByName{});

TEST(FeldRund, ThreeTurnsGiveTheReferenceValue)
{
    // By hand: three self-inductances, four times the coupling at 2 mm and twice that at 4 mm,
    // 3·4.689 + 4·3.519 + 2·3.084 ≈ 34.31.
    EXPECT_NEAR(rund(1000, 0.798, 2, 3), 34.31, 0.005);
}

// Many turns close together (n·S ≪ D) act as a thin band of width n·S,
// whose geometric mean distance from itself is n·S·e^(−3/2); a wire of
// 0.574·S has the same distance as a strip of width S, so each turn stands
// for its share of the band.
TEST(FeldRund, ManyCloseTurnsActAsAThinBand)
{
    for (const int n : {50, 200, 400}) {
        const double D = 20000, S = 2, breite = n * S;
        // This is µ0·n²·r·(ln(8r/g) − 2) with r = D/2 and g the mean distance. The band is at most
        // 800 mm wide on a diameter of 20000 mm, which keeps the thin-band form applicable.
        const double band = Mu0 * n * n * D / 2 * (std::log(4 * D / (breite * std::exp(-1.5))) - 2);
        // A solid round wire has the mean distance d/2·e^(−1/4), here 0.2234·S, against 0.2231·S
        // for the strip.
        expectRelativ(rund(D, 0.5737 * S, S, n), band, 1.2e-3, "n " + std::to_string(n));
    }
}

// --- rectangular loop -----------------------------------------------------

namespace {

struct EinzelRechteckFall {
    const char* name;
    double S1, S2, d;
};

class EinzelnesRechteck : public testing::TestWithParam<EinzelRechteckFall> {};

} // namespace

// The closed form drops terms of order d/side, here below 1e-4.
TEST_P(EinzelnesRechteck, AgreesWithGroversClosedForm)
{
    const auto& f = GetParam();
    // groverRechteck takes the radius, so d is halved. The pitch of 2 is passed because the call
    // requires one.
    expectRelativ(rechteck(f.S1, f.S2, f.d, 2, 1), groverRechteck(f.S1, f.S2, f.d / 2), 1e-4);
}

// The last case has a radius of 5e-161, whose square is already in the subnormal range, while the
// quotient 2a/rho of about 4e163 is still an ordinary double.
INSTANTIATE_TEST_SUITE_P(Feldrechnung, EinzelnesRechteck,
                         testing::Values(EinzelRechteckFall{"loop_1000_by_2000", 1000, 2000, 0.798},
                                         EinzelRechteckFall{"square_of_thick_wire", 1000, 1000, 1.382},
                                         EinzelRechteckFall{"long_narrow_loop", 300, 10000, 0.798},
                                         EinzelRechteckFall{"wire_thinner_than_any_real_one", 1000, 2000, 1e-160}),
                         ByName{});

namespace {
class NeumannRechtecke : public testing::TestWithParam<AbstandFall> {};
} // namespace

TEST_P(NeumannRechtecke, MutualOf1000By2000RectanglesAgreesWithNeumannsIntegral)
{
    expectRelativ(gegenRechteck(1000, 2000, GetParam().z), neumannRechtecke(1000, 2000, GetParam().z), 1e-9);
}

// The smallest distance is 50 mm, while the Simpson steps along the sides are 0.05 and 0.1 mm, so
// the reference integral is much finer than the distance it resolves.
INSTANTIATE_TEST_SUITE_P(Feldrechnung, NeumannRechtecke,
                         testing::Values(AbstandFall{"a_twentieth_of_the_short_side", 50},
                                         AbstandFall{"half_the_short_side", 500},
                                         AbstandFall{"far_beyond_the_long_side", 5000}),
                         ByName{});

TEST(FeldRechteck, ThreeTurnsGiveTheReferenceValue)
{
    // The formula gives 67.006 for the same loop, about 0.02 % less. The round loop shows a far
    // larger gap: 29.316 by the formula against 34.31 here.
    EXPECT_NEAR(rechteck(1000, 2000, 0.798, 2, 3), 67.02, 0.005);
}

// Both sides of the comparison are checked by it: the formula of the
// windows and the field computation come from different derivations.
TEST(FeldRechteck, AgreesWithTheFormulaWithinAFewTenthsOfAPercentOverPracticalLoops)
{
    const double seiten[][2] = {{1000, 1000}, {1000, 2000}, {3000, 10000}};
    for (const auto& s : seiten)
        for (const double d : {0.798, 1.382})
            for (const double S : {2.0, 10.0})
                for (const int n : {1, 2, 4, 8}) {
                    // The formula works in inches and the field computation in mm; the same
                    // numbers without conversion would describe a different loop. The optional
                    // must be checked before it is dereferenced below.
                    const auto formel = InduktivitaetRechteck(MmInZoll(s[0]), MmInZoll(s[1]), MmInZoll(d), MmInZoll(S), n);
                    ASSERT_TRUE(formel.has_value());
                    const double exakt = rechteck(s[0], s[1], d, S, n);
                    EXPECT_NEAR((*formel - exakt) / exakt * 100, 0, 0.3)
                        << s[0] << " x " << s[1] << " d " << d << " S " << S << " n " << n;
                }
}

// --- both shapes ----------------------------------------------------------

// Far apart, two turns couple as two magnetic dipoles on one axis:
// M = µ0·A²/(2π·z³), A the area of a turn; the next term is of order
// (size/z)².
TEST(FeldBeideFormen, FarApartTurnsCoupleAsDipoles)
{
    // With size/z = 200/20000 = 0.01 the neglected term is of order 1e-4, which the tolerance of
    // 2e-4 covers. For the rectangle M is just 1e-8 µH, left over from subtracting far larger
    // self-inductances.
    const double z = 20000;
    const double flaecheRechteck = 100.0 * 200.0;
    const double flaecheKreis = Pi * 100 * 100;
    expectRelativ(gegenRechteck(100, 200, z), Mu0 * flaecheRechteck * flaecheRechteck / (2 * Pi * z * z * z), 2e-4,
                  "rectangle");
    expectRelativ(gegenRund(200, z), Mu0 * flaecheKreis * flaecheKreis / (2 * Pi * z * z * z), 2e-4, "circle");
}

TEST(FeldBeideFormen, TouchingTurnsAndTheLargestCountAreComputed)
{
    // A wire exactly as thick as the pitch is accepted; the refusal tests below show that 2.001 on
    // a pitch of 2 is not. 1000 turns is the largest count accepted, and it must still give more
    // than 999.
    EXPECT_GT(rund(1000, 2, 2, 3), 0.0);
    EXPECT_GT(rechteck(1000, 2000, 2, 2, 3), 0.0);
    EXPECT_GT(rund(1000, 0.798, 2, 1000), rund(1000, 0.798, 2, 999));
    EXPECT_GT(rechteck(1000, 2000, 0.798, 2, 1000), rechteck(1000, 2000, 0.798, 2, 999));
}

// --- turns search ---------------------------------------------------------

TEST(FeldWindungenSuchen, RoundLoopNeedsMoreTurnsThanTheFormulaSays)
{
    const double D = 500, d = 0.798, S = 10;
    const auto formel = WindungenSuchen(MmInZoll(D), MmInZoll(d), MmInZoll(S));
    ASSERT_EQ(formel.ausgang, Suchausgang::Gefunden);
    EXPECT_EQ(formel.windungen, 10);
    EXPECT_NEAR(rund(D, d, S, 10), 84.27, 0.005) << "the formula's count falls well short of 120 uH";

    // The same loop in mm instead of inches. The formula stops at 10 turns, where the field
    // computation gives 84.27 µH, so the field search has to go on to 13.
    const auto exakt = FeldWindungenSuchen(D, d, S);
    ASSERT_EQ(exakt.ausgang, FeldSuchausgang::Gefunden);
    EXPECT_EQ(exakt.windungen, 13);
}

namespace {

// suche and induktivitaet must describe the same loop, since the test compares their results
// exactly. The functions let one table hold both overloads: round with three arguments,
// rectangular with four.
struct SuchFall {
    const char* name;
    std::function<FeldSuchergebnis()> suche;
    std::function<double(int)> induktivitaet;
    int windungen;
};

class FeldSuche : public testing::TestWithParam<SuchFall> {};

} // namespace

TEST_P(FeldSuche, GivesTheSmallestCountAbove120AndItsInductance)
{
    const auto& f = GetParam();
    const auto ergebnis = f.suche();
    ASSERT_EQ(ergebnis.ausgang, FeldSuchausgang::Gefunden);
    EXPECT_EQ(ergebnis.windungen, f.windungen);
    // Exact equality is intended: the search must return the same double as a direct call with the
    // count it found.
    EXPECT_EQ(ergebnis.uH, f.induktivitaet(f.windungen));
    EXPECT_GT(ergebnis.uH, MindestInduktivitaet);
    // One turn less must not exceed the minimum, which shows that the search did not overshoot.
    // With one turn there is no smaller count to try, as 0 turns is refused.
    if (f.windungen > 1) {
        EXPECT_LE(f.induktivitaet(f.windungen - 1), MindestInduktivitaet);
    }
}

// The cases run from a single turn to 780, well into the permitted range of 1000. Both lambdas of
// a case repeat the dimensions and have to be changed together.
INSTANTIATE_TEST_SUITE_P(
    Feldrechnung, FeldSuche,
    testing::Values(
        SuchFall{"rectangle_1000_by_2000", [] { return FeldWindungenSuchen(1000, 2000, 0.798, 2); },
                 [](int n) { return rechteck(1000, 2000, 0.798, 2, n); }, 5},
        SuchFall{"large_rectangle_one_turn", [] { return FeldWindungenSuchen(20000, 20000, 0.798, 2); },
                 [](int n) { return rechteck(20000, 20000, 0.798, 2, n); }, 1},
        SuchFall{"round_1000", [] { return FeldWindungenSuchen(1000, 0.798, 2); },
                 [](int n) { return rund(1000, 0.798, 2, n); }, 6},
        SuchFall{"slender_coil_far_into_the_count", [] { return FeldWindungenSuchen(5, 5, 0.1, 0.2); },
                 [](int n) { return rechteck(5, 5, 0.1, 0.2, n); }, 780}),
    ByName{});

TEST(FeldWindungenSuchen, TinyLoopReportsThatNoCountUpTo1000Suffices)
{
    // These dimensions are valid, so the outcome is KeineWindungszahl and not Fehler: each count
    // can be computed, but none reaches the minimum.
    EXPECT_EQ(FeldWindungenSuchen(2, 2, 0.1, 0.2).ausgang, FeldSuchausgang::KeineWindungszahl);
    EXPECT_EQ(FeldWindungenSuchen(2, 0.1, 0.2).ausgang, FeldSuchausgang::KeineWindungszahl);
}

// --- refused input --------------------------------------------------------

namespace {

// The calculation is stored as a function and runs inside the test, so one table can mix loops and
// leads.
struct FehlerFall {
    const char* name;
    std::function<FeldWert()> rechnung;
    FeldFehler grund;
};

class FeldEingabe : public testing::TestWithParam<FehlerFall> {};

} // namespace

TEST_P(FeldEingabe, IsRefusedWithItsReason)
{
    const auto L = GetParam().rechnung();
    // Has to end the test if the call succeeds, because fehler is dereferenced next.
    ASSERT_FALSE(L.ok()) << L.wert;
    EXPECT_EQ(*L.fehler, GetParam().grund);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Several cases fix the order of the checks. A NaN wins over a zero diameter in the same call.
// Overlap is refused even for one turn, where no neighbour exists. The two cases with a wire as
// wide as the loop use a pitch of 10, so the overlap check passes and equality with the loop's
// size is what counts. The cases at 1e308 and 1e-320 have consistent proportions, so it is the
// number range that refuses them.
INSTANTIATE_TEST_SUITE_P(
    Feldrechnung, FeldEingabe,
    testing::Values(
        FehlerFall{"nan_side", [] { return FeldInduktivitaetRechteck(NaN, 2000, 0.798, 2, 3); }, FeldFehler::UngueltigerWert},
        FehlerFall{"infinite_pitch", [] { return FeldInduktivitaetRund(1000, 0.798, Inf, 3); }, FeldFehler::UngueltigerWert},
        FehlerFall{"nan_before_a_zero", [] { return FeldInduktivitaetRund(0, NaN, 2, 3); }, FeldFehler::UngueltigerWert},
        FehlerFall{"zero_side", [] { return FeldInduktivitaetRechteck(1000, 0, 0.798, 2, 3); },
                   FeldFehler::MassNichtPositiv},
        FehlerFall{"negative_wire", [] { return FeldInduktivitaetRund(1000, -0.798, 2, 3); },
                   FeldFehler::MassNichtPositiv},
        FehlerFall{"zero_pitch", [] { return FeldInduktivitaetRund(1000, 0.798, 0, 3); },
                   FeldFehler::MassNichtPositiv},
        FehlerFall{"wire_thicker_than_pitch", [] { return FeldInduktivitaetRechteck(1000, 2000, 2.001, 2, 3); },
                   FeldFehler::WindungenUeberlappen},
        FehlerFall{"round_wire_thicker_than_pitch", [] { return FeldInduktivitaetRund(1000, 3, 2, 1); },
                   FeldFehler::WindungenUeberlappen},
        // The thin-wire forms would give 0 or a negative inductance.
        FehlerFall{"wire_as_wide_as_the_short_side", [] { return FeldInduktivitaetRechteck(2000, 5, 5, 10, 1); },
                   FeldFehler::DrahtDickerAlsSchleife},
        FehlerFall{"wire_as_wide_as_the_ring", [] { return FeldInduktivitaetRund(4, 4, 10, 1); },
                   FeldFehler::DrahtDickerAlsSchleife},
        FehlerFall{"no_turns", [] { return FeldInduktivitaetRechteck(1000, 2000, 0.798, 2, 0); },
                   FeldFehler::WindungszahlAusserhalb},
        FehlerFall{"more_turns_than_the_search_covers", [] { return FeldInduktivitaetRund(1000, 0.798, 2, 1001); },
                   FeldFehler::WindungszahlAusserhalb},
        FehlerFall{"value_beyond_double", [] { return FeldInduktivitaetRechteck(1e308, 1e308, 1, 2, 3); },
                   FeldFehler::AusserhalbZahlenbereich},
        FehlerFall{"value_below_double", [] { return FeldInduktivitaetRund(1e-320, 1e-321, 1e-321, 1); },
                   FeldFehler::AusserhalbZahlenbereich},
        FehlerFall{"negative_lead", [] { return ZuleitungInduktivitaet(-1); }, FeldFehler::ZuleitungNegativ},
        FehlerFall{"negative_lead_per_metre", [] { return ZuleitungInduktivitaet(10, -0.66); },
                   FeldFehler::ZuleitungNegativ},
        FehlerFall{"nan_lead", [] { return ZuleitungInduktivitaet(NaN); }, FeldFehler::UngueltigerWert}),
    ByName{});

TEST(FeldWindungenSuchen, RefusesWhatTheInductanceRefuses)
{
    // The local names hide the helpers rechteck() and rund() within this test.
    const auto rechteck = FeldWindungenSuchen(1000, 2000, 3, 2);
    EXPECT_EQ(rechteck.ausgang, FeldSuchausgang::Fehler);
    EXPECT_EQ(rechteck.fehler, FeldFehler::WindungenUeberlappen);
    const auto rund = FeldWindungenSuchen(1000, NaN, 2);
    EXPECT_EQ(rund.ausgang, FeldSuchausgang::Fehler);
    EXPECT_EQ(rund.fehler, FeldFehler::UngueltigerWert);
    // The sides are finite and pass as input; the failure arises from the computed value and must
    // still come back as Fehler, not as a count.
    const auto riesig = FeldWindungenSuchen(1e308, 1e308, 1, 2);
    EXPECT_EQ(riesig.ausgang, FeldSuchausgang::Fehler);
    EXPECT_EQ(riesig.fehler, FeldFehler::AusserhalbZahlenbereich);
}

// --- lead and detector ----------------------------------------------------

TEST(ZuleitungInduktivitaet, GrowsWithTheLength)
{
    // Without a second argument the rate is 0.66 per unit of length: 10 · 0.66 = 6.6. A length of
    // 0 is valid and gives exactly 0.
    EXPECT_DOUBLE_EQ(ZuleitungInduktivitaet(10).wert, 6.6);
    EXPECT_EQ(ZuleitungInduktivitaet(0).wert, 0.0);
    EXPECT_TRUE(ZuleitungInduktivitaet(0).ok());
    EXPECT_DOUBLE_EQ(ZuleitungInduktivitaet(25, 0.5).wert, 12.5);
}

TEST(AmDetektor, AddsTheLeadAndGivesTheLoopsShare)
{
    // The loop's share is a percentage of the sum: 100/(100 + 50) = 200/3 %. A ratio of exactly 2
    // : 1 still counts as enough.
    const auto zweiZuEins = AmDetektor(100, 50);
    ASSERT_TRUE(zweiZuEins.ok());
    EXPECT_DOUBLE_EQ(zweiZuEins.wert.detektor_uH, 150.0);
    EXPECT_DOUBLE_EQ(zweiZuEins.wert.schleifenanteil, 200.0 / 3);
    EXPECT_TRUE(zweiZuEins.wert.verhaeltnisGenuegt) << "2 : 1 is enough";

    // 100/50.01 is just under 2. The result remains valid; the flag alone changes.
    const auto zuLang = AmDetektor(100, 50.01);
    ASSERT_TRUE(zuLang.ok());
    EXPECT_FALSE(zuLang.wert.verhaeltnisGenuegt);

    const auto ohneZuleitung = AmDetektor(100, 0);
    ASSERT_TRUE(ohneZuleitung.ok());
    EXPECT_EQ(ohneZuleitung.wert.schleifenanteil, 100.0);
    EXPECT_TRUE(ohneZuleitung.wert.verhaeltnisGenuegt);
}

TEST(AmDetektor, RefusesWhatNoLoopGives)
{
    // The first entry names std::pair so that the element type can be deduced; the bare braces
    // after it adopt that type. A loop of 0 is refused although a lead of 0 is allowed. A negative
    // lead is reported as UngueltigerWert here, whereas ZuleitungInduktivitaet answers
    // ZuleitungNegativ.
    for (const auto& [schleife, zuleitung] : {std::pair{0.0, 5.0}, {-1.0, 5.0}, {100.0, -1.0}, {NaN, 5.0}, {100.0, Inf}}) {
        const auto wert = AmDetektor(schleife, zuleitung);
        ASSERT_FALSE(wert.ok()) << schleife << " + " << zuleitung;
        EXPECT_EQ(*wert.fehler, FeldFehler::UngueltigerWert);
    }
}
