// SPDX-License-Identifier: GPL-3.0-or-later
// What both coil windows do alike, one row per form.

#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "PictureControl.h"
#include "Programm.h"
#include "Separators.h"
#include "Spulenfenster.h"
#include "WindowTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tarvel;

namespace {

// Chooses the window a data row runs on. The helpers below map it to that window, its example
// values, its picture on the main form and its size field, so one test body serves both forms.
enum class Form { Rechteck, Rund };

Spulenfenster& fenster(Form form)
{
    // An if instead of a conditional expression: the two windows have different classes, and ?:
    // would find no common type for them. Callers construct a Programm first.
    if (form == Form::Rechteck)
        return *Rechteck;
    return *Rund;
}

void fuelleBeispiel(Form form)
{
    if (form == Form::Rechteck)
        fillExample(*Rechteck);
    else
        fillExample(*Rund);
}

PictureControl& bild(Form form)
{
    return form == Form::Rechteck ? *MainForm->LMDLImage1 : *MainForm->LMDLImage2;
}

// The loop's own size: S1 or D.
QLineEdit& groesse(Form form)
{
    return form == Form::Rechteck ? *Rechteck->Edit_S1 : *Rund->SP_D;
}

} // namespace

// Lets Form travel through addColumn and QFETCH. It stands at global scope because the macro
// specialises a Qt template, which the unnamed namespace does not allow.
Q_DECLARE_METATYPE(Form)

class SpulenfensterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row. The expected texts, such as "0.798", hold only with the decimal
    // point.
    void init() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void opensWithTheDefaultWireAndKeepsEverythingElse()
    {
        QFETCH(Form, form);
        Programm programm;
        Spulenfenster& w = fenster(form);
        QVERIFY(w.isHidden());
        groesse(form).setText(QStringLiteral("750"));
        // "9" differs from all four defaults checked below, so a default seen later must have been
        // written by the opening.
        for (QLineEdit* feld : {w.Quer, w.Edit_DD, w.Edit_d, w.Zuleitung})
            feld->setText(QStringLiteral("9"));
        // click() also works on a hidden button, so the window need not be shown to run its exit
        // handler.
        w.B_Exit->click();

        emit bild(form).clicked();
        QVERIFY(w.isVisible());
        QCOMPARE(w.Quer->text(), QStringLiteral("0.50"));
        QCOMPARE(w.Edit_DD->text(), QStringLiteral("2"));
        QCOMPARE(w.Edit_d->text(), QStringLiteral("0.798"));
        QCOMPARE(w.Zuleitung->text(), QStringLiteral("0"));
        QCOMPARE(groesse(form).text(), QStringLiteral("750"));
        QCOMPARE(w.Edit_N->text(), QStringLiteral("1"));
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("0.0uH"));
        // QLineEdit::setText leaves the cursor behind the text, here at 5, so position 0 takes a
        // separate move to the front.
        QCOMPARE(w.Edit_d->cursorPosition(), 0);
    }
    void opensWithTheDefaultWireAndKeepsEverythingElse_data()
    {
        QTest::addColumn<Form>("form");
        QTest::newRow("rectangular") << Form::Rechteck;
        QTest::newRow("round") << Form::Rund;
    }

    // Each row starts from the filled example and spoils one field, so the message can be traced
    // to that field alone.
    void faultsInTheFormulaAreReported()
    {
        QFETCH(Form, form);
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        Programm programm;
        Spulenfenster& w = fenster(form);
        fuelleBeispiel(form);
        // The row must give the exact object name: for an unknown one findChild returns null,
        // which is dereferenced here.
        w.findChild<QLineEdit*>(feld)->setText(text);
        // Must exist before the click, because the handler runs inside click() and a modal box
        // would hold it there.
        MessageBoxCloser boxen;
        w.Berechnen->click();
        // Comparing with a one-element list also fails on a second box or on none.
        QCOMPARE(boxen.texts(), QStringList{meldung});
        QCOMPARE(w.Ergebnis->text(), QStringLiteral("0.0uH"));
    }
    void faultsInTheFormulaAreReported_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        const Form R = Form::Rechteck;
        QTest::newRow("rectangular, no turns: division before the table error")
            << R << "Edit_N" << "0" << "Gleitkommadivision durch Null.";
        QTest::newRow("rectangular, no spacing") << R << "Edit_DD" << "0" << "Gleitkommadivision durch Null.";
        // Zero and negative input end differently: 0 turns is a division by zero, -2 an invalid
        // operation. The round form's diameters 0 and -5 split the same way.
        QTest::newRow("rectangular, negative turns") << R << "Edit_N" << "-2" << "Ungültige Gleitkommaoperation.";
        // The value is whole, but the count is read as integer text, so the decimals alone make it
        // invalid.
        QTest::newRow("rectangular, turns with decimals")
            << R << "Edit_N" << "3.000" << "'3.000' ist kein gültiger Integerwert.";
        QTest::newRow("rectangular, empty side") << R << "Edit_S1" << "" << "'' ist kein gültiger Gleitkommawert.";
        QTest::newRow("rectangular, lone minus") << R << "Edit_S2" << "-" << "'-' ist kein gültiger Gleitkommawert.";
        QTest::newRow("round, no spacing") << Form::Rund << "Edit_DD" << "0" << "Gleitkommadivision durch Null.";
        QTest::newRow("round, loop diameter 0") << Form::Rund << "SP_D" << "0" << "Gleitkommadivision durch Null.";
        QTest::newRow("round, negative loop diameter")
            << Form::Rund << "SP_D" << "-5" << "Ungültige Gleitkommaoperation.";
    }
};

QTEST_MAIN(SpulenfensterTest)
#include "SpulenfensterTest.moc"
