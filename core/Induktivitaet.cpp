// SPDX-License-Identifier: GPL-3.0-or-later
#include "Induktivitaet.h"

#include "CheckedMath.h"
#include "Induktivitaetsterme.h"

namespace tarvel {

double MmInZoll(double mm)
{
    // The cast keeps the product in long double until stored() takes it.
    return checked::stored(static_cast<long double>(mm) * ZollProMm);
}

std::optional<double> InduktivitaetRechteck(double s1, double s2, double d, double p, std::int32_t n,
                                            Reihenfolge reihenfolge)
{
    // Each call builds a fresh object, so no logarithm is reused between calls.
    return terme::Rechteckformel(s1, s2, d, p).induktivitaet(n, reihenfolge);
}

std::optional<double> InduktivitaetRund(double D, double d, double p, std::int32_t n)
{
    // The constructor forms d/p, so a fault there comes before the table test can return empty.
    return terme::Rundformel(D, d, p).induktivitaet(n);
}

} // namespace tarvel
