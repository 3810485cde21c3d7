// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rectangular coil window.

#include "OnFirstUse.h"
#include "Spulenfenster.h"

namespace tarvel {

class TRechteck : public Spulenfenster {
    Q_OBJECT
public:
    explicit TRechteck(QWidget* parent = nullptr);

    FloatInputField* Edit_S1;
    FloatInputField* Edit_S2;
    FloatInputField* U_SP;  // read-only: the perimeter

    void Edit_S1KeyUp();
    void Edit_S2KeyUp();
};

// Made on first use: building the coil windows before the main window is
// first painted would double the start-up.
extern OnFirstUse<TRechteck> Rechteck;

} // namespace tarvel
