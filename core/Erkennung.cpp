// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennung.h"

#include "ErkennungIntern.h"
#include "FeldrechnungIntern.h"
#include "Platte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// Model. DC, thin perfect conductors, free space (no road, no steel). The
// loop's turns are filaments in their wires' centres at depths t + k·S;
// rectangle and quadrupole as straight segments, the round loop as circles.
// A conducting object lets no flux change through itself, so it acts as a
// shorted turn coupled to the loop: ΔL = −M²/L for one turn, −mᵀ·M⁻¹·m for
// many (FHWA Traffic Detector Handbook, 3rd ed., vol. II, appendix E).
//
// Wheel: a ring of radius R, conductor radius a, in the plane x = X,
// L = µ0·R·(ln(8R/a) − 2). Its mutual inductance by Neumann's integral:
// only the loop's segments along the lane couple (the others are
// perpendicular to the ring's plane), each with the closed form of the
// straight segment, ∫ dy'/r = asinh differences; for round loops the
// circle's vector potential, Maxwell's A_φ = M(circle, coaxial circle
// through the point)/(2πρ) (Smythe, Static and Dynamic Electricity, 7.10),
// with K and E from the arithmetic-geometric mean. Around the ring the
// trapezoidal rule, doubled until it settles (geometric convergence for a
// periodic, analytic integrand).
//
// Floor: a plate of mesh currents, discretised as stated in Platte.cpp.
//
// Plane: a perfectly conducting plane at H mirrors each turn with the
// reverse current at 2(H + t) + (i + j)·S from turn i: ΔL = −Σ M(turn i,
// image j), Neumann's closed forms of the field computation.

namespace tarvel {

namespace {

using erkennung::endlich;
using erkennung::gitter;
using erkennung::Pi;
using erkennung::Platte;
using erkennung::platte;
using erkennung::positiv;
using erkennung::pruefeSchleife;
using erkennung::querspiegel;
using erkennung::Strecke;
using erkennung::windungsform;
using erkennung::Windungsform;
using erkennung::windungshoehe;
using feld::MuNullDurch4Pi;

template <typename T>
Feldergebnis<T, ErkennungFehler> fehler(ErkennungFehler grund)
{
    return {T{}, grund};
}

template <typename T>
Feldergebnis<T, ErkennungFehler> wert(T w)
{
    return {std::move(w), std::nullopt};
}

// ----- the wheel -----

std::optional<ErkennungFehler> pruefeRad(const Rad& rad)
{
    if (!endlich({rad.D, rad.a, rad.bodenabstand, rad.X}))
        return ErkennungFehler::UngueltigerWert;
    if (!positiv({rad.D, rad.a, rad.bodenabstand}))
        return ErkennungFehler::MassNichtPositiv;
    if (rad.a >= rad.D / 2)
        return ErkennungFehler::RadZuDuenn;
    if (rad.bodenabstand <= rad.a)
        return ErkennungFehler::RadBeruehrtStrasse;
    return std::nullopt;
}

// ∮ A·dl of the loop's unit current along the ring, divided by R, in units
// of µ0/4π, at the angle θ from the ring's lowest point.
class Ringintegrand {
public:
    Ringintegrand(const Schleife& schleife, const Rad& rad)
        : m_schleife(schleife), m_form(windungsform(schleife)), m_R(rad.D / 2), m_X(rad.X),
          m_zMitte(rad.bodenabstand + rad.D / 2)
    {
    }

    double operator()(double theta) const
    {
        const double y = m_R * std::sin(theta);
        const double z = m_zMitte - m_R * std::cos(theta);
        const double dy = std::cos(theta);
        double summe = 0;
        for (std::int32_t k = 0; k < m_schleife.n; ++k) {
            const double dz = z - windungshoehe(m_schleife, k);
            summe += m_schleife.form == Bauform::Rund ? kreis(y, dz) : strecken(y, dz);
        }
        return summe * dy;
    }

private:
    double strecken(double y, double dz) const
    {
        double summe = 0;
        for (const Strecke& s : m_form.alle()) {
            if (!s.laengs)
                continue;
            const double rho = std::hypot(m_X - s.quer, dz);
            summe += s.richtung * (std::asinh((s.bis - y) / rho) - std::asinh((s.von - y) / rho));
        }
        return summe;
    }

    // A_y = A_φ·x/ρ, A_φ = M(circle, circle of radius ρ)/(2πρ).
    double kreis(double y, double dz) const
    {
        const double rho2 = m_X * m_X + y * y;
        if (rho2 == 0)
            return 0;
        return feld::kreiseGegen(m_schleife.D / 2, std::sqrt(rho2), dz) * m_X / (2 * Pi * rho2);
    }

    const Schleife& m_schleife;
    Windungsform m_form;
    double m_R, m_X, m_zMitte;
};

// The periodic trapezoidal rule over [0, 2π) for an even integrand (the
// loop is symmetric about y = 0, the ring centred there), each point in
// (0, π) standing for itself and its mirror; the points doubled until the
// sum changes by less than 1e-10 of the sum of the magnitudes.
template <typename F>
double periodischIntegrieren(const F& f)
{
    int punkte = 32;  // around the whole ring
    const double unten = f(0);
    const double oben = f(Pi);
    double summe = unten + oben;
    double betraege = std::abs(unten) + std::abs(oben);
    for (int i = 1; i < punkte / 2; ++i) {
        const double w = f(2 * Pi * i / punkte);
        summe += 2 * w;
        betraege += 2 * std::abs(w);
    }
    double integral = summe * 2 * Pi / punkte;
    for (; punkte < 1 << 16; punkte *= 2) {
        for (int i = 0; i < punkte / 2; ++i) {
            const double w = f(Pi * (2 * i + 1) / punkte);
            summe += 2 * w;
            betraege += 2 * std::abs(w);
        }
        const double neu = summe * Pi / punkte;
        const bool fertig = std::abs(neu - integral) <= 1e-10 * betraege * Pi / punkte;
        integral = neu;
        if (fertig)
            break;
    }
    return integral;
}

double ringInduktivitaet(const Rad& rad)
{
    const double R = rad.D / 2;
    return 4 * Pi * MuNullDurch4Pi * R * (std::log(8 * R / rad.a) - 2);
}

Radwirkung radWirkung(const Schleife& schleife, const Rad& rad, double L_Ring)
{
    const double M = MuNullDurch4Pi * rad.D / 2 * periodischIntegrieren(Ringintegrand(schleife, rad));
    return {M, L_Ring, -M * M / L_Ring};
}

// ----- the plane -----

// Two turns of one form, one lifted by h, with the same senses; units µ0/4π.
double gleicheWindungen(const Schleife& s, double h)
{
    switch (s.form) {
    case Bauform::Rechteck:
        return feld::Rechteckspule{s.S1, s.S2}.gegen(h);
    case Bauform::Rund:
        return feld::kreiseGegen(s.D / 2, s.D / 2, h);
    case Bauform::Quadrupol:
        break;
    }
    const Windungsform form = windungsform(s);
    double summe = 0;
    for (const Strecke& a : form.alle())
        for (const Strecke& b : form.alle())
            if (a.laengs == b.laengs)
                summe += a.richtung * b.richtung
                    * feld::parallelVersetzt(a.von, a.bis, b.von, b.bis, std::hypot(a.quer - b.quer, h));
    return summe;
}

// ----- the floor -----

std::optional<ErkennungFehler> pruefeBoden(const Boden& b)
{
    if (!endlich({b.B, b.L, b.H, b.X}))
        return ErkennungFehler::UngueltigerWert;
    if (!positiv({b.B, b.L, b.H}))
        return ErkennungFehler::MassNichtPositiv;
    return std::nullopt;
}

// ----- the detection height -----

// The Illinois variant of regula falsi: f(unten) > 0 > f(oben).
template <typename F>
double einschliessen(double unten, double fUnten, double oben, double fOben, const F& f)
{
    int seite = 0;
    for (int schritt = 0; schritt < 60 && oben - unten > ErfassungshoeheGenauigkeit; ++schritt) {
        const double H = (unten * fOben - oben * fUnten) / (fOben - fUnten);
        const double wertH = f(H);
        if (wertH > 0) {
            unten = H;
            fUnten = wertH;
            fOben /= seite == 1 ? 2 : 1;
            seite = 1;
        } else {
            oben = H;
            fOben = wertH;
            fUnten /= seite == -1 ? 2 : 1;
            seite = -1;
        }
    }
    return (unten + oben) / 2;
}

// The change falls with the height: the threshold bracketed from the curve
// where it crosses it (above it, by doubling the height), then closed in
// on. `abstand` is the logarithm of the change over the threshold, nearly
// linear in the height.
template <typename F>
std::optional<double> erfassungshoehe(const std::vector<Kurvenpunkt>& punkte, double schwelle, const F& abstand)
{
    double unten = ErfassungshoeheVon;
    double oben = FahrzeugkurveVon;
    for (std::size_t i = 0; i < punkte.size() && punkte[i].prozent >= schwelle; ++i) {
        unten = punkte[i].ort;
        oben = i + 1 < punkte.size() ? punkte[i + 1].ort : 2 * unten;
    }
    double fUnten = abstand(unten);
    double fOben = abstand(oben);
    while (fOben > 0 && oben < ErfassungshoeheBis) {
        unten = oben;
        fUnten = fOben;
        oben = std::min(2 * oben, ErfassungshoeheBis);
        fOben = abstand(oben);
    }
    if (fUnten < 0)
        return std::nullopt;
    if (fOben > 0)
        return ErfassungshoeheBis;
    return einschliessen(unten, fUnten, oben, fOben, abstand);
}

} // namespace

// For the tests of the grid's convergence: ΔL on one grid, µH.
double BodenDeltaLAufGitter(const Schleife& schleife, const Boden& boden, int zellenKurz)
{
    const Platte& p = platte(boden.B, boden.L, zellenKurz, querspiegel(schleife, boden));
    if (!p.ok())
        return std::numeric_limits<double>::quiet_NaN();
    return MuNullDurch4Pi * p.deltaL(schleife, boden.H, boden.X);
}

Feldergebnis<Radwirkung, ErkennungFehler> RadWirkung(const Schleife& schleife, const Rad& rad)
{
    if (const auto grund = pruefeSchleife(schleife))
        return fehler<Radwirkung>(*grund);
    if (const auto grund = pruefeRad(rad))
        return fehler<Radwirkung>(*grund);
    const Radwirkung w = radWirkung(schleife, rad, ringInduktivitaet(rad));
    if (!endlich({w.M_uH, w.L_Ring_uH, w.deltaL_uH}) || !(w.L_Ring_uH > 0))
        return fehler<Radwirkung>(ErkennungFehler::AusserhalbZahlenbereich);
    return wert(w);
}

Feldergebnis<double, ErkennungFehler> EbeneDeltaL(const Schleife& schleife, double H)
{
    if (const auto grund = pruefeSchleife(schleife))
        return fehler<double>(*grund);
    if (!std::isfinite(H))
        return fehler<double>(ErkennungFehler::UngueltigerWert);
    if (!(H > 0))
        return fehler<double>(ErkennungFehler::MassNichtPositiv);
    // Σ_i Σ_j over the n² pairs, gathered by i + j.
    double summe = 0;
    for (std::int32_t ij = 0; ij <= 2 * (schleife.n - 1); ++ij) {
        const std::int32_t paare = std::min(ij + 1, 2 * schleife.n - 1 - ij);
        summe += paare * gleicheWindungen(schleife, 2 * (H + schleife.t) + ij * schleife.S);
    }
    const double deltaL = -MuNullDurch4Pi * summe;
    if (!std::isfinite(deltaL))
        return fehler<double>(ErkennungFehler::AusserhalbZahlenbereich);
    return wert(deltaL);
}

Feldergebnis<double, ErkennungFehler> BodenDeltaL(const Schleife& schleife, const Boden& boden)
{
    if (const auto grund = pruefeSchleife(schleife))
        return fehler<double>(*grund);
    if (const auto grund = pruefeBoden(boden))
        return fehler<double>(*grund);
    const auto [kFein, kGrob] = gitter(schleife, boden);
    const double fein = BodenDeltaLAufGitter(schleife, boden, kFein);
    const double grob = BodenDeltaLAufGitter(schleife, boden, kGrob);
    const double deltaL = (kFein * fein - kGrob * grob) / (kFein - kGrob);
    if (!std::isfinite(deltaL))
        return fehler<double>(ErkennungFehler::AusserhalbZahlenbereich);
    return wert(std::min(deltaL, 0.0));
}

Feldergebnis<double, ErkennungFehler> AenderungProzent(double deltaL_uH, double detektor_uH)
{
    if (!endlich({deltaL_uH, detektor_uH}))
        return fehler<double>(ErkennungFehler::UngueltigerWert);
    if (!(detektor_uH > 0))
        return fehler<double>(ErkennungFehler::MassNichtPositiv);
    return wert(100 * std::abs(deltaL_uH) / detektor_uH);
}

Feldergebnis<std::vector<Kurvenpunkt>, ErkennungFehler> RadKurve(const Schleife& schleife, const Rad& rad,
                                                                double detektor_uH)
{
    using Ergebnis = std::vector<Kurvenpunkt>;
    if (const auto grund = pruefeSchleife(schleife))
        return fehler<Ergebnis>(*grund);
    if (const auto grund = pruefeRad(Rad{rad.D, rad.a, rad.bodenabstand, 0}))
        return fehler<Ergebnis>(*grund);
    if (const auto p = AenderungProzent(0, detektor_uH); !p.ok())
        return fehler<Ergebnis>(*p.fehler);
    const double breite = schleife.form == Bauform::Rund ? schleife.D : schleife.S1;
    const double rand = breite / 2 + RadkurveUeberstand;
    const double L_Ring = ringInduktivitaet(rad);
    Ergebnis kurve;
    kurve.reserve(RadkurvePunkte);
    for (int i = 0; i < RadkurvePunkte; ++i) {
        Rad r = rad;
        r.X = -rand + 2 * rand * i / (RadkurvePunkte - 1);
        const double deltaL = radWirkung(schleife, r, L_Ring).deltaL_uH;
        if (!std::isfinite(deltaL))
            return fehler<Ergebnis>(ErkennungFehler::AusserhalbZahlenbereich);
        kurve.push_back({r.X, deltaL, 100 * std::abs(deltaL) / detektor_uH});
    }
    return wert(std::move(kurve));
}

Feldergebnis<Fahrzeugkurve, ErkennungFehler> FahrzeugKurve(const Schleife& schleife, const Boden& boden,
                                                           double detektor_uH, double schwelle_prozent)
{
    if (const auto grund = pruefeSchleife(schleife))
        return fehler<Fahrzeugkurve>(*grund);
    if (const auto grund = pruefeBoden(Boden{boden.B, boden.L, 1, boden.X}))
        return fehler<Fahrzeugkurve>(*grund);
    if (!endlich({detektor_uH, schwelle_prozent}))
        return fehler<Fahrzeugkurve>(ErkennungFehler::UngueltigerWert);
    if (!positiv({detektor_uH, schwelle_prozent}))
        return fehler<Fahrzeugkurve>(ErkennungFehler::MassNichtPositiv);

    bool ausserhalb = false;
    auto deltaL = [&](double H) {
        const auto w = BodenDeltaL(schleife, Boden{boden.B, boden.L, H, boden.X});
        ausserhalb = ausserhalb || !w.ok();
        return w.wert;
    };

    Fahrzeugkurve kurve;
    kurve.punkte.reserve(FahrzeugkurvePunkte);
    for (int i = 0; i < FahrzeugkurvePunkte; ++i) {
        const double H = FahrzeugkurveVon + (FahrzeugkurveBis - FahrzeugkurveVon) * i / (FahrzeugkurvePunkte - 1);
        const double w = deltaL(H);
        kurve.punkte.push_back({H, w, 100 * std::abs(w) / detektor_uH});
    }

    // A floor so far off that its change underflows counts as the least change.
    auto abstand = [&](double H) {
        const double p = 100 * std::abs(deltaL(H)) / detektor_uH;
        return std::log(std::max(p, std::numeric_limits<double>::min()) / schwelle_prozent);
    };
    kurve.erfassungshoehe_mm = erfassungshoehe(kurve.punkte, schwelle_prozent, abstand);
    if (ausserhalb)
        return fehler<Fahrzeugkurve>(ErkennungFehler::AusserhalbZahlenbereich);
    return wert(std::move(kurve));
}

} // namespace tarvel