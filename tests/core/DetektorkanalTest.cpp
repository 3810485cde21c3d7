// SPDX-License-Identifier: GPL-3.0-or-later
#include "Detektorkanal.h"
#include "FehlerTestSupport.h"
#include "Feldrechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace tarvel;

namespace {

constexpr double MuNullDurch4Pi = 1e-4;  // µH/mm

// The reference loop: 2 × 2 m, three turns of 0.798 mm wire at 2 mm.
Detektorkanal referenz(std::int32_t schleifen, double luecke = 1000)
{
    return {.S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .windungen = 3, .schleifen = schleifen, .luecke = luecke};
}

Kanalwerte rechne(const Detektorkanal& kanal)
{
    const auto ergebnis = KanalBerechnen(kanal);
    EXPECT_TRUE(ergebnis.ok()) << ergebnis.fehler->index();
    return ergebnis.wert;
}

double schleife(const Detektorkanal& k)
{
    return FeldInduktivitaetRechteck(k.S1, k.S2, k.d, k.S, k.windungen).wert;
}

// Neumann's double integral for two single a × b turns in a row along the
// b sides, their near sides e apart and the second turn z higher: every
// pair of parallel sides, the inner integral along one side in closed
// form (asinh, or the logarithm for sides on one line), the outer one by
// Simpson's rule.
double neumannWindungen(double a, double b, double e, double z)
{
    auto simpson = [](double l, auto&& innen) {
        constexpr int schritte = 20000;
        const double schritt = l / schritte;
        double summe = 0;
        for (int i = 0; i <= schritte; ++i) {
            const double gewicht = i == 0 || i == schritte ? 1 : i % 2 ? 4 : 2;
            summe += gewicht * innen(i * schritt);
        }
        return summe * schritt / 3;
    };
    // Sides across the lane, at y along it with the current's sign.
    const double querA[][2] = {{0, 1}, {b, -1}};
    const double querB[][2] = {{e + b, 1}, {e + 2 * b, -1}};
    // Sides along the lane, at x across it.
    const double laengs[][2] = {{a, 1}, {0, -1}};
    double summe = 0;
    for (const auto& [yA, vA] : querA)
        for (const auto& [yB, vB] : querB) {
            const double rho = std::hypot(yB - yA, z);
            summe += vA * vB * simpson(a, [&](double x) { return std::asinh((a - x) / rho) + std::asinh(x / rho); });
        }
    const double s = e + b;  // where the second turn's sides along the lane begin
    for (const auto& [xA, vA] : laengs)
        for (const auto& [xB, vB] : laengs) {
            const double rho = std::hypot(xB - xA, z);
            summe += vA * vB * simpson(b, [&](double y) {
                         return rho == 0 ? std::log((s + b - y) / (s - y))
                                         : std::asinh((s + b - y) / rho) - std::asinh((s - y) / rho);
                     });
        }
    return MuNullDurch4Pi * summe;
}

void expectRelativ(double ist, double soll, double toleranz, const std::string& was = {})
{
    EXPECT_NEAR(ist / soll - 1, 0, toleranz) << was << ": " << ist << " against " << soll;
}

} // namespace

// --- mutual inductance ------------------------------------------------------

namespace {

struct WindungsFall {
    const char* name;
    double S1, S2, luecke;
    int abstand;   // in the row: 1 neighbours, 2 with one loop between
    double hoehe;  // mm between the two turns; 0 in one plane
};

class KanalNeumann : public testing::TestWithParam<WindungsFall> {};

} // namespace

// One turn per loop: the mutual inductance as given; turns at different
// heights from two-turn loops, M(2) = 2·M(0) + 2·M(z).
TEST_P(KanalNeumann, MutualOfSingleTurnsAgreesWithNeumannsIntegral)
{
    const auto& f = GetParam();
    auto gegen = [&](std::int32_t windungen) {
        Detektorkanal kanal{.S1 = f.S1, .S2 = f.S2, .d = 0.5, .S = f.hoehe > 0 ? f.hoehe : 2, .windungen = windungen,
                            .schleifen = f.abstand + 1, .luecke = f.luecke};
        return rechne(kanal).gegeninduktivitaet_uH[f.abstand - 1];
    };
    const double ist = f.hoehe > 0 ? gegen(2) / 2 - gegen(1) : gegen(1);
    const double e = f.abstand * f.luecke + (f.abstand - 1) * f.S2;
    expectRelativ(ist, neumannWindungen(f.S1, f.S2, e, f.hoehe), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Detektorkanal, KanalNeumann,
    testing::Values(WindungsFall{"neighbours_sides_in_line", 1000, 2000, 500, 1, 0},
                    WindungsFall{"close_neighbours", 2000, 2000, 100, 1, 0},
                    WindungsFall{"with_one_loop_between", 1000, 2000, 500, 2, 0},
                    WindungsFall{"wide_and_short_along_the_lane", 3000, 500, 200, 1, 0},
                    WindungsFall{"turns_at_different_heights", 1000, 2000, 300, 1, 40},
                    WindungsFall{"far_apart_by_the_series", 1000, 2000, 15000, 1, 0},
                    WindungsFall{"far_apart_at_different_heights", 1000, 500, 8000, 2, 100}),
    ByName{});

// The closed form serves near loops, the series far ones: where they meet,
// both give the same value.
TEST(KanalGegeninduktivitaet, TheFarSeriesJoinsTheClosedForm)
{
    const double seiten[][2] = {{2000, 2000}, {1000, 2000}, {3000, 500}, {300, 10000}};
    for (const auto& seite : seiten)
        for (const std::int32_t n : {1, 5}) {
            const double S1 = seite[0];
            const double S2 = seite[1];
            const double grenze = 4 * (S1 + S2) - S2;  // the near sides' distance there
            auto gegen = [&](double luecke) {
                return rechne({.S1 = S1, .S2 = S2, .d = 0.798, .S = 10, .windungen = n, .schleifen = 2, .luecke = luecke})
                    .gegeninduktivitaet_uH[0];
            };
            expectRelativ(gegen(grenze * (1 + 1e-12)), gegen(grenze * (1 - 1e-12)), 2e-11,
                          std::to_string(S1) + " x " + std::to_string(S2) + " n " + std::to_string(n));
        }
}

// Far apart, two loops couple as two magnetic dipoles side by side,
// M = −µ0/4π·(n·S1·S2)²/D³ (D centre to centre), the next term smaller by
// (size/D)². Even 1000 km apart the value keeps its digits.
TEST(KanalGegeninduktivitaet, FarLoopsCoupleAsDipolesAndTheCouplingVanishes)
{
    const double S1 = 1000, S2 = 2000, n = 3;
    double vorige = 0;
    for (const double luecke : {1e4, 1e5, 1e7, 1e9}) {
        const auto werte = rechne({.S1 = S1, .S2 = S2, .d = 0.798, .S = 2, .windungen = 3, .schleifen = 2, .luecke = luecke});
        const double D = luecke + S2;
        const double dipole = -MuNullDurch4Pi * std::pow(n * S1 * S2, 2) / (D * D * D);
        expectRelativ(werte.gegeninduktivitaet_uH[0], dipole, 3 * (S1 * S1 + S2 * S2) / (D * D), std::to_string(luecke));
        if (vorige != 0) {
            EXPECT_LT(std::abs(werte.gegeninduktivitaet_uH[0]), std::abs(vorige));
        }
        vorige = werte.gegeninduktivitaet_uH[0];
    }
    EXPECT_EQ(rechne(referenz(2, 1e300)).gegeninduktivitaet_uH[0], 0.0) << "beyond every double";
}

TEST(KanalGegeninduktivitaet, AlternateWindingFlipsNeighboursButNotLoopsTwoApart)
{
    auto gleich = referenz(3);
    auto wechselnd = referenz(3);
    wechselnd.wicklung = Wicklung::Wechselnd;
    const auto a = rechne(gleich);
    const auto b = rechne(wechselnd);
    EXPECT_LT(a.gegeninduktivitaet_uH[0], 0.0) << "side by side, wound alike, the fields oppose";
    EXPECT_EQ(b.gegeninduktivitaet_uH[0], -a.gegeninduktivitaet_uH[0]);
    EXPECT_EQ(b.gegeninduktivitaet_uH[1], a.gegeninduktivitaet_uH[1]);
    EXPECT_EQ(b.kopplung, -a.kopplung);
    EXPECT_DOUBLE_EQ(a.kopplung, a.gegeninduktivitaet_uH[0] / a.schleife_uH);
}

// --- the channel -------------------------------------------------------------

TEST(Detektorkanal, OneLoopIsTheFieldComputationWithItsLead)
{
    for (const auto schaltung : {Schaltung::Reihe, Schaltung::Parallel}) {
        auto kanal = referenz(1);
        kanal.schaltung = schaltung;
        kanal.zuleitung_m = 50;
        const auto werte = rechne(kanal);
        const double L = schleife(kanal);
        EXPECT_EQ(werte.schleife_uH, L);
        EXPECT_DOUBLE_EQ(werte.schleifen_uH, L);
        EXPECT_DOUBLE_EQ(werte.detektor_uH, AmDetektor(L, ZuleitungInduktivitaet(50).wert).wert.detektor_uH);
        EXPECT_DOUBLE_EQ(werte.empfindlichkeit[0], L / werte.detektor_uH);
        EXPECT_EQ(werte.kopplung, 0.0);
    }
    EXPECT_DOUBLE_EQ(rechne(referenz(1)).empfindlichkeit[0], 1.0);
}

TEST(Detektorkanal, GivesTheReferenceFigures)
{
    const auto zwei = rechne(referenz(2));
    EXPECT_NEAR(zwei.schleife_uH, 95.06, 0.005);
    EXPECT_NEAR(zwei.gegeninduktivitaet_uH[0], -0.792, 0.0005);
    EXPECT_NEAR(zwei.detektor_uH, 188.53, 0.005);

    auto reihe = referenz(4);
    reihe.zuleitung_m = 100;
    const auto r = rechne(reihe);
    EXPECT_NEAR(r.detektor_uH, 441.15, 0.005);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(r.empfindlichkeit[j], 0.2155, 0.00005) << "loop " << j;
    }

    auto parallel = reihe;
    parallel.schaltung = Schaltung::Parallel;
    const auto p = rechne(parallel);
    EXPECT_NEAR(p.detektor_uH, 89.45, 0.005);
    EXPECT_NEAR(p.empfindlichkeit[0], 0.0659, 0.00005);
    EXPECT_NEAR(p.empfindlichkeit[1], 0.0670, 0.00005);
    EXPECT_NEAR(p.empfindlichkeit[2], 0.0670, 0.00005);
    EXPECT_NEAR(p.empfindlichkeit[3], 0.0659, 0.00005);
}

// Two equal loops carry equal currents in parallel: L = (L₁ + M)/2, a
// quarter of the series' 2·(L₁ + M); a change in one of them is then the
// same share of the whole in both.
TEST(Detektorkanal, TwoLoopsInParallelHaveTheClosedForm)
{
    for (const auto wicklung : {Wicklung::Gleich, Wicklung::Wechselnd}) {
        auto kanal = referenz(2, 50);
        kanal.wicklung = wicklung;
        const auto reihe = rechne(kanal);
        kanal.schaltung = Schaltung::Parallel;
        const auto parallel = rechne(kanal);
        const double L = parallel.schleife_uH, M = parallel.gegeninduktivitaet_uH[0];
        expectRelativ(reihe.schleifen_uH, 2 * (L + M), 1e-14, "series");
        expectRelativ(parallel.schleifen_uH, (L + M) / 2, 1e-14, "parallel");
        expectRelativ(parallel.empfindlichkeit[0], reihe.empfindlichkeit[0], 1e-14, "sensitivity");
        expectRelativ(parallel.empfindlichkeit[1], reihe.empfindlichkeit[0], 1e-14, "sensitivity");
    }
}

TEST(Detektorkanal, ParallelRowIsTheSameFromEitherEnd)
{
    for (const std::int32_t N : {3, 4}) {
        auto kanal = referenz(N, 5);
        kanal.schaltung = Schaltung::Parallel;
        const auto werte = rechne(kanal);
        for (int j = 0; j < N / 2; ++j) {
            EXPECT_NEAR(werte.empfindlichkeit[j], werte.empfindlichkeit[N - 1 - j], 1e-15) << "N " << N << " loop " << j;
        }
        EXPECT_LT(werte.empfindlichkeit[0], werte.empfindlichkeit[1]) << "an inner loop has more neighbours to push its current";
    }
}

// Far apart the loops no longer couple: series N·L, parallel L/N, each
// loop 1/N of its sensitivity, approached as the gap grows.
TEST(Detektorkanal, UncoupledLoopsApproachTheRulesOfThumb)
{
    for (const auto schaltung : {Schaltung::Reihe, Schaltung::Parallel})
        for (const std::int32_t N : {2, 3, 4}) {
            double vorigeInduktivitaet = 1, vorigeEmpfindlichkeit = 1;
            for (const double luecke : {1e3, 1e4, 1e5, 1e6}) {
                auto kanal = referenz(N, luecke);
                kanal.schaltung = schaltung;
                const auto werte = rechne(kanal);
                const double L = werte.schleife_uH;
                const double regel = schaltung == Schaltung::Reihe ? N * L : L / N;
                const double induktivitaet = std::abs(werte.detektor_uH / regel - 1);
                double empfindlichkeit = 0;
                for (int j = 0; j < N; ++j)
                    empfindlichkeit = std::max(empfindlichkeit, std::abs(werte.empfindlichkeit[j] * N - 1));
                EXPECT_LT(induktivitaet, vorigeInduktivitaet) << "N " << N << " gap " << luecke;
                EXPECT_LT(empfindlichkeit, vorigeEmpfindlichkeit) << "N " << N << " gap " << luecke;
                vorigeInduktivitaet = induktivitaet;
                vorigeEmpfindlichkeit = empfindlichkeit;
            }
            EXPECT_LT(vorigeInduktivitaet, 1e-9);
            EXPECT_LT(vorigeEmpfindlichkeit, 1e-9);
        }
}

TEST(Detektorkanal, TouchingLoopsAreComputed)
{
    for (const auto schaltung : {Schaltung::Reihe, Schaltung::Parallel}) {
        auto kanal = referenz(4, 0.798);
        kanal.schaltung = schaltung;
        const auto werte = rechne(kanal);
        EXPECT_GT(werte.kopplung, -1.0);
        EXPECT_LT(werte.kopplung, 0.0);
        EXPECT_GT(werte.detektor_uH, 0.0);
    }
}

// --- refused input -----------------------------------------------------------

namespace {

struct KanalFehlerFall {
    const char* name;
    Detektorkanal kanal;
    KanalGrund grund;
};

class KanalEingabe : public testing::TestWithParam<KanalFehlerFall> {};

Detektorkanal mit(auto&& aendern)
{
    auto kanal = referenz(2);
    aendern(kanal);
    return kanal;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST_P(KanalEingabe, IsRefusedWithItsReason)
{
    const auto ergebnis = KanalBerechnen(GetParam().kanal);
    ASSERT_FALSE(ergebnis.ok()) << ergebnis.wert.detektor_uH;
    EXPECT_EQ(*ergebnis.fehler, GetParam().grund);
}

INSTANTIATE_TEST_SUITE_P(
    Detektorkanal, KanalEingabe,
    testing::Values(
        KanalFehlerFall{"no_loop", mit([](auto& k) { k.schleifen = 0; }), KanalFehler::SchleifenzahlAusserhalb},
        KanalFehlerFall{"five_loops", mit([](auto& k) { k.schleifen = 5; }), KanalFehler::SchleifenzahlAusserhalb},
        KanalFehlerFall{"no_gap", mit([](auto& k) { k.luecke = 0; }), KanalFehler::LueckeNichtPositiv},
        KanalFehlerFall{"overlapping_loops", mit([](auto& k) { k.luecke = -100; }), KanalFehler::LueckeNichtPositiv},
        KanalFehlerFall{"gap_under_the_wire", mit([](auto& k) { k.luecke = 0.797; }),
                        KanalFehler::SchleifenBeruehren},
        KanalFehlerFall{"nan_gap", mit([](auto& k) { k.luecke = NaN; }), FeldFehler::UngueltigerWert},
        KanalFehlerFall{"wire_thicker_than_pitch", mit([](auto& k) { k.d = 3; }),
                        FeldFehler::WindungenUeberlappen},
        KanalFehlerFall{"no_turns", mit([](auto& k) { k.windungen = 0; }), FeldFehler::WindungszahlAusserhalb},
        KanalFehlerFall{"loop_refused_before_the_channel", mit([](auto& k) { k.S1 = 0; k.schleifen = 9; }),
                        FeldFehler::MassNichtPositiv},
        KanalFehlerFall{"negative_lead", mit([](auto& k) { k.zuleitung_m = -1; }), FeldFehler::ZuleitungNegativ}),
    ByName{});
