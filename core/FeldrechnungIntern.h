// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the field computations share and the user never sees: the scale
// lengths are taken in and an accurate asinh. Not part of the core's
// interface.

#include <cmath>
#include <numbers>

namespace tarvel::feld {

inline constexpr double MuNullDurch4Pi = 1e-4;  // µH/mm: µ0/4π with µ0 = 4π·10⁻⁷ H/m

struct Masstab {
    int exponent;

    explicit Masstab(double groesstes) : exponent(std::ilogb(groesstes)) {}

    double klein(double mm) const { return std::scalbn(mm, -exponent); }
    // A sum in units of µ0/4π, in scaled lengths, as µH.
    double mikrohenry(double summe) const { return std::scalbn(summe * MuNullDurch4Pi, exponent); }
};

// asinh, accurate also for small x; beyond 1e8 it is ln(2x) to double
// precision, and x² would overflow for ratios of sizes near 1e154.
inline double areaSinus(double x)
{
    if (x > 1e8)
        return std::log(x) + std::numbers::ln2;
    return std::log1p(x + x * x / (1 + std::sqrt(1 + x * x)));
}

} // namespace tarvel::feld
