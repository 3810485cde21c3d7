// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two warnings of a coil window. Each owns its rule: the value it
// watches, the label that blinks with it, the threshold, the colours and
// the timer that blinks both (600 ms shown, 300 ms hidden).

#include "Farben.h"

#include <QTimer>

class QLabel;

namespace tarvel {

class EditField;

inline constexpr double HoechsterWiderstand = 10.0;  // Ω, a total above it warns

inline constexpr int ErsterBlinkTakt = 500;  // ms, until the first tick ever
inline constexpr int SichtbarTakt = 600;     // ms shown
inline constexpr int VersteckTakt = 300;     // ms hidden

// A value and its partner label, hidden and shown in turn by one timer.
class Blinker {
public:
    Blinker(QWidget& wert, QWidget& partner);
    Blinker(const Blinker&) = delete;
    Blinker& operator=(const Blinker&) = delete;

    QTimer& timer() { return m_timer; }
    // A timer that already runs keeps its rhythm; a stopped one starts with
    // the interval its last tick set.
    void start();
    // Stops, and shows both again.
    void stop();
    // One tick: hides both, or shows both again. The value alone decides;
    // the partner follows it.
    void tick();

private:
    QWidget& m_wert;
    QWidget& m_partner;
    QTimer m_timer;
};

// The inductance display and its "L=" label. Only the value turns red; the
// label keeps the window's text colour and blinks with it.
class Induktivitaetswarnung {
public:
    Induktivitaetswarnung(QLabel& ergebnis, QLabel& lText);

    QTimer& timer() { return m_blinker.timer(); }
    void tick() { m_blinker.tick(); }

    // Normal from MindestInduktivitaet on, a warning below it.
    void pruefe(double induktivitaet);
    void normal();
    void warnen();

private:
    QLabel& m_ergebnis;
    Blinker m_blinker;
};

// The total resistance and its "Ω" label: black and gray, or both red.
class Widerstandswarnung {
public:
    Widerstandswarnung(EditField& rTotal, QLabel& rTotalT);

    QTimer& timer() { return m_blinker.timer(); }
    void tick() { m_blinker.tick(); }

    // A warning above HoechsterWiderstand, read back from the text shown.
    void pruefe();

private:
    EditField& m_rTotal;
    QLabel& m_rTotalT;
    Blinker m_blinker;
};

} // namespace tarvel
