// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abnahmespalten.h"

#include "Aufrufmeldungen.h"
#include "Utf.h"

#include <optional>

namespace tarvel {

namespace {

using Eintrag = Abnahmeeintrag;
// Reads one cell into the record; its reason where it does not read.
using Zellleser = std::optional<std::u16string> (*)(Eintrag&, std::u16string_view zelle, Separatoren);

// Taking a text cell cannot fail, so the answer is nullopt each time; it is returned only to fit
// the Zellleser signature shared with the cells that can be refused.
std::optional<std::u16string> text(std::u16string& ziel, std::u16string_view zelle)
{
    ziel = ohneSteuerzeichen(zelle);
    return std::nullopt;
}

// Splits a parser's answer in two: a std::u16string in the variant is the reason and is moved out
// to the caller, with `ziel` left as it was; otherwise the value goes into `ziel` and nullopt
// reports success. Wert itself must not be std::u16string, or get_if could not tell the two apart.
template <typename Wert>
std::optional<std::u16string> gelesen(std::optional<Wert>& ziel, std::variant<Wert, std::u16string> wert)
{
    if (auto* grund = std::get_if<std::u16string>(&wert))
        return std::move(*grund);
    ziel = std::get<Wert>(wert);
    return std::nullopt;
}

struct Abnahmespalte {
    const char* name;
    Zellleser lies;
};
using S = Separatoren;
using Z = std::u16string_view;
// The order is a contract: entry k reads zellen[k] and gives name k of abnahmeeingabespalten(), so
// a new column needs its place here and a higher Abnahmespaltenzahl. The lambdas capture nothing,
// which lets them convert to plain function pointers.
const Abnahmespalte Abnahmespalten[] = {
    {"bezeichnung", [](Eintrag& e, Z z, S) { return text(e.bezeichnung, z); }},
    {"einbauort", [](Eintrag& e, Z z, S) { return text(e.einbauort, z); }},
    {"gemessen_L", [](Eintrag& e, Z z, S s) { return gelesen(e.abnahme.gemessenL_uH, messwertVon(z, s)); }},
    {"gemessen_R", [](Eintrag& e, Z z, S s) { return gelesen(e.abnahme.gemessenR_ohm, messwertVon(z, s)); }},
    {"isolation", [](Eintrag& e, Z z, S s) { return gelesen(e.abnahme.isolation_MOhm, messwertVon(z, s)); }},
    {"pruefspannung", [](Eintrag& e, Z z, S s) { return gelesen(e.abnahme.pruefspannung_V, messwertVon(z, s)); }},
    {"schlitztiefe", [](Eintrag& e, Z z, S s) { return gelesen(e.abnahme.schlitztiefe_mm, messwertVon(z, s)); }},
    {"detektor", [](Eintrag& e, Z z, S) { return text(e.abnahme.detektor, z); }},
    {"kabel", [](Eintrag& e, Z z, S) { return text(e.abnahme.kabel, z); }},
    {"verleger", [](Eintrag& e, Z z, S) { return text(e.abnahme.verleger, z); }},
    {"einbaudatum", [](Eintrag& e, Z z, S) { return gelesen(e.abnahme.einbaudatum, einbaudatumVon(z)); }},
};
static_assert(std::size(Abnahmespalten) == Abnahmespaltenzahl);

} // namespace

// Made on first use: the table's columns are a static of their own.
const std::array<const char*, Abnahmespaltenzahl>& abnahmeeingabespalten()
{
    // Filled once, on the first call. The pointers stay valid for the whole run, as they point at
    // the string literals of the table above.
    static const std::array<const char*, Abnahmespaltenzahl> namen = [] {
        std::array<const char*, Abnahmespaltenzahl> n{};
        for (std::size_t k = 0; k < Abnahmespaltenzahl; ++k)
            n[k] = Abnahmespalten[k].name;
        return n;
    }();
    return namen;
}

std::variant<Abnahmeeintrag, std::u16string> abnahmeAusZellen(const Abnahmezellen& zellen, Separatoren separatoren)
{
    Abnahmeeintrag eintrag;
    for (std::size_t k = 0; k < Abnahmespaltenzahl; ++k) {
        // An empty cell is no error: its field keeps the default, just as when the table lacks the
        // column.
        if (zellen[k].empty())
            continue;
        // The first cell that does not read ends the row, and the half-filled record is dropped.
        // With gemessen_L (k = 2) and einbaudatum (k = 10) both unreadable, only gemessen_L is
        // named.
        if (auto grund = Abnahmespalten[k].lies(eintrag, NachUtf16(zellen[k]), separatoren))
            return aufrufmeldung::WertDerSpalte(NachUtf16(Abnahmespalten[k].name), *grund);
    }
    return eintrag;
}

void schreibeAbnahmekopf(Tabellenschreiber& schreiber)
{
    schreiber.text(std::string_view("abnahme"));
    schreiber.text(std::string_view("abnahme_gruende"));
}

void schreibeAbnahmezellen(Tabellenschreiber& schreiber, const Abnahmeurteil* urteil)
{
    // Without a verdict both cells are still written, empty, so that the row keeps as many columns
    // as the header.
    schreiber.text(urteil ? urteilText(urteil->bestanden) : std::u16string_view());
    // Joined with "; " only between reasons: "a" and "b" give "a; b", and a verdict without
    // reasons gives an empty cell.
    std::u16string gruende;
    if (urteil)
        for (const auto& grund : urteil->gruende)
            gruende += (gruende.empty() ? u"" : u"; ") + grund;
    schreiber.text(gruende);
}

} // namespace tarvel
