// SPDX-License-Identifier: GPL-3.0-or-later
// The help: F1 in each window opens it, Esc closes it, it holds the guide,
// the version and the licence, and the README's German guide is its text.

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Hilfe.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "TarvelVersion.h"
#include "WindowTestSupport.h"

#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBrowser>
#include <QtTest>

using namespace tarvel;

namespace {

// Walks the top-level widgets and returns the first help window that is visible, or nullptr. A
// help that still exists but is hidden does not count, so the tests use the same call to see that
// F1 opened it and that Esc closed it.
HilfeFenster* oeffneHilfe()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hilfe = qobject_cast<HilfeFenster*>(w); hilfe && hilfe->isVisible())
            return hilfe;
    return nullptr;
}

// A file that cannot be opened gives an empty string, the same as an empty file. A comparison of
// two such texts therefore needs a check that at least one of them was really read.
QString readUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class HilfeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and after each data row, when the test's local objects
    // are already destroyed.
    void cleanup() { verifyNoWindowLeftOpen(); }

    void f1OpensTheHelpInEveryWindow_data()
    {
        // The number picks the window in the test: 0 stays on the main form, 1 and 2 open a window
        // by a click on an image.
        QTest::addColumn<int>("fenster");
        QTest::newRow("MainForm") << 0;
        QTest::newRow("Rechteck, in a field") << 1;
        QTest::newRow("Rund, in a field") << 2;
    }

    void f1OpensTheHelpInEveryWindow()
    {
        QFETCH(int, fenster);
        // Lives to the end of the row, so its windows are gone before cleanup() looks for any left
        // open.
        Programm programm;
        QWidget* ziel = MainForm;
        if (fenster == 1) {
            MainForm->LMDLImage1Click();
            // findChild() gives the first input field it meets, or nullptr if there is none, which
            // the check below catches before any key is sent.
            ziel = Rechteck->findChild<QLineEdit*>();
        } else if (fenster == 2) {
            MainForm->LMDLImage2Click();
            ziel = Rund->findChild<QLineEdit*>();
        }
        QVERIFY(ziel && ziel->isVisible());
        // The main form is no QLineEdit, so the cast would give nullptr there; row 0 keeps an
        // empty text instead.
        const QString vorher = fenster ? qobject_cast<QLineEdit*>(ziel)->text() : QString();

        // Without this a help left from before would pass for the one F1 opens.
        QVERIFY(!oeffneHilfe());
        QTest::keyClick(ziel, Qt::Key_F1);
        HilfeFenster* hilfe = oeffneHilfe();
        QVERIFY(hilfe);
        QCOMPARE(hilfe->windowTitle(), QStringLiteral("Hilfe zu Tarvel"));
        QVERIFY(hilfe->Text->toPlainText().contains(QLatin1String(Programmversion)));
        if (fenster)  // the key went to the help, not into the field
            QCOMPARE(qobject_cast<QLineEdit*>(ziel)->text(), vorher);

        // Again: the same window, not a second one.
        QTest::keyClick(ziel, Qt::Key_F1);
        QCOMPARE(oeffneHilfe(), hilfe);
        // Counts hidden help windows too, which oeffneHilfe() passes over; a second instance would
        // make this 2 even if it never showed.
        int offen = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            offen += qobject_cast<HilfeFenster*>(w) != nullptr;
        QCOMPARE(offen, 1);

        // The key goes to the text inside the help, not to the window itself, so Esc has to work
        // while the text has the focus. The pointer is not used after this, since closing may end
        // the window's life.
        QTest::keyClick(hilfe->Text, Qt::Key_Escape);
        QVERIFY(!oeffneHilfe());
        QVERIFY(ziel->isVisible());  // Esc closed only the help
    }

    void noHelpOverAMessageBox()
    {
        Programm programm;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Tarvel"), QStringLiteral("Fehler"), QMessageBox::Ok);
        // Modal but opened with show() instead of exec(), which would block here until somebody
        // answered the box. The wait below runs the event loop until Qt reports the box as the
        // active modal widget, and only then is F1 sent.
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &box);
        QTest::keyClick(&box, Qt::Key_F1);
        QVERIFY(!oeffneHilfe());
    }

    // Its numbers as the program's fields show them.
    void guideNumbersFollowTheDecimalSeparator()
    {
        // The separators are a program-wide setting that hilfeMarkdown() reads when called, so
        // each text must be fetched right after its setting. Both are fetched before the first
        // check, and the point is left set.
        setzeSeparatoren(Komma);
        const QString komma = hilfeMarkdown();
        setzeSeparatoren(Punkt);
        const QString punkt = hilfeMarkdown();
        // Each pair is one passage of the guide in both notations, such as 0,50 and 0.50. The
        // literals are UTF-8 with characters like µ and ², hence fromUtf8() below.
        for (const auto& [mitKomma, mitPunkt] : {std::pair{"Querschnitt 0,50 mm², Durchmesser 0,798 mm", "Querschnitt 0.50 mm², Durchmesser 0.798 mm"},
                                                 std::pair{"(0,66 µH je Meter)", "(0.66 µH je Meter)"},
                                                 std::pair{"außerhalb 0,01 … 1", "außerhalb 0.01 … 1"}}) {
            QVERIFY2(komma.contains(QString::fromUtf8(mitKomma)), mitKomma);
            QVERIFY2(punkt.contains(QString::fromUtf8(mitPunkt)), mitPunkt);
        }
        // The version stays as it is.
        QVERIFY(komma.contains(QStringLiteral("Version: %1").arg(QLatin1String(Programmversion))));
    }

    void holdsTheGuideAndWhatTarvelIs()
    {
        const QString text = hilfeMarkdown();
        // qVersion() is the version of the Qt library loaded at run time, which can differ from
        // the one compiled against; the help must name the loaded one.
        for (const QString& teil : {QStringLiteral("## Bedienung"), QStringLiteral("**Felder.**"),
                                    QStringLiteral("**Knöpfe.**"), QStringLiteral("**Warnungen.**"),
                                    QStringLiteral("**Meldungen.**"), QStringLiteral("## Über Tarvel"),
                                    QStringLiteral("Version: %1").arg(QLatin1String(Programmversion)),
                                    QStringLiteral("GPL-3.0-or-later"),
                                    QStringLiteral("Qt-Version: %1").arg(QLatin1String(qVersion()))})
            QVERIFY2(text.contains(teil), qPrintable(teil));

        // The Markdown is rendered: its tables become tables, no markup shows.
        HilfeFenster hilfe;
        const QString gezeigt = hilfe.Text->toPlainText();
        QVERIFY(gezeigt.contains(QStringLiteral("Tabellen Fehler: keine Berechnung")));
        // Markup that was not understood would stay in the plain text as typed. Only the first 400
        // characters go into the failure message.
        QVERIFY2(!gezeigt.contains(QStringLiteral("**")) && !gezeigt.contains(QStringLiteral("|---")),
                 qPrintable(gezeigt.left(400)));
    }

    // One guide: the README shows the text the program shows.
    void readmeGuideIsTheProgramsGuide()
    {
        // The source directory is a macro joined to the literal at compile time, so the README is
        // read from the source tree, while the guide below comes from the resources built into the
        // program.
        const QString readme = readUtf8(QStringLiteral(TARVEL_SOURCE_DIR "/README.md"));
        // The blank line belongs to the searched text, so that the copy starts at the guide's
        // first character.
        const QString kopf = QStringLiteral("## Bedienung (user guide, German)\n\n");
        const auto anfang = readme.indexOf(kopf);
        QVERIFY(anfang >= 0);
        const auto start = anfang + kopf.size();
        // The match starts at the line break before the next heading, and that break is left out
        // of the copy. With "Ende.\n\n## Next" the copy ends in "Ende.\n", one line break, as the
        // guide file must end too. A "### " heading inside the guide does not match.
        const auto ende = readme.indexOf(QStringLiteral("\n## "), start);
        QVERIFY(ende > start);
        const QString imReadme = readme.mid(start, ende - start);
        QCOMPARE(imReadme, readUtf8(QStringLiteral(":/Bedienung.md")));
    }

    void windowIconComesInEveryThemeSize()
    {
        const QIcon icon = programIcon();
        QList<QSize> groessen;
        for (int kante : {16, 32, 48, 64, 128, 256})
            groessen << QSize(kante, kante);
        // The order of availableSizes() is not relied on, so the list is sorted by width.
        // Comparing whole lists then finds a missing size as well as an extra one.
        QList<QSize> vorhanden = icon.availableSizes();
        std::sort(vorhanden.begin(), vorhanden.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(vorhanden, groessen);
        QCOMPARE(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
        // The outer turn's left side, halfway down, copper in every size.
        for (const QSize& groesse : groessen) {
            const QImage bild = icon.pixmap(groesse).toImage();
            // The width is multiplied before the division, as 5 / 32 alone would be 0 in integers.
            // Width 16 gives x = 80 / 32 = 2 and y = 8; width 256 gives x = 40 and y = 128.
            QCOMPARE(bild.pixelColor(groesse.width() * 5 / 32, groesse.height() / 2), QColor(255, 127, 0));
        }
    }
};

QTEST_MAIN(HilfeTest)
#include "HilfeTest.moc"
#include "WindowTestSupport.h"
