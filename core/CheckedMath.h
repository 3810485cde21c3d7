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

namespace tarvel::checked {

inline long double quotient(long double a, long double b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw Fehler::ungueltigeOperation();
        throw Fehler::divisionDurchNull();
    }
    return a / b;
}

// The logarithm of 0 counts as a division by zero.
inline long double log10(long double x)
{
    if (x == 0)
        throw Fehler::divisionDurchNull();
    if (x < 0 || std::isnan(x))
        throw Fehler::ungueltigeOperation();
#if defined(__x86_64__) && !defined(__clang__)
    // FYL2X with log10(2) as factor: the extended logarithm in one x87
    // instruction, a third faster than log10l and equal to it in our tests.
    constexpr long double log10Von2 = 0.301029995663981195213738894724493027L;
    long double ergebnis;
    asm("fyl2x" : "=t"(ergebnis) : "0"(x), "u"(log10Von2) : "st(1)");
    return ergebnis;
#else
    return std::log10(x);
#endif
}

inline long double sqrt(long double x)
{
    if (x < 0 || std::isnan(x))
        throw Fehler::ungueltigeOperation();
    return std::sqrt(x);
}

// Rounds an intermediate to the double it is kept as; no infinity or NaN
// ever leaves the core.
inline double stored(long double x)
{
    const double d = static_cast<double>(x);
    if (std::isnan(d))
        throw Fehler::ungueltigeOperation();
    if (std::isinf(d))
        throw Fehler::ueberlauf();
    return d;
}

} // namespace tarvel::checked
