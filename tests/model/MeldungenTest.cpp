// SPDX-License-Identifier: GPL-3.0-or-later
#include "Meldungen.h"
#include "Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace tarvel;

namespace {

// Pins the German wording that meldung::fuer gives for the codes in one table. Each row pairs a
// code with the text expected for it, and inWorten picks the overload that matches the alternative
// the row holds, then converts the result to UTF-8. The variant lets numeric errors and channel
// reasons share one table and one loop.
struct Wortlaut {
    std::variant<Fehler, KanalGrund> code;
    std::string text;
};

std::string inWorten(const Wortlaut& fall)
{
    // get_if gives null when the row holds a KanalGrund, so the std::get below is reached only
    // with that alternative and does not throw.
    if (const auto* fehler = std::get_if<Fehler>(&fall.code))
        return NachUtf8(meldung::fuer(*fehler));
    return NachUtf8(meldung::fuer(std::get<KanalGrund>(fall.code)));
}

} // namespace

// The core speaks in codes; these are the words the windows, the command
// line and the sheet show for them.
TEST(Meldungen, WordEveryCodeOfTheCore)
{
    // The quoted input must come back unchanged: "12a µ" carries a non-ASCII character through the
    // conversion, and "%s" shows that input is not taken as a format.
    const Wortlaut faelle[] = {
        {Fehler::divisionDurchNull(), "Gleitkommadivision durch Null"},
        {Fehler::ungueltigeOperation(), "Ungültige Gleitkommaoperation"},
        {Fehler::ueberlauf(), "Gleitkommaüberlauf"},
        {Fehler::ganzzahlueberlauf(), "Ganzzahlüberlauf"},
        {Fehler::keinGleitkommawert(u"12a µ"), "'12a µ' ist kein gültiger Gleitkommawert"},
        {Fehler::keinIntegerwert(u"%s"), "'%s' ist kein gültiger Integerwert"},
        {Fehler(FehlerArt::KeinSchleifenblatt, u"Kein Schleifenblatt: Grund"), "Kein Schleifenblatt: Grund"},
        {KanalGrund{FeldFehler::UngueltigerWert}, "Ungültiger Wert"},
        {KanalGrund{FeldFehler::MassNichtPositiv}, "Maße müssen größer als 0 sein"},
        {KanalGrund{FeldFehler::WindungenUeberlappen}, "Draht dicker als der Abstand: die Windungen würden sich überlappen"},
        {KanalGrund{FeldFehler::DrahtDickerAlsSchleife}, "Draht dicker als die Schleife"},
        {KanalGrund{FeldFehler::WindungszahlAusserhalb}, "Windungszahl außerhalb 1 … 1000"},
        {KanalGrund{FeldFehler::ZuleitungNegativ}, "Die Zuleitung darf nicht negativ sein"},
        {KanalGrund{FeldFehler::AusserhalbZahlenbereich}, "Werte außerhalb des berechenbaren Bereichs"},
        {KanalGrund{KanalFehler::SchleifenzahlAusserhalb}, "Schleifenzahl außerhalb 1 … 4"},
        {KanalGrund{KanalFehler::LueckeNichtPositiv}, "Die Lücke muss größer als 0 sein"},
        {KanalGrund{KanalFehler::SchleifenBeruehren}, "Lücke schmaler als der Draht: die Schleifen würden sich berühren"},
    };
    // EXPECT rather than ASSERT, so one wrong wording does not hide the rows after it.
    for (const Wortlaut& fall : faelle)
        EXPECT_EQ(inWorten(fall), fall.text);
}
