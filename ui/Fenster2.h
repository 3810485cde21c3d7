// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The round coil window.

#include "OnFirstUse.h"
#include "Spulenfenster.h"

namespace tarvel {

class TRund : public Spulenfenster {
    Q_OBJECT
public:
    explicit TRund(QWidget* parent = nullptr);

    FloatInputField* SP_D;  // diameter of the loop
};

// Made on first use: building the coil windows before the main window is
// first painted would double the start-up.
extern OnFirstUse<TRund> Rund;

} // namespace tarvel
