// SPDX-License-Identifier: GPL-3.0-or-later
// Program start, the main window and the shared resources.

#include "CoilWindow.h"
#include "Daten.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "WindowTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace tarvel;

class MainTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
        QCOMPARE(MainForm->LMDLabel1->text(), QStringLiteral("Schleifenart"));
        QCOMPARE(MainForm->LMDLabel1->font().pixelSize(), 21);
        QVERIFY(MainForm->LMDLabel1->font().bold());
        QCOMPARE(MainForm->LMDLImage1->pictureIndex(), 0);
        QCOMPARE(MainForm->LMDLImage2->pictureIndex(), 1);
        QCOMPARE(MainForm->Exit_Button->text(), QStringLiteral("Exit"));

        QList<QWidget*> focusable;
        for (QWidget* w : MainForm->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, (QList<QWidget*>{MainForm->LMDLImage1, MainForm->LMDLImage2, MainForm->Exit_Button}));
        QCOMPARE(MainForm->focusWidget(), MainForm->Exit_Button);
    }

    void tabGoesThroughBothPicturesToExit()
    {
        Programm programm;
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QCOMPARE(QApplication::focusWidget(), MainForm->Exit_Button);
        const QList<QWidget*> folge{MainForm->LMDLImage1, MainForm->LMDLImage2, MainForm->Exit_Button};
        for (QWidget* erwartet : folge) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), erwartet);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), MainForm->LMDLImage2);
    }

    void aPictureIsFramedOnlyWhileFocusedByKeyboard()
    {
        Programm programm;
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        PictureControl& bild = *MainForm->LMDLImage1;
        const QImage ohneFokus = bild.grab().toImage();

        // A click opens the window and leaves no frame.
        QTest::mouseClick(&bild, Qt::LeftButton);
        QVERIFY(Rechteck->isVisible());
        Rechteck->close();
        QVERIFY(!bild.hasFocus());
        QCOMPARE(bild.grab().toImage(), ohneFokus);

        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QTest::keyClick(MainForm->Exit_Button, Qt::Key_Tab);
        QVERIFY(bild.hasFocus());
        QVERIFY2(bild.grab().toImage() != ohneFokus, "no focus frame");
        QTest::keyClick(&bild, Qt::Key_Tab);
        QCOMPARE(bild.grab().toImage(), ohneFokus);
    }

    void enterOrSpaceOnAPictureOpensItsWindow()
    {
        QFETCH(int, bild);
        QFETCH(int, taste);
        Programm programm;
        PictureControl* bilder[] = {MainForm->LMDLImage1, MainForm->LMDLImage2};
        CoilWindow* fenster[] = {Rechteck, Rund};
        bilder[bild]->setFocus();
        QTest::keyClick(bilder[bild], Qt::Key(taste));
        QVERIFY(fenster[bild]->isVisible());
        QVERIFY(fenster[1 - bild]->isHidden());
        fenster[bild]->close();

        // Other keys, and the keys with a modifier, do nothing.
        for (const auto& [andere, mit] : {std::pair{Qt::Key_A, Qt::NoModifier}, std::pair{Qt::Key(taste), Qt::ControlModifier}}) {
            QTest::keyClick(bilder[bild], andere, mit);
            QVERIFY(fenster[bild]->isHidden());
        }
    }
    void enterOrSpaceOnAPictureOpensItsWindow_data()
    {
        QTest::addColumn<int>("bild");
        QTest::addColumn<int>("taste");
        QTest::newRow("Space on the rectangle") << 0 << int(Qt::Key_Space);
        QTest::newRow("Return on the rectangle") << 0 << int(Qt::Key_Return);
        QTest::newRow("Space on the circle") << 1 << int(Qt::Key_Space);
        QTest::newRow("keypad Enter on the circle") << 1 << int(Qt::Key_Enter);
    }

    void theDrawingsOfTheCoilWindowsTakeNoFocus()
    {
        Programm programm;
        for (CoilWindow* w : {static_cast<CoilWindow*>(Rechteck), static_cast<CoilWindow*>(Rund)}) {
            QCOMPARE(w->LMDLImage1->focusPolicy(), Qt::NoFocus);
            QVERIFY(!w->LMDLImage1->actsAsButton());
        }
    }

    void everyPictureIsThereFromTheStart()
    {
        Programm programm;
        for (int i = 0; i < PictureList::Anzahl; ++i)
            QVERIFY2(!DataM->SpulenBilder.bild(i).isNull(), qPrintable(QString::number(i)));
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
        MessageBoxCloser boxen(MessageBoxCloser::CloseWith::CloseBox);
        DataM->Errormeldung.Execute(TabellenFehlerMeldung);
        QCOMPARE(boxen.boxes().size(), 1);
        const SeenBox& box = boxen.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, TabellenFehlerMeldung);
        QCOMPARE(box.buttons.size(), 1);
        QVERIFY2(!box.closeBoxRefused, "the close box acts as \"OK\"");
        QVERIFY(box.modal);
        const QPoint mitte = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((box.frameGeometry.center() - mitte).manhattanLength() <= 2, "box centred on the screen");
    }
};

QTEST_MAIN(MainTest)
#include "MainTest.moc"
