// SPDX-License-Identifier: GPL-3.0-or-later
// A widget's text colour, once set, is the widget's own: also when it equals
// the colour the widget would inherit, and in every colour group.

#include "Farben.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Changes the parent's palette behind a widget's back and checks that setFontColour still holds,
// once for a label and once for an edit field.
class FarbenTest : public QObject {
    Q_OBJECT

private slots:
    void textColourStaysTheWidgetsOwn_data()
    {
        QTest::addColumn<bool>("feld");
        QTest::newRow("label") << false;
        QTest::newRow("edit field") << true;
    }
    void textColourStaysTheWidgetsOwn()
    {
        QFETCH(bool, feld);
        QWidget fenster;
        QWidget* widget = feld ? static_cast<QWidget*>(new QLineEdit(&fenster)) : new QLabel(&fenster);
        // A line edit draws its text with Text, a label with WindowText; changing the parent in
        // the other role would prove nothing.
        const QPalette::ColorRole rolle = feld ? QPalette::Text : QPalette::WindowText;
        const auto setParentText = [&](const QColor& farbe) {
            QPalette palette = fenster.palette();
            palette.setColor(rolle, farbe);
            fenster.setPalette(palette);
        };

        // Parent and widget are both black, so a setter that skipped equal colours would leave the
        // widget inheriting, and the later white would show. Setting twice must not undo it.
        setParentText(Qt::black);
        tarvel::setFontColour(*widget, tarvel::clBlack);
        tarvel::setFontColour(*widget, tarvel::clBlack);
        setParentText(Qt::white);
        QCOMPARE(tarvel::fontColour(*widget), tarvel::clBlack);

        tarvel::setFontColour(*widget, tarvel::clRed);
        tarvel::setFontColour(*widget, tarvel::clRed);
        for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(widget->palette().color(gruppe, rolle), tarvel::clRed);
    }
};

QTEST_MAIN(FarbenTest)
#include "FarbenTest.moc"
