// SPDX-License-Identifier: GPL-3.0-or-later
#include "Blattzeichnung.h"

#include "Abnahmezeichnung.h"
#include "Anlagenzeichnung.h"
#include "Erkennungszeichnung.h"
#include "Blatttexte.h"
#include "Fehler.h"
#include "Skizze.h"
#include "TarvelVersion.h"
#include "Systemfehler.h"
#include "Zeichner.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace tarvel {

using namespace seite;

namespace {

// Used both for the heading on the page and for the title in the PDF's properties.
QString titel(const Schleifenblatt& blatt)
{
    return qt(blatt.kanal ? blatttext::TitelKanal : blatttext::Titel);
}

// The most a site takes on the page; a longer one is cut.
constexpr int EinbauortZeilen = 3;

// Title, time and site; returns where the next part starts.
double zeichneKopf(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.titel, true);
    const double titelHoehe = z.text({0, 0, R.breite, 12}, Qt::AlignLeft | Qt::AlignTop, titel(blatt));
    z.schrift(R.text);
    // The box is as high as the title just drawn, so the smaller time stands at its lower edge, at
    // the right.
    z.text({0, 0, R.breite, titelHoehe}, Qt::AlignRight | Qt::AlignBottom,
           qt(FormatOrtszeit(blatt.zeitpunkt)));

    double y = titelHoehe + 4;
    const QString beschriftung = qt(blatttext::Einbauort);
    z.schrift(R.text, true);
    // Measured while the bold font is set, as the label is drawn in it; the plain font would give
    // another width.
    const double beschriftungBreite = z.textBreite(beschriftung) + 2;
    const double zeile = z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, beschriftung);
    if (blatt.einbauort.empty()) {
        // A line to write the site on by hand, on the text's base line.
        const double grundlinie = y + zeile * 0.8;
        z.linie({beschriftungBreite, grundlinie}, {R.breite, grundlinie}, R.trennlinie);
        y += zeile;
    } else {
        z.schrift(R.text);
        // A site of several lines is higher than its label, so the higher of the two decides where
        // the next part starts.
        y += std::max(zeile, z.gekuerzt({beschriftungBreite, y, R.breite - beschriftungBreite, 40},
                                        Qt::AlignLeft | Qt::AlignTop, qt(blatt.einbauort), EinbauortZeilen));
    }
    y += 3;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);
    return y + 3;
}

// A heading and its rows, label left and value right; returns the bottom.
double zeichneTabelle(Zeichner& z, std::u16string_view ueberschrift, const std::vector<Zeile>& zeilen,
                      double x, double y, double breite, bool eng)
{
    const double schrift = eng ? R.klein : R.text;
    const double abstand = eng ? R.zeilenAbstand / 2 : R.zeilenAbstand;
    z.schrift(R.ueberschrift, true);
    y += z.text({x, y, breite, 10}, Qt::AlignLeft | Qt::AlignTop, qt(ueberschrift)) + 1.5;
    // What the value's column and a gap of 2 mm leave of the table's width.
    const double bezeichnungBreite = breite - R.wertBreite - 2;
    for (const auto& zeile : zeilen) {
        // Set again for each row, because the value of the row before left the font bold.
        z.schrift(schrift);
        const double links = z.text({x, y, bezeichnungBreite, 30}, Qt::AlignLeft | Qt::AlignTop, qt(zeile.bezeichnung));
        z.schrift(schrift, true);
        const double rechts =
            z.text({x + breite - R.wertBreite, y, R.wertBreite, 30}, Qt::AlignRight | Qt::AlignTop, qt(zeile.wert));
        // Label and value may each wrap, so the higher one sets the row's height. `y` then already
        // lies below the gap, and going back half of it puts the line in the gap's middle.
        y += std::max(links, rechts) + abstand;
        z.linie({x, y - abstand / 2}, {x + breite, y - abstand / 2}, R.trennlinie, Trennlinienfarbe);
    }
    return y;
}

double zeichneWarnungen(Zeichner& z, const std::vector<std::u16string>& warnungen, double y, bool eng)
{
    // Without warnings the heading is left out too and the next part moves up.
    if (warnungen.empty())
        return y;
    z.schrift(R.ueberschrift, true, clRed);
    y += z.text({0, y, R.breite, 10}, Qt::AlignLeft | Qt::AlignTop, qt(blatttext::Warnungen)) + 1.5;
    z.schrift(eng ? R.klein : R.text, false, clRed);
    for (const auto& warnung : warnungen)
        y += z.text({0, y, R.breite, 30}, Qt::AlignLeft | Qt::AlignTop, qt(warnung)) + 1;
    return y;
}

double zeichneFuss(Zeichner& z, const Schleifenblatt& blatt)
{
    z.schrift(R.klein, false, clGray);
    const QString text = qt(blatttext::Fuss(blatt.version, blatt.geometrie));
    // Aligned to the bottom of the page's lowest 20 mm, so the foot grows upwards. Its place does
    // not depend on the content, and the line's position returned is the limit the content has to
    // keep.
    const double hoehe = z.text({0, R.hoehe - 20, R.breite, 20}, Qt::AlignLeft | Qt::AlignBottom, text);
    const double y = R.hoehe - hoehe - 1.5;
    z.linie({0, y}, {R.breite, y}, R.trennlinie, clGray);
    return y;
}

// Everything above the foot, the sketch this high; returns the bottom.
double zeichneInhalt(Zeichner& z, const Schleifenblatt& blatt, double zeichnungHoehe)
{
    // Each part starts where the one before it ended. That is why the whole can be run without
    // drawing to learn its height.
    double y = zeichneKopf(z, blatt);
    y = zeichneSkizze(z, blatt, y, zeichnungHoehe);
    // The detection's section takes the room of larger tables.
    const bool eng = blatt.erkennung.has_value();
    // Both tables start at the same height, side by side; what follows starts below the longer
    // one.
    const double links = zeichneTabelle(z, blatttext::Eingaben, blatt.eingaben, 0, y, R.eingabenBreite, eng);
    const double x = R.eingabenBreite + R.spaltenAbstand;
    const double rechts = zeichneTabelle(z, blatttext::Ergebnisse, blatt.ergebnisse, x, y, R.breite - x, eng);
    double danach = zeichneWarnungen(z, blatt.warnungen, std::max(links, rechts) + (eng ? 3 : 5), eng) + 3;
    if (blatt.erkennung)
        danach = zeichneErkennung(z, *blatt.erkennung, danach, R.diagrammHoehe);
    return zeichneAbnahme(z, blatt, danach);
}

void zeichneBlatt(QPainter& painter, const Schleifenblatt& blatt)
{
    // The sketch takes the room the rest leaves it on the one page, up to
    // its full height: measured first without drawing. The loop takes all
    // of that height, the channel's row only what its scale needs.
    Zeichner messen(painter, false);
    // The room left above the foot with the sketch at full height; negative when the content would
    // run over. With the foot's line at 240 and the content ending at 250 it is 240 - 3 - 250 =
    // -13.
    const double frei = zeichneFuss(messen, blatt) - 3 - zeichneInhalt(messen, blatt, R.zeichnungHoehe);
    // Started at 0, so the end returned is itself the height the sketch takes.
    const double skizze = zeichneSkizze(messen, blatt, 0, R.zeichnungHoehe) - 4;
    const double kleinste = blatt.erkennung ? R.kleinsteZeichnungMitErkennung : R.kleinsteZeichnung;
    // An overrun is taken from the sketch: at -13 a sketch of 100 mm gets 87. Room to spare does
    // not enlarge it, since min() makes a positive `frei` 0. The clamp keeps it between the
    // smallest and the full height.
    const double hoehe = std::clamp(skizze + std::min(frei, 0.0), kleinste, R.zeichnungHoehe);
    // This one draws. Content and foot go through the same functions as in the measuring run, so
    // the heights found there hold.
    Zeichner z(painter);
    zeichneInhalt(z, blatt, hoehe);
    zeichneFuss(z, blatt);
}

bool zeichenbar(double mm)
{
    // Refuses zero, negative, infinite and NaN sizes, which give no scale to draw at.
    return std::isfinite(mm) && mm > 0;
}

Fehler nichtGeschrieben(const QString& pfad, const QString& grund)
{
    return Fehler(FehlerArt::KeinSchleifenblatt, blatttext::NichtGeschrieben(u16(pfad), u16(grund)));
}

Fehler keinPdf()
{
    return Fehler(FehlerArt::KeinSchleifenblatt, blatttext::KeinBlatt(blatttext::KeinPdf));
}

} // namespace

namespace {

// A sheet of a loop that can be drawn, or the failure.
void pruefeZeichenbar(const Schleifenblatt& blatt)
{
    const bool rund = blatt.form == Schleifenform::Rund;
    // A sheet without a channel passes. A channel is drawn from rectangular loops, so with a round
    // loop it is refused, as it is with a gap that cannot be drawn or a count outside 1 to
    // HoechsteSchleifenzahl.
    const bool kanalZeichenbar = !blatt.kanal || (!rund && zeichenbar(blatt.kanal->luecke_mm) &&
                                                  blatt.kanal->schleifen >= 1 &&
                                                  blatt.kanal->schleifen <= HoechsteSchleifenzahl);
    // A round loop needs its diameter alone; other forms need both sides.
    if ((rund ? !zeichenbar(blatt.d_mm) : !(zeichenbar(blatt.s1_mm) && zeichenbar(blatt.s2_mm))) || !kanalZeichenbar)
        throw Fehler(FehlerArt::KeinSchleifenblatt, blatttext::KeinBlatt(blatttext::NichtZeichenbar));
}

// An A4 PDF in memory; `zeichne` paints its pages, each after the first
// begun by its call of the `neueSeite` it is given.
template <typename Zeichnung>
QByteArray pdfMit(const QString& titel, std::u16string_view version, Zeichnung zeichne)
{
    // Filled through the buffer, so it is declared first and outlives buffer, writer and painter.
    // The inner block closes writer and painter before the bytes are returned.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(Aufloesung);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(Rand, Rand, Rand, Rand), QPageLayout::Millimeter));
        pdf.setTitle(titel);
        pdf.setCreator(qt(blatttext::Ersteller(version)));
        // Declared after `pdf` so that it is destroyed first, also when something below throws: a
        // painter must not outlive its device.
        QPainter painter;
        if (!painter.begin(&pdf))
            throw keinPdf();
        painter.setRenderHint(QPainter::Antialiasing);
        // The pages' function gets the means to start a page as a callback, so a failed newPage()
        // throws from inside the drawing and ends it.
        zeichne(painter, [&] {
            if (!pdf.newPage())
                throw keinPdf();
        });
        // Ending the painter completes the document, and a failure there counts like one at the
        // start; no incomplete PDF is returned.
        if (!painter.end())
            throw keinPdf();
    }
    return bytes;
}

void schreibeGanz(const QByteArray& pdf, const QString& pfad)
{
    // Gets the finished bytes, so an error while drawing is thrown before the target file is
    // touched.
    const std::string_view daten(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    // A returned value is the reason of a failure; no value means the file was written.
    if (const auto grund = ersetzeDateiGanz(QFile::encodeName(pfad).toStdString(), daten))
        throw nichtGeschrieben(pfad, QString::fromStdString(*grund));
}

} // namespace

QByteArray schleifenblattPdf(const Schleifenblatt& blatt)
{
    pruefeZeichenbar(blatt);
    // The callback for new pages goes unused, as a single sheet is one page.
    return pdfMit(titel(blatt), blatt.version, [&](QPainter& painter, const auto&) { zeichneBlatt(painter, blatt); });
}

QByteArray anlagenPdf(const Anlagenuebersicht& uebersicht, const std::vector<Schleifenblatt>& blaetter)
{
    // Checks all the sheets before the first page is painted, so one that cannot be drawn stops
    // the whole PDF and not half of it.
    for (const Schleifenblatt& blatt : blaetter)
        pruefeZeichenbar(blatt);
    const std::string_view programm = Programmversion;
    // Widens the text character by character, which is right for ASCII; other characters would
    // need decoding.
    const std::u16string version(programm.begin(), programm.end());
    return pdfMit(qt(anlagentext::Titel), version, [&](QPainter& painter, const auto& neueSeite) {
        const std::size_t seiten = anlagenseiten(uebersicht);
        for (std::size_t seite = 0; seite < seiten; ++seite) {
            // The painter already stands on the first page when it begins; a call here for page 0
            // would leave an empty page in front.
            if (seite > 0)
                neueSeite();
            Zeichner z(painter);
            zeichneAnlagenseite(z, uebersicht, seite);
        }
        for (const Schleifenblatt& blatt : blaetter) {
            // Needs no condition, because the summary takes at least one page. Two summary pages
            // and three sheets make 1 + 3 = 4 calls and so five pages.
            neueSeite();
            zeichneBlatt(painter, blatt);
        }
    });
}

void schreibeAnlagenPdf(const Anlagenuebersicht& uebersicht, const std::vector<Schleifenblatt>& blaetter,
                        const QString& pfad)
{
    schreibeGanz(anlagenPdf(uebersicht, blaetter), pfad);
}

void schreibeSchleifenblatt(const Schleifenblatt& blatt, const QString& pfad)
{
    schreibeGanz(schleifenblattPdf(blatt), pfad);
}

} // namespace tarvel
