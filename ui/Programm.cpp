// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programm.h"

#include "Daten.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"

#include <QApplication>
#include <QIcon>

namespace tarvel {

void setUpApplication()
{
    // Only the name: a display name would be appended to every window caption.
    QApplication::setApplicationName(Anwendungstitel);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tarvel.png")));
    folgeDenEinstellungen();
}

Programm::Programm()
{
    m_mainForm = std::make_unique<TMainForm>();
    MainForm = m_mainForm.get();
    MainForm->show();
    m_rechteck = std::make_unique<TRechteck>();
    Rechteck = m_rechteck.get();
    m_dataM = std::make_unique<TDataM>();
    DataM = m_dataM.get();
    m_rund = std::make_unique<TRund>();
    Rund = m_rund.get();
}

Programm::~Programm()
{
    Rund = nullptr;
    m_rund.reset();
    DataM = nullptr;
    m_dataM.reset();
    Rechteck = nullptr;
    m_rechteck.reset();
    MainForm = nullptr;
    m_mainForm.reset();
}

} // namespace tarvel
