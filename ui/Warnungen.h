// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two warnings of a coil window as they look: the label that blinks
// with the value, the colours and the timer that blinks both (600 ms
// shown, 300 ms hidden). When they warn is the model's rule.

#include "Farben.h"
#include "Felder.h"
#include "Spulenmodell.h"

#include <QString>
#include <QTimer>

class QLabel;

namespace tarvel {

class EditField;

inline constexpr int ErsterBlinkTakt = 500;  // ms, until the first tick ever
inline constexpr int SichtbarTakt = 600;     // ms shown
inline constexpr int VersteckTakt = 300;     // ms hidden

// A value and its partner label, taken away and shown again in turn by one
// timer: what both warnings share.
class Blinker {
public:
    Blinker(const Blinker&) = delete;
    Blinker& operator=(const Blinker&) = delete;

    QTimer& timer() { return m_timer; }
    // One tick: both leave or come back together (setOffPhase); the phase is
    // kept here, not read back from the widgets.
    void tick();
    bool warnt() const { return m_timer.isActive(); }
    // The accessible description of the value or its partner, and the
    // words that are added to it while the warning is on.
    void describe(QWidget& beschrieben, const QString& beschreibung, const QString& warnung);

protected:
    Blinker(QWidget& wert, QWidget& partner);
    ~Blinker() = default;
    // A timer that already runs keeps its rhythm; a stopped one starts with
    // the interval its last tick set.
    void start();
    // Stops, and shows both again.
    void stop();
    // How the value and its partner leave and come back: hidden and shown.
    virtual void setOffPhase(QWidget& widget, bool aus);

private:
    void updateDescription();

    QWidget& m_wert;
    QWidget& m_partner;
    QTimer m_timer;
    bool m_aus = false;  // in the off phase, however that looks
    QWidget* m_beschrieben = nullptr;
    QString m_beschreibung;
    QString m_warnung;
};

// The inductance display and its "L=" label. Only the value turns red; the
// label keeps the window's text colour and blinks with it.
class Induktivitaetswarnung : public Blinker {
public:
    Induktivitaetswarnung(QLabel& ergebnis, QLabel& lText);

    void normal();
    void warnen();

private:
    QLabel& m_ergebnis;
};

// The total resistance and its "Ω" label: black and gray, or both red.
class Widerstandswarnung : public Blinker {
public:
    Widerstandswarnung(EditField& rTotal, QLabel& rTotalT);

    // On: red and blinking; off: black and grey, steady.
    void setze(bool an);

protected:
    // The field stays shown and keeps its focus and its place in the Tab
    // order and for screen readers; it only draws nothing in the off phase,
    // so it looks as if hidden. Its label does the same.
    void setOffPhase(QWidget& widget, bool aus) override;

private:
    EditField& m_rTotal;
    QLabel& m_rTotalT;
};

} // namespace tarvel
