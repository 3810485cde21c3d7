// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line, read before any application object exists:
// --help and --version answer without a display, and so do the options that
// compute loops; a wrong call ends with the help on standard error, and
// without a graphical desktop the program says so instead of aborting
// inside Qt.

#include "Schleifenblatt.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// A loop sheet the command line asks for.
struct Blattauftrag {
    Schleifenblatt blatt;
    QString pfad;
};

struct Aufruf {
    bool fensterStarten = false;  // otherwise end at once with exitCode
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
    std::optional<Blattauftrag> schleifenblatt;  // to write before ending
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

// An option's name as the user typed it ("-abstand", "--abstand"), for a message.
QString asTyped(const QString& name, const QStringList& arguments);

} // namespace tarvel
