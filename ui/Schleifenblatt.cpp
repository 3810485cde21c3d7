// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schleifenblatt.h"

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
    double zeichnungHoehe = 125;
    double masslinienAbstand = 7;    // from the loop to a dimension line
    double hilfslinieUeber = 2;      // an extension line beyond its dimension line
    double massTextBreite = 40;      // room for the S2 label left of the loop
    double zuleitungLaenge = 22;     // the lead's lines, beyond the loop
    double zuleitungTextBreite = 20; // room for its label
    double eingabenBreite = 82;      // the table of inputs; the results take the rest
    double spaltenAbstand = 8;       // between the two tables
    double wertBreite = 26;          // the value column of a table
    double zeilenAbstand = 2;        // padding under a table row
    double draht = 0.6;              // line widths
    double masslinie = 0.2;
    double trennlinie = 0.15;
};
constexpr Raster R;

const QColor Hellgrau{200, 200, 200};

// Draws in mm on a painter whose device counts Aufloesung dots per inch.
class Zeichner {
public:
    explicit Zeichner(QPainter& painter) : m_p(painter) {}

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
        m_p.drawText(px(rect), flags, text);
        return mm(belegt.height());
    }

    double textBreite(const QString& text) const { return mm(m_p.fontMetrics().horizontalAdvance(text)); }

    void linie(QPointF von, QPointF bis, double breite, const QColor& farbe = clBlack)
    {
        m_p.setPen(QPen(farbe, px(breite), Qt::SolidLine, Qt::FlatCap));
        m_p.drawLine(px(von), px(bis));
    }

    void rechteck(const QRectF& r, double breite)
    {
        m_p.setPen(QPen(clBlack, px(breite), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(px(r));
    }

    void kreis(QPointF mitte, double radius, double breite)
    {
        m_p.setPen(QPen(clBlack, px(breite)));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawEllipse(px(mitte), px(radius), px(radius));
    }

    // A dimension line with an arrowhead at each end.
    void masslinie(QPointF a, QPointF b)
    {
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
    QColor m_farbe = clBlack;  // of the text
};

// Title, time and site; returns where the next part starts.
double zeichneKopf(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.titel, true);
    const double titelHoehe = z.text({0, 0, R.breite, 12}, Qt::AlignLeft | Qt::AlignTop,
                                     QStringLiteral("Tarvel – Schleifenblatt"));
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

// The two lines of the lead, leaving the loop to the right at height y from x.
void zeichneZuleitung(Zeichner& z, double x, double y, double rechts)
{
    const double abstand = 0.9;
    z.linie({x, y - abstand}, {rechts, y - abstand}, R.masslinie * 2);
    z.linie({x, y + abstand}, {rechts, y + abstand}, R.masslinie * 2);
    z.schrift(R.text);
    z.text({rechts + 2, y - 5, R.zuleitungTextBreite, 10}, Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("Zuleitung"));
}

// The loop to scale, centred in its box, with the dimensions above (S1, D)
// and to the left (S2), the lead to the right and the turns inside.
double zeichneSchleife(Zeichner& z, const Schleifenblatt& blatt, double oben)
{
    const double massRaum = R.masslinienAbstand + 9;  // the dimension line and its label
    const double links = R.massTextBreite + R.masslinienAbstand + 2;
    const double rechts = R.breite - R.zuleitungLaenge - R.zuleitungTextBreite - 4;
    const QRectF feld(links, oben + massRaum, rechts - links, R.zeichnungHoehe - massRaum - 4);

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
        zeichneZuleitung(z, schleife.center().x() + std::sqrt(r * r - dy * dy), schleife.center().y() + dy,
                         schleife.right() + R.zuleitungLaenge);
    } else {
        const double massX = schleife.left() - R.masslinienAbstand;
        for (const double y : {schleife.top(), schleife.bottom()})
            z.linie({schleife.left() - 1, y}, {massX - ueber, y}, R.masslinie);
        z.masslinie({massX, schleife.top()}, {massX, schleife.bottom()});
        z.text({massX - ueber - 1 - R.massTextBreite, schleife.center().y() - 5, R.massTextBreite, 10},
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("S2 = ") + blatt.s2 + QStringLiteral(" mm"));
        z.rechteck(schleife, R.draht);
        zeichneZuleitung(z, schleife.right(), schleife.top() + schleife.height() * 0.8,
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

    const double unten = oben + R.zeichnungHoehe;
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
        z.linie({x, y - R.zeilenAbstand / 2}, {x + breite, y - R.zeilenAbstand / 2}, R.trennlinie, Hellgrau);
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

void zeichneFuss(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.klein, false, clGray);
    const QString text = QStringLiteral("Tarvel ") + blatt.version + QStringLiteral(" · ") + blatt.geometrie;
    const double hoehe = z.text({0, R.hoehe - 20, R.breite, 20}, Qt::AlignLeft | Qt::AlignBottom, text);
    const double y = R.hoehe - hoehe - 1.5;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);
}

void zeichneBlatt(QPainter& painter, const Schleifenblatt& blatt)
{
    Zeichner z(painter);
    double y = zeichneKopf(z, blatt);
    y = zeichneSchleife(z, blatt, y);
    const double links = zeichneTabelle(z, QStringLiteral("Eingaben"), blatt.eingaben, 0, y, R.eingabenBreite);
    const double x = R.eingabenBreite + R.spaltenAbstand;
    const double rechts = zeichneTabelle(z, QStringLiteral("Ergebnisse"), blatt.ergebnisse, x, y, R.breite - x);
    zeichneWarnungen(z, blatt.warnungen, std::max(links, rechts) + 5);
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
    return {FehlerArt::KeinSchleifenblatt, meldung.toStdString()};
}

Fehler keinPdf()
{
    return {FehlerArt::KeinSchleifenblatt, "Kein Schleifenblatt: Das PDF lässt sich nicht anlegen."};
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

} // namespace

QByteArray schleifenblattPdf(const Schleifenblatt& blatt)
{
    const bool rund = blatt.form == Schleifenblatt::Form::Rund;
    if (rund ? !zeichenbar(blatt.d_mm) : !(zeichenbar(blatt.s1_mm) && zeichenbar(blatt.s2_mm)))
        throw Fehler(FehlerArt::KeinSchleifenblatt,
                     "Kein Schleifenblatt: Die Maße der Schleife lassen sich nicht zeichnen.");

    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(Aufloesung);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(Rand, Rand, Rand, Rand), QPageLayout::Millimeter));
        pdf.setTitle(QStringLiteral("Tarvel – Schleifenblatt"));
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

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt)
{
    if (!ergebnis.vollstaendig())
        throw Fehler(FehlerArt::KeinSchleifenblatt, NachUtf8(u"Kein Schleifenblatt: " + ergebnis.grund()));

    auto zeilen = [](const std::vector<Zeile>& liste) {
        QList<Schleifenblatt::Zeile> qtZeilen;
        for (const Zeile& zeile : liste)
            qtZeilen.append({qt(zeile.bezeichnung), qt(zeile.wert)});
        return qtZeilen;
    };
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
    return blatt;
}

QString vorgeschlagenerDateiname(const Schleifenblatt& blatt)
{
    const QString masse = blatt.form == Schleifenblatt::Form::Rund
                              ? QStringLiteral("D") + namensteil(blatt.d)
                              : namensteil(blatt.s1) + QStringLiteral("x") + namensteil(blatt.s2);
    return QStringLiteral("Schleife_") + masse + QStringLiteral("_n") + namensteil(blatt.windungen) +
           QStringLiteral(".pdf");
}

} // namespace tarvel
