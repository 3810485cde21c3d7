// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two warnings of a coil window share these rules: the colours, the
// thresholds and the blinking (600 ms shown, 300 ms hidden).

#include "Farben.h"

class QTimer;
class QWidget;

namespace tarvel {

inline constexpr double HoechsterWiderstand = 10.0;  // Ω, a total above it warns

inline constexpr int ErsterBlinkTakt = 500;  // ms, until the first tick ever
inline constexpr int SichtbarTakt = 600;     // ms shown
inline constexpr int VersteckTakt = 300;     // ms hidden

// A timer that already runs keeps its rhythm; a stopped one starts with
// the interval its last tick set.
void startKeepingRhythm(QTimer& timer);

// One tick: hides the value and its partner, or shows both again. The
// value alone decides; the partner follows it.
void blink(QWidget& wert, QWidget& partner, QTimer& timer);

} // namespace tarvel
