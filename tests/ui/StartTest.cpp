// SPDX-License-Identifier: GPL-3.0-or-later
// What the start leaves for later, unchanged for the user: each coil window
// is made after the main window's first paint or on its first opening, with
// its defaults and texts, and every picture is shown as the build stretched it.

#include "Daten.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "PictureControl.h"
#include "RawPictures.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

using namespace tarvel;

namespace {

// "name text" of each of the window's fields and buttons, by name.
QStringList namedTexts(const Spulenfenster& fenster)
{
    // A field Edit_d showing 0.798 becomes "Edit_d 0.798". The name in front ties each text to its
    // control, so two swapped values are noticed.
    QStringList texte;
    for (const QLineEdit* feld : fenster.findChildren<QLineEdit*>())
        texte << feld->objectName() + QLatin1Char(' ') + feld->text();
    for (const QPushButton* knopf : fenster.findChildren<QPushButton*>())
        texte << knopf->objectName() + QLatin1Char(' ') + knopf->text();
    texte.sort();
    return texte;
}

// Labels are compared by text alone. Duplicates stay in the list, so a caption that appears twice
// in the window must appear twice in the expected row.
QStringList labelTexts(const Spulenfenster& fenster)
{
    QStringList texte;
    for (const QLabel* label : fenster.findChildren<QLabel*>())
        texte << label->text();
    texte.sort();
    return texte;
}

// Takes the list by value and sorts that copy. Expected rows can thus be written in any order and
// still match the lists above, which use the same sort.
QStringList sorted(QStringList texte)
{
    texte.sort();
    return texte;
}

} // namespace

// Each test constructs its own Programm and so begins with both coil windows unmade, whatever an
// earlier test opened.
class StartTest : public QObject {
    Q_OBJECT

private slots:
    // Also undoes the comma that one data row sets, before the next row or test begins.
    void init() { setzeSeparatoren(Punkt); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void coilWindowsAreMadeOnlyAfterTheMainWindowsFirstPaint()
    {
        Programm programm;
        // Checked before any events are processed. isMade() only asks, whereas access through ->
        // makes the window, so these checks must not go through the pointer.
        QVERIFY(!Rechteck.isMade());
        QVERIFY(!Rund.isMade());
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        // Keeps processing events until both windows exist and fails if they do not appear within
        // the macro's time limit.
        QTRY_VERIFY(Rechteck.isMade() && Rund.isMade());
        QVERIFY(Rechteck->isHidden());
        QVERIFY(Rund->isHidden());
    }

    void aClickBeforeThatMakesItsWindowAtOnce()
    {
        Programm programm;
        // No event loop has run since the construction of Programm, so the deferred making cannot
        // have happened yet and the window must come from this signal.
        emit MainForm->LMDLImage2->clicked();
        QVERIFY(Rund->isVisible());
        QVERIFY2(!Rechteck.isMade(), "opening one coil window made the other");
        Rund->close();
    }

    void firstOpeningShowsTheDefaultsAndTexts_data()
    {
        QTest::addColumn<bool>("rund");
        QTest::addColumn<bool>("komma");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("felderUndKnoepfe");
        QTest::addColumn<QStringList>("labels");

        // Captions common to both windows; each row appends its own. "0.0uH" is the result label
        // before any computation.
        const QStringList beschreibungen = {
            "Durchmesser des Kupfers", "Querschnitt des Kupfers", "Draht Abstand", "Anzahl Windungen", "Zuleitung",
            "Wiederstand der Spule", "Wiederstand (Spule + Zuleitung)", "L=", "0.0uH"};
        // namedTexts puts one blank between name and text, so the second blank in "Berechne_N  n =
        // ?" belongs to the button's own text. The round window's button has no such leading
        // blank.
        QTest::newRow("Rechteck, decimal point")
            << false << false << "Rechteck Spule"
            << QStringList{"Edit_S1 1", "Edit_S2 1", "U_SP 1", "Edit_d 0.798", "Quer 0.50", "Edit_DD 2", "Edit_N 1",
                           "Zuleitung 0", "R_SP 0", "R_Total 0", "Berechne_N  n = ?", "Berechnen L = ?",
                           "B_Exit Back"}
            << beschreibungen + QStringList{"Breite der Spule", "Länge der Spule", "Umfang der Spule",
                                            "S1", "S1", "S2", "S2", "U", "d", "d", "F", "S", "S", "n",
                                            "mm", "mm", "mm", "mm", "mm", "mm²", "m", "Ω", "Ω"};
        // The window takes the separators in force when it is first opened.
        QTest::newRow("Rund, decimal comma")
            << true << true << "Runde Spule"
            << QStringList{"SP_D 1", "Edit_d 0,798", "Quer 0,50", "Edit_DD 2", "Edit_N 1", "Zuleitung 0", "R_SP 0",
                           "R_Total 0", "Berechne_N n = ?", "Berechnen L = ?", "B_Exit Back"}
            << beschreibungen + QStringList{"Durchmesser der Spule", "D", "D", "d", "d", "F", "S", "S", "n",
                                            "mm", "mm", "mm", "mm²", "m", "Ω", "Ω"};
    }
    void firstOpeningShowsTheDefaultsAndTexts()
    {
        QFETCH(bool, rund);
        QFETCH(bool, komma);
        QFETCH(QString, titel);
        QFETCH(QStringList, felderUndKnoepfe);
        QFETCH(QStringList, labels);

        Programm programm;
        // The order matters: the comma is set after the program has started but before the click
        // handler below makes the window. Set after the opening, it would come too late for
        // defaults such as "0,798".
        if (komma)
            setzeSeparatoren(Komma);
        if (rund)
            MainForm->LMDLImage2Click();
        else
            MainForm->LMDLImage1Click();
        // Both branches are cast to the base class because the conditional needs one common type.
        Spulenfenster& fenster = rund ? static_cast<Spulenfenster&>(*Rund) : static_cast<Spulenfenster&>(*Rechteck);
        QVERIFY(fenster.isVisible());
        QCOMPARE(fenster.windowTitle(), titel);
        // Whole lists are compared, so an extra or missing control fails as well as a wrong text.
        QCOMPARE(namedTexts(fenster), sorted(felderUndKnoepfe));
        QCOMPARE(labelTexts(fenster), sorted(labels));
        // Checks the separator the field itself holds, beyond the default text it displays.
        QCOMPARE(fenster.Edit_d->decimalSeparator(), komma ? u',' : u'.');
        fenster.close();
    }

    void everyPictureIsShownAsTheBuildStretchedIt()
    {
        Programm programm;
        QList<PictureControl*> controls = MainForm->findChildren<PictureControl*>();
        // Access through -> makes the coil windows right here, so the test need not wait for the
        // main window's paint.
        controls += Rechteck->findChildren<PictureControl*>();
        controls += Rund->findChildren<PictureControl*>();
        // Guards the loop below, which would pass without checking anything if no controls were
        // found.
        QCOMPARE(controls.size(), 4);
        for (const PictureControl* control : std::as_const(controls)) {
            // The stored picture is looked up by index and the control's present size. Resizing a
            // control therefore needs a picture stretched to the new size, or the result is null
            // and the next check names the index and size.
            const QImage fertig = rawPicture(rawCoilPicture(control->pictureIndex(), control->size()), control->size());
            QVERIFY2(!fertig.isNull(), qPrintable(QStringLiteral("the build stretched no picture %1 to %2 x %3")
                                                      .arg(control->pictureIndex())
                                                      .arg(control->width())
                                                      .arg(control->height())));
            // Stretches the source picture again at run time and compares the images pixel by
            // pixel, so the stored copy must match what stretched() yields.
            QCOMPARE(fertig, stretched(DataM->SpulenBilder.bild(control->pictureIndex()), control->size()));
        }
    }
};

QTEST_MAIN(StartTest)
#include "StartTest.moc"
