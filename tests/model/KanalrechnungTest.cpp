// SPDX-License-Identifier: GPL-3.0-or-later
// The detector channel of a coil window's loop: its texts in both decimal
// separators, its warnings at their limits, and every reason it gives
// instead of values.

#include "FehlerTestSupport.h"
#include "Kanalrechnung.h"
#include "Meldungen.h"
#include "Separators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

// A rectangular window opened with the default wire (0.798 mm at 2 mm),
// the loop typed in, computed as its "L = ?" computes it.
Schleifenergebnis schleife(std::u16string_view s1, std::u16string_view s2, std::u16string_view n,
                           std::u16string_view zuleitung = u"0", Separatoren separatoren = Punkt)
{
    // The separators given here travel with the loop's result: the channel later reads its own
    // inputs and writes its texts by them. The lead is always typed, so a call without one gets
    // the bare loop.
    Spulenmodell fenster(Schleifenform::Rechteck, separatoren);
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, s1);
    fenster.setzeText(Feld::Edit_S2, s2);
    fenster.setzeText(Feld::Edit_N, n);
    fenster.setzeText(Feld::Zuleitung, zuleitung);
    return rechneSchleife(fenster, Rechenart::Induktivitaet);
}

// Takes count and gap as texts and copies them unread, so a case can pass input that is no number.
// Unless told otherwise the loops are in series and wound alike.
Kanaleingabe kanal(std::u16string_view schleifen, std::u16string_view luecke, Schaltung schaltung = Schaltung::Reihe,
                   Wicklung wicklung = Wicklung::Gleich)
{
    return {std::u16string(schleifen), std::u16string(luecke), schaltung, wicklung};
}

using Werte = std::map<std::string, std::string>;  // row label → value text, UTF-8

// Keyed by label, so two rows with the same label would merge into one. The reference test
// therefore checks the row count on the result itself, not on this map.
Werte werteVon(const Kanalergebnis& e)
{
    Werte werte;
    for (const Zeile& zeile : e.zeilen)
        werte[NachUtf8(zeile.bezeichnung)] = NachUtf8(zeile.wert);
    return werte;
}

std::vector<std::string> utf8(const std::vector<std::u16string>& texte)
{
    std::vector<std::string> alle;
    for (const auto& t : texte)
        alle.push_back(NachUtf8(t));
    return alle;
}

// The rows a warning is about, by label.
std::vector<std::string> roteZeilen(const Kanalergebnis& e)
{
    std::vector<std::string> rot;
    // zeilen and zeileWarnt run in parallel, one flag per row. at() throws if the flags are too
    // few, which fails the test instead of reading past the end.
    for (std::size_t i = 0; i < e.zeilen.size(); ++i)
        if (e.zeileWarnt.at(i))
            rot.push_back(NachUtf8(e.zeilen[i].bezeichnung));
    return rot;
}

} // namespace

// --- the reference channels ---------------------------------------------------

namespace {

// The expected rows may be a selection; the separate count catches a row that was added or lost
// outside it.
struct ReferenzFall {
    const char* name;
    Separatoren separatoren;
    std::u16string_view zuleitung;
    Kanaleingabe eingabe;
    Werte werte;  // the rows that must be there, with their texts; no others for the row count
    std::size_t zeilen;
};

class KanalReferenz : public testing::TestWithParam<ReferenzFall> {};

} // namespace

TEST_P(KanalReferenz, ShowsTheReferenceFiguresAsTexts)
{
    const auto& f = GetParam();
    // The same loop of 2000 × 2000 mm and three turns serves every case; just the lead, the
    // separators and the channel inputs vary.
    const Kanalergebnis e = rechneKanal(schleife(u"2000", u"2000", u"3", f.zuleitung, f.separatoren), f.eingabe);
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund);
    EXPECT_TRUE(e.grund.empty());
    EXPECT_EQ(e.zeilen.size(), f.zeilen);
    EXPECT_EQ(e.zeileWarnt.size(), e.zeilen.size());
    const Werte alle = werteVon(e);
    for (const auto& [bezeichnung, wert] : f.werte) {
        const auto gefunden = alle.find(bezeichnung);
        // Ends the test on a missing label, so the iterator is not dereferenced at the end of the
        // map.
        ASSERT_NE(gefunden, alle.end()) << bezeichnung;
        EXPECT_EQ(gefunden->second, wert) << bezeichnung;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kanalrechnung, KanalReferenz,
    testing::Values(
        ReferenzFall{"two_in_series",
                     Punkt,
                     u"0",
                     kanal(u"2", u"1000"),
                     {{"Induktivität einer Schleife", "95.06 µH"},
                      {"Gegeninduktivität benachbarter Schleifen", "-0.792 µH"},
                      {"Kopplung benachbarter Schleifen", "-0.83 %"},
                      {"Schleifen zusammen (in Reihe)", "188.53 µH"},
                      {"Zuleitung, geschätzt (0.66 µH/m)", "0.00 µH"},
                      {"Induktivität am Detektor", "188.53 µH"},
                      {"Empfindlichkeit Schleife 1", "50.42 %"},
                      {"Empfindlichkeit Schleife 2", "50.42 %"},
                      {"Widerstand mit Zuleitung (Ω)", "1.714"}},
                     9},
        ReferenzFall{"two_wound_alternately",
                     Punkt,
                     u"0",
                     kanal(u"2", u"1000", Schaltung::Reihe, Wicklung::Wechselnd),
                     {{"Gegeninduktivität benachbarter Schleifen", "0.792 µH"},
                      {"Kopplung benachbarter Schleifen", "0.83 %"},
                      {"Induktivität am Detektor", "191.70 µH"}},
                     9},
        ReferenzFall{"four_in_series_with_lead",
                     Punkt,
                     u"100",
                     kanal(u"4", u"1000"),
                     {{"Zuleitung, geschätzt (0.66 µH/m)", "66.00 µH"},
                      {"Induktivität am Detektor", "441.15 µH"},
                      {"Empfindlichkeit Schleife 1", "21.55 %"},
                      {"Empfindlichkeit Schleife 2", "21.55 %"},
                      {"Empfindlichkeit Schleife 3", "21.55 %"},
                      {"Empfindlichkeit Schleife 4", "21.55 %"}},
                     11},
        ReferenzFall{"four_in_parallel_with_lead",
                     Punkt,
                     u"100",
                     kanal(u"4", u"1000", Schaltung::Parallel),
                     {{"Schleifen zusammen (parallel)", "23.45 µH"},
                      {"Induktivität am Detektor", "89.45 µH"},
                      {"Empfindlichkeit Schleife 1", "6.59 %"},
                      {"Empfindlichkeit Schleife 2", "6.70 %"},
                      {"Empfindlichkeit Schleife 3", "6.70 %"},
                      {"Empfindlichkeit Schleife 4", "6.59 %"}},
                     11},
        ReferenzFall{"decimal_comma",
                     Komma,
                     u"100",
                     kanal(u"4", u"1000,0", Schaltung::Parallel),
                     {{"Induktivität einer Schleife", "95,06 µH"},
                      {"Gegeninduktivität benachbarter Schleifen", "-0,792 µH"},
                      {"Zuleitung, geschätzt (0,66 µH/m)", "66,00 µH"},
                      {"Induktivität am Detektor", "89,45 µH"},
                      {"Empfindlichkeit Schleife 1", "6,59 %"}},
                     11},
        ReferenzFall{"one_loop_is_the_loop_on_its_lead",
                     Punkt,
                     u"100",
                     kanal(u"1", u"1000", Schaltung::Parallel),
                     {{"Induktivität einer Schleife", "95.06 µH"},
                      {"Induktivität am Detektor", "161.06 µH"},
                      {"Empfindlichkeit Schleife 1", "59.02 %"}},
                     5}),
    ByName{});

TEST(Kanalrechnung, TellsTheLoopTheInputsAndWhatIsAssumed)
{
    // Takes the parallel and alternating choices, not the defaults of kanal(), so that their
    // wording is seen in the echoed inputs. The comma of the loop must also reach the wire's 0,798
    // mm and the lead's 0,66 µH/m.
    const Kanalergebnis e =
        rechneKanal(schleife(u"2000", u"2000", u"3", u"100", Komma), kanal(u"4", u"1000", Schaltung::Parallel, Wicklung::Wechselnd));
    EXPECT_EQ(NachUtf8(e.schleife),
              "Jede Schleife 2000 × 2000 mm, 3 Windungen Kupferdraht d = 0,798 mm im Abstand S = 2 mm; Zuleitung 100 m.");
    const std::vector<Zeile> eingaben{{Groesse::Schleifen, u"Anzahl der Schleifen", u"4"},
                                      {Groesse::Luecke, u"Lücke zwischen den Schleifen (mm)", u"1000"},
                                      {Groesse::Schaltung, u"Schaltung", u"parallel"},
                                      {Groesse::Wicklung, u"Wicklung", u"wechselnd (Nachbarn gegensinnig)"}};
    // Compares quantity, label and text of each input as well as their order.
    EXPECT_EQ(e.eingaben, eingaben);
    // Searches for two statements instead of comparing the whole explanation, so its other
    // sentences can change without touching this test.
    EXPECT_NE(e.erlaeuterung.find(u"Üblicher Abstimmbereich von Detektoren: 50 … 1000 µH."), std::u16string::npos);
    EXPECT_NE(e.erlaeuterung.find(u"0,66 µH/m"), std::u16string::npos);
}

// --- warnings -----------------------------------------------------------------

TEST(Kanalrechnung, WarnsUnderAThirdAndOutsideTheTuningRangeOnlyBeyondTheLimits)
{
    // The limit is the double nearest to a third and still counts as enough; nextafter gives the
    // very next smaller double, which is already too small. This pins the comparison as a strict
    // one.
    const double drittel = 1.0 / 3;
    EXPECT_FALSE(empfindlichkeitZuKlein(drittel));
    EXPECT_TRUE(empfindlichkeitZuKlein(std::nextafter(drittel, 0.0)));
    EXPECT_FALSE(empfindlichkeitZuKlein(1.0));
    // Both ends of the tuning range belong to it. The neighbouring doubles, just under 50 and just
    // over 1000, are the first ones outside.
    for (const double grenze : {50.0, 1000.0})
        EXPECT_FALSE(ausserhalbAbstimmbereich(grenze)) << grenze;
    EXPECT_TRUE(ausserhalbAbstimmbereich(std::nextafter(50.0, 0.0)));
    EXPECT_TRUE(ausserhalbAbstimmbereich(std::nextafter(1000.0, 2000.0)));
    EXPECT_FALSE(ausserhalbAbstimmbereich(120.0));
}

namespace {

// Ties the words to the marks: warnungen are the messages in order, rot the labels of the rows
// they concern. One message can mark several rows, as the sensitivity warning does for each loop.
struct WarnungsFall {
    const char* name;
    std::u16string_view s1, s2, n, zuleitung;
    Kanaleingabe eingabe;
    std::vector<std::u16string_view> warnungen;
    std::vector<std::string> rot;
};

class KanalWarnung : public testing::TestWithParam<WarnungsFall> {};

} // namespace

TEST_P(KanalWarnung, WarnsInWordsAndMarksTheRows)
{
    const auto& f = GetParam();
    const Kanalergebnis e = rechneKanal(schleife(f.s1, f.s2, f.n, f.zuleitung), f.eingabe);
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund);
    // Copied into owning strings because utf8() takes those, while the case holds views of the
    // message constants.
    std::vector<std::u16string> warnungen(f.warnungen.begin(), f.warnungen.end());
    EXPECT_EQ(utf8(e.warnungen), utf8(warnungen));
    // An exact comparison, so a row marked without cause fails just like one left unmarked.
    EXPECT_EQ(roteZeilen(e), f.rot);
}

// Three turns give 95.06 µH, and two, going roughly with the square of the turns, fall under 50.
// Three loops alike total about 285.2 - 3.2 = 282 µH, so each keeps 33.7 %; wound alternately it
// is about 288.3 µH and 33.0 %, just under a third. In the last case the lead's 99 µH raises four
// loops from 375.15 to 474.15 µH, a share of 20 %, so the sensitivity warning joins the one about
// resistance. That total is still within the tuning range, which therefore stays silent.
INSTANTIATE_TEST_SUITE_P(
    Kanalrechnung, KanalWarnung,
    testing::Values(
        WarnungsFall{"none_for_one_loop_alone", u"2000", u"2000", u"3", u"0", kanal(u"1", u"1000"), {}, {}},
        // One loop of two turns alone is too little for a detector.
        WarnungsFall{"under_the_tuning_range",
                     u"2000",
                     u"2000",
                     u"2",
                     u"0",
                     kanal(u"1", u"1000"),
                     {meldung::WarnungAbstimmbereich},
                     {"Induktivität am Detektor"}},
        WarnungsFall{"over_the_tuning_range",
                     u"2000",
                     u"6000",
                     u"5",
                     u"0",
                     kanal(u"2", u"1000"),
                     {meldung::WarnungAbstimmbereich},
                     {"Induktivität am Detektor"}},
        // Three loops in series: wound alike their mutual inductance lowers
        // the whole and each keeps a little more than a third; wound
        // alternately it raises the whole, and each keeps less.
        WarnungsFall{"three_alike_just_over_a_third", u"2000", u"2000", u"3", u"0", kanal(u"3", u"1000"), {}, {}},
        WarnungsFall{"three_alternating_just_under_a_third",
                     u"2000",
                     u"2000",
                     u"3",
                     u"0",
                     kanal(u"3", u"1000", Schaltung::Reihe, Wicklung::Wechselnd),
                     {meldung::WarnungEmpfindlichkeit},
                     {"Empfindlichkeit Schleife 1", "Empfindlichkeit Schleife 2", "Empfindlichkeit Schleife 3"}},
        // Four loops of 24 m of wire in series and 2 × 150 m of lead, 0.5 mm².
        WarnungsFall{"resistance_over_10_ohm",
                     u"2000",
                     u"2000",
                     u"3",
                     u"150",
                     kanal(u"4", u"1000"),
                     {meldung::WarnungEmpfindlichkeit, meldung::WarnungKanalWiderstand},
                     {"Empfindlichkeit Schleife 1", "Empfindlichkeit Schleife 2", "Empfindlichkeit Schleife 3",
                      "Empfindlichkeit Schleife 4", "Widerstand mit Zuleitung (Ω)"}}),
    ByName{});

// --- reasons instead of values ------------------------------------------------

namespace {

// Holds a loop already computed, so schleife() and rund() run while the parameters are built,
// before a test body starts. A loop that failed is a valid value here: its reason is part of what
// is tested.
struct GrundFall {
    const char* name;
    Schleifenergebnis schleife;
    Kanaleingabe eingabe;
    const char* grund;
};

class KanalGrundTest : public testing::TestWithParam<GrundFall> {};

// The loop is computed in the same way as the rectangular ones, with a diameter in place of two
// sides. It is there to be refused by the channel for its shape.
Schleifenergebnis rund()
{
    Spulenmodell fenster(Schleifenform::Rund, Punkt);
    fenster.Oeffnen();
    fenster.setzeText(Feld::SP_D, u"1000");
    fenster.setzeText(Feld::Edit_N, u"3");
    return rechneSchleife(fenster, Rechenart::Induktivitaet);
}

} // namespace

TEST_P(KanalGrundTest, GivesTheReasonAndNoValues)
{
    const auto& f = GetParam();
    const Kanalergebnis e = rechneKanal(f.schleife, f.eingabe);
    // A reason excludes values: the rows and warnings must be empty, so nothing half computed can
    // be shown beside it.
    EXPECT_FALSE(e.vollstaendig());
    EXPECT_EQ(NachUtf8(e.grund), f.grund);
    EXPECT_TRUE(e.zeilen.empty());
    EXPECT_TRUE(e.warnungen.empty());
}

// The order of the checks shows where two things are wrong: with a side of 12a and a count of x,
// the loop's field is the one named. A gap of 0 has its own message, while 0.797 is positive but
// narrower than the wire's 0.798 mm. The gap is read with the loop's separators, so 0,5 is a
// number under the comma and 1000.5 is not. A loop refused for 1001 turns passes its own reason
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kanalrechnung, KanalGrundTest,
    testing::Values(
        GrundFall{"no_loop", schleife(u"2000", u"2000", u"3"), kanal(u"0", u"1000"), "Schleifenzahl außerhalb 1 … 4"},
        GrundFall{"five_loops", schleife(u"2000", u"2000", u"3"), kanal(u"5", u"1000"), "Schleifenzahl außerhalb 1 … 4"},
        GrundFall{"no_gap", schleife(u"2000", u"2000", u"3"), kanal(u"2", u"0"), "Die Lücke muss größer als 0 sein"},
        GrundFall{"gap_under_the_wire", schleife(u"2000", u"2000", u"3"), kanal(u"2", u"0.797"),
                  "Lücke schmaler als der Draht: die Schleifen würden sich berühren"},
        GrundFall{"gap_under_the_wire_with_a_comma", schleife(u"2000", u"2000", u"3", u"0", Komma), kanal(u"2", u"0,5"),
                  "Lücke schmaler als der Draht: die Schleifen würden sich berühren"},
        GrundFall{"count_with_decimals", schleife(u"2000", u"2000", u"3"), kanal(u"2.5", u"1000"),
                  "Feld „Anzahl der Schleifen“: '2.5' ist kein gültiger Integerwert."},
        GrundFall{"gap_not_a_number", schleife(u"2000", u"2000", u"3"), kanal(u"2", u"1a"),
                  "Feld „Lücke zwischen den Schleifen“: '1a' ist kein gültiger Gleitkommawert."},
        GrundFall{"gap_empty", schleife(u"2000", u"2000", u"3"), kanal(u"2", u""),
                  "Feld „Lücke zwischen den Schleifen“: '' ist kein gültiger Gleitkommawert."},
        GrundFall{"point_under_the_comma", schleife(u"2000", u"2000", u"3", u"0", Komma), kanal(u"2", u"1000.5"),
                  "Feld „Lücke zwischen den Schleifen“: '1000.5' ist kein gültiger Gleitkommawert."},
        GrundFall{"loop_field_first", schleife(u"2000", u"12a", u"3"), kanal(u"x", u"1000"),
                  "Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert."},
        GrundFall{"loop_refused", schleife(u"2000", u"2000", u"1001"), kanal(u"2", u"1000"),
                  "Windungszahl außerhalb 1 … 1000"},
        GrundFall{"round_loop", rund(), kanal(u"2", u"1000"),
                  "Der Detektorkanal rechnet nur mit rechteckigen Schleifen."}),
    ByName{});
