// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the operating system reports, in German, to stand after a colon in
// a German sentence: the error numbers (errno) the program meets in its
// writes and reads, and why a file is not written over.

#include <string>
#include <string_view>

namespace tarvel {

// The German text of an error number: "kein Platz mehr auf dem
// Datenträger". An error without a text of its own gives its number.
std::string systemfehlerText(int fehlernummer);

// "Die Standardausgabe kann nicht geschrieben werden: <Grund>."
std::string standardausgabeNichtGeschrieben(int fehlernummer);

// A file that is not a regular one, by its kind (a folder has its error number).
enum class Dateiart {
    Geraet,
    Fifo,
    Socket,
    Andere,
};
std::string_view keineGewoehnlicheDatei(Dateiart art);

namespace systemmeldung {
inline constexpr std::string_view VerknuepfungOhneZiel = "die symbolische Verknüpfung zeigt auf keine Datei";
inline constexpr std::string_view KeinDateiname = "kein Dateiname angegeben";
inline constexpr std::string_view DateiSchreibgeschuetzt = "die Datei ist schreibgeschützt";
} // namespace systemmeldung

} // namespace tarvel
