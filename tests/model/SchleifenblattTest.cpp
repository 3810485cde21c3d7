// SPDX-License-Identifier: GPL-3.0-or-later
// What the loop sheet holds, before any painting: its moment as the sheet
// states it, and the detection section with its plots, values and warnings,
// or the reason it is refused.

#include "Schleifenblatt.h"

#include "Fehler.h"
#include "Meldungen.h"
#include "Separators.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvel;
using namespace std::chrono;

namespace {

// The reference loop: 2000 x 2000 mm, three turns of 0.798 mm at 2 mm, 50 m of lead.
Schleifenergebnis referenzschleife()
{
    // The wire is not typed in: diameter and spacing are those the window opens with, so a changed
    // default would move the values expected below.
    Spulenmodell fenster(Schleifenform::Rechteck, Punkt);
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, u"2000");
    fenster.setzeText(Feld::Edit_S2, u"2000");
    fenster.setzeText(Feld::Edit_N, u"3");
    fenster.setzeText(Feld::Zuleitung, u"50");
    // No form is passed, which means the rectangle; the last test here relies on that for its
    // comparison.
    return rechneSchleife(fenster, Rechenart::Induktivitaet);
}

} // namespace

TEST(Schleifenblatt, statesItsMomentToTheMinuteWithLeadingZeros)
{
    struct Fall {
        const char* name;
        Ortszeit zeit;
        const char* text;
    };
    // Day, month, hour and minute are padded to two digits and the year to four, so 9:05 gives
    // "09:05" and the year 812 gives "0812".
    for (const Fall& f : {Fall{"morning", {2025y / March / 14, 9, 5}, "14.03.2025 09:05"},
                          Fall{"last minute of the year", {2024y / December / 31, 23, 59}, "31.12.2024 23:59"},
                          Fall{"a year before 1000", {year(812) / January / 1, 0, 0}, "01.01.0812 00:00"}}) {
        EXPECT_EQ(NachUtf8(FormatOrtszeit(f.zeit)), f.text) << f.name;
    }
}

TEST(Schleifenblatt, detectionSectionCarriesWhatTheViewShows)
{
    const Schleifenergebnis schleife = referenzschleife();
    Erkennungseingabe eingabe = erkennungseingabe(Punkt);
    eingabe.schwelle = u"1.28";  // deaf to the wheel: its warning is on the sheet
    const Erkennungsergebnis erkennung = rechneErkennung(schleife, eingabe);
    // A wheel that goes undetected is a warning and leaves the result complete. This has to hold
    // before the section is built, since an incomplete detection makes erkennungsblattFuer throw.
    ASSERT_TRUE(erkennung.vollstaendig()) << NachUtf8(erkennung.grund);

    Schleifenblatt blatt = schleifenblattFuer(schleife, {2025y / March / 14, 9, 5});
    EXPECT_FALSE(blatt.erkennung) << "only when asked for";
    // The caller adds the section itself; schleifenblattFuer leaves it empty. The reference taken
    // next is valid only because the optional has just been filled.
    blatt.erkennung = erkennungsblattFuer(erkennung);
    const Erkennungsblatt& e = *blatt.erkennung;
    EXPECT_EQ(NachUtf8(e.rad.titel), "Fahrrad quer über die Spur");
    EXPECT_EQ(NachUtf8(e.fahrzeuge.titel), "Fahrzeuge über der Bodenhöhe");
    ASSERT_EQ(e.fahrzeugnamen.size(), 3u);
    EXPECT_EQ(NachUtf8(e.fahrzeugnamen[0]), "Pkw");
    // The threshold changed above affects the warning and not this value, which is the one the
    // rectangle has with the default threshold.
    const Erkennungszeile* rad = zeileVon(e.zeilen, Erkennungswert::RadAmSchlitz);
    ASSERT_TRUE(rad);
    EXPECT_EQ(NachUtf8(rad->text), "0.177 %");
    ASSERT_FALSE(e.warnungen.empty());
    // Only the first warning is pinned; others may follow it.
    EXPECT_EQ(NachUtf8(e.warnungen.front()),
              "Ein Fahrrad (Felge 622 mm) wird bei der Ansprechschwelle 1.28 % nirgends auf der Fahrspur erkannt.");
}

TEST(Schleifenblatt, detectionThatDoesNotComputeRefusesTheSheet)
{
    Erkennungseingabe eingabe = erkennungseingabe(Punkt);
    eingabe.tiefe = u"3a";
    try {
        // The text "3a" does not stop rechneErkennung from returning; it yields an incomplete
        // result, and turning that into a section is what throws.
        erkennungsblattFuer(rechneErkennung(referenzschleife(), eingabe));
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through the framework.
        FAIL() << "no failure";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.art(), FehlerArt::KeinSchleifenblatt);
        // The sheet's error puts its own prefix before the detection's reason, so the unreadable
        // field is still named to the user.
        EXPECT_EQ(NachUtf8(meldung::fuer(f)),
                  "Kein Schleifenblatt: Feld „Tiefe t“: '3a' ist kein gültiger Gleitkommawert.");
    }
}

TEST(Schleifenblatt, quadrupoleSaysSoAndMarksItsCentreSlot)
{
    Spulenmodell fenster(Schleifenform::Rechteck, Punkt);
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, u"2000");
    fenster.setzeText(Feld::Edit_S2, u"2000");
    fenster.setzeText(Feld::Edit_N, u"3");
    // Both sheets have three turns. The quadrupole's centre slot holds the wires of both halves,
    // 2·3 = 6, while the rectangle has no such slot and its text stays empty.
    const Schleifenblatt quadrupol =
        schleifenblattFuer(rechneSchleife(fenster, Rechenart::Induktivitaet, Bauform::Quadrupol), {2025y / March / 14, 9, 5});
    EXPECT_EQ(quadrupol.bauform, Bauform::Quadrupol);
    EXPECT_EQ(NachUtf8(quadrupol.mittelschnitt), "2n = 6");
    const Schleifenblatt rechteck = schleifenblattFuer(referenzschleife(), {2025y / March / 14, 9, 5});
    EXPECT_EQ(rechteck.bauform, Bauform::Rechteck);
    EXPECT_TRUE(rechteck.mittelschnitt.empty());
}
