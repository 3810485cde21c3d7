// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line read into a plain description of what to do,
// before any application object exists: answer --help or --version, start
// the window, or compute (one loop, or a table of loops). Reading carries
// nothing out; Rechenaufruf does, and main starts the window. Qt Core
// alone, so that the fuzz build without the windows reads it as the program
// does.

#include "Abnahme.h"
#include "Erkennungsrechnung.h"
#include "Kanalrechnung.h"
#include "Optionstabelle.h"
#include "Schleifenrechnung.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tarvel {

// The program's exit codes, the one list; --help, the manual page and the
// README tell them.
enum Exitcode : int {
    Gerechnet = 0,         // every loop computed; help or version given; the window closed
    MitMeldung = 1,        // a loop gave a message, or a file or standard output failed
    FalscherAufruf = 2,    // a call that cannot be carried out
    KeineOberflaeche = 3,  // a window was wanted, and no graphical desktop can be reached
};

enum class Auskunft {
    Hilfe,
    Version
};

// A call that cannot be carried out: why, for the heading of the help.
struct Aufruffehler {
    QString meldung;
};

// A window was wanted, and no graphical desktop can be reached.
struct OhneOberflaeche {};

struct FensterStarten {};

// The loop sheet asked for with --pdf, and what goes on it beside the loop.
struct Blattoptionen {
    QString pfad;  // "-": standard output
    QString einbauort;
    Abnahme abnahme;
};

// One loop. Its number texts are options as typed, each one read as a
// number with '.' as the decimal separator.
struct Schleifenauftrag {
    Schleifeneingabe eingabe;
    // Set: several of the rectangular loop on one detector channel.
    std::optional<Kanaleingabe> kanal;
    // Set: what a bicycle and a vehicle do to the loop; at most one vehicle,
    // its kind Fahrzeugart::Eigenes.
    std::optional<Erkennungseingabe> erkennung;
    bool json = false;
    std::optional<Blattoptionen> blatt;
};

// A table of loops, read from this file; "-": standard input.
struct Tabellenauftrag {
    QString datei;
    // Set: the site's record as one PDF, to this file.
    std::optional<QString> pdf;
    QString einbauort;  // the site, where a row names none
};

using Aufruf = std::variant<Auskunft, Aufruffehler, OhneOberflaeche, FensterStarten, Schleifenauftrag, Tabellenauftrag>;

// arguments as in main's argv, the program name first.
Aufruf leseKommandozeile(const QStringList& arguments, const QProcessEnvironment& environment);

// The command line's texts.
QString hilfeText();
QString versionText();
// The line of a window wanted without a desktop.
QString ohneOberflaecheText();

// Whether Qt can reach a graphical desktop: the platform chosen by
// -platform or QT_QPA_PLATFORM (a list tried in order), or Qt's default,
// which takes X11 or Wayland from the session.
bool hatGrafischeOberflaeche(const QString& platform, const QString& x11Display,
                              const QProcessEnvironment& environment);

QStringList argumentList(int argc, const char* const* argv);

// The file name that stands for standard input or output.
inline const QString Standardkanal = QStringLiteral("-");

// The separators of numbers on the command line and in its text and JSON.
inline constexpr Separatoren PunktUndKomma{u'.', u','};

} // namespace tarvel
