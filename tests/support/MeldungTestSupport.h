// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FehlerTestSupport.h"
#include "Meldungen.h"
#include "Utf.h"

#include <string>

namespace tarvel {

// For EXPECT_FEHLER with the message a user reads, UTF-8.
inline void erwarteFehler(const Fehler& fehler, const std::string& meldung, const char* anweisung)
{
    EXPECT_EQ(NachUtf8(meldung::fuer(fehler)), meldung) << anweisung;
}

} // namespace tarvel
