// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary argument lists through the command line as the program
// reads and carries it out: read into what to do, then computed into memory.
// No file is opened and none written: a table comes from the input's bytes
// instead of its file, a sheet is computed in German separators but not
// drawn. Every call ends in an exit code of the list with the output its
// kind promises; text, tables and messages are valid UTF-8 without NUL, a
// JSON answer parses, and the sheet's loop is the text's loop.
//
// The arguments are the bytes up to the first "\0\0", split at each NUL; the
// first byte of the rest chooses the pieces a table comes in, the rest is
// the table.

#include "Kommandozeile.h"
#include "Rechenaufruf.h"
#include "Stueckweise.h"
#include "Tabelle.h"
#include "Zahlentext.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace tarvel;

constexpr std::size_t HoechstensArgumente = 64;

bool istUtf8OhneNul(const std::string& text)
{
    return text.find('\0') == std::string::npos && NachUtf8(NachUtf16(text)) == text;
}

// The sheet's loop, typed with a decimal comma: the same loop as the text's.
int blattOhneDatei(const Schleifenauftrag& auftrag, Ausgabe& /*ausgabe*/)
{
    const GerechneteSchleife punkt = rechneEingabe(auftrag.eingabe, PunktUndKomma);
    const GerechneteSchleife komma = rechneEingabe(auftrag.eingabe, Separatoren{u',', u'.'});
    pruefe(gerechnet(punkt.ergebnis) == gerechnet(komma.ergebnis));
    pruefe(punkt.ergebnis.formel_uH == komma.ergebnis.formel_uH);
    pruefe(punkt.ergebnis.exakt_uH == komma.ergebnis.exakt_uH);
    pruefe(punkt.ergebnis.widerstandGesamt == komma.ergebnis.widerstandGesamt);
    return gerechnet(komma.ergebnis) ? Gerechnet : MitMeldung;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t groesse)
{
    const std::string_view daten(reinterpret_cast<const char*>(bytes), groesse);
    const std::size_t ende = std::min(daten.find(std::string_view("\0\0", 2)), daten.size());
    QStringList argumente{QStringLiteral("tarvel")};
    for (std::size_t anfang = 0; anfang <= ende && argumente.size() <= static_cast<qsizetype>(HoechstensArgumente);) {
        const std::size_t nul = std::min(daten.find('\0', anfang), ende);
        if (ende > 0)
            argumente << QString::fromUtf8(daten.data() + anfang, static_cast<qsizetype>(nul - anfang));
        anfang = nul + 1;
    }
    const std::string_view rest = daten.substr(std::min(ende + 2, daten.size()));
    const std::size_t stueck = rest.empty() ? 1 : static_cast<unsigned char>(rest.front()) % 64 + 1;
    const std::string_view tabelle = rest.substr(std::min<std::size_t>(1, rest.size()));

    const Aufruf aufruf = leseKommandozeile(argumente, QProcessEnvironment());
    Speicherausgabe ausgabe;
    int exitCode = -1;
    if (const auto* auftrag = std::get_if<Tabellenauftrag>(&aufruf)) {
        // With --pdf the site's loops are kept: one per computed row, in the rows' order.
        Anlagenauftrag anlage;
        exitCode = rechneTabelle(inStuecken(tabelle, stueck), auftrag->datei.toStdString(), ausgabe,
                                 auftrag->pdf ? &anlage : nullptr);
        for (std::size_t i = 1; i < anlage.schleifen.size(); ++i)
            pruefe(anlage.schleifen[i - 1].zeile < anlage.schleifen[i].zeile);
        for (const Anlagenschleife& schleife : anlage.schleifen)
            pruefe(schleife.auftrag.blatt.has_value());
    } else
        exitCode = fuehreAus(aufruf, ausgabe, &blattOhneDatei);

    pruefe(istUtf8OhneNul(ausgabe.standardfehler));
    pruefe(ausgabe.standardfehler.empty() || ausgabe.standardfehler.back() == '\n');
    if (std::holds_alternative<Auskunft>(aufruf)) {
        pruefe(exitCode == Gerechnet && ausgabe.standardfehler.empty());
        pruefe(ausgabe.standardausgabe == hilfeText().toStdString() ||
               ausgabe.standardausgabe == versionText().toStdString());
    } else if (std::holds_alternative<Aufruffehler>(aufruf)) {
        pruefe(exitCode == FalscherAufruf && ausgabe.standardausgabe.empty());
        pruefe(ausgabe.standardfehler.starts_with("tarvel: "));
    } else if (std::holds_alternative<OhneOberflaeche>(aufruf)) {
        pruefe(exitCode == KeineOberflaeche && ausgabe.standardausgabe.empty());
    } else if (std::holds_alternative<FensterStarten>(aufruf)) {
        pruefe(exitCode == Gerechnet && ausgabe.standardausgabe.empty() && ausgabe.standardfehler.empty());
    } else if (const auto* schleife = std::get_if<Schleifenauftrag>(&aufruf)) {
        pruefe(exitCode == Gerechnet || exitCode == MitMeldung);
        pruefe(ausgabe.standardfehler.empty());
        const bool nurBlatt = schleife->blatt && schleife->blatt->pfad == QStringLiteral("-");
        pruefe(nurBlatt == ausgabe.standardausgabe.empty());
        pruefe(istUtf8OhneNul(ausgabe.standardausgabe));
        if (schleife->json) {
            QJsonParseError fehler{};
            QJsonDocument::fromJson(QByteArray::fromStdString(ausgabe.standardausgabe), &fehler);
            pruefe(fehler.error == QJsonParseError::NoError);
        }
    } else {
        // A table: at most one message line per row or refusal, nothing on
        // standard output when it was refused.
        pruefe(exitCode == Gerechnet || exitCode == MitMeldung);
        pruefe(istUtf8OhneNul(ausgabe.standardausgabe));
        pruefe(exitCode == MitMeldung || ausgabe.standardfehler.empty());
        const auto zeilen = static_cast<std::size_t>(std::count(tabelle.begin(), tabelle.end(), '\n') +
                                                     std::count(tabelle.begin(), tabelle.end(), '\r'));
        pruefe(static_cast<std::size_t>(std::count(ausgabe.standardfehler.begin(), ausgabe.standardfehler.end(), '\n')) <=
               zeilen + 2);
    }
    return 0;
}
