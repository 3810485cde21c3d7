// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fehlertexte.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvel {

// Why a handler stops. Every kind ends the running handler at the failing
// step and is shown to the user in the application's error report.
enum class FehlerArt {
    KeinGleitkommawert,   // a field text that does not read as a number
    KeinIntegerwert,      // a field text that does not read as a whole number
    DivisionDurchNull,    // x/0 with x != 0, and the logarithm of 0
    UngueltigeOperation,  // 0/0, square root or logarithm of a negative number
    Ueberlauf,            // a result beyond the range of double
    Ganzzahlueberlauf,    // a whole-number result beyond 32 bits (the perimeter)
    KeinSchleifenblatt,   // a loop sheet that cannot be drawn or written
};

// The program's one failure type. what() is the German message, UTF-8.
class Fehler : public std::runtime_error {
public:
    Fehler(FehlerArt art, const std::string& meldung) : std::runtime_error(meldung), m_art(art) {}

    FehlerArt art() const noexcept { return m_art; }

    static Fehler divisionDurchNull() { return {FehlerArt::DivisionDurchNull, std::string(fehlertext::DivisionDurchNull)}; }
    static Fehler ungueltigeOperation()
    {
        return {FehlerArt::UngueltigeOperation, std::string(fehlertext::UngueltigeOperation)};
    }
    static Fehler ueberlauf() { return {FehlerArt::Ueberlauf, std::string(fehlertext::Ueberlauf)}; }
    static Fehler ganzzahlueberlauf() { return {FehlerArt::Ganzzahlueberlauf, std::string(fehlertext::Ganzzahlueberlauf)}; }

    // The text is put in by plain substitution: it is never read as a format.
    static Fehler keinGleitkommawert(std::string_view text)
    {
        return {FehlerArt::KeinGleitkommawert, "'" + std::string(text) + "'" + std::string(fehlertext::KeinGleitkommawert)};
    }
    static Fehler keinIntegerwert(std::string_view text)
    {
        return {FehlerArt::KeinIntegerwert, "'" + std::string(text) + "'" + std::string(fehlertext::KeinIntegerwert)};
    }

private:
    FehlerArt m_art;
};

} // namespace tarvel
