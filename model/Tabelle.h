// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// CSV tables read and written as a stream, one record at a time, in the
// dialects office programs write. Plain C++: no Qt.
//
// Reading: UTF-8, a byte order mark at the start skipped; lines end in
// CRLF, LF or a lone CR; a cell in double quotes may hold separators, line
// breaks and doubled quotes (RFC 4180), a quote elsewhere is a plain
// character. Lines that hold nothing but separators and blanks are no
// records. Columns are found by their header names in any order: trimmed
// of blanks and tabs, ASCII letters in either case; where two known names
// differ only in case ("D" and "d"), the case tells them apart. A header cell left
// empty names no column; its cells must be empty too. A row with fewer
// cells than the header has empty cells at its end.
//
// Memory stays bounded whatever the input: a record takes at most MaxZeile
// bytes and a cell at most MaxZelle; past either the reader stops with one
// message. Problems of one row (a NUL byte, invalid UTF-8, more cells than
// the header, an unclosed quote) give that row a message and reading goes
// on with the next line. A quoted cell that reaches the cell limit after a
// line break, or the end of the input, is an unclosed quote: reading goes
// on with the line after the one where that quote opened.

#include "Zahlentext.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

inline constexpr std::size_t MaxZeile = std::size_t{64} * 1024;  // bytes of one record, line ends in quotes included
inline constexpr std::size_t MaxZelle = 1024;                    // bytes of one cell as read, quotes removed

// The dialect of a table, taken from its header line. The separator is the
// first ',' or ';' outside quotes in it; a header without either (one
// column) is read with ','. With ',' numbers take the decimal point, with
// ';' the decimal comma (what a German spreadsheet writes). The output goes
// out in the same dialect, with CRLF when the header line ended in CRLF,
// else with LF.
struct Tabellenformat {
    char trenner = ',';
    bool crlf = false;

    char dezimal() const { return trenner == ';' ? ',' : '.'; }
    // For LeseZahl: the decimal separator above; the other one is named as
    // thousands separator, which the reading rules refuse.
    Separatoren zahlen() const { return trenner == ';' ? Separatoren{u',', u'.'} : Separatoren{u'.', u','}; }
};

struct Tabellenspalte {
    std::string name;
    bool pflicht = false;  // a header without it is refused
};

struct Tabellenzeile {
    std::size_t zeile = 0;  // the line where the record starts, from 1
    // One per known column, in the order passed to the reader; nullopt
    // where the header lacks the column. As they stand in the file (not
    // trimmed), valid UTF-8 without NUL, at most MaxZelle bytes.
    std::vector<std::optional<std::string>> zellen;
    // Not empty: the row could not be read, and this sentence names file,
    // line and column and says why. The cells are then empty.
    std::string meldung;
};

// Fills up to `groesse` bytes at `ziel` and returns how many: 0 at the end
// of the input, below 0 for a read error. Fewer bytes than asked for are
// fine (a pipe); the reader asks again only when it needs more.
using Tabellenquelle = std::function<std::ptrdiff_t(char* ziel, std::size_t groesse)>;

// A source reading the stream's buffer: whatever it holds, or waits for at
// least one byte. The stream stays the caller's and must outlive the source.
Tabellenquelle QuelleAus(std::istream& ein);

// A cell without the spaces and tabs around it.
std::string_view getrimmt(std::string_view text);

class Tabellenleser {
public:
    // `datei` is how messages name the table. The known columns' names must
    // differ.
    Tabellenleser(Tabellenquelle quelle, std::string datei, std::vector<Tabellenspalte> spalten);

    // Reads the header line. False when the table is refused or cannot be
    // read; abbruch() then says why.
    bool leseKopf();
    const Tabellenformat& format() const { return m_format; }
    // Whether the header holds the known column at this index.
    bool hat(std::size_t spalte) const;

    // The next record into `zeile` (its storage is reused). False at the end
    // of the table, or when reading stopped: then abbruch() says why.
    bool naechste(Tabellenzeile& zeile);

    // Why reading stopped; empty while it goes on or once the end was read.
    const std::string& abbruch() const { return m_abbruch; }

private:
    enum class Zustand {
        ZellAnfang,
        Offen,
        Zitat,
        ZitatEnde
    };
    enum class Problem {
        Keins,
        Nul,
        OhneName,
        OffenesZitat
    };
    enum class Ende {
        Satz,
        Dateiende,
        Abbruch
    };
    // After one byte: go on, the record ended (perhaps blank), it ended
    // with an unclosed quote, nothing more came, reading stopped.
    enum class Schritt {
        Weiter,
        SatzEnde,
        OffenesZitat,
        Dateiende,
        Abbruch
    };

    // The record being read.
    struct Satz {
        std::size_t zeile = 0;
        std::size_t zellen = 0;
        bool nichtLeer = false;  // a byte other than blank, tab or quote came
        Problem problem = Problem::Keins;
        std::size_t problemZeile = 0;
        std::size_t problemSpalte = 0;

        Zustand zustand = Zustand::ZellAnfang;
        std::size_t spalte = 0;
        std::size_t laenge = 0;  // of the current cell
        bool zelleNichtLeer = false;
        std::string* ziel = nullptr;  // where the current cell goes, if anywhere
        std::size_t zitatZeile = 0;
        // Where reading goes on when a quote proves unclosed: after the first
        // line end inside the quoted cell, as an offset from the record's start.
        std::size_t weiterBei = 0;
        bool weiterNachCR = false;
        bool vorherCR = false;
    };

    bool fuelle();
    int naechstesByte();
    void ueberspringeBom();
    Ende leseSatz();
    void beginneSatz();
    Schritt amDateiende();
    Schritt nimm(int c);
    Schritt imZitat(int c, bool zeilenende);
    Schritt ausserhalb(int c, bool zeilenende);
    Schritt zellByte(int c);
    bool istTrenner(int c);
    void zellEnde(bool weitereZelle);
    void zitatOffen();
    void setzeProblem(Problem problem);
    std::string* zielFuer(std::size_t spalte);
    bool ordneSpalten();
    std::string spaltenAngabe(std::size_t spalte) const;
    std::string satzMeldung() const;
    void stoppe(std::string meldung);

    Tabellenquelle m_quelle;
    std::string m_datei;
    std::vector<Tabellenspalte> m_spalten;
    Tabellenformat m_format;
    bool m_trennerBekannt = false;

    std::vector<char> m_puffer;  // the current record from its start, and what was read after it
    std::size_t m_pos = 0;
    std::size_t m_ende = 0;
    std::size_t m_satzAnfang = 0;
    bool m_quelleZuEnde = false;
    bool m_lesefehler = false;
    bool m_crOffen = false;  // a record ended with CR: an LF right after it belongs to that line end

    std::size_t m_zeile = 1;
    Satz m_satz;
    Tabellenzeile* m_datensatz = nullptr;  // null while the header is read
    std::vector<std::string> m_kopf;       // the header's cells while it is read
    std::vector<int> m_zuordnung;          // per column of the file: the known column, or -1 for an unnamed one
    std::vector<bool> m_vorhanden;         // per known column
    bool m_kopfGelesen = false;
    bool m_gestoppt = false;
    std::string m_abbruch;
};

// Writes the rows of a table, cell by cell, into a buffer the caller empties
// (so a failed write is the caller's to see). Text cells are put in quotes
// when they hold the separator, a quote, CR or LF, quotes doubled; a text
// that a spreadsheet would take for a formula (its first character after
// any blanks being '=', '+', '-', '@', tab or CR) gets an apostrophe in
// front, inside quotes. No NUL and no invalid UTF-8 is written: each
// becomes U+FFFD.
class Tabellenschreiber {
public:
    explicit Tabellenschreiber(Tabellenformat format)
        : m_format(format) {}

    void text(std::string_view utf8);
    void text(std::u16string_view text);
    // A number written with '.' or the table's decimal separator, an
    // optional leading sign and an exponent; it goes out with the table's
    // decimal separator, as a number. Anything else is written as text.
    void zahl(std::string_view zahl);
    // The shortest text that reads back as the same double; an infinity or
    // NaN is an empty cell.
    void zahl(double wert);
    void zeilenende();

    const std::string& ausgabe() const { return m_ausgabe; }
    void leere() { m_ausgabe.clear(); }
    const Tabellenformat& format() const { return m_format; }

private:
    void zellAnfang();

    Tabellenformat m_format;
    std::string m_ausgabe;
    bool m_zeilenAnfang = true;
};

}  // namespace tarvel
