// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabelle.h"

#include "Tabellenmeldungen.h"
#include "Utf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <utility>
#include <version>

namespace tarvel {

namespace {

// Reads a table of separated, optionally quoted cells as a stream, one record at a time. Bytes go
// from the source through a growing buffer into a small state machine, which writes each cell
// straight into the header's list or the caller's row. The header has to be accepted by leseKopf
// before naechste delivers anything; it fixes the separator and which file column feeds which
// known column. A problem within one record becomes that row's message and reading goes on, while
// stoppe ends reading for good.
bool istUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        else if (Utf8Zeichen(text, i) == KeinUtf8Zeichen)
            return false;
    }
    return true;
}

constexpr std::size_t Lesemenge = std::size_t{16} * 1024;  // bytes asked of the source at most at once
// The buffer grows as records need it, from a size that holds a usual
// table's lines; a record never holds more than MaxZeile + 1 bytes, so at
// its largest there is always room for a read once the record is moved to
// the front.
constexpr std::size_t PufferAnfang = std::size_t{4} * 1024;
constexpr std::size_t PufferHoechstens = MaxZeile + 2 * Lesemenge;

bool gleichOhneGrossKlein(std::string_view a, std::string_view b)
{
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return klein(x) == klein(y); });
}

}  // namespace

// The result is a view into the caller's text, not a copy. Line breaks are not trimmed.
std::string_view getrimmt(std::string_view text)
{
    const auto leer = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    return text;
}

// The source holds a reference, so the stream must outlive it. It works on the stream's buffer
// directly and leaves the stream's state flags alone.
Tabellenquelle QuelleAus(std::istream& ein)
{
    return [&ein](char* ziel, std::size_t groesse) -> std::ptrdiff_t {
        using Traits = std::char_traits<char>;
        std::streambuf* puffer = ein.rdbuf();
        if (puffer == nullptr)
            return -1;
        // sgetc waits for a byte without consuming it, so 0 is returned only at the end of the
        // data.
        if (Traits::eq_int_type(puffer->sgetc(), Traits::eof()))
            return 0;
        // Only what is ready is taken, so a slow pipe is not made to fill the whole request.
        // in_avail may report 0 or -1 although a byte was just seen, hence at least 1.
        const std::streamsize bereit = std::max<std::streamsize>(puffer->in_avail(), 1);
        return static_cast<std::ptrdiff_t>(puffer->sgetn(ziel, std::min(bereit, static_cast<std::streamsize>(groesse))));
    };
}

// Names are compared exactly here, so "d" and "D" may stand side by side. Of two identical names,
// ordneSpalten would only ever find the first.
Tabellenleser::Tabellenleser(Tabellenquelle quelle, std::string datei, std::vector<Tabellenspalte> spalten)
    : m_quelle(std::move(quelle)),
      m_datei(std::move(datei)),
      m_spalten(std::move(spalten)),
      m_vorhanden(m_spalten.size(), false)
{
    for (std::size_t i = 0; i < m_spalten.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (m_spalten[i].name == m_spalten[k].name)
                throw std::invalid_argument("Tabellenleser: column names must differ");
}

bool Tabellenleser::hat(std::size_t spalte) const
{
    return spalte < m_vorhanden.size() && m_vorhanden[spalte];
}

// Called when the buffered bytes do not suffice. The current record stays in the buffer from
// m_satzAnfang on, because zitatOffen may set m_pos back into it; only the bytes before it are
// given up.
bool Tabellenleser::fuelle()
{
    if (m_quelleZuEnde)
        return false;
    if (m_puffer.size() - m_ende < Lesemenge && m_satzAnfang > 0) {
        std::memmove(m_puffer.data(), m_puffer.data() + m_satzAnfang, m_ende - m_satzAnfang);
        m_pos -= m_satzAnfang;
        m_ende -= m_satzAnfang;
        m_satzAnfang = 0;
    }
    // Doubles from 4096 to 8192 and so on, until a full read fits behind the record or the upper
    // limit is reached.
    if (m_puffer.size() - m_ende < Lesemenge && m_puffer.size() < PufferHoechstens)
        m_puffer.resize(std::min(PufferHoechstens, std::max(PufferAnfang, 2 * m_puffer.size())));
    const std::size_t frei = std::min(m_puffer.size() - m_ende, Lesemenge);
    const std::ptrdiff_t gelesen = m_quelle(m_puffer.data() + m_ende, frei);
    // Zero and negative both end the source for good. Only a negative count marks a read error,
    // which amDateiende reports once the buffered bytes are used up.
    if (gelesen <= 0) {
        m_quelleZuEnde = true;
        m_lesefehler = gelesen < 0;
        return false;
    }
    m_ende += std::min(static_cast<std::size_t>(gelesen), frei);
    return true;
}

int Tabellenleser::naechstesByte()
{
    if (m_pos == m_ende && !fuelle())
        return -1;
    // The cast keeps bytes from 0x80 up positive, so 0xFF is not taken for the -1 of the end.
    return static_cast<unsigned char>(m_puffer[m_pos++]);
}

void Tabellenleser::stoppe(std::string meldung)
{
    m_gestoppt = true;
    m_abbruch = std::move(meldung);
}

// Where the bytes of a file column go: a null m_datensatz means the header is being read. In a
// data record, nullptr means the column has no name and its bytes are not stored. A header pointer
// holds only until the next resize, so zellEnde fetches a new one for each further cell.
std::string* Tabellenleser::zielFuer(std::size_t spalte)
{
    if (m_datensatz == nullptr) {
        if (spalte >= m_kopf.size())
            m_kopf.resize(spalte + 1);
        return &m_kopf[spalte];
    }
    if (spalte < m_zuordnung.size() && m_zuordnung[spalte] >= 0)
        return &*m_datensatz->zellen[static_cast<std::size_t>(m_zuordnung[spalte])];
    return nullptr;
}

std::string Tabellenleser::spaltenAngabe(std::size_t spalte) const
{
    if (m_kopfGelesen && spalte < m_zuordnung.size() && m_zuordnung[spalte] >= 0)
        return tabellenmeldung::spaltenname(m_spalten[static_cast<std::size_t>(m_zuordnung[spalte])].name);
    return std::to_string(spalte + 1);
}

// One record into the header's cells or into m_datensatz. Blank records are
// skipped. Satz also for a record with a problem; Dateiende when nothing
// more came; Abbruch when reading stopped.
Tabellenleser::Ende Tabellenleser::leseSatz()
{
    for (;;) {
        beginneSatz();
        Schritt schritt = Schritt::Weiter;
        while (schritt == Schritt::Weiter) {
            const int c = naechstesByte();
            schritt = c < 0 ? amDateiende() : nimm(c);
        }
        switch (schritt) {
        case Schritt::Abbruch:
            return Ende::Abbruch;
        case Schritt::Dateiende:
            return Ende::Dateiende;
        case Schritt::OffenesZitat:
            return Ende::Satz;
        case Schritt::SatzEnde:
        case Schritt::Weiter:
            break;
        }
        // zellEnde has already counted the last cell, so "a;b" gives 2 here.
        m_satz.zellen = m_satz.spalte;
        // A line of separators, spaces or empty quotes alone counts as blank too, and the loop
        // goes on to the next record.
        if (m_satz.nichtLeer || m_satz.problem != Problem::Keins)
            return Ende::Satz;
    }
}

void Tabellenleser::beginneSatz()
{
    // The LF of a CR LF is dropped here, not when the CR ends the record, so that record can be
    // handed out without waiting for another byte. Any other byte is put back; at the end of the
    // data there is none to put back.
    if (m_crOffen) {
        m_crOffen = false;
        const int c = naechstesByte();
        if (c >= 0 && c != '\n')
            --m_pos;
    }
    m_satzAnfang = m_pos;
    m_satz = Satz{};
    m_satz.zeile = m_zeile;
    if (m_datensatz == nullptr) {
        m_kopf.clear();
    } else {
        // Cells are emptied but stay engaged: an empty optional means that the file lacks the
        // column.
        for (auto& zelle : m_datensatz->zellen)
            if (zelle)
                zelle->clear();
    }
    m_satz.ziel = zielFuer(0);
}

Tabellenleser::Schritt Tabellenleser::amDateiende()
{
    // Checked first, so that a record cut off by a read error is not delivered as a complete one.
    if (m_lesefehler) {
        stoppe(tabellenmeldung::lesefehler(m_datei, m_zeile));
        return Schritt::Abbruch;
    }
    if (m_satz.zustand == Zustand::Zitat) {
        zitatOffen();
        return Schritt::OffenesZitat;
    }
    if (m_pos == m_satzAnfang)
        return Schritt::Dateiende;
    // Bytes without a line end still form a record; the next call then finds nothing more and
    // reports the end.
    zellEnde(false);
    return Schritt::SatzEnde;
}

Tabellenleser::Schritt Tabellenleser::nimm(int c)
{
    const bool zeilenende = c == '\r' || c == '\n';
    // m_pos is already past c. A line end outside quotes is let through, so a record of exactly
    // MaxZeile bytes plus its line end is accepted.
    if (m_pos - m_satzAnfang > MaxZeile && !(zeilenende && m_satz.zustand != Zustand::Zitat)) {
        stoppe(tabellenmeldung::zeileZuLang(m_datei, m_satz.zeile));
        return Schritt::Abbruch;
    }
    if (m_satz.zustand == Zustand::Zitat)
        return imZitat(c, zeilenende);
    // For "a""b" the second quote gives ZitatEnde, and the third returns to Zitat and is stored,
    // so the cell reads a"b.
    if (m_satz.zustand == Zustand::ZitatEnde && c == '"') {
        m_satz.zustand = Zustand::Zitat;  // a doubled quote
        return zellByte(c);
    }
    return ausserhalb(c, zeilenende);
}

Tabellenleser::Schritt Tabellenleser::imZitat(int c, bool zeilenende)
{
    if (c == '"') {
        m_satz.zustand = Zustand::ZitatEnde;
        m_satz.vorherCR = false;
        return Schritt::Weiter;
    }
    if (zeilenende) {
        // A CR counts as a line and an LF directly after it does not, so CR LF is one line.
        if (c == '\r' || !m_satz.vorherCR)
            ++m_zeile;
        // Remembers where the first line break in the quotes ends, for zitatOffen. It is an offset
        // from m_satzAnfang because fuelle may move the record within the buffer.
        if (m_satz.weiterBei == 0) {
            m_satz.weiterBei = m_pos - m_satzAnfang;
            m_satz.weiterNachCR = c == '\r';
        }
    }
    return zellByte(c);
}

Tabellenleser::Schritt Tabellenleser::ausserhalb(int c, bool zeilenende)
{
    // A quote opens a quoted cell only as its very first byte; in a"b, or after a leading space,
    // it is ordinary text.
    if (c == '"' && m_satz.zustand == Zustand::ZellAnfang) {
        m_satz.zustand = Zustand::Zitat;
        m_satz.zitatZeile = m_zeile;
        m_satz.weiterBei = 0;
        m_satz.vorherCR = false;
        return Schritt::Weiter;
    }
    // istTrenner may fix the separator as a side effect, so it must be asked only outside quotes.
    if (istTrenner(c)) {
        zellEnde(true);
        m_satz.zustand = Zustand::ZellAnfang;
        return Schritt::Weiter;
    }
    if (zeilenende) {
        zellEnde(false);
        ++m_zeile;
        m_crOffen = c == '\r';
        return Schritt::SatzEnde;
    }
    // Also after a closing quote: the rest of the cell is taken as it stands.
    m_satz.zustand = Zustand::Offen;
    return zellByte(c);
}

Tabellenleser::Schritt Tabellenleser::zellByte(int c)
{
    m_satz.vorherCR = c == '\r';
    // Bytes of unstored columns count as well. An overlong quoted cell with a line break in it is
    // treated as a quote left open, and reading resumes; any other overlong cell ends the reading.
    if (++m_satz.laenge > MaxZelle) {
        if (m_satz.zustand == Zustand::Zitat && m_satz.weiterBei > 0) {
            zitatOffen();
            return Schritt::OffenesZitat;
        }
        stoppe(tabellenmeldung::zelleZuLang(m_datei, m_satz.zeile, spaltenAngabe(m_satz.spalte)));
        return Schritt::Abbruch;
    }
    if (c != ' ' && c != '\t') {
        m_satz.zelleNichtLeer = true;
        m_satz.nichtLeer = true;
    }
    // A NUL is noted but not stored, and the record is still read to its end so that the next one
    // starts in the right place.
    if (c == 0)
        setzeProblem(Problem::Nul);
    else if (m_satz.ziel != nullptr)
        m_satz.ziel->push_back(static_cast<char>(c));
    return Schritt::Weiter;
}

// The header's first ',' or ';' outside quotes makes the separator.
bool Tabellenleser::istTrenner(int c)
{
    if (m_trennerBekannt)
        return c == m_format.trenner;
    if (c != ',' && c != ';')
        return false;
    m_format.trenner = static_cast<char>(c);
    m_trennerBekannt = true;
    return true;
}

void Tabellenleser::zellEnde(bool weitereZelle)
{
    const std::size_t spalte = m_satz.spalte;
    // Done before the column is counted up, so the problem names this cell. Blanks under a
    // nameless header cell are accepted.
    if (m_kopfGelesen && spalte < m_zuordnung.size() && m_zuordnung[spalte] < 0 && m_satz.zelleNichtLeer)
        setzeProblem(Problem::OhneName);
    ++m_satz.spalte;
    m_satz.laenge = 0;
    m_satz.zelleNichtLeer = false;
    // Only when a cell follows: in the header, zielFuer would otherwise append an empty column.
    if (weitereZelle)
        m_satz.ziel = zielFuer(m_satz.spalte);
}

// The quote that opened at zitatZeile is not closed: the record ends there
// and reading goes on after the line where it opened.
void Tabellenleser::zitatOffen()
{
    // Replaces a problem noted earlier, since what was read after the stray quote was split
    // wrongly.
    m_satz.problem = Problem::OffenesZitat;
    m_satz.problemZeile = m_satz.zitatZeile;
    if (m_satz.weiterBei > 0) {
        m_pos = m_satzAnfang + m_satz.weiterBei;
        m_zeile = m_satz.zitatZeile + 1;
        m_crOffen = m_satz.weiterNachCR;
    }
}

void Tabellenleser::setzeProblem(Problem problem)
{
    // The first problem is kept. Its line can lie below the record's first one when quoted cells
    // hold line breaks.
    if (m_satz.problem == Problem::Keins) {
        m_satz.problem = problem;
        m_satz.problemZeile = m_zeile;
        m_satz.problemSpalte = m_satz.spalte;
    }
}

std::string Tabellenleser::satzMeldung() const
{
    switch (m_satz.problem) {
    case Problem::Nul:
        return tabellenmeldung::nulZeichen(m_datei, m_satz.problemZeile, spaltenAngabe(m_satz.problemSpalte));
    case Problem::OhneName:
        return tabellenmeldung::wertOhneSpaltenname(m_datei, m_satz.problemZeile, spaltenAngabe(m_satz.problemSpalte));
    case Problem::OffenesZitat:
        return tabellenmeldung::anfuehrungszeichenOffen(m_datei, m_satz.problemZeile);
    case Problem::Keins:
        break;
    }
    if (m_datensatz == nullptr) {
        for (std::size_t spalte = 0; spalte < m_kopf.size(); ++spalte)
            if (!istUtf8(m_kopf[spalte]))
                return tabellenmeldung::keinUtf8(m_datei, m_satz.zeile, spaltenAngabe(spalte));
        return {};
    }
    // With three header cells, "1;2;3;4" is refused, and so is "1;2;3;" because its last separator
    // opens a fourth cell. A shorter record passes, its remaining cells empty.
    if (m_satz.zellen > m_zuordnung.size())
        return tabellenmeldung::zuVieleZellen(m_datei, m_satz.zeile, m_satz.zellen, m_zuordnung.size());
    for (std::size_t spalte = 0; spalte < m_zuordnung.size(); ++spalte)
        if (m_zuordnung[spalte] >= 0 && !istUtf8(*m_datensatz->zellen[static_cast<std::size_t>(m_zuordnung[spalte])]))
            return tabellenmeldung::keinUtf8(m_datei, m_satz.zeile, spaltenAngabe(spalte));
    return {};
}

void Tabellenleser::ueberspringeBom()
{
    // A source may deliver single bytes, so it is asked until three are there or it ends.
    while (m_ende - m_pos < 3 && fuelle()) {
    }
    if (m_ende - m_pos >= 3 && std::memcmp(m_puffer.data() + m_pos, "\xEF\xBB\xBF", 3) == 0)
        m_pos += 3;
    // An office program's "Unicode-Text": its NUL bytes would be the first complaint.
    else if (m_ende - m_pos >= 2 && (std::memcmp(m_puffer.data() + m_pos, "\xFF\xFE", 2) == 0 ||
                                     std::memcmp(m_puffer.data() + m_pos, "\xFE\xFF", 2) == 0))
        stoppe(tabellenmeldung::utf16(m_datei));
}

bool Tabellenleser::leseKopf()
{
    // A repeated call reads nothing and gives the earlier outcome.
    if (m_kopfGelesen || m_gestoppt)
        return m_kopfGelesen;
    ueberspringeBom();
    if (m_gestoppt)
        return false;
    m_datensatz = nullptr;
    const Ende ende = leseSatz();
    if (ende == Ende::Dateiende)
        stoppe(tabellenmeldung::leer(m_datei));
    else if (ende == Ende::Satz)
        if (std::string problem = satzMeldung(); !problem.empty())
            stoppe(std::move(problem));
    if (m_gestoppt)
        return false;
    // Settled now rather than in beginneSatz, because the format has to record whether the header
    // ended in CR LF.
    if (m_crOffen) {
        m_crOffen = false;
        const int c = naechstesByte();
        if (c == '\n')
            m_format.crlf = true;
        else if (c >= 0)
            --m_pos;
    }
    if (!ordneSpalten())
        return false;
    // A header of one column may contain no separator; from here on a ',' or ';' in the data can
    // no longer choose one.
    m_trennerBekannt = true;
    m_kopfGelesen = true;
    return true;
}

// The header's cells to the known columns; false when it is refused.
bool Tabellenleser::ordneSpalten()
{
    std::vector<std::pair<std::string, std::size_t>> unbekannt;
    std::optional<std::string> doppelt;
    std::vector<std::size_t> spalteImKopf(m_spalten.size(), 0);
    m_zuordnung.assign(m_kopf.size(), -1);
    for (std::size_t spalte = 0; spalte < m_kopf.size(); ++spalte) {
        const std::string_view name = getrimmt(m_kopf[spalte]);
        if (name.empty())
            continue;
        // The same spelling; else the one known column equal in any case
        // ("d" and "D" are two columns, told apart by their case).
        auto bekannt = std::find_if(m_spalten.begin(), m_spalten.end(),
                                    [&](const Tabellenspalte& s) { return s.name == name; });
        if (bekannt == m_spalten.end()) {
            const auto gleich = [&](const Tabellenspalte& s) { return gleichOhneGrossKlein(s.name, name); };
            bekannt = std::find_if(m_spalten.begin(), m_spalten.end(), gleich);
            // With "ab" and "AB" known, "Ab" fits both and is treated as unknown instead of being
            // given to the first.
            if (bekannt != m_spalten.end() && std::find_if(std::next(bekannt), m_spalten.end(), gleich) != m_spalten.end())
                bekannt = m_spalten.end();
        }
        if (bekannt == m_spalten.end()) {
            unbekannt.emplace_back(std::string(name), spalte + 1);
            continue;
        }
        const auto k = static_cast<std::size_t>(bekannt - m_spalten.begin());
        if (m_vorhanden[k]) {
            if (!doppelt)
                doppelt = tabellenmeldung::doppelteSpalte(m_datei, m_satz.zeile, spalte + 1, name, spalteImKopf[k]);
            continue;
        }
        m_vorhanden[k] = true;
        spalteImKopf[k] = spalte + 1;
        m_zuordnung[spalte] = static_cast<int>(k);
    }
    std::vector<std::string> fehlend;
    for (std::size_t k = 0; k < m_spalten.size(); ++k)
        if (m_spalten[k].pflicht && !m_vorhanden[k])
            fehlend.push_back(m_spalten[k].name);
    m_kopf = {};

    // One message at most: a misspelt required name is both unknown and missing, and is reported
    // as unknown.
    if (!unbekannt.empty())
        stoppe(tabellenmeldung::unbekannteSpalten(m_datei, m_satz.zeile, unbekannt));
    else if (doppelt)
        stoppe(std::move(*doppelt));
    else if (!fehlend.empty())
        stoppe(tabellenmeldung::fehlendeSpalten(m_datei, m_satz.zeile, fehlend));
    return !m_gestoppt;
}

bool Tabellenleser::naechste(Tabellenzeile& zeile)
{
    if (!m_kopfGelesen || m_gestoppt)
        return false;
    // Must precede leseSatz: zielFuer dereferences the cell of every column present. Strings from
    // the previous call are reused.
    zeile.zellen.resize(m_spalten.size());
    for (std::size_t k = 0; k < m_spalten.size(); ++k) {
        if (!m_vorhanden[k])
            zeile.zellen[k].reset();
        else if (!zeile.zellen[k])
            zeile.zellen[k].emplace();
    }
    zeile.meldung.clear();

    m_datensatz = &zeile;
    const Ende ende = leseSatz();
    if (ende == Ende::Satz) {
        zeile.zeile = m_satz.zeile;
        zeile.meldung = satzMeldung();
    }
    // Reset only after satzMeldung, which takes a null pointer to mean the header.
    m_datensatz = nullptr;
    if (ende != Ende::Satz)
        return false;
    // A row with a message carries no values, but true is still returned so the caller can report
    // it and read on.
    if (!zeile.meldung.empty())
        for (auto& zelle : zeile.zellen)
            if (zelle)
                zelle->clear();
    return true;
}

} // namespace tarvel
