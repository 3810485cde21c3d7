// SPDX-License-Identifier: GPL-3.0-or-later
// The detection window, driven as a user drives it: opened from the details
// window of either loop by Alt+E, following the coil window's fields and
// its own, showing the model's numbers in its values and tables, warning in
// red, and naming a field that does not read.

#include "Diagrammzeichnung.h"
#include "ErkennungFenster.h"
#include "Farben.h"
#include "Felder.h"
#include "FeldrechnungFenster.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Programm.h"
#include "Separators.h"
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace tarvel;

namespace {

// Opens the details by F2 and the detection window by the button's mnemonic.
ErkennungFenster& erkennung(Spulenfenster& fenster)
{
    QTest::keyClick(&fenster, Qt::Key_F2);
    auto* details = fenster.findChild<FeldrechnungFenster*>();
    if (!details || !QTest::qWaitForWindowActive(details))
        qFatal("no active details window");
    QTest::keyClick(details, Qt::Key_E, Qt::AltModifier);
    // A button's mnemonic presses it visibly: the click comes a moment later.
    if (!QTest::qWaitFor([&] { return fenster.findChild<ErkennungFenster*>() != nullptr; }))
        qFatal("no detection window");
    return *fenster.findChild<ErkennungFenster*>();
}

// The reference loop: 2000 x 2000 mm, three turns, 50 m of lead.
ErkennungFenster& referenz()
{
    fillExample(*Rechteck, "3");
    Rechteck->Edit_S1->setText(QStringLiteral("2000"));
    Rechteck->Zuleitung->setText(QStringLiteral("50"));
    return erkennung(*Rechteck);
}

QLabel* zahl(const ErkennungFenster& f, Erkennungswert wert, int fahrzeug = -1)
{
    for (qsizetype i = 0; i < f.Zahlen.size(); ++i)
        if (f.Wertarten[i] == wert && f.Wertfahrzeuge[i] == fahrzeug)
            return f.Zahlen[i];
    qFatal("no such value");
}

// What the model gives for the window's inputs now.
Erkennungsergebnis modell(ErkennungFenster& f, Spulenfenster& fenster)
{
    return rechneErkennung(rechneSchleife(fenster.modellMitFeldern(), Rechenart::Induktivitaet), f.eingabe());
}

QStringList zellen(const QTableWidget& t)
{
    QStringList texte;
    for (int z = 0; z < t.rowCount(); ++z)
        for (int s = 0; s < t.columnCount(); ++s)
            texte << (t.item(z, s) ? t.item(z, s)->text() : QStringLiteral("(none)"));
    return texte;
}

QStringList zellen(const Wertetafel& t)
{
    QStringList texte;
    for (const auto& zeile : t.zeilen)
        for (const auto& zelle : zeile)
            texte << qt(zelle);
    return texte;
}

// The row of the image that holds the most red: the threshold line, drawn smoothed.
int roteZeile(const QImage& bild)
{
    int beste = -1;
    int meiste = 0;
    for (int y = 0; y < bild.height(); ++y) {
        int rot = 0;
        for (int x = 0; x < bild.width(); ++x) {
            const QColor farbe = bild.pixelColor(x, y);
            rot += farbe.red() > 200 && farbe.green() < 120 && farbe.blue() < 120 ? 1 : 0;
        }
        if (rot > meiste) {
            meiste = rot;
            beste = y;
        }
    }
    return beste;
}

int schwellenZeile(const Achse& y, double schwelle)
{
    Diagramm d;
    d.x = rundeAchse(0, 1, 4, u"x", Komma);
    d.y = y;
    d.schwelle = schwelle;
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    zeichneDiagramm(maler, QRectF(0, 0, 400, 300), d);
    maler.end();
    return roteZeile(bild);
}

}  // namespace

class ErkennungFensterTest : public QObject {
    Q_OBJECT

private slots:
    void init() { setzeSeparatoren(Komma); }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void opensFromTheDetailsOfBothLoops()
    {
        Programm programm;
        fillExample(*Rechteck, "3");
        ErkennungFenster& r = erkennung(*Rechteck);
        QVERIFY(r.isVisible());
        QCOMPARE(r.windowTitle(), QStringLiteral("Erkennung"));
        QCOMPARE(r.parentWidget(), static_cast<QWidget*>(Rechteck.get()));
        QVERIFY(r.Werte->isVisible());

        fillExample(*Rund, "3");
        ErkennungFenster& k = erkennung(*Rund);
        QVERIFY(k.isVisible());
        // A round loop's wheel stands over its rim: at half the diameter.
        QCOMPARE(k.Radbild->diagramm().marken.size(), 2U);
        QCOMPARE(k.Radbild->diagramm().marken[1].x, 500.0);

        // Escape closes it; "Back" hides it with its coil window.
        QTest::keyClick(&k, Qt::Key_Escape);
        QVERIFY(k.isHidden());
        Rund->hide();
        Rechteck->hide();
        QVERIFY(r.isHidden());
    }

    void thresholdLiesWhereItsAxisPutsIt()
    {
        const Achse linear = rundeAchse(0, 0.2, 4, u"y", Komma);
        const Achse dekaden = dekadenAchse(0.01, 100, u"y", Komma);
        // Half way up both: 0.1 of 0 … 0.2, and 1 two decades above 0.01 of four.
        const int mitte = schwellenZeile(linear, 0.1);
        QVERIFY(mitte > 0);
        QVERIFY(qAbs(schwellenZeile(dekaden, 1) - mitte) <= 1);
        // A quarter from the bottom: 0.05, and 0.1 one decade up.
        const int viertel = schwellenZeile(linear, 0.05);
        QVERIFY(viertel > mitte);
        QVERIFY(qAbs(schwellenZeile(dekaden, 0.1) - viertel) <= 1);
    }

    void showsTheModelsNumbers()
    {
        Programm programm;
        ErkennungFenster& f = referenz();
        QCOMPARE(f.Auswahl_Schwelle->currentText(), QStringLiteral("0,16 %"));
        QCOMPARE(zahl(f, Erkennungswert::RadAmSchlitz)->text(), QStringLiteral("0,177 %"));
        QCOMPARE(zahl(f, Erkennungswert::FahrzeugDeltaL, 2)->text(), QStringLiteral("-1,30 µH"));
        // Every value, and every cell of both tables, as the model gives it.
        const Erkennungsergebnis e = modell(f, *Rechteck);
        for (qsizetype i = 0; i < f.Zahlen.size(); ++i) {
            const int fahrzeug = f.Wertfahrzeuge[i];
            const Erkennungszeile* z =
                e.zeile(f.Wertarten[i], fahrzeug < 0 ? std::nullopt : std::optional<std::size_t>(fahrzeug));
            QVERIFY(z);
            QCOMPARE(f.Zahlen[i]->text(), qt(z->text));
            // A screen reader hears the value's full label.
            QCOMPARE(f.Zahlen[i]->accessibleDescription(), qt(z->bezeichnung));
        }
        QCOMPARE(zellen(*f.Radtafel), zellen(e.radTafel));
        QCOMPARE(zellen(*f.Fahrzeugtafel), zellen(e.fahrzeugTafel));
        QCOMPARE(f.Radtafel->rowCount(), RadkurvePunkte);
        QVERIFY(f.Warnungen->isHidden());
    }

    void followsTheFormChosenInTheDetails()
    {
        Programm programm;
        ErkennungFenster& f = referenz();
        auto* details = Rechteck->findChild<FeldrechnungFenster*>();
        details->Auswahl_Form->setCurrentIndex(1);
        // The wheel over the quadrupole's centre slot, and the slot in its plot.
        QCOMPARE(zahl(f, Erkennungswert::Detektor)->text(), QStringLiteral("203,49 µH"));
        QCOMPARE(zahl(f, Erkennungswert::RadGroesste)->text(), QStringLiteral("0,400 %"));
        QCOMPARE(f.Radbild->diagramm().marken.size(), 3U);
        QCOMPARE(f.Radbild->diagramm().marken[1].text, u"Mittelschlitz");
        details->Auswahl_Form->setCurrentIndex(0);
        QCOMPARE(zahl(f, Erkennungswert::RadAmSchlitz)->text(), QStringLiteral("0,177 %"));
    }

    void followsTypingAndWarns()
    {
        Programm programm;
        ErkennungFenster& f = referenz();

        // The coil window's lead: a longer one dilutes the change.
        typeInto(*Rechteck->Zuleitung, QStringLiteral("200"));
        QCOMPARE(zahl(f, Erkennungswert::RadAmSchlitz)->text(), qt(modell(f, *Rechteck).zeile(Erkennungswert::RadAmSchlitz)->text));
        QVERIFY(zahl(f, Erkennungswert::RadAmSchlitz)->text() != QStringLiteral("0,177 %"));
        typeInto(*Rechteck->Zuleitung, QStringLiteral("50"));

        // The small reference wheel is found nowhere: the warning in red words.
        typeInto(*f.Edit_Felge, QStringLiteral("305"));
        QVERIFY(f.Warnungen->isVisible());
        QCOMPARE(f.Warnungen->text(), QStringLiteral("Ein Fahrrad (Felge 305 mm) wird bei der Ansprechschwelle 0,16 % "
                                                     "nirgends auf der Fahrspur erkannt."));
        QCOMPARE(fontColour(*f.Warnungen), clRed);
        QCOMPARE(fontColour(*zahl(f, Erkennungswert::RadGroesste)), clRed);

        // The least sensitive level misses the truck at its own floor.
        f.Auswahl_Schwelle->setCurrentIndex(f.Auswahl_Schwelle->findData(1.28));
        QVERIFY(f.Warnungen->text().contains(QStringLiteral("Ein Lkw wird bei seiner Bodenhöhe von 1000 mm nicht erkannt.")));
        QCOMPARE(fontColour(*zahl(f, Erkennungswert::FahrzeugAenderung, 2)), clRed);
        QCOMPARE(fontColour(*zahl(f, Erkennungswert::FahrzeugAenderung, 0)), clBlack);

        // A field that does not read is named instead of the values, and they come back.
        typeInto(*f.Edit_H[0], QStringLiteral("-"));
        QVERIFY(f.Meldung->isVisible());
        QVERIFY(f.Werte->isHidden());
        QVERIFY2(f.Meldung->text().startsWith(QStringLiteral("Feld „Pkw: Bodenhöhe H“: ")), qPrintable(f.Meldung->text()));
        typeInto(*f.Edit_H[0], QStringLiteral("150"));
        QVERIFY(f.Meldung->isHidden());
        QVERIFY(f.Werte->isVisible());
    }
};

QTEST_MAIN(ErkennungFensterTest)
#include "ErkennungFensterTest.moc"
