// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary doubles and turn counts to every coil formula: each call
// must give a finite number, a table error or a Fehler, and nothing else;
// the turns search must end where evaluating each count on its own ends.

#include "Fehler.h"
#include "Induktivitaet.h"
#include "Korrekturtabellen.h"
#include "Widerstand.h"
#include "EinzelnSuchen.h"
#include "Windungssuche.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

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

// How a search ends, comparable bit for bit: its outcome, or the fault.
struct Ende {
    tarvel::Suchausgang ausgang = tarvel::Suchausgang::KeineWindungszahl;
    std::int32_t windungen = 0;
    std::uint64_t bits = 0;
    int fehler = -1;  // the FehlerArt, or -1

    bool operator==(const Ende&) const = default;
};

template <typename Suche>
Ende endeVon(Suche suche)
{
    try {
        const tarvel::Suchergebnis e = suche();
        std::uint64_t bits;
        std::memcpy(&bits, &e.induktivitaet, sizeof bits);
        return {e.ausgang, e.windungen, bits, -1};
    } catch (const tarvel::Fehler& f) {
        return {.fehler = static_cast<int>(f.art())};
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
        const Ende rechteck = endeVon([&] { return WindungenSuchen(a, b, d, p); });
        const Ende rechteckEinzeln = endeVon([&] {
            return einzelnSuchen(
                [&](std::int32_t k) { return InduktivitaetRechteck(a, b, d, p, k, Reihenfolge::FruehTest); });
        });
        const Ende rund = endeVon([&] { return WindungenSuchen(a, d, p); });
        const Ende rundEinzeln
            = endeVon([&] { return einzelnSuchen([&](std::int32_t k) { return InduktivitaetRund(a, d, p, k); }); });
        if (!(rechteck == rechteckEinzeln) || !(rund == rundEinzeln))
            std::abort();
    }
    return 0;
}
