// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangular window's outline computed as a quadrupole: the field
// computation's values in the window's texts, the formula's rows empty,
// its own reasons, and the detection and the channel following the form.

#include "Erkennungsrechnung.h"
#include "Kanalrechnung.h"
#include "Schleifenrechnung.h"
#include "Separators.h"
#include "Utf.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

// A rectangular window opened with the default wire (d = 0.798 mm, S = 2 mm)
// and the outline typed in; with an n, "L = ?", without, the turns search.
struct Eingabe {
    Spulenmodell fenster;
    Rechenart art;

    // Returns the object itself so that calls chain. On a temporary the reference lives only to
    // the end of the full expression; the case tables below are fine because they copy the result
    // into their own member there.
    Eingabe& mit(Feld feld, std::u16string_view text)
    {
        fenster.setzeText(feld, text);
        return *this;
    }
    // Fixes the quadrupole form for every case built here. A test that wants another form of the
    // same loop passes fenster and art to rechneSchleife itself.
    Schleifenergebnis rechne() const { return rechneSchleife(fenster, art, Bauform::Quadrupol); }
};

// The window is opened first and typed into afterwards, so the typed texts replace what it opened
// with. Fields not named here, such as wire diameter, spacing and cross-section, keep their
// defaults until a case changes them with mit.
Eingabe quadrupol(std::u16string_view s1, std::u16string_view s2, std::optional<std::u16string_view> n,
                  std::u16string_view zuleitung = u"0", Separatoren separatoren = Punkt)
{
    // Whether n is given decides the kind of computation, not its content: only nullopt starts the
    // turns search.
    Eingabe e{Spulenmodell(Schleifenform::Rechteck, separatoren), n ? Rechenart::Induktivitaet : Rechenart::Windungssuche};
    e.fenster.Oeffnen();
    e.mit(Feld::Edit_S1, s1).mit(Feld::Edit_S2, s2).mit(Feld::Zuleitung, zuleitung);
    if (n)
        e.mit(Feld::Edit_N, *n);
    return e;
}

using Werte = std::map<Groesse, std::u16string>;

// Looks up only the rows named in werte. The ASSERT returns from this helper alone: a missing row
// skips the rest of the map, but the calling test runs on with the failure recorded.
void erwarteWerte(const Schleifenergebnis& e, const Werte& werte)
{
    for (const auto& [groesse, wert] : werte) {
        const Zeile* zeile = zeileVon(e.zeilen, groesse);
        // Without a row there is no label to print, so the failure names the Groesse by its
        // number.
        ASSERT_NE(zeile, nullptr) << static_cast<int>(groesse);
        EXPECT_EQ(NachUtf8(zeile->wert), NachUtf8(wert)) << NachUtf8(zeile->bezeichnung);
    }
}

// Converted to UTF-8 so that whole lists compare with narrow literals and a failure prints
// readable text.
std::vector<std::string> utf8(const std::vector<std::u16string>& texte)
{
    std::vector<std::string> alle;
    for (const auto& t : texte)
        alle.push_back(NachUtf8(t));
    return alle;
}

// The dash stands in a row that exists but has no value. A row that is absent altogether fails in
// erwarteWerte instead, so the two states stay apart.
const std::u16string Fehlt = u"–";
const std::string WarnungR = "Der Widerstand von Spule und Zuleitung liegt über 10 Ω.";

// No formula covers the quadrupole: whatever the loop, its rows stay empty.
void erwarteKeineFormel(const Schleifenergebnis& e)
{
    // The three formula rows must still be present, each with the dash; leaving them out would
    // fail as well.
    erwarteWerte(e, {{Groesse::InduktivitaetFormel, Fehlt}, {Groesse::Abweichung, Fehlt}, {Groesse::WindungenFormel, Fehlt}});
    EXPECT_FALSE(e.formel_uH || e.abweichung_prozent || e.windungenFormel);
    EXPECT_TRUE(e.meldungen.empty());
}

// The name becomes the end of the test's name through the generator at the end of the table, so it
// must be unique within the table and use only letters, digits and underscores.
struct RechenFall {
    const char* name;
    Eingabe eingabe;
    Werte werte;  // the rows named; the others not checked
    // Compared as a whole list, order included; an empty list therefore demands that there is no
    // warning.
    std::vector<std::string> warnungen;
};

class Quadrupolrechnungen : public testing::TestWithParam<RechenFall> {};

// An incomplete result ends the test at once and prints its own reason, since the values compared
// afterwards would only repeat that failure.
TEST_P(Quadrupolrechnungen, GiveTheFieldComputationInTheWindowsTexts)
{
    const RechenFall& fall = GetParam();
    const Schleifenergebnis e = fall.eingabe.rechne();
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund());
    EXPECT_EQ(e.bauform, Bauform::Quadrupol);
    // The count stays at ten although the formula's rows hold no value.
    EXPECT_EQ(e.zeilen.size(), 10u);
    erwarteKeineFormel(e);
    // Worked for the first case: a turn takes 2·2 + 4·2 = 12 m, three turns 36 m, and 36 /
    // (56·0.5) = 1.286 Ω. The lead adds 100 / 28 = 3.571 Ω, which makes 4.857 Ω. Its inductance is
    // 50·0.66 = 33.00 µH, so the detector sees 170.49 + 33.00 = 203.49 µH, of which the loop is
    // 83.78 %.
    erwarteWerte(e, fall.werte);
    // With 250 m of lead the total is 1.286 + 500 / 28 = 19.143 Ω, above 10 Ω, and the loop's
    // share is 170.49 / 335.49, about 51 % and below two thirds. Both warnings are due, the
    // resistance first.
    EXPECT_EQ(utf8(e.warnungen), fall.warnungen);
}

// Wire per turn 2·S1 + 4·S2; 0.5 mm² of copper at 56 m/(Ω·mm²), the lead out and back.
INSTANTIATE_TEST_SUITE_P(
    Quadrupol, Quadrupolrechnungen,
    testing::Values(
        RechenFall{"square_2000_3_turns_50_m_lead", quadrupol(u"2000", u"2000", u"3", u"50"),
                   {{Groesse::InduktivitaetExakt, u"170.49 µH"}, {Groesse::WindungenExakt, u"3"},
                    {Groesse::WiderstandSpule, u"1.286"}, {Groesse::WiderstandGesamt, u"4.857"},
                    {Groesse::InduktivitaetZuleitung, u"33.00 µH"}, {Groesse::InduktivitaetDetektor, u"203.49 µH"},
                    {Groesse::Schleifenanteil, u"83.78 %"}},
                   {}},
        RechenFall{"long_1800_by_6000_3_turns", quadrupol(u"1800", u"6000", u"3"),
                   {{Groesse::InduktivitaetExakt, u"433.24 µH"}, {Groesse::WiderstandSpule, u"2.957"},
                    {Groesse::WiderstandGesamt, u"2.957"}, {Groesse::Schleifenanteil, u"100.00 %"}},
                   {}},
        RechenFall{"turns_searched_exactly", quadrupol(u"2000", u"2000", std::nullopt),
                   {{Groesse::InduktivitaetExakt, u"170.49 µH"}, {Groesse::WindungenExakt, u"3"},
                    {Groesse::WiderstandSpule, u"1.286"}},
                   {}},
        RechenFall{"one_turn_under_120_names_the_exact_count", quadrupol(u"2000", u"2000", u"1"),
                   {{Groesse::WindungenExakt, u"3"}, {Groesse::WiderstandSpule, u"0.429"}},
                   {"Die exakte Induktivität liegt unter 120 µH; erst 3 Windungen ergeben exakt mehr als 120 µH."}},
        RechenFall{"long_lead_warns_of_the_resistance_by_the_windows_rule", quadrupol(u"2000", u"2000", u"3", u"250"),
                   {{Groesse::WiderstandGesamt, u"19.143"}},
                   {WarnungR,
                    "Die Schleife hat weniger als zwei Drittel der Induktivität am Detektor (Schleife zu Zuleitung "
                    "unter 2 : 1): der Detektor wird unempfindlich."}},
        RechenFall{"decimal_comma", quadrupol(u"2000", u"2000", u"3", u"50", Komma),
                   {{Groesse::InduktivitaetExakt, u"170,49 µH"}, {Groesse::WiderstandGesamt, u"4,857"},
                    {Groesse::Schleifenanteil, u"83,78 %"}},
                   {}},
        // d/S = 0.005 lies outside the formulas' correction table, which
        // binds the rectangle's window and not the quadrupole.
        RechenFall{"thin_wire_outside_the_formulas_table", quadrupol(u"2000", u"2000", u"3").mit(Feld::Edit_d, u"0.01"),
                   {{Groesse::WindungenExakt, u"3"}}, {}}),
    [](const testing::TestParamInfo<RechenFall>& fall) { return std::string(fall.param.name); });

// A loop whose fields all read as numbers but whose computation gives a reason instead of a
// complete result.
struct GrundFall {
    const char* name;
    Eingabe eingabe;
    std::u16string grund;
    // Rows checked in spite of the refusal: a reason may empty some rows and leave others
    // standing.
    Werte werte;
};

class Quadrupolgruende : public testing::TestWithParam<GrundFall> {};

// The missing lesefehler is asserted first, because grund also reports unreadable fields and this
// test is about reasons that arise after reading.
TEST_P(Quadrupolgruende, AreTheFieldComputationsOwn)
{
    const GrundFall& fall = GetParam();
    const Schleifenergebnis e = fall.eingabe.rechne();
    ASSERT_FALSE(e.lesefehler);
    EXPECT_FALSE(e.vollstaendig());
    EXPECT_EQ(NachUtf8(e.grund()), NachUtf8(fall.grund));
    // Also requires meldungen to be empty, so the reason compared above does not come from the
    // window's messages.
    erwarteKeineFormel(e);
    erwarteWerte(e, fall.werte);
}

// A refusal reaches only what depends on the bad value. Cross-section 0 empties the resistances
// and keeps 170.49 µH; 1001 turns empties inductance and resistance, yet the separate search still
// names 3. With S1 = 1 mm each half is 0.5 mm wide, less than the 0.798 mm wire. A search that
// finds no count is a refusal, whereas a given count below 120 µH is only a warning in the table
// above.
INSTANTIATE_TEST_SUITE_P(
    Quadrupol, Quadrupolgruende,
    testing::Values(
        GrundFall{"cross_section_0_the_inductance_stands", quadrupol(u"2000", u"2000", u"3").mit(Feld::Quer, u"0"),
                  u"Der Querschnitt des Kupfers F ist 0 mm²; für den Widerstand muss er größer als 0 sein",
                  {{Groesse::InduktivitaetExakt, u"170.49 µH"}, {Groesse::WiderstandSpule, Fehlt},
                   {Groesse::WiderstandGesamt, Fehlt}}},
        GrundFall{"negative_cross_section_gives_no_negative_resistance",
                  quadrupol(u"2000", u"2000", u"3").mit(Feld::Quer, u"-0.5"),
                  u"Der Querschnitt des Kupfers F ist -0.5 mm²; für den Widerstand muss er größer als 0 sein",
                  {{Groesse::WiderstandSpule, Fehlt}}},
        GrundFall{"turns_outside_1_to_1000_no_wire_either", quadrupol(u"2000", u"2000", u"1001"),
                  u"Windungszahl außerhalb 1 … 1000",
                  {{Groesse::InduktivitaetExakt, Fehlt}, {Groesse::WindungenExakt, u"3"},
                   {Groesse::WiderstandSpule, Fehlt}}},
        GrundFall{"halves_no_wider_than_the_wire", quadrupol(u"1", u"2000", u"3"),
                  u"Draht dicker als die Schleife", {{Groesse::WiderstandSpule, Fehlt}}},
        GrundFall{"search_finds_no_count_up_to_1000", quadrupol(u"2", u"2", std::nullopt).mit(Feld::Edit_d, u"0.1").mit(Feld::Edit_DD, u"0.2"),
                  u"Die exakte Induktivität liegt unter 120 µH; keine Windungszahl bis 1000 ergibt exakt mehr als "
                  u"120 µH.",
                  {{Groesse::WindungenExakt, u"keine bis 1000"}, {Groesse::InduktivitaetExakt, Fehlt}}}),
    [](const testing::TestParamInfo<GrundFall>& fall) { return std::string(fall.param.name); });

TEST(Quadrupolrechnung, NamesTheFieldThatDoesNotReadInTheWindowsOrder)
{
    // The second case has two unreadable fields, n = 2.5 and the cross-section x. Naming n shows
    // that it is read first and that reading stops at the first failure.
    const std::pair<Eingabe, std::string> faelle[] = {
        {quadrupol(u"2000", u"12a", u"3"), "Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert."},
        {quadrupol(u"2000", u"2000", u"2.5").mit(Feld::Quer, u"x"),
         "Feld „Anzahl Windungen“ (n): '2.5' ist kein gültiger Integerwert."},
        {quadrupol(u"2000", u"2000", u"3", u"-"), "Feld „Zuleitung“: '-' ist kein gültiger Gleitkommawert."},
    };
    for (const auto& [eingabe, text] : faelle) {
        const Schleifenergebnis e = eingabe.rechne();
        ASSERT_TRUE(e.lesefehler) << text;
        EXPECT_EQ(NachUtf8(e.grund()), text);
        // An unreadable field leaves no rows at all, unlike a refused computation, whose rows
        // remain with dashes.
        EXPECT_TRUE(e.zeilen.empty());
    }
}

TEST(Quadrupolrechnung, SaysItsFormAndTheDoubledCentreSlot)
{
    const Schleifenergebnis e = quadrupol(u"2000", u"2000", u"3").rechne();
    // Each half has three turns and both run through the centre slot, hence 2·3 = 6 wires. Only
    // this part of the sentence is searched for, so the rest of the description may change freely.
    EXPECT_NE(NachUtf8(e.geometrie).find("als Quadrupol: zwei Hälften gegensinnig gewickelt, im Mittelschlitz 6 Drähte"),
              std::string::npos)
        << NachUtf8(e.geometrie);
}

// Asking for a quadrupole on a round window is no error: the result reports the round form and
// fills the formula's row, which a quadrupole leaves empty.
TEST(Quadrupolrechnung, ARoundWindowHasNoQuadrupole)
{
    Spulenmodell rund(Schleifenform::Rund, Punkt);
    rund.Oeffnen();
    rund.setzeText(Feld::SP_D, u"1000");
    rund.setzeText(Feld::Edit_N, u"3");
    const Schleifenergebnis e = rechneSchleife(rund, Rechenart::Induktivitaet, Bauform::Quadrupol);
    EXPECT_EQ(e.bauform, Bauform::Rund);
    // Must stay an ASSERT, because the next line dereferences the same lookup.
    ASSERT_NE(zeileVon(e.zeilen, Groesse::InduktivitaetFormel), nullptr);
    EXPECT_EQ(NachUtf8(zeileVon(e.zeilen, Groesse::InduktivitaetFormel)->wert), "29.3uH");
}

// The detection of the example: the wheel over the centre slot of
// the quadrupole against the same wheel over a slot of the rectangle.
TEST(Quadrupolrechnung, DetectionFollowsTheForm)
{
    const Erkennungseingabe eingabe = erkennungseingabe(Punkt);
    const Eingabe schleife = quadrupol(u"2000", u"2000", u"3", u"50");
    // The detection receives the form with the loop's result and not as an argument of its own;
    // the check on q.schleife.form pins that it is carried through.
    const Erkennungsergebnis q = rechneErkennung(schleife.rechne(), eingabe);
    ASSERT_TRUE(q.vollstaendig()) << NachUtf8(q.grund);
    EXPECT_EQ(q.schleife.form, Bauform::Quadrupol);
    // This is the loop with its lead, 170.49 + 33.00 µH, and not the loop alone.
    EXPECT_EQ(NachUtf8(q.zeile(Erkennungswert::Detektor)->text), "203.49 µH");
    EXPECT_EQ(NachUtf8(q.zeile(Erkennungswert::RadGroesste)->text), "0.400 %");
    EXPECT_EQ(NachUtf8(q.zeile(Erkennungswert::RadDeltaLAmSchlitz)->text), "-0.181 µH");

    // The same window and kind of computation without a form argument, which gives the rectangle.
    // Only the form differs between the two detections, so the different values come from it.
    const Erkennungsergebnis r = rechneErkennung(rechneSchleife(schleife.fenster, schleife.art), eingabe);
    ASSERT_TRUE(r.vollstaendig()) << NachUtf8(r.grund);
    EXPECT_EQ(r.schleife.form, Bauform::Rechteck);
    EXPECT_EQ(NachUtf8(r.zeile(Erkennungswert::RadAmSchlitz)->text), "0.177 %");
}

TEST(Quadrupolrechnung, TheChannelRefusesIt)
{
    // The loop itself computes, as the cases above show with the same outline, and the channel's
    // input is left at its defaults; what is refused is the form.
    const Kanalergebnis k = rechneKanal(quadrupol(u"2000", u"2000", u"3").rechne(), Kanaleingabe{});
    EXPECT_FALSE(k.vollstaendig());
    EXPECT_EQ(NachUtf8(k.grund), "Der Detektorkanal rechnet nur mit rechteckigen Schleifen.");
}

} // namespace
