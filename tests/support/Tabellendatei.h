// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command-line tests share: a call written as one line, and a
// table written into a folder of the test's.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// "--rechteck 1000x2000 --windungen 5" as the program's arguments.
inline QStringList args(const char* zeile)
{
    return QString::fromUtf8(zeile).split(u' ', Qt::SkipEmptyParts);
}

class Tabellendatei {
public:
    explicit Tabellendatei(const QByteArray& inhalt)
    {
        QFile datei(pfad());
        if (datei.open(QIODevice::WriteOnly))
            datei.write(inhalt);
    }
    QString pfad() const { return m_ordner.filePath(QStringLiteral("schleifen.csv")); }
    // Another file beside the table, such as the site's PDF.
    QString neben(const char* name) const { return m_ordner.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_ordner;
};
