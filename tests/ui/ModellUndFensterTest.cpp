// SPDX-License-Identifier: GPL-3.0-or-later
// The same rows through a Qt coil window and through the model alone: after
// the same typing and the same button, every field shows the same text, the
// same boxes were shown in the same order, and the same warnings are on.
// The window is only a view of the model; here nothing may tell them apart.

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "MessageBoxCloser.h"
#include "Programm.h"
#include "Separators.h"
#include "Spulenmodell.h"
#include "WindowTestSupport.h"

#include <QPushButton>
#include <QtTest>

#include <vector>

using namespace tarvel;

namespace {

// Runs each row of a table along two routes and compares what they leave behind. A row names the
// loop form, the separators, the texts to enter and one final action, a Taste. durchDasFenster
// plays it on real widgets inside its own Programm, durchDasModell on a bare Spulenmodell, and
// both fill an Ergebnis. The comparison is by position, so both routes must list fields, boxes and
// warnings in the same order.
enum class Taste { L, N, KeyUp };

// The UTF-16 text goes to the model as it is and to the window through QString::fromUtf16, so both
// get the same characters.
struct Eingabe {
    Feld feld;
    const char16_t* text;
};

// The inputs are entered in the order given, then taste is carried out once. keyUpFeld is read
// only for Taste::KeyUp.
struct Reihe {
    const char* name;
    Schleifenform form;
    Separatoren separatoren;
    std::vector<Eingabe> eingaben;
    Taste taste;
    Feld keyUpFeld = Feld::Edit_d;  // for Taste::KeyUp
};

const std::vector<Reihe>& reihen()
{
    using enum Feld;
    // Built once and kept until the program ends, so references to rows and their name pointers
    // stay valid.
    static const std::vector<Reihe> alle = {
        {"rectangle example n 3", Schleifenform::Rechteck, Punkt, {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}, {Edit_N, u"3"}}, Taste::L},
        {"rectangle search, 200 m lead", Schleifenform::Rechteck, Komma,
         {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}, {Zuleitung, u"200"}}, Taste::N},
        {"rectangle table error", Schleifenform::Rechteck, Punkt,
         {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}, {Edit_N, u"1001"}}, Taste::L},
        {"rectangle reading failure after the display", Schleifenform::Rechteck, Punkt,
         {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}, {Edit_DD, u"50"}, {Edit_d, u"40"}, {Quer, u"1,256.640"}}, Taste::L},
        {"rectangle spacing 0", Schleifenform::Rechteck, Komma, {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}, {Edit_DD, u"0"}},
         Taste::N},
        {"rectangle perimeter", Schleifenform::Rechteck, Punkt, {{Edit_S1, u"1000"}, {Edit_S2, u"2000"}}, Taste::KeyUp,
         Edit_S1},
        {"rectangle lead typed", Schleifenform::Rechteck, Komma, {{R_SP, u"1,071"}, {Zuleitung, u"100"}}, Taste::KeyUp,
         Zuleitung},
        {"round example search", Schleifenform::Rund, Punkt, {{SP_D, u"1000"}}, Taste::N},
        {"round no count", Schleifenform::Rund, Komma, {{SP_D, u"5"}}, Taste::N},
        {"round diameter typed", Schleifenform::Rund, Komma, {{Edit_d, u"0,5"}}, Taste::KeyUp, Edit_d},
        {"round cross-section typed", Schleifenform::Rund, Punkt, {{Quer, u"1"}}, Taste::KeyUp, Quer},
        {"round ratio outside the table", Schleifenform::Rund, Punkt, {{SP_D, u"1000"}, {Edit_d, u"3"}, {Edit_N, u"3"}},
         Taste::L},
    };
    return alle;
}

struct Ergebnis {
    QStringList texte;   // every field's, in the order of Feld
    QStringList boxen;   // caption: text
    QList<bool> warnungen;
};

Spulenfenster& fenster(Schleifenform form)
{
    if (form == Schleifenform::Rechteck) {
        MainForm->LMDLImage1Click();
        return *Rechteck;
    }
    MainForm->LMDLImage2Click();
    return *Rund;
}

// Finds the line edit by its object name, and gives null if the window has none of that name. The
// typing loop uses the result unchecked, so a row may name only fields its form really has.
QLineEdit* widget(Spulenfenster& w, Feld feld)
{
    return w.findChild<QLineEdit*>(qt(name(feld)));
}

Ergebnis durchDasFenster(const Reihe& reihe)
{
    // Set before Programm builds the windows, so that they start with the row's separators; the
    // model gets the same value through its constructor.
    setzeSeparatoren(reihe.separatoren);
    Programm programm;
    Spulenfenster& w = fenster(reihe.form);
    // setText sends no key events, so no key release is handled until the final action.
    for (const Eingabe& e : reihe.eingaben)
        widget(w, e.feld)->setText(QString::fromUtf16(e.text));
    // A box opened by the click would block it until answered, so the closer has to be in place
    // first.
    MessageBoxCloser boxen;
    switch (reihe.taste) {
    case Taste::L:
        w.Berechnen->click();
        break;
    case Taste::N:
        w.Berechne_N->click();
        break;
    case Taste::KeyUp:
        QLineEdit* feld = widget(w, reihe.keyUpFeld);
        feld->setFocus();
        // End moves only the cursor and leaves the text alone; what counts is the key release that
        // keyClick sends after the press.
        QTest::keyClick(feld, Qt::Key_End);
        break;
    }
    Ergebnis e;
    // Goes through all values of Feld. The result is read separately, and a field this form lacks
    // adds an empty string, so that later positions still match the model's list.
    for (std::size_t i = 0; i < FeldAnzahl; ++i) {
        const auto feld = static_cast<Feld>(i);
        if (feld == Feld::Ergebnis)
            e.texte << w.Ergebnis->text();
        else if (QLineEdit* eingabe = widget(w, feld))
            e.texte << eingabe->text();
        else
            e.texte << QString();
    }
    for (const SeenBox& box : boxen.boxes())
        e.boxen << box.title + QStringLiteral(": ") + box.text;
    // Read before close(), so that the state is the one the action left. The order is inductance,
    // then resistance, as in the model's route.
    e.warnungen = {w.Timer2->isActive(), w.Timer1->isActive()};
    w.close();
    return e;
}

Ergebnis durchDasModell(const Reihe& reihe)
{
    Spulenmodell m(reihe.form, reihe.separatoren);
    // Stands for the opening of the window on the other route and comes before any text is
    // entered.
    m.Oeffnen();
    for (const Eingabe& e : reihe.eingaben)
        m.setzeText(e.feld, e.text);
    const Wirkungen wirkungen = reihe.taste == Taste::L   ? m.BerechnenClick()
                                : reihe.taste == Taste::N ? m.Berechne_NClick()
                                                          : m.KeyUp(reihe.keyUpFeld);
    Ergebnis e;
    for (std::size_t i = 0; i < FeldAnzahl; ++i)
        e.texte << qt(m.text(static_cast<Feld>(i)));
    // The effects come in order, and only those holding a Gemeldet become boxes; the others are
    // skipped. The string is built as "caption: text", exactly as for the window.
    for (const Wirkung& w : wirkungen)
        if (const auto* gemeldet = std::get_if<Gemeldet>(&w))
            e.boxen << qt(gemeldet->meldung.titel()) + QStringLiteral(": ") + qt(gemeldet->meldung.text);
    e.warnungen = {m.warnt(Warnung::Induktivitaet), m.warnt(Warnung::Widerstand)};
    return e;
}

} // namespace

class ModellUndFensterTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { verifyNoWindowLeftOpen(); }

    void sameRowsSameTexts_data()
    {
        QTest::addColumn<int>("index");
        // Only the index travels as test data, so Reihe needs no registration with Qt's meta-type
        // system.
        for (std::size_t i = 0; i < reihen().size(); ++i)
            QTest::newRow(reihen()[i].name) << static_cast<int>(i);
    }
    void sameRowsSameTexts()
    {
        QFETCH(int, index);
        const Reihe& reihe = reihen()[static_cast<std::size_t>(index)];
        // The window's Programm is destroyed when this call returns, so the model then runs with
        // no window around.
        const Ergebnis imFenster = durchDasFenster(reihe);
        const Ergebnis imModell = durchDasModell(reihe);
        QCOMPARE(imFenster.texte, imModell.texte);
        QCOMPARE(imFenster.boxen, imModell.boxen);
        QCOMPARE(imFenster.warnungen, imModell.warnungen);
    }
};

QTEST_MAIN(ModellUndFensterTest)
#include "ModellUndFensterTest.moc"
