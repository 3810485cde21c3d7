// SPDX-License-Identifier: GPL-3.0-or-later
#include "Erkennungszeichnung.h"

#include "Erkennungstexte.h"

#include <algorithm>

namespace tarvel::seite {

namespace {

// Draws the detection section top down, with y as the running position: each drawing call gives
// back a height or a new bottom, and the next part starts from it. The heading comes first, then
// the two plots, then the wheel's values under the left plot and the vehicles' grid under the
// right one, then the warnings. Both value blocks look their rows up in the same sheet data by
// quantity and, for the grid, by vehicle index, so text and colour of a value come from one row.
constexpr double Werteschrift = R.klein - 1;  // pt, the section's values and plots
constexpr double Zeilenluft = 0.6;         // mm, under a row of values

// Without a row for this quantity and vehicle the Fehlt text stands in, so a gap in the data still
// fills its place.
QString werttext(const Erkennungsblatt& e, Erkennungswert art, std::optional<std::size_t> fahrzeug = {})
{
    const Erkennungszeile* zeile = zeileVon(e.zeilen, art, fahrzeug);
    return qt(zeile ? zeile->text : Fehlt);
}

// Red only if the row exists and warns; a missing row stays black.
QColor wertfarbe(const Erkennungsblatt& e, Erkennungswert art, std::optional<std::size_t> fahrzeug = {})
{
    const Erkennungszeile* zeile = zeileVon(e.zeilen, art, fahrzeug);
    return zeile && zeile->warnt ? clRed : clBlack;
}

// The wheel's values, label left and value right; returns the bottom. The
// inductance at the detector is among the loop's results already.
double zeichneRadwerte(Zeichner& z, const Erkennungsblatt& e, double x, double y, double breite)
{
    constexpr double WertBreite = 20;
    for (const Erkennungswert art : Radwerte) {
        if (art == Erkennungswert::Detektor)
            continue;
        const Erkennungszeile* zeile = zeileVon(e.zeilen, art);
        z.schrift(Werteschrift, false, wertfarbe(e, art));
        const double links = z.text({x, y, breite - WertBreite, 10}, Qt::AlignLeft | Qt::AlignTop,
                                    zeile ? qt(zeile->bezeichnung) : QString());
        z.schrift(Werteschrift, true, wertfarbe(e, art));
        const double rechts =
            z.text({x + breite - WertBreite, y, WertBreite, 10}, Qt::AlignRight | Qt::AlignTop, werttext(e, art));
        // Label and value share a row, so the taller of the two sets the step and neither runs
        // into the next row.
        y += std::max(links, rechts) + Zeilenluft;
    }
    return y;
}

// The vehicles' values as a grid: a row per vehicle, a column per quantity
// headed by it; returns the bottom.
double zeichneFahrzeugwerte(Zeichner& z, const Erkennungsblatt& e, double x, double y, double breite)
{
    constexpr double NamenBreite = 20;
    // What the name column leaves is split evenly: at a width of 90, 70 is shared by the
    // quantities.
    const double spalte = (breite - NamenBreite) / static_cast<double>(Fahrzeugwerte.size());
    z.schrift(Werteschrift, false, clGray);
    double kopf = 0;
    for (std::size_t s = 0; s < Fahrzeugwerte.size(); ++s)
        kopf = std::max(kopf, z.text({x + NamenBreite + spalte * static_cast<double>(s), y, spalte, 10},
                                     Qt::AlignRight | Qt::AlignTop, qt(groesse(Fahrzeugwerte[s]))));
    y += kopf + Zeilenluft;
    for (std::size_t i = 0; i < e.fahrzeugnamen.size(); ++i) {
        // Set again for each vehicle, as the cells of the row before leave the font bold and
        // perhaps red.
        z.schrift(Werteschrift);
        double zeile = z.gekuerzt({x, y, NamenBreite - 1, 5}, Qt::AlignLeft | Qt::AlignTop, qt(e.fahrzeugnamen[i]));
        for (std::size_t s = 0; s < Fahrzeugwerte.size(); ++s) {
            z.schrift(Werteschrift, true, wertfarbe(e, Fahrzeugwerte[s], i));
            zeile = std::max(zeile, z.gekuerzt({x + NamenBreite + spalte * static_cast<double>(s), y, spalte, 5},
                                                Qt::AlignRight | Qt::AlignTop, werttext(e, Fahrzeugwerte[s], i)));
        }
        y += zeile + Zeilenluft;
    }
    return y;
}

} // namespace

double zeichneErkennung(Zeichner& z, const Erkennungsblatt& e, double y, double diagrammHoehe)
{
    z.schrift(R.ueberschrift, true);
    y += z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, qt(erkennungstext::Fenstertitel)) + 1.5;

    // Two halves and the gap fill the width exactly: 190 with a gap of 10 gives halves of 90, the
    // right one starting at 100.
    const double halbe = (R.breite - R.spaltenAbstand) / 2;
    const double rechts = halbe + R.spaltenAbstand;
    z.diagramm({0, y, halbe, diagrammHoehe}, e.rad, Werteschrift);
    z.diagramm({rechts, y, halbe, diagrammHoehe}, e.fahrzeuge, Werteschrift);
    y += diagrammHoehe + 1.5;

    const double links = zeichneRadwerte(z, e, 0, y, halbe);
    // Both blocks start at the same y; the longer one decides where the warnings begin.
    y = std::max(links, zeichneFahrzeugwerte(z, e, rechts, y, halbe)) + 1;

    z.schrift(Werteschrift, false, clRed);
    for (const auto& warnung : e.warnungen)
        y += z.text({0, y, R.breite, 20}, Qt::AlignLeft | Qt::AlignTop, qt(warnung)) + Zeilenluft;
    return y + 2;
}

} // namespace tarvel::seite
