// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ausgabe.h"

#include "QtText.h"
#include "Systemfehler.h"

#include <QByteArray>

#include <unistd.h>

namespace tarvel {

namespace {

void verwerfe(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text)
{
    if (type == QtFatalMsg) {
        const QByteArray zeile = text.toLocal8Bit() + '\n';
        schreibeStandardkanal(STDERR_FILENO, {zeile.constData(), static_cast<std::size_t>(zeile.size())});
    }
}

} // namespace

QString anzeigbar(const QString& text, qsizetype hoechstens)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == hoechstens) {
            ergebnis += QStringLiteral("…");
            break;
        }
        const QChar c = text[i];
        const bool verboten = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                              c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph ||
                              (c.isSurrogate() && !(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()));
        if (c.isHighSurrogate() && !verboten) {
            ergebnis += c;
            ergebnis += text[++i];
        } else {
            ergebnis += verboten ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return ergebnis;
}

QString anzeigbar(std::u16string_view text)
{
    return anzeigbar(qt(text), 2000);
}

bool Standardkanaele::aus(std::string_view daten)
{
    if (m_fehlgeschlagen)
        return false;
    if (const int fehler = schreibeStandardkanal(STDOUT_FILENO, daten); fehler != 0) {
        m_fehlgeschlagen = true;
        this->fehler(standardausgabeNichtGeschrieben(fehler) + '\n');
        return false;
    }
    return true;
}

void Standardkanaele::fehler(std::string_view zeilen)
{
    // A failed standard error leaves nowhere to say so.
    schreibeStandardkanal(STDERR_FILENO, zeilen);
}

bool Speicherausgabe::aus(std::string_view daten)
{
    standardausgabe.append(daten);
    return true;
}

void Speicherausgabe::fehler(std::string_view zeilen)
{
    standardfehler.append(zeilen);
}

QtMeldungenAus::QtMeldungenAus()
    : m_vorher(qInstallMessageHandler(&verwerfe))
{
}

QtMeldungenAus::~QtMeldungenAus()
{
    qInstallMessageHandler(m_vorher);
}

} // namespace tarvel
