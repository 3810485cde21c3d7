// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program leaves behind when a signal ends it (SIGTERM, SIGHUP,
// SIGINT), and the private runtime folder Qt asks for. Plain C++ and POSIX.

#include <optional>
#include <string>

namespace tarvel {

// While it lives, a signal that ends the program first removes `pfad`: a
// file, or an empty folder; then the program ends by that signal as before.
// A signal the program was started to ignore stays ignored.
class BeiAbbruchEntfernt {
public:
    enum class Art { Datei, Ordner };
    BeiAbbruchEntfernt(const std::string& pfad, Art art);
    ~BeiAbbruchEntfernt();
    BeiAbbruchEntfernt(const BeiAbbruchEntfernt&) = delete;
    BeiAbbruchEntfernt& operator=(const BeiAbbruchEntfernt&) = delete;

private:
    int m_platz;  // -1: the path did not fit
};

// Without XDG_RUNTIME_DIR (unset or empty) Qt warns and guesses a folder:
// this makes one of the program's own (0700, in the temporary folder), sets
// the variable to it and removes it again at the end, also at a signal's.
// Create it before QApplication or any of Qt's platform set-up.
class EigenerLaufzeitordner {
public:
    EigenerLaufzeitordner();
    ~EigenerLaufzeitordner();
    EigenerLaufzeitordner(const EigenerLaufzeitordner&) = delete;
    EigenerLaufzeitordner& operator=(const EigenerLaufzeitordner&) = delete;

private:
    std::string m_pfad;  // empty: one was set, or none could be made
    std::optional<BeiAbbruchEntfernt> m_abbruch;
};

} // namespace tarvel
