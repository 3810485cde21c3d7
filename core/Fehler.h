// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace tarvel {

// Why a handler stops. Every kind ends the running handler at the failing
// step and is shown to the user in the application's error report, worded
// by the model (model/Meldungen.h).
enum class FehlerArt {
    KeinGleitkommawert,   // a field text that does not read as a number
    KeinIntegerwert,      // a field text that does not read as a whole number
    DivisionDurchNull,    // x/0 with x != 0, and the logarithm of 0
    UngueltigeOperation,  // 0/0, square root or logarithm of a negative number
    Ueberlauf,            // a result beyond the range of double
    Ganzzahlueberlauf,    // a whole-number result beyond 32 bits (the perimeter)
    KeinSchleifenblatt,   // a loop sheet that cannot be drawn or written
};

// The program's one failure type: its kind and the text it concerns, as the
// field held it (UTF-16). A loop sheet's failure carries its whole reason.
class Fehler : public std::exception {
public:
    explicit Fehler(FehlerArt art, std::u16string text = {}) : m_art(art), m_text(std::move(text)) {}

    FehlerArt art() const noexcept { return m_art; }
    const std::u16string& text() const noexcept { return m_text; }
    // The kind's name, for a log; a user reads the model's words.
    const char* what() const noexcept override;

    static Fehler divisionDurchNull() { return Fehler(FehlerArt::DivisionDurchNull); }
    static Fehler ungueltigeOperation() { return Fehler(FehlerArt::UngueltigeOperation); }
    static Fehler ueberlauf() { return Fehler(FehlerArt::Ueberlauf); }
    static Fehler ganzzahlueberlauf() { return Fehler(FehlerArt::Ganzzahlueberlauf); }
    static Fehler keinGleitkommawert(std::u16string_view text)
    {
        return Fehler(FehlerArt::KeinGleitkommawert, std::u16string(text));
    }
    static Fehler keinIntegerwert(std::u16string_view text) { return Fehler(FehlerArt::KeinIntegerwert, std::u16string(text)); }

private:
    FehlerArt m_art;
    std::u16string m_text;
};

inline const char* Fehler::what() const noexcept
{
    switch (m_art) {
    case FehlerArt::KeinGleitkommawert:
        return "tarvel::Fehler::KeinGleitkommawert";
    case FehlerArt::KeinIntegerwert:
        return "tarvel::Fehler::KeinIntegerwert";
    case FehlerArt::DivisionDurchNull:
        return "tarvel::Fehler::DivisionDurchNull";
    case FehlerArt::UngueltigeOperation:
        return "tarvel::Fehler::UngueltigeOperation";
    case FehlerArt::Ueberlauf:
        return "tarvel::Fehler::Ueberlauf";
    case FehlerArt::Ganzzahlueberlauf:
        return "tarvel::Fehler::Ganzzahlueberlauf";
    case FehlerArt::KeinSchleifenblatt:
        return "tarvel::Fehler::KeinSchleifenblatt";
    }
    return "tarvel::Fehler";
}

} // namespace tarvel
