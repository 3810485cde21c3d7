// SPDX-License-Identifier: GPL-3.0-or-later
#include "Skizze.h"

#include "Blatttexte.h"

namespace tarvel::seite {

namespace {

// "S1 = 1000 mm": a size by the symbol its coil window gives it.
QString mass(const Schleifenblatt& blatt, Schleifenfeld feld, std::u16string_view wert)
{
    return qt(blatttext::Mass(angabe(blatt.form, feldVon(feld, blatt.form))->symbol, wert));
}

// The two lines of the lead, leaving the loop to the right at height y
// from x, named with their length.
void zeichneZuleitung(Zeichner& z, const Schleifenblatt& blatt, double x, double y, double rechts)
{
    const double abstand = 0.9;
    z.linie({x, y - abstand}, {rechts, y - abstand}, R.masslinie * 2);
    z.linie({x, y + abstand}, {rechts, y + abstand}, R.masslinie * 2);
    z.schrift(R.text);
    const QString laenge = qt(blatt.zuleitung).trimmed();
    const QString name = qt(laenge.isEmpty() ? std::u16string(blatttext::Zuleitung) : blatttext::ZuleitungLaenge(u16(laenge)));
    z.text({rechts + 2, y - 10, R.zuleitungTextBreite, 20}, Qt::AlignLeft | Qt::AlignVCenter, name);
}

// The turns inside the loop; beside a narrow one, below a flat one
// that is wide enough, beside a small one.
void zeichneWindungen(Zeichner& z, const Schleifenblatt& blatt, const QRectF& schleife)
{
    z.schrift(R.ueberschrift, true);
    const QString windungen = qt(blatttext::Windungen(blatt.windungen));
    const QSizeF platz(z.textBreite(windungen) + 4, 8);
    if (schleife.width() >= platz.width() && schleife.height() >= platz.height())
        z.text({schleife.center().x() - 20, schleife.center().y() - 5, 40, 10}, Qt::AlignCenter, windungen);
    else if (schleife.height() < platz.height() && schleife.width() >= platz.width())
        z.text({schleife.center().x() - 20, schleife.bottom() + 2, 40, 10}, Qt::AlignHCenter | Qt::AlignTop, windungen);
    else
        z.text({schleife.right() + 3, schleife.top(), 40, 10}, Qt::AlignLeft | Qt::AlignTop, windungen);
}

// The quadrupole: the centre slot along the lane with the wires of both
// halves, marked; each half's turns and sense, opposite ones (the figure
// eight), so that all wires in the centre slot carry the current one way.
// Where a half is too small, the marks go beside the loop.
void zeichneAcht(Zeichner& z, const Schleifenblatt& blatt, const QRectF& schleife)
{
    const double mitte = schleife.center().x();
    z.linie({mitte, schleife.top()}, {mitte, schleife.bottom()}, R.draht * 2);

    const QString windungen = qt(blatttext::Windungen(blatt.windungen));
    const QString mittelschnitt = qt(blatt.mittelschnitt);
    z.schrift(R.ueberschrift, true);
    const double windungenBreite = z.textBreite(windungen) + 4;
    z.schrift(R.text, true);
    const double mittelschnittBreite = z.textBreite(mittelschnitt) + 3;
    const double haelfte = schleife.width() / 2;
    const double radius = std::min({haelfte * 0.25, schleife.height() * 0.2, 5.0});
    const bool innen = radius >= 2.5 && haelfte >= std::max(windungenBreite, mittelschnittBreite) &&
                       schleife.height() >= 2 * radius + 24;
    if (!innen) {
        // Under the centre slot where the loop is wide enough, else beside
        // it: clear of the lead either way.
        const bool darunter = schleife.width() >= std::max(windungenBreite, mittelschnittBreite);
        const QPointF ecke = darunter ? QPointF(mitte - 20, schleife.bottom() + 1.5) : schleife.topRight() + QPointF(3, 0);
        const int ausrichtung = static_cast<int>((darunter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        z.text({ecke.x(), ecke.y(), 40, 6}, ausrichtung, mittelschnitt);
        z.schrift(R.ueberschrift, true);
        z.text({ecke.x(), ecke.y() + 6, 40, 10}, ausrichtung, windungen);
        return;
    }
    z.text({mitte + 1.5, schleife.top() + 1.5, mittelschnittBreite, 6}, Qt::AlignLeft | Qt::AlignTop, mittelschnitt);
    z.schrift(R.ueberschrift, true);
    for (const bool links : {true, false}) {
        const QPointF pfeil(mitte + (links ? -haelfte / 2 : haelfte / 2), schleife.center().y() - 4);
        z.drehpfeil(pfeil, radius, links);
        z.text({pfeil.x() - 20, pfeil.y() + radius + 1.5, 40, 8}, Qt::AlignHCenter | Qt::AlignTop, windungen);
    }
}

// The loop to scale, centred in its box, with the dimensions above (S1, D)
// and to the left (S2), the lead to the right and the turns inside.
double zeichneSchleife(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe)
{
    const double massRaum = R.masslinienAbstand + 9;  // the dimension line and its label
    const double links = R.massTextBreite + R.masslinienAbstand + 2;
    const double rechts = R.breite - R.zuleitungLaenge - R.zuleitungTextBreite - 4;
    const QRectF feld(links, oben + massRaum, rechts - links, zeichnungHoehe - massRaum - 4);

    const bool rund = blatt.form == Schleifenform::Rund;
    const double breite = rund ? blatt.d_mm : blatt.s1_mm;
    const double laenge = rund ? blatt.d_mm : blatt.s2_mm;
    const double massstab = std::min(feld.width() / breite, feld.height() / laenge);
    QRectF schleife(0, 0, breite * massstab, laenge * massstab);
    schleife.moveCenter(feld.center());

    const double ueber = R.hilfslinieUeber;
    const double massY = schleife.top() - R.masslinienAbstand;
    const QString breiteText = rund ? mass(blatt, Schleifenfeld::D, blatt.d) : mass(blatt, Schleifenfeld::S1, blatt.s1);
    for (const double x : {schleife.left(), schleife.right()})
        z.linie({x, rund ? schleife.center().y() : schleife.top() - 1}, {x, massY - ueber}, R.masslinie);
    z.masslinie({schleife.left(), massY}, {schleife.right(), massY});
    z.schrift(R.text);
    z.text({schleife.center().x() - 40, massY - ueber - 6.5, 80, 6}, Qt::AlignHCenter | Qt::AlignBottom, breiteText);

    if (rund) {
        const double r = schleife.width() / 2;
        z.kreis(schleife.center(), r, R.draht);
        const double dy = r * 0.5;
        zeichneZuleitung(z, blatt, schleife.center().x() + std::sqrt(r * r - dy * dy), schleife.center().y() + dy,
                         schleife.right() + R.zuleitungLaenge);
    } else {
        const double massX = schleife.left() - R.masslinienAbstand;
        for (const double y : {schleife.top(), schleife.bottom()})
            z.linie({schleife.left() - 1, y}, {massX - ueber, y}, R.masslinie);
        z.masslinie({massX, schleife.top()}, {massX, schleife.bottom()});
        z.text({massX - ueber - 1 - R.massTextBreite, schleife.center().y() - 5, R.massTextBreite, 10},
               Qt::AlignRight | Qt::AlignVCenter, mass(blatt, Schleifenfeld::S2, blatt.s2));
        z.rechteck(schleife, R.draht);
        zeichneZuleitung(z, blatt, schleife.right(), schleife.top() + schleife.height() * 0.8,
                         schleife.right() + R.zuleitungLaenge);
    }

    if (blatt.bauform == Bauform::Quadrupol)
        zeichneAcht(z, blatt, schleife);
    else
        zeichneWindungen(z, blatt, schleife);

    const double unten = oben + zeichnungHoehe;
    z.linie({0, unten}, {R.breite, unten}, R.trennlinie, clGray);
    return unten + 4;
}

// The channel's row of loops to scale along the lane, left to right, with
// S1 to the left, S2 and the gap above, each loop's number and winding
// sense inside, the connection under the row and the lead to the right;
// only as high as the row needs, at most zeichnungHoehe.
double zeichneKanal(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe)
{
    const Kanalblatt& kanal = *blatt.kanal;
    const std::int32_t N = kanal.schleifen;
    const bool wechselnd = kanal.wicklung == Wicklung::Wechselnd;
    z.schrift(R.text);
    const QString s1Text = mass(blatt, Schleifenfeld::S1, blatt.s1);
    const QString s2Text = mass(blatt, Schleifenfeld::S2, blatt.s2);
    const QString lueckeText = qt(blatttext::Luecke(kanal.luecke));
    const double zeile = 6;           // a dimension's label
    const double erstesMass = 5;      // from the row to the first dimension line
    const double naechstesMass = 8;   // from one dimension line to the next above it
    const double ueberMassen = erstesMass + (N > 1 ? naechstesMass : 0) + zeile + 1;
    const double anschlussRaum = 9;   // the connection under the row
    const double unterschrift = 6;
    const double zuleitung = 12;      // the lead's lines
    const double links = z.textBreite(s1Text) + 3 + R.masslinienAbstand;
    const double rechts = R.breite - R.zuleitungTextBreite - 2 - zuleitung - 4;

    const double laenge = N * blatt.s2_mm + (N - 1) * kanal.luecke_mm;
    const double hoeheFrei = zeichnungHoehe - ueberMassen - anschlussRaum - unterschrift - 4;
    const double massstab = std::min((rechts - links) / laenge, std::max(hoeheFrei, 1.0) / blatt.s1_mm);
    const double breite = blatt.s2_mm * massstab;  // of one loop on the page
    const double luecke = kanal.luecke_mm * massstab;
    const double hoehe = blatt.s1_mm * massstab;
    const double zeileOben = oben + ueberMassen;
    const double reiheLinks = links + (rechts - links - laenge * massstab) / 2;
    auto schleife = [&](std::int32_t j) { return QRectF(reiheLinks + j * (breite + luecke), zeileOben, breite, hoehe); };
    const QRectF erste = schleife(0);
    const QRectF letzte = schleife(N - 1);
    const double ueber = R.hilfslinieUeber;

    // S1 to the left of the first loop.
    const double massX = erste.left() - R.masslinienAbstand;
    for (const double y : {erste.top(), erste.bottom()})
        z.linie({erste.left() - 1, y}, {massX - ueber, y}, R.masslinie);
    z.masslinie({massX, erste.top()}, {massX, erste.bottom()});
    z.text({0, erste.center().y() - 5, massX - ueber - 1, 10}, Qt::AlignRight | Qt::AlignVCenter, s1Text);

    // S2 over the first loop; the gap over the first gap, a level higher.
    // A label at most up to `bisX`, clear of the next dimension's extension line.
    auto bemasse = [&](double von, double bis, double ebene, const QString& text, double bisX) {
        const double y = zeileOben - erstesMass - ebene * naechstesMass;
        for (const double x : {von, bis})
            z.linie({x, zeileOben - 1}, {x, y - ueber}, R.masslinie);
        // Too narrow for two arrowheads: the extension lines and the label say it.
        if (bis - von >= 6)
            z.masslinie({von, y}, {bis, y});
        else
            z.linie({von, y}, {bis, y}, R.masslinie);
        const double mitte = std::min((von + bis) / 2, bisX - z.textBreite(text) / 2 - 1);
        z.text({mitte - 40, y - ueber - zeile - 0.5, 80, zeile}, Qt::AlignHCenter | Qt::AlignBottom, text);
    };
    bemasse(erste.left(), erste.right(), 0, s2Text, N > 1 ? erste.right() : R.breite);
    if (N > 1)
        bemasse(erste.right(), schleife(1).left(), 1, lueckeText, R.breite);

    // The loops, each with its number and the sense it is wound in.
    for (std::int32_t j = 0; j < N; ++j) {
        const QRectF r = schleife(j);
        z.rechteck(r, R.draht);
        const double radius = std::min({r.width(), r.height()} ) * 0.3;
        z.schrift(R.text, true);
        const QString nummer = ganzzahl(j + 1);
        if (radius >= 2.5) {
            z.drehpfeil(r.center(), std::min(radius, 5.0), !(wechselnd && j % 2 == 1));
            z.text({r.center().x() - 5, r.center().y() - 5, 10, 10}, Qt::AlignCenter, nummer);
        } else {
            z.text({r.center().x() - 5, r.top() - 5.5, 10, 5}, Qt::AlignHCenter | Qt::AlignBottom, nummer);
        }
    }

    // The connection: the pair of lines to the lead at its two heights.
    const double anschluss = std::min(2.0, breite / 4);  // the wire ends from a loop's corners
    const double oberes = letzte.bottom() + 5.1;
    const double unteres = letzte.bottom() + 6.9;
    const double ende = letzte.right() + 4;
    if (kanal.schaltung == Schaltung::Reihe) {
        // Each loop's end to the next one's start under the gap; the first
        // start and the last end to the lead.
        for (std::int32_t j = 0; j + 1 < N; ++j) {
            const double von = schleife(j).right() - anschluss;
            const double bis = schleife(j + 1).left() + anschluss;
            const double y = letzte.bottom() + 2.5;
            z.linie({von, letzte.bottom()}, {von, y}, R.masslinie * 2);
            z.linie({von, y}, {bis, y}, R.masslinie * 2);
            z.linie({bis, y}, {bis, letzte.bottom()}, R.masslinie * 2);
        }
        const double start = erste.left() + anschluss;
        const double schluss = letzte.right() - anschluss;
        z.linie({start, erste.bottom()}, {start, unteres}, R.masslinie * 2);
        z.linie({start, unteres}, {ende, unteres}, R.masslinie * 2);
        z.linie({schluss, letzte.bottom()}, {schluss, oberes}, R.masslinie * 2);
        z.linie({schluss, oberes}, {ende, oberes}, R.masslinie * 2);
    } else {
        // Every loop on the pair of lines.
        const double paar = std::min(0.9, breite / 8);
        z.linie({erste.center().x() - paar, oberes}, {ende, oberes}, R.masslinie * 2);
        z.linie({erste.center().x() - paar, unteres}, {ende, unteres}, R.masslinie * 2);
        for (std::int32_t j = 0; j < N; ++j) {
            const double x = schleife(j).center().x();
            z.linie({x - paar, letzte.bottom()}, {x - paar, unteres}, R.masslinie * 2);
            z.linie({x + paar, letzte.bottom()}, {x + paar, oberes}, R.masslinie * 2);
            z.punkt({x - paar, unteres}, 0.45);
            z.punkt({x + paar, oberes}, 0.45);
        }
    }
    zeichneZuleitung(z, blatt, ende, (oberes + unteres) / 2, ende + zuleitung);

    // The connection in words.
    z.schrift(R.text);
    // Under the lead's label.
    const double unterschriftOben = unteres + 5;
    z.text({0, unterschriftOben, R.breite, unterschrift}, Qt::AlignLeft | Qt::AlignTop,
           qt(blatttext::Anordnung(N, FormatGanzzahl(N, {}), name(kanal.schaltung), name(kanal.wicklung))));

    const double unten = unterschriftOben + unterschrift;
    z.linie({0, unten}, {R.breite, unten}, R.trennlinie, clGray);
    return unten + 4;
}

} // namespace

double zeichneSkizze(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe)
{
    return blatt.kanal ? zeichneKanal(z, blatt, oben, zeichnungHoehe) : zeichneSchleife(z, blatt, oben, zeichnungHoehe);
}

} // namespace tarvel::seite
