// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line, read before any application object exists:
// --help and --version answer without a display, a wrong call ends with the
// help on standard error, and without a graphical desktop the program says
// so instead of aborting inside Qt.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarvel {

struct Aufruf {
    bool fensterStarten = false;  // otherwise end at once with exitCode
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// arguments as in main's argv, the program name first.
Aufruf leseKommandozeile(const QStringList& arguments, const QProcessEnvironment& environment);

// The command line's texts.
QString hilfeText();
QString versionText();

// Whether Qt can reach a graphical desktop: the platform chosen by
// -platform or QT_QPA_PLATFORM (a list tried in order), or Qt's default,
// which takes X11 or Wayland from the session.
bool hatGrafischeOberflaeche(const QString& platform, const QString& x11Display,
                              const QProcessEnvironment& environment);

QStringList argumentList(int argc, const char* const* argv);

} // namespace tarvel
