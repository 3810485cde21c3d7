// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a small screen: 1024 x 600 pixels at a scale of 1.5, a
// free area of 683 x 400 (ctest gives the offscreen platform that screen).

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Hilfe.h"
#include "Main.h"
#include "Programm.h"
#include "Separators.h"
#include "Spulenfenster.h"
#include "WindowTestSupport.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace tarvel;

namespace {

// Tabs once round the window's focus chain: every control that takes the
// focus must come fully into view in its turn.
void everyControlComesIntoView(QWidget& fenster)
{
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QList<QWidget*> erwartet;
    for (QWidget* w : fenster.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&fenster))
            erwartet << w;
    QList<QWidget*> gesehen;
    for (int i = 0; i < erwartet.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus && fokus->window() == &fenster);
        const QRect platz(fokus->mapTo(&fenster, QPoint(0, 0)), fokus->size());
        QVERIFY2(fenster.rect().contains(platz), qPrintable(fokus->objectName() + QStringLiteral(" out of view")));
        gesehen << fokus;
    }
    std::sort(erwartet.begin(), erwartet.end());
    std::sort(gesehen.begin(), gesehen.end());
    QCOMPARE(gesehen, erwartet);
}

bool fitsTheScreen(const QWidget& fenster)
{
    return fenster.screen()->availableGeometry().contains(fenster.frameGeometry());
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setzeSeparatoren(Punkt);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(683, 400));
    }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void theMainWindowFitsAndExitIsReachable()
    {
        Programm programm;
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(fitsTheScreen(*MainForm));
        everyControlComesIntoView(*MainForm);
        QCOMPARE(QApplication::focusWidget(), MainForm->Exit_Button);
    }

    void theCoilWindowsFitAndEveryControlIsReachable()
    {
        Programm programm;
        for (Spulenfenster* w : {static_cast<Spulenfenster*>(Rechteck), static_cast<Spulenfenster*>(Rund)}) {
            w->Oeffnen();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(fitsTheScreen(*w));
            everyControlComesIntoView(*w);
            w->close();
        }
    }

    void aCoilWindowWorksAsBeforeInItsScrollArea()
    {
        Programm programm;
        TRechteck& w = *Rechteck;
        fillExample(w, "5");
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Return in a field still computes; the total and its warning still show.
        w.Zuleitung->setText(QStringLiteral("200"));
        QTest::keyClick(w.Edit_N, Qt::Key_Return);
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("169.7uH"));
        QCOMPARE(w.R_Total->text(), QStringLiteral("15.357"));
        QVERIFY(w.Timer1->isActive());
        // Opened again, it stays as it was fitted.
        const QSize groesse = w.size();
        w.close();
        MainForm->LMDLImage1Click();
        QCOMPARE(w.size(), groesse);
        QVERIFY(fitsTheScreen(w));
        w.close();
    }

    void theHelpFits()
    {
        HilfeFenster hilfe;
        hilfe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hilfe));
        QVERIFY(fitsTheScreen(hilfe));
        hilfe.close();
    }
};

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
