// SPDX-License-Identifier: GPL-3.0-or-later
#include "Warnungen.h"

#include "Felder.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace tarvel {

Blinker::Blinker(QWidget& wert, QWidget& partner) : m_wert(wert), m_partner(partner)
{
    m_timer.setInterval(ErsterBlinkTakt);
    m_timer.setTimerType(Qt::PreciseTimer);
}

void Blinker::start()
{
    if (!m_timer.isActive())
        m_timer.start();
    updateDescription();
}

void Blinker::stop()
{
    m_timer.stop();
    m_aus = false;
    setOffPhase(m_wert, false);
    setOffPhase(m_partner, false);
    updateDescription();
}

void Blinker::describe(QWidget& beschrieben, const QString& beschreibung, const QString& warnung)
{
    m_beschrieben = &beschrieben;
    m_beschreibung = beschreibung;
    m_warnung = warnung;
    updateDescription();
}

void Blinker::updateDescription()
{
    if (!m_beschrieben)
        return;
    QString beschreibung = m_beschreibung;
    if (warnt())
        beschreibung = beschreibung.isEmpty() ? m_warnung : QStringLiteral("%1, %2").arg(beschreibung, m_warnung);
    // Unchanged, it is left alone: every change is an event for screen readers.
    if (m_beschrieben->accessibleDescription() != beschreibung)
        m_beschrieben->setAccessibleDescription(beschreibung);
}

void Blinker::tick()
{
    // Kept here, not read back from the widget: the window itself may be
    // hidden, and the blinking goes on there unseen.
    m_aus = !m_aus;
    setOffPhase(m_wert, m_aus);
    setOffPhase(m_partner, m_aus);
    m_timer.setInterval(m_aus ? VersteckTakt : SichtbarTakt);
}

void Blinker::setOffPhase(QWidget& widget, bool aus)
{
    widget.setHidden(aus);
}

Induktivitaetswarnung::Induktivitaetswarnung(QLabel& ergebnis, QLabel& lText) : Blinker(ergebnis, lText), m_ergebnis(ergebnis)
{
}

void Induktivitaetswarnung::normal()
{
    setFontColour(m_ergebnis, clBlack);
    stop();
}

void Induktivitaetswarnung::warnen()
{
    setFontColour(m_ergebnis, clRed);
    start();
}

Widerstandswarnung::Widerstandswarnung(EditField& rTotal, QLabel& rTotalT)
    : Blinker(rTotal, rTotalT), m_rTotal(rTotal), m_rTotalT(rTotalT)
{
}

void Widerstandswarnung::setOffPhase(QWidget& widget, bool aus)
{
    // Fully transparent, the widget draws nothing at all, and its parent's
    // background shows where it is: the pixels of a hidden widget.
    if (aus && !widget.graphicsEffect()) {
        auto* unsichtbar = new QGraphicsOpacityEffect(&widget);
        unsichtbar->setOpacity(0);
        widget.setGraphicsEffect(unsichtbar);
    } else if (!aus && widget.graphicsEffect()) {
        widget.setGraphicsEffect(nullptr);
    }
}

void Widerstandswarnung::setze(bool an)
{
    if (an) {
        setFontColour(m_rTotal, clRed);
        setFontColour(m_rTotalT, clRed);
        start();
    } else {
        setFontColour(m_rTotal, clBlack);
        setFontColour(m_rTotalT, clGray);
        stop();
    }
}

} // namespace tarvel
