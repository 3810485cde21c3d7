// SPDX-License-Identifier: GPL-3.0-or-later
#include "Induktivitaet.h"

#include "CheckedMath.h"
#include "Korrekturtabellen.h"

namespace tarvel {

using checked::stored;
using Ext = long double;

double MmInZoll(double mm)
{
    return stored(static_cast<Ext>(mm) * ZollProMm);
}

std::optional<double> InduktivitaetRechteck(double s1, double s2, double d, double p, std::int32_t n,
                                            Reihenfolge reihenfolge)
{
    const Ext N = n;
    const double g = stored(checked::sqrt(static_cast<Ext>(s1) * s1 + static_cast<Ext>(s2) * s2));
    const double A = KorrekturA(stored(checked::quotient(d, p)));
    const double B = KorrekturB(n);
    const bool tabellenFehler = A == TabellenFehler || B == TabellenFehler;
    if (reihenfolge == Reihenfolge::FruehTest && tabellenFehler)
        return std::nullopt;

    const Ext summe = static_cast<Ext>(s1) + s2;
    const double T1 = stored(checked::log10(checked::quotient(2 * static_cast<Ext>(s1) * s2, N * p)) * summe);
    const double T2 = stored(checked::log10(static_cast<Ext>(s1) + g) * s1);
    const double T3 = stored(checked::log10(static_cast<Ext>(s2) + g) * s2);
    const double T4 = stored((N * 0.01016 * N) * ((2 * static_cast<Ext>(g) - summe / 2) + N * 0.447 * p));
    const double T5 = stored(N * 0.01016 * summe * (static_cast<Ext>(A) + B));
    if (tabellenFehler)
        return std::nullopt;

    return stored(N * 0.02339 * N * (static_cast<Ext>(T1) - T2 - T3) + T4 - T5);
}

std::optional<double> InduktivitaetRund(double D, double d, double p, std::int32_t n)
{
    const Ext N = n;
    const double A = KorrekturA(stored(checked::quotient(d, p)));
    if (A == TabellenFehler)
        return std::nullopt;

    const double t1 = stored((checked::log10(checked::quotient(p, d)) * 2.303 + 0.155) * ((0.03193 * static_cast<Ext>(A)) * N));
    const double t2 = stored(((0.01595 * static_cast<Ext>(D)) * N) * N);
    const double t3 = stored(checked::log10(checked::quotient(8 * static_cast<Ext>(D), 1.75)) * 2.303);
    return stored(static_cast<Ext>(t2) * t3 + t1);
}

} // namespace tarvel
