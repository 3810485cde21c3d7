// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of values of the details and the channel window: a label and its
// value per row, the value selectable, as many rows as the last computation
// gave.

#include "Schleifenrechnung.h"

#include <QList>
#include <QWidget>

#include <vector>

class QLabel;

namespace tarvel {

class Wertetabelle : public QWidget {
    Q_OBJECT
public:
    explicit Wertetabelle(QWidget* parent);

    // These rows, the rest hidden; with `warnt`, each row red or black as it says.
    void zeige(const std::vector<Zeile>& zeilen, const std::vector<bool>& warnt = {});

    QList<QLabel*> Bezeichnungen;  // a row's label
    QList<QLabel*> Zahlen;         // a row's value
};

} // namespace tarvel
