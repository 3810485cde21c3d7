// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platte.h"

#include "FeldrechnungIntern.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

// Model: the floor as a shorted conductor (see Erkennung.cpp). A B × L
// plate cut into nx × ny equal cells, each carrying a mesh current; a cell
// edge carries the difference of its cells' currents as a filament in the
// middle of its strip. Parallel edges couple by Grover's closed form for
// parallel filaments with an offset (Inductance Calculations, ch. 2), an
// edge's own strip (and its collinear neighbours) at the strip's geometric
// mean distance from itself, w·e^(−3/2); perpendicular edges not at all.
// Zero flux through every cell gives M·I = −m and ΔL = −mᵀ·M⁻¹·m, m the
// cells' mutual inductances with the loop. The plate is symmetric about
// y = 0 (and x = 0 without an offset), and so is the loop's excitation
// (the quadrupole's is odd in x): only a half (a quarter) of the cells are
// unknowns. M depends on the plate alone, so its Cholesky factor is kept
// for every height and loop. Two grids, the coarser with two thirds of the
// finer's cells, extrapolated linearly to a vanishing cell (the error
// falls as the cell size).

namespace tarvel::erkennung {

namespace {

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

} // namespace

Querspiegel querspiegel(const Schleife& s, const Boden& b)
{
    if (b.X != 0)
        return Querspiegel::Keiner;
    return s.form == Bauform::Quadrupol ? Querspiegel::Umgekehrt : Querspiegel::Gleich;
}

Platte::Platte(double B, double L, int nx, int ny, Querspiegel spiegel)
    : m_B(B), m_L(L), m_nx(nx), m_ny(ny), m_hx(B / nx), m_hy(L / ny), m_spiegel(spiegel),
      m_ix0(spiegel == Querspiegel::Keiner ? 0 : nx / 2), m_iy0(ny / 2)
{
    aufbauen();
}

double Platte::deltaL(const Schleife& s, double H, double X) const
{
    Eigen::VectorXd m = s.form == Bauform::Rund ? anregungKreis(s, H, X) : anregungStrecken(s, H, X);
    const Eigen::VectorXd loesung = m_llt.solve(m);
    return -static_cast<double>(bahnen()) * m.dot(loesung);
}

// Partial inductance of two x edges di cells along and dj lines apart
// (and of y edges with the axes swapped).
double Platte::kanten(double l, double breite, int di, int dj)
{
    const double rho = dj == 0 ? breite * GmdStreifen : dj * breite;
    return feld::parallelVersetzt(0, l, di * l, (di + 1) * l, rho);
}

// The mutual inductance of two cells di, dj apart, at (di + nx − 1, dj + ny − 1):
// their bottom and top edges (x) and their right and left edges (y),
// each pair with the signs of the senses.
Eigen::MatrixXd Platte::zellenabstaende() const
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

void Platte::aufbauen()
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

Eigen::VectorXd Platte::zellenAusKanten(const Eigen::MatrixXd& px, const Eigen::MatrixXd& py) const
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
Eigen::VectorXd Platte::knotenwerte(const Schleife& s, const Windungsform& form, double H, double X,
                                    bool laengs, double lage) const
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
Eigen::VectorXd Platte::anregungStrecken(const Schleife& s, double H, double X) const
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
Eigen::VectorXd Platte::anregungKreis(const Schleife& s, double H, double X) const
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

} // namespace tarvel::erkennung
