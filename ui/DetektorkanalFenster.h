// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detector channel of a rectangular coil window's loop: that loop up to
// four times in a row on one detector, in series or in parallel. It follows
// the coil window's fields and its own as they are typed, shows each value
// of the channel and warns in red; its button and Ctrl+P save the loop
// sheet with the channel. Opened from the details window's "Mehrere
// Schleifen…".

#include "Kanalrechnung.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tarvel {

class Spulenfenster;
class FloatInputField;
class Wertetabelle;

class DetektorkanalFenster : public QWidget {
    Q_OBJECT
public:
    // A window of the coil window's, hidden with it.
    explicit DetektorkanalFenster(Spulenfenster& spulenfenster);

    // Reads the fields again and shows what they give.
    void aktualisiere();
    // The sheet with the channel: refused with the reason, or saved where
    // the user chooses.
    void AlsPdfClick();
    // The channel's inputs as the window holds them now.
    Kanaleingabe eingabe() const;

    QLabel* Schleife;  // the loop the channel is made of, in words
    FloatInputField* Edit_Schleifen;
    FloatInputField* Edit_Luecke;
    QComboBox* Auswahl_Schaltung;
    QComboBox* Auswahl_Wicklung;
    QLabel* Meldung;               // why there are no values, instead of them
    Wertetabelle* Werte;
    QLabel* Warnungen;
    QLabel* Erlaeuterung;
    QPushButton* AlsPdf;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Spulenfenster& m_spulenfenster;
    const QObject* m_spulenfensterObjekt;  // its address, for events while it is destroyed
};

// The coil window's channel window, made on first use, shown and brought
// to the front.
DetektorkanalFenster& oeffneDetektorkanal(Spulenfenster& spulenfenster);

}  // namespace tarvel
