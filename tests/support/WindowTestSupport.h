// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: typing as a user types, the installer's
// example, and the check that a test function leaves no window open.

#include <QString>

class QLineEdit;
class QWidget;

namespace tarvel {
class TRechteck;
class TRund;
}  // namespace tarvel

// Each character is one key click: \b is Backspace, \x7f Delete, \x01 Home
// and \x04 End; a character beyond ASCII goes as a key event carrying its
// text, since QTest's key clicks take ASCII only.
void typeKeys(QWidget& feld, const QString& tasten);
// Focuses the field, empties it and types the text.
void typeInto(QLineEdit& feld, const QString& text);

// Opens the window and types the installer's example: a 1000 x 2000 mm
// rectangular loop, or a round one of 1000 mm diameter, of the default
// 0.798 mm wire at 2 mm.
void fillExample(tarvel::TRechteck& w, const char* windungen = "3");
void fillExample(tarvel::TRund& w, const char* windungen = "3");

// For cleanup(): no visible top-level window, no message box and no window
// of the program outlives the test function.
void verifyNoWindowLeftOpen();
