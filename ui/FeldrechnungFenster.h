// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The details window of a coil window: the exact inductance beside the
// formula's, both turns searches, the lead and what the detector sees, for
// the inputs the buttons read, followed live while it is open. A click on
// the inductance display or F2 opens it; its button and Ctrl+P save the
// loop sheet. The rectangular loop's offers its outline as a quadrupole
// too; the detection window and the sheet follow the choice.

#include "Schleifenrechnung.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvel {

class Spulenfenster;
class Wertetabelle;

class FeldrechnungFenster : public QWidget {
    Q_OBJECT
public:
    // Follows the coil window's input fields while it is shown.
    explicit FeldrechnungFenster(Spulenfenster& spulenfenster);

    // Reads the fields again and shows what they give.
    void aktualisiere();
    // The form chosen; the window's own where there is no choice.
    Bauform bauform() const;
    // The loop in the coil window's fields, computed as its "L = ?" computes
    // it, in the form chosen.
    Schleifenergebnis rechne();
    // The loop sheet of the inputs now: refused with the reason, or saved
    // where the user chooses.
    void AlsPdfClick();

    QComboBox* Auswahl_Form = nullptr;  // Rechteck or Quadrupol; only for a rectangular loop
    QLabel* Meldung;               // the field that does not read, instead of the values
    Wertetabelle* Werte;
    QLabel* Hinweise;              // the window's message and the field computation's
    QLabel* Warnungen;
    QLabel* Geometrie;
    QPushButton* AlsPdf;
    QPushButton* MehrereSchleifen = nullptr;  // the detector channel; only for a rectangular loop
    QPushButton* Erkennung = nullptr;         // what a bicycle and vehicles do to the loop

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The form changed: the values, and the detection window where it is shown.
    void formGewaehlt();

    Spulenfenster& m_spulenfenster;
};

// Opens the details window on a click on `Ergebnis` (not on the end of a
// text selection) or on F2, and the sheet's save dialog on Ctrl+P; gives
// the display a tooltip saying so. The details window is a child of the
// coil window and hides with it.
void schliesseFeldrechnungAn(Spulenfenster& fenster);

// The coil window's loop as its details window computes it, in the form
// chosen there.
Schleifenergebnis rechneFeldrechnung(Spulenfenster& fenster);

}  // namespace tarvel
