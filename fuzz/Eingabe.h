// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fuzz input read as the values a target feeds on, one after the other;
// past its end, zeros.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarvel {

struct Eingabe {
    const std::uint8_t* daten;
    std::size_t groesse;

    template <typename T>
    T nimm()
    {
        T wert{};
        const std::size_t n = std::min(sizeof(T), groesse);
        std::memcpy(&wert, daten, n);
        daten += n;
        groesse -= n;
        return wert;
    }

    // Finite doubles only, as the reading rules deliver them.
    double laenge()
    {
        const double x = nimm<double>();
        return std::isfinite(x) ? x : 1.0;
    }
};

} // namespace tarvel
