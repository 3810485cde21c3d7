// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a bicycle wheel and vehicles' floors do to a coil window's loop: the
// wheel's change at the detector across the lane and each vehicle's over
// its floor height, as plots against the threshold, the same numbers in
// tables, the values and red warnings. It follows the coil window's fields
// and its own as they are typed, and the form chosen in the details window,
// from whose "Erkennung…" it opens.

#include "Erkennungsrechnung.h"
#include "Schleifenblatt.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tarvel {

class Spulenfenster;
class Diagrammanzeige;
class FloatInputField;

class ErkennungFenster : public QWidget {
    Q_OBJECT
public:
    // A window of the coil window's, hidden with it.
    explicit ErkennungFenster(Spulenfenster& spulenfenster);

    // Reads the fields again and shows what they give.
    void aktualisiere();
    // The view's inputs as the window holds them now.
    Erkennungseingabe eingabe() const;
    // The sheet of the coil window's loop with this view's section; fails
    // as schleifenblattFuer and erkennungsblattFuer.
    Schleifenblatt blatt() const;
    // The print key (Ctrl+P): the sheet with this view, saved as the
    // details window's "Als PDF speichern…" saves it.
    void AlsPdfClick();

    QLabel* Schleife;  // the loop, in words
    QComboBox* Auswahl_Schwelle;
    FloatInputField* Edit_Felge;
    FloatInputField* Edit_Tiefe;
    // Per vehicle, in the order of Fahrzeugarten.
    QList<FloatInputField*> Edit_B;
    QList<FloatInputField*> Edit_L;
    QList<FloatInputField*> Edit_H;
    QLabel* Meldung;  // why there are no values, instead of them
    QWidget* Werte;   // the plots, the tables and the values
    Diagrammanzeige* Radbild;
    Diagrammanzeige* Fahrzeugbild;
    QTableWidget* Radtafel;
    QTableWidget* Fahrzeugtafel;
    // The values by identifier, with their labels: the wheel's, then each
    // vehicle's. A vehicle's value has no label of its own (nullptr): the
    // grid's row and column say it, its accessible description in full.
    QList<QLabel*> Bezeichnungen;
    QList<QLabel*> Zahlen;
    QList<Erkennungswert> Wertarten;
    QList<int> Wertfahrzeuge;  // the vehicle's index, -1 for the wheel's values
    QLabel* Warnungen;
    QLabel* Erlaeuterung;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Spulenfenster& m_spulenfenster;
    const QObject* m_spulenfensterObjekt;  // its address, for events while it is destroyed
};

// The coil window's detection window, made on first use, shown and brought
// to the front.
ErkennungFenster& oeffneErkennung(Spulenfenster& spulenfenster);
// The coil window's detection window while it is shown; none otherwise.
const ErkennungFenster* gezeigteErkennung(const Spulenfenster& spulenfenster);

}  // namespace tarvel
