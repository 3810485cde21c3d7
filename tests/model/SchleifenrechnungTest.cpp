// SPDX-License-Identifier: GPL-3.0-or-later
// One loop computed from a coil window's fields as its button computes it,
// with the field computation beside: the texts in both decimal separators,
// the windows' messages, the fields that do not read.

#include "Hilfetext.h"
#include "Kanalrechnung.h"
#include "Optionstabelle.h"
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

using Werte = std::map<std::u16string, std::u16string>;  // row label → value text

// A window opened with the default wire and the loop typed in; with an n,
// "L = ?" computes it, without one the turns search.
struct Schleife {
    Spulenmodell fenster;
    Rechenart art;

    // Overwrites a field after the window was opened, so a case can replace a default such as the
    // spacing. Returns the object for chaining; callers copy it before the temporary ends.
    Schleife& mit(Feld feld, std::u16string_view text)
    {
        fenster.setzeText(feld, text);
        return *this;
    }
    // Passes no form, so the window's own shape decides: rectangle or round.
    Schleifenergebnis rechne() const { return rechneSchleife(fenster, art); }
};

// The part both shapes share: open the window, then type lead and turns. The callers add the
// measurements that belong to their shape.
Schleife oeffne(Schleifenform form, std::optional<std::u16string> n, std::u16string_view zuleitung,
                Separatoren separatoren)
{
    // An empty text is still a given n: it selects the inductance computation, which then fails on
    // reading the field. Only nullopt starts the search.
    Schleife s{Spulenmodell(form, separatoren), n ? Rechenart::Induktivitaet : Rechenart::Windungssuche};
    s.fenster.Oeffnen();
    s.fenster.setzeText(Feld::Zuleitung, zuleitung);
    if (n)
        s.fenster.setzeText(Feld::Edit_N, *n);
    return s;
}

// The chain ends in a reference to a temporary, but returning by value copies it before it is
// gone.
Schleife rechteck(std::u16string_view s1, std::u16string_view s2, std::optional<std::u16string> n,
                  std::u16string_view zuleitung = u"0", Separatoren separatoren = Punkt)
{
    return oeffne(Schleifenform::Rechteck, std::move(n), zuleitung, separatoren).mit(Feld::Edit_S1, s1).mit(Feld::Edit_S2, s2);
}

// Always in decimal point; the cases with a comma use the rectangle.
Schleife rund(std::u16string_view D, std::optional<std::u16string> n, std::u16string_view zuleitung = u"0")
{
    return oeffne(Schleifenform::Rund, std::move(n), zuleitung, Punkt).mit(Feld::SP_D, D);
}

// Keyed by label, so two rows with the same label would collapse into one. The number of rows is
// therefore checked on zeilen itself and not on this map.
Werte werteVon(const Schleifenergebnis& e)
{
    Werte werte;
    for (const Zeile& zeile : e.zeilen)
        werte[zeile.bezeichnung] = zeile.wert;
    return werte;
}

// Rows are found by the label the user sees, so a changed label fails as a missing row. The ASSERT
// leaves only this helper, and the calling test continues.
void erwarteWerte(const Schleifenergebnis& e, const Werte& werte)
{
    const Werte alle = werteVon(e);
    for (const auto& [bezeichnung, wert] : werte) {
        const auto gefunden = alle.find(bezeichnung);
        ASSERT_NE(gefunden, alle.end()) << NachUtf8(bezeichnung);
        EXPECT_EQ(NachUtf8(gefunden->second), NachUtf8(wert)) << NachUtf8(bezeichnung);
    }
}

// Gives lists that compare directly with the narrow warning texts and print readably on failure.
std::vector<std::string> utf8(const std::vector<std::u16string>& texte)
{
    std::vector<std::string> alle;
    for (const auto& t : texte)
        alle.push_back(NachUtf8(t));
    return alle;
}

// These constants are the row labels exactly as shown and serve as keys for the lookup.
const std::u16string Formel = u"Induktivität nach Formel";
const std::u16string Exakt = u"Exakte Induktivität";
const std::u16string Abweichung = u"Abweichung der Formel";
const std::u16string WindungenFormel = u"Windungen über 120 µH, Formel";
const std::u16string WindungenExakt = u"Windungen über 120 µH, exakt";
const std::u16string Spule = u"Widerstand der Spule (Ω)";
const std::u16string Gesamt = u"Widerstand mit Zuleitung (Ω)";
// The label contains a number and so follows the decimal separator. This constant fits the point
// only; the case with the comma spells out its own key.
const std::u16string Zuleitung = u"Zuleitung, geschätzt (0.66 µH/m)";
const std::u16string Detektor = u"Induktivität am Detektor";
const std::u16string Anteil = u"Anteil der Schleife";

const std::string WarnungL = "Die Induktivität liegt unter 120 µH.";
const std::string WarnungR = "Der Widerstand von Spule und Zuleitung liegt über 10 Ω.";
const std::string WarnungAnteil =
    "Die Schleife hat weniger als zwei Drittel der Induktivität am Detektor (Schleife zu Zuleitung unter 2 : 1): "
    "der Detektor wird unempfindlich.";
// Shown in a row whose value could not be computed; the row itself is still there.
const std::u16string Fehlt = u"–";

struct RechenFall {
    const char* name;
    Schleife schleife;
    Werte werte;  // the rows named; the others not checked
    // Must match completely and in order, so an empty list means that no warning may appear.
    std::vector<std::string> warnungen;
};

class Rechnungen : public testing::TestWithParam<RechenFall> {};

// Runs window values and field computation through one result. The completeness check comes first
// and prints the reason, as nothing after it is meaningful without one.
TEST_P(Rechnungen, GiveTheWindowsTextsAndTheFieldComputation)
{
    const RechenFall& fall = GetParam();
    const Schleifenergebnis e = fall.schleife.rechne();
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund());
    EXPECT_EQ(e.zeilen.size(), 10u);
    erwarteWerte(e, fall.werte);
    EXPECT_EQ(utf8(e.warnungen), fall.warnungen);
    // The spacing is taken from the window as text, so the description has to repeat it as typed:
    // with the field set to 10 it must contain "Abstand S = 10 mm".
    const std::u16string abstand = u"Abstand S = " + fall.schleife.fenster.text(Feld::Edit_DD) + u" mm";
    EXPECT_NE(e.geometrie.find(abstand), std::u16string::npos) << NachUtf8(e.geometrie);
}

// For 1000 x 2000 mm a turn is 6 m, so three turns give 18 / 28 = 0.643 Ω. The search settles on 5
// turns, 30 / 28 = 1.071 Ω, and 100 m of lead adds 200 / 28 to make 8.214 Ω. The search follows
// the formula: the round loop gets 7 turns (0.785 Ω) although 6 suffice exactly. That is why a
// searched loop can still fall short exactly, as with 139.6uH against 84.27 µH. The deviation is
// negative when the formula lies below the exact value.
INSTANTIATE_TEST_SUITE_P(
    Schleifen, Rechnungen,
    testing::Values(
        RechenFall{"rectangle_3_turns_below_120_resistance_copied", rechteck(u"1000", u"2000", u"3"),
                   {{Formel, u"67.0uH"}, {Exakt, u"67.02 µH"}, {Abweichung, u"-0.02 %"}, {WindungenFormel, u"5"},
                    {WindungenExakt, u"5"}, {Spule, u"0.643"}, {Gesamt, u"0.643"}, {Zuleitung, u"0.00 µH"},
                    {Anteil, u"100.00 %"}},
                   {WarnungL}},
        RechenFall{"rectangle_turns_searched_100_m_lead", rechteck(u"1000", u"2000", std::nullopt, u"100"),
                   {{Formel, u"169.7uH"}, {Exakt, u"169.78 µH"}, {Spule, u"1.071"}, {Gesamt, u"8.214"},
                    {Zuleitung, u"66.00 µH"}, {Detektor, u"235.78 µH"}, {Anteil, u"72.01 %"}},
                   {}},
        RechenFall{"rectangle_200_m_lead_too_resistive_and_under_2_to_1",
                   rechteck(u"1000", u"2000", std::nullopt, u"200"),
                   {{Gesamt, u"15.357"}, {Detektor, u"301.78 µH"}, {Anteil, u"56.26 %"}},
                   {WarnungR, WarnungAnteil}},
        RechenFall{"round_3_turns_formula_count_differs_from_exact", rund(u"1000", u"3"),
                   {{Formel, u"29.3uH"}, {Abweichung, u"-14.56 %"}, {WindungenFormel, u"7"}, {WindungenExakt, u"6"},
                    {Spule, u"0.337"}},
                   {WarnungL}},
        RechenFall{"round_turns_searched", rund(u"1000", std::nullopt), {{Formel, u"159.7uH"}, {Spule, u"0.785"}}, {}},
        RechenFall{"formula_above_exact_is_signed", rund(u"1000", u"8"), {{Abweichung, u"+3.04 %"}}, {}},
        RechenFall{"the_formula_is_enough_the_exact_value_not", rund(u"500", std::nullopt).mit(Feld::Edit_DD, u"10"),
                   {{Formel, u"139.6uH"}, {Exakt, u"84.27 µH"}, {WindungenExakt, u"13"}},
                   {"Die exakte Induktivität liegt unter 120 µH; erst 13 Windungen ergeben exakt mehr als 120 µH."}},
        RechenFall{"no_exact_count_up_to_1000", rechteck(u"1", u"1", std::nullopt),
                   {{WindungenFormel, u"73"}, {WindungenExakt, u"keine bis 1000"}},
                   {"Die exakte Induktivität liegt unter 120 µH; keine Windungszahl bis 1000 ergibt exakt mehr als 120 µH."}},
        RechenFall{"decimal_comma_every_value_and_the_lead_label",
                   rechteck(u"1000", u"2000", u"3", u"100", Komma),
                   {{Formel, u"67,0uH"}, {Exakt, u"67,02 µH"}, {Abweichung, u"-0,02 %"}, {Spule, u"0,643"},
                    {Gesamt, u"7,786"}, {u"Zuleitung, geschätzt (0,66 µH/m)", u"66,00 µH"}, {Anteil, u"50,38 %"}},
                   {WarnungL, WarnungAnteil}}),
    [](const testing::TestParamInfo<RechenFall>& fall) { return std::string(fall.param.name); });

struct MeldungsFall {
    const char* name;
    Schleife schleife;
    std::u16string meldung;  // the window's, as its box shows it
    // The field computation's own reason, kept apart from the window's message; empty when it has
    // none.
    std::u16string feldMeldung;
    Werte werte;
};

class Meldungen : public testing::TestWithParam<MeldungsFall> {};

// The two sources are compared separately before the combined reason, so a message that slips from
// one to the other is noticed.
TEST_P(Meldungen, AreTheWindowsAndTheFieldComputationsOwn)
{
    const MeldungsFall& fall = GetParam();
    const Schleifenergebnis e = fall.schleife.rechne();
    ASSERT_FALSE(e.lesefehler);
    EXPECT_EQ(NachUtf8(e.meldung()), NachUtf8(fall.meldung));
    EXPECT_EQ(NachUtf8(e.feldMeldung), NachUtf8(fall.feldMeldung));
    EXPECT_FALSE(e.vollstaendig());
    // The window's message takes precedence, and the field computation's reason is used only when
    // the window has none. With spacing 0 both exist and the division by zero is reported; with a
    // lead of -5 only the second one does.
    EXPECT_EQ(NachUtf8(e.grund()), NachUtf8(fall.meldung.empty() ? fall.feldMeldung : fall.meldung));
    erwarteWerte(e, fall.werte);
}

// Each case shows how far a failure reaches. 1001 turns stops the inductance but not the search,
// which still gives 5. Cross-section 0 stops only the resistances, and the detector keeps 67.02 µH
// because the lead is 0. A lead of -5 leaves the window's total at 0.643 Ω, the same as without a
// lead, while the estimate refuses it and empties its own rows.
INSTANTIATE_TEST_SUITE_P(
    Schleifen, Meldungen,
    testing::Values(
        MeldungsFall{"turns_outside_table_B_the_search_still_answers", rechteck(u"1000", u"2000", u"1001"),
                     u"Tabellen Fehler: keine Berechnung", u"Windungszahl außerhalb 1 … 1000",
                     {{Formel, Fehlt}, {Spule, Fehlt}, {Gesamt, Fehlt}, {WindungenFormel, u"5"}, {WindungenExakt, u"5"}}},
        MeldungsFall{"spacing_0", rechteck(u"1000", u"2000", u"3").mit(Feld::Edit_DD, u"0"),
                     u"Gleitkommadivision durch Null.", u"Maße müssen größer als 0 sein",
                     {{Formel, Fehlt}, {Exakt, Fehlt}, {WindungenFormel, Fehlt}}},
        MeldungsFall{"cross_section_0_the_inductance_stands_the_resistance_fails",
                     rechteck(u"1000", u"2000", u"3").mit(Feld::Quer, u"0"), u"Gleitkommadivision durch Null.", u"",
                     {{Formel, u"67.0uH"}, {Spule, Fehlt}, {Gesamt, Fehlt}, {Detektor, u"67.02 µH"}}},
        MeldungsFall{"round_wire_thicker_than_its_spacing", rund(u"1000", u"3").mit(Feld::Edit_d, u"3"),
                     u"Tabellen Fehler: keine Berechnung",
                     u"Draht dicker als der Abstand: die Windungen würden sich überlappen",
                     {{Formel, Fehlt}, {WindungenExakt, Fehlt}}},
        MeldungsFall{"small_round_loop_no_count_up_to_1000", rund(u"5", std::nullopt),
                     u"Keine Windungszahl bis 1000 ergibt mehr als 120 uH", u"",
                     {{Formel, Fehlt}, {WindungenFormel, u"keine bis 1000"}, {WindungenExakt, u"keine bis 1000"}}},
        MeldungsFall{"negative_lead_no_lead_for_the_window_refused_by_the_estimate",
                     rechteck(u"1000", u"2000", u"3", u"-5"), u"", u"Die Zuleitung darf nicht negativ sein",
                     {{Gesamt, u"0.643"}, {Zuleitung, Fehlt}, {Detektor, Fehlt}}}),
    [](const testing::TestParamInfo<MeldungsFall>& fall) { return std::string(fall.param.name); });

// A window with at least one text that does not read under the separators in force.
struct LeseFall {
    const char* name;
    Schleife schleife;
    // May differ from the separators the window was opened with, which is how a text written with
    // a comma comes to be read with the point.
    Separatoren separatoren;  // in force when the button reads
    std::u16string text;
};

class Lesefehler : public testing::TestWithParam<LeseFall> {};

TEST_P(Lesefehler, NameTheField)
{
    const LeseFall& fall = GetParam();
    // The parameter is const and shared with the framework, so the separators are changed on a
    // copy.
    Spulenmodell fenster = fall.schleife.fenster;
    // Switching the separators does not rewrite texts already in the fields: the default '0,798'
    // from a window opened with the comma stays as it is and no longer reads.
    fenster.setzeSeparatoren(fall.separatoren);
    // Computed from the changed copy; fall.schleife.rechne() would still use the old separators.
    const Schleifenergebnis e = rechneSchleife(fenster, fall.schleife.art);
    ASSERT_TRUE(e.lesefehler);
    EXPECT_EQ(NachUtf8(e.lesefehler->text(e.form)), NachUtf8(fall.text));
    EXPECT_EQ(NachUtf8(e.grund()), NachUtf8(fall.text));
    // Reading fails before anything is computed, so there are no rows, not even dashes, and below
    // no values and no warnings.
    EXPECT_TRUE(e.zeilen.empty());
    EXPECT_TRUE(!e.formel_uH && !e.exakt_uH && e.warnungen.empty());
}

// Where two fields are bad the first one read is named: S1 is empty and S2 is x, and S1 is
// reported. An empty S1 or n is an error, unlike an empty lead. Under the changed separator the
// outline and n still read, being whole numbers without a symbol, so the wire diameter is the
// first to fail.
INSTANTIATE_TEST_SUITE_P(
    Schleifen, Lesefehler,
    testing::Values(
        LeseFall{"letters_in_S2", rechteck(u"1000", u"12a", u"3"), Punkt,
                 u"Feld „Länge der Spule“ (S2): '12a' ist kein gültiger Gleitkommawert."},
        LeseFall{"S1_before_S2_as_the_buttons_read", rechteck(u"", u"x", u"3"), Punkt,
                 u"Feld „Breite der Spule“ (S1): '' ist kein gültiger Gleitkommawert."},
        LeseFall{"decimals_in_n", rechteck(u"1000", u"2000", u"2.5"), Punkt,
                 u"Feld „Anzahl Windungen“ (n): '2.5' ist kein gültiger Integerwert."},
        LeseFall{"empty_n", rechteck(u"1000", u"2000", u""), Punkt,
                 u"Feld „Anzahl Windungen“ (n): '' ist kein gültiger Integerwert."},
        LeseFall{"grouped_cross_section", rechteck(u"1000", u"2000", u"3").mit(Feld::Quer, u"1,256.640"), Punkt,
                 u"Feld „Querschnitt des Kupfers“ (F): '1,256.640' ist kein gültiger Gleitkommawert."},
        LeseFall{"lead_without_a_symbol", rechteck(u"1000", u"2000", u"3", u"-"), Punkt,
                 u"Feld „Zuleitung“: '-' ist kein gültiger Gleitkommawert."},
        LeseFall{"decimal_point_under_the_comma", rechteck(u"1000", u"2000", u"3", u"0", Komma), Punkt,
                 u"Feld „Durchmesser des Kupfers“ (d): '0,798' ist kein gültiger Gleitkommawert."},
        LeseFall{"round_diameter", rund(u".5.", u"3"), Punkt,
                 u"Feld „Durchmesser der Spule“ (D): '.5.' ist kein gültiger Gleitkommawert."}),
    [](const testing::TestParamInfo<LeseFall>& fall) { return std::string(fall.param.name); });

TEST(Schleifenrechnung, EmptyLeadReadsAsNone)
{
    // The total equals that of the coil alone, 0.643 Ω, so an empty lead counts as 0 and not as an
    // unreadable field. A lone '-' is still refused in the table above.
    const Schleifenergebnis e = rechteck(u"1000", u"2000", u"3", u"").rechne();
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund());
    EXPECT_EQ(NachUtf8(e.widerstandGesamtText), "0.643");
}

TEST(Schleifenrechnung, LeavesTheWindowAsItWas)
{
    // A details window computes beside its coil window, never in it.
    const Schleife s = rechteck(u"1000", u"2000", std::nullopt, u"100");
    // Copied before computing, as the reference for the comparison. A search with a lead is used
    // because it determines turns, inductance and resistances, which must all stay out of the
    // window's fields.
    const Spulenmodell vorher = s.fenster;
    s.rechne();
    // Walks the fields by number, which relies on Feld counting up from 0 without gaps to
    // FeldAnzahl.
    for (std::size_t i = 0; i < FeldAnzahl; ++i)
        EXPECT_EQ(NachUtf8(s.fenster.text(static_cast<Feld>(i))), NachUtf8(vorher.text(static_cast<Feld>(i))));
}

TEST(Schleifenrechnung, WarningsAreThoseOfThisResultNotOfAnEarlierOne)
{
    // The window warned for an earlier total; the same text written again
    // runs no change handler, but the result's warning is its own.
    Schleife s = rechteck(u"1000", u"2000", u"3");
    s.fenster.setzeText(Feld::R_Total, u"15.357");
    // Called by hand to bring the window into the warning state: 15.357 Ω lies above the limit of
    // 10 Ω.
    s.fenster.R_TotalChange();
    // Makes sure the stale warning really exists; without it the test would pass without proving
    // anything.
    ASSERT_TRUE(s.fenster.warnt(Warnung::Widerstand));
    // The text changes but the handler is not called here, so the window's warning remains from
    // the earlier total.
    s.fenster.setzeText(Feld::R_Total, u"0.643");
    const Schleifenergebnis e = s.rechne();
    EXPECT_FALSE(e.widerstandWarnt);
    // The loop's 67.0uH is below 120 µH, so this warning belongs to the result, and it must be the
    // only one.
    EXPECT_EQ(utf8(e.warnungen), std::vector<std::string>{WarnungL});
}

} // namespace

// The help names the texts a freshly opened coil window and a channel start
// with, in the command line's separators.
TEST(Kommandozeilenhilfe, NamesTheDefaultsTheWindowsOpenWith)
{
    // Only the outline is filled in; the remaining members stay as constructed, so the window
    // shows the defaults that the help has to name.
    Schleifeneingabe eingabe;
    eingabe.S1 = u"1000";
    eingabe.S2 = u"2000";
    const Spulenmodell fenster = tippeEin(eingabe, {u'.', u','}).fenster;
    const Kanaleingabe kanal;
    const std::string hilfe = NachUtf8(kommandozeilenhilfe());
    // Each pair holds the start of a help line up to its default, and the default as the program
    // itself holds it. Changing a default without the help, or the reverse, fails here.
    const std::pair<std::string, std::u16string> zeilen[] = {
        {"  --querschnitt F    Querschnitt des Kupfers in mm² (Vorgabe ", fenster.text(Feld::Quer)},
        {"  --abstand S        Drahtabstand in mm, Mitte zu Mitte (Vorgabe ", fenster.text(Feld::Edit_DD)},
        {"  --zuleitung m      Länge der Zuleitung in m (Vorgabe ", fenster.text(Feld::Zuleitung)},
        {"  --luecke g         Lücke zwischen den Schleifen in mm (Vorgabe ", kanal.luecke},
        {"  --schaltung A      reihe oder parallel (Vorgabe ", std::u16string(wort(kanal.schaltung))},
        {"  --wicklung W       gleich oder wechselnd (Vorgabe ", std::u16string(wort(kanal.wicklung))},
    };
    for (const auto& [anfang, vorgabe] : zeilen)
        EXPECT_NE(hilfe.find(anfang + NachUtf8(vorgabe) + ")\n"), std::string::npos) << anfang;
    // The wire diameter has no default of its own: its line must follow directly after the
    // cross-section's, as the other way to give the same wire.
    EXPECT_NE(hilfe.find("(Vorgabe 0.50)\n  --draht d          oder sein Durchmesser in mm\n"), std::string::npos);
}
