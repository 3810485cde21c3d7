// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windungssuche.h"

#include "Induktivitaetsterme.h"

#include <optional>

namespace tarvel {

// Every count the search tries must lie within B's table; raising HoechsteWindungszahl beyond it
// stops the build.
static_assert(terme::BTabelleBis >= HoechsteWindungszahl);

namespace {

// Count after count, each with the one formula a single inductance uses.
template <typename Induktivitaet>
Suchergebnis suchen(Induktivitaet induktivitaet)
{
    for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n) {
        const std::optional<double> L = induktivitaet(n);
        // An empty result ends the search at once: d/p is the same for every count, so a larger n
        // would not bring it into the table.
        if (!L)
            return {Suchausgang::TabellenFehler, 0, 0.0};
        // Exactly 120 µH goes on to the next count; counting upwards makes the first hit the
        // smallest.
        if (*L > MindestInduktivitaet)
            return {Suchausgang::Gefunden, n, *L};
    }
    return {Suchausgang::KeineWindungszahl, 0, 0.0};
}

} // namespace

Suchergebnis WindungenSuchen(double s1, double s2, double d, double p)
{
    terme::Rechteckformel formel(s1, s2, d, p);
    return suchen([&](std::int32_t n) { return formel.induktivitaet(n, Reihenfolge::FruehTest); });
}

Suchergebnis WindungenSuchen(double D, double d, double p)
{
    terme::Rundformel formel(D, d, p);
    return suchen([&](std::int32_t n) { return formel.induktivitaet(n); });
}

} // namespace tarvel
