// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kommandozeile.h"
#include "Programm.h"
#include "Rechenaufruf.h"
#include "Systemfehler.h"

#include <QApplication>

#include <csignal>

#include <unistd.h>

namespace {

// Writes a text of the command line; false when it could not. A failed
// standard output is said on standard error, if that still takes it.
bool write(int kanal, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const int fehler =
        tarvel::schreibeStandardkanal(kanal, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    if (fehler == 0)
        return true;
    if (kanal == STDOUT_FILENO) {
        const std::string meldung = tarvel::standardausgabeNichtGeschrieben(fehler) + '\n';
        tarvel::schreibeStandardkanal(STDERR_FILENO, meldung);
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    tarvel::halteStandardkanaele();
    // Before QApplication: it needs a display, and --help must not.
    const tarvel::Aufruf aufruf =
        tarvel::leseKommandozeile(tarvel::argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
    if (!aufruf.fensterStarten) {
        // A reader that went away is a failed write (EPIPE), not a signal
        // that ends the program without a word.
        std::signal(SIGPIPE, SIG_IGN);
        if (!write(STDOUT_FILENO, aufruf.standardOutput) || !write(STDERR_FILENO, aufruf.standardError))
            return 1;
        if (aufruf.schleifenblatt) {
            if (const QString fehler = tarvel::schreibeBlattOhneFenster(*aufruf.schleifenblatt); !fehler.isEmpty()) {
                write(STDERR_FILENO, fehler + QLatin1Char('\n'));
                return 1;
            }
        }
        return aufruf.exitCode;
    }

    QApplication app(argc, argv);
    tarvel::setUpApplication();
    tarvel::Programm programm;
    return QApplication::exec();
}
