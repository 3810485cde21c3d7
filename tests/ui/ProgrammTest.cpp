// SPDX-License-Identifier: GPL-3.0-or-later
// The application's set-up: the windows look as designed whatever the
// system theme, and Qt's own texts are German.

#include "Farben.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <memory>

using namespace tarvel;

namespace {

// The three windows as the README shows them.
QList<QImage> windowPictures()
{
    Programm programm;
    QList<QImage> bilder{MainForm->grab().toImage()};
    fillExample(*Rechteck);
    Rechteck->Zuleitung->setText(QStringLiteral("100"));
    Rechteck->Berechne_N->click();
    bilder << Rechteck->grab().toImage();
    fillExample(*Rund);
    Rund->Zuleitung->setText(QStringLiteral("200"));
    Rund->Berechnen->click();
    bilder << Rund->grab().toImage();
    Rechteck->close();
    Rund->close();
    return bilder;
}

// What a dark desktop theme gives an application: its own style, and light
// text on dark faces.
QPalette darkSystemPalette()
{
    QPalette dunkel(QColor(53, 53, 53), QColor(42, 42, 42));
    for (const QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dunkel.setColor(rolle, QColor(238, 238, 236));
    dunkel.setColor(QPalette::Base, QColor(45, 45, 45));
    dunkel.setColor(QPalette::Highlight, QColor(21, 83, 158));
    return dunkel;
}

} // namespace

class ProgrammTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void theWindowsLookAsDesignedUnderADarkTheme()
    {
        // Without a theme the platform gives the design's look.
        const QList<QImage> hell = windowPictures();

        QApplication::setStyle(QStringLiteral("Windows"));
        QApplication::setPalette(darkSystemPalette());
        QVERIFY2(windowPictures() != hell, "the dark theme does not show: the test would prove nothing");

        useDesignLook();
        const QList<QImage> entwurf = windowPictures();
        const char* namen[] = {"main window", "rectangular window", "round window"};
        for (int i = 0; i < hell.size(); ++i)
            QVERIFY2(entwurf[i] == hell[i], namen[i]);
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    }

    void qtsOwnTextsAreGerman()
    {
        useQtGermanTexts();
        QLineEdit feld;
        std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
        QStringList texte;
        for (const QAction* aktion : menue->actions())
            if (!aktion->isSeparator())
                texte << aktion->text().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(texte, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
                                     "Löschen", "Alles auswählen"}));
    }
};

QTEST_MAIN(ProgrammTest)
#include "ProgrammTest.moc"
