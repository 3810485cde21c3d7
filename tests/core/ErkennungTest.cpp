// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennung.h"
#include "Feldrechnung.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

using namespace tarvel;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double MuNullDurch4Pi = 1e-4;  // µH/mm
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The installer's reference loop: 2000 × 2000 mm, three turns of 0.798 mm at 2 mm, 30 mm deep, 50 m of lead.
constexpr Schleife Rechteck{.form = Bauform::Rechteck, .S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .n = 3};
constexpr Schleife Quadrupol{.form = Bauform::Quadrupol, .S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .n = 3};
constexpr Schleife Rund{.form = Bauform::Rund, .D = 1000, .d = 0.798, .S = 2, .n = 3};
constexpr double Zuleitung = 50 * ZuleitungUhProMeter;
// The quadrupole's exact inductance, from its own computation.
constexpr double QuadrupolExakt = 170.49;

std::string stellen(double x, int nachkomma)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", nachkomma, x);
    return text.data();
}

double detektorRechteck()
{
    return FeldInduktivitaetRechteck(2000, 2000, 0.798, 2, 3).wert + Zuleitung;
}

Radwirkung rad(const Schleife& schleife, double X)
{
    const auto w = RadWirkung(schleife, Rad{.X = X});
    EXPECT_TRUE(w.ok());
    return w.wert;
}

double boden(const Schleife& schleife, Boden b)
{
    const auto w = BodenDeltaL(schleife, b);
    EXPECT_TRUE(w.ok());
    return w.wert;
}

double ebene(const Schleife& schleife, double H)
{
    const auto w = EbeneDeltaL(schleife, H);
    EXPECT_TRUE(w.ok());
    return w.wert;
}

double prozent(double deltaL, double detektor)
{
    return AenderungProzent(deltaL, detektor).wert;
}

} // namespace

TEST(ErkennungRad, ReproducesTheReferenceFiguresOverTheRectanglesSlot)
{
    ASSERT_EQ(stellen(FeldInduktivitaetRechteck(2000, 2000, 0.798, 2, 3).wert, 2), "95.06");
    const Radwirkung ueberSchnitt = rad(Rechteck, 1000);
    EXPECT_EQ(stellen(ueberSchnitt.M_uH, 4), "0.5763");
    EXPECT_EQ(stellen(ueberSchnitt.deltaL_uH, 4), "-0.2272");
    EXPECT_EQ(stellen(prozent(ueberSchnitt.deltaL_uH, detektorRechteck()), 3), "0.177");
    EXPECT_EQ(stellen(rad(Rechteck, 500).deltaL_uH, 5), "-0.00936");
    EXPECT_NEAR(rad(Rechteck, 0).deltaL_uH, 0, 1e-15);
}

TEST(ErkennungRad, ReproducesTheReferenceFiguresOfTheQuadrupole)
{
    const Radwirkung mitte = rad(Quadrupol, 0);
    EXPECT_EQ(stellen(mitte.M_uH, 4), "1.0903");
    EXPECT_EQ(stellen(mitte.deltaL_uH, 4), "-0.8134");
    EXPECT_EQ(stellen(prozent(mitte.deltaL_uH, QuadrupolExakt + Zuleitung), 3), "0.400");
    EXPECT_EQ(stellen(rad(Quadrupol, 1000).deltaL_uH, 4), "-0.1808");
}

// Neumann's double integral by the midpoint rule on both curves, no closed
// form: the ring in 4000 steps, each long side of a one-turn 2000 × 2000
// loop in 1 mm steps (the sides across the lane are perpendicular to the
// ring's plane). The rim's lowest point 10 mm above the road, where the
// ring comes closest to the wire and the rule around it needs most points.
TEST(ErkennungRad, AgreesWithNeumannsDoubleIntegralWithTheRimJustAboveTheRoad)
{
    const Schleife eineWindung{.form = Bauform::Rechteck, .S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .n = 1};
    const Rad tief{.bodenabstand = 10, .X = 1000};
    const double R = 311;
    const double zMitte = 10 + R;
    constexpr int ringSchritte = 4000;
    constexpr int seitenSchritte = 2000;
    double summe = 0;
    for (int i = 0; i < ringSchritte; ++i) {
        const double theta = 2 * Pi * (i + 0.5) / ringSchritte;
        const double y = R * std::sin(theta);
        const double z = zMitte - R * std::cos(theta);
        double seiten = 0;
        for (const double xSeite : {1000.0, -1000.0}) {
            const double richtung = xSeite > 0 ? 1 : -1;
            const double dx = tief.X - xSeite;
            const double quer2 = dx * dx + (z + 30) * (z + 30);
            for (int k = 0; k < seitenSchritte; ++k) {
                const double ySeite = -1000 + (k + 0.5);
                seiten += richtung / std::sqrt(quer2 + (y - ySeite) * (y - ySeite));
            }
        }
        summe += seiten * R * std::cos(theta);
    }
    const double neumann = MuNullDurch4Pi * summe * (2 * Pi / ringSchritte);
    const auto w = RadWirkung(eineWindung, tief);
    ASSERT_TRUE(w.ok());
    EXPECT_NEAR(w.wert.M_uH / neumann, 1, 1e-6);
}

// Far from a small loop, loop and ring couple as two magnetic dipoles, the
// loop's upright (area A), the ring's across the lane (area πR²):
// M = µ0/4π · 3·X·z·A·πR² / r⁵, with z the ring centre's height over the turn.
TEST(ErkennungRad, FarWheelCouplesAsTwoDipoles)
{
    const Schleife klein{.form = Bauform::Rechteck, .S1 = 200, .S2 = 300, .d = 0.798, .S = 2, .n = 1};
    const Schleife kleinRund{.form = Bauform::Rund, .D = 200, .d = 0.798, .S = 2, .n = 1};
    for (const auto& [schleife, flaeche] : {std::pair{klein, 200.0 * 300}, std::pair{kleinRund, Pi * 100 * 100}}) {
        const double X = 20000;
        const double z = 35 + 311 + 30;
        const double dipole = MuNullDurch4Pi * 3 * X * z * flaeche * Pi * 311 * 311 / std::pow(std::hypot(X, z), 5);
        EXPECT_NEAR(rad(schleife, X).M_uH / dipole, 1, 1e-3) << static_cast<int>(schleife.form);
    }
}

// Over the wire of a loop much larger than the wheel the wire is straight
// for the wheel, whatever the loop's form.
TEST(ErkennungRad, OverTheWireOfAHugeLoopTheRoundAndTheRectangleAgree)
{
    const Schleife gross{.form = Bauform::Rechteck, .S1 = 2e5, .S2 = 2e5, .d = 0.798, .S = 2, .n = 1};
    const Schleife grossRund{.form = Bauform::Rund, .D = 2e5, .d = 0.798, .S = 2, .n = 1};
    EXPECT_NEAR(rad(grossRund, 1e5).M_uH / rad(gross, 1e5).M_uH, 1, 1e-3);
}

TEST(ErkennungRad, TheCurveRunsFromHalfAMetreOutsideOneSlotToTheOtherAndIsSymmetric)
{
    for (const Schleife& schleife : {Rechteck, Quadrupol, Rund}) {
        const double halb = (schleife.form == Bauform::Rund ? schleife.D : schleife.S1) / 2 + 500;
        const auto kurve = RadKurve(schleife, Rad{}, detektorRechteck());
        ASSERT_TRUE(kurve.ok());
        ASSERT_EQ(kurve.wert.size(), 101U);
        EXPECT_DOUBLE_EQ(kurve.wert.front().ort, -halb);
        EXPECT_DOUBLE_EQ(kurve.wert.back().ort, halb);
        for (std::size_t i = 0; i < kurve.wert.size(); ++i) {
            const Kurvenpunkt& p = kurve.wert[i];
            EXPECT_NEAR(p.deltaL_uH, kurve.wert[kurve.wert.size() - 1 - i].deltaL_uH, 1e-12);
            EXPECT_DOUBLE_EQ(p.deltaL_uH, rad(schleife, p.ort).deltaL_uH);
            EXPECT_DOUBLE_EQ(p.prozent, prozent(p.deltaL_uH, detektorRechteck()));
        }
    }
}

TEST(ErkennungEbene, ReproducesTheReferenceFigures)
{
    EXPECT_EQ(stellen(ebene(Rechteck, 300), 3), "-9.427");
    EXPECT_EQ(stellen(ebene(Rechteck, 1000), 3), "-1.709");
}

// A plane far above couples with the loop as the loop's dipole with its
// reversed image at 2(H + t): ΔL = −µ0/4π · 2·(nA)² / (2(H + t))³.
TEST(ErkennungEbene, FarPlaneActsOnTheLoopsDipole)
{
    for (const Schleife& schleife : {Rechteck, Quadrupol, Rund}) {
        const double H = 1e5;
        const double z = 2 * (H + 30);
        const double flaeche = schleife.form == Bauform::Rund ? Pi * 500 * 500 : 2000.0 * 2000;
        const double dipol = 3 * flaeche;
        const double erwartet = -MuNullDurch4Pi * 2 * dipol * dipol / (z * z * z);
        if (schleife.form == Bauform::Quadrupol)
            // Its halves' dipoles cancel: what remains falls as z⁻⁵.
            EXPECT_LT(std::abs(ebene(schleife, H)), 1e-3 * std::abs(erwartet));
        else
            // The next term is of the order (S1/z)² = 1e-4.
            EXPECT_NEAR(ebene(schleife, H) / erwartet, 1, 1e-3) << static_cast<int>(schleife.form);
    }
}

TEST(ErkennungBoden, ReproducesTheReferenceFigures)
{
    EXPECT_NEAR(boden(Rechteck, {.B = 1700, .L = 4500, .H = 150}) / -10.53, 1, 0.01);
    EXPECT_EQ(stellen(boden(Rechteck, {.B = 2500, .L = 10000, .H = 1000}), 2), "-1.30");
}

TEST(ErkennungBoden, APlateMuchLargerThanTheLoopActsAsThePlane)
{
    struct Fall {
        Schleife schleife;
        double B;
    };
    for (const auto& [schleife, B] : {Fall{Rechteck, 4000}, Fall{Quadrupol, 4000}, Fall{Rund, 3000}})
        for (const double H : {150.0, 300.0})
            EXPECT_NEAR(boden(schleife, {.B = B, .L = B, .H = H}) / ebene(schleife, H), 1, 0.005)
                << static_cast<int>(schleife.form) << " " << H;
}

TEST(ErkennungBoden, FarPlateHasNoEffect)
{
    const double nah = boden(Rechteck, {.B = 1700, .L = 4500, .H = 150});
    const double fern = boden(Rechteck, {.B = 1700, .L = 4500, .H = 50000});
    EXPECT_LE(fern, 0);
    EXPECT_LT(std::abs(fern), 1e-6 * std::abs(nah));
}

TEST(ErkennungBoden, AnOffsetAcrossActsAlikeOnEitherSide)
{
    for (const Schleife& schleife : {Rechteck, Quadrupol, Rund}) {
        const double links = boden(schleife, {.B = 1700, .L = 4500, .H = 200, .X = -400});
        const double rechts = boden(schleife, {.B = 1700, .L = 4500, .H = 200, .X = 400});
        EXPECT_NEAR(links / rechts, 1, 1e-9);
        // Off the loop's centre the plate covers less of it.
        EXPECT_GT(links, boden(schleife, {.B = 1700, .L = 4500, .H = 200}));
    }
}

// Centred, a quarter of the plate's cells are solved for, the rest their
// mirror images (the quadrupole's with the reverse current); the least
// offset solves for half of them.
TEST(ErkennungBoden, TheMirroredQuarterGivesWhatTheHalfGives)
{
    for (const Schleife& schleife : {Rechteck, Quadrupol, Rund})
        EXPECT_NEAR(boden(schleife, {.B = 1700, .L = 4500, .H = 200})
                        / boden(schleife, {.B = 1700, .L = 4500, .H = 200, .X = 1e-9}),
                    1, 1e-6)
            << static_cast<int>(schleife.form);
}

// The error of the mesh-current grid falls as its cell size (halving the
// cells halves it), and the extrapolation from two grids lies within 1 %
// of the one from finer grids.
TEST(ErkennungBoden, TheGridConvergesAsItsCellSize)
{
    const Boden pkw{.B = 1700, .L = 4500, .H = 150};
    const double v8 = BodenDeltaLAufGitter(Rechteck, pkw, 8);
    const double v16 = BodenDeltaLAufGitter(Rechteck, pkw, 16);
    const double v32 = BodenDeltaLAufGitter(Rechteck, pkw, 32);
    EXPECT_NEAR((v8 - v16) / (v16 - v32), 2, 0.2);
    const double grenzwert = 2 * v32 - v16;
    EXPECT_NEAR(boden(Rechteck, pkw) / grenzwert, 1, 0.01);
    // Each grid overestimates: the coarser, the more.
    EXPECT_LT(v8, v16);
    EXPECT_LT(v16, v32);
    EXPECT_LT(v32, grenzwert);
}

TEST(ErkennungFahrzeug, TheCurveFallsWithTheHeightAndCrossesTheThresholdAtTheDetectionHeight)
{
    const double detektor = detektorRechteck();
    const Boden lkw{.B = 2500, .L = 10000};
    const auto kurve = FahrzeugKurve(Rechteck, lkw, detektor, 1.28);
    ASSERT_TRUE(kurve.ok());
    const auto& punkte = kurve.wert.punkte;
    ASSERT_EQ(punkte.size(), 30U);
    EXPECT_DOUBLE_EQ(punkte.front().ort, 100);
    EXPECT_DOUBLE_EQ(punkte.back().ort, 1500);
    for (std::size_t i = 1; i < punkte.size(); ++i)
        EXPECT_LT(punkte[i].prozent, punkte[i - 1].prozent);
    EXPECT_DOUBLE_EQ(punkte[5].deltaL_uH, boden(Rechteck, {.B = 2500, .L = 10000, .H = punkte[5].ort}));

    ASSERT_TRUE(kurve.wert.erfassungshoehe_mm);
    const double h = *kurve.wert.erfassungshoehe_mm;
    EXPECT_GT(h, 100);
    EXPECT_LT(h, 1500);
    EXPECT_GT(prozent(boden(Rechteck, {.B = 2500, .L = 10000, .H = h - 1}), detektor), 1.28);
    EXPECT_LT(prozent(boden(Rechteck, {.B = 2500, .L = 10000, .H = h + 1}), detektor), 1.28);
}

TEST(ErkennungFahrzeug, DetectionHeightBeyondTheCurveOrNowhere)
{
    const double detektor = detektorRechteck();
    const Boden pkw{.B = 1700, .L = 4500};
    // The most sensitive level finds the floor far above 1.5 m.
    const auto hoch = FahrzeugKurve(Rechteck, pkw, detektor, 0.01);
    ASSERT_TRUE(hoch.ok());
    ASSERT_TRUE(hoch.wert.erfassungshoehe_mm);
    EXPECT_GT(*hoch.wert.erfassungshoehe_mm, 1500);
    EXPECT_NEAR(prozent(boden(Rechteck, {.B = 1700, .L = 4500, .H = *hoch.wert.erfassungshoehe_mm}), detektor) / 0.01,
                1, 1e-3);
    // No floor, however low, changes the loop by half of itself.
    const auto nie = FahrzeugKurve(Rechteck, pkw, detektor, 50);
    ASSERT_TRUE(nie.ok());
    EXPECT_FALSE(nie.wert.erfassungshoehe_mm);
}

struct FehlerFall {
    const char* name;
    std::function<std::optional<ErkennungFehler>()> aufruf;
    ErkennungFehler erwartet;
};

class ErkennungEingabe : public testing::TestWithParam<FehlerFall> {};

TEST_P(ErkennungEingabe, IsRefusedWithItsReason)
{
    EXPECT_EQ(GetParam().aufruf(), GetParam().erwartet);
}

namespace {

Schleife mit(std::function<void(Schleife&)> aendern, Schleife s = Rechteck)
{
    aendern(s);
    return s;
}

std::optional<ErkennungFehler> radMit(std::function<void(Rad&)> aendern)
{
    Rad r;
    aendern(r);
    return RadWirkung(Rechteck, r).fehler;
}

std::optional<ErkennungFehler> bodenMit(Boden b)
{
    return BodenDeltaL(Rechteck, b).fehler;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Erkennung, ErkennungEingabe,
    testing::Values(
        FehlerFall{"nan_side", [] { return EbeneDeltaL(mit([](Schleife& s) { s.S2 = NaN; }), 300).fehler; },
                   ErkennungFehler::UngueltigerWert},
        FehlerFall{"zero_diameter_of_a_round_loop",
                   [] { return EbeneDeltaL(mit([](Schleife& s) { s.D = 0; }, Rund), 300).fehler; },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"wire_thicker_than_the_pitch",
                   [] { return EbeneDeltaL(mit([](Schleife& s) { s.d = 2.5; }), 300).fehler; },
                   ErkennungFehler::WindungenUeberlappen},
        FehlerFall{"quadrupole_halves_no_wider_than_the_wire",
                   [] { return EbeneDeltaL(mit([](Schleife& s) { s.S1 = 2.4;
                       s.d = 0.8; }, Quadrupol), 300).fehler; },
                   ErkennungFehler::DrahtDickerAlsSchleife},
        FehlerFall{"no_turns", [] { return EbeneDeltaL(mit([](Schleife& s) { s.n = 0; }), 300).fehler; },
                   ErkennungFehler::WindungszahlAusserhalb},
        FehlerFall{"loop_reaching_the_surface",
                   [] { return EbeneDeltaL(mit([](Schleife& s) { s.t = 0.399; }), 300).fehler; },
                   ErkennungFehler::SchleifeNichtImBoden},
        FehlerFall{"plane_on_the_road", [] { return EbeneDeltaL(Rechteck, 0).fehler; },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"nan_plane", [] { return EbeneDeltaL(Rechteck, NaN).fehler; }, ErkennungFehler::UngueltigerWert},
        FehlerFall{"rim_touching_the_road", [] { return radMit([](Rad& r) { r.bodenabstand = 8; }); },
                   ErkennungFehler::RadBeruehrtStrasse},
        FehlerFall{"rim_thicker_than_its_ring", [] { return radMit([](Rad& r) { r.a = 311; }); },
                   ErkennungFehler::RadZuDuenn},
        FehlerFall{"nan_track", [] { return radMit([](Rad& r) { r.X = NaN; }); }, ErkennungFehler::UngueltigerWert},
        FehlerFall{"negative_rim", [] { return radMit([](Rad& r) { r.D = -622; }); },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"floor_without_width", [] { return bodenMit({.B = 0, .L = 4500, .H = 150}); },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"floor_on_the_road", [] { return bodenMit({.B = 1700, .L = 4500, .H = 0}); },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"infinite_offset", [] {
                       return bodenMit({.B = 1700, .L = 4500, .H = 150, .X = std::numeric_limits<double>::infinity()});
                   },
                   ErkennungFehler::UngueltigerWert},
        FehlerFall{"detector_without_inductance", [] { return AenderungProzent(-0.2, 0).fehler; },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"zero_threshold",
                   [] { return FahrzeugKurve(Rechteck, {.B = 1700, .L = 4500}, 128, 0).fehler; },
                   ErkennungFehler::MassNichtPositiv},
        FehlerFall{"wheel_curve_without_detector", [] { return RadKurve(Rechteck, Rad{}, NaN).fehler; },
                   ErkennungFehler::UngueltigerWert}),
    [](const testing::TestParamInfo<FehlerFall>& fall) { return std::string(fall.param.name); });
