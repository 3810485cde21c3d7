// SPDX-License-Identifier: GPL-3.0-or-later
#include "Meldungen.h"

#include <variant>

namespace tarvel::meldung {

// Maps failure codes to the German wording shown to the user, with one overload of fuer per kind
// of reason. A Fehler gives an owned string because its text may be built in; the other two return
// views of string literals, which stay valid for the whole run. The sentences carry no full stop,
// which callers add with mitSchlusspunkt where they want it.
std::u16string fuer(const Fehler& fehler)
{
    // The text is put in by plain substitution: it is never read as a format.
    switch (fehler.art()) {
    case FehlerArt::KeinGleitkommawert:
        return u"'" + fehler.text() + u"' ist kein gültiger Gleitkommawert";
    case FehlerArt::KeinIntegerwert:
        return u"'" + fehler.text() + u"' ist kein gültiger Integerwert";
    case FehlerArt::DivisionDurchNull:
        return u"Gleitkommadivision durch Null";
    case FehlerArt::UngueltigeOperation:
        return u"Ungültige Gleitkommaoperation";
    case FehlerArt::Ueberlauf:
        return u"Gleitkommaüberlauf";
    case FehlerArt::Ganzzahlueberlauf:
        return u"Ganzzahlüberlauf";
    case FehlerArt::KeinSchleifenblatt:
        // Here the failure's own text is already the whole message and is returned as it is.
        break;
    }
    return fehler.text();
}

std::u16string_view fuer(FeldFehler fehler)
{
    switch (fehler) {
    case FeldFehler::UngueltigerWert:
        // Shares the last return, which also answers a value without a case of its own.
        break;
    case FeldFehler::MassNichtPositiv:
        return u"Maße müssen größer als 0 sein";
    case FeldFehler::WindungenUeberlappen:
        return u"Draht dicker als der Abstand: die Windungen würden sich überlappen";
    case FeldFehler::DrahtDickerAlsSchleife:
        return u"Draht dicker als die Schleife";
    case FeldFehler::WindungszahlAusserhalb:
        return u"Windungszahl außerhalb 1 … 1000";
    case FeldFehler::ZuleitungNegativ:
        return u"Die Zuleitung darf nicht negativ sein";
    case FeldFehler::AusserhalbZahlenbereich:
        return u"Werte außerhalb des berechenbaren Bereichs";
    }
    return u"Ungültiger Wert";
}

std::u16string_view fuer(const KanalGrund& grund)
{
    // A channel can be refused for a loop's reason too; that goes to the FeldFehler overload. It
    // must be tested first, since std::get throws when the variant holds another alternative.
    if (const auto* feld = std::get_if<FeldFehler>(&grund))
        return fuer(*feld);
    switch (std::get<KanalFehler>(grund)) {
    case KanalFehler::SchleifenzahlAusserhalb:
        return u"Schleifenzahl außerhalb 1 … 4";
    case KanalFehler::LueckeNichtPositiv:
        return u"Die Lücke muss größer als 0 sein";
    case KanalFehler::SchleifenBeruehren:
        break;
    }
    return u"Lücke schmaler als der Draht: die Schleifen würden sich berühren";
}

} // namespace tarvel::meldung
