// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Carrying out a command line without a window and without a display:
// help and version, a wrong call, one loop (as text, as JSON, and as a loop
// sheet), or a table of loops read, computed and written one row at a time.
// Everything goes out through an Ausgabe as it is made, and every call ends
// in an exit code of the one list (ui/Kommandozeile). Numbers in the text,
// JSON and table output take '.' (a table's own dialect aside), whatever
// the regional settings, so a script gives the same answer everywhere.
// Qt Core alone: the sheet is written by the Blattschreiber passed in.

#include "Kanalrechnung.h"
#include "Kommandozeile.h"
#include "Schleifenrechnung.h"
#include "Spulenmodell.h"
#include "Tabelle.h"

#include <QJsonObject>
#include <QtGlobal>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Where a command line writes: standard output and error in the program,
// memory in the fuzz target.
class Ausgabe {
public:
    Ausgabe() = default;
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;
    virtual ~Ausgabe() = default;

    // To standard output. False when the write failed, or one before it:
    // then the reason was said on standard error, and nothing more goes out.
    virtual bool aus(std::string_view daten) = 0;
    // Lines to standard error, each ending in '\n'.
    virtual void fehler(std::string_view zeilen) = 0;
};

// The program's standard output and error, every write checked; a failed
// one on standard output is said in one line on standard error.
class Standardkanaele final : public Ausgabe {
public:
    bool aus(std::string_view daten) override;
    void fehler(std::string_view zeilen) override;

private:
    bool m_fehlgeschlagen = false;
};

class Speicherausgabe final : public Ausgabe {
public:
    bool aus(std::string_view daten) override;
    void fehler(std::string_view zeilen) override;

    std::string standardausgabe;
    std::string standardfehler;
};

// Keeps Qt's own messages off the command line's output while it lives:
// Qt's platform set-up for a sheet warns without XDG_RUNTIME_DIR, which is
// no fault of a command line. A fatal message still goes out, as Qt aborts
// after it.
class QtMeldungenAus {
public:
    QtMeldungenAus();
    ~QtMeldungenAus();
    QtMeldungenAus(const QtMeldungenAus&) = delete;
    QtMeldungenAus& operator=(const QtMeldungenAus&) = delete;

private:
    QtMessageHandler m_vorher;
};

// Writes the sheet a loop's call asks for; returns the exit code. In the
// program the PDF writer (ui/Blattaufruf); it may write nothing.
using Blattschreiber = std::function<int(const Schleifenauftrag& auftrag, Ausgabe& ausgabe)>;

// Carries out the call and returns its exit code. A window to start is no
// call for here: nothing is done. A failure of any kind ends in a message
// and an exit code, never in an exception.
int fuehreAus(const Aufruf& aufruf, Ausgabe& ausgabe, const Blattschreiber& blatt);

// One loop: its text or JSON, then its sheet.
int rechneAuftrag(const Schleifenauftrag& auftrag, Ausgabe& ausgabe, const Blattschreiber& blatt);

// A table from its bytes, `datei` naming it in messages: the header, then
// each row read, computed and written before the next one is read.
int rechneTabelle(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe);

// A loop typed into a freshly opened coil window with these separators,
// each '.' of its number texts typed as the decimal separator, and computed
// by its button: "L = ?" with n given, the turns search without.
// With a channel, its values from the loop so computed, the gap typed so too.
struct GerechneteSchleife {
    Spulenmodell fenster;  // as typed, before the button
    Schleifenergebnis ergebnis;
    std::optional<Kanalergebnis> kanal;
};
GerechneteSchleife rechneEingabe(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                 const std::optional<Kanaleingabe>& kanal = std::nullopt);

// Whether the loop counts as computed for the exit code: no message, and
// not a count the exact computation finds no use for (no count up to 1000
// reaches 120 µH there).
bool gerechnet(const Schleifenergebnis& ergebnis);
// And its channel, where one is asked for, has its values.
bool gerechnet(const GerechneteSchleife& schleife);

// The results as JSON: plain numbers, null where there is none, and the
// inputs as the fields show them in "eingaben".
QJsonObject alsJson(const GerechneteSchleife& schleife);
// The results as lines of "label: value", the messages and warnings in words;
// a channel's after the loop's.
QString alsText(const Schleifenergebnis& ergebnis);
QString alsText(const GerechneteSchleife& schleife);

} // namespace tarvel
