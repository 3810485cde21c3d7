// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennung.h"

#include "FeldrechnungIntern.h"
#include "Windungssuche.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numbers>
#include <span>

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
// Floor: a B × L plate cut into nx × ny equal cells, each carrying a mesh
// current; a cell edge carries the difference of its cells' currents as a
// filament in the middle of its strip. Parallel edges couple by Grover's
// closed form for parallel filaments with an offset (Inductance
// Calculations, ch. 2), an edge's own strip (and its collinear neighbours)
// at the strip's geometric mean distance from itself, w·e^(−3/2);
// perpendicular edges not at all. Zero flux through every cell gives
// M·I = −m and ΔL = −mᵀ·M⁻¹·m, m the cells' mutual inductances with the
// loop. The plate is symmetric about y = 0 (and x = 0 without an offset),
// and so is the loop's excitation (the quadrupole's is odd in x): only a
// half (a quarter) of the cells are unknowns. M depends on the plate alone, so its Cholesky factor is
// kept for every height and loop. Two grids, the coarser with two thirds
// of the finer's cells, extrapolated linearly to a vanishing cell (the
// error falls as the cell size).
//
// Plane: a perfectly conducting plane at H mirrors each turn with the
// reverse current at 2(H + t) + (i + j)·S from turn i: ΔL = −Σ M(turn i,
// image j), Neumann's closed forms of the field computation.

namespace tarvel {

namespace {

constexpr double Pi = std::numbers::pi;
using feld::MuNullDurch4Pi;

// A straight piece of one turn at z = 0, along the lane (y) or across it
// (x), from `von` to `bis` at `quer` on the other axis, its current with
// (+1) or against (−1) the axis.
struct Strecke {
    bool laengs;
    double von, bis;
    double quer;
    double richtung;
};

struct Windungsform {
    std::array<Strecke, 8> strecken{};
    int anzahl = 0;

    void anfuegen(Strecke s) { strecken.at(static_cast<std::size_t>(anzahl++)) = s; }
    std::span<const Strecke> alle() const { return {strecken.data(), static_cast<std::size_t>(anzahl)}; }
};

// Counter-clockwise seen from above: +x at the near side y = −S2/2.
void rechteckAnfuegen(Windungsform& form, double x1, double x2, double S2, double sinn)
{
    form.anfuegen({false, x1, x2, -S2 / 2, sinn});
    form.anfuegen({true, -S2 / 2, S2 / 2, x2, sinn});
    form.anfuegen({false, x1, x2, S2 / 2, -sinn});
    form.anfuegen({true, -S2 / 2, S2 / 2, x1, -sinn});
}

Windungsform windungsform(const Schleife& s)
{
    Windungsform form;
    if (s.form == Bauform::Rechteck) {
        rechteckAnfuegen(form, -s.S1 / 2, s.S1 / 2, s.S2, 1);
    } else {
        // The right half clockwise: its centre side runs +y as the left's.
        rechteckAnfuegen(form, -s.S1 / 2, -s.d / 2, s.S2, 1);
        rechteckAnfuegen(form, s.d / 2, s.S1 / 2, s.S2, -1);
    }
    return form;
}

// z of turn k, below the road.
double windungshoehe(const Schleife& s, std::int32_t k)
{
    return -(s.t + k * s.S);
}

bool endlich(std::initializer_list<double> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double x) { return std::isfinite(x); });
}

bool positiv(std::initializer_list<double> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double x) { return x > 0; });
}

std::optional<ErkennungFehler> pruefeSchleife(const Schleife& s)
{
    const bool rund = s.form == Bauform::Rund;
    const double breite = rund ? s.D : s.S1;
    const double laenge = rund ? s.D : s.S2;
    if (!endlich({breite, laenge, s.d, s.S, s.t}))
        return ErkennungFehler::UngueltigerWert;
    if (!positiv({breite, laenge, s.d, s.S}))
        return ErkennungFehler::MassNichtPositiv;
    if (s.d > s.S)
        return ErkennungFehler::WindungenUeberlappen;
    const double kleinste = s.form == Bauform::Quadrupol ? std::min(s.S1 / 2 - s.d / 2, s.S2)
                                                                : std::min(breite, laenge);
    if (s.d >= kleinste)
        return ErkennungFehler::DrahtDickerAlsSchleife;
    if (s.n < 1 || s.n > HoechsteWindungszahl)
        return ErkennungFehler::WindungszahlAusserhalb;
    if (!(s.t > s.d / 2))
        return ErkennungFehler::SchleifeNichtImBoden;
    return std::nullopt;
}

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

// The finer grid's cells: at most 90 mm and a twelfth of the loop's shorter
// side (the plate's currents gather over the loop's wires), at least 24
// along the plate's shorter side; at most 1600 unknowns (the factor's cost
// grows as their cube). The coarser grid has two thirds as many: the
// extrapolation's remainder, of the order of the product of the two cell
// sizes, stays smaller than with half as many, at less cost.
constexpr double GroessteZelle = 90;  // mm
constexpr int MindestZellen = 24;
constexpr int HoechsteUnbekannte = 1600;
constexpr int MaxZellenLang = 400;

const double GmdStreifen = std::exp(-1.5);

// The plate's mirror image across the lane (x → −x), where the plate is
// centred over the loop: the loop's excitation is even, the quadrupole's,
// wound the other way in its mirrored half, odd.
enum class Querspiegel { Keiner, Gleich, Umgekehrt };

Querspiegel querspiegel(const Schleife& s, const Boden& b)
{
    if (b.X != 0)
        return Querspiegel::Keiner;
    return s.form == Bauform::Quadrupol ? Querspiegel::Umgekehrt : Querspiegel::Gleich;
}

// The plate's cells, the mirror images that share a mesh current (or its
// reverse), and the factor of the matrix of the distinct ones.
class Platte {
public:
    Platte(double B, double L, int nx, int ny, Querspiegel spiegel)
        : m_B(B), m_L(L), m_nx(nx), m_ny(ny), m_hx(B / nx), m_hy(L / ny), m_spiegel(spiegel),
          m_ix0(spiegel == Querspiegel::Keiner ? 0 : nx / 2), m_iy0(ny / 2)
    {
        aufbauen();
    }

    bool passt(double B, double L, int nx, Querspiegel spiegel) const
    {
        return B == m_B && L == m_L && nx == m_nx && spiegel == m_spiegel;
    }

    // ΔL in units of µ0/4π for the loop's unit current; the plate's centre
    // X across from the loop's, at height H.
    double deltaL(const Schleife& s, double H, double X) const
    {
        Eigen::VectorXd m = s.form == Bauform::Rund ? anregungKreis(s, H, X) : anregungStrecken(s, H, X);
        const Eigen::VectorXd loesung = m_llt.solve(m);
        return -static_cast<double>(bahnen()) * m.dot(loesung);
    }

    bool ok() const { return m_llt.info() == Eigen::Success; }

private:
    int bahnen() const { return m_spiegel == Querspiegel::Keiner ? 2 : 4; }
    int spalten() const { return m_nx - m_ix0; }
    int zeilen() const { return m_ny - m_iy0; }
    Eigen::Index index(int i, int j) const { return static_cast<Eigen::Index>(i - m_ix0) * zeilen() + (j - m_iy0); }

    // Partial inductance of two x edges di cells along and dj lines apart
    // (and of y edges with the axes swapped).
    static double kanten(double l, double breite, int di, int dj)
    {
        const double rho = dj == 0 ? breite * GmdStreifen : dj * breite;
        return feld::parallelVersetzt(0, l, di * l, (di + 1) * l, rho);
    }

    // The mutual inductance of two cells di, dj apart, at (di + nx − 1, dj + ny − 1):
    // their bottom and top edges (x) and their right and left edges (y),
    // each pair with the signs of the senses.
    Eigen::MatrixXd zellenabstaende() const
    {
        const auto nx = static_cast<Eigen::Index>(m_nx);
        const auto ny = static_cast<Eigen::Index>(m_ny);
        Eigen::MatrixXd px(nx, ny + 1);
        Eigen::MatrixXd py(nx + 1, ny);
        for (int di = 0; di <= m_nx; ++di)
            for (int dj = 0; dj <= m_ny; ++dj) {
                if (di < m_nx)
                    px(di, dj) = kanten(m_hx, m_hy, di, dj);
                if (dj < m_ny)
                    py(di, dj) = kanten(m_hy, m_hx, dj, di);
            }
        Eigen::MatrixXd zellen(2 * nx - 1, 2 * ny - 1);
        for (int di = 1 - m_nx; di < m_nx; ++di)
            for (int dj = 1 - m_ny; dj < m_ny; ++dj) {
                const int a = std::abs(di);
                const int b = std::abs(dj);
                zellen(di + m_nx - 1, dj + m_ny - 1) = 2 * px(a, b) - px(a, std::abs(dj + 1))
                    - px(a, std::abs(dj - 1)) + 2 * py(a, b) - py(std::abs(di + 1), b) - py(std::abs(di - 1), b);
            }
        return zellen;
    }

    void aufbauen()
    {
        const Eigen::MatrixXd abstaende = zellenabstaende();
        auto zellen = [&](int di, int dj) { return abstaende(di + m_nx - 1, dj + m_ny - 1); };
        const Eigen::Index n = static_cast<Eigen::Index>(spalten()) * zeilen();
        Eigen::MatrixXd A(n, n);
        for (int i = m_ix0; i < m_nx; ++i)
            for (int j = m_iy0; j < m_ny; ++j)
                for (int k = m_ix0; k < m_nx; ++k)
                    for (int l = m_iy0; l < m_ny; ++l) {
                        const int lSpiegel = m_ny - 1 - l;
                        double summe = zellen(k - i, l - j) + zellen(k - i, lSpiegel - j);
                        if (m_spiegel != Querspiegel::Keiner) {
                            const int kSpiegel = m_nx - 1 - k;
                            const double gespiegelt = zellen(kSpiegel - i, l - j) + zellen(kSpiegel - i, lSpiegel - j);
                            summe += m_spiegel == Querspiegel::Gleich ? gespiegelt : -gespiegelt;
                        }
                        A(index(i, j), index(k, l)) = summe;
                    }
        m_llt.compute(A);
    }

    double xKnoten(int i, double X) const { return X - m_B / 2 + i * m_hx; }
    double yKnoten(int j) const { return -m_L / 2 + j * m_hy; }

    Eigen::VectorXd zellenAusKanten(const Eigen::MatrixXd& px, const Eigen::MatrixXd& py) const
    {
        Eigen::VectorXd m(static_cast<Eigen::Index>(spalten()) * zeilen());
        for (int i = 0; i < spalten(); ++i)
            for (int j = 0; j < zeilen(); ++j)
                m(index(i + m_ix0, j + m_iy0)) = px(i, j) - px(i, j + 1) + py(i + 1, j) - py(i, j);
        return m;
    }

    // The closed form's values at the nodes of one grid line, at `lage`
    // across it, for the loop's segments parallel to it: their differences
    // are the edges' mutual inductances with the loop.
    Eigen::VectorXd knotenwerte(const Schleife& s, const Windungsform& form, double H, double X, bool laengs,
                                double lage) const
    {
        const int knotenzahl = laengs ? zeilen() : spalten();
        Eigen::VectorXd knoten = Eigen::VectorXd::Zero(knotenzahl + 1);
        for (std::int32_t k = 0; k < s.n; ++k) {
            const double dz = H - windungshoehe(s, k);
            for (const Strecke& st : form.alle()) {
                if (st.laengs != laengs)
                    continue;
                const double rho = std::hypot(lage - st.quer, dz);
                for (int q = 0; q <= knotenzahl; ++q) {
                    const double u = laengs ? yKnoten(q + m_iy0) : xKnoten(q + m_ix0, X);
                    knoten(q) += st.richtung
                        * (feld::stammfunktionParallel(u - st.von, rho) - feld::stammfunktionParallel(u - st.bis, rho));
                }
            }
        }
        return knoten;
    }

    // The unknown cells' mutual inductances with the loop's straight segments.
    Eigen::VectorXd anregungStrecken(const Schleife& s, double H, double X) const
    {
        const Windungsform form = windungsform(s);
        Eigen::MatrixXd px(spalten(), zeilen() + 1);
        Eigen::MatrixXd py(spalten() + 1, zeilen());
        for (int j = 0; j <= zeilen(); ++j) {
            const Eigen::VectorXd knoten = knotenwerte(s, form, H, X, false, yKnoten(j + m_iy0));
            px.col(j) = knoten.tail(spalten()) - knoten.head(spalten());
        }
        for (int i = 0; i <= spalten(); ++i) {
            const Eigen::VectorXd knoten = knotenwerte(s, form, H, X, true, xKnoten(i + m_ix0, X));
            py.row(i) = (knoten.tail(zeilen()) - knoten.head(zeilen())).transpose();
        }
        return zellenAusKanten(px, py);
    }

    // The same for round loops: the circle's vector potential along each
    // edge by Gauss–Legendre (the edges are short beside their distance).
    Eigen::VectorXd anregungKreis(const Schleife& s, double H, double X) const
    {
        static constexpr std::array<double, 4> Knoten{0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                                      0.9602898564975363};
        static constexpr std::array<double, 4> Gewichte{0.3626837833783620, 0.3137066458778873,
                                                        0.2223810344533745, 0.1012285362903763};
        const double r = s.D / 2;
        // A_x, A_y of the loop at (x, y, H) times the edge's direction.
        auto potential = [&](double x, double y, bool laengs) {
            const double rho2 = x * x + y * y;
            if (rho2 == 0)
                return 0.0;
            const double rho = std::sqrt(rho2);
            double M = 0;
            for (std::int32_t k = 0; k < s.n; ++k)
                M += feld::kreiseGegen(r, rho, H - windungshoehe(s, k));
            return M / (2 * Pi * rho2) * (laengs ? x : -y);
        };
        auto kante = [&](double x1, double y1, double x2, double y2, bool laengs) {
            const double mx = (x1 + x2) / 2;
            const double my = (y1 + y2) / 2;
            const double hx = (x2 - x1) / 2;
            const double hy = (y2 - y1) / 2;
            double summe = 0;
            for (std::size_t g = 0; g < Knoten.size(); ++g)
                summe += Gewichte.at(g)
                    * (potential(mx + Knoten.at(g) * hx, my + Knoten.at(g) * hy, laengs)
                       + potential(mx - Knoten.at(g) * hx, my - Knoten.at(g) * hy, laengs));
            return summe * (laengs ? hy : hx);
        };
        Eigen::MatrixXd px(spalten(), zeilen() + 1);
        Eigen::MatrixXd py(spalten() + 1, zeilen());
        for (int i = 0; i <= spalten(); ++i)
            for (int j = 0; j <= zeilen(); ++j) {
                const double x = xKnoten(i + m_ix0, X);
                const double y = yKnoten(j + m_iy0);
                if (i < spalten())
                    px(i, j) = kante(x, y, x + m_hx, y, false);
                if (j < zeilen())
                    py(i, j) = kante(x, y, x, y + m_hy, true);
            }
        return zellenAusKanten(px, py);
    }

    double m_B, m_L;
    int m_nx, m_ny;
    double m_hx, m_hy;
    Querspiegel m_spiegel;
    int m_ix0, m_iy0;  // the first unknown cell: the plate's upper half (quarter)
    Eigen::LLT<Eigen::MatrixXd> m_llt;
};

int gerade(double x)
{
    return 2 * static_cast<int>(std::lround(std::clamp(x, 2.0, static_cast<double>(MaxZellenLang)) / 2));
}

// Even cell counts, the cells as square as the counts allow.
std::array<int, 2> zellenzahlen(double B, double L, int kurz)
{
    if (B <= L)
        return {kurz, gerade(kurz * L / B)};
    return {gerade(kurz * B / L), kurz};
}

// The fine and the coarse grid's cells along the plate's shorter side.
std::array<int, 2> gitter(const Schleife& s, const Boden& b)
{
    const double kurz = std::min(b.B, b.L);
    const double schleifeKurz = s.form == Bauform::Rund      ? s.D
        : s.form == Bauform::Quadrupol ? std::min(s.S1 / 2, s.S2)
                                             : std::min(s.S1, s.S2);
    const double zelle = std::min(GroessteZelle, schleifeKurz / 12);
    int fein = std::max(MindestZellen, gerade(std::ceil(kurz / zelle)));
    const int teile = b.X == 0 ? 4 : 2;
    for (;;) {
        const auto [nx, ny] = zellenzahlen(b.B, b.L, fein);
        if (fein <= 6 || static_cast<double>(nx) * ny / teile <= HoechsteUnbekannte)
            break;
        fein -= 2;
    }
    return {fein, std::max(4, gerade(fein * 2.0 / 3))};
}

// The last few plates' factors, for the views' repeated calls.
const Platte& platte(double B, double L, int kurz, Querspiegel spiegel)
{
    thread_local std::array<std::unique_ptr<Platte>, 6> ablage;
    thread_local std::size_t naechster = 0;
    const auto [nx, ny] = zellenzahlen(B, L, kurz);
    for (const auto& p : ablage)
        if (p && p->passt(B, L, nx, spiegel))
            return *p;
    auto& platz = ablage.at(naechster);
    naechster = (naechster + 1) % ablage.size();
    platz = std::make_unique<Platte>(B, L, nx, ny, spiegel);
    return *platz;
}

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
