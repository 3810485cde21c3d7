// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of the two inductance formulas, written once for the single
// inductance and for the turns search. An object holds one loop; the terms
// that do not depend on the count are computed the first time the formula
// reaches them and kept, so a search over many counts computes them once and
// still meets every fault in the order a single evaluation meets it.
// Internal to the core: the inline steps let the search's loop keep them in
// registers.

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

// A double widened to extended precision at the step that uses it, loaded
// from memory each time: kept widened, the compiler holds it in 80-bit
// memory slots, whose stores and loads cost more than the double's load.
[[gnu::always_inline]] inline Ext erweitert(const double& x)
{
    return *static_cast<const volatile double*>(&x);
}

class Rechteckformel {
public:
    // The diagonal g, then the ratio d/p and its correction A.
    [[gnu::always_inline]] Rechteckformel(double s1, double s2, double d, double p)
        : m_s1(s1),
          m_s2(s2),
          m_p(p),
          m_g(checked::stored(checked::sqrt(erweitert(m_s1) * erweitert(m_s1) + erweitert(m_s2) * erweitert(m_s2)))),
          m_A(KorrekturA(checked::stored(checked::quotient(d, erweitert(m_p)))))
    {
    }

    bool korrekturAFehlt() const { return m_A == TabellenFehler; }

    [[gnu::always_inline]] std::optional<double> induktivitaet(std::int32_t n, Reihenfolge reihenfolge)
    {
        const Ext N = n;
        const double B = KorrekturBFuer(n);
        const bool tabellenFehler = korrekturAFehlt() || B == TabellenFehler;
        if (reihenfolge == Reihenfolge::FruehTest && tabellenFehler)
            return std::nullopt;

        // Free of the count too, but only sums and products: formed at each
        // count rather than kept.
        const Ext summe = erweitert(m_s1) + erweitert(m_s2);
        const Ext zweiFlaechen = 2 * erweitert(m_s1) * erweitert(m_s2);
        const Ext diagonalenTeil = 2 * erweitert(m_g) - summe / 2;

        const double T1 = checked::stored(checked::log10(checked::quotient(zweiFlaechen, N * erweitert(m_p))) * summe);
        if (!m_seitenBereit) {
            m_T2 = checked::stored(checked::log10(erweitert(m_s1) + erweitert(m_g)) * erweitert(m_s1));
            m_T3 = checked::stored(checked::log10(erweitert(m_s2) + erweitert(m_g)) * erweitert(m_s2));
            m_seitenBereit = true;
        }
        const double T4 = checked::stored((N * 0.01016 * N) * (diagonalenTeil + N * 0.447 * erweitert(m_p)));
        const double T5 = checked::stored(N * 0.01016 * summe * (erweitert(m_A) + B));
        if (tabellenFehler)
            return std::nullopt;

        return checked::stored(N * 0.02339 * N * (static_cast<Ext>(T1) - m_T2 - m_T3) + T4 - T5);
    }

    // The inductance at a count after a first count that gave a value, for
    // the turns search; the same steps as induktivitaet() less the tests the
    // first count has settled. A and, from 1 to 1000 turns, B lie inside
    // their tables; T2 and T3 are kept. The divisor N p is exact in extended
    // precision (10 + 53 bits) and so never 0, as p is not; the logarithm's
    // argument keeps the sign it had at the first count and, in extended
    // range, cannot reach 0. What stays is the test of each stored step.
    // Widened plainly: in the search's loop the sums stay in registers.
    [[gnu::always_inline]] double folgendeInduktivitaet(std::int32_t n, double B) const
    {
        const Ext N = n;
        const Ext summe = static_cast<Ext>(m_s1) + m_s2;
        const Ext zweiFlaechen = 2 * static_cast<Ext>(m_s1) * m_s2;
        const Ext diagonalenTeil = 2 * static_cast<Ext>(m_g) - summe / 2;

        const double T1 = checked::stored(checked::log10Positiv(zweiFlaechen / (N * m_p)) * summe);
        const double T4 = checked::stored((N * 0.01016 * N) * (diagonalenTeil + N * 0.447 * m_p));
        const double T5 = checked::stored(N * 0.01016 * summe * (static_cast<Ext>(m_A) + B));
        return checked::stored(N * 0.02339 * N * (static_cast<Ext>(T1) - m_T2 - m_T3) + T4 - T5);
    }

private:
    double m_s1, m_s2, m_p;
    double m_g;
    double m_A;
    double m_T2 = 0, m_T3 = 0;
    bool m_seitenBereit = false;
};

class Rundformel {
public:
    // The ratio d/p and its correction A.
    [[gnu::always_inline]] Rundformel(double D, double d, double p)
        : m_D(D),
          m_d(d),
          m_p(p),
          m_A(KorrekturA(checked::stored(checked::quotient(erweitert(m_d), erweitert(m_p))))),
          m_korrekturTeil(0.03193 * erweitert(m_A)),
          m_durchmesserTeil(0.01595 * erweitert(m_D))
    {
    }

    bool korrekturAFehlt() const { return m_A == TabellenFehler; }

    [[gnu::always_inline]] std::optional<double> induktivitaet(std::int32_t n)
    {
        if (korrekturAFehlt())
            return std::nullopt;

        const Ext N = n;
        if (!m_verhaeltnisBereit) {
            m_verhaeltnisTeil = checked::log10(checked::quotient(erweitert(m_p), erweitert(m_d))) * 2.303 + 0.155;
            m_verhaeltnisBereit = true;
        }
        const double t1 = checked::stored(m_verhaeltnisTeil * (m_korrekturTeil * N));
        const double t2 = checked::stored((m_durchmesserTeil * N) * N);
        if (!m_durchmesserBereit) {
            m_t3 = checked::stored(checked::log10(checked::quotient(8 * erweitert(m_D), 1.75)) * 2.303);
            m_durchmesserBereit = true;
        }
        return checked::stored(static_cast<Ext>(t2) * m_t3 + t1);
    }

    // The inductance at a count after a first count that gave a value, for
    // the turns search: A lies inside its table and both logarithmic terms
    // are kept.
    [[gnu::always_inline]] double folgendeInduktivitaet(std::int32_t n) const
    {
        const Ext N = n;
        const double t1 = checked::stored(m_verhaeltnisTeil * (m_korrekturTeil * N));
        const double t2 = checked::stored((m_durchmesserTeil * N) * N);
        return checked::stored(static_cast<Ext>(t2) * m_t3 + t1);
    }

private:
    double m_D, m_d, m_p;
    double m_A;
    Ext m_korrekturTeil;       // 0.03193 A
    Ext m_durchmesserTeil;     // 0.01595 D
    Ext m_verhaeltnisTeil = 0;  // log10(p/d) * 2.303 + 0.155, kept extended as the formula uses it
    double m_t3 = 0;
    bool m_verhaeltnisBereit = false;
    bool m_durchmesserBereit = false;
};

} // namespace tarvel::terme
