// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ausgabe.h"

#include "QtText.h"
#include "Systemfehler.h"
#include "Utf.h"

#include <QByteArray>

#include <algorithm>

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
    // The std::string argument selects the overload that works on UTF-8, so this does not call
    // itself.
    return QString::fromStdString(anzeigbar(text.toStdString(), static_cast<std::size_t>(hoechstens)));
}

QString anzeigbar(std::u16string_view text)
{
    return anzeigbar(qt(text), 2000);
}

bool Standardkanaele::aus(std::string_view daten)
{
    // A failure is final for this object: later calls return false without writing, so the message
    // below appears once at most.
    if (m_fehlgeschlagen)
        return false;
    if (const int fehler = schreibeStandardkanal(STDOUT_FILENO, daten); fehler != 0) {
        m_fehlgeschlagen = true;
        // `this->` is needed because the local error number `fehler` hides the method.
        this->fehler(standardausgabeNichtGeschrieben(fehler) + '\n');
        return false;
    }
    return true;
}

void Standardkanaele::fehler(std::string_view zeilen)
{
    // Whatever a message quotes of the call (a value, a file name, an
    // option's name) reaches the terminal as the table's messages do.
    std::string text;
    text.reserve(zeilen.size());
    // Split at '\n' first, since the line end is itself a control character and would be replaced
    // too. For "a\nb" the passes take 0 to 1 and 2 to 3; the last line gets no '\n' added, and
    // `anfang` = 4 ends the loop.
    for (std::size_t anfang = 0; anfang < zeilen.size();) {
        const std::size_t ende = std::min(zeilen.find('\n', anfang), zeilen.size());
        text += anzeigbar(zeilen.substr(anfang, ende - anfang), std::string::npos);
        if (ende < zeilen.size())
            text += '\n';
        anfang = ende + 1;
    }
    // A failed standard error leaves nowhere to say so.
    schreibeStandardkanal(STDERR_FILENO, text);
}

bool Speicherausgabe::aus(std::string_view daten)
{
    // Kept byte for byte, without the replacement Standardkanaele makes on standard error.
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
    // The handler is process-wide, so nested objects must end in reverse order of their making, or
    // a wrong one is put back.
    qInstallMessageHandler(m_vorher);
}

} // namespace tarvel
