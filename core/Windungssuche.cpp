// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windungssuche.h"

#include "Induktivitaetsterme.h"

#include <optional>

namespace tarvel {

static_assert(terme::BTabelleBis >= HoechsteWindungszahl);

namespace {

// The first count goes through every test of a single inductance and sets
// up what the counts after it keep; those take the shorter way.
template <typename Erste, typename Folgende>
Suchergebnis suchen(Erste erste, Folgende folgende)
{
    const std::optional<double> L1 = erste();
    if (!L1)
        return {Suchausgang::TabellenFehler, 0, 0.0};
    if (*L1 > MindestInduktivitaet)
        return {Suchausgang::Gefunden, 1, *L1};
    for (std::int32_t n = 2; n <= HoechsteWindungszahl; ++n) {
        const double L = folgende(n);
        if (L > MindestInduktivitaet)
            return {Suchausgang::Gefunden, n, L};
    }
    return {Suchausgang::KeineWindungszahl, 0, 0.0};
}

} // namespace

Suchergebnis WindungenSuchen(double s1, double s2, double d, double p)
{
    terme::Rechteckformel formel(s1, s2, d, p);
    const auto& B = terme::KorrekturBTabelle();
    return suchen([&] { return formel.induktivitaet(1, Reihenfolge::FruehTest); },
                  [&](std::int32_t n) { return formel.folgendeInduktivitaet(n, B[n - 1]); });
}

Suchergebnis WindungenSuchen(double D, double d, double p)
{
    terme::Rundformel formel(D, d, p);
    return suchen([&] { return formel.induktivitaet(1); },
                  [&](std::int32_t n) { return formel.folgendeInduktivitaet(n); });
}

} // namespace tarvel
