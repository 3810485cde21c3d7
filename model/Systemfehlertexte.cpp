// SPDX-License-Identifier: GPL-3.0-or-later
#include "Systemfehlertexte.h"

#include <array>
#include <cerrno>

namespace tarvel {

namespace {

// Turns error numbers and file kinds into German phrases for messages. A number is looked up in
// one constant table, and one without a row is shown as a number; the sentence about standard
// output builds on that lookup but words a bad descriptor itself. File kinds have a switch of
// their own. No state is kept between calls.
struct Text {
    int fehlernummer;
    const char* text;
};

constexpr std::array Texte{
    Text{ENOENT, "Datei oder Ordner nicht gefunden"},
    Text{EACCES, "keine Berechtigung"},
    Text{EPERM, "Vorgang nicht erlaubt"},
    Text{ENOSPC, "kein Platz mehr auf dem Datenträger"},
    Text{EDQUOT, "das Speicherkontingent (Quota) ist erschöpft"},
    Text{EROFS, "der Datenträger ist schreibgeschützt"},
    Text{EISDIR, "das ist ein Ordner"},
    Text{ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
    Text{EEXIST, "eine Datei dieses Namens gibt es schon"},
    Text{EIO, "Ein-/Ausgabefehler des Datenträgers"},
    Text{ENAMETOOLONG, "der Name ist zu lang"},
    Text{ELOOP, "zu viele symbolische Verknüpfungen hintereinander"},
    Text{EMFILE, "zu viele offene Dateien"},
    Text{ENFILE, "zu viele offene Dateien im System"},
    Text{EFBIG, "die Datei wird zu groß"},
    Text{EPIPE, "der Empfänger hat die Pipe geschlossen"},
    Text{EBADF, "ungültiger Dateideskriptor"},
    Text{ENOMEM, "nicht genug Speicher"},
};

} // namespace

std::string systemfehlerText(int fehlernummer)
{
    // The first matching row wins, so a second row for the same number would have no effect.
    for (const Text& text : Texte)
        if (text.fehlernummer == fehlernummer)
            return text.text;
    return "Systemfehler Nr. " + std::to_string(fehlernummer);
}

std::string standardausgabeNichtGeschrieben(int fehlernummer)
{
    // Closed by the caller, or open for reading only.
    const std::string grund =
        fehlernummer == EBADF ? "sie ist nicht zum Schreiben geöffnet" : systemfehlerText(fehlernummer);
    return "Die Standardausgabe kann nicht geschrieben werden: " + grund + ".";
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view keineGewoehnlicheDatei(Dateiart art)
{
    // Andere and a value outside the enumerators both leave the switch and get the general
    // sentence below.
    switch (art) {
    case Dateiart::Geraet:
        return "das ist ein Gerät, keine gewöhnliche Datei";
    case Dateiart::Fifo:
        return "das ist eine benannte Pipe (FIFO), keine gewöhnliche Datei";
    case Dateiart::Socket:
        return "das ist ein Socket, keine gewöhnliche Datei";
    case Dateiart::Andere:
        break;
    }
    return "das ist keine gewöhnliche Datei";
}

} // namespace tarvel
