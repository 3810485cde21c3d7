// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The turns search checked count by count against the single evaluation:
// the search keeps the count-free terms from one count to the next, and
// must end exactly where the first count evaluated on its own gives more
// than 120 µH, no value, or a fault. Shared by the tests and the fuzz target,
// which builds without the tests' libraries.

#include "Fehler.h"
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>

namespace tarvel {

// How a search, or one count evaluated on its own, ends; comparable bit for bit.
struct Suchende {
    Suchausgang ausgang = Suchausgang::KeineWindungszahl;
    std::int32_t windungen = 0;
    std::uint64_t bits = 0;  // the inductance's double
    std::optional<FehlerArt> fehler;

    bool operator==(const Suchende&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Suchende& e)
{
    return os << "{ausgang " << static_cast<int>(e.ausgang) << ", n " << e.windungen << ", L "
              << std::bit_cast<double>(e.bits) << ", fehler " << (e.fehler ? static_cast<int>(*e.fehler) : -1) << '}';
}

template <typename Suche>
Suchende suchendeVon(Suche suche)
{
    try {
        const Suchergebnis e = suche();
        return {e.ausgang, e.windungen, std::bit_cast<std::uint64_t>(e.induktivitaet), {}};
    } catch (const Fehler& f) {
        return {.fehler = f.art()};
    }
}

// The first count whose own evaluation disagrees with the search's end: a
// count before it that would end a search, or the count it ends at giving
// another result. 0 where they agree; HoechsteWindungszahl + 1 for a search
// that ends where every count stays at or below 120 µH.
template <typename Induktivitaet>
std::int32_t ersteAbweichung(const Suchende& suche, Induktivitaet induktivitaet)
{
    for (std::int32_t n = 1; n <= HoechsteWindungszahl; ++n) {
        const Suchende einzeln = suchendeVon([&]() -> Suchergebnis {
            const std::optional<double> L = induktivitaet(n);
            if (!L)
                return {Suchausgang::TabellenFehler, 0, 0.0};
            return {*L > MindestInduktivitaet ? Suchausgang::Gefunden : Suchausgang::KeineWindungszahl, n, *L};
        });
        if (einzeln.ausgang == Suchausgang::KeineWindungszahl && !einzeln.fehler)
            continue;
        return einzeln == suche ? 0 : n;
    }
    return suche == Suchende{} ? 0 : HoechsteWindungszahl + 1;
}

} // namespace tarvel
