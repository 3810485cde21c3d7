// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary doubles and turn counts to every coil formula: each call
// must give a finite number, a table error or a Fehler, and nothing else;
// the turns search must end where evaluating each count on its own ends.

#include "Eingabe.h"
#include "Fehler.h"
#include "Induktivitaet.h"
#include "Korrekturtabellen.h"
#include "SucheEinzeln.h"
#include "Widerstand.h"
#include "Windungssuche.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void pruefe(double x)
{
    if (!std::isfinite(x))
        std::abort();
}

void pruefe(const std::optional<double>& x)
{
    if (x)
        pruefe(*x);
}

template <typename F>
void ohneAbsturz(F&& f)
{
    try {
        f();
    } catch (const tarvel::Fehler&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    using namespace tarvel;
    Eingabe e{daten, groesse};
    const double a = e.laenge(), b = e.laenge(), d = e.laenge(), p = e.laenge();
    const std::int32_t n = e.nimm<std::int32_t>();
    const std::uint8_t auswahl = e.nimm<std::uint8_t>();

    pruefe(KorrekturA(a));
    pruefe(KorrekturB(a));
    ohneAbsturz([&] { pruefe(InduktivitaetRechteck(a, b, d, p, n, Reihenfolge::Voll)); });
    ohneAbsturz([&] { pruefe(InduktivitaetRechteck(a, b, d, p, n, Reihenfolge::FruehTest)); });
    ohneAbsturz([&] { pruefe(InduktivitaetRund(a, d, p, n)); });
    ohneAbsturz([&] { pruefe(QuerschnittAusDurchmesser(a)); });
    ohneAbsturz([&] { pruefe(DurchmesserAusQuerschnitt(a)); });
    ohneAbsturz([&] { pruefe(WiderstandSpule(a, b, n, d)); });
    ohneAbsturz([&] { pruefe(WiderstandSpule(a, n, d)); });
    ohneAbsturz([&] { pruefe(WiderstandZuleitung(a, d)); });
    ohneAbsturz([&] { pruefe(WiderstandGesamt(a, b)); });
    ohneAbsturz([&] { UmfangRechteck(n, static_cast<std::int32_t>(auswahl) << 24); });
    // The search runs up to 1000 counts: only now and then.
    if (auswahl % 16 == 0) {
        ohneAbsturz([&] {
            const auto s = WindungenSuchen(a, b, d, p);
            if (s.ausgang == Suchausgang::Gefunden && !(s.induktivitaet > MindestInduktivitaet))
                std::abort();
        });
        const Suchende rechteck = suchendeVon([&] { return WindungenSuchen(a, b, d, p); });
        const Suchende rund = suchendeVon([&] { return WindungenSuchen(a, d, p); });
        if (ersteAbweichung(rechteck,
                            [&](std::int32_t k) { return InduktivitaetRechteck(a, b, d, p, k, Reihenfolge::FruehTest); })
                != 0
            || ersteAbweichung(rund, [&](std::int32_t k) { return InduktivitaetRund(a, d, p, k); }) != 0)
            std::abort();
    }
    return 0;
}
