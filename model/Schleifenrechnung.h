// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One loop computed from a coil window's fields as its button computes it,
// with the field computation beside it: for the details window, the
// command line and the loop sheet alike. The window's part is the coil
// window model driven as a user drives it (a copy: the window itself is
// not touched); the rest is the exact field computation and what the
// detector sees. Every value comes as a number and as the text the
// program shows, with the window's separators. Nothing here throws: a
// failure becomes the message the window would show, or the reason.

#include "Erkennung.h"
#include "Spulenmodell.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

// What the window's button does.
enum class Rechenart {
    Induktivitaet,  // "L = ?" with the window's n
    Windungssuche,  // the turns search
};

// The inputs in the order the buttons read them.
enum class Schleifenfeld {
    S1,
    S2,
    D,
    d,
    F,
    S,
    n,
    Zuleitung
};
Feld feldVon(Schleifenfeld feld, Schleifenform form);
// How the coil windows describe the field, "Breite der Spule".
std::u16string_view beschreibung(Schleifenfeld feld);

// The forms the rectangular window's field computation offers for its
// outline, in the order of its choice, and their names there: "Rechteck",
// "Quadrupol (Mittelschnitt längs)". No formula covers the quadrupole: its
// values are the field computation's alone.
inline constexpr std::array<Bauform, 2> Rechteckbauformen{Bauform::Rechteck, Bauform::Quadrupol};
std::u16string_view name(Bauform bauform);
// The form a window computes without a choice.
constexpr Bauform bauformVon(Schleifenform form)
{
    return form == Schleifenform::Rechteck ? Bauform::Rechteck : Bauform::Rund;
}

// A loop as it is typed into a freshly opened coil window: what is not
// given keeps the texts the opening writes. A typed wire size fills the
// other one as typing it in the window does.
struct Schleifeneingabe {
    Schleifenform form = Schleifenform::Rechteck;
    std::u16string S1, S2, D;
    std::optional<std::u16string> d, F, S, zuleitung;
    std::optional<std::u16string> n;  // none: the turns search gives the count
    bool quadrupol = false;           // the rectangle's outline laid as a quadrupole
};

// The window after the opening and the typing, and the boxes the typing
// showed (a wire size the conversion fails on, as a key-up would).
struct Eingetippt {
    Spulenmodell fenster;
    std::vector<Meldung> meldungen;
};
Eingetippt tippeEin(const Schleifeneingabe& eingabe, Separatoren separatoren);

// A field whose text does not read.
struct Lesefehler {
    Schleifenfeld feld;
    std::u16string meldung;  // as the error report shows it

    // "Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert."
    std::u16string text(Schleifenform form) const;
};

// What a row of the details shows for a value that is missing.
inline constexpr std::u16string_view Fehlt = u"–";

// What a shown value is, whatever its label says: the command line's
// columns pick rows by it, never by their words.
enum class Groesse {
    // The loop's inputs, in the order of Schleifenfeld.
    S1,
    S2,
    D,
    d,
    F,
    S,
    n,
    Zuleitung,
    // The loop's results.
    InduktivitaetFormel,
    InduktivitaetExakt,
    Abweichung,
    WindungenFormel,
    WindungenExakt,
    WiderstandSpule,
    WiderstandGesamt,
    InduktivitaetZuleitung,  // estimated
    InduktivitaetDetektor,
    Schleifenanteil,
    // The detector channel's inputs and results.
    Schleifen,
    Luecke,
    Schaltung,
    Wicklung,
    InduktivitaetSchleife,
    Gegeninduktivitaet,
    Kopplung,
    InduktivitaetSchleifen,  // as connected
    Empfindlichkeit,         // a row per loop, in their order
    WiderstandKanal,
};
constexpr Groesse groesseVon(Schleifenfeld feld)
{
    return static_cast<Groesse>(feld);
}

struct Zeile {
    Groesse groesse;
    std::u16string bezeichnung;
    std::u16string wert;
    bool operator==(const Zeile&) const = default;
};

// The first row of this value; none where it is not shown.
const Zeile* zeileVon(const std::vector<Zeile>& zeilen, Groesse groesse);

struct Schleifenergebnis {
    Schleifenform form = Schleifenform::Rechteck;  // the window's
    Bauform bauform = Bauform::Rechteck;           // the loop's: the window's, or the quadrupole in its outline
    // A field that does not read: then nothing below is computed.
    std::optional<Lesefehler> lesefehler;

    // The sizes as read: mm, mm², m.
    struct Masse {
        double S1 = 0, S2 = 0, D = 0, d = 0, F = 0, S = 0, zuleitung = 0;
    } masse;
    // The loop's sizes and lead as its fields show them, and the separators
    // of every text.
    std::u16string S1Text, S2Text, DText, zuleitungText;
    Separatoren separatoren;

    // What the coil window shows after its button, as values and as its
    // texts; empty where the window shows none.
    std::optional<std::int32_t> windungen;
    std::optional<double> formel_uH;
    std::optional<double> widerstandSpule;   // Ω
    std::optional<double> widerstandGesamt;  // Ω, winding plus lead
    std::u16string induktivitaetText;
    std::u16string widerstandSpuleText;
    std::u16string widerstandGesamtText;
    std::u16string windungenText;  // n as typed, or as the search found it; "–" where none
    std::vector<Meldung> meldungen;  // the boxes the window showed, in order
    bool induktivitaetWarnt = false;
    bool widerstandWarnt = false;

    // The field computation for those turns, and both turns searches.
    std::optional<double> exakt_uH;
    std::optional<double> abweichung_prozent;  // (formula − exact)/exact
    std::optional<std::int32_t> windungenFormel;
    std::optional<std::int32_t> windungenExakt;
    bool formelKeine = false;  // the formula's search found no count up to 1000
    bool exaktKeine = false;
    // The formula's count shown without a warning, the exact value under 120 µH.
    bool exaktZuSchwach = false;
    std::optional<double> zuleitung_uH;  // estimated
    std::optional<double> detektor_uH;
    std::optional<double> schleifenanteil_prozent;
    std::u16string feldMeldung;  // the first value of the field computation that failed, why; empty: none

    std::vector<std::u16string> warnungen;  // those that are on, in words
    // Every result as label and value in the formats, a reason or "–"
    // where a value is missing; the same rows in the details window, on
    // the command line and on the sheet.
    std::vector<Zeile> zeilen;
    std::vector<Zeile> eingaben;  // the inputs as the sheet lists them
    std::u16string geometrie;     // what the exact value assumes

    // The window's message; empty: none.
    std::u16string meldung() const;
    // Every value computed: nothing unreadable, no message.
    bool vollstaendig() const;
    // Why not: the first of the unreadable field, the window's message and
    // the field computation's.
    std::u16string grund() const;

    // A message of the window as the command line and the sheet tell it; the
    // window keeps its own words. Where it names only a floating-point fault
    // and the field computation knows why, the reason comes first: "Maße
    // müssen größer als 0 sein (im Fenster: Gleitkommadivision durch
    // Null.)". The table error names the value outside its table:
    // "Tabellen Fehler: keine Berechnung (d/S = 7.98 außerhalb 0.01 … 1)".
    // Any other message as it is.
    std::u16string erklaert(const Meldung& meldung) const;
    // Whether erklaert() puts the field computation's reason into it.
    bool grundVorFehler(const Meldung& meldung) const;
    // The unreadable field, or the window's first message told so; empty: none.
    std::u16string hauptmeldung() const;
};

Schleifenergebnis rechneSchleife(const Spulenmodell& fenster, Rechenart art);
// The rectangular window's outline as a quadrupole: the same fields read in
// the same order, the field computation in place of the formula (its rows
// "–"), n as typed or the exact turns search's, the resistances for its
// wire. Any other form, or a round window, as above.
Schleifenergebnis rechneSchleife(const Spulenmodell& fenster, Rechenart art, Bauform bauform);

} // namespace tarvel
