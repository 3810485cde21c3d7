// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kommandozeile.h"

#include "Aufrufmeldungen.h"
#include "Fehler.h"
#include "Hilfetext.h"
#include "Meldungen.h"
#include "QtText.h"
#include "Systemfehlertexte.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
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
    // Without its dashes, as the parser registers it.
    const char* name;
    // Tells the parser whether the next argument belongs to the option. With the wrong flag, the
    // "xcb" of "-platform xcb" would be left over as a positional argument and refused.
    bool hatWert;
};
constexpr QtOption QtOptionen[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},          {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true},     {"qwindowtitle", true},       {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},
    {"stylesheet", true},      {"reverse", false},           {"widgetcount", false},
};

// Rests on the order of the enum: Einbauort and all that follows it belong to the sheet. An option
// added at the end is thereby refused without --pdf.
constexpr bool nurAufDemBlatt(Option option)
{
    return option >= opt::Einbauort;
}

// Inclusive range of the enum, so the channel's options must stay together between Schleifen and
// Wicklung.
constexpr bool imKanal(Option option)
{
    return option >= opt::Schleifen && option <= opt::Wicklung;
}

// The same for the detection's options, from Fahrrad to Schwelle.
constexpr bool zurErkennung(Option option)
{
    return option >= opt::Fahrrad && option <= opt::Schwelle;
}

// An option's name as the user typed it ("-abstand", "--abstand"), for a message.
QString asTyped(const QString& name, const QStringList& arguments)
{
    // Skips the program's name. For the name "abstand" the argument "--abstand=5" loses its dashes
    // and its value, matches, and gives "--abstand" back. If no argument matches, the bare name is
    // returned.
    for (const QString& argument : arguments.mid(1)) {
        QString ohneStriche = argument;
        while (ohneStriche.startsWith(QLatin1Char('-')))
            ohneStriche.remove(0, 1);
        if (ohneStriche.section(QLatin1Char('='), 0, 0) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

// The fault of a number's text, or nothing when it reads.
std::optional<QString> keineZahl(const QString& text, double* wert = nullptr)
{
    // Reading is the test: LeseZahl throws a Fehler for a text it cannot read, and its message
    // becomes the return value. wert is written only after a successful read.
    try {
        const double gelesen = LeseZahl(u16(text), PunktUndKomma);
        if (wert != nullptr)
            *wert = gelesen;
        return std::nullopt;
    } catch (const Fehler& f) {
        return qt(meldung::fuer(f));
    }
}

// A whole number with blanks behind it as with blanks before it, which the
// window's reading takes: " 5" and "5 " alike.
QString ganzzahlText(const QString& text)
{
    // Takes off trailing spaces alone. keineGanzzahl checks this shortened text and auftrag hands
    // on the same, so what was checked is what is used.
    QString ohne = text;
    while (ohne.endsWith(u' '))
        ohne.chop(1);
    return ohne;
}

std::optional<QString> keineGanzzahl(const QString& text)
{
    try {
        LeseGanzzahl(u16(ganzzahlText(text)));
        return std::nullopt;
    } catch (const Fehler& f) {
        return qt(meldung::fuer(f));
    }
}

// The reason of a value that does not read, or nothing.
template <typename Wert>
std::optional<QString> fehlerVon(const std::variant<Wert, std::u16string>& gelesen)
{
    if (const auto* grund = std::get_if<std::u16string>(&gelesen))
        return qt(*grund);
    return std::nullopt;
}

QStringList seitenVon(const QString& text)
{
    // Empty parts are kept so that "200x" gives "200" and an empty side, which the number check
    // then sees. "2x3x4" gives three parts and fails the count; a capital X separates as well.
    return text.split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

// Registers the computing options with the parser and turns what was typed into a job or a fault.
// It has to be constructed before the parser parses and asked afterwards. It keeps references to
// the parser and the arguments, so both must outlive it.
class Rechenaufrufleser {
public:
    Rechenaufrufleser(QCommandLineParser& parser, const QStringList& arguments)
        : m_parser(parser), m_arguments(arguments)
    {
        m_optionen.reserve(Rechenoptionen.size());
        // m_optionen is later indexed by the enum's value, so Rechenoptionen must list its entries
        // in the order of opt::Option. In another order the checks would ask the parser about the
        // wrong option. An entry without a wertname becomes a flag.
        for (const Rechenoption& r : Rechenoptionen) {
            m_optionen.push_back(r.wertname == nullptr
                                     ? QCommandLineOption(QString::fromLatin1(r.name))
                                     : QCommandLineOption(QString::fromLatin1(r.name), {}, QString::fromLatin1(r.wertname)));
            parser.addOption(m_optionen.back());
        }
    }

    // leseKommandozeile needs these names to tell a value given where none belongs from a value
    // left out. Another flag among the computing options would have to be added here.
    QStringList ohneWert() const { return m_optionen[opt::Json].names(); }

    // A single computing option is enough to make the call a computation instead of the start of
    // the window.
    bool gesetzt() const
    {
        return std::ranges::any_of(m_optionen, [&](const QCommandLineOption& o) { return m_parser.isSet(o); });
    }

    // The order of the checks matters. auftrag unpacks values without testing them again, so it
    // may run only after widerspruch and falscherWert have found nothing.
    Aufruf lies() const
    {
        // The parser's value() hands out the last of several values, so a repeated option would
        // otherwise silently lose the earlier ones.
        for (const Rechenoption& r : Rechenoptionen)
            if (m_parser.values(m_optionen[r.option]).size() > 1)
                return Aufruffehler{qt(aufrufmeldung::MehrfachAngegeben(u16(name(r.option))))};
        // Branches off before widerspruch, which would refuse the table for lacking a form.
        // tabellenauftrag therefore makes its own checks.
        if (gesetzt(opt::Tabelle))
            return tabellenauftrag();
        if (auto fehler = widerspruch())
            return *std::move(fehler);
        if (auto fehler = falscherWert())
            return *std::move(fehler);
        return auftrag();
    }

private:
    bool gesetzt(Option option) const { return m_parser.isSet(m_optionen[option]); }
    QString wert(Option option) const { return m_parser.value(m_optionen[option]); }
    // Messages name an option the way it was typed, with one dash or two.
    QString name(Option option) const { return asTyped(m_optionen[option].names().first(), m_arguments); }

    // Options that do not go together, or go only with another.
    std::optional<Aufruffehler> widerspruch() const
    {
        auto schliessenSichAus = [&](Option a, Option b) {
            return Aufruffehler{qt(aufrufmeldung::SchliessenSichAus(u16(name(a)), u16(name(b))))};
        };
        constexpr Option formen[] = {opt::Rechteck, opt::Rund, opt::Quadrupol};
        // The test a < b takes each pair once and leaves out an option paired with itself. --rund
        // with --quadrupol gives the same message in whichever order they were typed.
        for (const Option a : formen)
            for (const Option b : formen)
                if (a < b && gesetzt(a) && gesetzt(b))
                    return schliessenSichAus(a, b);
        if (gesetzt(opt::Querschnitt) && gesetzt(opt::Draht))
            return schliessenSichAus(opt::Querschnitt, opt::Draht);
        // Without a form, the first option set, in the order of Rechenoptionen, is named as the
        // one that needs it. The checks that follow can thus rely on a form being there.
        if (std::ranges::none_of(formen, [&](Option form) { return gesetzt(form); })) {
            for (const Rechenoption& r : Rechenoptionen)
                if (gesetzt(r.option))
                    return Aufruffehler{qt(aufrufmeldung::BrauchtForm(u16(name(r.option))))};
        }
        if (auto fehler = kanalWiderspruch())
            return fehler;
        if (auto fehler = erkennungWiderspruch())
            return fehler;
        // Runs through the list in its own order, so with several sheet options and no --pdf the
        // first listed is named.
        if (!gesetzt(opt::Pdf)) {
            for (const Rechenoption& r : Rechenoptionen)
                if (nurAufDemBlatt(r.option) && gesetzt(r.option))
                    return Aufruffehler{qt(aufrufmeldung::NurMitPdf(u16(name(r.option))))};
        }
        // The sheet alone goes to standard output, where a pipe takes it.
        if (gesetzt(opt::Json) && gesetzt(opt::Pdf) && wert(opt::Pdf) == Standardkanal)
            return Aufruffehler{qt(aufrufmeldung::GiltNichtMitStandardausgabe(u16(name(opt::Json)), u16(name(opt::Pdf))))};
        return std::nullopt;
    }

    // The channel's options: only for a rectangular loop, and with the number of loops.
    std::optional<Aufruffehler> kanalWiderspruch() const
    {
        for (const Rechenoption& r : Rechenoptionen) {
            if (!imKanal(r.option) || !gesetzt(r.option))
                continue;
            // The form is checked before the number of loops: --rund with --luecke is told that
            // the option goes with a rectangle, not that --schleifen is missing. --schleifen lies
            // in the range itself and is refused in the same way.
            if (gesetzt(opt::Rund) || gesetzt(opt::Quadrupol))
                return Aufruffehler{qt(aufrufmeldung::NurMitRechteck(u16(name(r.option))))};
            if (!gesetzt(opt::Schleifen))
                return Aufruffehler{qt(aufrufmeldung::BrauchtSchleifen(u16(name(r.option))))};
        }
        return std::nullopt;
    }

    // Detection is of one loop at its detector: not of a channel's. The
    // floor's height and offset go with a floor, and a floor has a height.
    std::optional<Aufruffehler> erkennungWiderspruch() const
    {
        for (const Rechenoption& r : Rechenoptionen) {
            if (!zurErkennung(r.option) || !gesetzt(r.option))
                continue;
            // A channel excludes the detection as a whole, so this comes before the questions
            // about single options.
            if (gesetzt(opt::Schleifen))
                return Aufruffehler{qt(aufrufmeldung::SchliessenSichAus(u16(name(r.option)), u16(name(opt::Schleifen))))};
            if ((r.option == opt::Bodenhoehe || r.option == opt::Versatz) && !gesetzt(opt::Fahrzeug))
                return Aufruffehler{qt(aufrufmeldung::Braucht(u16(name(r.option)), u"--fahrzeug"))};
        }
        // The other direction of the check in the loop. Together they leave two cases: floor and
        // height both given, or neither.
        if (gesetzt(opt::Fahrzeug) && !gesetzt(opt::Bodenhoehe))
            return Aufruffehler{qt(aufrufmeldung::Braucht(u16(name(opt::Fahrzeug)), u"--bodenhoehe"))};
        return std::nullopt;
    }

    // A value that does not read as its option's, named by its option.
    std::optional<Aufruffehler> falscherWert() const
    {
        // Stops at the first value that does not read, in the order of Rechenoptionen and not of
        // the command line.
        for (const Rechenoption& r : Rechenoptionen) {
            if (!gesetzt(r.option))
                continue;
            if (const std::optional<QString> grund = fehlerIn(r, wert(r.option)))
                return Aufruffehler{qt(aufrufmeldung::WertDerOption(u16(name(r.option)), u16(*grund)))};
        }
        return std::nullopt;
    }

    // Returns the reason a value does not read, or nothing when it does. The kind of value picks
    // the reader, and these are the same readers with the same separators that build the job
    // later.
    static std::optional<QString> fehlerIn(const Rechenoption& option, const QString& text)
    {
        switch (option.wert) {
        case Optionswert::Seiten: {
            // "200x100" gives two sides, each of which must read as a number. The count is checked
            // first, because auftrag and erkennung take seiten[0] and seiten[1] unasked.
            const QStringList seiten = seitenVon(text);
            if (seiten.size() != 2)
                return qt(aufrufmeldung::NichtDieForm(u16(text), option.hilfewert));
            for (const QString& seite : seiten)
                if (auto fehler = keineZahl(seite))
                    return fehler;
            return std::nullopt;
        }
        case Optionswert::Zahl:
            return keineZahl(text);
        case Optionswert::Ganzzahl:
            return keineGanzzahl(text);
        case Optionswert::Messwert:
            return fehlerVon(messwertVon(u16(text), PunktUndKomma));
        case Optionswert::Datum:
            return fehlerVon(einbaudatumVon(u16(text)));
        case Optionswert::Schaltung:
            // Only a known word passes, which is what lets auftrag dereference schaltungVon
            // directly; the winding below works the same way.
            if (!schaltungVon(u16(text)))
                return qt(aufrufmeldung::WederReiheNochParallel(u16(text)));
            return std::nullopt;
        case Optionswert::Wicklung:
            if (!wicklungVon(u16(text)))
                return qt(aufrufmeldung::WederGleichNochWechselnd(u16(text)));
            return std::nullopt;
        case Optionswert::Datei:
            if (text.isEmpty())
                return QString::fromUtf8(systemmeldung::KeinDateiname.data(),
                                         static_cast<qsizetype>(systemmeldung::KeinDateiname.size()));
            break;
        // A flag has no value and free text has no form to miss, so both count as readable.
        case Optionswert::Keiner:
        case Optionswert::Text:
            break;
        }
        return std::nullopt;
    }

    // The table, and with --pdf the site's record; the loops' own options
    // are the table's columns.
    Aufruf tabellenauftrag() const
    {
        // Beside the table only --pdf and --einbauort may stand. Any other computing option is
        // refused by name, even one that would agree with the table's columns.
        for (const Rechenoption& r : Rechenoptionen) {
            const bool zurAnlage = r.option == opt::Pdf || r.option == opt::Einbauort;
            if (r.option != opt::Tabelle && gesetzt(r.option) && !zurAnlage)
                return Aufruffehler{qt(aufrufmeldung::GiltNichtMit(u16(name(r.option)), u16(name(opt::Tabelle))))};
        }
        // widerspruch does not run on this path, so its rule that the site goes with --pdf is
        // applied here again.
        if (gesetzt(opt::Einbauort) && !gesetzt(opt::Pdf))
            return Aufruffehler{qt(aufrufmeldung::NurMitPdf(u16(name(opt::Einbauort))))};
        // The table goes to standard output: the record cannot.
        if (gesetzt(opt::Pdf) && wert(opt::Pdf) == Standardkanal)
            return Aufruffehler{
                qt(aufrufmeldung::GiltNichtMitStandardausgabe(u16(name(opt::Tabelle)), u16(name(opt::Pdf))))};
        // lies has not checked the values yet when it comes here, so an empty file name is caught
        // now, before the job is filled.
        if (auto fehler = falscherWert())
            return *std::move(fehler);
        Tabellenauftrag auftrag;
        auftrag.datei = wert(opt::Tabelle);
        // Without --pdf the field stays unset, which tells a table without a record apart.
        if (gesetzt(opt::Pdf))
            auftrag.pdf = wert(opt::Pdf);
        auftrag.einbauort = wert(opt::Einbauort).trimmed();
        return auftrag;
    }

    // Builds the job from options already checked. It indexes the sides and dereferences the words
    // for circuit and winding without a test, so a call before widerspruch and falscherWert would
    // be undefined for bad input.
    Schleifenauftrag auftrag() const
    {
        Schleifenauftrag auftrag;
        Schleifeneingabe& eingabe = auftrag.eingabe;
        auto text = [&](Option option) { return std::u16string(u16(wert(option))); };
        // The quadrupole is the rectangular window's outline, computed exactly.
        eingabe.quadrupol = gesetzt(opt::Quadrupol);
        // Round is what remains when neither rectangle nor quadrupole is set, since widerspruch
        // lets no call through without a form.
        eingabe.form = gesetzt(opt::Rechteck) || eingabe.quadrupol ? Schleifenform::Rechteck : Schleifenform::Rund;
        if (eingabe.form == Schleifenform::Rechteck) {
            const QStringList seiten = seitenVon(wert(eingabe.quadrupol ? opt::Quadrupol : opt::Rechteck));
            eingabe.S1 = u16(seiten[0]);
            eingabe.S2 = u16(seiten[1]);
        } else {
            eingabe.D = text(opt::Rund);
        }
        const std::pair<Option, std::optional<std::u16string>*> felder[] = {
            {opt::Querschnitt, &eingabe.F}, {opt::Draht, &eingabe.d},       {opt::Abstand, &eingabe.S},
            {opt::Zuleitung, &eingabe.zuleitung}, {opt::Windungen, &eingabe.n},
        };
        // An option not given leaves its field empty instead of holding an empty text. For n this
        // decides between computing the inductance and searching the turns.
        for (const auto& [option, ziel] : felder)
            if (gesetzt(option))
                *ziel = text(option);
        // Replaces the count by its text without trailing spaces, the one that was checked.
        if (eingabe.n)
            eingabe.n = u16(ganzzahlText(wert(opt::Windungen)));
        // The channel exists only with --schleifen; options left out keep the defaults of
        // Kanaleingabe.
        if (gesetzt(opt::Schleifen)) {
            Kanaleingabe& kanal = auftrag.kanal.emplace();
            kanal.schleifen = u16(ganzzahlText(wert(opt::Schleifen)));
            if (gesetzt(opt::Luecke))
                kanal.luecke = text(opt::Luecke);
            if (gesetzt(opt::Schaltung))
                kanal.schaltung = *schaltungVon(u16(wert(opt::Schaltung)));
            if (gesetzt(opt::Wicklung))
                kanal.wicklung = *wicklungVon(u16(wert(opt::Wicklung)));
        }
        // One option of the detection is enough to ask for it. --tiefe alone gives a detection
        // with neither bicycle nor vehicle and the remaining defaults.
        if (std::ranges::any_of(Rechenoptionen, [&](const Rechenoption& r) { return zurErkennung(r.option) && gesetzt(r.option); }))
            auftrag.erkennung = erkennung();
        auftrag.json = gesetzt(opt::Json);
        if (gesetzt(opt::Pdf))
            auftrag.blatt = blattoptionen();
        return auftrag;
    }

    // The window's defaults, without its preset vehicles.
    Erkennungseingabe erkennung() const
    {
        // Takes the defaults in the separators with which fehlerIn has checked the numbers, so
        // that typed and preset texts are written alike.
        Erkennungseingabe e = erkennungseingabe(PunktUndKomma);
        e.fahrzeuge.clear();
        auto text = [&](Option option) { return std::u16string(u16(wert(option))); };
        const std::pair<Option, std::u16string*> felder[] = {
            {opt::Felge, &e.felge}, {opt::Tiefe, &e.tiefe}, {opt::Schwelle, &e.schwelle}};
        for (const auto& [option, ziel] : felder)
            if (gesetzt(option))
                *ziel = text(option);
        if (gesetzt(opt::Fahrrad))
            e.spur = text(opt::Fahrrad);
        if (gesetzt(opt::Fahrzeug)) {
            const QStringList seiten = seitenVon(wert(opt::Fahrzeug));
            Fahrzeugeingabe& f = e.fahrzeuge.emplace_back(voreinstellung(Fahrzeugart::Eigenes));
            f.B = u16(seiten[0]);
            f.L = u16(seiten[1]);
            // Read without asking whether it is set: erkennungWiderspruch refuses a floor without
            // a height. The offset may be missing and then keeps its preset.
            f.H = text(opt::Bodenhoehe);
            if (gesetzt(opt::Versatz))
                f.X = text(opt::Versatz);
        }
        return e;
    }

    Blattoptionen blattoptionen() const
    {
        Blattoptionen blatt;
        blatt.pfad = wert(opt::Pdf);
        blatt.einbauort = wert(opt::Einbauort).trimmed();
        Abnahme& abnahme = blatt.abnahme;
        // std::get throws if the variant holds a reason instead of a number. falscherWert has read
        // the same text the same way before, so here a number is there. A measurement not given
        // stays empty.
        auto messwert = [&](Option option, std::optional<double>& ziel) {
            if (gesetzt(option))
                ziel = std::get<double>(messwertVon(u16(wert(option)), PunktUndKomma));
        };
        messwert(opt::GemessenL, abnahme.gemessenL_uH);
        messwert(opt::GemessenR, abnahme.gemessenR_ohm);
        messwert(opt::Isolation, abnahme.isolation_MOhm);
        messwert(opt::Pruefspannung, abnahme.pruefspannung_V);
        messwert(opt::Schlitztiefe, abnahme.schlitztiefe_mm);
        // An option not set gives an empty text here, so a text of blanks and a missing one look
        // the same on the sheet.
        abnahme.detektor = u16(wert(opt::Detektor).trimmed());
        abnahme.kabel = u16(wert(opt::Kabel).trimmed());
        abnahme.verleger = u16(wert(opt::Verleger).trimmed());
        if (gesetzt(opt::Einbaudatum))
            abnahme.einbaudatum = std::get<std::chrono::year_month_day>(einbaudatumVon(u16(wert(opt::Einbaudatum))));
        return blatt;
    }

    QCommandLineParser& m_parser;
    const QStringList& m_arguments;
    std::vector<QCommandLineOption> m_optionen;  // by opt::Option
};

} // namespace

QString versionText()
{
    return qt(versionszeile());
}

QString ohneOberflaecheText()
{
    return qt(ohneOberflaecheZeile());
}

QString hilfeText()
{
    return qt(kommandozeilenhilfe());
}

// Judges from the names and the environment whether a window could open, without opening one. A
// platform that is named decides by itself; without one either kind of display will do.
bool hatGrafischeOberflaeche(const QString& platform, const QString& x11Display,
                              const QProcessEnvironment& environment)
{
    const bool x11 = !x11Display.isEmpty() || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // The platform may be a list such as "wayland;xcb", of which one usable entry is enough.
    const QStringList chosen = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return x11 || wayland;

    // Without WAYLAND_DISPLAY a Wayland client tries the socket wayland-0.
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // The socket is looked for only if WAYLAND_DISPLAY is empty. An empty runtime directory is
    // ruled out first, since QDir would take it for the current directory.
    const bool waylandSocket =
        wayland || (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("wayland-0"))));
    return std::ranges::any_of(chosen, [&](const QString& entry) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);  // "xcb:its-arguments"
        if (name == QStringLiteral("xcb"))
            return x11;
        // The prefix also takes in variants such as "wayland-egl".
        if (name.startsWith(QStringLiteral("wayland")))
            return waylandSocket;
        return true;  // offscreen, vnc, eglfs and the like need no desktop
    });
}

QStringList argumentList(int argc, const char* const* argv)
{
    QStringList arguments;
    // The arguments arrive in the system's local encoding; decoding them here gives the rest of
    // the program QString throughout.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Sorts a call in fixed steps: faults of the syntax, then help, version, computation, and last the
// window. A fault therefore wins over --help, and --help over a computation on the same line.
Aufruf leseKommandozeile(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    // Makes "-rund" the option "rund". By default the parser would read it as the four short
    // options r, u, n and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(hilfe);
    parser.addOption(version);
    // Adds its options to the parser in its constructor, so it must stand before parse.
    const Rechenaufrufleser rechnen(parser, arguments);
    QStringList ohneWert = hilfe.names() + version.names() + rechnen.ohneWert();
    // Registering these keeps parse from rejecting them as unknown; their values are left to
    // QApplication, save for platform and display, which are read below.
    for (const auto& [name, hatWert] : QtOptionen) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, hatWert ? QStringLiteral("wert") : QString()));
        if (!hatWert)
            ohneWert << QString::fromLatin1(name);
    }

    // parse only reports a failure, where process would print it and end the program, so the
    // faults can be told in the program's own words.
    if (!parser.parse(arguments)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return Aufruffehler{qt(aufrufmeldung::UnbekannteOption(u16(asTyped(unbekannt.first(), arguments))))};
        // The other failures: a value given to an option that takes none,
        // or a value option at the end, without its value.
        for (const QString& argument : arguments.mid(1)) {
            const QString typed = argument.section(QLatin1Char('='), 0, 0);
            // For "--json=1" typed is "--json"; without its dashes it is found in ohneWert, and
            // the message says that the option takes no value.
            if (argument.contains(QLatin1Char('=')) && ohneWert.contains(QString(typed).remove(QLatin1Char('-'))))
                return Aufruffehler{qt(aufrufmeldung::NimmtKeinenWert(u16(typed)))};
        }
        // What remains is an option at the end that still wants its value, so the last argument is
        // the one to name.
        return Aufruffehler{qt(aufrufmeldung::FehltIhrWert(u16(arguments.value(arguments.size() - 1))))};
    }
    if (!parser.positionalArguments().isEmpty())
        return Aufruffehler{qt(aufrufmeldung::UnerwartetesArgument(u16(parser.positionalArguments().first())))};
    if (parser.isSet(hilfe))
        return Auskunft::Hilfe;
    if (parser.isSet(version))
        return Auskunft::Version;
    // Returns before a display is asked for, so a computation runs on a machine without a desktop
    // too.
    if (rechnen.gesetzt())
        return rechnen.lies();

    // The option goes before the environment variable. If neither is given the text is empty, and
    // hatGrafischeOberflaeche accepts X11 or Wayland.
    const QString platform = parser.isSet(QStringLiteral("platform"))
                                 ? parser.value(QStringLiteral("platform"))
                                 : environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!hatGrafischeOberflaeche(platform, parser.value(QStringLiteral("display")), environment))
        return OhneOberflaeche{};
    return FensterStarten{};
}

} // namespace tarvel
