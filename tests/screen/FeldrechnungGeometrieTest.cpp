// SPDX-License-Identifier: GPL-3.0-or-later
// The details window and the detector channel window as a person sees them
// on a real X server under a window manager: every row whole at its font's
// height, label and value on one baseline, numbers in the regional
// settings' separators from the first showing on, the window fitted to its
// rows and whole on the screen, also after warnings and rows come and go.
// Run once under the C and once under the German regional settings.

#include "DetektorkanalFenster.h"
#include "ErkennungFenster.h"
#include "Felder.h"
#include "FeldrechnungFenster.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Programm.h"
#include "Wertetabelle.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

using namespace tarvel;

namespace {

FeldrechnungFenster& opened(Spulenfenster& fenster)
{
    QTest::keyClick(&fenster, Qt::Key_F2);
    auto* f = fenster.findChild<FeldrechnungFenster*>();
    if (!f)
        qFatal("no details window");
    return *f;
}

// The window manager's frame is known once the window is managed.
bool framed(const QWidget& w)
{
    return w.frameGeometry() != w.geometry();
}

int baseline(const QLabel& label)
{
    const QFontMetrics fm = label.fontMetrics();
    return label.mapTo(label.window(), QPoint(0, 0)).y() + (label.height() - fm.height()) / 2 + fm.ascent();
}

// The visible rows whole and on one baseline, the wrapped texts whole, the
// window at the size its rows ask for and whole on the free area.
QString whyNotWhole(const QWidget& f, const QList<QLabel*>& bezeichnungen, const QList<QLabel*>& zahlen,
                    std::initializer_list<const QLabel*> umbrochen)
{
    QStringList fehler;
    for (qsizetype i = 0; i < zahlen.size(); ++i) {
        const QLabel& bezeichnung = *bezeichnungen[i];
        const QLabel& zahl = *zahlen[i];
        if (!zahl.isVisible())
            continue;
        for (const QLabel* label : {&bezeichnung, &zahl})
            if (label->height() < label->fontMetrics().height())
                fehler << QStringLiteral("'%1' is %2 px high, its font %3 px")
                              .arg(label->text())
                              .arg(label->height())
                              .arg(label->fontMetrics().height());
        if (baseline(bezeichnung) != baseline(zahl))
            fehler << QStringLiteral("'%1' and '%2' on baselines %3 and %4")
                          .arg(bezeichnung.text(), zahl.text())
                          .arg(baseline(bezeichnung))
                          .arg(baseline(zahl));
    }
    // Every line of the wrapped texts too: a label at least as high as its
    // text needs at its width.
    for (const QLabel* label : umbrochen)
        if (label->isVisible() && label->height() < label->heightForWidth(label->width()))
            fehler << QStringLiteral("'%1' cut: %2 of %3 px").arg(label->text()).arg(label->height()).arg(
                          label->heightForWidth(label->width()));
    if (f.size() != f.sizeHint())
        fehler << QStringLiteral("window %1 x %2, its rows want %3 x %4")
                      .arg(f.width())
                      .arg(f.height())
                      .arg(f.sizeHint().width())
                      .arg(f.sizeHint().height());
    const QRect frei = f.screen()->availableGeometry();
    if (!frei.contains(f.frameGeometry()))
        fehler << QStringLiteral("frame %1,%2 %3 x %4 not whole on the free area %5 x %6")
                      .arg(f.frameGeometry().x())
                      .arg(f.frameGeometry().y())
                      .arg(f.frameGeometry().width())
                      .arg(f.frameGeometry().height())
                      .arg(frei.width())
                      .arg(frei.height());
    return fehler.join(u'\n');
}

QString whyNotWhole(const FeldrechnungFenster& f)
{
    return whyNotWhole(f, f.Werte->Bezeichnungen, f.Werte->Zahlen, {f.Hinweise, f.Warnungen, f.Geometrie});
}

// The channel's rows, and its inputs each at least as high as it asks to be.
QString whyNotWhole(const DetektorkanalFenster& k)
{
    QStringList fehler;
    for (const QWidget* eingabe : std::initializer_list<const QWidget*>{k.Edit_Schleifen, k.Edit_Luecke,
                                                                         k.Auswahl_Schaltung, k.Auswahl_Wicklung})
        if (eingabe->height() < eingabe->minimumSizeHint().height())
            fehler << QStringLiteral("%1 is %2 px high, it needs %3 px")
                          .arg(eingabe->objectName())
                          .arg(eingabe->height())
                          .arg(eingabe->minimumSizeHint().height());
    const QString zeilen = whyNotWhole(k, k.Werte->Bezeichnungen, k.Werte->Zahlen, {k.Schleife, k.Meldung, k.Warnungen, k.Erlaeuterung});
    if (!zeilen.isEmpty())
        fehler << zeilen;
    return fehler.join(u'\n');
}

// The detection window's value rows, its vehicles' values, its inputs and
// its tables each at least as high as they ask to be.
QString whyNotWhole(const ErkennungFenster& e)
{
    QStringList fehler;
    QList<QLabel*> bezeichnungen;
    QList<QLabel*> zahlen;
    for (qsizetype i = 0; i < e.Zahlen.size(); ++i) {
        if (e.Bezeichnungen[i]) {
            bezeichnungen << e.Bezeichnungen[i];
            zahlen << e.Zahlen[i];
        } else if (e.Zahlen[i]->isVisible() && e.Zahlen[i]->height() < e.Zahlen[i]->fontMetrics().height()) {
            fehler << QStringLiteral("'%1' is %2 px high").arg(e.Zahlen[i]->text()).arg(e.Zahlen[i]->height());
        }
    }
    QList<const QWidget*> eingaben{e.Auswahl_Schwelle, e.Edit_Felge, e.Edit_Tiefe, e.Radtafel, e.Fahrzeugtafel};
    for (const auto* liste : {&e.Edit_B, &e.Edit_L, &e.Edit_H})
        for (const QWidget* feld : *liste)
            eingaben << feld;
    for (const QWidget* eingabe : eingaben)
        if (eingabe->isVisible() && eingabe->height() < eingabe->minimumSizeHint().height())
            fehler << QStringLiteral("%1 is %2 px high, it needs %3 px")
                          .arg(eingabe->accessibleName())
                          .arg(eingabe->height())
                          .arg(eingabe->minimumSizeHint().height());
    const QString zeilen = whyNotWhole(e, bezeichnungen, zahlen, {e.Schleife, e.Meldung, e.Warnungen, e.Erlaeuterung});
    if (!zeilen.isEmpty())
        fehler << zeilen;
    return fehler.join(u'\n');
}

template <typename Fenster>
QString wert(const Fenster& f, const QString& bezeichnung)
{
    for (qsizetype i = 0; i < f.Werte->Bezeichnungen.size(); ++i)
        if (f.Werte->Bezeichnungen[i]->isVisible() && f.Werte->Bezeichnungen[i]->text() == bezeichnung)
            return f.Werte->Zahlen[i]->text();
    return {};
}

}  // namespace

class FeldrechnungGeometrieTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "needs a real X server");
        setUpApplication();
    }
    void cleanup() { verifyNoWindowLeftOpen(); }

    void rowsAreWholeOnTheFirstShowingAndAfterWarnings()
    {
        const bool deutsch = QLocale::system().decimalPoint() == QStringLiteral(",");
        Programm programm;
        fillExample(*Rechteck, "5");
        Rechteck->Zuleitung->setText(QStringLiteral("100"));
        // Straight after the opening, before any button.
        FeldrechnungFenster& f = opened(*Rechteck);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(framed(f));
        QTRY_COMPARE(whyNotWhole(f), QString());
        QCOMPARE(wert(f, QStringLiteral("Exakte Induktivität")),
                 deutsch ? QStringLiteral("169,78 µH") : QStringLiteral("169.78 µH"));
        QCOMPARE(wert(f, QStringLiteral("Widerstand mit Zuleitung (Ω)")),
                 deutsch ? QStringLiteral("8,214") : QStringLiteral("8.214"));
        QVERIFY(f.Warnungen->isHidden());
        const int ohneWarnung = f.height();

        // Warnings appear: the window grows with them.
        typeInto(*Rechteck->Zuleitung, QStringLiteral("200"));
        QTRY_VERIFY(f.Warnungen->isVisible());
        QTRY_COMPARE(whyNotWhole(f), QString());
        QVERIFY(f.height() > ohneWarnung);

        // And go: it shrinks back.
        typeInto(*Rechteck->Zuleitung, QStringLiteral("100"));
        QTRY_VERIFY(f.Warnungen->isHidden());
        QTRY_COMPARE(whyNotWhole(f), QString());
        QCOMPARE(f.height(), ohneWarnung);
    }

    void aWindowGrowingBelowTheScreenComesBackWhole()
    {
        Programm programm;
        fillExample(*Rund, "3");
        FeldrechnungFenster& f = opened(*Rund);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(framed(f));
        const QRect frei = f.screen()->availableGeometry();
        f.move(f.x(), frei.bottom() - f.frameGeometry().height() + 5);
        QTRY_VERIFY(!frei.contains(f.frameGeometry()));
        // A field that does not read shows its message instead of the rows.
        typeInto(*Rund->SP_D, QStringLiteral("-"));
        QTRY_VERIFY(f.Meldung->isVisible());
        QTRY_COMPARE(whyNotWhole(f), QString());
        typeInto(*Rund->SP_D, QStringLiteral("1000"));
        QTRY_VERIFY(f.Werte->isVisible());
        QTRY_COMPARE(whyNotWhole(f), QString());
    }

    void channelRowsAreWholeAsLoopsAndWarningsComeAndGo()
    {
        const bool deutsch = QLocale::system().decimalPoint() == QStringLiteral(",");
        auto zahl = [deutsch](const char* text) {
            return deutsch ? QString::fromUtf8(text).replace(u'.', u',') : QString::fromUtf8(text);
        };
        Programm programm;
        fillExample(*Rechteck, "3");
        Rechteck->Edit_S1->setText(QStringLiteral("2000"));
        FeldrechnungFenster& f = opened(*Rechteck);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(whyNotWhole(f), QString());
        f.MehrereSchleifen->click();
        auto* k = Rechteck->findChild<DetektorkanalFenster*>();
        QVERIFY(k);
        QVERIFY(QTest::qWaitForWindowExposed(k));
        QTRY_VERIFY(framed(*k));
        QTRY_COMPARE(whyNotWhole(*k), QString());
        QCOMPARE(wert(*k, QStringLiteral("Induktivität einer Schleife")), zahl("95.06 µH"));
        QCOMPARE(wert(*k, QStringLiteral("Gegeninduktivität benachbarter Schleifen")), zahl("-0.792 µH"));
        QCOMPARE(wert(*k, QStringLiteral("Induktivität am Detektor")), zahl("188.53 µH"));
        QVERIFY(k->Warnungen->isHidden());
        const QSize zwei = k->size();

        // Four on a long lead: more rows and two warnings; the window grows.
        typeInto(*k->Edit_Schleifen, QStringLiteral("4"));
        typeInto(*Rechteck->Zuleitung, QStringLiteral("100"));
        QTRY_VERIFY(k->Warnungen->isVisible());
        QTRY_COMPARE(whyNotWhole(*k), QString());
        QCOMPARE(wert(*k, QStringLiteral("Induktivität am Detektor")), zahl("441.15 µH"));
        QVERIFY(k->height() > zwei.height());

        // Pushed below the screen's edge, a reason instead of the rows, then
        // the rows again: whole each time.
        const QRect frei = k->screen()->availableGeometry();
        k->move(k->x(), frei.bottom() - k->frameGeometry().height() + 5);
        QTRY_VERIFY(!frei.contains(k->frameGeometry()));
        typeInto(*k->Edit_Luecke, QString());
        QTRY_VERIFY(k->Meldung->isVisible());
        QTRY_COMPARE(whyNotWhole(*k), QString());
        typeInto(*k->Edit_Luecke, QStringLiteral("1000"));
        QTRY_VERIFY(k->Werte->isVisible());
        QTRY_COMPARE(whyNotWhole(*k), QString());

        // Back to two without a lead: it shrinks to its first size.
        typeInto(*k->Edit_Schleifen, QStringLiteral("2"));
        typeInto(*Rechteck->Zuleitung, QStringLiteral("0"));
        QTRY_VERIFY(k->Warnungen->isHidden());
        QTRY_COMPARE(whyNotWhole(*k), QString());
        QCOMPARE(k->size(), zwei);
    }

    void detectionWindowIsWholeAsWarningsComeAndGo()
    {
        Programm programm;
        fillExample(*Rechteck, "3");
        Rechteck->Edit_S1->setText(QStringLiteral("2000"));
        Rechteck->Zuleitung->setText(QStringLiteral("50"));
        FeldrechnungFenster& f = opened(*Rechteck);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Erkennung->click();
        auto* e = Rechteck->findChild<ErkennungFenster*>();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QTRY_VERIFY(framed(*e));
        QTRY_COMPARE(whyNotWhole(*e), QString());
        QVERIFY(e->Warnungen->isHidden());
        const QSize ohneWarnung = e->size();

        // The small wheel found nowhere: a warning, the window grows.
        typeInto(*e->Edit_Felge, QStringLiteral("305"));
        QTRY_VERIFY(e->Warnungen->isVisible());
        QTRY_COMPARE(whyNotWhole(*e), QString());
        QVERIFY(e->height() > ohneWarnung.height());

        // Pushed below the screen's edge, a reason instead of the values,
        // then the values again: whole each time.
        const QRect frei = e->screen()->availableGeometry();
        e->move(e->x(), frei.bottom() - e->frameGeometry().height() + 5);
        QTRY_VERIFY(!frei.contains(e->frameGeometry()));
        typeInto(*e->Edit_Tiefe, QStringLiteral("-"));
        QTRY_VERIFY(e->Meldung->isVisible());
        QTRY_COMPARE(whyNotWhole(*e), QString());
        typeInto(*e->Edit_Tiefe, QStringLiteral("30"));
        typeInto(*e->Edit_Felge, QStringLiteral("622"));
        QTRY_VERIFY(e->Werte->isVisible());
        QTRY_VERIFY(e->Warnungen->isHidden());
        QTRY_COMPARE(whyNotWhole(*e), QString());
        QCOMPARE(e->size(), ohneWarnung);
    }
};

QTEST_MAIN(FeldrechnungGeometrieTest)
#include "FeldrechnungGeometrieTest.moc"
