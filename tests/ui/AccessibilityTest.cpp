// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the windows.

#include "Fenster1.h"
#include "Fenster2.h"
#include "Felder.h"
#include "Main.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

using namespace tarvel;

namespace {

QString accessible(QObject* objekt, QAccessible::Text art)
{
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(objekt);
    return schnittstelle ? schnittstelle->text(art) : QStringLiteral("<none>");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void everyFieldIsNamedByItsDescription()
    {
        Programm programm;
        const std::pair<QWidget*, const char*> felder[] = {
            {Rechteck->Edit_S1, "Breite der Spule"},
            {Rechteck->Edit_S2, "Länge der Spule"},
            {Rechteck->U_SP, "Umfang der Spule"},
            {Rechteck->Edit_d, "Durchmesser des Kupfers"},
            {Rechteck->Quer, "Querschnitt des Kupfers"},
            {Rechteck->Edit_DD, "Draht Abstand"},
            {Rechteck->Edit_N, "Anzahl Windungen"},
            {Rechteck->Zuleitung, "Zuleitung"},
            {Rechteck->R_SP, "Wiederstand der Spule"},
            {Rechteck->R_Total, "Wiederstand (Spule + Zuleitung)"},
            {Rund->SP_D, "Durchmesser der Spule"},
            {Rund->R_Total, "Wiederstand (Spule + Zuleitung)"},
        };
        for (const auto& [feld, name] : felder)
            QCOMPARE(accessible(feld, QAccessible::Name), QString::fromUtf8(name));
        Rechteck->Edit_S1->setText(QStringLiteral("1000"));
        QCOMPARE(accessible(Rechteck->Edit_S1, QAccessible::Value), QStringLiteral("1000"));
    }

    void theResultIsReadAsItsValueWithItsMeaning()
    {
        Programm programm;
        fillExample(*Rechteck);
        Rechteck->Berechnen->click();
        for (CoilWindow* w : {static_cast<CoilWindow*>(Rechteck), static_cast<CoilWindow*>(Rund)})
            QCOMPARE(accessible(w->Ergebnis, QAccessible::Description), QStringLiteral("Induktivität"));
        QCOMPARE(accessible(Rechteck->Ergebnis, QAccessible::Name), QStringLiteral("67.0uH"));
        QCOMPARE(accessible(Rund->Ergebnis, QAccessible::Name), QStringLiteral("0.0uH"));
    }

    void theMainPicturesArePressableButtons()
    {
        Programm programm;
        const std::tuple<PictureControl*, const char*, QWidget*> bilder[] = {
            {MainForm->LMDLImage1, "Rechteckige Schleife", Rechteck},
            {MainForm->LMDLImage2, "Runde Schleife", Rund},
        };
        for (const auto& [bild, name, fenster] : bilder) {
            QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(bild);
            QVERIFY(schnittstelle);
            QCOMPARE(schnittstelle->role(), QAccessible::Button);
            QCOMPARE(schnittstelle->text(QAccessible::Name), QString::fromUtf8(name));
            QVERIFY(schnittstelle->state().focusable);
            QAccessibleActionInterface* aktionen = schnittstelle->actionInterface();
            QVERIFY(aktionen);
            QVERIFY(aktionen->actionNames().contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(fenster->isHidden());
            aktionen->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(fenster->isVisible());
        }
        // The drawing in a coil window is a picture, not a button.
        QAccessibleInterface* zeichnung = QAccessible::queryAccessibleInterface(Rechteck->LMDLImage1);
        QVERIFY(zeichnung->role() != QAccessible::Button);
        QVERIFY(!zeichnung->actionInterface() ||
                !zeichnung->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        Rechteck->close();
        Rund->close();
    }

    void picturesAreDescribed()
    {
        Programm programm;
        for (QWidget* bild : std::initializer_list<QWidget*>{MainForm->LMDLImage1, MainForm->LMDLImage2,
                                                             Rechteck->LMDLImage1, Rund->LMDLImage1}) {
            QVERIFY(!accessible(bild, QAccessible::Name).isEmpty());
            QVERIFY(!accessible(bild, QAccessible::Description).isEmpty());
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
