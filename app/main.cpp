// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abbruch.h"
#include "Blattaufruf.h"
#include "Kommandozeile.h"
#include "Programm.h"
#include "Rechenaufruf.h"
#include "Systemfehler.h"

#include <QApplication>

#include <csignal>
#include <variant>

int main(int argc, char* argv[])
{
    tarvel::halteStandardkanaele();
    // Before anything of Qt's asks for it: the sheet's platform set-up too.
    const tarvel::EigenerLaufzeitordner laufzeitordner;
    // Before QApplication: it needs a display, and --help must not.
    const tarvel::Aufruf aufruf =
        tarvel::leseKommandozeile(tarvel::argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
    if (!std::holds_alternative<tarvel::FensterStarten>(aufruf)) {
        // A reader that went away is a failed write (EPIPE), not a signal
        // that ends the program without a word.
        std::signal(SIGPIPE, SIG_IGN);
        const tarvel::QtMeldungenAus stille;
        tarvel::Standardkanaele ausgabe;
        return tarvel::fuehreAus(aufruf, ausgabe, &tarvel::schreibeBlatt, &tarvel::schreibeAnlage);
    }

    QApplication app(argc, argv);
    tarvel::setUpApplication();
    tarvel::Programm programm;
    return QApplication::exec();
}
