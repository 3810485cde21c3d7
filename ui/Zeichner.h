// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loop sheet's page: its layout in mm, and the drawing in mm on a PDF
// painter, or measuring only.

#include "Blatttexte.h"
#include "Diagrammzeichnung.h"
#include "Farben.h"
#include "QtText.h"
#include "Schrift.h"
#include "Utf.h"
#include "Zahlentext.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tarvel::seite {

inline constexpr int Aufloesung = 1200;  // dpi of the PDF's coordinates
inline constexpr double Rand = 15;       // mm, on all four sides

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
    double kleinsteZeichnungMitErkennung = 27;  // the detection's plots need the room
    double diagrammHoehe = 34;       // the detection's plots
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
inline constexpr Raster R;

inline const QColor Trennlinienfarbe{200, 200, 200};

inline QString ganzzahl(std::int32_t wert)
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
        QFont font(schriftfamilie());
        font.setPointSizeF(punkte);
        font.setBold(fett);
        m_p.setFont(font);
        m_farbe = farbe;
    }

    // The text inside the rect, wrapped at word ends; returns the height it took, mm.
    // Control characters and direction overrides of the user's texts are
    // left out (Utf.h).
    double text(const QRectF& rect, int ausrichtung, const QString& roh)
    {
        const QString text = qt(ohneSteuerzeichen(u16(roh)));
        const int flags = ausrichtung | Qt::TextWordWrap;
        m_p.setPen(m_farbe);
        const QRectF belegt = m_p.boundingRect(px(rect), flags, text);
        if (m_zeichnen)
            m_p.drawText(px(rect), flags, text);
        return mm(belegt.height());
    }

    // A user's text of any length in at most `zeilen` lines of the rect's
    // width: cut where it would need more, visibly, with "…"; returns the
    // height it took, mm.
    double gekuerzt(const QRectF& rect, int ausrichtung, const QString& roh, int zeilen = 1)
    {
        const QString text = qt(ohneSteuerzeichen(u16(roh)));
        const int flags = ausrichtung | Qt::TextWordWrap;
        const QRectF raum = px(rect);
        const double hoehe = m_p.fontMetrics().lineSpacing() * zeilen + 1;
        auto passt = [&](const QString& t) {
            const QRectF belegt = m_p.boundingRect(raum, flags, t);
            return belegt.height() <= hoehe && belegt.width() <= raum.width() + 1;
        };
        if (passt(text))
            return this->text(rect, ausrichtung, text);
        // The longest start that fits with the ellipsis.
        qsizetype gut = 0;
        qsizetype schlecht = text.size();
        while (schlecht - gut > 1) {
            const qsizetype mitte = (gut + schlecht) / 2;
            if (passt(text.left(mitte) + QChar(blatttext::Auslassung)))
                gut = mitte;
            else
                schlecht = mitte;
        }
        if (gut > 0 && text[gut - 1].isHighSurrogate())
            --gut;
        return this->text(rect, ausrichtung, text.left(gut).trimmed() + QChar(blatttext::Auslassung));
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

    // A plot of the model's into the rect, its texts `punkte` high. Painted
    // as on a screen of `Bildpunkte` dpi, so that its lines keep their
    // weight on the page.
    void diagramm(const QRectF& rect, const Diagramm& diagramm, double punkte)
    {
        if (!m_zeichnen)
            return;
        constexpr double Bildpunkte = 150;
        constexpr double massstab = Aufloesung / Bildpunkte;
        m_p.save();
        m_p.translate(px(rect.topLeft()));
        m_p.scale(massstab, massstab);
        QFont font = m_p.font();
        font.setPointSizeF(punkte / massstab);
        m_p.setFont(font);
        const QRectF flaeche(0, 0, px(rect.width()) / massstab, px(rect.height()) / massstab);
        zeichneDiagramm(m_p, flaeche, diagramm);
        m_p.restore();
    }

private:
    QPainter& m_p;
    bool m_zeichnen;
    QColor m_farbe = clBlack;  // of the text
};

} // namespace tarvel::seite
