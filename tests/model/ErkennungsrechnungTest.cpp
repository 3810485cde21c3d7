// SPDX-License-Identifier: GPL-3.0-or-later
// The detection view of a coil window's loop: the reference loop's texts in
// both decimal separators, the warnings' conditions, the field a bad value
// is in, and the plots' axes.

#include "Erkennungsrechnung.h"
#include "Separators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

// The reference loop: 2000 x 2000 mm, three turns of 0.798 mm at 2 mm, 50 m of lead.
Schleifenergebnis referenzschleife(Separatoren separatoren = Punkt)
{
    // The window is opened before the texts are typed, and the wire's 0.798 mm at 2 mm comes from
    // its defaults, as no text sets it here. The lead adds 50 × 0.66 = 33 µH to the loop's 95.06
    // µH, which is the 128.06 µH expected at the detector.
    Spulenmodell fenster(Schleifenform::Rechteck, separatoren);
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, u"2000");
    fenster.setzeText(Feld::Edit_S2, u"2000");
    fenster.setzeText(Feld::Edit_N, u"3");
    fenster.setzeText(Feld::Zuleitung, u"50");
    return rechneSchleife(fenster, Rechenart::Induktivitaet);
}

// A missing row becomes a text that matches no expected value, so a comparison fails legibly
// instead of dereferencing null. The vehicle index stays empty for rows that belong to no vehicle.
std::string wert(const Erkennungsergebnis& e, Erkennungswert w, std::optional<std::size_t> fahrzeug = {})
{
    const Erkennungszeile* z = e.zeile(w, fahrzeug);
    return z ? NachUtf8(z->text) : "(no row)";
}

// Converts in order and drops nothing, so comparing the result with a list also checks the number
// of texts and their sequence.
std::vector<std::string> utf8(const std::vector<std::u16string>& texte)
{
    std::vector<std::string> alle;
    for (const auto& t : texte)
        alle.push_back(NachUtf8(t));
    return alle;
}

// Positions in the default vehicle list, which are also the vehicle indices of the result's rows.
// The van sits between them at 1, as the table's columns show.
constexpr std::size_t Pkw = 0, Lkw = 2;

} // namespace

// The figures hang together: a ΔL of -0.227 µH on 128.06 µH is a change of 0.177 %, shown without
// the sign. The same loop is computed under both separators, so the expected texts differ in the
// decimal sign alone.
TEST(Erkennungsrechnung, referenceLoopInBothSeparators)
{
    struct Fall {
        const char* name;
        Separatoren sep;
        const char* detektor;
        const char* radAmSchlitz;
        const char* radDeltaL;
        const char* pkwDeltaL;
        const char* lkwDeltaL;
    };
    // The car's floor to within the plate's 1 % of its -10.53 µH.
    for (const Fall& f : {Fall{"point", Punkt, "128.06 µH", "0.177 %", "-0.227 µH", "-10.54 µH", "-1.30 µH"},
                          Fall{"comma", Komma, "128,06 µH", "0,177 %", "-0,227 µH", "-10,54 µH", "-1,30 µH"}}) {
        SCOPED_TRACE(f.name);
        const Erkennungsergebnis e = rechneErkennung(referenzschleife(f.sep), erkennungseingabe(f.sep));
        // Stops the whole test, not just this pass of the loop, because the rows read below exist
        // only in a complete result.
        ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund);
        EXPECT_EQ(wert(e, Erkennungswert::Detektor), f.detektor);
        EXPECT_EQ(wert(e, Erkennungswert::RadAmSchlitz), f.radAmSchlitz);
        EXPECT_EQ(wert(e, Erkennungswert::RadDeltaLAmSchlitz), f.radDeltaL);
        EXPECT_EQ(wert(e, Erkennungswert::FahrzeugDeltaL, Pkw), f.pkwDeltaL);
        EXPECT_EQ(wert(e, Erkennungswert::FahrzeugDeltaL, Lkw), f.lkwDeltaL);
        EXPECT_EQ(NachUtf8(e.zeile(Erkennungswert::RadAmSchlitz)->bezeichnung),
                  "Fahrrad über dem Schlitz (X = 1000 mm): Änderung");
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on the empty list of a passing run.
        EXPECT_TRUE(e.warnungen.empty()) << NachUtf8(e.warnungen.front());

        // The tables hold the curves point for point, in the same separators.
        ASSERT_EQ(e.radTafel.zeilen.size(), std::size_t{RadkurvePunkte});
        EXPECT_EQ(NachUtf8(e.radTafel.zeilen.front()[0]), "-1500");
        EXPECT_EQ(NachUtf8(e.radTafel.zeilen[50][2]), f.sep.dezimal == u',' ? "0,000" : "0.000");
        ASSERT_EQ(e.fahrzeugTafel.zeilen.size(), std::size_t{FahrzeugkurvePunkte});
        EXPECT_EQ(utf8(e.fahrzeugTafel.spalten),
                  (std::vector<std::string>{"Bodenhöhe (mm)", "Pkw (%)", "Transporter (%)", "Lkw (%)"}));
        EXPECT_EQ(NachUtf8(e.fahrzeugTafel.zeilen.back()[0]), "1500");
    }
}

// The wheel over the slot changes the loop by 0.177 %: enough for a threshold of 0.16, not for
// 0.32. The truck has two separate conditions: its own floor against the detection height, and
// that height against a high bed's 1200 mm or so. A floor of 2000 mm trips the first alone; at
// 1.28 the height of 904 mm lies under both 1000 and 1200, so both warnings appear.
TEST(Erkennungsrechnung, warnsWhereTheThresholdOrTheRimSaysSo)
{
    struct Fall {
        const char* name;
        const char16_t* schwelle;
        const char16_t* felge;
        const char16_t* lkwHoehe;
        // The complete list in its expected order: bicycle, truck at its own floor, high bed. An
        // unexpected extra warning fails the case as well.
        std::vector<std::string> warnungen;
    };
    const std::string fahrradNirgends = "Ein Fahrrad (Felge 622 mm) wird bei der Ansprechschwelle 0.32 % nirgends auf der Fahrspur erkannt.";
    const std::vector<Fall> faelle{
        {"the default level finds all", u"0.16", u"622", u"1000", {}},
        {"a wheel over the slot is just under the next level", u"0.32", u"622", u"1000", {fahrradNirgends}},
        {"the small reference wheel is missed at the default",
         u"0.16",
         u"305",
         u"1000",
         {"Ein Fahrrad (Felge 305 mm) wird bei der Ansprechschwelle 0.16 % nirgends auf der Fahrspur erkannt."}},
        {"a detection height of 1201 mm just clears a high bed",
         u"0.64",
         u"622",
         u"1000",
         {"Ein Fahrrad (Felge 622 mm) wird bei der Ansprechschwelle 0.64 % nirgends auf der Fahrspur erkannt."}},
        {"a floor above the detection height, though above a high bed's too",
         u"0.16",
         u"622",
         u"2000",
         {"Ein Lkw wird bei seiner Bodenhöhe von 2000 mm nicht erkannt."}},
        {"the least sensitive level misses the truck at its own height",
         u"1.28",
         u"622",
         u"1000",
         {"Ein Fahrrad (Felge 622 mm) wird bei der Ansprechschwelle 1.28 % nirgends auf der Fahrspur erkannt.",
          "Ein Lkw wird bei seiner Bodenhöhe von 1000 mm nicht erkannt.",
          "Die Erfassungshöhe (904 mm) liegt unter dem Boden eines Hochbodenlastwagens (etwa 1200 mm): er kann "
          "unerkannt bleiben."}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Built afresh for each case, so one case's threshold, rim or floor cannot leak into the
        // next. The car and the van keep their defaults throughout.
        Erkennungseingabe eingabe = erkennungseingabe(Punkt);
        eingabe.schwelle = f.schwelle;
        eingabe.felge = f.felge;
        eingabe.fahrzeuge[Lkw].H = f.lkwHoehe;
        const Erkennungsergebnis e = rechneErkennung(referenzschleife(), eingabe);
        ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund);
        EXPECT_EQ(utf8(e.warnungen), f.warnungen);
        // The row of the wheel's greatest change is marked exactly when the wheel is not detected,
        // so the mark cannot drift from the bicycle warning.
        EXPECT_EQ(e.zeile(Erkennungswert::RadGroesste)->warnt, !e.radErkannt);
    }
}

TEST(Erkennungsrechnung, namesTheFieldOfABadValue)
{
    struct Fall {
        const char* name;
        Erkennungsfeld feld;
        // Must be set for Bodenhoehe, since the field lookup in the loop dereferences it there,
        // and stays empty for fields outside the vehicles. The result's own vehicle index is
        // compared with it.
        std::optional<std::size_t> fahrzeug;
        const char16_t* text;
        const char* meldung;
    };
    const std::vector<Fall> faelle{
        {"a depth that does not read", Erkennungsfeld::Tiefe, {}, u"3a",
         "Feld „Tiefe t“: '3a' ist kein gültiger Gleitkommawert."},
        {"a threshold of nothing", Erkennungsfeld::Schwelle, {}, u"0",
         "Feld „Ansprechschwelle“: Der Wert muss größer als 0 sein."},
        {"a vehicle's floor below the road", Erkennungsfeld::Bodenhoehe, Lkw, u"-5",
         "Feld „Lkw: Bodenhöhe H“: Der Wert muss größer als 0 sein."},
        {"a loop above its wire's half", Erkennungsfeld::Tiefe, {}, u"0.3",
         "Feld „Tiefe t“: Die Schleife läge nicht im Boden: die Tiefe t muss größer als der halbe "
         "Drahtdurchmesser sein."},
        {"a rim no thicker than its section", Erkennungsfeld::Felge, {}, u"16",
         "Feld „Felgendurchmesser“: Die Felge ist zu klein für ihren Querschnitt: ihr Durchmesser muss über 16 mm "
         "liegen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Erkennungseingabe eingabe = erkennungseingabe(Punkt);
        // Points into this pass's eingabe, so the bad text replaces a single default. Bodenhoehe
        // is the fallback of the chain: a case with another field needs its own branch here, or it
        // would overwrite a vehicle's floor.
        std::u16string* feld = f.feld == Erkennungsfeld::Tiefe      ? &eingabe.tiefe
                               : f.feld == Erkennungsfeld::Schwelle ? &eingabe.schwelle
                               : f.feld == Erkennungsfeld::Felge    ? &eingabe.felge
                                                                    : &eingabe.fahrzeuge[*f.fahrzeug].H;
        *feld = f.text;
        const Erkennungsergebnis e = rechneErkennung(referenzschleife(), eingabe);
        EXPECT_FALSE(e.vollstaendig());
        EXPECT_EQ(NachUtf8(e.grund), f.meldung);
        // Ends the test before lesefehler is dereferenced. The field is reported as data beside
        // the message, so a caller need not parse the text to find it.
        ASSERT_TRUE(e.lesefehler);
        EXPECT_EQ(e.lesefehler->feld, f.feld);
        EXPECT_EQ(e.lesefehler->fahrzeug, f.fahrzeug);
        // One bad field withholds the whole result: no rows and no warnings are left over from the
        // inputs that did read.
        EXPECT_TRUE(e.zeilen.empty());
        EXPECT_TRUE(e.warnungen.empty());
    }
}

TEST(Erkennungsrechnung, aLoopThatDoesNotReadGivesItsReason)
{
    // The fault is in the loop's own text, before the detection inputs matter, so the reason wraps
    // the loop's message behind a fixed opening.
    Spulenmodell fenster(Schleifenform::Rechteck, Punkt);
    fenster.Oeffnen();
    fenster.setzeText(Feld::Edit_S1, u"20x0");
    fenster.setzeText(Feld::Edit_S2, u"2000");
    fenster.setzeText(Feld::Edit_N, u"3");
    const Erkennungsergebnis e = rechneErkennung(rechneSchleife(fenster, Rechenart::Induktivitaet),
                                                 erkennungseingabe(Punkt));
    // rfind with position 0 tries a match at the start alone, so this checks the opening and
    // leaves the wording of the field message to other tests.
    EXPECT_EQ(NachUtf8(e.grund).rfind("Ohne berechnete Schleife keine Erkennung: Feld „", 0), 0U) << NachUtf8(e.grund);
    EXPECT_TRUE(e.zeilen.empty());
}

// The count asked for guides the step and is not a promise: 100 to 1500 at 7 gives 1400 / 7 = 200,
// and widening both ends to multiples of 200 yields nine ticks from 0 to 1600. For 0 to 0.177 at 5
// the raw step 0.0354 becomes 0.05 and the end 0.2. Equal ends still get an axis with a width,
// here 0 to 1 around 0.5.
TEST(Erkennungsrechnung, roundTicksAndTheirTexts)
{
    struct Fall {
        const char* name;
        double von, bis;
        int striche;
        Separatoren sep;
        std::vector<std::string> texte;
    };
    const std::vector<Fall> faelle{
        {"a wheel's changes, tenths of a percent", 0, 0.177, 5, Komma, {"0", "0,05", "0,1", "0,15", "0,2"}},
        {"a lane of 3 m across, not quite 500 apart", -1500, 1500, 6, Punkt, {"-1500", "-1000", "-500", "0", "500", "1000", "1500"}},
        {"floor heights, widened to round ends", 100, 1500, 7, Punkt,
         {"0", "200", "400", "600", "800", "1000", "1200", "1400", "1600"}},
        {"thirds would never be round", 0, 0.3, 3, Punkt, {"0", "0.1", "0.2", "0.3"}},
        {"one value still gives an axis", 0.5, 0.5, 4, Punkt, {"0", "0.5", "1"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Achse a = rundeAchse(f.von, f.bis, f.striche, u"", f.sep);
        EXPECT_EQ(utf8(a.stricheTexte), f.texte);
        // Whatever the rounding does, the axis must enclose the data, or a curve would run out of
        // the plot.
        EXPECT_LE(a.von, std::min(f.von, f.bis));
        EXPECT_GE(a.bis, std::max(f.von, f.bis));
    }
    // Both ends widen to whole powers of ten: 0.012 goes down to 0.01 and 11 goes up to 100,
    // giving one tick per decade.
    const Achse dekaden = dekadenAchse(0.012, 11, u"", Komma);
    EXPECT_TRUE(dekaden.logarithmisch);
    EXPECT_EQ(utf8(dekaden.stricheTexte), (std::vector<std::string>{"0,01", "0,1", "1", "10", "100"}));
}

TEST(Erkennungsrechnung, plotsMarkTheSlotsThresholdAndDetectionHeights)
{
    const Erkennungsergebnis e = rechneErkennung(referenzschleife(Komma), erkennungseingabe(Komma));
    ASSERT_TRUE(e.vollstaendig());
    const Diagramm& rad = e.radDiagramm;
    EXPECT_EQ(rad.x.von, -1500);
    EXPECT_EQ(rad.x.bis, 1500);
    // The slots lie at half the loop's width to either side of the centre, 2000 / 2 = 1000 mm. The
    // count is asserted first because the marks are then read by index.
    ASSERT_EQ(rad.marken.size(), 2U);
    EXPECT_EQ(rad.marken[0].x, -1000);
    EXPECT_EQ(rad.marken[1].x, 1000);
    EXPECT_EQ(rad.schwelle, 0.16);
    EXPECT_EQ(NachUtf8(rad.schwelleText), "Schwelle 0,16 %");
    ASSERT_EQ(rad.kurven.size(), 1U);
    EXPECT_EQ(rad.kurven[0].punkte.size(), std::size_t{RadkurvePunkte});

    const Diagramm& fz = e.fahrzeugDiagramm;
    EXPECT_TRUE(fz.y.logarithmisch);
    EXPECT_EQ(fz.kurven.size(), 3U);
    // Every detection height inside the plot is marked, in its curve's colour.
    for (std::size_t i = 0; i < e.fahrzeuge.size(); ++i) {
        // A height may be absent or lie beyond the axis, and in both cases no mark may appear. The
        // check for a value comes first, so the dereference is not reached without one.
        const auto& hoehe = e.fahrzeuge[i].kurve.erfassungshoehe_mm;
        const bool drin = hoehe && *hoehe <= fz.x.bis;
        // A mark carries the index of its curve, which here equals the vehicle's index, so the
        // search ties each mark to its vehicle rather than to a position in the list.
        const auto marke = std::find_if(fz.marken.begin(), fz.marken.end(), [&](const Marke& m) { return m.kurve == i; });
        EXPECT_EQ(marke != fz.marken.end(), drin) << i;
    }
    // The y axis has to reach around the threshold as well as the curves, or the threshold line
    // could not be drawn inside the plot.
    EXPECT_LE(fz.y.von, 0.16);
    EXPECT_GE(fz.y.bis, 0.16);
}

TEST(Erkennungsrechnung, quadrupoleMarksItsCentreSlot)
{
    // The 2000 x 2000 quadrupole with 50 m of lead: 170.49 µH exact plus 33 µH.
    const Schleife quadrupol{.form = Bauform::Quadrupol, .S1 = 2000, .S2 = 2000, .d = 0.798, .S = 2, .n = 3};
    const Erkennungsergebnis e = rechneErkennung(quadrupol, 170.49 + 33, Punkt, erkennungseingabe(Punkt));
    ASSERT_TRUE(e.vollstaendig()) << NachUtf8(e.grund);
    // The slots run from left to right at -1000, 0 and 1000, so index 1 is the one in the centre.
    ASSERT_EQ(e.radDiagramm.marken.size(), 3U);
    EXPECT_EQ(e.radDiagramm.marken[1].x, 0);
    EXPECT_EQ(NachUtf8(e.radDiagramm.marken[1].text), "Mittelschlitz");
    // Over the outer slot.
    EXPECT_EQ(wert(e, Erkennungswert::RadDeltaLAmSchlitz), "-0.181 µH");
}

// The command line's wheel at one track and its floor off the centre across
// the lane: mirrored alike, the track's row red where it is not detected,
// and a bad place named by its field.
TEST(Erkennungsrechnung, wheelAtOneTrackAndFloorOffTheCentre)
{
    Erkennungseingabe eingabe = erkennungseingabe(Punkt);
    // The default input names no track, and then the row is missing altogether rather than shown
    // empty.
    EXPECT_EQ(rechneErkennung(referenzschleife(), eingabe).zeile(Erkennungswert::RadAnSpur), nullptr);

    eingabe.spur = u"-1000";
    const Erkennungsergebnis gespiegelt = rechneErkennung(referenzschleife(), eingabe);
    ASSERT_TRUE(gespiegelt.vollstaendig()) << NachUtf8(gespiegelt.grund);
    // The loop is symmetrical, so the wheel at -1000 must act like the wheel over the slot at
    // +1000. The tolerance allows for rounding in the sums alone.
    EXPECT_NEAR(gespiegelt.radAnSpur->wirkung.deltaL_uH, gespiegelt.radAmSchlitz.deltaL_uH, 1e-9);
    EXPECT_EQ(NachUtf8(gespiegelt.zeile(Erkennungswert::RadAnSpur)->bezeichnung), "Fahrrad bei X = -1000 mm: Änderung");
    EXPECT_EQ(wert(gespiegelt, Erkennungswert::RadAnSpur), "0.177 %");
    EXPECT_FALSE(gespiegelt.zeile(Erkennungswert::RadAnSpur)->warnt);

    // Halfway between centre and slot just -0.009 µH of 128.06 µH is left, about 0.007 % and far
    // under the threshold of 0.16 %, so the row warns.
    eingabe.spur = u"500";
    const Erkennungsergebnis halbwegs = rechneErkennung(referenzschleife(), eingabe);
    EXPECT_EQ(wert(halbwegs, Erkennungswert::RadDeltaLAnSpur), "-0.009 µH");
    EXPECT_TRUE(halbwegs.zeile(Erkennungswert::RadAnSpur)->warnt);
    // Looks at the last warning, where the one about the track is expected; others may stand
    // before it.
    EXPECT_EQ(utf8(halbwegs.warnungen).back(),
              "Ein Fahrrad (Felge 622 mm) wird bei X = 500 mm und der Ansprechschwelle 0.16 % nicht erkannt.");

    // Starts from its own defaults, so the track set in eingabe has no part in these results. The
    // three default vehicles are replaced by one, which is why the rows below are asked for with
    // index 0.
    auto boden = [&](const char16_t* X) {
        Erkennungseingabe mitBoden = erkennungseingabe(Punkt);
        Fahrzeugeingabe f = voreinstellung(Fahrzeugart::Eigenes);
        f.B = u"1700";
        f.L = u"4500";
        f.H = u"150";
        f.X = X;
        mitBoden.fahrzeuge = {f};
        return rechneErkennung(referenzschleife(), mitBoden);
    };
    const Erkennungsergebnis links = boden(u"-300");
    const Erkennungsergebnis rechts = boden(u"300");
    ASSERT_TRUE(links.vollstaendig() && rechts.vollstaendig());
    // A floor shifted by 300 mm to either side covers mirrored parts of the loop and must change
    // it equally.
    EXPECT_NEAR(links.fahrzeuge[0].deltaL_uH, rechts.fahrzeuge[0].deltaL_uH, 1e-9);
    EXPECT_EQ(NachUtf8(rechts.zeile(Erkennungswert::Erfassungshoehe, 0)->bezeichnung), "Fahrzeug: Erfassungshöhe");
    EXPECT_EQ(NachUtf8(boden(u"3x").grund), "Feld „Fahrzeug: Versatz X“: '3x' ist kein gültiger Gleitkommawert.");
    eingabe.spur = u"1a";
    EXPECT_EQ(NachUtf8(rechneErkennung(referenzschleife(), eingabe).grund),
              "Feld „Spur X des Rades“: '1a' ist kein gültiger Gleitkommawert.");
}
