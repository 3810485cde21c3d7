// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary doubles, infinities and NaN included, and turn counts to
// the field computation: every value it gives is finite, a loop's positive,
// and a count found exceeds 120 µH.

#include "Eingabe.h"
#include "Feldrechnung.h"
#include "Windungssuche.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void pruefe(const tarvel::FeldWert& L, bool positiv)
{
    if (L.ok() && !(std::isfinite(L.wert) && (!positiv || L.wert > 0)))
        std::abort();
}

void pruefe(const tarvel::FeldSuchergebnis& s)
{
    if (s.ausgang == tarvel::FeldSuchausgang::Gefunden
        && !(std::isfinite(s.uH) && s.uH > tarvel::MindestInduktivitaet && s.windungen >= 1
             && s.windungen <= tarvel::HoechsteWindungszahl))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    using namespace tarvel;
    Eingabe e{daten, groesse};
    const double a = e.nimm<double>(), b = e.nimm<double>(), d = e.nimm<double>(), S = e.nimm<double>();
    const std::int32_t n = e.nimm<std::int32_t>();

    pruefe(FeldInduktivitaetRechteck(a, b, d, S, n), true);
    pruefe(FeldInduktivitaetRund(a, d, S, n), true);
    pruefe(FeldWindungenSuchen(a, b, d, S));
    pruefe(FeldWindungenSuchen(a, d, S));
    pruefe(ZuleitungInduktivitaet(a, b), false);
    const auto detektor = AmDetektor(a, b);
    if (detektor.ok()
        && !(std::isfinite(detektor.wert.detektor_uH) && detektor.wert.schleifenanteil >= 0
             && detektor.wert.schleifenanteil <= 100))
        std::abort();
    return 0;
}
