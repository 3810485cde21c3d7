// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The guard every handler runs in, and the application's error report it
// shows a failure in.

#include "Meldungen.h"
#include "QtText.h"

#include <QString>

#include <functional>

namespace tarvel {

// The application title: the task-bar text and the caption of the error report.
inline const QString Anwendungstitel = qt(meldung::Anwendungstitel);

// Runs a handler; a failure ends it and is shown in the error report. No
// exception leaves this function.
void guarded(const std::function<void()>& handler);

// The application's error report: modal, captioned with the application
// title, stop icon, one "OK" button; a full stop is appended to a message
// whose last character comes after '.'.
void showErrorReport(const QString& meldung);
QString withFullStop(const QString& text);

} // namespace tarvel
