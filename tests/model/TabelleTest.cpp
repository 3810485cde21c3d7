// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeldungTestSupport.h"
#include "Tabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarvel;

namespace {

// The flag marks a column the header must have; the others may be absent. The order here fixes the
// index of each cell in a record, whatever order the header uses, so F is found at index 4 even in
// a table with only form and F.
const std::vector<Tabellenspalte> Spalten = {
    {"form", true}, {"S1"}, {"S2"}, {"D"}, {"F"}, {"S"}, {"n"}, {"zuleitung"},
};

// As a piece size this sets no limit, leaving only the reader's buffer and the remaining text to
// decide how much is handed over.
constexpr std::size_t Ganz = std::numeric_limits<std::size_t>::max();

// Serves the text in pieces of at most `stueck` bytes, as a pipe would.
Tabellenquelle inStuecken(std::string text, std::size_t stueck)
{
    // The lambda owns the text and its position, and is mutable so that each call goes on where
    // the last one ended. Once the text is used up it returns 0, which the reader takes as the end
    // of the input.
    return [text = std::move(text), stueck, pos = std::size_t{0}](char* ziel, std::size_t groesse) mutable {
        const std::size_t n = std::min({groesse, stueck, text.size() - pos});
        std::memcpy(ziel, text.data() + pos, n);
        pos += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

// A whole table flattened into strings, so that a test can compare records, messages and the
// reason for stopping at once.
struct Gelesen {
    // Keeps its default value when the header is refused, so it says nothing about such a table.
    Tabellenformat format;
    std::vector<std::string> zeilen;  // "2 form=rechteck S1=1000", "3 ! <message>"
    std::string abbruch;
};

// Runs the reader as its callers must: header first, records only if the header was accepted, and
// the reason for stopping last.
Gelesen lies(Tabellenquelle quelle, const std::vector<Tabellenspalte>& spalten = Spalten)
{
    Tabellenleser leser(std::move(quelle), "t.csv", spalten);
    Gelesen gelesen;
    if (leser.leseKopf()) {
        gelesen.format = leser.format();
        Tabellenzeile zeile;
        while (leser.naechste(zeile)) {
            std::string text = std::to_string(zeile.zeile);
            // A record with a message is a bad row, not the end: the loop goes on, and later rows
            // are still expected. Its cells are left out of the text, since only the message
            // counts.
            if (!zeile.meldung.empty())
                text += " ! " + zeile.meldung;
            for (std::size_t k = 0; k < spalten.size(); ++k) {
                // Whether a cell exists depends on the header alone. A column missing from the
                // header gives no value, while an empty cell or a short row gives an empty string,
                // which shows up as "S1=".
                EXPECT_EQ(zeile.zellen[k].has_value(), leser.hat(k));
                if (zeile.zellen[k] && zeile.meldung.empty())
                    text += " " + spalten[k].name + "=" + *zeile.zellen[k];
            }
            gelesen.zeilen.push_back(text);
        }
    }
    // naechste returns false both at the end and when reading is abandoned; only this text tells
    // the two apart.
    gelesen.abbruch = leser.abbruch();
    return gelesen;
}

Gelesen lies(const std::string& text, std::size_t stueck = Ganz)
{
    return lies(inStuecken(text, stueck));
}

// A text that holds NUL bytes, as written.
template <std::size_t N>
std::string mitNul(const char (&text)[N])
{
    // The explicit length keeps NUL bytes inside the text, where a plain conversion would stop at
    // the first one. N - 1 leaves out the terminator of the literal.
    return std::string(text, N - 1);
}

std::string mal(std::string_view teil, std::size_t anzahl)
{
    std::string text;
    for (std::size_t i = 0; i < anzahl; ++i)
        text += teil;
    return text;
}

// An unclosed quote on line 2, and after it more rows than the cell limit
// lets the quoted cell take.
std::string offenesZitatVorVielenZeilen()
{
    // Each row has 14 bytes, so 200 of them make 2800, well past the cell limit of 1 KiB. The
    // quoted cell therefore meets the limit before the end of the input, and the reader has to go
    // back and deliver all the rows it had swallowed.
    return "form,n\nrechteck,\"1\n" + mal("rund,12345678\n", 200);
}

std::vector<std::string> vieleRunde(std::size_t ab)
{
    std::vector<std::string> zeilen = {"2 ! Tabelle 't.csv', Zeile 2: Anführungszeichen nicht geschlossen."};
    for (std::size_t i = 0; i < 200; ++i)
        zeilen.push_back(std::to_string(ab + i) + " form=rund n=12345678");
    return zeilen;
}

// An input and what reading it must give. Rows and a reason for stopping can occur together, when
// a table is abandoned after some good records.
struct DialektFall {
    const char* name;
    std::string eingabe;
    // Separator and line end are what the reader should detect from the input; they are not passed
    // to it.
    char trenner;
    bool crlf;
    std::vector<std::string> zeilen;
    std::string abbruch = {};  // empty: read to the end
};

class Dialekte : public testing::TestWithParam<DialektFall> {};

// Each table read whole, and once more a byte at a time and in pieces of
// three as from a pipe: the same records and messages every time.
TEST_P(Dialekte, ReadsTheRecordsAndMessages)
{
    const DialektFall& fall = GetParam();
    // Small pieces split byte order marks, CRLF pairs, doubled quotes and UTF-8 sequences between
    // two reads, which is where a reader that looks only at its current buffer would go wrong.
    for (const std::size_t stueck : {Ganz, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE("pieces of " + std::to_string(stueck));
        const Gelesen gelesen = lies(fall.eingabe, stueck);
        EXPECT_EQ(gelesen.zeilen, fall.zeilen);
        EXPECT_EQ(gelesen.abbruch, fall.abbruch);
        // A refused header has no format worth comparing, and it shows as a reason for stopping
        // with no rows. A table abandoned at its first record looks the same and is skipped too.
        if (fall.abbruch.empty() || !gelesen.zeilen.empty()) {
            EXPECT_EQ(gelesen.format.trenner, fall.trenner);
            EXPECT_EQ(gelesen.format.crlf, fall.crlf);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Dialekte,
    testing::Values(
        DialektFall{"documented_comma_header",
                    "form,S1,S2,D,F,S,n,zuleitung\nrechteck,1000,2000,,0.5,2,5,100\nrund,,,1500,,,,\n", ',', false,
                    {"2 form=rechteck S1=1000 S2=2000 D= F=0.5 S=2 n=5 zuleitung=100",
                     "3 form=rund S1= S2= D=1500 F= S= n= zuleitung="}},
        DialektFall{"semicolon_with_decimal_comma", "form;S1;S2;F\nrechteck;1000;2000;0,5\n", ';', false,
                    {"2 form=rechteck S1=1000 S2=2000 F=0,5"}},
        DialektFall{"other_order_any_case_blanks_around_names", " N ;zuleitung;\tForm ;s2;S1\n5;100;rechteck;2000;1000\n",
                    ';', false, {"2 form=rechteck S1=1000 S2=2000 n=5 zuleitung=100"}},
        DialektFall{"quoted_cells_keep_separators_quotes_and_line_breaks",
                    "\"form\";\"F\";\"S1\"\n\"rechteck\";\"0,5\";\"1;\"\"2\"\"\r\nx\"\nrund;5\"; 7 \n", ';', false,
                    {"2 form=rechteck S1=1;\"2\"\r\nx F=0,5", "4 form=rund S1= 7  F=5\""}},
        DialektFall{"bom_and_crlf", "\xEF\xBB\xBF" "form,S1\r\nrechteck,1\r\n\r\nrund,2\r\n", ',', true,
                    {"2 form=rechteck S1=1", "4 form=rund S1=2"}},
        DialektFall{"cr_only_line_ends", "form;S1\rrechteck;1\rrund;2\r", ';', false,
                    {"2 form=rechteck S1=1", "3 form=rund S1=2"}},
        DialektFall{"blank_lines_and_separator_only_lines_are_no_records", "\nform;S1\n\n;;\n \t\n\"\";\nrund;2",
                    ';', false, {"7 form=rund S1=2"}},
        DialektFall{"header_of_one_column_reads_with_comma", "form\nrund\n", ',', false, {"2 form=rund"}},
        DialektFall{"short_row_has_empty_cells_at_its_end", "form,S1,S2\nrechteck\n", ',', false,
                    {"2 form=rechteck S1= S2="}},
        DialektFall{"row_with_more_cells_than_the_header", "form,S1\nrechteck,1,2\nrund,3\n", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2: 3 Zellen, aber nur 2 Spalten in der Kopfzeile.",
                     "3 form=rund S1=3"}},
        DialektFall{"nul_byte", mitNul("form,S1\nrechteck,1\0\nrund,2\n"), ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2, Spalte 'S1': die Zelle enthält ein NUL-Zeichen.",
                     "3 form=rund S1=2"}},
        DialektFall{"invalid_utf8", "form,S1\nrechteck,\xC3\x28\nrund,\xC3\xA4\n", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2, Spalte 'S1': die Zelle ist kein gültiges UTF-8.",
                     "3 form=rund S1=\xC3\xA4"}},
        DialektFall{"unclosed_quote_up_to_the_end_goes_on_after_its_line",
                    "form,S1\nrechteck,\"1\nrund,2\r\nrund,3\n", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2: Anführungszeichen nicht geschlossen.", "3 form=rund S1=2",
                     "4 form=rund S1=3"}},
        DialektFall{"unclosed_quote_up_to_the_cell_limit_goes_on_after_its_line", offenesZitatVorVielenZeilen(), ',',
                    false, vieleRunde(3)},
        DialektFall{"unclosed_quote_on_the_last_line", "form,S1\nrund,\"2", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2: Anführungszeichen nicht geschlossen."}},
        DialektFall{"unclosed_quote_named_at_its_own_line", "form,S1\n\"a\nb\",\"c\nrund,1\n", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 3: Anführungszeichen nicht geschlossen.", "4 form=rund S1=1"}},
        DialektFall{"unnamed_column_takes_no_values", "form,S1,\nrechteck,1,\nrund,2,x\n", ',', false,
                    {"2 form=rechteck S1=1",
                     "3 ! Tabelle 't.csv', Zeile 3, Spalte 3: Wert in einer Spalte ohne Namen."}},
        DialektFall{"cell_at_the_limit", "form,S1\nrund," + mal("7", MaxZelle) + "\n", ',', false,
                    {"2 form=rund S1=" + mal("7", MaxZelle)}},
        DialektFall{"line_at_the_limit", "form,S1\nrund" + mal(",", MaxZeile - 4) + "\n", ',', false,
                    {"2 ! Tabelle 't.csv', Zeile 2: 65533 Zellen, aber nur 2 Spalten in der Kopfzeile."}},
        // Refusals: reading stops with one sentence.
        DialektFall{"unknown_column", "form,S1,Bemerkung\nrund,1,x\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 3: unbekannte Spalte 'Bemerkung'."},
        DialektFall{"unknown_columns", "\nform;Preis;S1;Ort\n", ';', false, {},
                    "Tabelle 't.csv', Zeile 2: unbekannte Spalten 'Preis' (Spalte 2) und 'Ort' (Spalte 4)."},
        DialektFall{"many_unknown_columns_five_named", "form;Ä1;b;c;e;g;h;i\n", ';', false, {},
                    "Tabelle 't.csv', Zeile 1: unbekannte Spalten 'Ä1' (Spalte 2), 'b' (Spalte 3), 'c' (Spalte 4), "
                    "'e' (Spalte 5), 'g' (Spalte 6) und 2 weitere."},
        DialektFall{"long_unknown_column_name_cut_short", "form;Bemerkung zur Schleife an der Einfahrt Nord, Tor 3\n", ';',
                    false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 2: unbekannte Spalte 'Bemerkung zur Schleife an der Einfahrt N…'."},
        DialektFall{"unknown_column_name_made_harmless", "form,\"a\x1B[2Jb\"\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 2: unbekannte Spalte 'a\xEF\xBF\xBD[2Jb'."},
        DialektFall{"header_of_the_other_dialect_separator_inside_a_name", "form;S1,S2\n", ';', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 2: unbekannte Spalte 'S1,S2'."},
        DialektFall{"required_column_missing", "S1,S2\n1,2\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 1: die Spalte 'form' fehlt."},
        DialektFall{"column_twice", "form,S1,s1\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 3: die Spalte 's1' steht schon in Spalte 2."},
        DialektFall{"empty", "", ',', false, {}, "Tabelle 't.csv' ist leer."},
        DialektFall{"utf16_le_said_how_to_save", "\xFF\xFE" "f", ',', false, {},
                    "Tabelle 't.csv' ist UTF-16-Text (etwa „Unicode-Text“ einer Tabellenkalkulation): bitte als "
                    "„CSV UTF-8“ speichern, mit Komma oder Semikolon getrennt."},
        DialektFall{"utf16_be_said_how_to_save", "\xFE\xFF", ',', false, {},
                    "Tabelle 't.csv' ist UTF-16-Text (etwa „Unicode-Text“ einer Tabellenkalkulation): bitte als "
                    "„CSV UTF-8“ speichern, mit Komma oder Semikolon getrennt."},
        DialektFall{"only_bom_and_blank_lines", "\xEF\xBB\xBF\r\n;\r\n", ',', false, {}, "Tabelle 't.csv' ist leer."},
        DialektFall{"nul_in_the_header", mitNul("form,S\0" "1\n"), ',', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 2: die Zelle enthält ein NUL-Zeichen."},
        DialektFall{"invalid_utf8_in_the_header", "form,S\xFF\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 1, Spalte 2: die Zelle ist kein gültiges UTF-8."},
        DialektFall{"cell_over_the_limit", "form,S1\nrund,1\nrund," + mal("7", MaxZelle + 1) + "\nrund,2\n", ',', false,
                    {"2 form=rund S1=1"}, "Tabelle 't.csv', Zeile 3, Spalte 'S1': Zelle länger als 1 KiB, Lesen abgebrochen."},
        DialektFall{"line_over_the_limit", "form,S1\nrund" + mal(",", MaxZeile - 3) + "\nrund,2\n", ',', false, {},
                    "Tabelle 't.csv', Zeile 2: Zeile länger als 64 KiB, Lesen abgebrochen."}),
    ByName{});

// The separator decides the decimal sign: a semicolon table reads 0,5 and a comma table 0.5. The
// other sign is an error in each and is not quietly accepted.
TEST(Tabelle, NumbersReadWithTheDialectsDecimalSeparator)
{
    for (const auto& [kopf, zelle, wert] : {std::tuple{"form;F", "0,5", 0.5}, std::tuple{"form,F", "0.5", 0.5}}) {
        // Character 4 of the header is the separator right after "form", so the row is built with
        // the same one.
        Tabellenleser leser(inStuecken(std::string(kopf) + "\nrund" + kopf[4] + zelle + "\n", Ganz), "t.csv", Spalten);
        ASSERT_TRUE(leser.leseKopf());
        Tabellenzeile zeile;
        ASSERT_TRUE(leser.naechste(zeile));
        EXPECT_EQ(LeseZahl(NachUtf16(*zeile.zellen[4]), leser.format().zahlen()), wert);
    }
    // Checks the number format alone, with no table read, by naming the separator directly.
    EXPECT_FEHLER(LeseZahl(u"0.5", Tabellenformat{';'}.zahlen()), "'0.5' ist kein gültiger Gleitkommawert");
    EXPECT_FEHLER(LeseZahl(u"0,5", Tabellenformat{','}.zahlen()), "'0,5' ist kein gültiger Gleitkommawert");
}

// A record goes out as soon as its line has ended, without waiting for the
// next one: a table typed into a pipe gets its rows one by one.
TEST(Tabelle, RecordWithoutWaitingForTheNextLine)
{
    // The pieces end at the awkward places: the second with a CR whose LF only arrives with the
    // third. The record must go out at the CR, and the late LF must count neither as a blank line
    // nor as a line of its own.
    const std::vector<std::string> stuecke = {"form,S1\r\n", "rund,1\r", "\nrund,2\r"};
    std::size_t gegeben = 0;
    Tabellenleser leser(
        [&](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
            // Another request here means that the reader wanted to see past a finished line; at a
            // real pipe it would block while the user waits for the row.
            if (gegeben == stuecke.size()) {
                ADD_FAILURE() << "asked for more than was typed";
                return 0;
            }
            const std::string& stueck = stuecke[gegeben++];
            EXPECT_GE(groesse, stueck.size());
            std::memcpy(ziel, stueck.data(), stueck.size());
            return static_cast<std::ptrdiff_t>(stueck.size());
        },
        "-", Spalten);
    ASSERT_TRUE(leser.leseKopf());
    // Settled by the end of the header line; the lone CR after the last row does not change it.
    EXPECT_TRUE(leser.format().crlf);
    Tabellenzeile zeile;
    ASSERT_TRUE(leser.naechste(zeile));
    EXPECT_EQ(*zeile.zellen[1], "1");
    // Two pieces were enough for the first record, so the reader did not look for the LF before
    // delivering it.
    EXPECT_EQ(gegeben, 2u);
    ASSERT_TRUE(leser.naechste(zeile));
    EXPECT_EQ(*zeile.zellen[1], "2");
    EXPECT_EQ(zeile.zeile, 3u);
}

TEST(Tabelle, ReadErrorStopsWithTheLine)
{
    bool erstes = true;
    const Gelesen gelesen = lies([&](char* ziel, std::size_t) -> std::ptrdiff_t {
        // exchange returns the old value and clears the flag, so the first call delivers data and
        // every later one fails.
        if (!std::exchange(erstes, false))
            return -1;
        std::memcpy(ziel, "form\nrund\nrech", 14);
        return 14;
    });
    EXPECT_EQ(gelesen.zeilen, std::vector<std::string>{"2 form=rund"});
    EXPECT_EQ(gelesen.abbruch, "Tabelle 't.csv', Zeile 3: Lesefehler, Lesen abgebrochen.");
}

// 100 MB without a line end, or without a separator: refused once the limit
// is passed, having read little more than the limit.
TEST(Tabelle, EndlessInputRefusedAfterTheLimit)
{
    // The two fillings reach different limits: commas keep every cell empty and the line grows,
    // while sevens grow a single cell, which meets its smaller limit first.
    struct Fall {
        const char* name;
        std::string kopf;
        char fuellung;
        std::size_t grenze;
        std::string abbruch;
    };
    for (const Fall& fall : {
             Fall{"cells", "form,S1\nrund,", ',', MaxZeile,
                  "Tabelle 'gross.csv', Zeile 2: Zeile länger als 64 KiB, Lesen abgebrochen."},
             Fall{"one_cell", "form,S1\nrund,", '7', MaxZelle,
                  "Tabelle 'gross.csv', Zeile 2, Spalte 'S1': Zelle länger als 1 KiB, Lesen abgebrochen."},
         }) {
        SCOPED_TRACE(fall.name);
        // The source does end, so a reader without a limit would fail the test instead of running
        // forever.
        constexpr std::size_t Gesamt = 100'000'000;
        std::size_t gelesen = 0;
        Tabellenleser leser(
            [&](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
                const std::size_t n = std::min(groesse, Gesamt - gelesen);
                // gelesen + i is the position in the whole input: the bytes come from the opening
                // text as long as it lasts, then from the filling.
                for (std::size_t i = 0; i < n; ++i)
                    ziel[i] = gelesen + i < fall.kopf.size() ? fall.kopf[gelesen + i] : fall.fuellung;
                gelesen += n;
                return static_cast<std::ptrdiff_t>(n);
            },
            "gross.csv", Spalten);
        ASSERT_TRUE(leser.leseKopf());
        Tabellenzeile zeile;
        EXPECT_FALSE(leser.naechste(zeile));
        EXPECT_EQ(leser.abbruch(), fall.abbruch);
        // Counts what the source handed out, including anything the reader fetched ahead. The
        // allowance of 64 KiB covers the header and such buffering, so a reader that collects the
        // input first and checks it later fails.
        EXPECT_LE(gelesen, fall.grenze + 64 * 1024);
    }
}

// The input is NUL bytes without a line end. The length is reported and not the NUL, because the
// cell never ends and its content is not judged before that. The column goes by number, as there
// is no header yet to name it.
TEST(Tabelle, DevZeroEndsWithTheCellLimit)
{
    std::ifstream null("/dev/zero", std::ios::binary);
    ASSERT_TRUE(null.is_open());
    Tabellenleser leser(QuelleAus(null), "/dev/zero", Spalten);
    EXPECT_FALSE(leser.leseKopf());
    EXPECT_EQ(leser.abbruch(), "Tabelle '/dev/zero', Zeile 1, Spalte 1: Zelle länger als 1 KiB, Lesen abgebrochen.");
}

TEST(Tabelle, RequiredColumnsMissingNamedTogether)
{
    // Column x is known and present, so what remains wrong is the two required columns, and one
    // sentence has to name both.
    const Gelesen gelesen = lies(inStuecken("x\n1\n", Ganz), {{"x"}, {"a", true}, {"b", true}});
    EXPECT_EQ(gelesen.abbruch, "Tabelle 't.csv', Zeile 1: die Spalten 'a' und 'b' fehlen.");
}

// Two identical names in the list are an error of the calling program, not of the table, so the
// constructor throws and no message is produced for the user.
TEST(Tabelle, KnownColumnsMustDiffer)
{
    EXPECT_THROW(Tabellenleser(inStuecken("", 1), "t.csv", {{"S"}, {"S"}}), std::invalid_argument);
}

// The wire's d and the round loop's D: each header name its own column, and
// a name that matches both only in case (neither spelling) matches neither.
TEST(Tabelle, KnownColumnsDifferingInCaseAreToldApartByIt)
{
    const std::vector<Tabellenspalte> spalten = {{"D"}, {"d"}, {"form"}};
    // d and D match exactly, and FORM finds form because only one known name fits when case is
    // ignored. The result lists D first, since cells follow the order of the known columns and not
    // that of the header.
    const Gelesen beide = lies(inStuecken("d,FORM,D\n0.8,rund,1000\n", Ganz), spalten);
    EXPECT_EQ(beide.abbruch, "");
    EXPECT_EQ(beide.zeilen, std::vector<std::string>{"2 D=1000 d=0.8 form=rund"});
    const Gelesen keine = lies(inStuecken("AB\n1\n", Ganz), {{"Ab"}, {"aB"}});
    EXPECT_EQ(keine.abbruch, "Tabelle 't.csv', Zeile 1, Spalte 1: unbekannte Spalte 'AB'.");
}

// ---- Writing ----------------------------------------------------------------

struct Zelle {
    // Selects the writer's method: Text goes to text(), Zahl to zahl() as a string, Wert to zahl()
    // as a double. For Wert only the number is used, for the others only the string.
    enum Art { Text, Zahl, Wert } art;
    std::string text;
    double wert = 0;
};

Zelle text(std::string t)
{
    return {Zelle::Text, std::move(t)};
}

Zelle zahl(std::string t)
{
    return {Zelle::Zahl, std::move(t)};
}

Zelle wert(double w)
{
    return {Zelle::Wert, {}, w};
}

// The caller gives cells only; the writer places the separators itself and needs zeilenende to
// finish the line.
void schreibe(Tabellenschreiber& schreiber, const std::vector<Zelle>& zellen)
{
    for (const Zelle& zelle : zellen) {
        if (zelle.art == Zelle::Text)
            schreiber.text(zelle.text);
        else if (zelle.art == Zelle::Zahl)
            schreiber.zahl(zelle.text);
        else
            schreiber.zahl(zelle.wert);
    }
    schreiber.zeilenende();
}

// One output line, with its line end included in the expected text, so that the format's CRLF
// setting is tested as well.
struct SchreibFall {
    const char* name;
    Tabellenformat format;
    std::vector<Zelle> zellen;
    std::string zeile;
};

class Schreiben : public testing::TestWithParam<SchreibFall> {};

TEST_P(Schreiben, WritesTheLine)
{
    Tabellenschreiber schreiber(GetParam().format);
    schreibe(schreiber, GetParam().zellen);
    EXPECT_EQ(schreiber.ausgabe(), GetParam().zeile);
}

// The two formats differ in all they control: Komma writes a decimal point and LF, Semikolon a
// decimal comma and CRLF.
constexpr Tabellenformat Komma{','};
constexpr Tabellenformat Semikolon{';', true};

// Text beginning with =, +, -, @, a tab or a CR, or with blanks before such a sign, gets an
// apostrophe and quotes, so that a spreadsheet shows it as text. Numbers are exempt only if they
// are numbers in the dialect: -0,03 passes with the semicolon but is text in the comma table. A
// string such as 1e is no number either, yet starts harmlessly and stays as it is. An infinite
// value becomes an empty cell. Each invalid byte becomes one replacement character, so the three
// bytes ED A0 80 give three.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Schreiben,
    testing::Values(
        SchreibFall{"formula_cells_as_text", Komma,
                    {text("=cmd|' /C calc'!A0"), text("+SUM(1+1)"), text("@SUM(A1)"), text("=HYPERLINK(\"http://x\")")},
                    "\"'=cmd|' /C calc'!A0\",\"'+SUM(1+1)\",\"'@SUM(A1)\",\"'=HYPERLINK(\"\"http://x\"\")\"\n"},
        SchreibFall{"minus_tab_cr_and_blanks_before_a_formula", Semikolon,
                    {text("-2+3"), text("\tx"), text("\rx"), text("  =1")},
                    "\"'-2+3\";\"'\tx\";\"'\rx\";\"'  =1\"\r\n"},
        SchreibFall{"quotes_doubled_separator_and_line_breaks_quoted", Komma,
                    {text("5\" Rohr"), text("a,b"), text("a;b"), text("a\nb"), text("a\rb"), text(""), text(" x ")},
                    "\"5\"\" Rohr\",\"a,b\",a;b,\"a\nb\",\"a\rb\",, x \n"},
        SchreibFall{"semicolon_quotes_its_own_separator", Semikolon, {text("a;b"), text("a,b")}, "\"a;b\";a,b\r\n"},
        SchreibFall{"numbers_untouched_in_the_dialects_decimal", Komma,
                    {zahl("-0.03"), zahl("120"), zahl("1.5e-7"), zahl("-0"), wert(-0.03), wert(1.0 / 3)},
                    "-0.03,120,1.5e-7,-0,-0.03,0.3333333333333333\n"},
        SchreibFall{"numbers_with_decimal_comma", Semikolon,
                    {zahl("-0.03"), zahl("-0,03"), wert(-0.03), wert(2.5e-300)}, "-0,03;-0,03;-0,03;2,5e-300\r\n"},
        // A spreadsheet reads "+5" as the number 5: no formula to defuse.
        SchreibFall{"a_plus_sign_keeps_a_number", Komma, {zahl("+5"), zahl("+0.5e+3"), zahl("+"), zahl("+-1")},
                    "+5,+0.5e+3,\"'+\",\"'+-1\"\n"},
        SchreibFall{"comma_is_no_decimal_in_the_comma_dialect", Komma, {zahl("-0,03")}, "\"'-0,03\"\n"},
        SchreibFall{"what_is_no_number_is_text", Komma,
                    {zahl("-"), zahl("=1+2"), zahl("1e"), zahl("--1"), zahl("1.2.3"), zahl(""), wert(HUGE_VAL)},
                    "\"'-\",\"'=1+2\",1e,\"'--1\",1.2.3,,\n"},
        SchreibFall{"no_nul_no_invalid_utf8", Komma,
                    {text(mitNul("a\0b")), text("\xFF\xC3"), text("\xED\xA0\x80"), text("\xC3\xA4")},
                    "a\xEF\xBF\xBD" "b,\xEF\xBF\xBD\xEF\xBF\xBD,\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD,\xC3\xA4\n"}),
    ByName{});

TEST(Tabelle, FieldTextsConvertBothWays)
{
    Tabellenschreiber schreiber(Komma);
    // \xD800 is half of a surrogate pair and has no UTF-8 form, so it becomes the replacement
    // character. U+1D11E is a complete pair in UTF-16 and turns into four bytes.
    schreiber.text(std::u16string_view(u"Höhe \xD800 €\U0001D11E"));
    // The output can be read before zeilenende; the cell is there without a line end.
    EXPECT_EQ(schreiber.ausgabe(), "Höhe \xEF\xBF\xBD €\xF0\x9D\x84\x9E");
    EXPECT_EQ(NachUtf16("Höhe €\xF0\x9D\x84\x9E"), u"Höhe €\U0001D11E");
    // The literal is split because the hex escape would otherwise take the b as another digit.
    EXPECT_EQ(NachUtf16("a\xFF" "b"), u"a\uFFFDb");
}

// A user's text in a message on a terminal: nothing that steers the
// terminal or turns the text around, letters of every script kept.
TEST(Tabelle, TextsMadeDisplayable)
{
    const std::string ersatz(Utf8Ersatzzeichen);
    // Replacement goes character by character: CR LF gives two signs, and an escape sequence loses
    // only its ESC, so the rest remains visible as ordinary text.
    const std::pair<std::string, std::string> faelle[] = {
        {"\x1B[2Jweg", ersatz + "[2Jweg"},                     // ESC: an escape sequence
        {"a\xC2\x9B" "2J", "a" + ersatz + "2J"},              // CSI, the one-byte C1 form
        {"\xE2\x80\xAE" "live", ersatz + "live"},              // RIGHT-TO-LEFT OVERRIDE
        {"a\xE2\x81\xA6" "b\xE2\x80\x8B", "a" + ersatz + "b" + ersatz},  // an isolate, a zero width space
        {"Zeile\xE2\x80\xA8zwei\r\n", "Zeile" + ersatz + "zwei" + ersatz + ersatz},
        {"a\xFF" "b", "a" + ersatz + "b"},
        {"Höhe €\xF0\x9D\x84\x9E", "Höhe €\xF0\x9D\x84\x9E"},
    };
    // 200 is longer than every text here, so nothing is cut and only the replacement is tested.
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(anzeigbar(text, 200), erwartet) << text;
    // The limit counts characters, not bytes: "äbc" takes four bytes and still fits into 3. The
    // ellipsis comes on top of the three characters kept, and only when something was cut.
    EXPECT_EQ(anzeigbar("äbcdef", 3), "äbc…");
    EXPECT_EQ(anzeigbar("äbc", 3), "äbc");
}

// What the writer writes, the reader reads back: the same cells, a formula
// cell with its apostrophe, the numbers to the same double, in the same dialect.
TEST(Tabelle, WrittenTableReadsBack)
{
    // The texts cover what could break the round trip: both separators, quotes, each kind of line
    // break, blanks at the edges, formula starts, an empty cell and one exactly at the length
    // limit.
    const std::vector<std::string> texte = {
        "rechteck", "a,b", "a;b", "5\" Rohr", "\"", "zwei\nZeilen", "CR\ralt", "CRLF\r\nneu", " Rand ", "Höhe €",
        "=cmd|' /C calc'!A0", "-x", "", ";", mal("x", MaxZelle),
    };
    const std::vector<Tabellenspalte> spalten = {{"text"}, {"zahl"}, {"form"}};
    // Every pairing of separator and line end, including the two the formats above leave out. The
    // line breaks inside the cells differ from the table's own in each case and must not affect
    // the detected format.
    for (const Tabellenformat format : {Komma, Semikolon, Tabellenformat{';', false}, Tabellenformat{',', true}}) {
        SCOPED_TRACE(std::string(1, format.trenner) + (format.crlf ? " CRLF" : " LF"));
        Tabellenschreiber schreiber(format);
        for (const auto& spalte : spalten)
            schreiber.text(spalte.name);
        schreiber.zeilenende();
        for (std::size_t i = 0; i < texte.size(); ++i) {
            schreiber.text(texte[i]);
            // Factors of -0.1 give values such as -0.30000000000000004, which come back unchanged
            // only if enough digits are written.
            schreiber.zahl(-0.1 * static_cast<double>(i));
            schreiber.text("rund");
            schreiber.zeilenende();
        }

        // Pieces of seven bytes cut through quoted cells, numbers and line ends at changing
        // places.
        Tabellenleser leser(inStuecken(schreiber.ausgabe(), 7), "t.csv", spalten);
        ASSERT_TRUE(leser.leseKopf());
        EXPECT_EQ(leser.format().trenner, format.trenner);
        EXPECT_EQ(leser.format().crlf, format.crlf);
        Tabellenzeile zeile;
        for (std::size_t i = 0; i < texte.size(); ++i) {
            ASSERT_TRUE(leser.naechste(zeile));
            ASSERT_EQ(zeile.meldung, "");
            // Only these two starting characters occur among the texts, so the check is narrower
            // than the writer's own rule; a new text starting with + or @ would need it extended.
            const bool formel = texte[i].starts_with('=') || texte[i].starts_with('-');
            // The reader does not take the apostrophe off again, so a formula cell comes back one
            // character longer than it was written.
            EXPECT_EQ(*zeile.zellen[0], (formel ? "'" : "") + texte[i]);
            // An exact comparison on purpose: a value that is merely close would mean that digits
            // were lost in writing.
            EXPECT_EQ(LeseZahl(NachUtf16(*zeile.zellen[1]), leser.format().zahlen()), -0.1 * static_cast<double>(i));
            EXPECT_EQ(*zeile.zellen[2], "rund");
        }
        // Together with the empty reason below, this shows that the table ended after the last row
        // and was not abandoned.
        EXPECT_FALSE(leser.naechste(zeile));
        EXPECT_EQ(leser.abbruch(), "");
    }
}

} // namespace
