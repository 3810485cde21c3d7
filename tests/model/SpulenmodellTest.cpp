// SPDX-License-Identifier: GPL-3.0-or-later
// The coil window model driven as a user drives a coil window: fields
// typed, buttons pressed, keys released. Each scenario checks every step
// the last handler took, in order: the fields written, the warnings, the
// boxes and what a screen reader is told.

#include "Meldungen.h"
#include "Separators.h"
#include "Spulenmodell.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace tarvel;

namespace tarvel {
// Readable failures: each step as one line.
void PrintTo(const Geschrieben& w, std::ostream* aus)
{
    *aus << NachUtf8(name(w.feld)) << " := \"" << NachUtf8(w.text) << '"';
}
// gtest finds a PrintTo overload through the namespace of the argument's type, so these functions
// have to stay in tarvel. Moved into the unnamed namespace below, they would no longer be found
// for a failing comparison.
void PrintTo(const Gewarnt& w, std::ostream* aus)
{
    *aus << (w.warnung == Warnung::Induktivitaet ? "inductance" : "resistance") << (w.an ? " warns" : " normal");
}
void PrintTo(const Gemeldet& w, std::ostream* aus)
{
    *aus << "box " << NachUtf8(w.meldung.titel()) << ": " << NachUtf8(w.meldung.text);
}
void PrintTo(const Angesagt& w, std::ostream* aus)
{
    *aus << "announced: " << NachUtf8(w.satz);
}
void PrintTo(const Gezeigt& w, std::ostream* aus)
{
    *aus << (w.sichtbar ? "shown" : "hidden");
}
} // namespace tarvel

namespace {

// The helpers from here to sagt each build one kind of step and let it convert to Wirkung, so an
// expected list reads in the order in which the handler acts. The text is copied into the step,
// which therefore does not depend on the caller's view.
Wirkung schreibt(Feld feld, std::u16string_view text)
{
    return Geschrieben{feld, std::u16string(text)};
}
Wirkung warnt(Warnung warnung, bool an)
{
    return Gewarnt{warnung, an};
}
// Differs from bericht only in the Meldungsart. The scenarios use box for the fixed sentences from
// meldung and bericht for failed conversions, overflow and division by zero.
Wirkung box(std::u16string_view text)
{
    return Gemeldet{{Meldungsart::Fehlermeldung, std::u16string(text)}};
}
Wirkung bericht(std::u16string_view text)
{
    return Gemeldet{{Meldungsart::Fehlerbericht, std::u16string(text)}};
}
Wirkung sagt(std::u16string_view satz)
{
    return Angesagt{std::u16string(satz)};
}

using Schritt = std::function<Wirkungen(Spulenmodell&)>;

// Sets the text and then releases the key, as one step. Only what KeyUp returns counts as the
// step's effects; the typed text itself does not appear in the expected list.
Schritt tippe(Feld feld, std::u16string_view text)
{
    // The lambda owns a string because the step runs long after the view passed to tippe may have
    // ended.
    return [feld, text = std::u16string(text)](Spulenmodell& m) {
        m.setzeText(feld, text);
        return m.KeyUp(feld);
    };
}
// Fills a field without running its key handler, so nothing derived from it is updated. It returns
// no effects, which makes it a preparation for a later step and not a useful last one.
Schritt setze(Feld feld, std::u16string_view text)
{
    return [feld, text = std::u16string(text)](Spulenmodell& m) {
        m.setzeText(feld, text);
        return Wirkungen{};
    };
}
const Schritt Oeffnen = [](Spulenmodell& m) { return m.Oeffnen(); };
const Schritt LGleich = [](Spulenmodell& m) { return m.BerechnenClick(); };
const Schritt NGleich = [](Spulenmodell& m) { return m.Berechne_NClick(); };

// The installer's examples: a 1000 x 2000 mm rectangle, a round loop of
// 1000 mm, with the default wire.
std::vector<Schritt> rechteckBeispiel(std::u16string_view zuleitung = u"0")
{
    // Opening has to come first: it writes 0 into the lead field, as the first scenario shows, and
    // would wipe out a lead set before it.
    return {Oeffnen, setze(Feld::Edit_S1, u"1000"), setze(Feld::Edit_S2, u"2000"), setze(Feld::Zuleitung, zuleitung)};
}
std::vector<Schritt> rundBeispiel()
{
    return {Oeffnen, setze(Feld::SP_D, u"1000")};
}
// Takes the first list by value and appends to that copy, so an example can be extended in place
// inside a Szenario.
std::vector<Schritt> und(std::vector<Schritt> vorher, std::initializer_list<Schritt> danach)
{
    vorher.insert(vorher.end(), danach);
    return vorher;
}

// One run of the model: build it for a shape and a pair of separators, perform the steps in order,
// then compare the effects of the last one. The name also becomes the gtest case name, so it may
// hold only letters, digits and underscores and must be unique within its suite.
struct Szenario {
    const char* name;
    Schleifenform form;
    Separatoren separatoren;
    std::vector<Schritt> schritte;
    // A write that leaves a field's text as it was is not listed: opening lists the lead only in
    // the scenario that put 7 there before. Warnings are listed even when their state stays the
    // same.
    Wirkungen letzte;  // what the last step did, every step of it
    std::vector<std::pair<Feld, std::u16string>> texte = {};  // afterwards
};

class Szenarien : public testing::TestWithParam<Szenario> {};

// Effects of earlier steps are overwritten in the loop, so a scenario can prepare the window
// without spelling out what that caused.
TEST_P(Szenarien, TheLastHandlerDoesExactlyThis)
{
    const Szenario& s = GetParam();
    Spulenmodell modell(s.form, s.separatoren);
    Wirkungen letzte;
    for (const Schritt& schritt : s.schritte)
        letzte = schritt(modell);
    // Compares the whole sequence: a missing, an additional or a swapped step fails the scenario.
    EXPECT_EQ(letzte, s.letzte);
    // Fields listed here are mostly ones that must have kept their text after a handler stopped
    // early, which the list of effects alone would not make plain.
    for (const auto& [feld, text] : s.texte)
        EXPECT_EQ(NachUtf8(modell.text(feld)), NachUtf8(text)) << NachUtf8(name(feld));
}

using enum Feld;
constexpr auto L = Warnung::Induktivitaet;
constexpr auto R = Warnung::Widerstand;
constexpr auto Rechteck = Schleifenform::Rechteck;
constexpr auto Rund = Schleifenform::Rund;

// The figures can be checked by hand. The perimeter is 2 * (1000 + 2000) = 6000; with 1073741000
// it would be 2147486000, above the 32-bit maximum of 2147483647, so U_SP keeps its text. A lead
// of 100 adds 8.214 - 1.071 = 7.143, one of 200 adds 14.286 and passes 10. A diameter of 40 gives
// a cross-section written with a grouping comma, which the button then cannot read back. In the
// last scenario the total starts from the displayed 0.071: plus 0.7143 that shows 0.785, where the
// unrounded sum would show 0.786.
INSTANTIATE_TEST_SUITE_P(
    Rechteckfenster, Szenarien,
    testing::Values(
        Szenario{"opening_writes_the_wire_then_shows_then_the_lead", Rechteck, Punkt, {setze(Zuleitung, u"7"), Oeffnen},
                 {schreibt(Quer, u"0.50"), schreibt(Edit_DD, u"2"), schreibt(Edit_d, u"0.798"), Gezeigt{true},
                  schreibt(Zuleitung, u"0")}},
        Szenario{"opening_under_the_decimal_comma", Rechteck, Komma, {Oeffnen},
                 {schreibt(Quer, u"0,50"), schreibt(Edit_DD, u"2"), schreibt(Edit_d, u"0,798"), Gezeigt{true}},
                 {{Edit_S1, u"1"}, {Edit_N, u"1"}, {Ergebnis, u"0.0uH"}}},
        Szenario{"three_turns_warn_and_the_total_copies_the_winding", Rechteck, Punkt,
                 und(rechteckBeispiel(), {setze(Edit_N, u"3"), LGleich}),
                 {warnt(L, true), schreibt(Ergebnis, u"67.0uH"), schreibt(R_SP, u"0.643"), schreibt(R_Total, u"0.643"),
                  warnt(R, false), sagt(u"Induktivität 67.0 Mikrohenry, unter 120 Mikrohenry")}},
        Szenario{"turns_search_empties_n_first_and_shows_black", Rechteck, Punkt,
                 und(rechteckBeispiel(u"100"), {NGleich}),
                 {schreibt(Edit_N, u""), warnt(L, false), schreibt(Ergebnis, u"169.7uH"), schreibt(Edit_N, u"5"),
                  schreibt(R_SP, u"1.071"), schreibt(R_Total, u"8.214"), warnt(R, false),
                  sagt(u"Windungszahl 5, Induktivität 169.7 Mikrohenry")}},
        Szenario{"a_lead_of_200_m_warns_for_the_total", Rechteck, Komma, und(rechteckBeispiel(u"200"), {NGleich}),
                 {schreibt(Edit_N, u""), warnt(L, false), schreibt(Ergebnis, u"169,7uH"), schreibt(Edit_N, u"5"),
                  schreibt(R_SP, u"1,071"), schreibt(R_Total, u"15,357"), warnt(R, true),
                  sagt(u"Windungszahl 5, Induktivität 169,7 Mikrohenry, Widerstand über 10 Ohm")}},
        Szenario{"table_error_empties_the_display_after_the_box", Rechteck, Punkt,
                 und(rechteckBeispiel(), {setze(Edit_N, u"1001"), LGleich}),
                 {box(meldung::TabellenFehler), schreibt(Ergebnis, u"")}},
        Szenario{"search_with_the_wire_thicker_than_its_spacing", Rechteck, Punkt,
                 und(rechteckBeispiel(), {setze(Edit_d, u"3"), NGleich}),
                 {schreibt(Edit_N, u""), warnt(L, false), box(meldung::TabellenFehler)},
                 {{Ergebnis, u"0.0uH"}}},
        Szenario{"a_failure_stops_the_handler_where_it_happens", Rechteck, Punkt,
                 und(rechteckBeispiel(), {setze(Edit_N, u"3"), setze(Edit_DD, u"50"), tippe(Edit_d, u"40"), LGleich}),
                 {warnt(L, true), schreibt(Ergebnis, u"29.9uH"),
                  bericht(u"'1,256.640' ist kein gültiger Gleitkommawert.")},
                 {{R_SP, u"0"}, {R_Total, u"0"}}},
        Szenario{"spacing_0_fails_before_anything_is_written", Rechteck, Punkt,
                 und(rechteckBeispiel(), {setze(Edit_DD, u"0"), NGleich}),
                 {schreibt(Edit_N, u""), warnt(L, false), bericht(u"Gleitkommadivision durch Null.")}},
        Szenario{"diameter_to_cross_section", Rechteck, Punkt, {Oeffnen, tippe(Edit_d, u"0.5")},
                 {schreibt(Quer, u"0.196")}},
        Szenario{"cross_section_to_diameter", Rechteck, Komma, {Oeffnen, tippe(Quer, u"1")}, {schreibt(Edit_d, u"1,128")}},
        Szenario{"cross_section_0_keeps_the_diameter", Rechteck, Punkt, {Oeffnen, tippe(Quer, u"1"), tippe(Quer, u"0")},
                 {},
                 {{Edit_d, u"1.128"}}},
        Szenario{"cross_section_emptied_keeps_the_diameter", Rechteck, Punkt,
                 {Oeffnen, tippe(Quer, u"1"), tippe(Quer, u"")},
                 {},
                 {{Edit_d, u"1.128"}}},
        Szenario{"perimeter_needs_whole_millimetres", Rechteck, Punkt,
                 {tippe(Edit_S1, u"1000"), tippe(Edit_S2, u"2000"), tippe(Edit_S1, u"2.5")},
                 {bericht(u"'2.5' ist kein gültiger Integerwert.")},
                 {{U_SP, u"6000"}}},
        Szenario{"perimeter_beyond_32_bits_instead_of_a_wrapped_value", Rechteck, Punkt,
                 {setze(Edit_S2, u"2000"), tippe(Edit_S1, u"1073741000")},
                 {bericht(u"Ganzzahlüberlauf.")},
                 {{U_SP, u"1"}}},
        Szenario{"a_key_that_changes_nothing_writes_nothing", Rechteck, Punkt,
                 {tippe(Edit_S1, u"1000"), tippe(Edit_S2, u"2000"), tippe(Edit_S2, u"2000")}, {}},
        Szenario{"lead_emptied_by_typing_ends_the_warning", Rechteck, Punkt,
                 und(rechteckBeispiel(u"200"), {NGleich, tippe(Zuleitung, u"")}),
                 {schreibt(R_Total, u"0"), warnt(R, false)}},
        Szenario{"lead_typed_adds_to_the_winding_as_shown", Rechteck, Punkt,
                 {Oeffnen, setze(Edit_S1, u"500"), setze(Edit_S2, u"500"), setze(Zuleitung, u"10"), LGleich,
                  tippe(Zuleitung, u"10")},
                 {schreibt(R_Total, u"0.785"), warnt(R, false)}}),
    [](const testing::TestParamInfo<Szenario>& fall) { return std::string(fall.param.name); });

// Unlike the rectangle's, this search leaves Edit_N alone until it has a result, so a search
// without one still shows the 1 from before. The direct calculation reports a table error first
// and empties the result afterwards, as the rectangle's does. Typing 2.5 into a side gives no
// effects here, while the rectangle reports it as no valid integer, because the round window has
// no such field to react.
INSTANTIATE_TEST_SUITE_P(
    Rundfenster, Szenarien,
    testing::Values(
        Szenario{"turns_search_keeps_n_until_it_finds_one", Rund, Punkt, und(rundBeispiel(), {NGleich}),
                 {warnt(L, false), schreibt(Ergebnis, u"159.7uH"), schreibt(Edit_N, u"7"), schreibt(R_SP, u"0.785"),
                  schreibt(R_Total, u"0.785"), warnt(R, false), sagt(u"Windungszahl 7, Induktivität 159.7 Mikrohenry")}},
        Szenario{"no_count_up_to_1000", Rund, Punkt, und(rundBeispiel(), {setze(SP_D, u"5"), NGleich}),
                 {warnt(L, false), box(meldung::KeineWindungszahl)},
                 {{Edit_N, u"1"}}},
        Szenario{"three_turns", Rund, Punkt, und(rundBeispiel(), {setze(Edit_N, u"3"), LGleich}),
                 {warnt(L, true), schreibt(Ergebnis, u"29.3uH"), schreibt(R_SP, u"0.337"), schreibt(R_Total, u"0.337"),
                  warnt(R, false), sagt(u"Induktivität 29.3 Mikrohenry, unter 120 Mikrohenry")}},
        Szenario{"ratio_outside_the_table_is_refused", Rund, Punkt,
                 und(rundBeispiel(), {setze(Edit_d, u"3"), setze(Edit_N, u"3"), LGleich}),
                 {box(meldung::TabellenFehler), schreibt(Ergebnis, u"")}},
        Szenario{"the_sides_have_no_handler_here", Rund, Punkt, {tippe(Edit_S1, u"2.5")}, {}},
        Szenario{"back_hides", Rund, Punkt, {[](Spulenmodell& m) { return m.B_ExitClick(); }}, {Gezeigt{false}}}),
    [](const testing::TestParamInfo<Szenario>& fall) { return std::string(fall.param.name); });

TEST(Spulenmodell, TheTotalWarnsOnlyAbove10OhmsAsShown)
{
    Spulenmodell m(Schleifenform::Rechteck);
    m.setzeText(Feld::R_Total, u"10.000");
    // Setting the text does not run the change handler, so the test calls it after each new value.
    m.R_TotalChange();
    EXPECT_FALSE(m.warnt(Warnung::Widerstand));
    m.setzeText(Feld::R_Total, u"10.001");
    m.R_TotalChange();
    EXPECT_TRUE(m.warnt(Warnung::Widerstand));
}

// The field computation names the field the button stopped at from this.
TEST(Spulenmodell, TheHandlerNamesTheFieldItCouldNotReadUntilItReadsThemAll)
{
    // Walks through two unreadable fields and then none, on one model, because the remembered
    // field has to be replaced by each new run and cleared by a complete one.
    Spulenmodell m(Schleifenform::Rechteck);
    m.Oeffnen();
    m.setzeText(Feld::Edit_S1, u"1000");
    m.setzeText(Feld::Edit_S2, u"2x");
    m.BerechnenClick();
    EXPECT_EQ(m.nichtGelesen(), Feld::Edit_S2);
    m.setzeText(Feld::Edit_S2, u"2000");
    m.setzeText(Feld::Quer, u"abc");
    // The turns search records its field in the same way as the direct calculation. Edit_S2 is
    // readable again by now, so the run gets as far as Quer.
    m.Berechne_NClick();
    EXPECT_EQ(m.nichtGelesen(), Feld::Quer);
    m.setzeText(Feld::Quer, u"0.50");
    m.BerechnenClick();
    // Empty only because this run read every field it needs; a leftover Quer would point the user
    // to a field that is already correct.
    EXPECT_EQ(m.nichtGelesen(), std::nullopt);
}

// Asking about a field the shape lacks is allowed: hat says no, setzeText drops the value and text
// returns an empty string. Code that handles both shapes can rely on this without checking first.
TEST(Spulenmodell, FieldsOfTheOtherShapeAreNotThere)
{
    Spulenmodell rund(Schleifenform::Rund);
    EXPECT_FALSE(rund.hat(Feld::Edit_S1));
    rund.setzeText(Feld::Edit_S1, u"5");
    EXPECT_EQ(rund.text(Feld::Edit_S1), u"");
    EXPECT_TRUE(rund.hat(Feld::SP_D));
    // The round loop's own field starts with 1, so an empty text is not simply what an untouched
    // field returns.
    EXPECT_EQ(rund.text(Feld::SP_D), u"1");
}

} // namespace
