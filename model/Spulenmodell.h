// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One coil window without its widgets: the texts of its fields, its
// handlers, the one field write, the messages it gives and the states of
// its two warnings. The Qt windows, the browser edition, the details window,
// the command line and the sheet are views of it: they pass it the user's
// events and show what it did.
//
// A handler runs to its end at once and returns what it did, in order: the
// fields it wrote, the warnings it switched, the boxes it showed, what it
// announced. A view plays that back; a box there is modal, and what follows
// it becomes visible once it is closed, as in a window that waits for it.
// The model itself never waits: its texts are those after the handler.

#include "Fehler.h"
#include "Zahlentext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvel {

// The wire and lead a coil window is given when it opens; the command line
// and its help take them from here.
inline constexpr double VorgabeQuerschnitt = 0.5;  // mm²
inline constexpr std::u16string_view VorgabeAbstand = u"2";
inline constexpr std::u16string_view VorgabeZuleitung = u"0";

inline constexpr double HoechsterWiderstand = 10.0;  // Ω, a total above it warns

enum class Schleifenform {
    Rechteck,
    Rund
};

// The controls whose text the model holds, by their names in the windows.
enum class Feld : std::uint8_t {
    Edit_S1,
    Edit_S2,
    U_SP,
    SP_D,
    Edit_d,
    Quer,
    Edit_DD,
    Edit_N,
    Zuleitung,
    R_SP,
    R_Total,
    Ergebnis,  // the inductance display, a label
};
inline constexpr std::size_t FeldAnzahl = 12;

enum class Einheit : std::uint8_t {
    Keine,
    Millimeter,
    Quadratmillimeter,
    Meter,
    Ohm,
};
// "mm", "mm²", "m", "Ω"; empty: none.
std::u16string_view zeichen(Einheit einheit);
// The unit in words, for screen readers; empty: none.
std::u16string_view gesprochen(Einheit einheit);

// How a window shows a field: its name, first text, labels and place in
// the Tab order. One row per field of the window, top to bottom.
struct Feldangabe {
    Feld feld;
    std::u16string_view name;          // the object name, "Edit_S1"
    std::u16string_view anfangstext;   // before the first opening
    std::u16string_view beschreibung;  // "Breite der Spule"
    std::u16string_view symbol;        // "S1"; empty: none
    Einheit einheit;
    int tabFolge;
    bool eingabe;  // the user types into it; otherwise only the program writes it
};

enum class Knopf : std::uint8_t {
    Berechne_N,
    Berechnen,
    B_Exit
};

struct Knopfangabe {
    Knopf knopf;
    std::u16string_view name;     // "Berechne_N"
    std::u16string_view aufschrift;  // " n = ?" in the rectangular window, "n = ?" in the round one
    int tabFolge;
};

// What a window of this form holds.
struct Fensterangabe {
    std::u16string_view titel;  // "Rechteck Spule"
    std::span<const Feldangabe> felder;
    std::span<const Knopfangabe> knoepfe;
    std::u16string_view ergebnisAnfangstext;  // the display before any result
};
const Fensterangabe& angabe(Schleifenform form);
// The row of a field, or nullptr where the form has no such field.
const Feldangabe* angabe(Schleifenform form, Feld feld);
std::u16string_view name(Feld feld);

enum class Meldungsart {
    Fehlermeldung,  // the coil windows' own box: caption "Error", error icon
    Fehlerbericht,  // the application's error report: caption "Tarvel", stop icon
};

struct Meldung {
    Meldungsart art;
    std::u16string text;  // exactly as the box shows it

    std::u16string_view titel() const;
    bool operator==(const Meldung&) const = default;
};

enum class Warnung : std::uint8_t {
    Induktivitaet,  // the display red and blinking with its "L="
    Widerstand,     // the total red and blinking with its "Ω"
};

// What a handler did, one step each.
struct Geschrieben {  // a field's new text; only a change is a step
    Feld feld;
    std::u16string text;
    bool operator==(const Geschrieben&) const = default;
};
struct Gewarnt {  // a warning applied: on, or off (normal, steady, black)
    Warnung warnung;
    bool an;
    bool operator==(const Gewarnt&) const = default;
};
struct Gemeldet {  // a modal box; what follows waits for it
    Meldung meldung;
    bool operator==(const Gemeldet&) const = default;
};
struct Angesagt {  // a result in words for screen readers, without moving the focus
    std::u16string satz;
    bool operator==(const Angesagt&) const = default;
};
struct Gezeigt {  // the window shown and brought to the front, or hidden
    bool sichtbar;
    bool operator==(const Gezeigt&) const = default;
};
using Wirkung = std::variant<Geschrieben, Gewarnt, Gemeldet, Angesagt, Gezeigt>;
using Wirkungen = std::vector<Wirkung>;

// A field's text that does not read, and which field it was.
class FeldNichtLesbar : public Fehler {
public:
    FeldNichtLesbar(const Fehler& fehler, Feld feld) : Fehler(fehler), m_feld(feld) {}
    Feld feld() const noexcept { return m_feld; }

private:
    Feld m_feld;
};

class Spulenmodell {
public:
    explicit Spulenmodell(Schleifenform form, Separatoren separatoren = {});

    Schleifenform form() const { return m_form; }
    const Fensterangabe& angabe() const;

    // The separators in force for the handlers from now on.
    void setzeSeparatoren(Separatoren separatoren) { m_separatoren = separatoren; }
    Separatoren separatoren() const { return m_separatoren; }

    bool hat(Feld feld) const;
    // Empty for a field the form does not have.
    const std::u16string& text(Feld feld) const;
    // What the user typed, or what a view holds: stored as it is, and no
    // handler runs. Ignored for a field the form does not have.
    void setzeText(Feld feld, std::u16string_view text);

    // The handlers.
    Wirkungen Oeffnen();          // the main window's picture: the default wire, then shown
    Wirkungen BerechnenClick();   // "L = ?"
    Wirkungen Berechne_NClick();  // the turns search
    Wirkungen B_ExitClick();      // hidden, everything kept
    Wirkungen KeyUp(Feld feld);   // a key released in a field; nothing where it has no handler
    Wirkungen R_TotalChange();    // the resistance warning, from the total's text
    Wirkungen ErgebnisNormal();
    Wirkungen ErgebnisWarnen();

    bool warnt(Warnung warnung) const { return m_warnt[static_cast<std::size_t>(warnung)]; }

    // A field's text by the reading rules, with the separators in force.
    // A text that does not read fails with FeldNichtLesbar.
    double LeseZahl(Feld feld) const;
    double LeseZahlOderNull(Feld feld) const;
    std::int32_t LeseGanzzahl(Feld feld) const;
    std::int32_t LeseGanzzahlOderNull(Feld feld) const;

    // The numbers behind the texts of the last "L = ?" or turns search, as
    // far as it came; empty where it did not get.
    struct Rechnung {
        std::optional<std::int32_t> windungen;
        std::optional<double> induktivitaet;     // µH
        std::optional<double> widerstandSpule;   // Ω
        std::optional<double> widerstandGesamt;  // Ω, winding plus lead
    };
    const Rechnung& letzteRechnung() const { return m_rechnung; }
    // The field whose text the last handler could not read, where it
    // stopped; none where it read every field it needed.
    std::optional<Feld> nichtGelesen() const { return m_nichtGelesen; }

private:
    template <typename Schritte>
    Wirkungen handler(Schritte schritte);

    // The one field write: nothing when the text is unchanged; otherwise
    // the new text, then the field's change handler, inside the write. A
    // failure there ends the writing handler too.
    void Schreibe(Feld feld, std::u16string text);
    void melde(Meldungsart art, std::u16string_view text);
    void warne(Warnung warnung, bool an);
    void sageAn(bool mitWindungen);

    void perimeterKeyUp();
    void durchmesserKeyUp();
    void querschnittKeyUp();
    void zuleitungKeyUp();
    void pruefeWiderstand();
    void pruefeInduktivitaet(double induktivitaet);
    void zeigeInduktivitaet(const std::optional<double>& L, std::int32_t n);
    void schreibeWiderstaende(std::int32_t n);
    // Winding plus a lead of this length (m), with the cross-section read now.
    double schreibeGesamt(double widerstandSpule, double zuleitung);
    double widerstandSpule(std::int32_t n, double F) const;

    Schleifenform m_form;
    Separatoren m_separatoren;
    std::array<std::u16string, FeldAnzahl> m_texte;
    std::array<bool, 2> m_warnt{};
    Rechnung m_rechnung;
    std::optional<Feld> m_nichtGelesen;
    Wirkungen* m_wirkungen = nullptr;  // of the running handler
};

} // namespace tarvel
