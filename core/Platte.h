// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vehicle's floor as a plate of mesh currents: its grids and the cache
// of its factors. Not part of the core's interface; its discretisation is
// stated in Platte.cpp.

#include "ErkennungIntern.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include <array>

namespace tarvel::erkennung {

// The plate's mirror image across the lane (x → −x), where the plate is
// centred over the loop: the loop's excitation is even, the quadrupole's,
// wound the other way in its mirrored half, odd.
enum class Querspiegel { Keiner, Gleich, Umgekehrt };

Querspiegel querspiegel(const Schleife& s, const Boden& b);

// The plate's cells, the mirror images that share a mesh current (or its
// reverse), and the factor of the matrix of the distinct ones.
class Platte {
public:
    Platte(double B, double L, int nx, int ny, Querspiegel spiegel);

    bool passt(double B, double L, int nx, Querspiegel spiegel) const
    {
        return B == m_B && L == m_L && nx == m_nx && spiegel == m_spiegel;
    }

    // ΔL in units of µ0/4π for the loop's unit current; the plate's centre
    // X across from the loop's, at height H.
    double deltaL(const Schleife& s, double H, double X) const;

    bool ok() const { return m_llt.info() == Eigen::Success; }

private:
    int bahnen() const { return m_spiegel == Querspiegel::Keiner ? 2 : 4; }
    int spalten() const { return m_nx - m_ix0; }
    int zeilen() const { return m_ny - m_iy0; }
    Eigen::Index index(int i, int j) const { return static_cast<Eigen::Index>(i - m_ix0) * zeilen() + (j - m_iy0); }
    double xKnoten(int i, double X) const { return X - m_B / 2 + i * m_hx; }
    double yKnoten(int j) const { return -m_L / 2 + j * m_hy; }

    static double kanten(double l, double breite, int di, int dj);
    Eigen::MatrixXd zellenabstaende() const;
    void aufbauen();
    Eigen::VectorXd zellenAusKanten(const Eigen::MatrixXd& px, const Eigen::MatrixXd& py) const;
    Eigen::VectorXd knotenwerte(const Schleife& s, const Windungsform& form, double H, double X, bool laengs,
                                double lage) const;
    Eigen::VectorXd anregungStrecken(const Schleife& s, double H, double X) const;
    Eigen::VectorXd anregungKreis(const Schleife& s, double H, double X) const;

    double m_B, m_L;
    int m_nx, m_ny;
    double m_hx, m_hy;
    Querspiegel m_spiegel;
    int m_ix0, m_iy0;  // the first unknown cell: the plate's upper half (quarter)
    Eigen::LLT<Eigen::MatrixXd> m_llt;
};

// The fine and the coarse grid's cells along the plate's shorter side.
std::array<int, 2> gitter(const Schleife& s, const Boden& b);

// The last few plates' factors, for the views' repeated calls.
const Platte& platte(double B, double L, int kurz, Querspiegel spiegel);

} // namespace tarvel::erkennung
