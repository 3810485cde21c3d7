// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rechenaufruf.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "Utf.h"

#include <algorithm>
#include <exception>
#include <variant>

namespace tarvel {

namespace {

// Carries out one parsed call and gives back its exit code. fuehreAus tells the alternatives of
// the call apart: texts go straight to the Ausgabe, a loop goes to rechneAuftrag, a table to
// rechneTabelle. Exceptions from all of them end in fuehreAus, as a message and the code
// MitMeldung.
const QString Programmname = QStringLiteral("tarvel");

} // namespace

// Catches nothing itself: an exception from the computation passes to the caller, and fuehreAus
// turns it into a message.
int rechneAuftrag(const Schleifenauftrag& auftrag, Ausgabe& ausgabe, const Blattschreiber& blatt)
{
    const GerechneteSchleife s = rechneEingabe(auftrag.eingabe, PunktUndKomma, auftrag.kanal, auftrag.erkennung);
    int exitCode = gerechnet(s) ? Gerechnet : MitMeldung;
    // With --pdf - the sheet alone goes to standard output. A failed output
    // does not cost the sheet: it is written all the same.
    if (!auftrag.blatt || auftrag.blatt->pfad != Standardkanal) {
        if (!ausgabe.aus(auftrag.json ? jsonText(s) : alsText(s).toStdString()))
            exitCode = MitMeldung;
    }
    // The larger code stands: after a failed text output (1), a sheet that returns 0 still leaves
    // 1. With an empty Blattschreiber the sheet is skipped and the code stays.
    if (auftrag.blatt && blatt)
        exitCode = std::max(exitCode, blatt(auftrag, ausgabe));
    return exitCode;
}

int fuehreAus(const Aufruf& aufruf, Ausgabe& ausgabe, const Blattschreiber& blatt, const Anlagenschreiber& anlage)
{
    try {
        if (const auto* auskunft = std::get_if<Auskunft>(&aufruf))
            return ausgabe.aus((*auskunft == Auskunft::Hilfe ? hilfeText() : versionText()).toStdString()) ? Gerechnet
                                                                                                  : MitMeldung;
        if (const auto* falsch = std::get_if<Aufruffehler>(&aufruf)) {
            ausgabe.fehler((Programmname + QStringLiteral(": ") + falsch->meldung + QStringLiteral("\n\n") + hilfeText())
                               .toStdString());
            return FalscherAufruf;
        }
        if (std::holds_alternative<OhneOberflaeche>(aufruf)) {
            ausgabe.fehler(ohneOberflaecheText().toStdString());
            return KeineOberflaeche;
        }
        if (const auto* schleife = std::get_if<Schleifenauftrag>(&aufruf))
            return rechneAuftrag(*schleife, ausgabe, blatt);
        if (const auto* tabelle = std::get_if<Tabellenauftrag>(&aufruf))
            return rechneTabelle(*tabelle, ausgabe, anlage);
        // FensterStarten alone gets here, every other alternative having returned above.
        return Gerechnet;
    } catch (const Fehler& f) {
        ausgabe.fehler(NachUtf8(meldung::fuer(f)) + '\n');
        return MitMeldung;
    } catch (const std::exception& e) {
        ausgabe.fehler(std::string(e.what()) + '\n');
        return MitMeldung;
    }
}

} // namespace tarvel
