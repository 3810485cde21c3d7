// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kommandozeile.h"
#include "Programm.h"
#include "Rechenaufruf.h"

#include <QApplication>

#include <cstdio>

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before QApplication: it needs a display, and --help must not.
    const tarvel::Aufruf aufruf =
        tarvel::leseKommandozeile(tarvel::argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
    write(stdout, aufruf.standardOutput);
    write(stderr, aufruf.standardError);
    if (aufruf.schleifenblatt) {
        if (const QString fehler = tarvel::schreibeBlattOhneFenster(*aufruf.schleifenblatt); !fehler.isEmpty()) {
            write(stderr, fehler + QLatin1Char('\n'));
            return 1;
        }
    }
    if (!aufruf.fensterStarten)
        return aufruf.exitCode;

    QApplication app(argc, argv);
    tarvel::setUpApplication();
    tarvel::Programm programm;
    return QApplication::exec();
}
