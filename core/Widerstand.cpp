// SPDX-License-Identifier: GPL-3.0-or-later
#include "Widerstand.h"

#include "CheckedMath.h"
#include "Fehler.h"

#include <limits>

namespace tarvel {

using checked::stored;
using Ext = long double;

namespace {
constexpr Ext PiExt = 3.14159265358979323846264338327950288L;  // full 64-bit mantissa
constexpr Ext MmProM = 1000;

// Every winding: n turns of this much wire (mm) each.
double widerstandWicklung(Ext drahtProWindung, std::int32_t n, double F)
{
    // The wire is in mm while Leitfaehigkeit counts metres, hence MmProM in the divisor: 3000 mm a
    // turn, n = 10 and F = 1.5 give 30000/(1.5·56·1000) ≈ 0.357 Ω. The product with n is formed in
    // Ext, so it cannot overflow as an integer.
    return stored(checked::quotient(drahtProWindung * n, static_cast<Ext>(F) * Leitfaehigkeit * MmProM));
}

template <typename T>
T drahtQuadrupol(T S1, T S2)
{
    // Each half is S1/2 by S2 with perimeter S1 + 2·S2, so the centre slot's sides count twice.
    return 2 * S1 + 4 * S2;
}
} // namespace

double QuerschnittAusDurchmesser(double d)
{
    return stored(static_cast<Ext>(d) * d * PiExt / 4);
}

double DurchmesserAusQuerschnitt(double F)
{
    return stored(checked::sqrt(static_cast<Ext>(F) * 4 / PiExt));
}

std::int32_t UmfangRechteck(std::int32_t S1, std::int32_t S2)
{
    // Widened before multiplying, since 2·S1 alone leaves 32 bits from S1 = 2^30.
    const std::int64_t U = 2 * static_cast<std::int64_t>(S1) + 2 * static_cast<std::int64_t>(S2);
    if (U > std::numeric_limits<std::int32_t>::max() || U < std::numeric_limits<std::int32_t>::min())
        throw Fehler::ganzzahlueberlauf();
    return static_cast<std::int32_t>(U);
}

double DrahtProWindungQuadrupol(double S1, double S2)
{
    return stored(drahtQuadrupol<Ext>(S1, S2));
}

double WiderstandSpule(double S1, double S2, std::int32_t n, double F)
{
    // The cast comes first so that the sum is formed in Ext, not rounded to double beforehand.
    return widerstandWicklung((static_cast<Ext>(S1) + S2) * 2, n, F);
}

double WiderstandSpuleQuadrupol(double S1, double S2, std::int32_t n, double F)
{
    return widerstandWicklung(drahtQuadrupol<Ext>(S1, S2), n, F);
}

double WiderstandSpule(double D, std::int32_t n, double F)
{
    return widerstandWicklung(PiExt * D, n, F);
}

double WiderstandZuleitung(double l, double F)
{
    // No MmProM here, as l is already in metres: l = 10 and F = 1.5 give 20/84 ≈ 0.238 Ω.
    return stored(checked::quotient(static_cast<Ext>(l) * 2, static_cast<Ext>(F) * Leitfaehigkeit));
}

double WiderstandGesamt(double spule, double zuleitung)
{
    return stored(static_cast<Ext>(spule) + zuleitung);
}

} // namespace tarvel
