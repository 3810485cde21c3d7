// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rechenaufruf.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "QtText.h"
#include "Systemfehler.h"
#include "Utf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <exception>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// Carries out a parsed command line without a window: one loop as text or JSON, or a table with a
// result row for each input row. Both meet in tippeUndRechne, which enters the texts into a coil
// model, computes the loop and then, if asked, the channel from the loop's result. fuehreAus picks
// the branch and turns exceptions into messages and exit codes, and output passes through an
// Ausgabe. A table's input is pulled through a callback that first writes the finished rows, so
// reading and writing alternate. A loop that does not count as computed is still output and shows
// in the exit code.
const QString Standardkanal = QStringLiteral("-");  // the file name that stands for standard input or output
const QString Programmname = QStringLiteral("tarvel");

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::string utf8(std::u16string_view text)
{
    return NachUtf8(text);
}

// A text from the user's file or command line as it may stand on a
// terminal: control and bidirectional formatting characters as U+FFFD, and
// a long text cut.
QString anzeigbar(const QString& text, qsizetype hoechstens = 200)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == hoechstens) {
            ergebnis += QStringLiteral("…");
            break;
        }
        const QChar c = text[i];
        // A high surrogate needs a low one right after it. A low surrogate that reaches this test
        // has no partner, because a valid pair is consumed in one step below.
        const bool verboten = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                              c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph ||
                              (c.isSurrogate() && !(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()));
        // Both halves are copied together and the index moves past the second, which would
        // otherwise be judged alone and replaced.
        if (c.isHighSurrogate() && !verboten) {
            ergebnis += c;
            ergebnis += text[++i];
        } else {
            ergebnis += verboten ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return ergebnis;
}

QString anzeigbar(std::u16string_view text)
{
    return anzeigbar(qt(text), 2000);
}

// ---- One loop ------------------------------------------------------------------

// The texts as they stand, in these separators; the channel's from the loop.
GerechneteSchleife tippeUndRechne(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                  const std::optional<Kanaleingabe>& kanal)
{
    // The model comes back filled, together with the messages that entering the texts produced.
    // With n given the inductance is computed for that number of turns; without n the turns are
    // searched.
    Eingetippt eingetippt = tippeEin(eingabe, separatoren);
    Schleifenergebnis e =
        rechneSchleife(eingetippt.fenster, eingabe.n ? Rechenart::Induktivitaet : Rechenart::Windungssuche);
    // What typing the wire showed comes first among the window's messages.
    e.meldungen.insert(e.meldungen.begin(), eingetippt.meldungen.begin(), eingetippt.meldungen.end());
    std::optional<Kanalergebnis> k;
    // The channel builds on the finished loop result, messages included, so it has to be computed
    // before e is moved into the return value.
    if (kanal)
        k = rechneKanal(e, *kanal);
    return {std::move(eingetippt.fenster), std::move(e), std::move(k)};
}

// An absent value becomes JSON null, so its key stays in the object and a reader can tell "no
// value" from 0. The two helpers below follow the same rule for counts and for empty texts.
QJsonValue zahl(const std::optional<double>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

QJsonValue anzahl(const std::optional<std::int32_t>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

QJsonValue text(const std::u16string& wert)
{
    return wert.empty() ? QJsonValue() : QJsonValue(qt(wert));
}

QString formName(Schleifenform form)
{
    return form == Schleifenform::Rechteck ? QStringLiteral("rechteck") : QStringLiteral("rund");
}

// n as typed, or as the turns search found it; none where it found none.
std::optional<std::u16string> windungenText(const Schleifenergebnis& e)
{
    // Besides an empty text, the sign Fehlt, which the windows show in place of a value, also
    // counts as no number of turns.
    if (e.windungenText.empty() || e.windungenText == Fehlt)
        return std::nullopt;
    return e.windungenText;
}

// Reads the inputs back from the filled model instead of from the caller's texts, so the output
// names what the computation worked with. They stay strings, in the separators they were entered
// in. A rectangle has S1 and S2, a round loop has D; the keys of the other form are left out, not
// set to null.
QJsonObject eingabenJson(const GerechneteSchleife& s)
{
    QJsonObject eingaben;
    const Spulenmodell& f = s.fenster;
    auto feld = [&](const char* name, Feld welches) { eingaben.insert(QLatin1String(name), qt(f.text(welches))); };
    if (f.form() == Schleifenform::Rechteck) {
        feld("S1", Feld::Edit_S1);
        feld("S2", Feld::Edit_S2);
    } else {
        feld("D", Feld::SP_D);
    }
    feld("d", Feld::Edit_d);
    feld("F", Feld::Quer);
    feld("S", Feld::Edit_DD);
    // n comes from the result, not from a field, since a turns search has it only there.
    const auto n = windungenText(s.ergebnis);
    eingaben.insert(QStringLiteral("n"), n ? QJsonValue(qt(*n)) : QJsonValue());
    feld("zuleitung", Feld::Zuleitung);
    return eingaben;
}

// The channel's inputs and values beside the loop's; its warnings among the
// loop's.
void fuegeKanalHinzu(QJsonObject& json, const Kanalergebnis& k)
{
    // value() returns a copy, so the extended object must be inserted again under the same key.
    // The warnings further down are handled the same way. This is why alsJson has to fill in both
    // keys before it calls this method.
    QJsonObject eingaben = json.value(QStringLiteral("eingaben")).toObject();
    eingaben.insert(QStringLiteral("schleifen"), qt(k.schleifenText));
    eingaben.insert(QStringLiteral("luecke"), qt(k.lueckeText));
    eingaben.insert(QStringLiteral("schaltung"), wort(k.schaltung));
    eingaben.insert(QStringLiteral("wicklung"), wort(k.wicklung));
    json.insert(QStringLiteral("eingaben"), eingaben);

    const std::optional<Kanalwerte>& w = k.werte;
    // A channel of one loop has no neighbour to couple with, so its mutual inductance and coupling
    // are output as null instead of 0.
    const bool nachbarn = w && w->schleifen > 1;
    QJsonArray empfindlichkeit;
    // The test of w comes first in the condition because without values there is no number of
    // loops to compare with. With three loops, entries 0 to 2 are appended.
    for (std::int32_t j = 0; w && j < w->schleifen; ++j)
        empfindlichkeit.append(w->empfindlichkeit[static_cast<std::size_t>(j)]);
    json.insert(QStringLiteral("kanal_uH"), w ? QJsonValue(w->detektor_uH) : QJsonValue());
    json.insert(QStringLiteral("schleife_uH"), w ? QJsonValue(w->schleife_uH) : QJsonValue());
    json.insert(QStringLiteral("gegeninduktivitaet_uH"), nachbarn ? QJsonValue(w->gegeninduktivitaet_uH[0]) : QJsonValue());
    json.insert(QStringLiteral("kopplung"), nachbarn ? QJsonValue(w->kopplung) : QJsonValue());
    json.insert(QStringLiteral("empfindlichkeit"), w ? QJsonValue(empfindlichkeit) : QJsonValue());

    QJsonArray warnungen = json.value(QStringLiteral("warnungen")).toArray();
    for (const auto& warnung : k.warnungen)
        warnungen.append(qt(warnung));
    json.insert(QStringLiteral("warnungen"), warnungen);
}

std::string jsonText(const GerechneteSchleife& s)
{
    return QJsonDocument(alsJson(s)).toJson(QJsonDocument::Indented).toStdString();
}

// The loop's main message, else its channel's reason; empty: none.
std::u16string hauptmeldung(const GerechneteSchleife& s)
{
    // The loop's own message takes precedence, so a channel's reason appears only if the loop has
    // none.
    std::u16string haupt = s.ergebnis.hauptmeldung();
    return haupt.empty() && s.kanal ? s.kanal->grund : haupt;
}

// Why the loop does not count as computed; empty: it does.
std::u16string warumNichtGerechnet(const GerechneteSchleife& s)
{
    // Looks for the reason from the main message down to the message of the field computation. The
    // fixed text at the end keeps the result from being empty for a loop that failed without a
    // message, because callers read an empty text as success.
    if (gerechnet(s))
        return {};
    if (std::u16string haupt = hauptmeldung(s); !haupt.empty())
        return haupt;
    if (!s.ergebnis.feldMeldung.empty())
        return s.ergebnis.feldMeldung;
    return std::u16string(meldung::WarnungExaktKeine);
}

// ---- Tables ------------------------------------------------------------------------

// The columns a table may have, in the order the output repeats them.
namespace spalte {
// The values are indices into Eingabespalten and into the cells of a row, so both lists must keep
// the same order: Zuleitung is 8, and entry 8 of Eingabespalten is "zuleitung". D and d are two
// columns that differ only in case.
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
    Wicklung
};
}
const std::vector<Tabellenspalte> Eingabespalten = {
    {"form", true}, {"S1"}, {"S2"}, {"D"}, {"d"}, {"F"}, {"S"}, {"n"}, {"zuleitung"},
    {"schleifen"}, {"luecke"}, {"schaltung"}, {"wicklung"},
};

using Spaltenschreiber = void (*)(Tabellenschreiber&, const Schleifenergebnis&);
// Ties a heading to the function that writes its cell. The header and the rows walk the same
// array, so a new entry extends both at once. The function must write exactly one cell, even
// without a value, or the cells after it would slide under the wrong headings.
struct Ergebnisspalte {
    const char* name;
    Spaltenschreiber schreibe;
};

// Writes an empty cell for a missing count, not a 0 that would read as a result; genau does the
// same for exact values.
void ganz(Tabellenschreiber& w, const std::optional<std::int32_t>& wert)
{
    if (wert)
        w.zahl(static_cast<double>(*wert));
    else
        w.text(std::string_view());
}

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
    // Only the ending "uH" is cut, so "169.78uH" becomes "169.78", while a text without it, such
    // as a resistance, passes unchanged.
    if (text.size() >= 2 && text.substr(text.size() - 2) == u"uH")
        text.remove_suffix(2);
    w.zahl(utf8(text));
}

// A value as the details window shows it in the row of this label (or
// whose label starts so): "169.78 µH", "+0.31 %", "–" for none.
void gezeigtIn(Tabellenschreiber& w, const Schleifenergebnis& e, std::u16string_view bezeichnung)
{
    // The first row whose label begins with the given text decides. The labels in Ergebnisspalten
    // must therefore remain beginnings of the labels in e.zeilen; one that matches no row yields
    // an empty cell, not an error.
    for (const Zeile& zeile : e.zeilen) {
        if (zeile.bezeichnung.compare(0, bezeichnung.size(), bezeichnung) != 0)
            continue;
        std::u16string_view wert = zeile.wert;
        // Cuts the unit at the first space, and the plus sign goes next: "+0.31 %" becomes "+0.31"
        // and then "0.31". A value without a space is kept whole, since substr accepts npos as a
        // length.
        wert = wert.substr(0, wert.find(u' '));
        if (!wert.empty() && wert.front() == u'+')
            wert.remove_prefix(1);
        if (wert != Fehlt) {
            gezeigt(w, wert);
            return;
        }
        break;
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
// Works like Ergebnisspalte, but the function receives the values by reference, so it may be
// called only for a channel that has them. schreibeKanal checks this and writes the empty cells
// itself.
struct Kanalspalte {
    const char* name;
    Kanalschreiber schreibe;
};
// The loop's index is a template argument so that each sensitivity column gets a plain function
// pointer. For a channel of two loops, indices 0 and 1 give numbers, and 2 and 3 give empty cells
// without reading the array.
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
         genau(w, k.schleifen > 1 ? std::optional(k.gegeninduktivitaet_uH[0]) : std::nullopt);
     }},
    {"kopplung", [](W& w, const Kanalwerte& k) { genau(w, k.schleifen > 1 ? std::optional(k.kopplung) : std::nullopt); }},
    {"empfindlichkeit_1", &empfindlichkeitVon<0>},
    {"empfindlichkeit_2", &empfindlichkeitVon<1>},
    {"empfindlichkeit_3", &empfindlichkeitVon<2>},
    {"empfindlichkeit_4", &empfindlichkeitVon<3>},
};
// Four general values come before one sensitivity per possible loop. Raising HoechsteSchleifenzahl
// without adding a column stops the build here.
static_assert(std::size(Kanalspalten) == 4 + HoechsteSchleifenzahl);

// Each number as shown, then exactly ("_genau"); counts, warnings.
const Ergebnisspalte Ergebnisspalten[] = {
    {"windungen", [](W& w, const E& e) { ganz(w, e.windungen); }},
    {"formel_uH", [](W& w, const E& e) { gezeigt(w, e.induktivitaetText); }},
    {"formel_uH_genau", [](W& w, const E& e) { genau(w, e.formel_uH); }},
    {"exakt_uH", [](W& w, const E& e) { gezeigtIn(w, e, u"Exakte Induktivität"); }},
    {"exakt_uH_genau", [](W& w, const E& e) { genau(w, e.exakt_uH); }},
    {"abweichung_prozent", [](W& w, const E& e) { gezeigtIn(w, e, u"Abweichung der Formel"); }},
    {"abweichung_prozent_genau", [](W& w, const E& e) { genau(w, e.abweichung_prozent); }},
    {"windungen_formel", [](W& w, const E& e) { ganz(w, e.windungenFormel); }},
    {"windungen_exakt", [](W& w, const E& e) { ganz(w, e.windungenExakt); }},
    {"widerstand_spule_ohm", [](W& w, const E& e) { gezeigt(w, e.widerstandSpuleText); }},
    {"widerstand_spule_ohm_genau", [](W& w, const E& e) { genau(w, e.widerstandSpule); }},
    {"widerstand_gesamt_ohm", [](W& w, const E& e) { gezeigt(w, e.widerstandGesamtText); }},
    {"widerstand_gesamt_ohm_genau", [](W& w, const E& e) { genau(w, e.widerstandGesamt); }},
    {"zuleitung_uH", [](W& w, const E& e) { gezeigtIn(w, e, u"Zuleitung, geschätzt"); }},
    {"zuleitung_uH_genau", [](W& w, const E& e) { genau(w, e.zuleitung_uH); }},
    {"detektor_uH", [](W& w, const E& e) { gezeigtIn(w, e, u"Induktivität am Detektor"); }},
    {"detektor_uH_genau", [](W& w, const E& e) { genau(w, e.detektor_uH); }},
    {"schleifenanteil_prozent", [](W& w, const E& e) { gezeigtIn(w, e, u"Anteil der Schleife"); }},
    {"schleifenanteil_prozent_genau", [](W& w, const E& e) { genau(w, e.schleifenanteil_prozent); }},
    {"warnungen",
     [](W& w, const E& e) {
         w.text(verbunden(e.warnungen));
     }},
};

// Changes ASCII letters only and does not depend on the locale, so the bytes of other UTF-8
// characters stay intact. "Rechteck" and "RECHTECK" both match "rechteck".
std::string kleinbuchstaben(std::string_view text)
{
    std::string klein(text);
    for (char& c : klein)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return klein;
}

// Computes one table in a single pass, holding finished rows in m_schreiber until they are written
// out. Two things trigger writing: the reader asking for more input, and the buffer reaching
// Ausgabemenge. The writer exists only once the header has been read, because the output takes
// over the format found there.
class Tabellenrechner {
public:
    // The rows computed go out before the reader may wait for more input,
    // so that a pipe gets each row at once, and a file in few writes.
    Tabellenrechner(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe)
        : m_leser(
              [this, quelle = std::move(quelle)](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
                  // Returning 0 looks like the end of the input to the reader and stops it. The
                  // flag is what lets rechne tell a failed write from a table that really ended.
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

    // Returns Gerechnet only if the whole table was read and written and each row counts as
    // computed. A bad row sets the exit code and reports its reason, but the rows after it are
    // still computed; a failed write or a table the reader gives up on ends the run.
    int rechne()
    {
        if (!m_leser.leseKopf()) {
            m_ausgabe.fehler(m_leser.abbruch() + '\n');
            return MitMeldung;
        }
        // Both the writer and m_zahlen depend on the header's format and must be set before the
        // first row, which is read and written with them.
        m_schreiber.emplace(m_leser.format());
        m_zahlen = m_leser.format().zahlen();
        schreibeKopf();
        int exitCode = Gerechnet;
        Tabellenzeile zeile;
        // naechste has to run before the flag is tested, because it may call the source and so
        // cause the failed write. A row it still returns in that case is dropped.
        while (m_leser.naechste(zeile) && !m_nichtAusgegeben) {
            const std::u16string grund = rechneZeile(zeile);
            if (m_schreiber->ausgabe().size() >= Ausgabemenge && !gibAus())
                return MitMeldung;
            if (!grund.empty()) {
                // The reason can quote cells of the table, so it goes through anzeigbar before it
                // may reach a terminal.
                m_ausgabe.fehler(utf8(anzeigbar(grund)) + '\n');
                exitCode = MitMeldung;
            }
        }
        // Writes the remaining rows before the reader's reason for stopping is reported, so what
        // was computed up to that point is not lost. After an earlier failed write no second
        // attempt is made.
        if (m_nichtAusgegeben || !gibAus())
            return MitMeldung;
        if (!m_leser.abbruch().empty()) {
            m_ausgabe.fehler(m_leser.abbruch() + '\n');
            return MitMeldung;
        }
        return exitCode;
    }

private:
    // Must write as many cells as rechneZeile does, in the same order: the input columns the table
    // has, the results, the channel with its warnings if there is a column schleifen, and the two
    // messages.
    void schreibeKopf()
    {
        Tabellenschreiber& w = *m_schreiber;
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
        // The buffer is emptied whether or not the write succeeded, so no row goes out twice; the
        // return value is the only trace of a failure.
        const bool geschrieben = m_ausgabe.aus(m_schreiber->ausgabe());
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
            // The pointer may be followed here because columns the table lacks were skipped just
            // above.
            const std::string& zelle = *zeile.zellen[k];
            // The word columns are repeated as text even if a cell happens to look like a number.
            // Elsewhere a number is written trimmed, while a text keeps its surrounding spaces.
            const bool wort = k == spalte::Form || k == spalte::Schaltung || k == spalte::Wicklung;
            if (!wort && !getrimmt(zelle).empty() && liestSichAlsZahl(getrimmt(zelle)))
                w.zahl(getrimmt(zelle));
            else
                w.text(zelle);
        }
    }

    // Uses LeseZahl with the table's separators and takes a thrown Fehler as "not a number". Other
    // exceptions pass through.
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

    // A missing column and a blank cell give the same empty view, so callers need not tell them
    // apart. The view points into the row and is valid only as long as the row is unchanged.
    static std::string_view zelleVon(const Tabellenzeile& zeile, spalte::Eingabe k)
    {
        return zeile.zellen[k] ? getrimmt(*zeile.zellen[k]) : std::string_view();
    }

    // The row's channel: none without a number of loops; or why it is none.
    std::variant<std::optional<Kanaleingabe>, std::u16string> kanalVon(const Tabellenzeile& zeile) const
    {
        auto zelle = [&](spalte::Eingabe k) { return zelleVon(zeile, k); };
        // An empty optional means a row without a channel, which is no error. A gap, circuit or
        // winding without a number of loops is refused, though, instead of being ignored.
        if (zelle(spalte::Schleifen).empty()) {
            for (const spalte::Eingabe k : {spalte::Luecke, spalte::Schaltung, spalte::Wicklung})
                if (!zelle(k).empty())
                    return u"die Spalte " + NachUtf16(Eingabespalten[k].name) + u" braucht schleifen";
            return std::optional<Kanaleingabe>();
        }
        // Comes after the check for an empty schleifen cell, so round loops may share a table with
        // channels as long as their cell is blank.
        if (kleinbuchstaben(zelle(spalte::Form)) != "rechteck")
            return std::u16string(u"die Spalte schleifen gilt nur für rechteck");
        Kanaleingabe kanal;
        kanal.schleifen = NachUtf16(zelle(spalte::Schleifen));
        if (!zelle(spalte::Luecke).empty())
            kanal.luecke = NachUtf16(zelle(spalte::Luecke));
        // An empty cell takes the default; the words in any case.
        const auto wort = [&](spalte::Eingabe k) { return QString::fromStdString(kleinbuchstaben(zelle(k))); };
        if (!zelle(spalte::Schaltung).empty()) {
            const auto schaltung = schaltungVon(wort(spalte::Schaltung));
            if (!schaltung)
                return u"schaltung '" + NachUtf16(zelle(spalte::Schaltung)) + u"' ist weder reihe noch parallel";
            kanal.schaltung = *schaltung;
        }
        if (!zelle(spalte::Wicklung).empty()) {
            const auto wicklung = wicklungVon(wort(spalte::Wicklung));
            if (!wicklung)
                return u"wicklung '" + NachUtf16(zelle(spalte::Wicklung)) + u"' ist weder gleich noch wechselnd";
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
        if (form == "rechteck")
            eingabe.form = Schleifenform::Rechteck;
        else if (form == "rund")
            eingabe.form = Schleifenform::Rund;
        else
            return u"form '" + NachUtf16(zelle(spalte::Form)) + u"' ist weder rechteck noch rund";
        // Only two filled cells conflict. A table may have both columns and use d in one row and F
        // in the next.
        if (!zelle(spalte::d).empty() && !zelle(spalte::F).empty())
            return std::u16string(u"die Spalten d und F schließen sich aus");
        // These three are copied even when blank, whatever the form: a round loop's row simply
        // leaves S1 and S2 empty.
        eingabe.S1 = NachUtf16(zelle(spalte::S1));
        eingabe.S2 = NachUtf16(zelle(spalte::S2));
        eingabe.D = NachUtf16(zelle(spalte::D));
        // For these fields a blank cell leaves the optional empty, which differs from an empty
        // text: without n, tippeUndRechne searches for the turns instead of computing the
        // inductance.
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
        // The loop is checked before the channel, and the first reason found is the one reported
        // for the row.
        auto eingabe = eingabeVon(zeile);
        if (auto* warum = std::get_if<std::u16string>(&eingabe))
            return std::move(*warum);
        auto kanal = kanalVon(zeile);
        if (auto* warum = std::get_if<std::u16string>(&kanal))
            return std::move(*warum);
        // The cells are already in the table's own separators, so they go in as they stand,
        // without the replacement of points that rechneEingabe does.
        return tippeUndRechne(std::get<Schleifeneingabe>(eingabe), m_zahlen, std::get<std::optional<Kanaleingabe>>(kanal));
    }

    // Writes the row; returns why the loop does not count as computed, with
    // its line, or nothing.
    std::u16string rechneZeile(const Tabellenzeile& zeile)
    {
        Tabellenschreiber& w = *m_schreiber;
        wiederhole(zeile);
        const std::u16string ort = u"Zeile " + NachUtf16(std::to_string(zeile.zeile)) + u": ";
        // A message from the reader means that the row could not be taken apart properly. It is
        // then not computed, and the text is used as it is, without the line prefix that the
        // reasons found here get.
        std::u16string hinweis = NachUtf16(zeile.meldung);
        std::optional<GerechneteSchleife> s;
        if (hinweis.empty()) {
            auto gerechnet = rechneVon(zeile);
            if (auto* schleife = std::get_if<GerechneteSchleife>(&gerechnet))
                s = std::move(*schleife);
            else
                hinweis = ort + std::get<std::u16string>(gerechnet);
        }
        // Without a result the columns are still written, as empty cells, so the row keeps the
        // width of the header.
        const Schleifenergebnis* e = s ? &s->ergebnis : nullptr;
        for (const Ergebnisspalte& spalte : Ergebnisspalten) {
            if (e)
                spalte.schreibe(w, *e);
            else
                w.text(std::string_view());
        }
        if (mitKanal())
            schreibeKanal(s && s->kanal ? &*s->kanal : nullptr);
        // hinweis fills the cell "meldung", while grund decides the exit code, and they can
        // differ. A loop that counts as computed but has a main message fills the cell and leaves
        // grund empty. One that fails with only a field message leaves the cell empty and returns
        // "Zeile 7: " with that message as the reason.
        std::u16string grund = hinweis;
        if (s) {
            if (const std::u16string haupt = hauptmeldung(*s); !haupt.empty())
                hinweis = ort + haupt;
            if (const std::u16string warum = warumNichtGerechnet(*s); !warum.empty())
                grund = ort + warum;
        }
        w.text(hinweis);
        w.text(e ? e->feldMeldung : std::u16string());
        w.zeilenende();
        return grund;
    }

    // A null pointer stands for a row without a channel. Warnings are written even if the channel
    // has no values, since they can exist without them.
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
    Tabellenleser m_leser;
    Ausgabe& m_ausgabe;
    std::optional<Tabellenschreiber> m_schreiber;
    Separatoren m_zahlen;
};

// Reads a descriptor as the table's source; a read error ends it.
Tabellenquelle ausDeskriptor(int descriptor)
{
    return [descriptor](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
        // Repeats until there is data, the end of the input (0) or a real error (-1). An
        // interrupted read is simply tried again.
        for (;;) {
            const ssize_t gelesen = ::read(descriptor, ziel, groesse);
            if (gelesen >= 0)
                return gelesen;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
            // A descriptor left non-blocking by the caller: wait for more.
            pollfd warten{descriptor, POLLIN, 0};
            // Waits without a time limit. An interrupted wait also leads back to read, which then
            // decides what happens next.
            if (::poll(&warten, 1, -1) < 0 && errno != EINTR)
                return -1;
        }
    };
}

// The table of a call, from its file or standard input.
int rechneTabelle(const Tabellenauftrag& auftrag, Ausgabe& ausgabe)
{
    const std::string name = utf8(auftrag.datei);
    // The name "-" is passed on to the reader as it is, and the descriptor is not closed here,
    // because standard input belongs to the process.
    if (auftrag.datei == Standardkanal)
        return rechneTabelle(ausDeskriptor(STDIN_FILENO), name, ausgabe);

    auto nichtLesbar = [&](int fehlernummer) {
        ausgabe.fehler(utf8(QStringLiteral("Tabelle '%1' kann nicht gelesen werden: %2.\n")
                                .arg(anzeigbar(auftrag.datei), QString::fromStdString(systemfehlerText(fehlernummer)))));
        return MitMeldung;
    };
    // encodeName turns the path into the file system's encoding, and O_CLOEXEC keeps the
    // descriptor from being inherited by a program started with exec.
    const int descriptor = ::open(QFile::encodeName(auftrag.datei).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nichtLesbar(errno);
    // Opening a directory for reading succeeds on POSIX systems, and the error would come only
    // with the first read. Checking here gives the same message as for a file that cannot be
    // opened.
    struct stat art {};
    if (::fstat(descriptor, &art) == 0 && S_ISDIR(art.st_mode)) {
        ::close(descriptor);
        return nichtLesbar(EISDIR);
    }
    const int exitCode = rechneTabelle(ausDeskriptor(descriptor), name, ausgabe);
    ::close(descriptor);
    return exitCode;
}

// Drops Qt's messages except fatal ones. Qt ends the program after a fatal message, so its text is
// the last chance to learn the cause and goes straight to standard error.
void verwerfe(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text)
{
    if (type == QtFatalMsg) {
        const QByteArray zeile = text.toLocal8Bit() + '\n';
        schreibeStandardkanal(STDERR_FILENO, {zeile.constData(), static_cast<std::size_t>(zeile.size())});
    }
}

} // namespace

// The first failure is remembered: later calls return false without trying again, so the error is
// reported once and not for each further block.
bool Standardkanaele::aus(std::string_view daten)
{
    if (m_fehlgeschlagen)
        return false;
    if (const int fehler = schreibeStandardkanal(STDOUT_FILENO, daten); fehler != 0) {
        m_fehlgeschlagen = true;
        // The local variable fehler hides the method of the same name, hence this->.
        this->fehler(standardausgabeNichtGeschrieben(fehler) + '\n');
        return false;
    }
    return true;
}

void Standardkanaele::fehler(std::string_view zeilen)
{
    // A failed standard error leaves nowhere to say so.
    schreibeStandardkanal(STDERR_FILENO, zeilen);
}

// Appending to a string has no write error to report, so callers get true here.
bool Speicherausgabe::aus(std::string_view daten)
{
    standardausgabe.append(daten);
    return true;
}

void Speicherausgabe::fehler(std::string_view zeilen)
{
    standardfehler.append(zeilen);
}

// The handler applies to the whole process. The previous one is kept so that the destructor can
// put it back, which means that nested objects must be destroyed in reverse order of creation.
QtMeldungenAus::QtMeldungenAus()
    : m_vorher(qInstallMessageHandler(&verwerfe))
{
}

QtMeldungenAus::~QtMeldungenAus()
{
    qInstallMessageHandler(m_vorher);
}

GerechneteSchleife rechneEingabe(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                 const std::optional<Kanaleingabe>& kanal)
{
    auto tippe = [&](std::u16string& text) {
        for (char16_t& c : text)
            if (c == u'.')
                c = separatoren.dezimal;
    };
    // Works on a copy, so the caller's input keeps its points. If the decimal separator is a
    // comma, "2.5" is entered as "2,5". Each point is replaced, so a point cannot serve to group
    // thousands here. The counts n and schleifen are left as they are.
    Schleifeneingabe getippt = eingabe;
    for (std::u16string* text : {&getippt.S1, &getippt.S2, &getippt.D})
        tippe(*text);
    for (std::optional<std::u16string>* text : {&getippt.d, &getippt.F, &getippt.S, &getippt.zuleitung})
        if (*text)
            tippe(**text);
    std::optional<Kanaleingabe> kanalGetippt = kanal;
    if (kanalGetippt)
        tippe(kanalGetippt->luecke);
    return tippeUndRechne(getippt, separatoren, kanalGetippt);
}

// A complete result is refused only if exaktZuSchwach and exaktKeine are both set; one of them
// alone does not matter. The exit code and the reasons in a table both rest on this test.
bool gerechnet(const Schleifenergebnis& e)
{
    return e.vollstaendig() && !(e.exaktZuSchwach && e.exaktKeine);
}

// A channel that was asked for must be complete too; a loop without one is judged by itself.
bool gerechnet(const GerechneteSchleife& s)
{
    return gerechnet(s.ergebnis) && (!s.kanal || s.kanal->vollstaendig());
}

QJsonObject alsJson(const GerechneteSchleife& s)
{
    const Schleifenergebnis& e = s.ergebnis;
    QJsonArray warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen.append(qt(warnung));
    // Numbers go out unrounded, unlike the texts of the window. QJsonObject sorts its keys, so the
    // order written here does not determine the order in the output.
    QJsonObject json = {
        {QStringLiteral("form"), formName(e.form)},
        {QStringLiteral("eingaben"), eingabenJson(s)},
        {QStringLiteral("windungen"), anzahl(e.windungen)},
        {QStringLiteral("formel_uH"), zahl(e.formel_uH)},
        {QStringLiteral("exakt_uH"), zahl(e.exakt_uH)},
        {QStringLiteral("abweichung_prozent"), zahl(e.abweichung_prozent)},
        {QStringLiteral("windungen_formel"), anzahl(e.windungenFormel)},
        {QStringLiteral("windungen_exakt"), anzahl(e.windungenExakt)},
        {QStringLiteral("widerstand_spule_ohm"), zahl(e.widerstandSpule)},
        {QStringLiteral("widerstand_gesamt_ohm"), zahl(e.widerstandGesamt)},
        {QStringLiteral("zuleitung_uH"), zahl(e.zuleitung_uH)},
        {QStringLiteral("detektor_uH"), zahl(e.detektor_uH)},
        {QStringLiteral("schleifenanteil_prozent"), zahl(e.schleifenanteil_prozent)},
        {QStringLiteral("warnungen"), warnungen},
        {QStringLiteral("meldung"), text(hauptmeldung(s))},
        {QStringLiteral("meldung_feldrechnung"), text(e.feldMeldung)},
    };
    if (s.kanal)
        fuegeKanalHinzu(json, *s.kanal);
    return json;
}

QString alsText(const Schleifenergebnis& e)
{
    QString text = e.form == Schleifenform::Rechteck ? QStringLiteral("Rechteckige Schleife\n")
                                                     : QStringLiteral("Runde Schleife\n");
    auto zeilen = [&](const std::vector<Zeile>& liste) {
        for (const auto& zeile : liste)
            text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.wert) + u'\n';
    };
    zeilen(e.eingaben);
    // If an input could not be read there are no results to show, so the text ends after the
    // inputs and the reading error.
    if (e.lesefehler)
        return text + QStringLiteral("Meldung: ") + qt(e.lesefehler->text(e.form)) + u'\n';
    text += u'\n';
    zeilen(e.zeilen);
    for (const auto& warnung : e.warnungen)
        text += QStringLiteral("Warnung: ") + qt(warnung) + u'\n';
    // Stays true once one of the messages has already given the reason. The field computation's
    // message is then left out, so the same cause is not reported twice.
    bool grundGenannt = false;
    for (const Meldung& meldung : e.meldungen) {
        text += QStringLiteral("Meldung: ") + qt(e.erklaert(meldung)) + u'\n';
        grundGenannt = grundGenannt || e.grundVorFehler(meldung);
    }
    if (!e.feldMeldung.empty() && !grundGenannt)
        text += QStringLiteral("Meldung der Feldrechnung: ") + qt(e.feldMeldung) + u'\n';
    return text + qt(e.geometrie) + u'\n';
}

// Puts the channel's section after the complete text of the loop. The channel's reason is printed
// last and can appear even if the loop itself was computed.
QString alsText(const GerechneteSchleife& s)
{
    QString text = alsText(s.ergebnis);
    if (!s.kanal)
        return text;
    const Kanalergebnis& k = *s.kanal;
    text += QStringLiteral("\nDetektorkanal\n");
    for (const auto& liste : {&k.eingaben, &k.zeilen})
        for (const auto& zeile : *liste)
            text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.wert) + u'\n';
    for (const auto& warnung : k.warnungen)
        text += QStringLiteral("Warnung: ") + qt(warnung) + u'\n';
    if (!k.grund.empty())
        text += QStringLiteral("Meldung: ") + qt(k.grund) + u'\n';
    return text;
}

int rechneAuftrag(const Schleifenauftrag& auftrag, Ausgabe& ausgabe, const Blattschreiber& blatt)
{
    // The command line is read with the fixed separators PunktUndKomma, so the same call means the
    // same under different regional settings.
    const GerechneteSchleife s = rechneEingabe(auftrag.eingabe, PunktUndKomma, auftrag.kanal);
    // With --pdf - the sheet alone goes to standard output.
    if (!auftrag.blatt || auftrag.blatt->pfad != Standardkanal) {
        // If the result cannot be written, the call ends here and no sheet is made.
        if (!ausgabe.aus(auftrag.json ? jsonText(s) : utf8(alsText(s))))
            return MitMeldung;
    }
    // The higher of the two codes wins, so a sheet written successfully does not hide that the
    // loop failed. This relies on Gerechnet being the lowest code.
    int exitCode = gerechnet(s) ? Gerechnet : MitMeldung;
    if (auftrag.blatt && blatt)
        exitCode = std::max(exitCode, blatt(auftrag, ausgabe));
    return exitCode;
}

int rechneTabelle(Tabellenquelle quelle, const std::string& datei, Ausgabe& ausgabe)
{
    // The temporary object lives until rechne has returned, which the reader's callback needs
    // because it refers to that object.
    return Tabellenrechner(std::move(quelle), datei, ausgabe).rechne();
}

// Translates each kind of call into output and an exit code. Requested help goes to standard
// output, while the help after a wrong call goes to the error output, so a pipe does not receive
// it as data. A kind of call with no branch here writes nothing and returns Gerechnet.
int fuehreAus(const Aufruf& aufruf, Ausgabe& ausgabe, const Blattschreiber& blatt)
{
    try {
        if (const auto* auskunft = std::get_if<Auskunft>(&aufruf))
            return ausgabe.aus(utf8(*auskunft == Auskunft::Hilfe ? hilfeText() : versionText())) ? Gerechnet
                                                                                                  : MitMeldung;
        if (const auto* falsch = std::get_if<Aufruffehler>(&aufruf)) {
            ausgabe.fehler(utf8(Programmname + QStringLiteral(": ") + falsch->meldung + QStringLiteral("\n\n") +
                                hilfeText()));
            return FalscherAufruf;
        }
        if (std::holds_alternative<OhneOberflaeche>(aufruf)) {
            ausgabe.fehler(utf8(ohneOberflaecheText()));
            return KeineOberflaeche;
        }
        if (const auto* schleife = std::get_if<Schleifenauftrag>(&aufruf))
            return rechneAuftrag(*schleife, ausgabe, blatt);
        if (const auto* tabelle = std::get_if<Tabellenauftrag>(&aufruf))
            return rechneTabelle(*tabelle, ausgabe);
        return Gerechnet;
    } catch (const Fehler& f) {
        // An exception ends the whole call, but what has already been handed to ausgabe stays
        // written, such as the first rows of a table.
        ausgabe.fehler(NachUtf8(meldung::fuer(f)) + '\n');
        return MitMeldung;
    } catch (const std::exception& e) {
        // Catches the remaining standard exceptions, for instance when memory runs out, so that
        // they too end in a message and an exit code instead of terminating the program.
        ausgabe.fehler(std::string(e.what()) + '\n');
        return MitMeldung;
    }
}

} // namespace tarvel
