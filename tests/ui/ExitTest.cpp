// SPDX-License-Identifier: GPL-3.0-or-later
// Both ways of ending the program. An application can be asked to end only
// once per process, so ctest runs each function in a process of its own.

#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"
#include "WindowTestSupport.h"

#include <QEventLoop>
#include <QPushButton>
#include <QtTest>

using namespace tarvel;

namespace {

// Runs an event loop until the program asks to end, or gives up with 1.
int runUntilExit(const std::function<void()>& action)
{
    QEventLoop loop;
    QTimer::singleShot(0, action);
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    return loop.exec();
}

} // namespace

class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { verifyNoWindowLeftOpen(); }

    void exitButtonEndsTheProgramAlsoWithCoilWindowsOpen()
    {
        Programm programm;
        MainForm->LMDLImage1Click();
        MainForm->LMDLImage2Click();
        QCOMPARE(runUntilExit([] { MainForm->Exit_Button->click(); }), 0);
    }

    void closingTheMainWindowEndsTheProgram()
    {
        Programm programm;
        MainForm->LMDLImage1Click();
        QCOMPARE(runUntilExit([] { MainForm->close(); }), 0);
        QVERIFY(Rechteck->isVisible());  // nothing asked, nothing closed first
    }
};

QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
