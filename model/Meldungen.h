// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every message and warning sentence of the coil windows and of what is
// computed from them, each written once, and the words for the core's codes:
// its failures, the field computation's and the detector channel's reasons.

#include "Detektorkanal.h"
#include "Fehler.h"
#include "Feldrechnung.h"

#include <string>
#include <string_view>

namespace tarvel::meldung {

// A failure in words, "'12a' ist kein gültiger Gleitkommawert".
std::u16string fuer(const Fehler& fehler);
// Why the field computation or the channel has no value.
std::u16string_view fuer(FeldFehler fehler);
std::u16string_view fuer(const KanalGrund& grund);

// The coil windows' own messages, in their "Error" box.
inline constexpr std::u16string_view TabellenFehler = u"Tabellen Fehler: keine Berechnung";
// Shown instead of a count that was never evaluated.
inline constexpr std::u16string_view KeineWindungszahl = u"Keine Windungszahl bis 1000 ergibt mehr als 120 uH";

// The command line's and the sheet's telling of a window's message: the
// reason the field computation found before a floating-point fault's name,
// and which value lies outside its table behind the table error.
inline std::u16string grundVorFehler(std::u16string_view grund, std::u16string_view fensterMeldung)
{
    return std::u16string(grund) + u" (im Fenster: " + std::u16string(fensterMeldung) + u")";
}
// The reason of a floating-point fault in the resistance: the cross-section
// as its field shows it.
inline std::u16string querschnittNull(std::u16string_view gezeigt)
{
    return u"Der Querschnitt des Kupfers F ist " + std::u16string(gezeigt) +
           u" mm²; für den Widerstand muss er größer als 0 sein";
}
inline std::u16string ausserhalbDerTabelle(std::u16string_view groesse, std::u16string_view wert,
                                           std::u16string_view von, std::u16string_view bis)
{
    return u"(" + std::u16string(groesse) + u" = " + std::u16string(wert) + u" außerhalb " + std::u16string(von) +
           u" … " + std::u16string(bis) + u")";
}
// The value outside its table shows as its bound: said in words.
inline std::u16string ueberDerTabelle(std::u16string_view groesse, std::u16string_view bis)
{
    return u"(" + std::u16string(groesse) + u" über " + std::u16string(bis) + u")";
}
inline std::u16string unterDerTabelle(std::u16string_view groesse, std::u16string_view von)
{
    return u"(" + std::u16string(groesse) + u" unter " + std::u16string(von) + u")";
}

// The boxes' captions: the coil windows' own box, and the application's
// error report, captioned with the application title.
inline constexpr std::u16string_view TitelFehlermeldung = u"Error";
inline constexpr std::u16string_view Anwendungstitel = u"Tarvel";
// The browser page's caption of the coil windows' own box, in the page's language.
inline constexpr std::u16string_view TitelFehlermeldungSeite = u"Fehler";

// A failure that carries no message of ours.
inline constexpr std::u16string_view UnbekannterFehler = u"Unbekannter Fehler";

// The error report appends a full stop to a message whose last character
// comes after '.' in character order.
inline std::u16string mitSchlusspunkt(std::u16string_view text)
{
    std::u16string mit(text);
    if (!mit.empty() && mit.back() > u'.')
        mit += u'.';
    return mit;
}

// The warnings in words, for those who cannot see the red or the blinking.
inline constexpr std::u16string_view UnterMindestinduktivitaet = u"unter 120 Mikrohenry";
inline constexpr std::u16string_view UeberHoechstwiderstand = u"Widerstand über 10 Ohm";

// The warnings of the details window, the command line and the sheet.
inline constexpr std::u16string_view WarnungInduktivitaet = u"Die Induktivität liegt unter 120 µH.";
// The round formula below its range: a small loop of many turns.
inline constexpr std::u16string_view WarnungFormelNegativ =
    u"Die Formel gilt für diese Schleife nicht: sie ergibt eine negative Induktivität.";
inline constexpr std::u16string_view WarnungWiderstand = u"Der Widerstand von Spule und Zuleitung liegt über 10 Ω.";
// The formula says enough, the exact computation does not: the count that
// does, or that none up to 1000 does.
inline std::u16string warnungExakt(std::u16string_view windungenExakt)
{
    return u"Die exakte Induktivität liegt unter 120 µH; erst " + std::u16string(windungenExakt) +
           u" Windungen ergeben exakt mehr als 120 µH.";
}
inline constexpr std::u16string_view WarnungExaktKeine =
    u"Die exakte Induktivität liegt unter 120 µH; keine Windungszahl bis 1000 ergibt exakt mehr als 120 µH.";
inline constexpr std::u16string_view WarnungAnteil =
    u"Die Schleife hat weniger als zwei Drittel der Induktivität am Detektor "
    u"(Schleife zu Zuleitung unter 2 : 1): der Detektor wird unempfindlich.";

// The detector channel: what it cannot be made of, and its warnings.
inline constexpr std::u16string_view KanalNurRechteck = u"Der Detektorkanal rechnet nur mit rechteckigen Schleifen.";
inline constexpr std::u16string_view WarnungEmpfindlichkeit =
    u"Eine Schleife hat am Detektor weniger als ein Drittel ihrer Empfindlichkeit: "
    u"ein Fahrzeug über ihr wird unsicher erkannt.";
inline constexpr std::u16string_view WarnungAbstimmbereich =
    u"Die Induktivität am Detektor liegt außerhalb 50 … 1000 µH, eines üblichen Abstimmbereichs von Detektoren: "
    u"den Bereich des eingesetzten Detektors prüfen.";
inline constexpr std::u16string_view WarnungKanalWiderstand =
    u"Der Widerstand von Schleifen und Zuleitung liegt über 10 Ω.";

} // namespace tarvel::meldung
