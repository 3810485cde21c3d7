// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the table reader, under a header of their own or
// behind a header of either dialect, once whole and once in pieces as a pipe
// gives them: the same records and messages both ways; every cell within
// the limit, valid UTF-8 without NUL; line numbers rising; messages short.
// Every record read is written out again in the table's dialect and reads
// back to the same cells (a formula cell with its apostrophe in front), and
// the bytes themselves written as one text cell read back as written.
// The first byte chooses the header, the dialect written and the pieces;
// the second how many times the rest (after its first 0xFF) is repeated.

#include "Stueckweise.h"
#include "Tabelle.h"
#include "Zahlentext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarvel;

constexpr std::size_t LangeMeldung = 2000;

struct Datensatz {
    std::size_t zeile;
    std::vector<std::optional<std::string>> zellen;
    std::string meldung;
    bool operator==(const Datensatz&) const = default;
};

struct Gelesen {
    bool kopf = false;
    char trenner = 0;
    bool crlf = false;
    std::vector<Datensatz> saetze;
    std::string abbruch;
    bool operator==(const Gelesen&) const = default;
};

Gelesen lies(std::string_view text, std::size_t stueck, const std::vector<Tabellenspalte>& spalten)
{
    Tabellenleser leser(inStuecken(text, stueck), "f.csv", spalten);
    Gelesen gelesen;
    gelesen.kopf = leser.leseKopf();
    if (gelesen.kopf) {
        gelesen.trenner = leser.format().trenner;
        gelesen.crlf = leser.format().crlf;
        Tabellenzeile zeile;
        while (leser.naechste(zeile))
            gelesen.saetze.push_back({zeile.zeile, zeile.zellen, zeile.meldung});
    }
    gelesen.abbruch = leser.abbruch();
    return gelesen;
}

bool istUtf8OhneNul(const std::string& text)
{
    return text.find('\0') == std::string::npos && NachUtf8(NachUtf16(text)) == text;
}

// What the reader gives back for a text cell written by the writer.
std::string alsTextGeschrieben(const std::string& zelle)
{
    std::string ergebnis;
    for (const char c : NachUtf8(NachUtf16(zelle))) {
        if (c == '\0')
            ergebnis += "\xEF\xBF\xBD";
        else
            ergebnis += c;
    }
    const std::size_t erstes = ergebnis.find_first_not_of(' ');
    if (erstes != std::string::npos && std::string_view("=+-@\t\r").find(ergebnis[erstes]) != std::string_view::npos)
        ergebnis.insert(0, "'");
    return ergebnis;
}

void pruefeGelesen(const Gelesen& gelesen, std::size_t eingabe)
{
    pruefe(gelesen.abbruch.size() < LangeMeldung && istUtf8OhneNul(gelesen.abbruch));
    pruefe(gelesen.kopf || !gelesen.abbruch.empty());
    pruefe(gelesen.saetze.size() <= eingabe + 1);
    std::size_t vorige = 0;
    for (const Datensatz& satz : gelesen.saetze) {
        pruefe(satz.zeile > vorige);
        vorige = satz.zeile;
        pruefe(satz.meldung.size() < LangeMeldung && istUtf8OhneNul(satz.meldung));
        for (const auto& zelle : satz.zellen) {
            if (!zelle)
                continue;
            pruefe(zelle->size() <= MaxZelle && istUtf8OhneNul(*zelle));
            pruefe(satz.meldung.empty() || zelle->empty());
        }
    }
}

// The records without a message, written in the table's dialect and read
// back: the same cells, in the same dialect.
void pruefeRueckweg(const Gelesen& gelesen, const std::vector<Tabellenspalte>& spalten)
{
    const Tabellenformat format{gelesen.trenner, gelesen.crlf};
    Tabellenschreiber schreiber(format);
    for (const auto& spalte : spalten)
        schreiber.text(spalte.name);
    schreiber.zeilenende();
    std::vector<std::vector<std::string>> erwartet;
    for (const Datensatz& satz : gelesen.saetze) {
        if (!satz.meldung.empty())
            continue;
        std::vector<std::string> zellen;
        for (const auto& zelle : satz.zellen)
            zellen.push_back(alsTextGeschrieben(zelle.value_or("")));
        // The apostrophe may take a cell at the limit beyond it.
        if (std::any_of(zellen.begin(), zellen.end(), [](const std::string& z) { return z.size() > MaxZelle; }))
            continue;
        for (const auto& zelle : satz.zellen)
            schreiber.text(zelle.value_or(""));
        schreiber.zeilenende();
        erwartet.push_back(std::move(zellen));
    }
    pruefe(istUtf8OhneNul(schreiber.ausgabe()));

    std::vector<Tabellenspalte> offen = spalten;
    for (auto& spalte : offen)
        spalte.pflicht = false;
    const Gelesen zurueck = lies(schreiber.ausgabe(), schreiber.ausgabe().size(), offen);
    pruefe(zurueck.kopf && zurueck.abbruch.empty());
    pruefe(zurueck.trenner == gelesen.trenner && zurueck.crlf == gelesen.crlf);
    pruefe(zurueck.saetze.size() == erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        pruefe(zurueck.saetze[i].meldung.empty());
        for (std::size_t k = 0; k < spalten.size(); ++k)
            pruefe(zurueck.saetze[i].zellen[k] == erwartet[i][k]);
    }
}

// The bytes as one text cell and as a number cell, beside a plain one.
void pruefeSchreiber(std::string_view daten, Tabellenformat format)
{
    Tabellenschreiber schreiber(format);
    schreiber.text("a");
    schreiber.text("b");
    schreiber.zeilenende();
    schreiber.text(daten);
    schreiber.zahl(daten);
    schreiber.zeilenende();
    pruefe(istUtf8OhneNul(schreiber.ausgabe()));
    const std::string erwartet = alsTextGeschrieben(std::string(daten));
    if (erwartet.size() > MaxZelle || schreiber.ausgabe().size() > MaxZeile)
        return;
    const Gelesen zurueck = lies(schreiber.ausgabe(), 5, {{"a"}, {"b"}});
    pruefe(zurueck.abbruch.empty() && zurueck.trenner == format.trenner);
    if (daten.find_first_not_of(" \t") == std::string_view::npos)
        return;  // a blank row is no record
    pruefe(zurueck.saetze.size() == 1 && zurueck.saetze[0].meldung.empty());
    pruefe(zurueck.saetze[0].zellen[0] == erwartet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t groesse)
{
    if (groesse < 2)
        return 0;
    const std::uint8_t wahl = bytes[0];
    // Now and then the bytes many times over, to reach the limits.
    const std::size_t mal = (bytes[1] & 0xE0) == 0xE0 ? std::size_t{1} << (bytes[1] & 7) : 1;
    const std::string_view daten(reinterpret_cast<const char*>(bytes + 2), groesse - 2);

    static const char* const Koepfe[] = {"", "form,S1,S2\n", "form;S1;S2\r\n", "S2;form\r"};
    std::string text = Koepfe[wahl & 3];
    if (mal == 1) {
        text += daten;
    } else {
        // What comes before the first 0xFF once, what comes after it repeated.
        const std::size_t teilung = std::min(daten.find('\xFF'), daten.size());
        text += daten.substr(0, teilung);
        for (std::size_t i = 0; i < mal; ++i)
            text += daten.substr(std::min(teilung + 1, daten.size()));
    }
    const std::size_t stueck = ((wahl >> 2 & 0x0F) + 1) * mal;
    const std::vector<Tabellenspalte> spalten = {{"form", (wahl & 0x40) != 0}, {"S1"}, {"S2"}};

    const Gelesen ganz = lies(text, text.size() + 1, spalten);
    pruefe(lies(text, stueck, spalten) == ganz);
    pruefeGelesen(ganz, text.size());
    if (ganz.kopf)
        pruefeRueckweg(ganz, spalten);

    pruefeSchreiber(daten, Tabellenformat{(wahl & 0x80) ? ';' : ',', (wahl & 0x20) != 0});
    return 0;
}
