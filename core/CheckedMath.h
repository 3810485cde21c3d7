// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Arithmetic that fails like a floating-point unit with the division-by-zero,
// invalid-operation and overflow faults unmasked. The faults are found by
// testing the operands before each operation, not by reading the FPU flags:
// an optimising compiler may move an operation past a flag test.
//
// Every step is evaluated in long double (80-bit extended on x86-64) and a
// named quantity is rounded to double only when it is stored.

#include "Fehler.h"

#include <cmath>
#include <limits>

namespace tarvel::checked {

namespace detail {

// The throws, out of the hot paths: each check is one comparison there.
[[noreturn, gnu::cold, gnu::noinline]] inline void quotientFehler(long double a)
{
    if (a == 0 || std::isnan(a))
        throw Fehler::ungueltigeOperation();
    throw Fehler::divisionDurchNull();
}

[[noreturn, gnu::cold, gnu::noinline]] inline void logarithmusFehler(long double x)
{
    if (x == 0)
        throw Fehler::divisionDurchNull();
    throw Fehler::ungueltigeOperation();
}

[[noreturn, gnu::cold, gnu::noinline]] inline void gespeichertFehler(double d)
{
    if (std::isnan(d))
        throw Fehler::ungueltigeOperation();
    throw Fehler::ueberlauf();
}

[[noreturn, gnu::cold, gnu::noinline]] inline void wurzelFehler()
{
    throw Fehler::ungueltigeOperation();
}

} // namespace detail

inline long double quotient(long double a, long double b)
{
    if (b == 0) [[unlikely]]
        detail::quotientFehler(a);
    return a / b;
}

// The logarithm of 0 counts as a division by zero.
inline long double log10(long double x)
{
    // False for 0, a negative number and NaN alike.
    if (!(x > 0)) [[unlikely]]
        detail::logarithmusFehler(x);
    return std::log10(x);
}

inline long double sqrt(long double x)
{
    if (!(x >= 0)) [[unlikely]]
        detail::wurzelFehler();
    return std::sqrt(x);
}

// Rounds an intermediate to the double it is kept as; no infinity or NaN
// ever leaves the core.
inline double stored(long double x)
{
    const double d = static_cast<double>(x);
    // False for infinity and NaN alike.
    if (!(std::fabs(d) <= std::numeric_limits<double>::max())) [[unlikely]]
        detail::gespeichertFehler(d);
    return d;
}

} // namespace tarvel::checked
