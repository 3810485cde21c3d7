// SPDX-License-Identifier: GPL-3.0-or-later
#include "FehlerTestSupport.h"
#include "Feldrechnung.h"
#include "Quadrupol.h"
#include "Widerstand.h"
#include "Windungssuche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

constexpr double Pi = std::numbers::pi;

double quadrupol(double S1, double S2, double d, double S, int n)
{
    const auto L = FeldInduktivitaetQuadrupol(S1, S2, d, S, n);
    EXPECT_TRUE(L.ok()) << static_cast<int>(*L.fehler);
    return L.wert;
}

double rechteck(double S1, double S2, double d, double S, int n)
{
    const auto L = FeldInduktivitaetRechteck(S1, S2, d, S, n);
    EXPECT_TRUE(L.ok()) << static_cast<int>(*L.fehler);
    return L.wert;
}

std::string zweiStellen(double x)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", x);
    return text.data();
}

// --- Neumann's double integral, numerically -------------------------------

struct Punkt {
    double x, y, z;
};

// A straight filament from a to b, the current running from a to b.
struct Strecke {
    Punkt a, b;
};

Punkt entlang(const Strecke& s, double t)
{
    return {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y), s.a.z + t * (s.b.z - s.a.z)};
}

double abstand(const Punkt& p, const Punkt& q)
{
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

// Gauss-Legendre nodes and weights on [−1, 1], by Newton's method on P_p.
struct GaussLegendre {
    std::vector<double> knoten, gewichte;

    explicit GaussLegendre(int p)
    {
        for (int i = 1; i <= p; ++i) {
            double x = std::cos(Pi * (i - 0.25) / (p + 0.5));
            double ableitung = 0;
            for (int schritt = 0; schritt < 100; ++schritt) {
                double p0 = 1, p1 = x;
                for (int k = 2; k <= p; ++k) {
                    const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                ableitung = p * (x * p1 - p0) / (x * x - 1);
                const double dx = p1 / ableitung;
                x -= dx;
                if (std::abs(dx) < 1e-16)
                    break;
            }
            knoten.push_back(x);
            gewichte.push_back(2 / ((1 - x * x) * ableitung * ableitung));
        }
    }
};

// Panel ends on [0, 1] that shrink geometrically towards c, down to
// `feinste`: the integrand varies on the scale of its distance from c.
std::vector<double> gestuft(double c, double feinste)
{
    std::vector<double> enden{0, 1};
    if (c > 0 && c < 1)
        enden.push_back(c);
    for (double h = feinste; h < 1; h *= 2) {
        if (c - h > 0)
            enden.push_back(c - h);
        if (c + h < 1)
            enden.push_back(c + h);
    }
    std::sort(enden.begin(), enden.end());
    return enden;
}

template <typename F>
double integral(const std::vector<double>& enden, const GaussLegendre& regel, F f)
{
    double summe = 0;
    for (std::size_t i = 1; i < enden.size(); ++i) {
        const double mitte = (enden[i] + enden[i - 1]) / 2, halb = (enden[i] - enden[i - 1]) / 2;
        for (std::size_t k = 0; k < regel.knoten.size(); ++k)
            summe += regel.gewichte[k] * halb * f(mitte + halb * regel.knoten[k]);
    }
    return summe;
}

// µ0/4π·∮∮ ds·ds'/r over two sets of filaments, in µH for lengths in mm.
// The outer panels shrink towards both ends of a filament, the inner ones
// towards the point nearest the outer node, where 1/r peaks.
double neumann(const std::vector<Strecke>& erste, const std::vector<Strecke>& zweite, int punkte)
{
    const GaussLegendre regel(punkte);
    double summe = 0;
    for (const auto& s : erste)
        for (const auto& t : zweite) {
            const Punkt ds{s.b.x - s.a.x, s.b.y - s.a.y, s.b.z - s.a.z};
            const Punkt dt{t.b.x - t.a.x, t.b.y - t.a.y, t.b.z - t.a.z};
            const double skalar = ds.x * dt.x + ds.y * dt.y + ds.z * dt.z;
            if (skalar == 0)
                continue;
            const double lt = abstand(t.a, t.b);
            const double feinste = 0.05 / std::max(abstand(s.a, s.b), lt);
            const auto aussen = [&] {
                auto enden = gestuft(0, feinste);
                for (const double e : gestuft(1, feinste))
                    enden.push_back(e);
                std::sort(enden.begin(), enden.end());
                enden.erase(std::unique(enden.begin(), enden.end()), enden.end());
                return enden;
            }();
            summe += skalar * integral(aussen, regel, [&](double u) {
                const Punkt p = entlang(s, u);
                const double naechster = ((p.x - t.a.x) * dt.x + (p.y - t.a.y) * dt.y + (p.z - t.a.z) * dt.z) / (lt * lt);
                return integral(gestuft(std::clamp(naechster, 0.0, 1.0), feinste), regel,
                                [&](double v) { return 1 / abstand(p, entlang(t, v)); });
            });
        }
    return 1e-4 * summe;
}

// The quadrupole's halves as the slot holds them: turn k at depth k·S, the
// left half counter-clockwise and the right half clockwise seen from
// above, so that both centre sides carry the current along +y.
struct Haelften {
    std::vector<Strecke> links, rechts;

    Haelften(double S1, double S2, double d, double S, int n)
    {
        const double aussen = S1 / 2, innen = d / 2;
        for (int k = 0; k < n; ++k) {
            const double z = -k * S;
            const Punkt la{-aussen, 0, z}, lb{-innen, 0, z}, lc{-innen, S2, z}, ld{-aussen, S2, z};
            links.insert(links.end(), {{la, lb}, {lb, lc}, {lc, ld}, {ld, la}});
            const Punkt ra{innen, 0, z}, rb{innen, S2, z}, rc{aussen, S2, z}, rd{aussen, 0, z};
            rechts.insert(rechts.end(), {{ra, rb}, {rb, rc}, {rc, rd}, {rd, ra}});
        }
    }
};

} // namespace

// --- inductance -----------------------------------------------------------

namespace {

struct ReferenzFall {
    const char* name;
    double S1, S2;
    int n;
    const char* uH;
};

class QuadrupolReferenz : public testing::TestWithParam<ReferenzFall> {};

} // namespace

TEST_P(QuadrupolReferenz, GivesTheIndependentlyComputedValue)
{
    const auto& f = GetParam();
    EXPECT_EQ(zweiStellen(quadrupol(f.S1, f.S2, 0.798, 2, f.n)), f.uH);
}

INSTANTIATE_TEST_SUITE_P(Quadrupol, QuadrupolReferenz,
                         testing::Values(ReferenzFall{"square_2000", 2000, 2000, 3, "170.49"},
                                         ReferenzFall{"long_1800_by_6000", 1800, 6000, 3, "433.24"}),
                         ByName{});

namespace {

struct HaelftenFall {
    const char* name;
    double S1, S2, d, S;
    int n;
};

class HaelftenGegeninduktivitaet : public testing::TestWithParam<HaelftenFall> {};

} // namespace

// What the figure eight adds to its two halves, 2·M, against the double
// integral over every pair of turns, one in each half, built wire by wire
// here. One turn tests the centre sides at d and the front and back sides
// on one line; more turns the sides at the other turns' heights.
TEST_P(HaelftenGegeninduktivitaet, AgreesWithNeumannsIntegral)
{
    const auto& f = GetParam();
    const Haelften haelften(f.S1, f.S2, f.d, f.S, f.n);
    const double grob = neumann(haelften.links, haelften.rechts, 8);
    const double fein = neumann(haelften.links, haelften.rechts, 12);
    EXPECT_NEAR(grob / fein - 1, 0, 1e-11) << "the integral has not converged";

    const double w = (f.S1 - f.d) / 2;
    const double M = (quadrupol(f.S1, f.S2, f.d, f.S, f.n) - 2 * rechteck(w, f.S2, f.d, f.S, f.n)) / 2;
    EXPECT_NEAR(M / fein - 1, 0, 1e-12) << M << " against " << fein;
}

INSTANTIATE_TEST_SUITE_P(Quadrupol, HaelftenGegeninduktivitaet,
                         testing::Values(HaelftenFall{"one_turn_square_2000", 2000, 2000, 0.798, 2, 1},
                                         HaelftenFall{"three_turns_square_2000", 2000, 2000, 0.798, 2, 3},
                                         HaelftenFall{"wide_and_short", 3000, 500, 1.382, 10, 2},
                                         HaelftenFall{"turns_far_apart", 400, 600, 1, 150, 3}),
                         ByName{});

// The same loop at any scale: every length times 2^k gives the inductance
// times 2^k to the last bit, also where squares of the lengths would
// leave the range of double.
TEST(Quadrupol, ScalesWithItsSizeToTheLastBit)
{
    const double L = quadrupol(1800, 6000, 0.798, 2, 3);
    for (const int k : {-1000, -40, 1, 10, 1000}) {
        const double faktor = std::ldexp(1.0, k);
        EXPECT_EQ(quadrupol(1800 * faktor, 6000 * faktor, 0.798 * faktor, 2 * faktor, 3), L * faktor) << "2^" << k;
    }
}

// The centre sides' coupling grows as ln(1/d) without bound; squares of
// lengths far below the outline's must not underflow to 0 on the way.
TEST(Quadrupol, AWireThinnerThanAnyRealOneIsComputed)
{
    const double duenn = quadrupol(2000, 2000, 1e-10, 1e-10, 3);
    const double duenner = quadrupol(2000, 2000, 1e-160, 1e-160, 3);
    EXPECT_TRUE(std::isfinite(duenner));
    EXPECT_GT(duenner, duenn);
}

// --- turns search ---------------------------------------------------------

namespace {

struct SuchFall {
    const char* name;
    double S1, S2, d, S;
    int windungen;
};

class QuadrupolSuche : public testing::TestWithParam<SuchFall> {};

} // namespace

TEST_P(QuadrupolSuche, GivesTheSmallestCountAbove120AndItsInductance)
{
    const auto& f = GetParam();
    const auto ergebnis = FeldWindungenSuchenQuadrupol(f.S1, f.S2, f.d, f.S);
    ASSERT_EQ(ergebnis.ausgang, FeldSuchausgang::Gefunden);
    EXPECT_EQ(ergebnis.windungen, f.windungen);
    EXPECT_EQ(ergebnis.uH, quadrupol(f.S1, f.S2, f.d, f.S, f.windungen));
    EXPECT_GT(ergebnis.uH, MindestInduktivitaet);
    if (f.windungen > 1) {
        EXPECT_LE(quadrupol(f.S1, f.S2, f.d, f.S, f.windungen - 1), MindestInduktivitaet);
    }
}

INSTANTIATE_TEST_SUITE_P(Quadrupol, QuadrupolSuche,
                         testing::Values(SuchFall{"square_2000", 2000, 2000, 0.798, 2, 3},
                                         SuchFall{"long_1800_by_6000", 1800, 6000, 0.798, 2, 2},
                                         SuchFall{"square_1000", 1000, 1000, 0.798, 2, 4},
                                         SuchFall{"large_one_turn", 20000, 20000, 0.798, 2, 1},
                                         SuchFall{"small_far_into_the_count", 10, 10, 0.1, 0.2, 203}),
                         ByName{});

TEST(Quadrupol, TinyLoopReportsThatNoCountUpTo1000Suffices)
{
    EXPECT_EQ(FeldWindungenSuchenQuadrupol(2, 2, 0.1, 0.2).ausgang, FeldSuchausgang::KeineWindungszahl);
}

// --- wire -----------------------------------------------------------------

TEST(Quadrupol, ATurnRunsRoundBothHalves)
{
    EXPECT_EQ(DrahtProWindungQuadrupol(2000, 2000), 12000.0);
    EXPECT_EQ(DrahtProWindungQuadrupol(1800, 6000), 27600.0);
    // 3 turns of 10 m of 0.5 mm² copper: 30 m / (56 m/(Ω·mm²) · 0.5 mm²).
    EXPECT_NEAR(WiderstandSpuleQuadrupol(1000, 2000, 3, 0.5), 1.0714286, 5e-8);
    EXPECT_FEHLER(WiderstandSpuleQuadrupol(1000, 2000, 3, 0), DivNull);
    EXPECT_FEHLER(DrahtProWindungQuadrupol(1e308, 1e308), Ueberlauf);
}

// --- refused input --------------------------------------------------------

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct FehlerFall {
    const char* name;
    double S1, S2, d, S;
    int n;
    FeldFehler fehler;
};

class QuadrupolEingabe : public testing::TestWithParam<FehlerFall> {};

} // namespace

TEST_P(QuadrupolEingabe, IsRefusedByTheInductanceAndTheSearch)
{
    const auto& f = GetParam();
    const auto L = FeldInduktivitaetQuadrupol(f.S1, f.S2, f.d, f.S, f.n);
    ASSERT_FALSE(L.ok()) << L.wert;
    EXPECT_EQ(*L.fehler, f.fehler) << static_cast<int>(*L.fehler);
    if (f.fehler != FeldFehler::WindungszahlAusserhalb) {
        const auto suche = FeldWindungenSuchenQuadrupol(f.S1, f.S2, f.d, f.S);
        ASSERT_EQ(suche.ausgang, FeldSuchausgang::Fehler);
        EXPECT_EQ(suche.fehler, f.fehler);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quadrupol, QuadrupolEingabe,
    testing::Values(FehlerFall{"nan_side", NaN, 2000, 0.798, 2, 3, FeldFehler::UngueltigerWert},
                    FehlerFall{"zero_side", 2000, 0, 0.798, 2, 3, FeldFehler::MassNichtPositiv},
                    FehlerFall{"wire_thicker_than_pitch", 2000, 2000, 2.001, 2, 3, FeldFehler::WindungenUeberlappen},
                    // (S1 − d)/2 = d: a half as narrow as the wire.
                    FehlerFall{"half_as_narrow_as_the_wire", 3, 2000, 1, 2, 1, FeldFehler::DrahtDickerAlsSchleife},
                    FehlerFall{"outline_narrower_than_the_slot", 0.5, 2000, 1, 2, 1, FeldFehler::DrahtDickerAlsSchleife},
                    FehlerFall{"short_side_as_long_as_the_wire", 2000, 1, 1, 2, 1, FeldFehler::DrahtDickerAlsSchleife},
                    FehlerFall{"no_turns", 2000, 2000, 0.798, 2, 0, FeldFehler::WindungszahlAusserhalb},
                    FehlerFall{"more_turns_than_the_search_covers", 2000, 2000, 0.798, 2, 1001,
                               FeldFehler::WindungszahlAusserhalb},
                    FehlerFall{"value_beyond_double", 1e308, 1e308, 1, 2, 3, FeldFehler::AusserhalbZahlenbereich}),
    ByName{});

TEST(Quadrupol, HalvesJustWiderThanTheWireAreComputed)
{
    EXPECT_GT(quadrupol(3.01, 2000, 1, 2, 1), 0.0);
}
