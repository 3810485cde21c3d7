// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's four long-lived objects, reached through MainForm,
// Rechteck, DataM and Rund.

#include <memory>

class QIcon;

namespace tarvel {

class SpulenfensterVorbereitung;
class HelpKey;
class TDataM;
class TMainForm;
class TRechteck;
class TRund;

// The application object's title "Tarvel", its desktop entry, the
// separators of the regional settings, the design's look whatever the system
// theme, and Qt's texts in German. Call once, after QApplication.
void setUpApplication();

// Qt's own texts in German, from Qt's translations where they are installed.
void useQtGermanTexts();

// The program icon from the sizes rendered for the icon theme.
QIcon programIcon();

class Programm {
public:
    // MainForm first (shown at once, and so the main window), then the
    // program icon for every window unless the application has one, DataM;
    // Rechteck and Rund, hidden, shortly after the main window's first paint
    // or on their first use, whichever comes first. F1 in any of them opens
    // the help; a coil window opens its field computation on F2 or a click on
    // its inductance, and its loop sheet on Ctrl+P.
    Programm();
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

private:
    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<TRechteck> m_rechteck;
    std::unique_ptr<TDataM> m_dataM;
    std::unique_ptr<TRund> m_rund;
    std::unique_ptr<HelpKey> m_helpKey;
    std::unique_ptr<SpulenfensterVorbereitung> m_vorbereitung;
};

} // namespace tarvel
