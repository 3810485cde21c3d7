// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Computing from the command line, without a window and without a display:
// one loop from options (as text, as JSON, and as a loop sheet), or a
// table of loops from a CSV file. Numbers take '.' as the decimal
// separator whatever the regional settings, so a script gives the same
// answer everywhere.

#include "Kommandozeile.h"
#include "Schleifenblatt.h"
#include "Schleifenrechnung.h"

#include <QCommandLineOption>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

class QCommandLineParser;

namespace tarvel {

// The separators of the command line and its tables.
inline constexpr Separatoren PunktUndKomma{u'.', u','};

// The header a table must have, and of the results the keys of the JSON
// object, which are also the columns of a table's results.
inline const QStringList Tabellenkopf = {QStringLiteral("form"), QStringLiteral("S1"), QStringLiteral("S2"),
                                         QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("S"),
                                         QStringLiteral("n"), QStringLiteral("zuleitung")};
extern const QStringList Ergebnisschluessel;

// A call that cannot be carried out: the reason, for the help's heading.
struct Aufruffehler {
    QString meldung;
};

class Rechenoptionen {
public:
    // Adds the options to the parser.
    explicit Rechenoptionen(QCommandLineParser& parser);

    // Names of the options that take no value.
    QStringList ohneWert() const;
    // Whether the call asks for a computation.
    bool gesetzt(const QCommandLineParser& parser) const;
    std::variant<Aufruf, Aufruffehler> rechne(const QCommandLineParser& parser, const QStringList& arguments) const;

private:
    std::array<const QCommandLineOption*, 11> alle() const;
    // Options that do not go together, or go only with another.
    std::optional<Aufruffehler> widerspruch(const QCommandLineParser& parser, const QStringList& arguments) const;
    // A value that is no number, named by its option.
    std::optional<Aufruffehler> keineZahlen(const QCommandLineParser& parser, const QStringList& arguments) const;
    std::variant<Schleifeneingabe, Aufruffehler> schleife(const QCommandLineParser& parser,
                                                         const QStringList& arguments) const;
    std::variant<Aufruf, Aufruffehler> tabelle(const QString& datei) const;

    QCommandLineOption m_rechteck, m_rund, m_querschnitt, m_draht, m_abstand, m_zuleitung, m_windungen;
    QCommandLineOption m_json, m_pdf, m_einbauort, m_tabelle;
};

// The results as JSON: plain numbers, null where there is none.
QJsonObject alsJson(const Schleifenergebnis& ergebnis);
// The results as lines of "label: value", the messages and warnings in words.
QString alsText(const Schleifenergebnis& ergebnis);

// Writes the sheet of a command line: to its file as schreibeSchleifenblatt,
// or for "-" to standard output. A GUI application for the fonts is made on
// the offscreen platform if there is none, with Qt's own messages kept off
// standard error. Returns the failure message as the window would show it,
// or nothing.
QString schreibeBlattOhneFenster(const Blattauftrag& auftrag);

}  // namespace tarvel
