// SPDX-License-Identifier: GPL-3.0-or-later
// Program start, the main window and the shared resources.

#include "Daten.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Meldungen.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Spulenfenster.h"
#include "WindowTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace tarvel;

// Checks the start screen, the ways to open the two coil windows, the picture list and the error
// box. Each test builds its own Programm on the stack, and the globals MainForm, Rechteck, Rund
// and DataM are used only while that object lives. The coil windows start hidden; keys sent to the
// main window or signals of its pictures show them. No state passes from one test to the next.
class MainTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, when the local Programm is
    // already gone.
    void cleanup() { verifyNoWindowLeftOpen(); }

    void onlyTheMainWindowIsVisibleAtStart()
    {
        Programm programm;
        QVERIFY(MainForm && Rechteck && DataM && Rund);
        QVERIFY(MainForm->isVisible());
        QVERIFY(Rechteck->isHidden());
        QVERIFY(Rund->isHidden());
    }

    void mainWindowHasItsFixedSizeTextsAndFocus()
    {
        Programm programm;
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("MainForm"));
        QCOMPARE(MainForm->size(), QSize(692, 523));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
        QCOMPARE(MainForm->LMDLabel1->text(), QStringLiteral("Schleifenart"));
        QCOMPARE(MainForm->LMDLabel1->font().pixelSize(), 21);
        QVERIFY(MainForm->LMDLabel1->font().bold());
        QCOMPARE(MainForm->LMDLImage1->pictureIndex(), 0);
        QCOMPARE(MainForm->LMDLImage2->pictureIndex(), 1);
        QCOMPARE(MainForm->Exit_Button->text(), QStringLiteral("Exit"));

        // findChildren searches the whole widget tree, so a second widget that accepts focus
        // anywhere in the window fails the comparison with the one-element list.
        QList<QWidget*> focusable;
        for (QWidget* w : MainForm->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, QList<QWidget*>{MainForm->Exit_Button});
        QCOMPARE(MainForm->focusWidget(), MainForm->Exit_Button);
    }

    void aKeyOpensEachPicturesWindow()
    {
        QFETCH(int, bild);
        QFETCH(int, taste);
        QFETCH(int, modifier);
        Programm programm;
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        Spulenfenster* fenster[] = {Rechteck, Rund};
        // Taken while the window is active and "Exit" has the focus, so that the later comparison
        // sees the same focus and activation drawing.
        const QImage vorher = MainForm->grab().toImage();
        // Typed while "Exit" has the focus, which it keeps.
        QTest::keyClick(MainForm->Exit_Button, Qt::Key(taste), Qt::KeyboardModifiers(modifier));
        QVERIFY(fenster[bild]->isVisible());
        // The index 1 - bild picks the other window: for bild 0 that is Rund, for bild 1 Rechteck.
        QVERIFY(fenster[1 - bild]->isHidden());
        fenster[bild]->close();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // main window must be active again before the focus is checked and more keys are sent.
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QCOMPARE(QApplication::focusWidget(), MainForm->Exit_Button);
        QCOMPARE(MainForm->grab().toImage(), vorher);

        // Other keys open nothing.
        for (const Qt::Key andere : {Qt::Key_3, Qt::Key_A, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), andere);
            QVERIFY(fenster[0]->isHidden() && fenster[1]->isHidden());
        }
    }
    void aKeyOpensEachPicturesWindow_data()
    {
        QTest::addColumn<int>("bild");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("modifier");
        QTest::newRow("1 opens the rectangle") << 0 << int(Qt::Key_1) << int(Qt::NoModifier);
        QTest::newRow("2 opens the circle") << 1 << int(Qt::Key_2) << int(Qt::NoModifier);
        // A keypad digit has the same key code and differs only in the modifier, so a handler that
        // insists on no modifier would fail this row.
        QTest::newRow("keypad 2 opens the circle") << 1 << int(Qt::Key_2) << int(Qt::KeypadModifier);
    }

    void theDrawingsOfTheCoilWindowsTakeNoFocus()
    {
        Programm programm;
        // The casts give both list elements one type, which the braced list needs.
        for (Spulenfenster* w : {static_cast<Spulenfenster*>(Rechteck), static_cast<Spulenfenster*>(Rund)}) {
            QCOMPARE(w->LMDLImage1->focusPolicy(), Qt::NoFocus);
            QVERIFY(!w->LMDLImage1->actsAsButton());
        }
    }

    void everyPictureIsThereFromTheStart()
    {
        Programm programm;
        for (int i = 0; i < PictureList::Anzahl; ++i)
            QVERIFY2(!DataM->SpulenBilder.bild(i).isNull(), qPrintable(QString::number(i)));
        // One size for each picture, in index order; the loop runs to Anzahl, so a further picture
        // needs a further entry.
        const QSize groessen[] = {{318, 366}, {231, 356}, {320, 407}, {421, 422}};
        for (int i = 0; i < PictureList::Anzahl; ++i)
            QCOMPARE(DataM->SpulenBilder.bild(i).size(), groessen[i]);
        // White is drawn transparent; the copper stays.
        const QImage& bild = DataM->SpulenBilder.bild(0);
        QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
    }

    void picturesOpenTheirCoilWindows()
    {
        Programm programm;
        // Emitting the signal tests the connection to the window without any mouse handling.
        emit MainForm->LMDLImage2->clicked();
        QVERIFY(Rund->isVisible());
        QVERIFY(Rechteck->isHidden());
        emit MainForm->LMDLImage1->clicked();
        QVERIFY(Rechteck->isVisible());
        QVERIFY(Rund->isVisible());
        QVERIFY(MainForm->isVisible());
    }

    void tableErrorBoxIsModalCaptionedErrorAndCentred()
    {
        Programm programm;
        // Must exist before Execute, because a modal box holds up the caller until something
        // closes it.
        MessageBoxCloser boxen(MessageBoxCloser::CloseWith::CloseBox);
        DataM->Errormeldung.Execute(qt(meldung::TabellenFehler));
        QCOMPARE(boxen.boxes().size(), 1);
        const SeenBox& box = boxen.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, qt(meldung::TabellenFehler));
        QCOMPARE(box.buttons.size(), 1);
        QVERIFY2(!box.closeBoxRefused, "the close box acts as \"OK\"");
        QVERIFY(box.modal);
        const QPoint mitte = QGuiApplication::primaryScreen()->availableGeometry().center();
        // manhattanLength adds both offsets: 1 across and 1 down passes, 2 and 1 does not. This
        // leaves room for rounding in the centres.
        QVERIFY2((box.frameGeometry.center() - mitte).manhattanLength() <= 2, "box centred on the screen");
    }
};

QTEST_MAIN(MainTest)
#include "MainTest.moc"
