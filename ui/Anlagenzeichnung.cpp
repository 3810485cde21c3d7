// SPDX-License-Identifier: GPL-3.0-or-later
#include "Anlagenzeichnung.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tarvel::seite {

namespace {

// Draws the pages of a table with one line per loop. The page count and the page drawer take the
// lines per page from the same fixed heights, so they agree on where a page ends. Each page is
// drawn on its own from its index, with title, site, counts and column names above its share of
// the lines and its number below. The drawer begins no page itself: the caller does that before
// each page after the first.
constexpr double Listenzeile = 4.6;  // mm, a loop's line
constexpr double Listenkopf = 40;    // title, site, date, counts and the columns' names
constexpr double Listenfuss = 8;     // the page number
constexpr double Listenschrift = 7;  // pt
// The columns' widths in mm, in the order of anlagentext::Spalten; together R.breite.
constexpr std::array<double, 11> Listenspalten{20, 29, 5, 12, 17, 18, 16, 15, 15, 13, 20};

std::size_t listenzeilenJeSeite()
{
    // The cast drops the fraction, so a line that would not fit whole above the page number goes
    // to the next page.
    return static_cast<std::size_t>((R.hoehe - Listenkopf - Listenfuss) / Listenzeile);
}

void zeichneListenzeile(Zeichner& z, double y, const std::array<QString, 11>& zellen, const QColor& ergebnisFarbe)
{
    double x = 0;
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        // The bold, coloured font is for the last cell, the result. It stays set afterwards, so
        // the caller sets the plain font again before the next line.
        if (i + 1 == zellen.size())
            z.schrift(Listenschrift, true, ergebnisFarbe);
        z.gekuerzt({x, y, Listenspalten[i] - 1, Listenzeile}, Qt::AlignLeft | Qt::AlignVCenter, zellen[i]);
        x += Listenspalten[i];
    }
}

} // namespace

std::size_t anlagenseiten(const Anlagenuebersicht& uebersicht)
{
    const std::size_t jeSeite = listenzeilenJeSeite();
    // Rounds up: at 40 lines a page, 41 lines give (41 + 39) / 40 = 2. A site without lines still
    // gets one page for its heading.
    return std::max<std::size_t>(1, (uebersicht.zeilen.size() + jeSeite - 1) / jeSeite);
}

void zeichneAnlagenseite(Zeichner& z, const Anlagenuebersicht& u, std::size_t seite)
{
    z.schrift(R.titel, true);
    const double titelHoehe = z.text({0, 0, R.breite, 12}, Qt::AlignLeft | Qt::AlignTop, qt(anlagentext::Titel));
    z.schrift(R.text);
    z.text({0, 0, R.breite, titelHoehe}, Qt::AlignRight | Qt::AlignBottom, qt(FormatOrtszeit(u.zeitpunkt)));
    double y = titelHoehe + 3;
    z.schrift(R.text, true);
    const QString beschriftung = qt(blatttext::Einbauort);
    const double links = z.textBreite(beschriftung) + 2;
    z.text({0, y, links, 6}, Qt::AlignLeft | Qt::AlignTop, beschriftung);
    z.schrift(R.text);
    z.gekuerzt({links, y, R.breite - links, 6}, Qt::AlignLeft | Qt::AlignTop, qt(u.einbauort));
    y += 6;
    z.text({0, y, R.breite, 6}, Qt::AlignLeft | Qt::AlignTop, qt(anlagentext::Zaehlung(u)));
    // The names' row has a fixed place, whatever the title's height: it starts at 40 - 4.6 - 1 =
    // 34.4 mm, and the first loop follows at 39 mm.
    y = Listenkopf - Listenzeile - 1;

    z.schrift(Listenschrift, false, clGray);
    double x = 0;
    for (std::size_t i = 0; i < std::size(anlagentext::Spalten); ++i) {
        z.gekuerzt({x, y, Listenspalten[i] - 1, Listenzeile}, Qt::AlignLeft | Qt::AlignVCenter, qt(anlagentext::Spalten[i]));
        x += Listenspalten[i];
    }
    y += Listenzeile;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);

    const std::size_t jeSeite = listenzeilenJeSeite();
    const std::size_t von = seite * jeSeite;
    const std::size_t bis = std::min(u.zeilen.size(), von + jeSeite);
    for (std::size_t k = von; k < bis; ++k) {
        const Anlagenzeile& l = u.zeilen[k];
        z.schrift(Listenschrift);
        // A loop without a verdict is not a failed one and stays black.
        const bool durchgefallen = l.bestanden && !*l.bestanden;
        zeichneListenzeile(z, y,
                     {qt(l.bezeichnung), qt(l.schleife), qt(l.windungen), qt(l.zuleitung), qt(l.berechnetL),
                      qt(l.gemessenL), qt(l.abweichungL), qt(l.gemessenR), qt(l.berechnetR), qt(l.isolation),
                      qt(urteilText(l.bestanden))},
                     durchgefallen ? clRed : clBlack);
        y += Listenzeile;
        z.linie({0, y}, {R.breite, y}, R.trennlinie, Trennlinienfarbe);
    }

    z.schrift(R.klein, false, clGray);
    z.text({0, R.hoehe - Listenfuss, R.breite, Listenfuss}, Qt::AlignRight | Qt::AlignBottom,
           qt(anlagentext::Seite(seite + 1, anlagenseiten(u))));
}

} // namespace tarvel::seite
