// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, as Markdown, how far the windows' formulas lie from the field
// computation, and the round loops for which the two turns searches name
// different counts. The README's accuracy table is this program's output.

#include "Feldrechnung.h"
#include "Induktivitaet.h"
#include "Windungssuche.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

using namespace tarvel;

namespace {

// S2 decides the shape: above 0 the loop is a rectangle, and 0 sends it to the round functions. A
// round entry must therefore keep S2 at 0.
struct Schleife {
    const char* form;  // "rectangle" or "round"
    double S1, S2;     // mm; a round loop has its diameter in S1
    double d, S;       // mm
};

// The windows' formula for one loop with n turns. The formulas take inches, so each length is
// converted here. The result is empty when the formula yields no value, and callers must test for
// that before they dereference it.
std::optional<double> formel(const Schleife& s, std::int32_t n)
{
    if (s.S2 > 0)
        return InduktivitaetRechteck(MmInZoll(s.S1), MmInZoll(s.S2), MmInZoll(s.d), MmInZoll(s.S), n);
    return InduktivitaetRund(MmInZoll(s.S1), MmInZoll(s.d), MmInZoll(s.S), n);
}

// The reference value for the same loop and count. The field functions take millimetres as they
// stand, so nothing is converted, and the result's ok() has to hold before wert is used.
FeldWert exakt(const Schleife& s, std::int32_t n)
{
    return s.S2 > 0 ? FeldInduktivitaetRechteck(s.S1, s.S2, s.d, s.S, n) : FeldInduktivitaetRund(s.S1, s.d, s.S, n);
}

// Prints one row per loop and one cell per turns count. Each cell is the signed relative
// deviation: a formula value of 103 against an exact 100 prints as +3.00 %.
void abweichungen()
{
    const Schleife schleifen[] = {
        {"rectangle", 1000, 1000, 0.798, 2}, {"rectangle", 1000, 2000, 0.798, 2},
        {"rectangle", 1000, 1000, 0.798, 10}, {"rectangle", 3000, 10000, 1.382, 10},
        {"round", 500, 0, 0.798, 2},         {"round", 1000, 0, 0.798, 2},
        {"round", 1000, 0, 1.382, 10},       {"round", 3000, 0, 0.798, 10},
    };
    std::printf("| loop (mm) | d | S | n = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& s : schleifen) {
        if (s.S2 > 0)
            std::printf("| rectangle %g × %g | %g | %g |", s.S1, s.S2, s.d, s.S);
        else
            std::printf("| round D %g | %g | %g |", s.S1, s.d, s.S);
        // These eight counts fill the columns 1 to 8 of the header above. Changing the limit means
        // changing the header and its separator row too.
        for (std::int32_t n = 1; n <= 8; ++n) {
            const auto F = formel(s, n);
            const auto L = exakt(s, n);
            // When either side has no value, a dash takes the cell, so that the row keeps its
            // eleven columns.
            if (F && L.ok())
                std::printf(" %+.2f %% |", (*F - L.wert) / L.wert * 100);
            else
                std::printf(" – |");
        }
        std::printf("\n");
    }
}

// The widest deviations over a grid of practical loops.
void spannen()
{
    const double seiten[][2] = {{1000, 1000}, {1000, 2000}, {2000, 2000}, {1000, 3000}, {3000, 10000}};
    const double durchmesser[] = {500, 750, 1000, 1500, 2000, 3000};
    // Wire diameters in mm that belong to round cross-sections: 0.5 mm² gives 2·√(0.5/π) = 0.798.
    const double drahte[] = {0.798, 1.128, 1.382};  // 0.5, 1 and 1.5 mm²
    const double abstaende[] = {2, 5, 10};
    // One pass per shape, each with fresh extremes: 5 × 3 × 3 rectangles, then 6 × 3 × 3 round
    // loops, at eight counts each.
    for (const bool rund : {false, true}) {
        // Start values far outside the deviations, so that the first one measured replaces both.
        double tiefste = 1e300;
        double hoechste = -1e300;
        auto erfasse = [&](const Schleife& s) {
            for (std::int32_t n = 1; n <= 8; ++n) {
                const auto F = formel(s, n);
                const auto L = exakt(s, n);
                if (!F || !L.ok())
                    continue;
                // The sign is kept, so tiefste ends as the most negative deviation and not as the
                // smallest in size.
                const double abweichung = (*F - L.wert) / L.wert * 100;
                tiefste = std::min(tiefste, abweichung);
                hoechste = std::max(hoechste, abweichung);
            }
        };
        for (const double d : drahte)
            for (const double S : abstaende) {
                if (rund)
                    for (const double D : durchmesser)
                        erfasse({"round", D, 0, d, S});
                else
                    for (const auto& s : seiten)
                        erfasse({"rectangle", s[0], s[1], d, S});
            }
        // The ranges in this text are written out by hand and have to follow the arrays above.
        std::printf("- %s loops (%s, d 0.798 … 1.382 mm, S 2 … 10 mm, n 1 … 8): %+.2f %% … %+.2f %%\n",
                    rund ? "round" : "rectangular", rund ? "D 500 … 3000 mm" : "1000 × 1000 … 3000 × 10000 mm",
                    tiefste, hoechste);
    }
}

// Runs both turns searches over 6 × 2 × 3 = 36 round loops and prints a row only where their
// counts differ.
void rundeSuchen()
{
    const double durchmesser[] = {500, 750, 1000, 1500, 2000, 3000};
    const double drahte[] = {0.798, 1.382};  // 0.5 and 1.5 mm²
    const double abstaende[] = {2, 5, 10};
    int verschieden = 0;
    int alle = 0;
    std::printf("| D (mm) | d | S | formula's count | its exact L (µH) | exact count | its exact L (µH) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const double D : durchmesser)
        for (const double d : drahte)
            for (const double S : abstaende) {
                // The same loop goes to both searches, in inches to the formula's and in
                // millimetres to the field's.
                const auto f = WindungenSuchen(MmInZoll(D), MmInZoll(d), MmInZoll(S));
                const auto e = FeldWindungenSuchen(D, d, S);
                // Only loops for which both searches found a count are compared. The others are
                // left out of alle as well, so the total printed below can be less than 36.
                if (f.ausgang != Suchausgang::Gefunden || e.ausgang != FeldSuchausgang::Gefunden)
                    continue;
                ++alle;
                if (f.windungen == e.windungen)
                    continue;
                ++verschieden;
                // The formula's count is put through the field computation too, so both inductance
                // columns are exact values and can be compared directly.
                std::printf("| %g | %g | %g | %d | %.1f | %d | %.1f |\n", D, d, S, f.windungen,
                            FeldInduktivitaetRund(D, d, S, f.windungen).wert, e.windungen, e.uH);
            }
    // The leading line break ends the Markdown table before the sentence.
    std::printf("\n%d of these %d round loops (D 500 … 3000 mm, d 0.798 or 1.382 mm, S 2, 5 or 10 mm) "
                "get a different count from the formula.\n",
                verschieden, alle);
}

} // namespace

int main()
{
    std::printf("Deviation of the formula from the field computation, (formula − exact)/exact:\n\n");
    abweichungen();
    std::printf("\nThe widest deviations over a grid of practical loops:\n\n");
    spannen();
    std::printf("\nTurns for 120 µH where the round formula's search and the exact search differ:\n\n");
    rundeSuchen();
    return 0;
}
