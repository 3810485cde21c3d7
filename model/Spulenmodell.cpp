// SPDX-License-Identifier: GPL-3.0-or-later
#include "Spulenmodell.h"

#include "Fehler.h"
#include "Induktivitaet.h"
#include "Meldungen.h"
#include "Widerstand.h"
#include "Windungssuche.h"

#include <exception>
#include <new>

namespace tarvel {

namespace {

// Models a coil window as texts, warnings and effects, without drawing anything. Tables describe
// each shape's fields and buttons; the click and key methods read field texts, compute and write
// texts back. Each of them runs inside handler(), which gathers writes, messages, warnings and
// announcements in order and returns them to the caller. The private helpers add to that list
// through m_wirkungen, so they may only be called while a handler runs. A read that fails throws,
// which ends the steps and adds an error report, while the texts written before it stay.
constexpr Feldangabe RechteckFelder[] = {
    {Feld::Edit_S1, u"Edit_S1", u"1", u"Breite der Spule", u"S1", Einheit::Millimeter, 7, true},
    {Feld::Edit_S2, u"Edit_S2", u"1", u"Länge der Spule", u"S2", Einheit::Millimeter, 8, true},
    {Feld::U_SP, u"U_SP", u"1", u"Umfang der Spule", u"U", Einheit::Millimeter, 12, false},
    {Feld::Edit_d, u"Edit_d", u"0", u"Durchmesser des Kupfers", u"d", Einheit::Millimeter, 5, true},
    {Feld::Quer, u"Quer", u"0", u"Querschnitt des Kupfers", u"F", Einheit::Quadratmillimeter, 6, true},
    {Feld::Edit_DD, u"Edit_DD", u"0", u"Draht Abstand", u"S", Einheit::Millimeter, 9, true},
    {Feld::Edit_N, u"Edit_N", u"1", u"Anzahl Windungen", u"n", Einheit::Keine, 10, true},
    {Feld::Zuleitung, u"Zuleitung", u"0", u"Zuleitung", u"", Einheit::Meter, 11, true},
    {Feld::R_SP, u"R_SP", u"0", u"Wiederstand der Spule", u"", Einheit::Ohm, 3, false},
    {Feld::R_Total, u"R_Total", u"0", u"Wiederstand (Spule + Zuleitung)", u"", Einheit::Ohm, 4, false},
};

// The round shape has one diameter and no perimeter, so hat() is false here for Edit_S1, Edit_S2
// and U_SP.
constexpr Feldangabe RundFelder[] = {
    {Feld::SP_D, u"SP_D", u"1", u"Durchmesser der Spule", u"D", Einheit::Millimeter, 7, true},
    {Feld::Edit_DD, u"Edit_DD", u"0", u"Draht Abstand", u"S", Einheit::Millimeter, 8, true},
    {Feld::Edit_d, u"Edit_d", u"0", u"Durchmesser des Kupfers", u"d", Einheit::Millimeter, 5, true},
    {Feld::Quer, u"Quer", u"0", u"Querschnitt des Kupfers", u"F", Einheit::Quadratmillimeter, 6, true},
    {Feld::Edit_N, u"Edit_N", u"1", u"Anzahl Windungen", u"n", Einheit::Keine, 9, true},
    {Feld::Zuleitung, u"Zuleitung", u"0", u"Zuleitung", u"", Einheit::Meter, 10, true},
    {Feld::R_SP, u"R_SP", u"0", u"Wiederstand der Spule", u"", Einheit::Ohm, 3, false},
    {Feld::R_Total, u"R_Total", u"0", u"Wiederstand (Spule + Zuleitung)", u"", Einheit::Ohm, 4, false},
};

constexpr Knopfangabe RechteckKnoepfe[] = {
    {Knopf::Berechne_N, u"Berechne_N", u" n = ?", 2},
    {Knopf::Berechnen, u"Berechnen", u"L = ?", 0},
    {Knopf::B_Exit, u"B_Exit", u"Back", 1},
};

constexpr Knopfangabe RundKnoepfe[] = {
    {Knopf::Berechne_N, u"Berechne_N", u"n = ?", 2},
    {Knopf::Berechnen, u"Berechnen", u"L = ?", 0},
    {Knopf::B_Exit, u"B_Exit", u"Back", 1},
};

// The display's first text, before any result: always with the point.
constexpr std::u16string_view ErgebnisAnfang = u"0.0uH";

const Fensterangabe RechteckFenster{u"Rechteck Spule", RechteckFelder, RechteckKnoepfe, ErgebnisAnfang};
const Fensterangabe RundFenster{u"Runde Spule", RundFelder, RundKnoepfe, ErgebnisAnfang};

// Indexed by the value of Feld, for both shapes together and with the display last. A new Feld
// needs its name at the same position.
constexpr std::u16string_view FeldNamen[FeldAnzahl] = {
    u"Edit_S1", u"Edit_S2", u"U_SP", u"SP_D", u"Edit_d", u"Quer",
    u"Edit_DD", u"Edit_N", u"Zuleitung", u"R_SP", u"R_Total", u"Ergebnis",
};

// Gives the index shared by FeldNamen and m_texte, so both must follow the order of Feld.
std::size_t platz(Feld feld)
{
    return static_cast<std::size_t>(feld);
}


} // namespace

const Fensterangabe& angabe(Schleifenform form)
{
    return form == Schleifenform::Rechteck ? RechteckFenster : RundFenster;
}

// Returns null for a field the shape lacks, which hat() relies on. Feld::Ergebnis is in neither
// table and gives null as well.
const Feldangabe* angabe(Schleifenform form, Feld feld)
{
    for (const Feldangabe& zeile : angabe(form).felder)
        if (zeile.feld == feld)
            return &zeile;
    return nullptr;
}

// Needs no shape: it also names fields that the current window does not have.
std::u16string_view name(Feld feld)
{
    return FeldNamen[platz(feld)];
}

namespace {

struct Einheitstext {
    std::u16string_view zeichen;
    std::u16string_view gesprochen;
};
// By Einheit.
constexpr Einheitstext Einheitstexte[] = {
    {u"", u""}, {u"mm", u"Millimeter"}, {u"mm²", u"Quadratmillimeter"}, {u"m", u"Meter"}, {u"Ω", u"Ohm"},
};

} // namespace

// The enum value is the index, so a new Einheit needs its row at the same place in Einheitstexte.
std::u16string_view zeichen(Einheit einheit)
{
    return Einheitstexte[static_cast<std::size_t>(einheit)].zeichen;
}

std::u16string_view gesprochen(Einheit einheit)
{
    return Einheitstexte[static_cast<std::size_t>(einheit)].gesprochen;
}

// Only a Fehlermeldung has a title of its own; other kinds, the error report among them, carry the
// application's.
std::u16string_view Meldung::titel() const
{
    return art == Meldungsart::Fehlermeldung ? meldung::TitelFehlermeldung : meldung::Anwendungstitel;
}

// Sets only the texts from the shape's table; fields of the other shape stay empty. The default
// wire, spacing and lead come later, with Oeffnen().
Spulenmodell::Spulenmodell(Schleifenform form, Separatoren separatoren) : m_form(form), m_separatoren(separatoren)
{
    for (const Feldangabe& zeile : angabe().felder)
        m_texte[platz(zeile.feld)] = zeile.anfangstext;
    // The display is not a row of the field table, so its first text is set separately.
    m_texte[platz(Feld::Ergebnis)] = angabe().ergebnisAnfangstext;
}

const Fensterangabe& Spulenmodell::angabe() const
{
    // The qualified name is needed: a plain angabe would find this member and hide the free
    // function.
    return tarvel::angabe(m_form);
}

// The display exists in both shapes although no table lists it.
bool Spulenmodell::hat(Feld feld) const
{
    return feld == Feld::Ergebnis || tarvel::angabe(m_form, feld) != nullptr;
}

// Returns a reference to the stored text, which changes with the next write to the field. A field
// the shape lacks gives a shared empty string, so the reference is valid in that case too.
const std::u16string& Spulenmodell::text(Feld feld) const
{
    static const std::u16string keiner;
    return hat(feld) ? m_texte[platz(feld)] : keiner;
}

// Stores a text as typing does: no effect is recorded and no check runs, unlike Schreibe().
// Dependent fields follow only when KeyUp() is called afterwards.
void Spulenmodell::setzeText(Feld feld, std::u16string_view text)
{
    if (hat(feld))
        m_texte[platz(feld)] = text;
}

// Runs a handler's steps. A failure ends them at the failing step and is
// shown in the error report; what was done before it stays.
template <typename Schritte>
Wirkungen Spulenmodell::handler(Schritte schritte)
{
    Wirkungen wirkungen;
    // The outer list is kept and put back at the end, so a handler started inside another collects
    // its own effects and leaves the outer one's alone.
    Wirkungen* aeussere = m_wirkungen;
    m_wirkungen = &wirkungen;
    std::u16string fehler;
    // Cleared on each run, so afterwards it names the field that failed in this run, or none.
    m_nichtGelesen.reset();
    try {
        schritte();
    } catch (const Fehler& f) {
        // A read through the member functions throws FeldNichtLesbar, which knows its field; any
        // other Fehler leaves m_nichtGelesen empty.
        if (const auto* lesefehler = dynamic_cast<const FeldNichtLesbar*>(&f))
            m_nichtGelesen = lesefehler->feld();
        // The text is only noted here and reported after the try block, so the report follows the
        // effects recorded before the failure.
        fehler = meldung::fuer(f);
    } catch (const std::bad_alloc&) {
        fehler = meldung::UnbekannterFehler;
    } catch (const std::exception& e) {
        fehler = NachUtf16(e.what());
    }
    if (!fehler.empty())
        melde(Meldungsart::Fehlerbericht, meldung::mitSchlusspunkt(fehler));
    m_wirkungen = aeussere;
    return wirkungen;
}

// Writing the same text again records nothing and checks nothing. That keeps the resistance
// warning right, since it depends on the text of R_Total alone.
void Spulenmodell::Schreibe(Feld feld, std::u16string text)
{
    std::u16string& alt = m_texte[platz(feld)];
    if (alt == text)
        return;
    alt = text;
    m_wirkungen->emplace_back(std::in_place_type<Geschrieben>, Geschrieben{feld, std::move(text)});
    // The check follows the stored text because it reads the field back; in the list, the warning
    // therefore comes after the write.
    if (feld == Feld::R_Total)
        pruefeWiderstand();
}

void Spulenmodell::melde(Meldungsart art, std::u16string_view text)
{
    m_wirkungen->emplace_back(std::in_place_type<Gemeldet>, Gemeldet{Meldung{art, std::u16string(text)}});
}

// Records the effect even where the flag already had this state, unlike Schreibe() with an
// unchanged text.
void Spulenmodell::warne(Warnung warnung, bool an)
{
    m_warnt[static_cast<std::size_t>(warnung)] = an;
    m_wirkungen->emplace_back(std::in_place_type<Gewarnt>, Gewarnt{warnung, an});
}

namespace {

// Runs one read and rethrows its Fehler with the field attached, which is how handler() learns
// which input failed. Exceptions of other types pass through unchanged.
template <typename Regel>
auto gelesen(Feld feld, Regel regel) -> decltype(regel())
{
    try {
        return regel();
    } catch (const Fehler& f) {
        throw FeldNichtLesbar(f, feld);
    }
}

} // namespace

// Adds the window's separators and the field to the free function of the same name; the
// qualification keeps it from calling itself.
double Spulenmodell::LeseZahl(Feld feld) const
{
    return gelesen(feld, [&] { return tarvel::LeseZahl(text(feld), m_separatoren); });
}

double Spulenmodell::LeseZahlOderNull(Feld feld) const
{
    return gelesen(feld, [&] { return tarvel::LeseZahlOderNull(text(feld), m_separatoren); });
}

// Whole numbers are read without the window's separators, unlike the decimal ones.
std::int32_t Spulenmodell::LeseGanzzahl(Feld feld) const
{
    return gelesen(feld, [&] { return tarvel::LeseGanzzahl(text(feld)); });
}

std::int32_t Spulenmodell::LeseGanzzahlOderNull(Feld feld) const
{
    return gelesen(feld, [&] { return tarvel::LeseGanzzahlOderNull(text(feld)); });
}

// The diameter is derived from the same default cross-section, so the two wire fields agree from
// the start. It is computed here because Schreibe() does not run the key-up conversions.
Wirkungen Spulenmodell::Oeffnen()
{
    return handler([this] {
        Schreibe(Feld::Quer, FormatFestZwei(VorgabeQuerschnitt, m_separatoren));
        Schreibe(Feld::Edit_DD, std::u16string(VorgabeAbstand));
        Schreibe(Feld::Edit_d, FormatFestDrei(DurchmesserAusQuerschnitt(VorgabeQuerschnitt), m_separatoren));
        // The position counts: in the returned effects the window is shown before the lead is
        // written.
        m_wirkungen->emplace_back(std::in_place_type<Gezeigt>, Gezeigt{true});
        Schreibe(Feld::Zuleitung, std::u16string(VorgabeZuleitung));
    });
}

// Only asks for hiding; texts, warnings and the last calculation stay in the model.
Wirkungen Spulenmodell::B_ExitClick()
{
    return handler([this] { m_wirkungen->emplace_back(std::in_place_type<Gezeigt>, Gezeigt{false}); });
}

Wirkungen Spulenmodell::BerechnenClick()
{
    return handler([this] {
        // Emptied first, so a run that fails leaves no numbers of an earlier one behind.
        m_rechnung = {};
        std::optional<double> L;
        std::int32_t n = 0;
        if (m_form == Schleifenform::Rechteck) {
            // The order of the reads decides which field is reported when several are unreadable:
            // the first one ends the run.
            const double S1 = LeseZahl(Feld::Edit_S1);
            const double S2 = LeseZahl(Feld::Edit_S2);
            const double d = LeseZahl(Feld::Edit_d);
            const double S = LeseZahl(Feld::Edit_DD);
            n = LeseGanzzahl(Feld::Edit_N);
            // Noted before the calculation, so the count is known even when the tables give no
            // inductance.
            m_rechnung.windungen = n;
            // The inductance functions work in inches, so each length is converted here: 25.4 mm
            // goes in as 1. The count has no unit.
            L = InduktivitaetRechteck(MmInZoll(S1), MmInZoll(S2), MmInZoll(d), MmInZoll(S), n);
        } else {
            const double D = LeseZahl(Feld::SP_D);
            const double d = LeseZahl(Feld::Edit_d);
            const double S = LeseZahl(Feld::Edit_DD);
            n = LeseGanzzahl(Feld::Edit_N);
            m_rechnung.windungen = n;
            L = InduktivitaetRund(MmInZoll(D), MmInZoll(d), MmInZoll(S), n);
        }
        // No value means the input lies outside the tables. The display is emptied and the run
        // ends, so the resistance fields and both warnings keep their former state.
        if (!L) {
            melde(Meldungsart::Fehlermeldung, meldung::TabellenFehler);
            Schreibe(Feld::Ergebnis, {});
            return;
        }
        m_rechnung.induktivitaet = *L;
        // Tests the unrounded value and not the shown text, unlike the resistance check.
        pruefeInduktivitaet(*L);
        Schreibe(Feld::Ergebnis, FormatInduktivitaet(*L, m_separatoren));
        // Comes after the display is written: if the cross-section does not read, the inductance
        // is still shown.
        schreibeWiderstaende(n);
        // Must be last, since it speaks the display's text and the warnings set above.
        sageAn(false);
    });
}

// Searches the count instead of reading it, so an unreadable text in the n field does not matter
// here. The sizes are all read before anything is changed.
Wirkungen Spulenmodell::Berechne_NClick()
{
    return handler([this] {
        m_rechnung = {};
        Suchergebnis ergebnis{};
        if (m_form == Schleifenform::Rechteck) {
            const double S1 = LeseZahl(Feld::Edit_S1);
            const double S2 = LeseZahl(Feld::Edit_S2);
            const double d = LeseZahl(Feld::Edit_d);
            const double S = LeseZahl(Feld::Edit_DD);
            // Only the rectangular window empties the count before it searches.
            Schreibe(Feld::Edit_N, {});
            // Cleared before the search, so a search without a result leaves no inductance warning
            // from an earlier run.
            warne(Warnung::Induktivitaet, false);
            ergebnis = WindungenSuchen(MmInZoll(S1), MmInZoll(S2), MmInZoll(d), MmInZoll(S));
        } else {
            const double D = LeseZahl(Feld::SP_D);
            const double d = LeseZahl(Feld::Edit_d);
            const double S = LeseZahl(Feld::Edit_DD);
            warne(Warnung::Induktivitaet, false);
            ergebnis = WindungenSuchen(MmInZoll(D), MmInZoll(d), MmInZoll(S));
        }
        // Both failures show a message and return, so the display and the resistances keep their
        // former texts and m_rechnung stays empty.
        switch (ergebnis.ausgang) {
        case Suchausgang::TabellenFehler:
            melde(Meldungsart::Fehlermeldung, meldung::TabellenFehler);
            return;
        case Suchausgang::KeineWindungszahl:
            melde(Meldungsart::Fehlermeldung, meldung::KeineWindungszahl);
            return;
        case Suchausgang::Gefunden:
            break;
        }
        // A count is only found above 120 µH: the display stays black.
        m_rechnung.windungen = ergebnis.windungen;
        m_rechnung.induktivitaet = ergebnis.induktivitaet;
        Schreibe(Feld::Ergebnis, FormatInduktivitaet(ergebnis.induktivitaet, m_separatoren));
        Schreibe(Feld::Edit_N, FormatGanzzahl(ergebnis.windungen, m_separatoren));
        // Takes the count from the search and not from the field just written, so nothing is read
        // back from text.
        schreibeWiderstaende(ergebnis.windungen);
        sageAn(true);
    });
}

// To be called after setzeText() has stored the typed text. Only fields that others depend on do
// something; the rest return an empty list.
Wirkungen Spulenmodell::KeyUp(Feld feld)
{
    return handler([this, feld] {
        switch (feld) {
        case Feld::Edit_S1:
        case Feld::Edit_S2:
            // The perimeter field exists only in the rectangular window.
            if (m_form == Schleifenform::Rechteck)
                perimeterKeyUp();
            break;
        case Feld::Edit_d:
            durchmesserKeyUp();
            break;
        case Feld::Quer:
            querschnittKeyUp();
            break;
        case Feld::Zuleitung:
            zuleitungKeyUp();
            break;
        default:
            break;
        }
    });
}

// Runs the check that Schreibe() makes by itself, for a total that was changed through
// setzeText().
Wirkungen Spulenmodell::R_TotalChange()
{
    return handler([this] { pruefeWiderstand(); });
}

// Sets the flag without looking at the inductance; the next calculation or search decides it anew.
Wirkungen Spulenmodell::ErgebnisNormal()
{
    return handler([this] { warne(Warnung::Induktivitaet, false); });
}

Wirkungen Spulenmodell::ErgebnisWarnen()
{
    return handler([this] { warne(Warnung::Induktivitaet, true); });
}

void Spulenmodell::perimeterKeyUp()
{
    // Whole millimetres: a side with decimals is a reading error here.
    const std::int32_t a = LeseGanzzahlOderNull(Feld::Edit_S1);
    const std::int32_t b = LeseGanzzahlOderNull(Feld::Edit_S2);
    // The perimeter needs both sides above zero; otherwise its former text stays.
    if (a > 0 && b > 0)
        Schreibe(Feld::U_SP, FormatGanzzahl(UmfangRechteck(a, b), m_separatoren));
}

// Keeps the two wire fields in step. The write does not trigger the opposite conversion, so the
// typed diameter is not replaced by a rounded one. Zero or less leaves the cross-section as it is.
void Spulenmodell::durchmesserKeyUp()
{
    const double d = LeseZahlOderNull(Feld::Edit_d);
    if (d > 0)
        Schreibe(Feld::Quer, FormatGruppiertDrei(QuerschnittAusDurchmesser(d), m_separatoren));
}

// The counterpart of durchmesserKeyUp(), with the same rule for zero and below. The resistances
// are not recomputed by either.
void Spulenmodell::querschnittKeyUp()
{
    const double F = LeseZahlOderNull(Feld::Quer);
    if (F > 0)
        Schreibe(Feld::Edit_d, FormatGruppiertDrei(DurchmesserAusQuerschnitt(F), m_separatoren));
}

void Spulenmodell::zuleitungKeyUp()
{
    const double Z = LeseZahlOderNull(Feld::Zuleitung);
    if (Z > 0) {
        // The winding as shown, with its three decimals.
        schreibeGesamt(LeseZahl(Feld::R_SP), Z);
    } else {
        Schreibe(Feld::R_Total, u"0");
    }
}

void Spulenmodell::pruefeWiderstand()
{
    // The total as shown, with its three decimals: 10 Ω itself is allowed,
    // so "10.000" stays black and "10.001" warns.
    warne(Warnung::Widerstand, LeseZahl(Feld::R_Total) > HoechsterWiderstand);
}

// The negated comparison lets a result that is not a number warn as well; a plain "less than"
// would be false for it.
void Spulenmodell::pruefeInduktivitaet(double induktivitaet)
{
    // A loop of exactly 120 µH meets the minimum: only less warns.
    warne(Warnung::Induktivitaet, !(induktivitaet >= MindestInduktivitaet));
}

// Takes the sizes in millimetres as typed, without the conversion to inches that the inductance
// needs. A size that does not read throws and ends the handler.
double Spulenmodell::widerstandSpule(std::int32_t n, double F) const
{
    if (m_form == Schleifenform::Rechteck)
        return WiderstandSpule(LeseZahl(Feld::Edit_S1), LeseZahl(Feld::Edit_S2), n, F);
    return WiderstandSpule(LeseZahl(Feld::SP_D), n, F);
}

void Spulenmodell::schreibeWiderstaende(std::int32_t n)
{
    const double F = LeseZahl(Feld::Quer);
    const double spule = widerstandSpule(n, F);
    // m_rechnung keeps the unrounded value, the field shows it with three decimals.
    m_rechnung.widerstandSpule = spule;
    Schreibe(Feld::R_SP, FormatFestDrei(spule, m_separatoren));
    const double Z = LeseZahlOderNull(Feld::Zuleitung);
    if (Z > 0) {
        // Passes the unrounded winding on, while the lead's key-up starts from the shown one, so
        // the last decimal of the total can differ between the two.
        m_rechnung.widerstandGesamt = schreibeGesamt(spule, Z);
    } else {
        m_rechnung.widerstandGesamt = spule;
        // Without a lead the total is the winding alone. Copying its text keeps both fields alike
        // to the last digit.
        Schreibe(Feld::R_Total, text(Feld::R_SP));
    }
}

// Reads the cross-section itself, as the lead's key-up has none at hand; the lead is thus computed
// with the winding's wire.
double Spulenmodell::schreibeGesamt(double widerstandSpule, double zuleitung)
{
    const double F = LeseZahl(Feld::Quer);
    const double gesamt = WiderstandGesamt(widerstandSpule, WiderstandZuleitung(zuleitung, F));
    // This write also sets the warning, from the rounded text: 10.0004 Ω is written as 10.000 and
    // does not warn.
    Schreibe(Feld::R_Total, FormatFestDrei(gesamt, m_separatoren));
    // Returns the unrounded sum, not the number shown.
    return gesamt;
}

// Builds its sentence from the field texts and warning flags as they stand, so it belongs after
// the last write of a successful run.
void Spulenmodell::sageAn(bool mitWindungen)
{
    std::u16string satz;
    // The count is spoken only after a search; after "L = ?" it is the number the user typed.
    if (mitWindungen)
        satz = u"Windungszahl " + text(Feld::Edit_N) + u", ";
    // The number as the display shows it, with the unit in words.
    satz += u"Induktivität ";
    satz += ohneInduktivitaetseinheit(text(Feld::Ergebnis));
    satz += u" Mikrohenry";
    // Warnings follow the value, inductance before resistance, and add nothing when both are off.
    if (warnt(Warnung::Induktivitaet))
        satz += std::u16string(u", ") + std::u16string(meldung::UnterMindestinduktivitaet);
    if (warnt(Warnung::Widerstand))
        satz += std::u16string(u", ") + std::u16string(meldung::UeberHoechstwiderstand);
    m_wirkungen->emplace_back(std::in_place_type<Angesagt>, Angesagt{std::move(satz)});
}

} // namespace tarvel
