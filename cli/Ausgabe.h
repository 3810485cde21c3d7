// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line's output channels, and the user's texts made fit to
// stand on a terminal.

#include <QString>
#include <QtGlobal>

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
// one on standard output is said in one line on standard error. What goes
// to standard error is made displayable line by line.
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
// what Qt's platform set-up for a sheet may warn of is no fault of a
// command line. A fatal message still goes out, as Qt aborts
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

// A text from the user's file or command line as it may stand on a
// terminal, by the model's one rule (Utf.h): control and format characters
// as U+FFFD, and a long text cut after `hoechstens` characters.
QString anzeigbar(const QString& text, qsizetype hoechstens = 200);
// A reason that quotes the user's cells, cut only where it is very long.
QString anzeigbar(std::u16string_view text);

} // namespace tarvel
