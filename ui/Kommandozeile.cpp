// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kommandozeile.h"

#include "Rechenaufruf.h"
#include "TarvelVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarvel {

namespace {

enum Exit { Erfolg = 0, KeineOberflaeche = 1, FalscherAufruf = 2 };

// Options QApplication takes out of argv itself; they are passed on
// untouched, as they were before the program read its command line.
struct QtOption {
    const char* name;
    bool hatWert;
};
constexpr QtOption QtOptionen[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},          {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true},     {"qwindowtitle", true},       {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},
    {"stylesheet", true},      {"reverse", false},           {"widgetcount", false},
};

const QString Programmname = QStringLiteral("tarvel");

Aufruf ende(int exitCode, const QString& standardOutput, const QString& standardError)
{
    return {false, exitCode, standardOutput, standardError, std::nullopt};
}

Aufruf falscherAufruf(const QString& meldung)
{
    return ende(FalscherAufruf, {}, Programmname + QStringLiteral(": ") + meldung + QStringLiteral("\n\n") + hilfeText());
}

} // namespace

QString asTyped(const QString& name, const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        QString ohneStriche = argument;
        while (ohneStriche.startsWith(QLatin1Char('-')))
            ohneStriche.remove(0, 1);
        if (ohneStriche.section(QLatin1Char('='), 0, 0) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

QString versionText()
{
    return QStringLiteral("Tarvel %1\n").arg(QLatin1String(Programmversion));
}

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
        "Rechnen ohne Fenster (Zahlen mit Dezimalpunkt):\n"
        "  --rechteck S1xS2   rechteckige Schleife, Seiten in mm (etwa 1000x2000)\n"
        "  --rund D           runde Schleife, Durchmesser in mm\n"
        "  --querschnitt F    Querschnitt des Kupfers in mm² (Vorgabe 0.50)\n"
        "  --draht d          oder sein Durchmesser in mm\n"
        "  --abstand S        Drahtabstand in mm, Mitte zu Mitte (Vorgabe 2)\n"
        "  --zuleitung m      Länge der Zuleitung in m (Vorgabe 0)\n"
        "  --windungen n      Anzahl Windungen; ohne sie die kleinste über 120 µH\n"
        "  --json             die Ergebnisse als JSON-Objekt\n"
        "  --pdf DATEI        dazu das Schleifenblatt als PDF schreiben; mit -\n"
        "                     nur das Blatt auf die Standardausgabe\n"
        "  --einbauort TEXT   der Einbauort auf dem Schleifenblatt\n"
        "  --tabelle DATEI    eine Schleife je Zeile einer CSV-Datei mit der\n"
        "                     Kopfzeile form,S1,S2,D,F,S,n,zuleitung; die\n"
        "                     Ergebnisse als CSV auf der Standardausgabe\n"
        "Rückgabewert: 0 alles gerechnet, 1 mit Meldung oder Schreibfehler,\n"
        "2 falscher Aufruf.\n"
        "\n"
        "Dazu gelten die allgemeinen Qt-Optionen, etwa -platform oder -style.\n");
}

bool hatGrafischeOberflaeche(const QString& platform, const QString& x11Display,
                              const QProcessEnvironment& environment)
{
    const bool x11 = !x11Display.isEmpty() || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    const QStringList chosen = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return x11 || wayland;

    // Without WAYLAND_DISPLAY a Wayland client tries the socket wayland-0.
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const bool waylandSocket =
        wayland || (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("wayland-0"))));
    return std::ranges::any_of(chosen, [&](const QString& entry) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);  // "xcb:its-arguments"
        if (name == QStringLiteral("xcb"))
            return x11;
        if (name.startsWith(QStringLiteral("wayland")))
            return waylandSocket;
        return true;  // offscreen, vnc, eglfs and the like need no desktop
    });
}

QStringList argumentList(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

Aufruf leseKommandozeile(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(hilfe);
    parser.addOption(version);
    const Rechenoptionen rechnen(parser);
    QStringList ohneWert = hilfe.names() + version.names() + rechnen.ohneWert();
    for (const auto& [name, hatWert] : QtOptionen) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, hatWert ? QStringLiteral("wert") : QString()));
        if (!hatWert)
            ohneWert << QString::fromLatin1(name);
    }

    if (!parser.parse(arguments)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return falscherAufruf(QStringLiteral("unbekannte Option %1").arg(asTyped(unbekannt.first(), arguments)));
        // The other failures: a value given to an option that takes none,
        // or a value option at the end, without its value.
        for (const QString& argument : arguments.mid(1)) {
            const QString typed = argument.section(QLatin1Char('='), 0, 0);
            if (argument.contains(QLatin1Char('=')) && ohneWert.contains(QString(typed).remove(QLatin1Char('-'))))
                return falscherAufruf(QStringLiteral("die Option %1 nimmt keinen Wert").arg(typed));
        }
        return falscherAufruf(QStringLiteral("der Option %1 fehlt ihr Wert").arg(arguments.last()));
    }
    if (!parser.positionalArguments().isEmpty())
        return falscherAufruf(QStringLiteral("unerwartetes Argument %1").arg(parser.positionalArguments().first()));
    if (parser.isSet(hilfe))
        return ende(Erfolg, hilfeText(), {});
    if (parser.isSet(version))
        return ende(Erfolg, versionText(), {});
    if (rechnen.gesetzt(parser)) {
        auto antwort = rechnen.rechne(parser, arguments);
        if (const auto* falsch = std::get_if<Aufruffehler>(&antwort))
            return falscherAufruf(falsch->meldung);
        return std::get<Aufruf>(std::move(antwort));
    }

    const QString platform = parser.isSet(QStringLiteral("platform"))
                                 ? parser.value(QStringLiteral("platform"))
                                 : environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!hatGrafischeOberflaeche(platform, parser.value(QStringLiteral("display")), environment))
        return ende(KeineOberflaeche, {},
                    QStringLiteral("Tarvel braucht eine grafische Oberfläche (X11 oder Wayland), "
                                   "es ist keine erreichbar.\n"));
    return {true, Erfolg, {}, {}, std::nullopt};
}

} // namespace tarvel
