// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two inductance formulas, each written once as the steps of one count.
// An object holds one loop; the terms that do not depend on the count are
// computed the first time the formula reaches them and kept, so the turns
// search, which asks one object for count after count, computes them once
// and still meets every fault in the order a single evaluation meets it.
// Internal to the core: inline, so the search's loop keeps the steps together.

#include "CheckedMath.h"
#include "Induktivitaet.h"
#include "Korrekturtabellen.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarvel::terme {

using Ext = long double;

// KorrekturB of every count from 1 to 1000, looked up once per process: a
// search over all counts would otherwise spend a third of its time in it.
// Entry n - 1 holds count n.
inline constexpr std::int32_t BTabelleBis = 1000;

inline const std::array<double, BTabelleBis>& KorrekturBTabelle()
{
    static const auto tabelle = [] {
        std::array<double, BTabelleBis> b{};
        for (std::int32_t i = 1; i <= BTabelleBis; ++i)
            b[i - 1] = KorrekturB(i);
        return b;
    }();
    return tabelle;
}

inline double KorrekturBFuer(std::int32_t n)
{
    return n >= 1 && n <= BTabelleBis ? KorrekturBTabelle()[n - 1] : KorrekturB(n);
}

class Rechteckformel {
public:
    // The diagonal g, then the ratio d/p and its correction A; the sums
    // free of the count cannot fail, so they are formed here.
    Rechteckformel(double s1, double s2, double d, double p)
        : m_s1(s1),
          m_s2(s2),
          m_p(p),
          m_g(checked::stored(checked::sqrt(static_cast<Ext>(s1) * s1 + static_cast<Ext>(s2) * s2))),
          m_A(KorrekturA(checked::stored(checked::quotient(d, p)))),
          m_summe(static_cast<Ext>(s1) + s2),
          m_zweiFlaechen(2 * static_cast<Ext>(s1) * s2),
          m_diagonalenTeil(2 * static_cast<Ext>(m_g) - m_summe / 2)
    {
    }

    [[gnu::always_inline]] std::optional<double> induktivitaet(std::int32_t n, Reihenfolge reihenfolge)
    {
        const Ext N = n;
        const double B = KorrekturBFuer(n);
        const bool tabellenFehler = m_A == TabellenFehler || B == TabellenFehler;
        if (reihenfolge == Reihenfolge::FruehTest && tabellenFehler)
            return std::nullopt;

        const double T1 = checked::stored(checked::log10(checked::quotient(m_zweiFlaechen, N * m_p)) * m_summe);
        if (!m_seitenBereit) {
            m_T2 = checked::stored(checked::log10(static_cast<Ext>(m_s1) + m_g) * m_s1);
            m_T3 = checked::stored(checked::log10(static_cast<Ext>(m_s2) + m_g) * m_s2);
            m_seitenBereit = true;
        }
        const double T4 = checked::stored((N * 0.01016 * N) * (m_diagonalenTeil + N * 0.447 * m_p));
        const double T5 = checked::stored(N * 0.01016 * m_summe * (static_cast<Ext>(m_A) + B));
        if (tabellenFehler)
            return std::nullopt;

        return checked::stored(N * 0.02339 * N * (static_cast<Ext>(T1) - m_T2 - m_T3) + T4 - T5);
    }

private:
    double m_s1, m_s2, m_p;
    double m_g;
    double m_A;
    Ext m_summe, m_zweiFlaechen, m_diagonalenTeil;  // s1 + s2, 2 s1 s2, 2g - (s1 + s2)/2
    double m_T2 = 0, m_T3 = 0;
    bool m_seitenBereit = false;
};

class Rundformel {
public:
    // The ratio d/p and its correction A.
    Rundformel(double D, double d, double p)
        : m_D(D), m_d(d), m_p(p), m_A(KorrekturA(checked::stored(checked::quotient(d, p))))
    {
    }

    [[gnu::always_inline]] std::optional<double> induktivitaet(std::int32_t n)
    {
        if (m_A == TabellenFehler)
            return std::nullopt;

        const Ext N = n;
        if (!m_verhaeltnisBereit) {
            m_verhaeltnisTeil = checked::log10(checked::quotient(m_p, m_d)) * 2.303 + 0.155;
            m_verhaeltnisBereit = true;
        }
        const double t1 = checked::stored(m_verhaeltnisTeil * ((0.03193 * static_cast<Ext>(m_A)) * N));
        const double t2 = checked::stored(((0.01595 * static_cast<Ext>(m_D)) * N) * N);
        if (!m_durchmesserBereit) {
            m_t3 = checked::stored(checked::log10(checked::quotient(8 * static_cast<Ext>(m_D), 1.75)) * 2.303);
            m_durchmesserBereit = true;
        }
        return checked::stored(static_cast<Ext>(t2) * m_t3 + t1);
    }

private:
    double m_D, m_d, m_p;
    double m_A;
    Ext m_verhaeltnisTeil = 0;  // log10(p/d) * 2.303 + 0.155, kept extended as the formula uses it
    double m_t3 = 0;
    bool m_verhaeltnisBereit = false;
    bool m_durchmesserBereit = false;
};

} // namespace tarvel::terme
