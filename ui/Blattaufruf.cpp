// SPDX-License-Identifier: GPL-3.0-or-later
#include "Blattaufruf.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Blattzeichnung.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>

namespace tarvel {

int schreibeBlatt(const Schleifenauftrag& auftrag, Ausgabe& ausgabe)
{
    if (!auftrag.blatt)
        return Gerechnet;
    // Text needs the font database of a GUI application; the offscreen
    // platform gives one without any display.
    std::optional<QGuiApplication> anwendung;
    int argc = 3;
    char programm[] = "tarvel";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {programm, platform, offscreen, nullptr};
    if (!QCoreApplication::instance())
        anwendung.emplace(argc, argv);

    liesSeparatorenAusEinstellungen();
    const GerechneteSchleife schleife = rechneEingabe(auftrag.eingabe, aktuelleSeparatoren(), auftrag.kanal, auftrag.erkennung);
    try {
        const Ortszeit jetzt = ortszeitVon(QDateTime::currentDateTime());
        Schleifenblatt blatt = schleife.kanal ? schleifenblattFuer(schleife.ergebnis, *schleife.kanal, jetzt)
                                              : schleifenblattFuer(schleife.ergebnis, jetzt);
        blatt.einbauort = u16(auftrag.blatt->einbauort);
        blatt.abnahme = auftrag.blatt->abnahme;
        if (schleife.erkennung)
            blatt.erkennung = erkennungsblattFuer(schleife.erkennung->ergebnis);
        if (auftrag.blatt->pfad == Standardkanal) {
            const QByteArray pdf = schleifenblattPdf(blatt);
            return ausgabe.aus({pdf.constData(), static_cast<std::size_t>(pdf.size())}) ? Gerechnet : MitMeldung;
        }
        schreibeSchleifenblatt(blatt, auftrag.blatt->pfad);
        return Gerechnet;
    } catch (const Fehler& f) {
        ausgabe.fehler((withFullStop(qt(meldung::fuer(f))) + u'\n').toStdString());
        return MitMeldung;
    }
}

} // namespace tarvel
