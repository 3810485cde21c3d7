// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabellenrechner.h"

#include "Abnahmespalten.h"
#include "Aufrufmeldungen.h"
#include "Fehler.h"
#include "QtText.h"
#include "GerechneteSchleife.h"
#include "Schleifenblatt.h"
#include "Systemfehler.h"
#include "Utf.h"

#include <QFile>

#include <cerrno>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// The columns a table may have, in the order the output repeats them.
namespace spalte {
// Computes a table of loops in one pass. rechneTabelle wraps standard input or an opened file as a
// source, and Tabellenrechner draws rows from it through the reader, repeats their input cells,
// appends the results and collects the text in a buffer. The source writes that buffer out before
// it reads on, so input and output are tied together in one callback. These enumerators index both
// the column list and the cells of a row, so their order must be that of eingabespalten(). Header
// and rows test the same conditions on the table's columns, which keeps cells under their
// headings.
enum Eingabe : std::size_t {
    Form,
    S1,
    S2,
    D,
    d,
    F,
    S,
    n,
    Zuleitung,
    Schleifen,
    Luecke,
    Schaltung,
    Wicklung,
    Erkennung,  // the first of the detection's, in the order of Erkennungseingabespalten
    Abnahme = Erkennung + erkennungsspalte::Anzahl,  // the first of the record's, in the order of abnahmeeingabespalten()
};
}
// Fixed names first, then the detection's, then the record's, exactly as spalte::Eingabe counts
// them. A name added here without its enumerator shifts every index behind it, and cells would be
// read from the wrong column.
std::vector<Tabellenspalte> eingabespalten()
{
    std::vector<Tabellenspalte> spalten = {
        {"form", true}, {"S1"}, {"S2"}, {"D"}, {"d"}, {"F"}, {"S"}, {"n"}, {"zuleitung"},
        {"schleifen"}, {"luecke"}, {"schaltung"}, {"wicklung"},
    };
    for (const char* name : Erkennungseingabespalten)
        spalten.push_back({name});
    for (const char* name : abnahmeeingabespalten())
        spalten.push_back({name});
    return spalten;
}
const std::vector<Tabellenspalte> Eingabespalten = eingabespalten();

using Spaltenschreiber = void (*)(Tabellenschreiber&, const Schleifenergebnis&);
// A heading and the function that fills its cell stand together, so header and rows walk one list
// and cannot fall out of step.
struct Ergebnisspalte {
    const char* name;
    Spaltenschreiber schreibe;
};

// Without a value an empty cell is still written: leaving it out would move the rest of the row
// one column to the left. A 32-bit count fits a double exactly.
void ganz(Tabellenschreiber& w, const std::optional<std::int32_t>& wert)
{
    if (wert)
        w.zahl(static_cast<double>(*wert));
    else
        w.text(std::string_view());
}

// The number goes out unrounded by this code; the shown, rounded form has its own column.
void genau(Tabellenschreiber& w, const std::optional<double>& wert)
{
    if (wert)
        w.zahl(*wert);
    else
        w.text(std::string_view());
}

// A value as the window shows it, without its unit; an empty cell for none.
void gezeigt(Tabellenschreiber& w, std::u16string_view text)
{
    w.zahl(NachUtf8(ohneInduktivitaetseinheit(text)));
}

// A value as the details window shows it in its row: "169.78 µH",
// "+0.31 %", "–" for none.
void gezeigtAls(Tabellenschreiber& w, const Schleifenergebnis& e, Groesse groesse)
{
    if (const Zeile* zeile = zeileVon(e.zeilen, groesse)) {
        std::u16string_view wert = zeile->wert;
        // "+0.31 %" becomes "0.31": cut at the first space, then freed of the plus; a minus stays.
        // In a text without a space, find gives npos and the whole text is kept.
        wert = wert.substr(0, wert.find(u' '));
        if (!wert.empty() && wert.front() == u'+')
            wert.remove_prefix(1);
        // The sign for a missing value ends in the empty cell below, as does a quantity that the
        // result has no row for.
        if (wert != Fehlt) {
            gezeigt(w, wert);
            return;
        }
    }
    w.text(std::string_view());
}

// A cell's warnings: "first; second".
std::u16string verbunden(const std::vector<std::u16string>& warnungen)
{
    std::u16string alle;
    for (const auto& warnung : warnungen)
        alle += (alle.empty() ? u"" : u"; ") + warnung;
    return alle;
}

using E = Schleifenergebnis;
using W = Tabellenschreiber;

// A channel's values, exactly, as --json gives them; one column of
// sensitivity per loop a channel can have.
using Kanalschreiber = void (*)(Tabellenschreiber&, const Kanalwerte&);
struct Kanalspalte {
    const char* name;
    Kanalschreiber schreibe;
};
// The loop's index is a template argument because a column holds a plain function pointer, which
// has no room for it. With two loops, indexes 0 and 1 write a value and 2 and 3 an empty cell; the
// array is read only below the number of loops.
template <std::size_t Schleife>
void empfindlichkeitVon(W& w, const Kanalwerte& k)
{
    genau(w, Schleife < static_cast<std::size_t>(k.schleifen) ? std::optional(k.empfindlichkeit[Schleife])
                                                               : std::nullopt);
}
const Kanalspalte Kanalspalten[] = {
    {"kanal_uH", [](W& w, const Kanalwerte& k) { w.zahl(k.detektor_uH); }},
    {"schleife_uH", [](W& w, const Kanalwerte& k) { w.zahl(k.schleife_uH); }},
    {"gegeninduktivitaet_uH",
     [](W& w, const Kanalwerte& k) {
         // A single loop has no other to couple with, so the cell stays empty instead of showing a
         // zero.
         genau(w, k.schleifen > 1 ? std::optional(k.gegeninduktivitaet_uH[0]) : std::nullopt);
     }},
    {"kopplung", [](W& w, const Kanalwerte& k) { genau(w, k.schleifen > 1 ? std::optional(k.kopplung) : std::nullopt); }},
    {"empfindlichkeit_1", &empfindlichkeitVon<0>},
    {"empfindlichkeit_2", &empfindlichkeitVon<1>},
    {"empfindlichkeit_3", &empfindlichkeitVon<2>},
    {"empfindlichkeit_4", &empfindlichkeitVon<3>},
};
// Four fixed columns and one for each loop a channel can have: a higher HoechsteSchleifenzahl does
// not compile until its column is added above.
static_assert(std::size(Kanalspalten) == 4 + HoechsteSchleifenzahl);

// Each number as shown, then exactly ("_genau"); counts, warnings.
const Ergebnisspalte Ergebnisspalten[] = {
    {"windungen", [](W& w, const E& e) { ganz(w, e.windungen); }},
    {"formel_uH", [](W& w, const E& e) { gezeigt(w, e.induktivitaetText); }},
    {"formel_uH_genau", [](W& w, const E& e) { genau(w, e.formel_uH); }},
    {"exakt_uH", [](W& w, const E& e) { gezeigtAls(w, e, Groesse::InduktivitaetExakt); }},
    {"exakt_uH_genau", [](W& w, const E& e) { genau(w, e.exakt_uH); }},
    {"abweichung_prozent", [](W& w, const E& e) { gezeigtAls(w, e, Groesse::Abweichung); }},
    {"abweichung_prozent_genau", [](W& w, const E& e) { genau(w, e.abweichung_prozent); }},
    {"windungen_formel", [](W& w, const E& e) { ganz(w, e.windungenFormel); }},
    {"windungen_exakt", [](W& w, const E& e) { ganz(w, e.windungenExakt); }},
    {"widerstand_spule_ohm", [](W& w, const E& e) { gezeigt(w, e.widerstandSpuleText); }},
    {"widerstand_spule_ohm_genau", [](W& w, const E& e) { genau(w, e.widerstandSpule); }},
    {"widerstand_gesamt_ohm", [](W& w, const E& e) { gezeigt(w, e.widerstandGesamtText); }},
    {"widerstand_gesamt_ohm_genau", [](W& w, const E& e) { genau(w, e.widerstandGesamt); }},
    {"zuleitung_uH", [](W& w, const E& e) { gezeigtAls(w, e, Groesse::InduktivitaetZuleitung); }},
    {"zuleitung_uH_genau", [](W& w, const E& e) { genau(w, e.zuleitung_uH); }},
    {"detektor_uH", [](W& w, const E& e) { gezeigtAls(w, e, Groesse::InduktivitaetDetektor); }},
    {"detektor_uH_genau", [](W& w, const E& e) { genau(w, e.detektor_uH); }},
    {"schleifenanteil_prozent", [](W& w, const E& e) { gezeigtAls(w, e, Groesse::Schleifenanteil); }},
    {"schleifenanteil_prozent_genau", [](W& w, const E& e) { genau(w, e.schleifenanteil_prozent); }},
    {"warnungen",
     [](W& w, const E& e) {
         w.text(verbunden(e.warnungen));
     }},
};

// Changes A to Z alone, whatever the locale. The bytes of other UTF-8 characters lie outside that
// range and pass through, so "Rechteck" gives "rechteck" and an umlaut stays whole.
std::string kleinbuchstaben(std::string_view text)
{
    std::string klein(text);
    for (char& c : klein)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return klein;
}

// Handles one table, by one call of rechne on a fresh object. The reader's source and the row loop
// share the buffer in m_schreiber: rows are added by the loop and taken out by gibAus, which both
// of them call.
class Tabellenrechner {
public:
    // The rows computed go out before the reader may wait for more input,
    // so that a pipe gets each row at once, and a file in few writes.
    Tabellenrechner(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe,
                    Anlagenauftrag* anlage)
        : m_anlage(anlage),
          m_leser(
              [this, quelle = std::move(quelle)](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
                  // A failed write is answered with 0, as the end of the input would be, so the
                  // reader stops asking. The flag tells rechne that this was not the real end.
                  if (!gibAus()) {
                      m_nichtAusgegeben = true;
                      return 0;
                  }
                  return quelle(ziel, groesse);
              },
              datei, Eingabespalten),
          m_ausgabe(ausgabe)
    {
    }
    // The reader's source refers to this object: it stays where it was made.
    Tabellenrechner(const Tabellenrechner&) = delete;
    Tabellenrechner& operator=(const Tabellenrechner&) = delete;

    // Gerechnet is returned only if every row counts as computed and all reading and writing went
    // through. A row that fails is reported and the next one follows; a failed write or a broken
    // read ends the table.
    int rechne()
    {
        // Without a usable header neither the columns nor the format are known, so the table ends
        // here before anything is written to the output.
        if (!m_leser.leseKopf()) {
            m_ausgabe.fehler(m_leser.abbruch() + '\n');
            return MitMeldung;
        }
        // The output takes over the format found in the header, and the cells are read with its
        // separators. Both must be set before the first heading or row is written.
        m_schreiber.emplace(m_leser.format());
        m_zahlen = m_leser.format().zahlen();
        schreibeKopf();
        int exitCode = Gerechnet;
        Tabellenzeile zeile;
        // naechste may call the source and with it gibAus, so the flag is tested after it: a row
        // handed out once writing has failed is not computed any more.
        while (m_leser.naechste(zeile) && !m_nichtAusgegeben) {
            const std::u16string grund = rechneZeile(zeile);
            // 65,535 bytes still wait for the next read, 65,536 go out now. The test comes after a
            // whole row, so the buffer can pass the limit by the length of that row.
            if (m_schreiber->ausgabe().size() >= Ausgabemenge && !gibAus())
                return MitMeldung;
            if (!grund.empty()) {
                m_ausgabe.fehler(anzeigbar(grund).toStdString() + '\n');
                // Later rows that succeed do not reset this: one failed row is enough for the code
                // of the whole table.
                exitCode = MitMeldung;
            }
        }
        // The rows still in the buffer go out before a broken read is reported, so the output
        // holds all that was computed up to there. After an earlier failed write no further one is
        // tried.
        if (m_nichtAusgegeben || !gibAus())
            return MitMeldung;
        // naechste returns false at the proper end and at a break alike; this text is what tells
        // them apart.
        if (!m_leser.abbruch().empty()) {
            m_ausgabe.fehler(m_leser.abbruch() + '\n');
            return MitMeldung;
        }
        // Set also when some rows gave a message, so that one bad row does not cost the site its
        // record. The returns above leave it false.
        if (m_anlage)
            m_anlage->gelesen = true;
        return exitCode;
    }

private:
    // Order and conditions must match rechneZeile: repeated cells, results, channel, detection,
    // record, two messages. A table of form, S1, S2 and D gets 4 + 20 + 2 = 26 headings; a
    // schleifen column adds itself and the channel's nine, which makes 36.
    void schreibeKopf()
    {
        Tabellenschreiber& w = *m_schreiber;
        // Headings follow the program's list, not the table: a table that begins with S2 and then
        // form comes out with form first.
        for (std::size_t k = 0; k < Eingabespalten.size(); ++k)
            if (m_leser.hat(k))
                w.text(Eingabespalten[k].name);
        for (const Ergebnisspalte& s : Ergebnisspalten)
            w.text(std::string_view(s.name));
        if (mitKanal()) {
            for (const Kanalspalte& s : Kanalspalten)
                w.text(std::string_view(s.name));
            w.text(std::string_view("warnungen_kanal"));
        }
        if (mitErkennung()) {
            schreibeErkennungskopf(w);
            w.text(std::string_view("warnungen_erkennung"));
        }
        if (mitAbnahme())
            schreibeAbnahmekopf(w);
        w.text(std::string_view("meldung"));
        w.text(std::string_view("meldung_feldrechnung"));
        w.zeilenende();
    }

    // Written out at the latest at this size, however fast the input comes.
    static constexpr std::size_t Ausgabemenge = std::size_t{64} * 1024;

    bool gibAus()
    {
        if (!m_schreiber)
            return true;  // the header is not read yet
        const bool geschrieben = m_ausgabe.aus(m_schreiber->ausgabe());
        // Emptied after a failed write too, so no row is sent twice. The failure then lives on
        // only in the return value, which callers must not drop.
        m_schreiber->leere();
        return geschrieben;
    }

    // The row's cells repeated: a number in the table's dialect as a number,
    // anything else as text.
    void wiederhole(const Tabellenzeile& zeile)
    {
        Tabellenschreiber& w = *m_schreiber;
        for (std::size_t k = 0; k < Eingabespalten.size(); ++k) {
            if (!m_leser.hat(k))
                continue;
            const std::string& zelle = *zeile.zellen[k];
            // The columns of words are never tried as numbers.
            const bool wort = k == spalte::Form || k == spalte::Schaltung || k == spalte::Wicklung;
            // The empty cell is sorted out first and so is text, whatever LeseZahl makes of it. A
            // number is written trimmed, text is passed on untrimmed.
            if (!wort && !getrimmt(zelle).empty() && liestSichAlsZahl(getrimmt(zelle)))
                w.zahl(getrimmt(zelle));
            else
                w.text(ohneSteuerzeichen(NachUtf16(zelle)));
        }
    }

    // LeseZahl refuses a text by throwing a Fehler, and only that yes or no is wanted here; the
    // value read is dropped. Exceptions of other types pass on.
    bool liestSichAlsZahl(std::string_view text) const
    {
        try {
            LeseZahl(NachUtf16(text), m_zahlen);
            return true;
        } catch (const Fehler&) {
            return false;
        }
    }

    // Only a table with the column of the number of loops has a channel's columns.
    bool mitKanal() const { return m_leser.hat(spalte::Schleifen); }
    // And one with any of the detection's columns, the detection's.
    bool mitErkennung() const { return hatEine(spalte::Erkennung, spalte::Abnahme); }
    // And one with any of the installer's record, its verdict.
    bool mitAbnahme() const { return hatEine(spalte::Abnahme, Eingabespalten.size()); }
    // The range includes von and excludes bis, so Erkennung to Abnahme covers just the detection's
    // columns. It asks for columns, not for filled cells: the answer is the same for every row,
    // and all rows get equally many cells.
    bool hatEine(std::size_t von, std::size_t bis) const
    {
        bool mit = false;
        for (std::size_t k = von; k < bis; ++k)
            mit = mit || m_leser.hat(k);
        return mit;
    }

    // The row's record of the loop as laid, or why a cell does not read.
    std::variant<Abnahmeeintrag, std::u16string> abnahmeVon(const Tabellenzeile& zeile) const
    {
        // Cell k belongs to column Abnahme + k, so the cells must have the order and number of
        // abnahmeeingabespalten().
        Abnahmezellen zellen;
        for (std::size_t k = 0; k < zellen.size(); ++k)
            zellen[k] = zelleVon(zeile, static_cast<spalte::Eingabe>(spalte::Abnahme + k));
        return abnahmeAusZellen(zellen, m_zahlen);
    }

    // The row's detection: none without any of its cells; or why it is none.
    std::variant<std::optional<Erkennungseingabe>, std::u16string> erkennungVon(const Tabellenzeile& zeile) const
    {
        Erkennungszellen zellen;
        for (std::size_t k = 0; k < zellen.size(); ++k)
            zellen[k] = zelleVon(zeile, static_cast<spalte::Eingabe>(spalte::Erkennung + k));
        // The flag says whether the row fills schleifen, which is what makes it a channel.
        return erkennungAusZellen(zellen, !zelleVon(zeile, spalte::Schleifen).empty(), m_zahlen);
    }

    // A missing column (null pointer) and a blank cell both give an empty view, so callers need
    // one test for "not given". The view points into the row and is valid only while the row is
    // unchanged.
    static std::string_view zelleVon(const Tabellenzeile& zeile, spalte::Eingabe k)
    {
        return zeile.zellen[k] ? getrimmt(*zeile.zellen[k]) : std::string_view();
    }

    // The row's channel: none without a number of loops; or why it is none.
    std::variant<std::optional<Kanaleingabe>, std::u16string> kanalVon(const Tabellenzeile& zeile) const
    {
        auto zelle = [&](spalte::Eingabe k) { return zelleVon(zeile, k); };
        // Without a number of loops the other three cells would have no effect. A filled one is
        // therefore refused by name, the first in this order, instead of being ignored.
        if (zelle(spalte::Schleifen).empty()) {
            for (const spalte::Eingabe k : {spalte::Luecke, spalte::Schaltung, spalte::Wicklung})
                if (!zelle(k).empty())
                    return aufrufmeldung::SpalteBrauchtSchleifen(NachUtf16(Eingabespalten[k].name));
            // An empty optional means "no channel" and lets the row go on; a text in the variant
            // means "refused".
            return std::optional<Kanaleingabe>();
        }
        // Tested on the word itself, since eingabeVon gives a quadrupole the form Rechteck as
        // well; "quadrupol" with a number of loops is refused here.
        if (kleinbuchstaben(zelle(spalte::Form)) != "rechteck")
            return std::u16string(aufrufmeldung::SchleifenNurRechteck);
        Kanaleingabe kanal;
        kanal.schleifen = NachUtf16(zelle(spalte::Schleifen));
        if (!zelle(spalte::Luecke).empty())
            kanal.luecke = NachUtf16(zelle(spalte::Luecke));
        // An empty cell takes the default; the words in any case.
        const auto klein = [&](spalte::Eingabe k) { return NachUtf16(kleinbuchstaben(zelle(k))); };
        if (!zelle(spalte::Schaltung).empty()) {
            const auto schaltung = schaltungVon(klein(spalte::Schaltung));
            // The lookup uses the word in small letters, the message quotes it as the table has
            // it.
            if (!schaltung)
                return aufrufmeldung::SchaltungWederReiheNochParallel(NachUtf16(zelle(spalte::Schaltung)));
            kanal.schaltung = *schaltung;
        }
        if (!zelle(spalte::Wicklung).empty()) {
            const auto wicklung = wicklungVon(klein(spalte::Wicklung));
            if (!wicklung)
                return aufrufmeldung::WicklungWederGleichNochWechselnd(NachUtf16(zelle(spalte::Wicklung)));
            kanal.wicklung = *wicklung;
        }
        return std::optional(kanal);
    }

    // The row's loop, or why it is none.
    std::variant<Schleifeneingabe, std::u16string> eingabeVon(const Tabellenzeile& zeile) const
    {
        auto zelle = [&](spalte::Eingabe k) { return zelleVon(zeile, k); };
        Schleifeneingabe eingabe;
        const std::string form = kleinbuchstaben(zelle(spalte::Form));
        // A quadrupole is a rectangle with a flag: "Quadrupol" gives the form Rechteck and
        // quadrupol = true, "rechteck" the same form and false.
        if (form == "rechteck" || form == "quadrupol")
            eingabe.form = Schleifenform::Rechteck;
        else if (form == "rund")
            eingabe.form = Schleifenform::Rund;
        else
            return aufrufmeldung::FormUnbekannt(NachUtf16(zelle(spalte::Form)));
        eingabe.quadrupol = form == "quadrupol";
        // d and F exclude each other. A row that fills both is refused, so neither quietly takes
        // precedence.
        if (!zelle(spalte::d).empty() && !zelle(spalte::F).empty())
            return std::u16string(aufrufmeldung::SpaltenDUndF);
        eingabe.S1 = NachUtf16(zelle(spalte::S1));
        eingabe.S2 = NachUtf16(zelle(spalte::S2));
        eingabe.D = NachUtf16(zelle(spalte::D));
        // A blank cell leaves these unset, which keeps "not given" apart from an empty text. S1,
        // S2 and D above are copied even when empty and left to the computation to judge.
        const std::pair<spalte::Eingabe, std::optional<std::u16string>*> wahlweise[] = {
            {spalte::d, &eingabe.d}, {spalte::F, &eingabe.F},       {spalte::S, &eingabe.S},
            {spalte::n, &eingabe.n}, {spalte::Zuleitung, &eingabe.zuleitung},
        };
        for (const auto& [k, ziel] : wahlweise)
            if (!zelle(k).empty())
                *ziel = NachUtf16(zelle(k));
        return eingabe;
    }

    // The row's loop and channel computed, or why there are none.
    std::variant<GerechneteSchleife, std::u16string> rechneVon(const Tabellenzeile& zeile) const
    {
        // The first reason ends the row, in the order loop, channel, detection, record, so a row
        // with several faults names only one.
        auto eingabe = eingabeVon(zeile);
        if (auto* warum = std::get_if<std::u16string>(&eingabe))
            return std::move(*warum);
        auto kanal = kanalVon(zeile);
        if (auto* warum = std::get_if<std::u16string>(&kanal))
            return std::move(*warum);
        auto erkennung = erkennungVon(zeile);
        if (auto* warum = std::get_if<std::u16string>(&erkennung))
            return std::move(*warum);
        // The record takes no part in the computation, but its cells are checked here all the
        // same. rechneZeile and anlagenschleifeVon later fetch the Abnahmeeintrag with std::get
        // and no test, which would throw for a row that had not passed this point.
        if (auto abnahme = abnahmeVon(zeile); auto* warum = std::get_if<std::u16string>(&abnahme))
            return std::move(*warum);
        return tippeUndRechne(std::get<Schleifeneingabe>(eingabe), m_zahlen, std::get<std::optional<Kanaleingabe>>(kanal),
                              std::get<std::optional<Erkennungseingabe>>(erkennung));
    }

    // Writes the row; returns why the loop does not count as computed, with
    // its line, or nothing.
    std::u16string rechneZeile(const Tabellenzeile& zeile)
    {
        Tabellenschreiber& w = *m_schreiber;
        // The input cells are repeated first, also for a row that cannot be computed, so that its
        // message stands beside what was typed.
        wiederhole(zeile);
        const std::u16string ort = aufrufmeldung::InZeile(zeile.zeile);
        // A message from the reader means the row is not computed. It is passed on as it stands,
        // while reasons found below get the line put in front.
        std::u16string hinweis = NachUtf16(zeile.meldung);
        std::optional<GerechneteSchleife> s;
        if (hinweis.empty()) {
            auto gerechnet = rechneVon(zeile);
            if (auto* schleife = std::get_if<GerechneteSchleife>(&gerechnet))
                s = std::move(*schleife);
            else
                hinweis = ort + std::get<std::u16string>(gerechnet);
        }
        const Schleifenergebnis* e = s ? &s->ergebnis : nullptr;
        if (e) {
            schreibeErgebniszellen(w, *e);
        } else {
            // Twenty empty cells in place of the results, so that the columns behind them stay
            // under their headings.
            for (std::size_t k = 0; k < std::size(Ergebnisspalten); ++k)
                w.text(std::string_view());
        }
        // The table's columns decide whether cells are written, the row only whether they are
        // filled: a row without a channel passes nullptr and gets empty ones.
        if (mitKanal())
            schreibeKanal(s && s->kanal ? &*s->kanal : nullptr);
        if (mitErkennung()) {
            const Erkennungsergebnis* erkennung = s && s->erkennung ? &s->erkennung->ergebnis : nullptr;
            schreibeErkennungszellen(w, erkennung);
            w.text(erkennung ? verbunden(erkennung->warnungen) : std::u16string());
        }
        if (mitAbnahme()) {
            std::optional<Abnahmeurteil> urteil;
            // Read a second time, which finds the same valid entry: a result exists only if
            // rechneVon has accepted these cells.
            if (e)
                urteil = beurteileAbnahme(std::get<Abnahmeeintrag>(abnahmeVon(zeile)).abnahme,
                                          vergleichswerteFuer(*e, s->kanal ? &*s->kanal : nullptr), m_zahlen);
            schreibeAbnahmezellen(w, urteil ? &*urteil : nullptr);
        }
        // Every row that gave a result is kept, also one with a message. Without a record nothing
        // is collected, and memory does not grow with the number of rows here.
        if (s && m_anlage)
            m_anlage->schleifen.push_back(anlagenschleifeVon(zeile));
        // From here the two texts part: hinweis fills the column meldung, grund goes to the error
        // output and sets the exit code. A refused row uses the same text for both. A loop with a
        // main message but no reason from warumNichtGerechnet shows the message in its cell and
        // still counts as computed.
        std::u16string grund = hinweis;
        if (s) {
            if (const std::u16string haupt = hauptmeldung(*s); !haupt.empty())
                hinweis = ort + haupt;
            if (const std::u16string warum = warumNichtGerechnet(*s); !warum.empty())
                grund = ort + warum;
        }
        // A message may quote the row's cells.
        w.text(ohneSteuerzeichen(hinweis));
        w.text(e ? e->feldMeldung : std::u16string());
        w.zeilenende();
        return grund;
    }

    // The row's loop as a single call with --pdf would give it: its number
    // texts with '.', as the command line's.
    Anlagenschleife anlagenschleifeVon(const Tabellenzeile& zeile) const
    {
        // With ',' as the table's decimal separator "1,5" becomes "1.5"; with '.' nothing changes.
        const auto mitPunkt = [&](std::u16string& text) {
            for (char16_t& c : text)
                if (c == m_zahlen.dezimal)
                    c = u'.';
        };
        Anlagenschleife schleife;
        schleife.zeile = zeile.zeile;
        Schleifenauftrag& auftrag = schleife.auftrag;
        // Only for a row that rechneVon has accepted: this std::get and those below throw if the
        // variant holds a reason instead.
        auftrag.eingabe = std::get<Schleifeneingabe>(eingabeVon(zeile));
        Schleifeneingabe& e = auftrag.eingabe;
        for (std::u16string* text : {&e.S1, &e.S2, &e.D})
            mitPunkt(*text);
        for (std::optional<std::u16string>* text : {&e.d, &e.F, &e.S, &e.zuleitung})
            if (*text)
                mitPunkt(**text);
        auftrag.kanal = std::get<std::optional<Kanaleingabe>>(kanalVon(zeile));
        if (auftrag.kanal)
            mitPunkt(auftrag.kanal->luecke);
        Abnahmeeintrag eintrag = std::get<Abnahmeeintrag>(abnahmeVon(zeile));
        schleife.bezeichnung = std::move(eintrag.bezeichnung);
        // The path stays empty because the record as a whole has the file, not the single loop.
        // rechneTabelle relies on blatt being set when it looks for the site.
        auftrag.blatt = Blattoptionen{.pfad = {}, .einbauort = qt(eintrag.einbauort), .abnahme = eintrag.abnahme};
        return schleife;
    }

    // Null gives empty cells throughout. A channel that has no values still gets its warnings in
    // the last cell, so the row tells more than a gap.
    void schreibeKanal(const Kanalergebnis* k)
    {
        Tabellenschreiber& w = *m_schreiber;
        for (const Kanalspalte& spalte : Kanalspalten) {
            if (k && k->werte)
                spalte.schreibe(w, *k->werte);
            else
                w.text(std::string_view());
        }
        w.text(k ? verbunden(k->warnungen) : std::u16string());
    }

    bool m_nichtAusgegeben = false;  // a write failed while the reader asked for input
    // Null without a record. The object belongs to the caller and must outlive the run.
    Anlagenauftrag* m_anlage;  // where the site's loops are kept, if anywhere
    Tabellenleser m_leser;
    Ausgabe& m_ausgabe;
    // Empty until the header has been read, which gibAus takes as nothing to write yet.
    std::optional<Tabellenschreiber> m_schreiber;
    Separatoren m_zahlen;
};

// Reads a descriptor as the table's source; a read error ends it.
Tabellenquelle ausDeskriptor(int descriptor)
{
    // The descriptor is only borrowed; whoever made the source closes it. A short read is passed
    // on at once instead of being filled up to groesse, so a pipe's row is not held back.
    return [descriptor](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
        for (;;) {
            const ssize_t gelesen = ::read(descriptor, ziel, groesse);
            if (gelesen >= 0)
                return gelesen;
            // A signal that interrupts the read is neither an end nor an error, so the read is
            // tried again.
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
            // A descriptor left non-blocking by the caller: wait for more.
            pollfd warten{descriptor, POLLIN, 0};
            // Waits without a time limit, then reads again; that read, not poll, finds out whether
            // there is data, an end or an error.
            if (::poll(&warten, 1, -1) < 0 && errno != EINTR)
                return -1;
        }
    };
}

} // namespace

// Writes no line end, since rechneZeile has further columns to add behind these.
void schreibeErgebniszellen(Tabellenschreiber& schreiber, const Schleifenergebnis& ergebnis)
{
    for (const Ergebnisspalte& spalte : Ergebnisspalten)
        spalte.schreibe(schreiber, ergebnis);
}

// The object lives until rechne returns, which covers every call of the source that refers to it.
int rechneTabelle(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe,
                  Anlagenauftrag* anlage)
{
    return Tabellenrechner(std::move(quelle), datei, ausgabe, anlage).rechne();
}

namespace {

int rechneTabelleIn(const Tabellenauftrag& auftrag, Ausgabe& ausgabe, Anlagenauftrag* sammlung)
{
    const std::string name = auftrag.datei.toStdString();
    // Standard input was not opened here and so is not closed here either.
    if (auftrag.datei == Standardkanal)
        return rechneTabelle(ausDeskriptor(STDIN_FILENO), name, ausgabe, sammlung);

    // Takes the error number as an argument, so a folder can be reported with EISDIR though no
    // call has failed.
    auto nichtLesbar = [&](int fehlernummer) {
        ausgabe.fehler(NachUtf8(aufrufmeldung::TabelleNichtLesbar(u16(anzeigbar(auftrag.datei)),
                                                                   NachUtf16(systemfehlerText(fehlernummer)))) +
                       '\n');
        return MitMeldung;
    };
    const int descriptor = ::open(QFile::encodeName(auftrag.datei).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nichtLesbar(errno);
    struct stat art {};
    // Opening a folder for reading succeeds, and only the first read would fail; asking here gives
    // the message before the reader starts. If fstat itself fails, the table is tried all the
    // same.
    if (::fstat(descriptor, &art) == 0 && S_ISDIR(art.st_mode)) {
        ::close(descriptor);
        return nichtLesbar(EISDIR);
    }
    const int exitCode = rechneTabelle(ausDeskriptor(descriptor), name, ausgabe, sammlung);
    ::close(descriptor);
    return exitCode;
}

} // namespace

int rechneTabelle(const Tabellenauftrag& auftrag, Ausgabe& ausgabe, const Anlagenschreiber& anlage)
{
    if (auftrag.pdf) {
        Tabellenauftrag ohne = auftrag;
        ohne.pdf.reset();
        Anlagenauftrag anlagenauftrag;
        anlagenauftrag.pfad = *auftrag.pdf;
        anlagenauftrag.einbauort = auftrag.einbauort;
        // The table's own output is complete before the record is begun; the loops gathered on the
        // way are what the record is made from.
        const int exitCode = rechneTabelleIn(ohne, ausgabe, &anlagenauftrag);
        // A site given with the call wins. Otherwise the first row that names one gives it: rows
        // with "", "A" and "B" lead to "A".
        if (anlagenauftrag.einbauort.isEmpty())
            for (const Anlagenschleife& s : anlagenauftrag.schleifen)
                if (anlagenauftrag.einbauort.isEmpty())
                    anlagenauftrag.einbauort = s.auftrag.blatt->einbauort;
        // Only a table read to its end makes the record: a broken one stays unwritten.
        if (!anlagenauftrag.gelesen || !anlage)
            return exitCode;
        // A table with a message (1) and a record that is written (0) give 1 together.
        return std::max(exitCode, anlage(anlagenauftrag, ausgabe));
    }
    return rechneTabelleIn(auftrag, ausgabe, nullptr);
}

} // namespace tarvel
