// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program run to its end, the real program run as a user's script runs
// it, and what a folder holds afterwards. TARVEL_BINARY is the program's
// path, set by the test target.

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct Result {
    int exitCode;  // -1: it did not start or did not end in time; -2: it crashed
    QString out;
    QString err;
};

// Only the entries given ("NAME=value").
inline QProcessEnvironment environmentOf(const QStringList& entries)
{
    QProcessEnvironment environment;
    for (const QString& entry : entries)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    return environment;
}

// In the environment given, or in this session's when it is empty.
inline Result runProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment = {}, int timeoutMs = 60000)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

#ifdef TARVEL_BINARY
// The program with nothing of this session's environment but PATH and the
// entries given ("NAME=value"): no display, no platform, no locale.
inline Result run(const QStringList& arguments, const QStringList& extraEnvironment = {})
{
    return runProgram(QStringLiteral(TARVEL_BINARY), arguments,
                      environmentOf(QStringList{QStringLiteral("PATH=") + qEnvironmentVariable("PATH")} +
                                    extraEnvironment));
}
#endif

// Every file and folder below `ordner`, relative to it: what a failed write left.
inline QStringList inhalt(const QString& ordner)
{
    QStringList namen;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        namen << QDir(ordner).relativeFilePath(it.next());
    namen.sort();
    return namen;
}
