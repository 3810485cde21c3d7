// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"

#include "Daten.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>

using namespace tarvel;

// Drives the program's windows for the tests and checks afterwards that nothing of them remains.
// Text goes in either key by key, through typeInto and typeKeys, or directly with setText in the
// fillExample overloads. Those call the main window's click handlers first, so MainForm must exist
// by then.
void typeKeys(QWidget& feld, const QString& tasten)
{
    for (const QChar c : tasten) {
        switch (c.unicode()) {
        case u'\b':
            QTest::keyClick(&feld, Qt::Key_Backspace);
            break;
        case 0x7f:
            QTest::keyClick(&feld, Qt::Key_Delete);
            break;
        case 0x01:
            QTest::keyClick(&feld, Qt::Key_Home);
            break;
        case 0x04:
            QTest::keyClick(&feld, Qt::Key_End);
            break;
        default:
            if (c.unicode() < 128)
                QTest::keyClick(&feld, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, &feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
            break;
        }
    }
}

void typeInto(QLineEdit& feld, const QString& text)
{
    feld.setFocus();
    // clear() sends no key events, so the field's key handling sees only the typed text.
    feld.clear();
    typeKeys(feld, text);
}

void fillExample(TRechteck& w, const char* windungen)
{
    MainForm->LMDLImage1Click();
    w.Edit_S1->setText(QStringLiteral("1000"));
    w.Edit_S2->setText(QStringLiteral("2000"));
    w.Edit_N->setText(QString::fromLatin1(windungen));
}

void fillExample(TRund& w, const char* windungen)
{
    MainForm->LMDLImage2Click();
    w.SP_D->setText(QStringLiteral("1000"));
    w.Edit_N->setText(QString::fromLatin1(windungen));
}

void verifyNoWindowLeftOpen()
{
    QStringList offen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A message box is reported even while hidden; any other top-level widget only while
        // visible.
        if (w->isVisible() || qobject_cast<QMessageBox*>(w)) {
            offen << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" '") +
                         w->windowTitle() + QLatin1Char('\'');
            w->hide();  // so that only the test that left it fails
        }
    }
    // Checked after the loop, because a failing QVERIFY2 returns at once and would leave the
    // remaining windows showing for the next test.
    QVERIFY2(offen.isEmpty(), qPrintable(QStringLiteral("left open: ") + offen.join(QStringLiteral(", "))));
    QVERIFY2(!QApplication::activeModalWidget(), "a modal window is still active");
    // All four globals must be null by now, so a test has to destroy its program object before
    // cleanup() runs.
    QVERIFY2(!MainForm && !Rechteck && !Rund && !DataM, "the program outlives the test function");
}
