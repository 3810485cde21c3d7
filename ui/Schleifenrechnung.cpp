// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schleifenrechnung.h"

#include "Daten.h"
#include "Fehler.h"
#include "Fehlerbericht.h"
#include "Feldrechnung.h"
#include "Induktivitaet.h"
#include "TarvelVersion.h"
#include "Warnungen.h"
#include "Widerstand.h"
#include "Windungssuche.h"

namespace tarvel {

namespace {

// The wire a coil window is given when it opens.
constexpr double VorgabeQuerschnitt = 0.5;  // mm²
// These two presets hold no decimal separator, so the same text can be read under every setting.
// The presets for F and d do need one and are therefore formatted in mitVorgaben.
const QString VorgabeAbstand = QStringLiteral("2");
const QString VorgabeZuleitung = QStringLiteral("0");

// The dash stands for a value that could not be computed, the other text for a turns search that
// ran to its end without a count. The result rows keep the two cases apart.
const QString Fehlt = QStringLiteral("–");
const QString KeineBis1000 = QStringLiteral("keine bis 1000");

const QString WarnungInduktivitaet = QStringLiteral("Die Induktivität liegt unter 120 µH.");
const QString WarnungWiderstand = QStringLiteral("Der Widerstand von Spule und Zuleitung liegt über 10 Ω.");
// The two limits in the text are the same one: 100 µH of loop with 50 µH of lead is 2 : 1, and 100
// of 150 µH is two thirds.
const QString WarnungAnteil = QStringLiteral(
    "Die Schleife hat weniger als zwei Drittel der Induktivität am Detektor "
    "(Schleife zu Zuleitung unter 2 : 1): der Detektor wird unempfindlich.");

// Borrows the characters of `text` without copying them, so the view must not outlive the string
// or a change to it. The size counts UTF-16 code units.
std::u16string_view utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString qt(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

QString meldungVon(const Fehler& fehler)
{
    return withFullStop(QString::fromUtf8(fehler.what()));
}

QString feldMeldungVon(FeldFehler fehler)
{
    // A string_view need not end in a null character, so the length is passed along.
    const std::string_view text = FeldMeldung(fehler);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads the fields one after the other; after the first that fails, reads
// nothing more and gives 0.
class Leser {
public:
    explicit Leser(Separatoren separatoren)
        : m_separatoren(separatoren) {}

    // The first field that failed, set at most once. While it is set, lies() runs no further rule.
    std::optional<Lesefehler> fehler;

    // The three readers differ only in the rule they hand to lies(). Whole numbers are read
    // without the separators.
    double zahl(Schleifenfeld feld, const QString& text)
    {
        return lies(feld, [&] { return LeseZahl(utf16(text), m_separatoren); });
    }
    double zahlOderNull(Schleifenfeld feld, const QString& text)
    {
        return lies(feld, [&] { return LeseZahlOderNull(utf16(text), m_separatoren); });
    }
    std::int32_t ganzzahl(Schleifenfeld feld, const QString& text)
    {
        return lies(feld, [&] { return LeseGanzzahl(utf16(text)); });
    }

private:
    // The return type is that of the rule, so `{}` is 0 for a double as well as for a turns count.
    // If S1 is rejected, the remaining fields come back as 0 unparsed and the error still names
    // S1. The zeros are placeholders: the caller must look at `fehler` before it uses any number.
    // Exceptions other than Fehler pass through.
    template <typename Regel>
    auto lies(Schleifenfeld feld, Regel regel) -> decltype(regel())
    {
        if (fehler)
            return {};
        try {
            return regel();
        } catch (const Fehler& f) {
            fehler = Lesefehler{feld, meldungVon(f)};
            return {};
        }
    }

    Separatoren m_separatoren;
};

struct Gelesen {
    Schleifenergebnis::Masse masse;
    // Empty when the n field is not given: the turns are then searched for instead of read.
    std::optional<std::int32_t> n;
};

// In the order of "L = ?" (or of the turns search without n): the loop,
// the wire, the turns, then the cross-section and the lead.
std::optional<Lesefehler> lese(const Schleifenfelder& felder, Separatoren separatoren, Gelesen& gelesen)
{
    using enum Schleifenfeld;
    Leser leser(separatoren);
    auto& m = gelesen.masse;
    if (felder.form == Schleifenform::Rechteck) {
        m.S1 = leser.zahl(S1, felder.S1);
        m.S2 = leser.zahl(S2, felder.S2);
    } else {
        m.D = leser.zahl(D, felder.D);
    }
    // The order of these calls decides which field is named when several are wrong: with d and F
    // both bad, the message is about d.
    m.d = leser.zahl(d, felder.d);
    m.S = leser.zahl(S, felder.S);
    if (felder.n)
        gelesen.n = leser.ganzzahl(n, *felder.n);
    m.F = leser.zahl(F, felder.F);
    // A lead of 0 is the preset and has to pass here. rechneWieDasFenster then takes the coil's
    // resistance as the total.
    m.zuleitung = leser.zahlOderNull(Zuleitung, felder.zuleitung);
    return leser.fehler;
}

bool rechteckig(const Schleifenfelder& felder)
{
    return felder.form == Schleifenform::Rechteck;
}

// The turns search of the window's formula, on the sizes in inches.
Suchergebnis formelSuche(bool rechteck, const Schleifenergebnis::Masse& m)
{
    // The formula's functions take inches, while the resistances and the field computation take
    // the millimetres as read. A size passed on in the wrong unit still compiles, as all of them
    // are plain doubles.
    return rechteck ? WindungenSuchen(MmInZoll(m.S1), MmInZoll(m.S2), MmInZoll(m.d), MmInZoll(m.S))
                    : WindungenSuchen(MmInZoll(m.D), MmInZoll(m.d), MmInZoll(m.S));
}

// The coil window's steps: the inductance for n, or the turns search; then
// the resistances. A failure ends them where it happens, as in the window.
void rechneWieDasFenster(const Schleifenfelder& felder, const Gelesen& gelesen, Separatoren separatoren,
                         Schleifenergebnis& e)
{
    const auto& m = gelesen.masse;
    const bool rechteck = rechteckig(felder);
    // Results go into `e` as soon as they are known, so a failure further down keeps the earlier
    // ones. If a resistance fails, the turns and the inductance are still there for rechneFeld.
    try {
        std::int32_t n = 0;
        if (gelesen.n) {
            n = *gelesen.n;
            // Set before the formula is evaluated: when the formula has no table value,
            // rechneExakt still finds a turns count to work with.
            e.windungen = n;
            const auto L = rechteck ? InduktivitaetRechteck(MmInZoll(m.S1), MmInZoll(m.S2), MmInZoll(m.d), MmInZoll(m.S), n)
                                    : InduktivitaetRund(MmInZoll(m.D), MmInZoll(m.d), MmInZoll(m.S), n);
            if (!L) {
                e.meldung = TabellenFehlerMeldung;
                return;
            }
            // The limit is tested on the unrounded inductance, unlike the resistance limit further
            // down, which is tested on the rounded text.
            e.formel_uH = *L;
            if (*L < MindestInduktivitaet)
                e.warnungen << WarnungInduktivitaet;
            e.induktivitaetText = qt(FormatInduktivitaet(*L, separatoren));
        } else {
            const Suchergebnis suche = formelSuche(rechteck, m);
            switch (suche.ausgang) {
            case Suchausgang::TabellenFehler:
                e.meldung = TabellenFehlerMeldung;
                return;
            case Suchausgang::KeineWindungszahl:
                // sucheNachFormel compares `meldung` with this very text to learn that the search
                // ended without a count. With another text here, the row would show a dash instead
                // of "keine bis 1000".
                e.meldung = KeineWindungszahlMeldung;
                return;
            case Suchausgang::Gefunden:
                break;
            }
            // From here on both branches are alike: `n` is the given or the found count and feeds
            // the resistances.
            n = suche.windungen;
            e.windungen = n;
            e.formel_uH = suche.induktivitaet;
            e.induktivitaetText = qt(FormatInduktivitaet(suche.induktivitaet, separatoren));
        }

        const double spule = rechteck ? WiderstandSpule(m.S1, m.S2, n, m.F) : WiderstandSpule(m.D, n, m.F);
        e.widerstandSpule = spule;
        e.widerstandSpuleText = qt(FormatFestDrei(spule, separatoren));
        if (m.zuleitung > 0) {
            const double gesamt = WiderstandGesamt(spule, WiderstandZuleitung(m.zuleitung, m.F));
            // This text is read back below for the warning, so its rounding decides: a total
            // slightly above the limit that rounds down to it raises no warning.
            e.widerstandGesamtText = qt(FormatFestDrei(gesamt, separatoren));
            e.widerstandGesamt = gesamt;
        } else {
            // Without a lead both rows show the same text, and the limit test below still has a
            // text to read.
            e.widerstandGesamtText = e.widerstandSpuleText;
            e.widerstandGesamt = spule;
        }
        // As the window tests it: on the value its text shows.
        if (LeseZahl(utf16(e.widerstandGesamtText), separatoren) > HoechsterWiderstand)
            e.warnungen << WarnungWiderstand;
    } catch (const Fehler& f) {
        e.meldung = meldungVon(f);
    }
}

QString anzahlText(const std::optional<std::int32_t>& anzahl, bool keine)
{
    // A count takes precedence over `keine`; the flag only chooses between the two texts for a
    // missing one.
    if (anzahl)
        return qt(FormatGanzzahl(*anzahl, {}));
    return keine ? KeineBis1000 : Fehlt;
}

QString mitEinheit(const std::optional<double>& wert, const QString& einheit, Separatoren separatoren)
{
    return wert ? qt(FormatFestZwei(*wert, separatoren)) + u' ' + einheit : Fehlt;
}

// The first reason a value of the field computation is missing.
void merke(Schleifenergebnis& e, const QString& grund)
{
    // Later reasons are dropped, so the order of the steps in rechneFeld decides which one the
    // user sees.
    if (e.feldMeldung.isEmpty())
        e.feldMeldung = grund;
}

// The exact inductance for the window's turns, and the formula's deviation from it.
void rechneExakt(bool rechteck, const Gelesen& gelesen, Schleifenergebnis& e)
{
    // Without a count, after a failed turns search, there is nothing to compute. That search has
    // already left its reason in `meldung`, so none is added here.
    if (!e.windungen)
        return;
    const auto& m = gelesen.masse;
    const FeldWert exakt = rechteck ? FeldInduktivitaetRechteck(m.S1, m.S2, m.d, m.S, *e.windungen)
                                    : FeldInduktivitaetRund(m.D, m.d, m.S, *e.windungen);
    if (!exakt.ok()) {
        merke(e, feldMeldungVon(*exakt.fehler));
        return;
    }
    e.exakt_uH = exakt.wert;
    // The deviation is relative to the exact value and positive when the formula gives too much:
    // 126 µH by formula against 120 µH exact is +5 %. It stays empty when the formula had no
    // value.
    if (e.formel_uH)
        e.abweichung_prozent = (*e.formel_uH - exakt.wert) / exakt.wert * 100;
}

// The formula's turns search beside a given n; without n it was the
// window's own. Returns whether it found no count up to 1000.
bool sucheNachFormel(bool rechteck, const Gelesen& gelesen, Schleifenergebnis& e)
{
    // Relies on rechneWieDasFenster having run: the count it found, or the message it left, is the
    // outcome of the same search and is not computed again.
    if (!gelesen.n) {
        e.windungenFormel = e.windungen;
        return e.meldung == KeineWindungszahlMeldung;
    }
    // A reason the window gave already is not given twice.
    auto scheitert = [&](const QString& grund) {
        // `meldung` and `feldMeldung` are separate, and grund() prefers the first. A reason that
        // differs from the window's is still kept in the second.
        if (grund != e.meldung)
            merke(e, grund);
    };
    try {
        const Suchergebnis suche = formelSuche(rechteck, gelesen.masse);
        if (suche.ausgang == Suchausgang::Gefunden)
            e.windungenFormel = suche.windungen;
        if (suche.ausgang == Suchausgang::TabellenFehler)
            scheitert(TabellenFehlerMeldung);
        // Finding no count is a result here, not a failure. No reason is noted, so a loop with a
        // given n can still be complete.
        return suche.ausgang == Suchausgang::KeineWindungszahl;
    } catch (const Fehler& f) {
        scheitert(meldungVon(f));
        return false;
    }
}

// Returns whether it found no count up to 1000.
bool sucheExakt(bool rechteck, const Gelesen& gelesen, Schleifenergebnis& e)
{
    const auto& m = gelesen.masse;
    // Runs whether or not n was given, on millimetres. As in the formula's search, only a real
    // failure leaves a reason; a search without a count is reported through the return value.
    const FeldSuchergebnis suche =
        rechteck ? FeldWindungenSuchen(m.S1, m.S2, m.d, m.S) : FeldWindungenSuchen(m.D, m.d, m.S);
    if (suche.ausgang == FeldSuchausgang::Gefunden)
        e.windungenExakt = suche.windungen;
    else if (suche.ausgang == FeldSuchausgang::Fehler)
        merke(e, feldMeldungVon(suche.fehler));
    return suche.ausgang == FeldSuchausgang::KeineWindungszahl;
}

// The lead's estimate, and loop plus lead as the detector sees them.
void rechneDetektor(const Gelesen& gelesen, Schleifenergebnis& e)
{
    const FeldWert zuleitung = ZuleitungInduktivitaet(gelesen.masse.zuleitung);
    if (!zuleitung.ok()) {
        merke(e, feldMeldungVon(*zuleitung.fehler));
        return;
    }
    // Stored before the test for the exact inductance, so the lead's row has its value even when
    // the loop's is missing.
    e.zuleitung_uH = zuleitung.wert;
    if (!e.exakt_uH)
        return;
    const auto detektor = AmDetektor(*e.exakt_uH, *e.zuleitung_uH);
    if (!detektor.ok()) {
        merke(e, feldMeldungVon(*detektor.fehler));
        return;
    }
    e.detektor_uH = detektor.wert.detektor_uH;
    e.schleifenanteil_prozent = detektor.wert.schleifenanteil;
    // A warning, not a reason: the result stays complete and a sheet can still be made.
    if (!detektor.wert.verhaeltnisGenuegt)
        e.warnungen << WarnungAnteil;
}

QString oderFehlt(const QString& text)
{
    return text.isEmpty() ? Fehlt : text;
}

// The rows and their order are the same for every loop; a missing value becomes a dash instead of
// dropping its row. The two flags carry what `e` does not hold, namely that a search found no
// count.
QList<Schleifenblatt::Zeile> zeilenVon(const Schleifenergebnis& e, bool formelKeine, bool exaktKeine,
                                       Separatoren separatoren)
{
    const QString uH = QStringLiteral("µH");
    const QString prozent = QStringLiteral("%");
    // The plus sign is decided on the text as well as on the number: 0.004 % has the same
    // two-decimal text as 0.0 and gets no sign. A missing deviation stays a bare dash.
    QString abweichung = mitEinheit(e.abweichung_prozent, prozent, separatoren);
    // Signed both ways, unless it shows as zero.
    if (e.abweichung_prozent && *e.abweichung_prozent > 0 && abweichung != mitEinheit(0.0, prozent, separatoren))
        abweichung.prepend(u'+');
    return {
        {QStringLiteral("Induktivität nach Formel"), oderFehlt(e.induktivitaetText)},
        {QStringLiteral("Exakte Induktivität"), mitEinheit(e.exakt_uH, uH, separatoren)},
        {QStringLiteral("Abweichung der Formel"), abweichung},
        {QStringLiteral("Windungen über 120 µH, Formel"), anzahlText(e.windungenFormel, formelKeine)},
        {QStringLiteral("Windungen über 120 µH, exakt"), anzahlText(e.windungenExakt, exaktKeine)},
        {QStringLiteral("Widerstand der Spule (Ω)"), oderFehlt(e.widerstandSpuleText)},
        {QStringLiteral("Widerstand mit Zuleitung (Ω)"), oderFehlt(e.widerstandGesamtText)},
        {QStringLiteral("Zuleitung, geschätzt (%1 µH/m)").arg(qt(FormatFestZwei(ZuleitungUhProMeter, separatoren))),
         mitEinheit(e.zuleitung_uH, uH, separatoren)},
        {QStringLiteral("Induktivität am Detektor"), mitEinheit(e.detektor_uH, uH, separatoren)},
        {QStringLiteral("Anteil der Schleife"), mitEinheit(e.schleifenanteil_prozent, prozent, separatoren)},
    };
}

// The field computation for the window's turns, both turns searches, the
// lead and what the detector sees; fills the rows.
void rechneFeld(const Schleifenfelder& felder, const Gelesen& gelesen, Separatoren separatoren, Schleifenergebnis& e)
{
    const bool rechteck = rechteckig(felder);
    // Must come before rechneDetektor, which needs the exact inductance to combine it with the
    // lead.
    rechneExakt(rechteck, gelesen, e);
    const bool formelKeine = sucheNachFormel(rechteck, gelesen, e);
    const bool exaktKeine = sucheExakt(rechteck, gelesen, e);
    rechneDetektor(gelesen, e);
    // Last, because the rows are built from what the steps above have stored in `e`. If a Fehler
    // is thrown on the way, the rows stay empty.
    e.zeilen = zeilenVon(e, formelKeine, exaktKeine, separatoren);
}

QString geometrieText(const Schleifenfelder& felder, const Schleifenergebnis& e)
{
    const QString windungen = !e.windungen        ? QStringLiteral("n Windungen")
                              : *e.windungen == 1 ? QStringLiteral("1 Windung")
                                                  : qt(FormatGanzzahl(*e.windungen, {})) + QStringLiteral(" Windungen");
    const QString form = rechteckig(felder) ? QStringLiteral("Rechteck") : QStringLiteral("Kreis");
    // d and S appear exactly as typed. All four texts go into one arg() call, which replaces in a
    // single pass, so a percent sign in a typed text is not taken for a placeholder.
    return QStringLiteral("Exakte Rechnung: %1 Kupferdraht d = %3 mm als %2, im Schlitz übereinander im "
                          "Abstand S = %4 mm (Mitte zu Mitte); Gleichstrom, Schleife frei im Raum "
                          "(Bewehrung im Boden senkt den Wert).")
        .arg(windungen, form, felder.d, felder.S);
}

QString windungenText(const Schleifenfelder& felder, const Schleifenergebnis& ergebnis)
{
    // A given n is shown as typed, otherwise the count found by the search, or a dash if there is
    // none.
    if (felder.n)
        return *felder.n;
    return ergebnis.windungen ? qt(FormatGanzzahl(*ergebnis.windungen, {})) : Fehlt;
}

}  // namespace

// An empty symbol or unit means there is none, and callers then leave out its brackets: the turns
// have no unit, the lead no symbol. The switch has no default, so a compiler can warn about a
// field added to the enum but not here.
Feldangabe angabe(Schleifenfeld feld)
{
    switch (feld) {
    case Schleifenfeld::S1:
        return {QStringLiteral("Breite der Spule"), QStringLiteral("S1"), QStringLiteral("mm")};
    case Schleifenfeld::S2:
        return {QStringLiteral("Länge der Spule"), QStringLiteral("S2"), QStringLiteral("mm")};
    case Schleifenfeld::D:
        return {QStringLiteral("Durchmesser der Spule"), QStringLiteral("D"), QStringLiteral("mm")};
    case Schleifenfeld::d:
        return {QStringLiteral("Durchmesser des Kupfers"), QStringLiteral("d"), QStringLiteral("mm")};
    case Schleifenfeld::F:
        return {QStringLiteral("Querschnitt des Kupfers"), QStringLiteral("F"), QStringLiteral("mm²")};
    case Schleifenfeld::S:
        return {QStringLiteral("Draht Abstand"), QStringLiteral("S"), QStringLiteral("mm")};
    case Schleifenfeld::n:
        return {QStringLiteral("Anzahl Windungen"), QStringLiteral("n"), {}};
    case Schleifenfeld::Zuleitung:
        return {QStringLiteral("Zuleitung"), {}, QStringLiteral("m")};
    }
    return {};
}

QString durchmesserZumQuerschnitt(double F, Separatoren separatoren)
{
    return qt(FormatGruppiertDrei(DurchmesserAusQuerschnitt(F), separatoren));
}

QString querschnittZumDurchmesser(double d, Separatoren separatoren)
{
    return qt(FormatGruppiertDrei(QuerschnittAusDurchmesser(d), separatoren));
}

// The loop's sizes are left for the user to enter; only the wire, its spacing and the lead are
// filled in.
Schleifenfelder Schleifenfelder::mitVorgaben(Schleifenform form, Separatoren separatoren)
{
    Schleifenfelder felder;
    felder.form = form;
    felder.F = qt(FormatFestZwei(VorgabeQuerschnitt, separatoren));
    // Derived from the preset cross-section so that the two fields agree: for round wire, 0.5 mm²
    // is a diameter of about 0.798 mm.
    felder.d = qt(FormatFestDrei(DurchmesserAusQuerschnitt(VorgabeQuerschnitt), separatoren));
    felder.S = VorgabeAbstand;
    felder.zuleitung = VorgabeZuleitung;
    return felder;
}

// Gives for example "Feld „Breite der Spule“ (S1): " followed by the reason, and for the lead,
// which has no symbol, "Feld „Zuleitung“: ".
QString Lesefehler::text() const
{
    const Feldangabe a = angabe(feld);
    const QString name = a.symbol.isEmpty() ? QStringLiteral("Feld „%1“").arg(a.beschreibung)
                                            : QStringLiteral("Feld „%1“ (%2)").arg(a.beschreibung, a.symbol);
    return name + QStringLiteral(": ") + meldung;
}

// Warnings do not count against completeness. schleifenblattFuer makes a sheet only when this
// holds.
bool Schleifenergebnis::vollstaendig() const
{
    return !lesefehler && meldung.isEmpty() && feldMeldung.isEmpty();
}

QString Schleifenergebnis::grund() const
{
    // A reading error ends the computation at once, so it comes alone. Of the other two, the
    // window's message goes first. The text is empty when the result is complete.
    if (lesefehler)
        return lesefehler->text();
    return meldung.isEmpty() ? feldMeldung : meldung;
}

Schleifenergebnis rechneSchleife(const Schleifenfelder& felder, Separatoren separatoren)
{
    Schleifenergebnis e;
    Gelesen gelesen;
    e.lesefehler = lese(felder, separatoren, gelesen);
    // Stops before the numbers are used, since the fields after the failed one hold placeholder
    // zeros. Sizes, rows and geometry text stay unset in `e`.
    if (e.lesefehler)
        return e;
    e.masse = gelesen.masse;
    // Has to run before rechneFeld, which takes the turns, the formula's inductance and the
    // message from `e`. rechneFeld runs even when this step left a message, so the rows show
    // whatever could still be computed.
    rechneWieDasFenster(felder, gelesen, separatoren, e);
    try {
        rechneFeld(felder, gelesen, separatoren, e);
    } catch (const Fehler& f) {
        // Only a format can fail here, on a value that is not finite.
        if (e.feldMeldung.isEmpty())
            e.feldMeldung = meldungVon(f);
    }
    // Written after failures too; without a turns count it says "n Windungen".
    e.geometrie = geometrieText(felder, e);
    return e;
}

QList<Schleifenblatt::Zeile> eingabeZeilen(const Schleifenfelder& felder, const Schleifenergebnis& ergebnis)
{
    QList<Schleifenblatt::Zeile> zeilen;
    // Puts the label together from the parts that exist: "Breite der Spule S1 (mm)", "Anzahl
    // Windungen n", "Zuleitung (m)".
    auto eingabe = [&](Schleifenfeld feld, const QString& wert) {
        const Feldangabe a = angabe(feld);
        QString bezeichnung = a.beschreibung;
        if (!a.symbol.isEmpty())
            bezeichnung += u' ' + a.symbol;
        if (!a.einheit.isEmpty())
            bezeichnung += QStringLiteral(" (") + a.einheit + u')';
        zeilen.append({bezeichnung, wert});
    };
    if (rechteckig(felder)) {
        eingabe(Schleifenfeld::S1, felder.S1);
        eingabe(Schleifenfeld::S2, felder.S2);
    } else {
        eingabe(Schleifenfeld::D, felder.D);
    }
    eingabe(Schleifenfeld::d, felder.d);
    eingabe(Schleifenfeld::F, felder.F);
    eingabe(Schleifenfeld::S, felder.S);
    eingabe(Schleifenfeld::n, windungenText(felder, ergebnis));
    eingabe(Schleifenfeld::Zuleitung, felder.zuleitung);
    return zeilen;
}

// `ergebnis` must have been computed from these same `felder`: the sizes for the drawing come from
// the result and the labels from the fields, so fields edited since would label the drawing
// wrongly.
Schleifenblatt schleifenblattFuer(const Schleifenfelder& felder, const Schleifenergebnis& ergebnis,
                                  const QDateTime& zeitpunkt)
{
    // toStdString() writes UTF-8, which meldungVon expects when it turns a Fehler back into text,
    // so umlauts in the reason survive.
    if (!ergebnis.vollstaendig())
        throw Fehler(FehlerArt::KeinSchleifenblatt, (QStringLiteral("Kein Schleifenblatt: ") + ergebnis.grund()).toStdString());

    Schleifenblatt blatt;
    const bool rechteck = rechteckig(felder);
    blatt.form = rechteck ? Schleifenblatt::Form::Rechteck : Schleifenblatt::Form::Rund;
    // The numbers set the drawing's proportions, the texts below label it as the user typed the
    // sizes.
    blatt.s1_mm = ergebnis.masse.S1;
    blatt.s2_mm = ergebnis.masse.S2;
    blatt.d_mm = ergebnis.masse.D;
    blatt.s1 = felder.S1;
    blatt.s2 = felder.S2;
    blatt.d = felder.D;
    blatt.windungen = windungenText(felder, ergebnis);
    blatt.zeitpunkt = zeitpunkt;

    blatt.eingaben = eingabeZeilen(felder, ergebnis);
    blatt.ergebnisse = ergebnis.zeilen;
    blatt.warnungen = ergebnis.warnungen;
    blatt.version = QLatin1String(Programmversion);
    blatt.geometrie = ergebnis.geometrie;
    return blatt;
}

}  // namespace tarvel
