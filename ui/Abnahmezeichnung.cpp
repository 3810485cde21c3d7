// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abnahmezeichnung.h"

#include "Abnahme.h"
#include "Blatttexte.h"

#include <optional>

namespace tarvel::seite {

namespace {

// A number of the record as the sheet shows numbers, with its unit.
QString mitEinheit(const std::optional<double>& wert, Separatoren separatoren, std::u16string_view einheit)
{
    if (!wert)
        return {};
    return qt(FormatKurz(*wert, separatoren)) + u' ' + qt(einheit);
}

// A value of the record, or a line to write it on by hand.
void eintrag(Zeichner& z, const QRectF& platz, const QString& wert, bool fett = true, const QColor& farbe = clBlack)
{
    if (wert.isEmpty()) {
        const double grundlinie = platz.top() + 4.2;
        z.linie({platz.left(), grundlinie}, {platz.right(), grundlinie}, R.trennlinie);
        return;
    }
    z.schrift(R.text, fett, farbe);
    z.gekuerzt(platz, Qt::AlignLeft | Qt::AlignTop, wert);
}

// The columns of the record's measurements: what, measured, computed,
// deviation, mark.
constexpr double MessSpalten[] = {0, 54, 82, 118, 142, R.breite};

QRectF messZelle(int spalte, double oben)
{
    return {MessSpalten[spalte], oben, MessSpalten[spalte + 1] - MessSpalten[spalte] - 3, 6};
}

void zeichneMarke(Zeichner& z, double oben, std::optional<bool> bestanden)
{
    if (!bestanden) {
        eintrag(z, messZelle(4, oben), {});
        return;
    }
    eintrag(z, messZelle(4, oben), qt(*bestanden ? meldung::Bestanden : meldung::NichtBestanden), true,
            *bestanden ? clBlack : clRed);
}

// The deviation and the mark of a judged measurement, or lines to write them on.
void zeichneUrteil(Zeichner& z, double oben, const std::optional<Messurteil>& urteil, Separatoren sep)
{
    if (!urteil) {
        eintrag(z, messZelle(3, oben), {});
        zeichneMarke(z, oben, std::nullopt);
        return;
    }
    eintrag(z, messZelle(3, oben), qt(abweichungText(*urteil, sep)), false);
    zeichneMarke(z, oben, urteil->bestanden);
}

// One measurement: what, the value measured (or a line), what it is judged against.
void zeichneMessung(Zeichner& z, double oben, std::u16string_view was, const QString& gemessen, const QString& berechnet)
{
    z.schrift(R.text);
    z.text(messZelle(0, oben), Qt::AlignLeft | Qt::AlignTop, qt(was));
    eintrag(z, messZelle(1, oben), gemessen);
    if (!berechnet.isEmpty()) {
        z.schrift(R.text);
        z.gekuerzt(messZelle(2, oben), Qt::AlignLeft | Qt::AlignTop, berechnet);
    }
}

template <typename Beurteilung>
std::optional<Messurteil> falls(const std::optional<double>& gemessen, const std::optional<double>& berechnet,
                                Beurteilung beurteile)
{
    if (!gemessen || !berechnet)
        return std::nullopt;
    return beurteile(*gemessen, *berechnet);
}

// The measurements, each beside what it is judged against, its deviation
// and its mark; returns the bottom.
double zeichneMessungen(Zeichner& z, const Schleifenblatt& blatt, double y)
{
    const Abnahme& a = blatt.abnahme;
    const Separatoren sep = blatt.separatoren;
    z.schrift(R.klein, false, clGray);
    const std::u16string_view koepfe[] = {blatttext::SpalteMessung, blatttext::SpalteGemessen,
                                          blatttext::SpalteBerechnet, blatttext::SpalteAbweichung,
                                          blatttext::SpalteErgebnis};
    for (int i = 0; i < 5; ++i)
        z.text(messZelle(i, y), Qt::AlignLeft | Qt::AlignTop, qt(koepfe[i]));
    y += 4.5;

    const QString detektor =
        blatt.detektor_uH ? qt(FormatFestZwei(*blatt.detektor_uH, sep)) + u' ' + qt(blatttext::Mikrohenry) : QString();
    zeichneMessung(z, y, blatttext::MessungInduktivitaet, mitEinheit(a.gemessenL_uH, sep, blatttext::Mikrohenry), detektor);
    zeichneUrteil(z, y, falls(a.gemessenL_uH, blatt.detektor_uH, beurteileInduktivitaet), sep);
    y += 6;
    const QString gesamt = blatt.widerstandGesamt_ohm
                               ? qt(FormatFestDrei(*blatt.widerstandGesamt_ohm, sep)) + u' ' + qt(zeichen(Einheit::Ohm))
                               : QString();
    zeichneMessung(z, y, blatttext::MessungWiderstand, mitEinheit(a.gemessenR_ohm, sep, zeichen(Einheit::Ohm)), gesamt);
    zeichneUrteil(z, y, falls(a.gemessenR_ohm, blatt.widerstandGesamt_ohm, beurteileWiderstand), sep);
    y += 6;
    zeichneMessung(z, y, blatttext::FeldIsolation, mitEinheit(a.isolation_MOhm, sep, blatttext::Megaohm),
                   qt(blatttext::Mindestens(u16(mitEinheit(MindestIsolation, sep, blatttext::Megaohm)))));
    zeichneMarke(z, y, a.isolation_MOhm ? std::optional(isolationGenuegt(*a.isolation_MOhm)) : std::nullopt);
    y += 6;
    zeichneMessung(z, y, blatttext::MessungPruefspannung, mitEinheit(a.pruefspannung_V, sep, blatttext::Volt), {});
    return y + 6;
}

} // namespace

// The loop as laid and measured: the measurements judged, the record of
// the installation, the rules the marks follow. Empty values leave lines
// to write on.
double zeichneAbnahme(Zeichner& z, const Schleifenblatt& blatt, double y)
{
    const Abnahme& a = blatt.abnahme;
    z.schrift(R.ueberschrift, true);
    y += z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, qt(blatttext::Abnahme)) + 1.5;
    y = zeichneMessungen(z, blatt, y) + 1.5;

    // The record of the installation, in two columns.
    const QString datum = a.einbaudatum ? qt(FormatTag(*a.einbaudatum)) : QString();
    const std::pair<std::u16string, QString> angaben[] = {
        {std::u16string(blatttext::AngabeDetektor), qt(a.detektor)},
        {std::u16string(blatttext::AngabeKabel), qt(a.kabel)},
        {blatttext::Beschriftung(blatttext::FeldSchlitztiefe),
         mitEinheit(a.schlitztiefe_mm, blatt.separatoren, zeichen(Einheit::Millimeter))},
        {std::u16string(blatttext::AngabeVerleger), qt(a.verleger)},
        {blatttext::Beschriftung(blatttext::FeldEinbaudatum), datum},
        {std::u16string(blatttext::AngabeUnterschrift), {}},
    };
    const double halbe = R.breite / 2;
    for (std::size_t i = 0; i < std::size(angaben); ++i) {
        const double x = i % 2 == 0 ? 0 : halbe + 4;
        const auto& [was, wert] = angaben[i];
        z.schrift(R.text);
        const double beschriftung = z.textBreite(qt(was)) + 2;
        z.text({x, y, beschriftung, 6}, Qt::AlignLeft | Qt::AlignTop, qt(was));
        eintrag(z, {x + beschriftung, y, halbe - 4 - beschriftung, 6}, wert, false);
        if (i % 2 == 1)
            y += 7;
    }

    z.schrift(R.klein, false, clGray);
    const QString regeln =
        qt(blatttext::Bewertung(meldung::RegelInduktivitaet, meldung::RegelWiderstand, meldung::RegelIsolation));
    return y + z.text({0, y, R.breite, 15}, Qt::AlignLeft | Qt::AlignTop, regeln);
}


} // namespace tarvel::seite
