// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schleifenblatt.h"

#include "Abnahme.h"
#include "Farben.h"
#include "Fehler.h"
#include "QtText.h"
#include "Systemfehler.h"
#include "TarvelVersion.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvel {

namespace {

constexpr int Aufloesung = 1200;  // dpi of the PDF's coordinates
constexpr double Rand = 15;       // mm, on all four sides

// The sheet's layout, in mm from the top left corner inside the margins.
struct Raster {
    double breite = 210 - 2 * Rand;
    double hoehe = 297 - 2 * Rand;
    double titel = 18;         // pt
    double text = 10;          // pt
    double ueberschrift = 12;  // pt
    double klein = 8;          // pt
    double zeichnungHoehe = 125;     // at most: less when the rest needs the room
    double kleinsteZeichnung = 50;
    double masslinienAbstand = 7;    // from the loop to a dimension line
    double hilfslinieUeber = 2;      // an extension line beyond its dimension line
    double massTextBreite = 40;      // room for the S2 label left of the loop
    double zuleitungLaenge = 22;     // the lead's lines, beyond the loop
    double zuleitungTextBreite = 32; // room for its label
    double eingabenBreite = 82;      // the table of inputs; the results take the rest
    double spaltenAbstand = 8;       // between the two tables
    double wertBreite = 26;          // the value column of a table
    double zeilenAbstand = 2;        // padding under a table row
    double draht = 0.6;              // line widths
    double masslinie = 0.2;
    double trennlinie = 0.15;
};
constexpr Raster R;

const QColor Trennlinienfarbe{200, 200, 200};

QString ganzzahl(std::int32_t wert)
{
    return qt(FormatGanzzahl(wert, {}));
}

// Draws in mm on a painter whose device counts Aufloesung dots per inch.
class Zeichner {
public:
    // Measuring only: every text says the height it takes, nothing is drawn.
    explicit Zeichner(QPainter& painter, bool zeichnen = true) : m_p(painter), m_zeichnen(zeichnen) {}

    static double px(double mm) { return mm * Aufloesung / 25.4; }
    static double mm(double px) { return px * 25.4 / Aufloesung; }
    static QRectF px(const QRectF& r) { return {px(r.x()), px(r.y()), px(r.width()), px(r.height())}; }
    static QPointF px(const QPointF& p) { return {px(p.x()), px(p.y())}; }

    void schrift(double punkte, bool fett = false, const QColor& farbe = clBlack)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(punkte);
        font.setBold(fett);
        m_p.setFont(font);
        m_farbe = farbe;
    }

    // The text inside the rect, wrapped at word ends; returns the height it took, mm.
    double text(const QRectF& rect, int ausrichtung, const QString& text)
    {
        const int flags = ausrichtung | Qt::TextWordWrap;
        m_p.setPen(m_farbe);
        const QRectF belegt = m_p.boundingRect(px(rect), flags, text);
        if (m_zeichnen)
            m_p.drawText(px(rect), flags, text);
        return mm(belegt.height());
    }

    double textBreite(const QString& text) const { return mm(m_p.fontMetrics().horizontalAdvance(text)); }

    void linie(QPointF von, QPointF bis, double breite, const QColor& farbe = clBlack)
    {
        if (!m_zeichnen)
            return;
        m_p.setPen(QPen(farbe, px(breite), Qt::SolidLine, Qt::FlatCap));
        m_p.drawLine(px(von), px(bis));
    }

    void rechteck(const QRectF& r, double breite)
    {
        if (!m_zeichnen)
            return;
        m_p.setPen(QPen(clBlack, px(breite), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(px(r));
    }

    void kreis(QPointF mitte, double radius, double breite)
    {
        if (!m_zeichnen)
            return;
        m_p.setPen(QPen(clBlack, px(breite)));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawEllipse(px(mitte), px(radius), px(radius));
    }

    // Three quarters of a circle from its top, ending in an arrowhead: the
    // sense a loop is wound in.
    void drehpfeil(QPointF mitte, double radius, bool uhrzeigersinn)
    {
        if (!m_zeichnen)
            return;
        const double spanne = uhrzeigersinn ? -270 : 270;  // degrees, counter-clockwise positive
        m_p.setPen(QPen(clBlack, px(R.masslinie * 1.5), Qt::SolidLine, Qt::FlatCap));
        m_p.setBrush(Qt::NoBrush);
        const QRectF kreis(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
        m_p.drawArc(px(kreis), 90 * 16, static_cast<int>(spanne * 16));
        const double ende = (90 + spanne) * std::numbers::pi / 180;
        const QPointF spitze(mitte.x() + radius * std::cos(ende), mitte.y() - radius * std::sin(ende));
        // The direction of travel at the end, the page's y pointing down.
        const QPointF richtung = uhrzeigersinn ? QPointF(std::sin(ende), std::cos(ende))
                                               : QPointF(-std::sin(ende), -std::cos(ende));
        const QPointF quer(-richtung.y(), richtung.x());
        const double laenge = std::min(1.6, radius * 0.8);
        const QPointF basis = spitze - richtung * laenge * 0.5;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(clBlack);
        m_p.drawPolygon(QPolygonF{px(spitze + richtung * laenge * 0.5), px(basis + quer * laenge * 0.45),
                                  px(basis - quer * laenge * 0.45)});
        m_p.setBrush(Qt::NoBrush);
    }

    void punkt(QPointF mitte, double radius)
    {
        if (!m_zeichnen)
            return;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(clBlack);
        m_p.drawEllipse(px(mitte), px(radius), px(radius));
        m_p.setBrush(Qt::NoBrush);
    }

    // A dimension line with an arrowhead at each end.
    void masslinie(QPointF a, QPointF b)
    {
        if (!m_zeichnen)
            return;
        linie(a, b, R.masslinie);
        const QPointF richtung = (b - a) / std::max(std::hypot(b.x() - a.x(), b.y() - a.y()), 1e-9);
        const QPointF quer(-richtung.y(), richtung.x());
        const double laenge = 2.5;  // mm, the arrowhead's
        const double halbeBreite = 0.7;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(clBlack);
        for (const auto& [spitze, innen] : {std::pair{a, richtung}, std::pair{b, -richtung}}) {
            const QPointF basis = spitze + innen * laenge;
            m_p.drawPolygon(QPolygonF{px(spitze), px(basis + quer * halbeBreite), px(basis - quer * halbeBreite)});
        }
        m_p.setBrush(Qt::NoBrush);
    }

private:
    QPainter& m_p;
    bool m_zeichnen;
    QColor m_farbe = clBlack;  // of the text
};

QString titel(const Schleifenblatt& blatt)
{
    return blatt.kanal ? QStringLiteral("Tarvel – Schleifenblatt: Detektorkanal") : QStringLiteral("Tarvel – Schleifenblatt");
}

// Title, time and site; returns where the next part starts.
double zeichneKopf(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.titel, true);
    const double titelHoehe = z.text({0, 0, R.breite, 12}, Qt::AlignLeft | Qt::AlignTop, titel(blatt));
    z.schrift(R.text);
    z.text({0, 0, R.breite, titelHoehe}, Qt::AlignRight | Qt::AlignBottom,
           blatt.zeitpunkt.toString(QStringLiteral("dd.MM.yyyy HH:mm")));

    double y = titelHoehe + 4;
    const QString beschriftung = QStringLiteral("Einbauort:");
    z.schrift(R.text, true);
    const double beschriftungBreite = z.textBreite(beschriftung) + 2;
    const double zeile = z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, beschriftung);
    if (blatt.einbauort.isEmpty()) {
        // A line to write the site on by hand, on the text's base line.
        const double grundlinie = y + zeile * 0.8;
        z.linie({beschriftungBreite, grundlinie}, {R.breite, grundlinie}, R.trennlinie);
        y += zeile;
    } else {
        z.schrift(R.text);
        y += std::max(zeile, z.text({beschriftungBreite, y, R.breite - beschriftungBreite, 40},
                                    Qt::AlignLeft | Qt::AlignTop, blatt.einbauort));
    }
    y += 3;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);
    return y + 3;
}

// The two lines of the lead, leaving the loop to the right at height y
// from x, named with their length.
void zeichneZuleitung(Zeichner& z, const Schleifenblatt& blatt, double x, double y, double rechts)
{
    const double abstand = 0.9;
    z.linie({x, y - abstand}, {rechts, y - abstand}, R.masslinie * 2);
    z.linie({x, y + abstand}, {rechts, y + abstand}, R.masslinie * 2);
    z.schrift(R.text);
    QString name = QStringLiteral("Zuleitung");
    if (!blatt.zuleitung.trimmed().isEmpty())
        name += QStringLiteral("\n") + blatt.zuleitung.trimmed() + QStringLiteral(" m");
    z.text({rechts + 2, y - 10, R.zuleitungTextBreite, 20}, Qt::AlignLeft | Qt::AlignVCenter, name);
}

// The loop to scale, centred in its box, with the dimensions above (S1, D)
// and to the left (S2), the lead to the right and the turns inside.
double zeichneSchleife(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe)
{
    const double massRaum = R.masslinienAbstand + 9;  // the dimension line and its label
    const double links = R.massTextBreite + R.masslinienAbstand + 2;
    const double rechts = R.breite - R.zuleitungLaenge - R.zuleitungTextBreite - 4;
    const QRectF feld(links, oben + massRaum, rechts - links, zeichnungHoehe - massRaum - 4);

    const bool rund = blatt.form == Schleifenblatt::Form::Rund;
    const double breite = rund ? blatt.d_mm : blatt.s1_mm;
    const double laenge = rund ? blatt.d_mm : blatt.s2_mm;
    const double massstab = std::min(feld.width() / breite, feld.height() / laenge);
    QRectF schleife(0, 0, breite * massstab, laenge * massstab);
    schleife.moveCenter(feld.center());

    const double ueber = R.hilfslinieUeber;
    const double massY = schleife.top() - R.masslinienAbstand;
    const QString breiteText = rund ? QStringLiteral("D = ") + blatt.d + QStringLiteral(" mm")
                                    : QStringLiteral("S1 = ") + blatt.s1 + QStringLiteral(" mm");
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
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("S2 = ") + blatt.s2 + QStringLiteral(" mm"));
        z.rechteck(schleife, R.draht);
        zeichneZuleitung(z, blatt, schleife.right(), schleife.top() + schleife.height() * 0.8,
                         schleife.right() + R.zuleitungLaenge);
    }

    // The turns inside the loop; beside a narrow one, below a flat one.
    z.schrift(R.ueberschrift, true);
    const QString windungen = QStringLiteral("n = ") + blatt.windungen;
    const QSizeF platz(z.textBreite(windungen) + 4, 8);
    if (schleife.width() >= platz.width() && schleife.height() >= platz.height())
        z.text({schleife.center().x() - 20, schleife.center().y() - 5, 40, 10}, Qt::AlignCenter, windungen);
    else if (schleife.height() < platz.height())
        z.text({schleife.center().x() - 20, schleife.bottom() + 2, 40, 10}, Qt::AlignHCenter | Qt::AlignTop, windungen);
    else
        z.text({schleife.right() + 3, schleife.top(), 40, 10}, Qt::AlignLeft | Qt::AlignTop, windungen);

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
    const QString s1Text = QStringLiteral("S1 = ") + blatt.s1 + QStringLiteral(" mm");
    const QString s2Text = QStringLiteral("S2 = ") + blatt.s2 + QStringLiteral(" mm");
    const QString lueckeText = QStringLiteral("Lücke ") + kanal.luecke + QStringLiteral(" mm");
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
    const QString anzahl = N == 1 ? QStringLiteral("1 Schleife") : ganzzahl(N) + QStringLiteral(" Schleifen");
    const QString schaltung = N == 1 ? QString() : u' ' + qt(name(kanal.schaltung));
    z.schrift(R.text);
    // Under the lead's label.
    const double unterschriftOben = unteres + 5;
    z.text({0, unterschriftOben, R.breite, unterschrift}, Qt::AlignLeft | Qt::AlignTop,
           anzahl + schaltung + QStringLiteral(" entlang der Fahrspur; Wicklung: ") + qt(name(kanal.wicklung)));

    const double unten = unterschriftOben + unterschrift;
    z.linie({0, unten}, {R.breite, unten}, R.trennlinie, clGray);
    return unten + 4;
}

// A heading and its rows, label left and value right; returns the bottom.
double zeichneTabelle(Zeichner& z, const QString& ueberschrift, const QList<Schleifenblatt::Zeile>& zeilen,
                      double x, double y, double breite)
{
    z.schrift(R.ueberschrift, true);
    y += z.text({x, y, breite, 10}, Qt::AlignLeft | Qt::AlignTop, ueberschrift) + 1.5;
    const double bezeichnungBreite = breite - R.wertBreite - 2;
    for (const auto& zeile : zeilen) {
        z.schrift(R.text);
        const double links = z.text({x, y, bezeichnungBreite, 30}, Qt::AlignLeft | Qt::AlignTop, zeile.bezeichnung);
        z.schrift(R.text, true);
        const double rechts =
            z.text({x + breite - R.wertBreite, y, R.wertBreite, 30}, Qt::AlignRight | Qt::AlignTop, zeile.wert);
        y += std::max(links, rechts) + R.zeilenAbstand;
        z.linie({x, y - R.zeilenAbstand / 2}, {x + breite, y - R.zeilenAbstand / 2}, R.trennlinie, Trennlinienfarbe);
    }
    return y;
}

double zeichneWarnungen(Zeichner& z, const QStringList& warnungen, double y)
{
    if (warnungen.isEmpty())
        return y;
    z.schrift(R.ueberschrift, true, clRed);
    y += z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Warnungen")) + 1.5;
    z.schrift(R.text, false, clRed);
    for (const QString& warnung : warnungen)
        y += z.text({0, y, R.breite, 30}, Qt::AlignLeft | Qt::AlignTop, warnung) + 1;
    return y;
}

// A number of the record as the sheet shows numbers, with its unit.
QString mitEinheit(const std::optional<double>& wert, Separatoren separatoren, const char16_t* einheit)
{
    if (!wert)
        return {};
    return qt(FormatKurz(*wert, separatoren)) + u' ' + QString::fromUtf16(einheit);
}

// A value of the record, or a line to write it on by hand.
void eintrag(Zeichner& z, const QRectF& platz, const QString& wert, bool fett = true, const QColor& farbe = clBlack)
{
    if (wert.isEmpty()) {
        const double grundlinie = platz.top() + 4.2;
        z.linie({platz.left(), grundlinie}, {platz.right(), grundlinie}, R.trennlinie);
        return;
    }
    z.schrift(R.text, fett, farbe);
    z.text(platz, Qt::AlignLeft | Qt::AlignTop, wert);
}

// The columns of the record's measurements: what, measured, computed,
// deviation, mark.
constexpr double MessSpalten[] = {0, 54, 82, 118, 142, R.breite};

QRectF messZelle(int spalte, double oben)
{
    return {MessSpalten[spalte], oben, MessSpalten[spalte + 1] - MessSpalten[spalte] - 3, 6};
}

void zeichneMarke(Zeichner& z, double oben, std::optional<bool> bestanden)
{
    if (!bestanden) {
        eintrag(z, messZelle(4, oben), {});
        return;
    }
    eintrag(z, messZelle(4, oben), qt(*bestanden ? meldung::Bestanden : meldung::NichtBestanden), true,
            *bestanden ? clBlack : clRed);
}

// The deviation and the mark of a judged measurement, or lines to write them on.
void zeichneUrteil(Zeichner& z, double oben, const std::optional<Messurteil>& urteil, Separatoren sep)
{
    if (!urteil) {
        eintrag(z, messZelle(3, oben), {});
        zeichneMarke(z, oben, std::nullopt);
        return;
    }
    QString abweichung = qt(FormatFestZwei(urteil->abweichung_prozent, sep)) + QStringLiteral(" %");
    if (urteil->abweichung_prozent > 0 && !abweichung.startsWith(u'-'))
        abweichung.prepend(u'+');
    eintrag(z, messZelle(3, oben), abweichung, false);
    zeichneMarke(z, oben, urteil->bestanden);
}

// One measurement: what, the value measured (or a line), what it is judged against.
void zeichneMessung(Zeichner& z, double oben, const QString& was, const QString& gemessen, const QString& berechnet)
{
    z.schrift(R.text);
    z.text(messZelle(0, oben), Qt::AlignLeft | Qt::AlignTop, was);
    eintrag(z, messZelle(1, oben), gemessen);
    if (!berechnet.isEmpty()) {
        z.schrift(R.text);
        z.text(messZelle(2, oben), Qt::AlignLeft | Qt::AlignTop, berechnet);
    }
}

template <typename Beurteilung>
std::optional<Messurteil> falls(const std::optional<double>& gemessen, const std::optional<double>& berechnet,
                                Beurteilung beurteile)
{
    if (!gemessen || !berechnet)
        return std::nullopt;
    return beurteile(*gemessen, *berechnet);
}

// The measurements, each beside what it is judged against, its deviation
// and its mark; returns the bottom.
double zeichneMessungen(Zeichner& z, const Schleifenblatt& blatt, double y)
{
    const Abnahme& a = blatt.abnahme;
    const Separatoren sep = blatt.separatoren;
    z.schrift(R.klein, false, clGray);
    const QString koepfe[] = {QStringLiteral("Messung"), QStringLiteral("gemessen"), QStringLiteral("berechnet"),
                              QStringLiteral("Abweichung"), QStringLiteral("Ergebnis")};
    for (int i = 0; i < 5; ++i)
        z.text(messZelle(i, y), Qt::AlignLeft | Qt::AlignTop, koepfe[i]);
    y += 4.5;

    const QString detektor =
        blatt.detektor_uH ? qt(FormatFestZwei(*blatt.detektor_uH, sep)) + QStringLiteral(" µH") : QString();
    zeichneMessung(z, y, QStringLiteral("Induktivität am Detektor"), mitEinheit(a.gemessenL_uH, sep, u"µH"), detektor);
    zeichneUrteil(z, y, falls(a.gemessenL_uH, blatt.detektor_uH, beurteileInduktivitaet), sep);
    y += 6;
    const QString gesamt = blatt.widerstandGesamt_ohm
                               ? qt(FormatFestDrei(*blatt.widerstandGesamt_ohm, sep)) + QStringLiteral(" Ω")
                               : QString();
    zeichneMessung(z, y, QStringLiteral("Widerstand Spule + Zuleitung"), mitEinheit(a.gemessenR_ohm, sep, u"Ω"), gesamt);
    zeichneUrteil(z, y, falls(a.gemessenR_ohm, blatt.widerstandGesamt_ohm, beurteileWiderstand), sep);
    y += 6;
    zeichneMessung(z, y, QStringLiteral("Isolation gegen Erde"), mitEinheit(a.isolation_MOhm, sep, u"MΩ"),
                   QStringLiteral("ab ") + qt(FormatKurz(MindestIsolation, sep)) + QStringLiteral(" MΩ"));
    zeichneMarke(z, y, a.isolation_MOhm ? std::optional(isolationGenuegt(*a.isolation_MOhm)) : std::nullopt);
    y += 6;
    zeichneMessung(z, y, QStringLiteral("bei Prüfspannung"), mitEinheit(a.pruefspannung_V, sep, u"V"), {});
    return y + 6;
}

// The loop as laid and measured: the measurements judged, the record of
// the installation, the rules the marks follow. Empty values leave lines
// to write on.
double zeichneAbnahme(Zeichner& z, const Schleifenblatt& blatt, double y)
{
    const Abnahme& a = blatt.abnahme;
    z.schrift(R.ueberschrift, true);
    y += z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Abnahme")) + 1.5;
    y = zeichneMessungen(z, blatt, y) + 1.5;

    // The record of the installation, in two columns.
    const QString datum = a.einbaudatum.isValid() ? a.einbaudatum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const std::pair<QString, QString> angaben[] = {
        {QStringLiteral("Detektor / Kanal:"), a.detektor},
        {QStringLiteral("Kabel der Zuleitung:"), a.kabel},
        {QStringLiteral("Schlitztiefe:"), mitEinheit(a.schlitztiefe_mm, blatt.separatoren, u"mm")},
        {QStringLiteral("Verleger:"), a.verleger},
        {QStringLiteral("Einbaudatum:"), datum},
        {QStringLiteral("Unterschrift:"), {}},
    };
    const double halbe = R.breite / 2;
    for (std::size_t i = 0; i < std::size(angaben); ++i) {
        const double x = i % 2 == 0 ? 0 : halbe + 4;
        const auto& [was, wert] = angaben[i];
        z.schrift(R.text);
        const double beschriftung = z.textBreite(was) + 2;
        z.text({x, y, beschriftung, 6}, Qt::AlignLeft | Qt::AlignTop, was);
        eintrag(z, {x + beschriftung, y, halbe - 4 - beschriftung, 6}, wert, false);
        if (i % 2 == 1)
            y += 7;
    }

    z.schrift(R.klein, false, clGray);
    const QString regeln = QStringLiteral("Bewertung. ") + qt(meldung::RegelInduktivitaet) + QStringLiteral(". ") +
                           qt(meldung::RegelWiderstand) + QStringLiteral(". ") + qt(meldung::RegelIsolation) +
                           QStringLiteral(".");
    return y + z.text({0, y, R.breite, 15}, Qt::AlignLeft | Qt::AlignTop, regeln);
}

// Returns where it begins.
double zeichneFuss(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.klein, false, clGray);
    const QString text = QStringLiteral("Tarvel ") + blatt.version + QStringLiteral(" · ") + blatt.geometrie;
    const double hoehe = z.text({0, R.hoehe - 20, R.breite, 20}, Qt::AlignLeft | Qt::AlignBottom, text);
    const double y = R.hoehe - hoehe - 1.5;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);
    return y;
}

// Everything above the foot, the sketch this high; returns the bottom.
// The loop or the channel's row, from `oben`; returns where the next part starts.
double zeichneSkizze(Zeichner& z, const Schleifenblatt& blatt, double oben, double zeichnungHoehe)
{
    return blatt.kanal ? zeichneKanal(z, blatt, oben, zeichnungHoehe) : zeichneSchleife(z, blatt, oben, zeichnungHoehe);
}

double zeichneInhalt(Zeichner& z, const Schleifenblatt& blatt, double zeichnungHoehe)
{
    double y = zeichneKopf(z, blatt);
    y = zeichneSkizze(z, blatt, y, zeichnungHoehe);
    const double links = zeichneTabelle(z, QStringLiteral("Eingaben"), blatt.eingaben, 0, y, R.eingabenBreite);
    const double x = R.eingabenBreite + R.spaltenAbstand;
    const double rechts = zeichneTabelle(z, QStringLiteral("Ergebnisse"), blatt.ergebnisse, x, y, R.breite - x);
    const double danach = zeichneWarnungen(z, blatt.warnungen, std::max(links, rechts) + 5);
    return zeichneAbnahme(z, blatt, danach + 3);
}

void zeichneBlatt(QPainter& painter, const Schleifenblatt& blatt)
{
    // The sketch takes the room the rest leaves it on the one page, up to
    // its full height: measured first without drawing. The loop takes all
    // of that height, the channel's row only what its scale needs.
    Zeichner messen(painter, false);
    const double frei = zeichneFuss(messen, blatt) - 3 - zeichneInhalt(messen, blatt, R.zeichnungHoehe);
    const double skizze = zeichneSkizze(messen, blatt, 0, R.zeichnungHoehe) - 4;
    const double hoehe = std::clamp(skizze + std::min(frei, 0.0), R.kleinsteZeichnung, R.zeichnungHoehe);
    Zeichner z(painter);
    zeichneInhalt(z, blatt, hoehe);
    zeichneFuss(z, blatt);
}

bool zeichenbar(double mm)
{
    return std::isfinite(mm) && mm > 0;
}

Fehler nichtGeschrieben(const QString& pfad, const QString& grund)
{
    // One pass of arg: a '%1' in the path or the reason stays as it is.
    const QString meldung = QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: %2.").arg(pfad, grund);
    return Fehler(FehlerArt::KeinSchleifenblatt, std::u16string(u16(meldung)));
}

Fehler keinPdf()
{
    return Fehler(FehlerArt::KeinSchleifenblatt, u"Kein Schleifenblatt: Das PDF lässt sich nicht anlegen.");
}

// A size as it goes into a file name: ASCII letters, digits, '.', '-', '_'.
QString namensteil(const QString& text)
{
    QString teil;
    for (QChar c : text) {
        if (c == u',')
            c = u'.';
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'))
            teil += c;
    }
    return teil;
}

// The site as it goes into a file name: German letters spelled out, every
// run of other characters one '_', at most 40 characters.
QString ortsteil(const QString& einbauort)
{
    static const std::pair<char16_t, const char*> umschrift[] = {
        {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ß', "ss"},
    };
    QString teil;
    for (const QChar c : einbauort) {
        QString zeichen;
        for (const auto& [buchstabe, ersatz] : umschrift)
            if (c == buchstabe)
                zeichen = QLatin1String(ersatz);
        if (zeichen.isEmpty() && c.unicode() < 0x80 && c.isLetterOrNumber())
            zeichen = c;
        if (zeichen.isEmpty()) {
            if (!teil.isEmpty() && !teil.endsWith(u'_'))
                teil += u'_';
        } else {
            teil += zeichen;
        }
    }
    teil.truncate(40);
    while (teil.endsWith(u'_'))
        teil.chop(1);
    return teil;
}

} // namespace

QByteArray schleifenblattPdf(const Schleifenblatt& blatt)
{
    const bool rund = blatt.form == Schleifenblatt::Form::Rund;
    const bool kanalZeichenbar = !blatt.kanal || (!rund && zeichenbar(blatt.kanal->luecke_mm) &&
                                                  blatt.kanal->schleifen >= 1 &&
                                                  blatt.kanal->schleifen <= HoechsteSchleifenzahl);
    if ((rund ? !zeichenbar(blatt.d_mm) : !(zeichenbar(blatt.s1_mm) && zeichenbar(blatt.s2_mm))) || !kanalZeichenbar)
        throw Fehler(FehlerArt::KeinSchleifenblatt, u"Kein Schleifenblatt: Die Maße der Schleife lassen sich nicht zeichnen.");

    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(Aufloesung);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(Rand, Rand, Rand, Rand), QPageLayout::Millimeter));
        pdf.setTitle(titel(blatt));
        pdf.setCreator(QStringLiteral("Tarvel ") + blatt.version);
        QPainter painter;
        if (!painter.begin(&pdf))
            throw keinPdf();
        painter.setRenderHint(QPainter::Antialiasing);
        zeichneBlatt(painter, blatt);
        if (!painter.end())
            throw keinPdf();
    }
    return bytes;
}

void schreibeSchleifenblatt(const Schleifenblatt& blatt, const QString& pfad)
{
    const QByteArray pdf = schleifenblattPdf(blatt);
    const std::string_view daten(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    if (const auto grund = ersetzeDateiGanz(QFile::encodeName(pfad).toStdString(), daten))
        throw nichtGeschrieben(pfad, QString::fromStdString(*grund));
}

namespace {

Fehler keinBlatt(const std::u16string& grund)
{
    return Fehler(FehlerArt::KeinSchleifenblatt, u"Kein Schleifenblatt: " + grund);
}

QList<Schleifenblatt::Zeile> blattZeilen(const std::vector<Zeile>& liste)
{
    QList<Schleifenblatt::Zeile> qtZeilen;
    for (const Zeile& zeile : liste)
        qtZeilen.append({qt(zeile.bezeichnung), qt(zeile.wert)});
    return qtZeilen;
}

// The loop's part of either sheet.
Schleifenblatt blattDerSchleife(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt)
{
    const auto zeilen = blattZeilen;
    Schleifenblatt blatt;
    blatt.form = ergebnis.form == Schleifenform::Rechteck ? Schleifenblatt::Form::Rechteck : Schleifenblatt::Form::Rund;
    blatt.s1_mm = ergebnis.masse.S1;
    blatt.s2_mm = ergebnis.masse.S2;
    blatt.d_mm = ergebnis.masse.D;
    blatt.s1 = qt(ergebnis.S1Text);
    blatt.s2 = qt(ergebnis.S2Text);
    blatt.d = qt(ergebnis.DText);
    blatt.windungen = qt(ergebnis.windungenText);
    blatt.zeitpunkt = zeitpunkt;
    blatt.eingaben = zeilen(ergebnis.eingaben);
    blatt.ergebnisse = zeilen(ergebnis.zeilen);
    for (const auto& warnung : ergebnis.warnungen)
        blatt.warnungen << qt(warnung);
    blatt.version = QLatin1String(Programmversion);
    blatt.geometrie = qt(ergebnis.geometrie);
    blatt.zuleitung = qt(ergebnis.zuleitungText);
    blatt.detektor_uH = ergebnis.detektor_uH;
    blatt.widerstandGesamt_ohm = ergebnis.widerstandGesamt;
    blatt.separatoren = ergebnis.separatoren;
    return blatt;
}

} // namespace

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt)
{
    if (!ergebnis.vollstaendig())
        throw keinBlatt(ergebnis.grund());
    return blattDerSchleife(ergebnis, zeitpunkt);
}

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& schleife, const Kanalergebnis& kanal,
                                  const QDateTime& zeitpunkt)
{
    if (!kanal.vollstaendig())
        throw keinBlatt(kanal.grund);
    Schleifenblatt blatt = blattDerSchleife(schleife, zeitpunkt);
    blatt.eingaben += blattZeilen(kanal.eingaben);
    blatt.ergebnisse = blattZeilen(kanal.zeilen);
    blatt.warnungen.clear();
    for (const auto& warnung : kanal.warnungen)
        blatt.warnungen << qt(warnung);
    // The loop's sizes are in the inputs.
    blatt.geometrie = qt(kanal.erlaeuterung);
    blatt.detektor_uH = kanal.werte->detektor_uH;
    blatt.widerstandGesamt_ohm = kanal.widerstand_ohm;
    blatt.kanal = Kanalblatt{.schleifen = kanal.schleifen,
                             .luecke_mm = kanal.luecke_mm,
                             .luecke = qt(kanal.lueckeText),
                             .schaltung = kanal.schaltung,
                             .wicklung = kanal.wicklung};
    return blatt;
}

QString vorgeschlagenerDateiname(const Schleifenblatt& blatt)
{
    const QString masse = blatt.form == Schleifenblatt::Form::Rund
                              ? QStringLiteral("D") + namensteil(blatt.d)
                              : namensteil(blatt.s1) + QStringLiteral("x") + namensteil(blatt.s2);
    const QString ort = ortsteil(blatt.einbauort);
    const QString art = blatt.kanal ? QStringLiteral("Kanal_") : QStringLiteral("Schleife_");
    const QString anzahl = blatt.kanal ? ganzzahl(blatt.kanal->schleifen) + QStringLiteral("_Schleifen_") : QString();
    return art + (ort.isEmpty() ? QString() : ort + u'_') + anzahl + masse + QStringLiteral("_n") +
           namensteil(blatt.windungen) + QStringLiteral(".pdf");
}

} // namespace tarvel
