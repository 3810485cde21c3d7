// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The turns search as one inductance after another, each evaluated on its
// own: the search keeps the count-free terms from one count to the next,
// and must end exactly where this ends. Shared by the tests and the fuzz
// target, which builds without the tests' libraries.

#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <cstdint>
#include <optional>

namespace tarvel {

template <typename Induktivitaet>
Suchergebnis einzelnSuchen(Induktivitaet induktivitaet)
{
    for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n) {
        const std::optional<double> L = induktivitaet(n);
        if (!L)
            return {Suchausgang::TabellenFehler, 0, 0.0};
        if (*L > MindestInduktivitaet)
            return {Suchausgang::Gefunden, n, *L};
    }
    return {Suchausgang::KeineWindungszahl, 0, 0.0};
}

} // namespace tarvel
