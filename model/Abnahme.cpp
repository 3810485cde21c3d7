// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abnahme.h"

#include "Aufrufmeldungen.h"
#include "Blatttexte.h"
#include "Fehler.h"
#include "Meldungen.h"
#include "Zahlentext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarvel {

namespace {

// Core of both measurement checks: the signed deviation in percent of the computed value, and
// whether its size stays within toleranz. Measured 120 against computed 100 gives +20, which fails
// a tolerance of 10.
std::optional<Messurteil> beurteile(double gemessen, double berechnet, double toleranz)
{
    // The comparison with 0 guards the division below. The measured value needs only to be finite,
    // so a measured 0 is judged too, at -100 %.
    if (!std::isfinite(gemessen) || !std::isfinite(berechnet) || !(berechnet > 0))
        return std::nullopt;
    const double abweichung = (gemessen - berechnet) / berechnet * 100;
    // Only far above a tiny computed value: no number, and surely no pass.
    if (!std::isfinite(abweichung))
        return Messurteil{std::numeric_limits<double>::infinity(), false};
    // Judged as shown, with two decimals: "+10,00 %" passes, "+10,01 %" does not.
    const double gezeigt = LeseZahl(FormatFestZwei(abweichung, {}), {});
    // Rounding decides the verdict only; the deviation is returned unrounded. 10.004 is judged as
    // 10.00 and passes, yet stays 10.004 in the result. Formatting and reading use the same
    // default separators, so the caller's choice cannot change the verdict.
    return Messurteil{abweichung, std::fabs(gezeigt) <= toleranz};
}

std::u16string mitVorzeichen(std::u16string text, double wert)
{
    // The unrounded value decides: a small positive deviation that rounds to zero still gets a
    // plus, an exact zero gets none.
    if (wert > 0 && !text.starts_with(u'-'))
        text.insert(text.begin(), u'+');
    return text;
}

std::u16string mitEinheit(double wert, Separatoren separatoren, std::u16string_view einheit)
{
    return FormatKurz(wert, separatoren) + u' ' + std::u16string(einheit);
}

// A failed measurement's deviation in its reason: one decimal, or two where
// one would round it onto the limit it failed.
std::u16string grundAbweichung(const Messurteil& urteil, double toleranz, Separatoren separatoren)
{
    if (!std::isfinite(urteil.abweichung_prozent))
        return std::u16string(meldung::AbweichungZuGross);
    const double wert = urteil.abweichung_prozent;
    std::u16string text = FormatFestEins(wert, separatoren);
    // With a tolerance of 10, a deviation of 10.04 would read 10.0 and seem allowed, so it is
    // shown as 10.04; 10.06 reads 10.1 and keeps its one decimal.
    if (std::fabs(LeseZahl(FormatFestEins(wert, {}), {})) <= toleranz)
        text = FormatFestZwei(wert, separatoren);
    return mitVorzeichen(text, wert) + u' ' + std::u16string(blatttext::Prozent);
}

} // namespace

std::variant<double, std::u16string> messwertVon(std::u16string_view text, Separatoren separatoren)
{
    double wert = 0;
    try {
        // LeseZahl reports unreadable text by throwing Fehler; the catch turns that into the
        // message alternative of the result.
        wert = LeseZahl(text, separatoren);
    } catch (const Fehler& f) {
        return meldung::fuer(f);
    }
    if (!(wert > 0))
        return aufrufmeldung::NichtGroesserAlsNull(text);
    return wert;
}

std::variant<std::chrono::year_month_day, std::u16string> einbaudatumVon(std::u16string_view text)
{
    const auto ziffer = [&](std::size_t i) { return text[i] >= u'0' && text[i] <= u'9'; };
    constexpr std::array<std::size_t, 8> ziffern{0, 1, 2, 3, 5, 6, 8, 9};
    // The length is tested first because ziffer indexes the text unchecked; the short-circuit
    // keeps it from running on shorter text.
    const bool form = text.size() == 10 && text[4] == u'-' && text[7] == u'-' &&
                      std::all_of(ziffern.begin(), ziffern.end(), ziffer);
    if (!form)
        return aufrufmeldung::NichtDieFormDatum(text);
    // Relies on the form check above: the characters are known digits, and at most four of them
    // cannot overflow an int.
    const auto zahl = [&](std::size_t von, std::size_t laenge) {
        int wert = 0;
        for (std::size_t i = von; i < von + laenge; ++i)
            wert = wert * 10 + (text[i] - u'0');
        return wert;
    };
    // Construction accepts impossible dates such as 2023-02-30; only ok() below finds them.
    const std::chrono::year_month_day tag{std::chrono::year(zahl(0, 4)),
                                          std::chrono::month(static_cast<unsigned>(zahl(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(zahl(8, 2)))};
    // The year 0 is no year of the calendar.
    if (!tag.ok() || zahl(0, 4) == 0)
        return aufrufmeldung::KeinTagDesKalenders(text);
    return tag;
}

std::optional<Messurteil> beurteileInduktivitaet(double gemessen_uH, double detektor_uH)
{
    return beurteile(gemessen_uH, detektor_uH, InduktivitaetToleranz);
}

std::optional<Messurteil> beurteileWiderstand(double gemessen_ohm, double gesamt_ohm)
{
    return beurteile(gemessen_ohm, gesamt_ohm, WiderstandToleranz);
}

bool isolationGenuegt(double isolation_MOhm)
{
    // The limit itself passes, and NaN fails because the comparison is false.
    return isolation_MOhm >= MindestIsolation;
}

std::u16string abweichungText(const Messurteil& urteil, Separatoren separatoren)
{
    if (!std::isfinite(urteil.abweichung_prozent))
        return std::u16string(meldung::AbweichungZuGross);
    return mitVorzeichen(FormatFestZwei(urteil.abweichung_prozent, separatoren), urteil.abweichung_prozent) + u' ' +
           std::u16string(blatttext::Prozent);
}

Abnahmeurteil beurteileAbnahme(const Abnahme& abnahme, const Vergleichswerte& werte, Separatoren separatoren)
{
    Abnahmeurteil urteil;
    // The verdict stays empty until the first measurement is judged; from then on one failure
    // keeps it false whatever follows. The reason is kept only for a failure, though callers build
    // it every time.
    const auto ergebnis = [&](bool bestanden, std::u16string grund) {
        urteil.bestanden = urteil.bestanden.value_or(true) && bestanden;
        if (!bestanden)
            urteil.gruende.push_back(std::move(grund));
    };
    using Beurteilung = std::optional<Messurteil> (*)(double, double);
    // One row per measurement, holding references into the arguments, so it must not outlive this
    // call. The tolerance here only words the reason; the verdict uses the one inside the row's
    // function, and the two must agree.
    const struct {
        const std::optional<double>& gemessen;
        const std::optional<double>& berechnet;
        Beurteilung beurteile;
        double toleranz;
        std::u16string_view was;
    } messungen[] = {
        {abnahme.gemessenL_uH, werte.detektor_uH, &beurteileInduktivitaet, InduktivitaetToleranz,
         meldung::GrundInduktivitaet},
        {abnahme.gemessenR_ohm, werte.widerstandGesamt_ohm, &beurteileWiderstand, WiderstandToleranz,
         meldung::GrundWiderstand},
    };
    for (const auto& m : messungen) {
        if (!m.gemessen)
            continue;
        // A missing computed value and one that cannot be judged against end alike: the
        // measurement counts as failed.
        const std::optional<Messurteil> u = m.berechnet ? m.beurteile(*m.gemessen, *m.berechnet) : std::nullopt;
        if (!u)
            ergebnis(false, meldung::OhneVergleichswert(m.was));
        else
            ergebnis(u->bestanden, meldung::AbweichungGrund(m.was, grundAbweichung(*u, m.toleranz, separatoren),
                                                             m.toleranz));
    }
    if (abnahme.isolation_MOhm)
        ergebnis(isolationGenuegt(*abnahme.isolation_MOhm),
                 meldung::IsolationGrund(mitEinheit(*abnahme.isolation_MOhm, separatoren, blatttext::Megaohm),
                                         mitEinheit(MindestIsolation, separatoren, blatttext::Megaohm)));
    return urteil;
}

std::u16string_view urteilText(const std::optional<bool>& bestanden)
{
    // Nothing measured gives an empty text, distinct from a failure.
    if (!bestanden)
        return {};
    return *bestanden ? meldung::Bestanden : meldung::NichtBestanden;
}

namespace meldung {

std::u16string AbweichungGrund(std::u16string_view was, std::u16string_view abweichung, double toleranz)
{
    // The deviation arrives already formatted in the caller's separators, while the tolerance is
    // formatted here with the default ones.
    return std::u16string(was) + u' ' + std::u16string(abweichung) + u" (erlaubt ± " +
           FormatKurz(toleranz, {}) + u' ' + std::u16string(blatttext::Prozent) + u')';
}

std::u16string IsolationGrund(std::u16string_view gemessen, std::u16string_view mindestens)
{
    return std::u16string(GrundIsolation) + u' ' + std::u16string(gemessen) + u" < " + std::u16string(mindestens);
}

std::u16string OhneVergleichswert(std::u16string_view was)
{
    return std::u16string(was) + u" ohne berechneten Wert";
}

} // namespace meldung

} // namespace tarvel
