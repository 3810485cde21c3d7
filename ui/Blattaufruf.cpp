// SPDX-License-Identifier: GPL-3.0-or-later
#include "Blattaufruf.h"

#include "Aufrufmeldungen.h"
#include "Fehler.h"
#include "Meldungen.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Blattzeichnung.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <array>
#include <optional>
#include <vector>

namespace tarvel {

namespace {

// Text needs the font database of a GUI application; the offscreen
// platform gives one without any display.
class Schriftanwendung {
public:
    Schriftanwendung()
    {
        // Qt allows one application object per process, so an existing one is used and m_anwendung
        // stays empty.
        if (!QCoreApplication::instance())
            m_anwendung.emplace(m_argc, m_argv.data());
        // blattVon computes with aktuelleSeparatoren(), so the settings are read before the first
        // loop.
        liesSeparatorenAusEinstellungen();
    }

private:
    // QGuiApplication keeps referring to argc and argv. These members stand before m_anwendung so
    // that they are destroyed after it.
    int m_argc = 3;
    char m_programm[7] = "tarvel";
    char m_platform[10] = "-platform";
    char m_offscreen[10] = "offscreen";
    // Ends with the null pointer that argv needs and m_argc does not count.
    std::array<char*, 4> m_argv{m_programm, m_platform, m_offscreen, nullptr};
    std::optional<QGuiApplication> m_anwendung;
};

// The loop of a call with --pdf computed as its coil window does, and its sheet.
Schleifenblatt blattVon(const Schleifenauftrag& auftrag, const Ortszeit& jetzt)
{
    // With a channel in the call the sheet is made for the channel, otherwise for the single loop.
    const GerechneteSchleife schleife = rechneEingabe(auftrag.eingabe, aktuelleSeparatoren(), auftrag.kanal, auftrag.erkennung);
    Schleifenblatt blatt = schleife.kanal ? schleifenblattFuer(schleife.ergebnis, *schleife.kanal, jetzt)
                                          : schleifenblattFuer(schleife.ergebnis, jetzt);
    // auftrag.blatt is read unchecked here, so it must be set; schreibeBlatt returns before this
    // when it is not.
    blatt.einbauort = u16(auftrag.blatt->einbauort);
    blatt.abnahme = auftrag.blatt->abnahme;
    if (schleife.erkennung)
        blatt.erkennung = erkennungsblattFuer(schleife.erkennung->ergebnis);
    return blatt;
}

} // namespace

int schreibeBlatt(const Schleifenauftrag& auftrag, Ausgabe& ausgabe)
{
    if (!auftrag.blatt)
        return Gerechnet;
    // Lives to the end of the function, because drawing the sheet measures text and needs the
    // fonts.
    const Schriftanwendung anwendung;
    try {
        const Schleifenblatt blatt = blattVon(auftrag, ortszeitVon(QDateTime::currentDateTime()));
        if (auftrag.blatt->pfad == Standardkanal) {
            const QByteArray pdf = schleifenblattPdf(blatt);
            // The size is passed along because a PDF may contain zero bytes.
            return ausgabe.aus({pdf.constData(), static_cast<std::size_t>(pdf.size())}) ? Gerechnet : MitMeldung;
        }
        schreibeSchleifenblatt(blatt, auftrag.blatt->pfad);
        return Gerechnet;
    } catch (const Fehler& f) {
        ausgabe.fehler((withFullStop(qt(meldung::fuer(f))) + u'\n').toStdString());
        return MitMeldung;
    }
}

int schreibeAnlage(const Anlagenauftrag& auftrag, Ausgabe& ausgabe)
{
    const Schriftanwendung anwendung;
    int exitCode = Gerechnet;
    // Taken once, so the summary and all its sheets show the same time.
    const Ortszeit jetzt = ortszeitVon(QDateTime::currentDateTime());
    Anlagenuebersicht uebersicht;
    uebersicht.einbauort = u16(auftrag.einbauort);
    uebersicht.zeitpunkt = jetzt;
    std::vector<Schleifenblatt> blaetter;
    blaetter.reserve(auftrag.schleifen.size());
    for (const Anlagenschleife& schleife : auftrag.schleifen) {
        try {
            // blattVon throws before anything is added, so a loop it refuses leaves neither a
            // sheet nor a line in the summary.
            blaetter.push_back(blattVon(schleife.auftrag, jetzt));
            fuegeHinzu(uebersicht, anlagenzeileFuer(blaetter.back(), schleife.bezeichnung));
        } catch (const Fehler& f) {
            ausgabe.fehler((qt(aufrufmeldung::InZeile(schleife.zeile)) + withFullStop(qt(meldung::fuer(f))) + u'\n')
                               .toStdString());
            // The remaining loops are still computed; the exit code keeps the failure even when
            // the PDF is then written.
            exitCode = MitMeldung;
        }
    }
    try {
        // Runs even when no loop gave a sheet: the PDF is then the summary's one page.
        schreibeAnlagenPdf(uebersicht, blaetter, auftrag.pfad);
    } catch (const Fehler& f) {
        ausgabe.fehler((withFullStop(qt(meldung::fuer(f))) + u'\n').toStdString());
        return MitMeldung;
    }
    return exitCode;
}

} // namespace tarvel
