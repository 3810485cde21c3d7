// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagrammzeichnung.h"

#include "Farben.h"
#include "QtText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

// Where a value lies along an axis, 0 at its start and 1 at its end.
double anteil(const Achse& achse, double wert)
{
    // On a logarithmic axis equal ratios take equal lengths: from 1 to 100 the value 10 lies at (1
    // - 0) / (2 - 0) = 0.5, where a linear axis would put it at 9 / 99, about 0.09.
    if (achse.logarithmisch)
        return (std::log10(wert) - std::log10(achse.von)) / (std::log10(achse.bis) - std::log10(achse.von));
    // Nothing is clamped: a value outside the axis gives a share below 0 or above 1, and the
    // clipping in zeichneDiagramm() cuts it off.
    return (wert - achse.von) / (achse.bis - achse.von);
}

// Tells whether a value has a place on the axis at all: infinities and NaN have none, and neither
// do zero and negative values on a logarithmic axis. Whether it lies within the axis range is not
// asked.
bool zeigbar(const Achse& achse, double wert)
{
    return std::isfinite(wert) && (!achse.logarithmisch || wert > 0);
}

// Draws each curve as one path with px and py turning values into painter coordinates. drawPath()
// would also fill the path, so the painter must have no brush set when this runs.
template <typename X, typename Y>
void zeichneKurven(QPainter& maler, const Diagramm& d, X px, Y py)
{
    for (std::size_t k = 0; k < d.kurven.size(); ++k) {
        QPainterPath linie;
        bool offen = false;
        for (const Diagrammpunkt& p : d.kurven[k].punkte) {
            // A point that cannot be shown breaks the line instead of being bridged. With the
            // third of five points NaN, the path goes from 1 to 2, then starts again at 4 and goes
            // to 5.
            if (!zeigbar(d.x, p.x) || !zeigbar(d.y, p.y)) {
                offen = false;
                continue;
            }
            const QPointF punkt(px(p.x), py(p.y));
            if (offen)
                linie.lineTo(punkt);
            else
                linie.moveTo(punkt);
            offen = true;
        }
        maler.setPen(QPen(kurvenfarbe(k), 2));
        maler.drawPath(linie);
    }
}

// A legend where there is more than one curve, in the lower left corner,
// clear of the marks' texts at the top.
void zeichneLegende(QPainter& maler, const QRectF& feld, const Diagramm& d)
{
    if (d.kurven.size() < 2)
        return;
    const QFontMetricsF schrift(maler.font());
    const double zeile = schrift.height();
    // The box is as wide as the longest name plus 32: the text starts 26 from its left edge, after
    // the line sample, and the rest is margin.
    double breite = 0;
    for (const auto& kurve : d.kurven)
        breite = std::max(breite, schrift.horizontalAdvance(qt(kurve.name)));
    // One text line per curve plus 3 above and 3 below: three curves at a line height of 15 give
    // 51.
    const double hoehe = zeile * static_cast<double>(d.kurven.size()) + 6;
    const QRectF kasten(feld.left() + 4, feld.bottom() - hoehe - 4, breite + 32, hoehe);
    maler.setPen(clGray);
    // Slightly translucent white, so a curve running behind the box stays faintly visible.
    maler.setBrush(QColor(255, 255, 255, 230));
    maler.drawRect(kasten);
    for (std::size_t k = 0; k < d.kurven.size(); ++k) {
        // The middle of row k; line sample and name are both centred on it.
        const double y = kasten.top() + 3 + zeile * (static_cast<double>(k) + 0.5);
        maler.setPen(QPen(kurvenfarbe(k), 2));
        maler.drawLine(QPointF(kasten.left() + 4, y), QPointF(kasten.left() + 22, y));
        maler.setPen(clBlack);
        maler.drawText(QRectF(kasten.left() + 26, y - zeile / 2, breite + 4, zeile), Qt::AlignLeft | Qt::AlignVCenter,
                       qt(d.kurven[k].name));
    }
}

}  // namespace

// Starts over when the palette is used up, so any index gives a colour. Curves, legend and marks
// all take their colour from here and therefore match.
QColor kurvenfarbe(std::size_t kurve)
{
    const Farbe& farbe = Kurvenfarben[kurve % Kurvenfarben.size()];
    return {farbe.rot, farbe.gruen, farbe.blau};
}

// Measures the texts to find the plot field, then paints from back to front: title, grid with tick
// texts, frame and axis titles, and, clipped to the field, marks, threshold, curves and legend.
void zeichneDiagramm(QPainter& maler, const QRectF& flaeche, const Diagramm& d)
{
    // Pen, brush, clipping and render hints change below; each way out restores them, so the
    // caller can go on painting with its own settings.
    maler.save();
    const QFontMetricsF schrift(maler.font());
    const double zeile = schrift.height();
    double textbreite = 0;
    for (const auto& text : d.y.stricheTexte)
        textbreite = std::max(textbreite, schrift.horizontalAdvance(qt(text)));
    // Room for the title above, the y axis' title and its tick texts to the
    // left, the x tick texts and title below.
    const QRectF feld(flaeche.left() + zeile * 1.5 + textbreite + 6, flaeche.top() + zeile * 1.6,
                      flaeche.width() - zeile * 1.5 - textbreite - 6 - schrift.horizontalAdvance(QStringLiteral("0000")) / 2,
                      flaeche.height() - zeile * 1.6 - zeile * 2.6);
    // Nothing is painted when the field gets too small or an axis has no extent. The negated
    // comparison also catches NaN ends, and it keeps anteil() from dividing by zero.
    if (feld.width() < 10 || feld.height() < 10 || !(d.x.bis > d.x.von) || !(d.y.bis > d.y.von)) {
        maler.restore();
        return;
    }
    const auto px = [&](double x) { return feld.left() + anteil(d.x, x) * feld.width(); };
    // Painter coordinates grow downwards, so the share is taken off the bottom: with the bottom at
    // 200 and a height of 100, a share of 0.25 lies at 175.
    const auto py = [&](double y) { return feld.bottom() - anteil(d.y, y) * feld.height(); };

    maler.setPen(clBlack);
    maler.drawText(QRectF(flaeche.left(), flaeche.top(), flaeche.width(), zeile * 1.4), Qt::AlignHCenter | Qt::AlignTop,
                   qt(d.titel));

    // A pen of width 0 is cosmetic: it stays one device pixel wide whatever the painter's scaling.
    const QPen gitter(QColor(220, 220, 220), 0);
    // Tick positions and their texts are matched by index, so both lists need the same length. The
    // same holds for the y axis.
    for (std::size_t i = 0; i < d.x.striche.size(); ++i) {
        const double x = px(d.x.striche[i]);
        maler.setPen(gitter);
        maler.drawLine(QPointF(x, feld.top()), QPointF(x, feld.bottom()));
        maler.setPen(clBlack);
        maler.drawText(QRectF(x - 50, feld.bottom() + 2, 100, zeile), Qt::AlignHCenter | Qt::AlignTop,
                       qt(d.x.stricheTexte[i]));
    }
    for (std::size_t i = 0; i < d.y.striche.size(); ++i) {
        const double y = py(d.y.striche[i]);
        maler.setPen(gitter);
        maler.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        maler.setPen(clBlack);
        maler.drawText(QRectF(feld.left() - textbreite - 6, y - zeile / 2, textbreite + 2, zeile),
                       Qt::AlignRight | Qt::AlignVCenter, qt(d.y.stricheTexte[i]));
    }
    maler.setPen(clBlack);
    maler.drawRect(feld);
    maler.drawText(QRectF(feld.left(), feld.bottom() + zeile * 1.2, feld.width(), zeile * 1.3),
                   Qt::AlignHCenter | Qt::AlignTop, qt(d.x.titel));
    // With the origin at the middle of the left edge and a quarter turn anticlockwise, the text's
    // x direction points up and its y direction to the right. The inner save and restore bring
    // back the upright coordinates for what follows.
    maler.save();
    maler.translate(flaeche.left(), feld.center().y());
    maler.rotate(-90);
    maler.drawText(QRectF(-feld.height() / 2, 0, feld.height(), zeile * 1.3), Qt::AlignHCenter | Qt::AlignTop,
                   qt(d.y.titel));
    maler.restore();

    // From here on nothing leaves the field. The tick texts and titles lie outside it and so have
    // to be painted before this.
    maler.setClipRect(feld);
    maler.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < d.marken.size(); ++i) {
        const Marke& marke = d.marken[i];
        const double x = px(marke.x);
        maler.setPen(QPen(marke.kurve ? kurvenfarbe(*marke.kurve) : clGray, 1.2, Qt::DashLine));
        maler.drawLine(QPointF(x, feld.top()), QPointF(x, feld.bottom()));
        // Marks close together: their texts one below the other.
        const double hoehe = feld.top() + 2 + static_cast<double>(i % 3) * zeile;
        const double breite = schrift.horizontalAdvance(qt(marke.text));
        // A text that would run over the right edge goes to the left of its mark. With the edge at
        // 200, a mark at 190 and a text 30 wide, 223 is too far, so the text starts at 157.
        const bool links = x + 3 + breite > feld.right();
        maler.drawText(QRectF(links ? x - 3 - breite : x + 3, hoehe, breite + 1, zeile), Qt::AlignLeft, qt(marke.text));
    }
    // A threshold that has no place on the y axis is left out together with its text; one outside
    // the axis range is clipped away.
    if (d.schwelle && zeigbar(d.y, *d.schwelle)) {
        const double y = py(*d.schwelle);
        maler.setPen(QPen(clRed, 1.5, Qt::DashLine));
        maler.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        // Centred: the curves rise at the slots and fall to the right.
        maler.drawText(QRectF(feld.left() + 4, y - zeile - 1, feld.width() - 8, zeile), Qt::AlignHCenter | Qt::AlignBottom,
                       qt(d.schwelleText));
    }
    // The curves come before the legend for two reasons: the legend has to lie on top, and it sets
    // a brush that would fill the curves' paths.
    zeichneKurven(maler, d, px, py);
    zeichneLegende(maler, feld, d);
    maler.restore();
}

// The automatic background fill uses the palette's Window colour, so setting that to white gives
// the plot a white ground in any desktop theme.
Diagrammanzeige::Diagrammanzeige(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Qt::white);
    setPalette(farben);
}

// update() only schedules the painting, so several calls in a row lead to one repaint with the
// last plot.
void Diagrammanzeige::zeige(Diagramm diagramm)
{
    m_diagramm = std::move(diagramm);
    update();
}

// Measured in text lines so that the plot grows with its labels: a line height of 16 gives 416 by
// 288.
QSize Diagrammanzeige::sizeHint() const
{
    const int zeile = fontMetrics().height();
    return {zeile * 26, zeile * 18};
}

void Diagrammanzeige::paintEvent(QPaintEvent* /*event*/)
{
    QPainter maler(this);
    zeichneDiagramm(maler, QRectF(rect()).adjusted(4, 4, -4, -4), m_diagramm);
}

}  // namespace tarvel
