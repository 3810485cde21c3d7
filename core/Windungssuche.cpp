// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windungssuche.h"

#include "Induktivitaet.h"

namespace tarvel {

namespace {

template <typename Induktivitaet>
Suchergebnis suchen(Induktivitaet induktivitaet)
{
    for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n) {
        const auto L = induktivitaet(n);
        if (!L)
            return {Suchausgang::TabellenFehler, 0, 0.0};
        if (*L > MindestInduktivitaet)
            return {Suchausgang::Gefunden, n, *L};
    }
    return {Suchausgang::KeineWindungszahl, 0, 0.0};
}

} // namespace

Suchergebnis WindungenSuchen(double s1, double s2, double d, double p)
{
    return suchen([&](std::int32_t n) { return InduktivitaetRechteck(s1, s2, d, p, n, Reihenfolge::FruehTest); });
}

Suchergebnis WindungenSuchen(double D, double d, double p)
{
    return suchen([&](std::int32_t n) { return InduktivitaetRund(D, d, p, n); });
}

} // namespace tarvel
