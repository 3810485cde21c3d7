// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two settings the reading and formatting tests run under.

#include "Zahlentext.h"

inline constexpr tarvel::Separatoren Punkt{u'.', u','};  // decimal point, thousands comma
inline constexpr tarvel::Separatoren Komma{u',', u'.'};  // decimal comma, thousands point
