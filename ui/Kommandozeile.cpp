// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kommandozeile.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "QtText.h"
#include "TarvelVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

namespace tarvel {

namespace {

// Options QApplication takes out of argv itself; they are passed on
// untouched, as they were before the program read its command line.
struct QtOption {
    // Without the leading dash, as the parser wants it.
    const char* name;
    // With true the parser takes the next argument as the value, as in "-style fusion".
    bool hatWert;
};
// The parser has to know these names: otherwise "-platform offscreen" would fail as an unknown
// option. Only platform and display are also read here, to judge whether a window can open.
constexpr QtOption QtOptionen[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},          {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true},     {"qwindowtitle", true},       {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},
    {"stylesheet", true},      {"reverse", false},           {"widgetcount", false},
};

// The options that compute, and how each value is read.
enum class Wert {
    // A bare switch, such as --json.
    Keiner,
    Seiten,     // S1xS2
    Zahl,       // a number with '.'
    Ganzzahl,
    Messwert,   // a number with '.', greater than 0
    Datum,      // JJJJ-MM-TT, a day of the calendar
    // Text and file names are accepted as they are; fehlerIn() has no test for them.
    Text,
    Datei,
    Schaltung,  // reihe or parallel
    Wicklung,   // gleich or wechselnd
};

namespace opt {
// Unscoped, so that a value indexes Rechenoptionen and m_optionen without a cast; the namespace
// keeps names such as Rechteck and Schaltung apart from others. The order carries meaning:
// imKanal() and nurAufDemBlatt() test ranges of it.
enum Option : std::size_t {
    Rechteck,
    Rund,
    Querschnitt,
    Draht,
    Abstand,
    Zuleitung,
    Windungen,
    // The detector channel.
    Schleifen,
    Luecke,
    Schaltung,
    Wicklung,
    Json,
    Pdf,
    Tabelle,
    // What goes on the sheet only.
    Einbauort,
    GemessenL,
    GemessenR,
    Isolation,
    Pruefspannung,
    Detektor,
    Kabel,
    Schlitztiefe,
    Verleger,
    Einbaudatum,
    // Stays last: its value is the number of options and the length of the table.
    Anzahl
};
} // namespace opt
using opt::Option;

struct Rechenoption {
    Option option;
    const char* name;
    // nullptr marks an option that takes no value.
    const char* wertname;  // in the parser; the help has its own words
    Wert wert;
};
// Row i describes the option with the value i. A new option needs its enumerator and its row at
// the same place.
constexpr std::array<Rechenoption, opt::Anzahl> Rechenoptionen = {{
    {opt::Rechteck, "rechteck", "S1xS2", Wert::Seiten},
    {opt::Rund, "rund", "D", Wert::Zahl},
    {opt::Querschnitt, "querschnitt", "F", Wert::Zahl},
    {opt::Draht, "draht", "d", Wert::Zahl},
    {opt::Abstand, "abstand", "S", Wert::Zahl},
    {opt::Zuleitung, "zuleitung", "m", Wert::Zahl},
    {opt::Windungen, "windungen", "n", Wert::Ganzzahl},
    {opt::Schleifen, "schleifen", "N", Wert::Ganzzahl},
    {opt::Luecke, "luecke", "g", Wert::Zahl},
    {opt::Schaltung, "schaltung", "reihe|parallel", Wert::Schaltung},
    {opt::Wicklung, "wicklung", "gleich|wechselnd", Wert::Wicklung},
    {opt::Json, "json", nullptr, Wert::Keiner},
    {opt::Pdf, "pdf", "datei", Wert::Datei},
    {opt::Tabelle, "tabelle", "datei", Wert::Datei},
    {opt::Einbauort, "einbauort", "text", Wert::Text},
    {opt::GemessenL, "gemessen-L", "uH", Wert::Messwert},
    {opt::GemessenR, "gemessen-R", "ohm", Wert::Messwert},
    {opt::Isolation, "isolation", "Mohm", Wert::Messwert},
    {opt::Pruefspannung, "pruefspannung", "V", Wert::Messwert},
    {opt::Detektor, "detektor", "text", Wert::Text},
    {opt::Kabel, "kabel", "text", Wert::Text},
    {opt::Schlitztiefe, "schlitztiefe", "mm", Wert::Messwert},
    {opt::Verleger, "verleger", "text", Wert::Text},
    {opt::Einbaudatum, "einbaudatum", "JJJJ-MM-TT", Wert::Datum},
}};

// Evaluated at compile time. A forgotten row is noticed too: the array is then filled up with a
// zeroed row, whose option 0 is Rechteck and does not equal the last index, 23.
constexpr bool inTabellenfolge()
{
    for (std::size_t i = 0; i < Rechenoptionen.size(); ++i)
        if (Rechenoptionen[i].option != i)
            return false;
    return true;
}
static_assert(inTabellenfolge(), "one row per option, in the order of opt::Option");

// Holds as long as the sheet's options stand at the end of the enum; one put before Einbauort
// would be accepted without --pdf.
constexpr bool nurAufDemBlatt(Option option)
{
    return option >= opt::Einbauort;
}

// The channel's options must stay together between Schleifen and Wicklung.
constexpr bool imKanal(Option option)
{
    return option >= opt::Schleifen && option <= opt::Wicklung;
}

// The file name of --pdf that stands for standard output.
const QString Standardausgabe = QStringLiteral("-");

// An option's name as the user typed it ("-abstand", "--abstand"), for a message.
QString asTyped(const QString& name, const QStringList& arguments)
{
    // The first argument is the program's name and is skipped. "--abstand=3" is compared as
    // "abstand" and returned as "--abstand", without its value.
    for (const QString& argument : arguments.mid(1)) {
        QString ohneStriche = argument;
        while (ohneStriche.startsWith(QLatin1Char('-')))
            ohneStriche.remove(0, 1);
        if (ohneStriche.section(QLatin1Char('='), 0, 0) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    // No argument matched, so the message shows the bare name.
    return name;
}

// The fault of a number's text, or nothing when it reads.
std::optional<QString> keineZahl(const QString& text, double* wert = nullptr)
{
    // Turns the exception into a returned text, which the checks can pass along. *wert is written
    // only when the number reads.
    try {
        const double gelesen = LeseZahl(u16(text), PunktUndKomma);
        if (wert != nullptr)
            *wert = gelesen;
        return std::nullopt;
    } catch (const Fehler& f) {
        return qt(meldung::fuer(f));
    }
}

// Only asks whether the text reads; the number is dropped, and auftrag() later passes the text
// itself on.
std::optional<QString> keineGanzzahl(const QString& text)
{
    try {
        LeseGanzzahl(u16(text));
        return std::nullopt;
    } catch (const Fehler& f) {
        return qt(meldung::fuer(f));
    }
}

QStringList seitenVon(const QString& text)
{
    // Keeping empty parts makes "1000x" two parts and "1000" one, so the count tells whether the
    // form is right. "1000X2000" is split as well.
    return text.split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

// "2024-05-17": four, two and two digits, and a day of the calendar.
std::variant<QDate, QString> datumVon(const QString& text)
{
    // The size is tested first because the indexing after it needs all ten characters.
    const bool form = text.size() == 10 && text[4] == u'-' && text[7] == u'-' &&
                      std::ranges::all_of(std::array{0, 1, 2, 3, 5, 6, 8, 9}, [&](int i) {
                          // Compared with '0' to '9' because isDigit() would also accept the
                          // digits of other scripts.
                          return text[i] >= u'0' && text[i] <= u'9';
                      });
    if (!form)
        return QStringLiteral("'%1' hat nicht die Form JJJJ-MM-TT").arg(text);
    // "2023-02-29" has the right form and is refused here.
    const QDate datum(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!datum.isValid())
        return QStringLiteral("'%1' ist kein Tag des Kalenders").arg(text);
    return datum;
}

// Works in two steps around the parser's parse(): the constructor registers the options, and
// gesetzt() and lies() give answers only after the parse. lies() makes all checks before auftrag()
// converts anything, so the conversion does not test again.
class Rechenaufrufleser {
public:
    Rechenaufrufleser(QCommandLineParser& parser, const QStringList& arguments)
        : m_parser(parser), m_arguments(arguments)
    {
        m_optionen.reserve(Rechenoptionen.size());
        // Filled in table order, which is the order of the enum, so m_optionen[option] is the
        // right one.
        for (const Rechenoption& r : Rechenoptionen) {
            m_optionen.push_back(r.wertname == nullptr
                                     ? QCommandLineOption(QString::fromLatin1(r.name))
                                     : QCommandLineOption(QString::fromLatin1(r.name), {}, QString::fromLatin1(r.wertname)));
            parser.addOption(m_optionen.back());
        }
    }

    // --json is the only option here that takes no value. Another one would have to be added, or
    // leseKommandozeile() would word its error wrongly.
    QStringList ohneWert() const { return m_optionen[opt::Json].names(); }

    // A single option is enough: even --einbauort alone leads to lies(), which then asks for a
    // shape, and not to the window.
    bool gesetzt() const
    {
        return std::ranges::any_of(m_optionen, [&](const QCommandLineOption& o) { return m_parser.isSet(o); });
    }

    // Returns the first fault found, or the job.
    Aufruf lies() const
    {
        // The parser itself accepts repeats, and value() would give the last: "--rund 500 --rund
        // 800" is refused instead of silently computed with 800.
        for (const Rechenoption& r : Rechenoptionen)
            if (m_parser.values(m_optionen[r.option]).size() > 1)
                return Aufruffehler{QStringLiteral("die Option %1 ist mehrfach angegeben").arg(name(r.option))};
        // Has to come before widerspruch(), which would demand --rechteck or --rund for --tabelle
        // as well.
        if (gesetzt(opt::Tabelle)) {
            for (const Rechenoption& r : Rechenoptionen)
                if (r.option != opt::Tabelle && gesetzt(r.option))
                    return Aufruffehler{
                        QStringLiteral("die Option %1 gilt nicht mit %2").arg(name(r.option), name(opt::Tabelle))};
            return Tabellenauftrag{wert(opt::Tabelle)};
        }
        // Contradictions come before values: with --rechteck but no --schleifen, "--luecke abc" is
        // reported for the missing --schleifen and not for "abc".
        if (auto fehler = widerspruch())
            return *std::move(fehler);
        if (auto fehler = falscherWert())
            return *std::move(fehler);
        return auftrag();
    }

private:
    bool gesetzt(Option option) const { return m_parser.isSet(m_optionen[option]); }
    QString wert(Option option) const { return m_parser.value(m_optionen[option]); }
    QString name(Option option) const { return asTyped(m_optionen[option].names().first(), m_arguments); }

    // Options that do not go together, or go only with another.
    std::optional<Aufruffehler> widerspruch() const
    {
        auto schliessenSichAus = [&](Option a, Option b) {
            return Aufruffehler{QStringLiteral("die Optionen %1 und %2 schließen sich aus").arg(name(a), name(b))};
        };
        if (gesetzt(opt::Rechteck) && gesetzt(opt::Rund))
            return schliessenSichAus(opt::Rechteck, opt::Rund);
        if (gesetzt(opt::Querschnitt) && gesetzt(opt::Draht))
            return schliessenSichAus(opt::Querschnitt, opt::Draht);
        // Names the first option set in table order, not in typed order: "--json --abstand 3" is
        // reported for --abstand.
        if (!gesetzt(opt::Rechteck) && !gesetzt(opt::Rund)) {
            for (const Rechenoption& r : Rechenoptionen)
                if (gesetzt(r.option))
                    return Aufruffehler{QStringLiteral("die Option %1 braucht --rechteck oder --rund").arg(name(r.option))};
        }
        // From here on exactly one of the two shapes is set.
        if (auto fehler = kanalWiderspruch())
            return fehler;
        // Without a sheet these entries would go nowhere, so "--rund 500 --kabel X" is refused
        // instead of X being dropped.
        if (!gesetzt(opt::Pdf)) {
            for (const Rechenoption& r : Rechenoptionen)
                if (nurAufDemBlatt(r.option) && gesetzt(r.option))
                    return Aufruffehler{QStringLiteral("die Option %1 gilt nur mit --pdf").arg(name(r.option))};
        }
        // The sheet alone goes to standard output, where a pipe takes it.
        if (gesetzt(opt::Json) && gesetzt(opt::Pdf) && wert(opt::Pdf) == Standardausgabe)
            return Aufruffehler{QStringLiteral("die Option %1 gilt nicht mit %2 -").arg(name(opt::Json), name(opt::Pdf))};
        return std::nullopt;
    }

    // The channel's options: only for a rectangular loop, and with the number of loops.
    std::optional<Aufruffehler> kanalWiderspruch() const
    {
        for (const Rechenoption& r : Rechenoptionen) {
            if (!imKanal(r.option) || !gesetzt(r.option))
                continue;
            // Tested before --schleifen: otherwise "--rund 500 --luecke 800" would first be told
            // to add --schleifen, which a round loop refuses too.
            if (gesetzt(opt::Rund))
                return Aufruffehler{QStringLiteral("die Option %1 gilt nur mit --rechteck").arg(name(r.option))};
            // --schleifen itself passes this test, being set.
            if (!gesetzt(opt::Schleifen))
                return Aufruffehler{QStringLiteral("die Option %1 braucht --schleifen").arg(name(r.option))};
        }
        return std::nullopt;
    }

    // A value that does not read as its option's, named by its option.
    std::optional<Aufruffehler> falscherWert() const
    {
        // Options not set are skipped, since their empty text would be taken for a bad value.
        for (const Rechenoption& r : Rechenoptionen) {
            if (!gesetzt(r.option))
                continue;
            if (const std::optional<QString> grund = fehlerIn(r.wert, wert(r.option)))
                return Aufruffehler{QStringLiteral("Wert der Option %1: %2").arg(name(r.option), *grund)};
        }
        return std::nullopt;
    }

    // Gives the reason for a refusal, or nothing when the text suits its kind. What passes here is
    // relied on by auftrag() and blattoptionen(), so a test loosened here needs a test there.
    static std::optional<QString> fehlerIn(Wert art, const QString& text)
    {
        switch (art) {
        case Wert::Seiten: {
            const QStringList seiten = seitenVon(text);
            // "1000" has one part and "1000x2000x3" three: both are refused before a side is read
            // as a number.
            if (seiten.size() != 2)
                return QStringLiteral("'%1' hat nicht die Form S1xS2").arg(text);
            for (const QString& seite : seiten)
                if (auto fehler = keineZahl(seite))
                    return fehler;
            return std::nullopt;
        }
        // Only whether it reads is asked; sign and size are not looked at here.
        case Wert::Zahl:
            return keineZahl(text);
        case Wert::Ganzzahl:
            return keineGanzzahl(text);
        case Wert::Messwert: {
            double gelesen = 0;
            if (auto fehler = keineZahl(text, &gelesen))
                return fehler;
            // Written as a negation so that a NaN, which compares false with everything, would be
            // refused too.
            if (!(gelesen > 0))
                return QStringLiteral("'%1' ist nicht größer als 0").arg(text);
            return std::nullopt;
        }
        case Wert::Datum: {
            const auto datum = datumVon(text);
            if (const auto* grund = std::get_if<QString>(&datum))
                return *grund;
            return std::nullopt;
        }
        case Wert::Schaltung:
            // The comparison is exact: "Reihe" with a capital is refused.
            if (!schaltungVon(text))
                return QStringLiteral("'%1' ist weder reihe noch parallel").arg(text);
            return std::nullopt;
        case Wert::Wicklung:
            if (!wicklungVon(text))
                return QStringLiteral("'%1' ist weder gleich noch wechselnd").arg(text);
            return std::nullopt;
        // There is no default label, so a compiler can warn when Wert gains a kind that has no
        // case.
        case Wert::Keiner:
        case Wert::Text:
        case Wert::Datei:
            break;
        }
        return std::nullopt;
    }

    // Runs only after the checks in lies(). The loop's numbers go on as the text that was typed,
    // and an option not given leaves its member as it was made.
    Schleifenauftrag auftrag() const
    {
        Schleifenauftrag auftrag;
        Schleifeneingabe& eingabe = auftrag.eingabe;
        auto text = [&](Option option) { return std::u16string(u16(wert(option))); };
        // One shape is certain here, so without --rechteck it is --rund.
        eingabe.form = gesetzt(opt::Rechteck) ? Schleifenform::Rechteck : Schleifenform::Rund;
        if (eingabe.form == Schleifenform::Rechteck) {
            // fehlerIn() has counted exactly two parts, so both indexes exist.
            const QStringList seiten = seitenVon(wert(opt::Rechteck));
            eingabe.S1 = u16(seiten[0]);
            eingabe.S2 = u16(seiten[1]);
        } else {
            eingabe.D = text(opt::Rund);
        }
        // Pairs each option with the member it fills; the pointers lead into auftrag, which
        // outlives the loop.
        const std::pair<Option, std::optional<std::u16string>*> felder[] = {
            {opt::Querschnitt, &eingabe.F}, {opt::Draht, &eingabe.d},       {opt::Abstand, &eingabe.S},
            {opt::Zuleitung, &eingabe.zuleitung}, {opt::Windungen, &eingabe.n},
        };
        for (const auto& [option, ziel] : felder)
            if (gesetzt(option))
                *ziel = text(option);
        // The channel exists only with --schleifen. Without it no other channel option can be set,
        // as kanalWiderspruch() has refused that. The two dereferences below rest on fehlerIn()
        // having accepted the same words.
        if (gesetzt(opt::Schleifen)) {
            Kanaleingabe& kanal = auftrag.kanal.emplace();
            kanal.schleifen = text(opt::Schleifen);
            if (gesetzt(opt::Luecke))
                kanal.luecke = text(opt::Luecke);
            if (gesetzt(opt::Schaltung))
                kanal.schaltung = *schaltungVon(wert(opt::Schaltung));
            if (gesetzt(opt::Wicklung))
                kanal.wicklung = *wicklungVon(wert(opt::Wicklung));
        }
        auftrag.json = gesetzt(opt::Json);
        if (gesetzt(opt::Pdf))
            auftrag.blatt = blattoptionen();
        return auftrag;
    }

    Blattoptionen blattoptionen() const
    {
        Blattoptionen blatt;
        blatt.pfad = wert(opt::Pdf);
        // An option not given yields an empty text, and one of blanks alone is trimmed to the
        // same.
        blatt.einbauort = wert(opt::Einbauort).trimmed();
        Abnahme& abnahme = blatt.abnahme;
        // Unlike the loop's dimensions, measured values become numbers here. An option not given
        // leaves its optional empty, and LeseZahl() has already read the same text once in
        // falscherWert().
        auto messwert = [&](Option option, std::optional<double>& ziel) {
            if (gesetzt(option))
                ziel = LeseZahl(u16(wert(option)), PunktUndKomma);
        };
        messwert(opt::GemessenL, abnahme.gemessenL_uH);
        messwert(opt::GemessenR, abnahme.gemessenR_ohm);
        messwert(opt::Isolation, abnahme.isolation_MOhm);
        messwert(opt::Pruefspannung, abnahme.pruefspannung_V);
        messwert(opt::Schlitztiefe, abnahme.schlitztiefe_mm);
        abnahme.detektor = wert(opt::Detektor).trimmed();
        abnahme.kabel = wert(opt::Kabel).trimmed();
        abnahme.verleger = wert(opt::Verleger).trimmed();
        // std::get would throw if datumVon() returned a reason; the same text has already passed
        // as a date.
        if (gesetzt(opt::Einbaudatum))
            abnahme.einbaudatum = std::get<QDate>(datumVon(wert(opt::Einbaudatum)));
        return blatt;
    }

    // Both references are only borrowed: the parser and the argument list must outlive this
    // object.
    QCommandLineParser& m_parser;
    const QStringList& m_arguments;
    std::vector<QCommandLineOption> m_optionen;  // by opt::Option
};

} // namespace

// These words are also what the command line accepts, as schaltungVon() compares with them;
// changing one changes the option's values.
QString wort(Schaltung schaltung)
{
    return schaltung == Schaltung::Reihe ? QStringLiteral("reihe") : QStringLiteral("parallel");
}

// As for Schaltung, wicklungVon() accepts exactly these words.
QString wort(Wicklung wicklung)
{
    return wicklung == Wicklung::Gleich ? QStringLiteral("gleich") : QStringLiteral("wechselnd");
}

// Searches by way of wort(), so that reading and writing cannot drift apart. A further value has
// to be added to this list and to wort().
std::optional<Schaltung> schaltungVon(const QString& text)
{
    for (const Schaltung s : {Schaltung::Reihe, Schaltung::Parallel})
        if (text == wort(s))
            return s;
    return std::nullopt;
}

std::optional<Wicklung> wicklungVon(const QString& text)
{
    for (const Wicklung w : {Wicklung::Gleich, Wicklung::Wechselnd})
        if (text == wort(w))
            return w;
    return std::nullopt;
}

// Ends with a newline of its own, as do the two texts below.
QString versionText()
{
    return QStringLiteral("Tarvel %1\n").arg(QLatin1String(Programmversion));
}

QString ohneOberflaecheText()
{
    return QStringLiteral("Tarvel braucht eine grafische Oberfläche (X11 oder Wayland), es ist keine erreichbar.\n");
}

// Written by hand, not generated by the parser: an option or default that changes has to be
// changed here too, with the columns lined up.
QString hilfeText()
{
    return QStringLiteral(
        "Aufruf: tarvel [Optionen]\n"
        "\n"
        "Tarvel berechnet Drahtschleifen für Induktionsschleifen-Detektoren:\n"
        "Induktivität, Windungszahl und Widerstand. Ohne Optionen öffnet es\n"
        "sein Hauptfenster; dort zeigt F1 die Hilfe.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help         diese Hilfe zeigen\n"
        "  -v, --version      die Versionsnummer zeigen\n"
        "\n"
        "Rechnen ohne Fenster (Zahlen mit Dezimalpunkt, etwa 0.5):\n"
        "  --rechteck S1xS2   rechteckige Schleife, Seiten in mm (etwa 1000x2000)\n"
        "  --rund D           runde Schleife, Durchmesser in mm\n"
        "  --querschnitt F    Querschnitt des Kupfers in mm² (Vorgabe 0.50)\n"
        "  --draht d          oder sein Durchmesser in mm\n"
        "  --abstand S        Drahtabstand in mm, Mitte zu Mitte (Vorgabe 2)\n"
        "  --zuleitung m      Länge der Zuleitung in m (Vorgabe 0)\n"
        "  --windungen n      Anzahl Windungen; ohne sie die kleinste über 120 µH\n"
        "  --json             die Ergebnisse als JSON-Objekt, mit den Eingaben\n"
        "  --pdf DATEI        dazu das Schleifenblatt als PDF schreiben, mit dem\n"
        "                     Dezimaltrennzeichen der Regionaleinstellungen; mit -\n"
        "                     nur das Blatt auf die Standardausgabe\n"
        "  --einbauort TEXT   der Einbauort auf dem Schleifenblatt\n"
        "\n"
        "Mehrere Schleifen an einem Detektorkanal (nur mit --rechteck):\n"
        "  --schleifen N      N gleiche Schleifen (1 bis 4) in einer Reihe längs\n"
        "                     der Spur\n"
        "  --luecke g         Lücke zwischen den Schleifen in mm (Vorgabe 1000)\n"
        "  --schaltung A      reihe oder parallel (Vorgabe reihe)\n"
        "  --wicklung W       gleich oder wechselnd (Vorgabe gleich)\n"
        "\n"
        "Die Abnahme auf dem Schleifenblatt (nur mit --pdf):\n"
        "  --gemessen-L µH    gemessene Induktivität von Schleife und Zuleitung\n"
        "  --gemessen-R Ω     gemessener Widerstand von Schleife und Zuleitung\n"
        "  --isolation MΩ     Isolationswiderstand gegen Erde\n"
        "  --pruefspannung V  Prüfspannung der Isolationsmessung\n"
        "  --detektor TEXT    Detektor und Kanal\n"
        "  --kabel TEXT       Kabeltyp der Zuleitung\n"
        "  --schlitztiefe mm  Tiefe des Schlitzes\n"
        "  --verleger TEXT    wer die Schleife verlegt hat\n"
        "  --einbaudatum JJJJ-MM-TT  Tag des Einbaus\n"
        "\n"
        "Tabellen:\n"
        "  --tabelle DATEI    eine Schleife je Zeile einer CSV-Datei (- für die\n"
        "                     Standardeingabe), die Ergebnisse je Zeile als CSV\n"
        "                     auf der Standardausgabe. Die Kopfzeile nennt die\n"
        "                     Spalten in beliebiger Folge: form (rechteck oder\n"
        "                     rund) und nach Bedarf S1, S2, D, d, F, S, n,\n"
        "                     zuleitung, etwa form,S1,S2,D,F,S,n,zuleitung;\n"
        "                     für einen Detektorkanal dazu schleifen, luecke,\n"
        "                     schaltung und wicklung.\n"
        "                     Getrennt mit , (Dezimalpunkt) oder ; (Dezimalkomma);\n"
        "                     die Ausgabe ebenso.\n"
        "\n"
        "Rückgabewert:\n"
        "  0  jede Schleife gerechnet\n"
        "  1  eine Schleife ergab eine Meldung oder erreicht exakt keine 120 µH,\n"
        "     oder eine Datei oder die Standardausgabe ließ sich nicht lesen oder\n"
        "     schreiben\n"
        "  2  falscher Aufruf\n"
        "  3  keine grafische Oberfläche für das Fenster\n"
        "\n"
        "Dazu gelten die allgemeinen Qt-Optionen, etwa -platform oder -style.\n");
}

// Judges by the options, the environment and at most the existence of a socket file; no connection
// is tried.
bool hatGrafischeOberflaeche(const QString& platform, const QString& x11Display,
                              const QProcessEnvironment& environment)
{
    // A variable that is set but empty counts as not set.
    const bool x11 = !x11Display.isEmpty() || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // Qt takes a list here, such as "wayland;xcb". Skipping empty parts makes "" and ";" the same
    // as no choice.
    const QStringList chosen = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return x11 || wayland;

    // Without WAYLAND_DISPLAY a Wayland client tries the socket wayland-0.
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // The socket file counts only for a Wayland platform chosen by name; without a choice,
    // WAYLAND_DISPLAY or an X11 display is required.
    const bool waylandSocket =
        wayland || (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("wayland-0"))));
    // One usable entry is enough: "wayland;xcb" with just DISPLAY set and no socket fails on the
    // first and passes on the second.
    return std::ranges::any_of(chosen, [&](const QString& entry) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);  // "xcb:its-arguments"
        if (name == QStringLiteral("xcb"))
            return x11;
        // Also matches names such as "wayland-egl".
        if (name.startsWith(QStringLiteral("wayland")))
            return waylandSocket;
        return true;  // offscreen, vnc, eglfs and the like need no desktop
    });
}

// Decodes with the locale's encoding and keeps the program's name in front, which the parser and
// asTyped() both expect there.
QStringList argumentList(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Returns one outcome and prints or opens nothing itself. The order of the tests matters: the
// display is looked at last, so help, version and computing also work where no window could open.
Aufruf leseKommandozeile(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    // Without this "-style" would be read as the single letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(hilfe);
    parser.addOption(version);
    // Has to be made before parse(), since its constructor registers the computing options.
    const Rechenaufrufleser rechnen(parser, arguments);
    // Collects the names that take no value, to tell the two remaining failures apart below.
    QStringList ohneWert = hilfe.names() + version.names() + rechnen.ohneWert();
    for (const auto& [name, hatWert] : QtOptionen) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, hatWert ? QStringLiteral("wert") : QString()));
        if (!hatWert)
            ohneWert << QString::fromLatin1(name);
    }

    // parse() only reports a failure, where process() would print a message and end the program.
    if (!parser.parse(arguments)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return Aufruffehler{QStringLiteral("unbekannte Option %1").arg(asTyped(unbekannt.first(), arguments))};
        // The other failures: a value given to an option that takes none,
        // or a value option at the end, without its value.
        for (const QString& argument : arguments.mid(1)) {
            // For "--json=x" this is "--json", and "json" is then found in the list. Removing
            // every dash works because no name in that list contains one.
            const QString typed = argument.section(QLatin1Char('='), 0, 0);
            if (argument.contains(QLatin1Char('=')) && ohneWert.contains(QString(typed).remove(QLatin1Char('-'))))
                return Aufruffehler{QStringLiteral("die Option %1 nimmt keinen Wert").arg(typed)};
        }
        // Only the last argument can lack its value: an option further ahead takes whatever
        // follows it as the value.
        return Aufruffehler{QStringLiteral("der Option %1 fehlt ihr Wert").arg(arguments.value(arguments.size() - 1))};
    }
    // In "--rund 500 800" the 800 is left over and is refused here.
    if (!parser.positionalArguments().isEmpty())
        return Aufruffehler{QStringLiteral("unerwartetes Argument %1").arg(parser.positionalArguments().first())};
    // Help wins over version, and both over the computing options, even where those contradict
    // each other.
    if (parser.isSet(hilfe))
        return Auskunft::Hilfe;
    if (parser.isSet(version))
        return Auskunft::Version;
    if (rechnen.gesetzt())
        return rechnen.lies();

    // The option goes before the environment variable, which is read only when the option is
    // absent.
    const QString platform = parser.isSet(QStringLiteral("platform"))
                                 ? parser.value(QStringLiteral("platform"))
                                 : environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!hatGrafischeOberflaeche(platform, parser.value(QStringLiteral("display")), environment))
        return OhneOberflaeche{};
    return FensterStarten{};
}

} // namespace tarvel
