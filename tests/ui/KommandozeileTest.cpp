// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the real program's answers, streams and exit codes in an
// environment without any display, and the rule that decides whether a
// graphical desktop can be reached.

#include "Kommandozeile.h"
#include "ProgramRun.h"
#include "TarvelVersion.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvel;

namespace {

const QString Aufrufzeile = QStringLiteral("Aufruf: tarvel [Optionen]\n");
const QString KeineOberflaeche =
    QStringLiteral("Tarvel braucht eine grafische Oberfläche (X11 oder Wayland), es ist keine erreichbar.\n");


} // namespace

class KommandozeileTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // exact
        QTest::addColumn<QString>("errStart");
        const QString version = QStringLiteral("Tarvel %1\n").arg(QLatin1String(Programmversion));

        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << hilfeText() << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << hilfeText() << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
        QTest::newRow("help wins over version")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--help")} << 0 << hilfeText() << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--gibtsnicht")} << 2 << QString()
                                        << QStringLiteral("tarvel: unbekannte Option --gibtsnicht\n\n");
        QTest::newRow("unknown option beside --help")
            << QStringList{QStringLiteral("--help"), QStringLiteral("-x")} << 2 << QString()
            << QStringLiteral("tarvel: unbekannte Option -x\n\n");
        QTest::newRow("stray argument") << QStringList{QStringLiteral("datei.txt")} << 2 << QString()
                                        << QStringLiteral("tarvel: unerwartetes Argument datei.txt\n\n");
        QTest::newRow("value to a flag") << QStringList{QStringLiteral("--version=2")} << 2 << QString()
                                         << QStringLiteral("tarvel: die Option --version nimmt keinen Wert\n\n");
        QTest::newRow("Qt option without its value") << QStringList{QStringLiteral("-platform")} << 2 << QString()
                                                     << QStringLiteral("tarvel: der Option -platform fehlt ihr Wert\n\n");
        QTest::newRow("no option, no display") << QStringList{} << 1 << QString() << KeineOberflaeche;
        QTest::newRow("a Qt option, no display") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")}
                                                 << 1 << QString() << KeineOberflaeche;
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);

        const Result result = run(arguments);
        QCOMPARE(result.out, out);
        QVERIFY2(result.err.startsWith(errStart), qPrintable(result.err));
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 2)  // the help follows the fault, on standard error
            QCOMPARE(result.err, errStart + hilfeText());
        if (exitCode == 1)  // one line, nothing else
            QCOMPARE(result.err, errStart);
    }

    void helpIsGermanAndNamesTheOptions()
    {
        const QString hilfe = hilfeText();
        QVERIFY(hilfe.startsWith(Aufrufzeile));
        for (const char* option : {"-h, --help", "-v, --version"})
            QVERIFY2(hilfe.contains(QLatin1String(option)), option);
        for (const QString& zeile : hilfe.split(QLatin1Char('\n')))
            QVERIFY2(zeile.size() <= 79, qPrintable(zeile));
    }

    // Without the check Qt aborts the program when it finds no display.
    void platformNamingADisplayThatIsMissing_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("X11 chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
        QTest::newRow("Wayland chosen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")};
        QTest::newRow("X11 display for Wayland") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                                                                QStringLiteral("DISPLAY=:99")};
    }

    void platformNamingADisplayThatIsMissing()
    {
        QFETCH(QStringList, environment);
        const Result result = run({}, environment);
        QCOMPARE(result.err, KeineOberflaeche);
        QCOMPARE(result.exitCode, 1);
    }

    void reachingADesktop_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("displayOption");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("reached");

        const QString none;
        QTest::newRow("nothing") << none << none << QStringList{} << false;
        QTest::newRow("default, X11") << none << none << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        QTest::newRow("default, Wayland") << none << none << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-1")} << true;
        QTest::newRow("default, -display") << none << QStringLiteral(":3") << QStringList{} << true;
        QTest::newRow("xcb without DISPLAY") << QStringLiteral("xcb") << none
                                             << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-1")} << false;
        QTest::newRow("xcb with -display") << QStringLiteral("xcb") << QStringLiteral(":3") << QStringList{} << true;
        QTest::newRow("wayland without a compositor") << QStringLiteral("wayland") << none
                                                      << QStringList{QStringLiteral("DISPLAY=:0")} << false;
        QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << none
                                     << QStringList{QStringLiteral("WAYLAND_DISPLAY=w")} << true;
        QTest::newRow("list falls back to xcb") << QStringLiteral("wayland;xcb") << none
                                                << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        QTest::newRow("list with neither") << QStringLiteral("wayland;xcb") << none << QStringList{} << false;
        QTest::newRow("xcb with arguments") << QStringLiteral("xcb:nograb") << none
                                            << QStringList{QStringLiteral("DISPLAY=:0")} << true;
        QTest::newRow("offscreen needs none") << QStringLiteral("offscreen") << none << QStringList{} << true;
        QTest::newRow("vnc needs none") << QStringLiteral("vnc") << none << QStringList{} << true;
    }

    void reachingADesktop()
    {
        QFETCH(QString, platform);
        QFETCH(QString, displayOption);
        QFETCH(QStringList, environment);
        QFETCH(bool, reached);

        QCOMPARE(hatGrafischeOberflaeche(platform, displayOption, environmentOf(environment)), reached);
    }

    void waylandSocketWithoutItsVariable()
    {
        QTemporaryDir runtime;
        QProcessEnvironment umgebung;
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QVERIFY(!hatGrafischeOberflaeche(QStringLiteral("wayland"), {}, umgebung));
        QFile socket(runtime.filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        QVERIFY(hatGrafischeOberflaeche(QStringLiteral("wayland"), {}, umgebung));
    }

    void platformOptionOverridesTheEnvironment()
    {
        QProcessEnvironment umgebung;
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QStringList programm{QStringLiteral("tarvel")};
        QVERIFY(leseKommandozeile(programm + QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}, umgebung)
                    .fensterStarten);
        QVERIFY(leseKommandozeile(programm + QStringList{QStringLiteral("--platform=offscreen")}, umgebung).fensterStarten);
        QCOMPARE(leseKommandozeile(programm, umgebung).exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(KommandozeileTest)
#include "KommandozeileTest.moc"
