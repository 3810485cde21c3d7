// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program run as a user's script runs it, and what a folder holds
// afterwards. TARVEL_BINARY is the program's path, set by the test target.

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct Result {
    int exitCode;
    QString out;
    QString err;
};

#ifdef TARVEL_BINARY
// The program with nothing of this session's environment but PATH and the
// entries given ("NAME=value"): no display, no platform, no locale.
inline Result run(const QStringList& arguments, const QStringList& extraEnvironment = {})
{
    QProcess tarvel;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    for (const QString& entry : extraEnvironment)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    tarvel.setProcessEnvironment(environment);
    tarvel.start(QStringLiteral(TARVEL_BINARY), arguments);
    if (!tarvel.waitForFinished(20000)) {
        tarvel.kill();
        tarvel.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    return {tarvel.exitStatus() == QProcess::NormalExit ? tarvel.exitCode() : -2,
            QString::fromUtf8(tarvel.readAllStandardOutput()), QString::fromUtf8(tarvel.readAllStandardError())};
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
