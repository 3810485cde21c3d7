// SPDX-License-Identifier: GPL-3.0-or-later
// What the sheet shows of a computed loop or channel, and the file name it
// suggests.
#include "Schleifenblatt.h"

#include "Fehler.h"
#include "QtText.h"
#include "TarvelVersion.h"
#include "Utf.h"

#include <utility>

namespace tarvel {

namespace {

// A size as it goes into a file name: ASCII letters, digits, '.', '-', '_'.
QString namensteil(const QString& text)
{
    QString teil;
    for (QChar c : text) {
        // A decimal comma is kept as a point while other characters outside the set are dropped:
        // "1 200,5" becomes "1200.5".
        if (c == u',')
            c = u'.';
        // The limit to ASCII is needed because isLetterOrNumber() also accepts letters and digits
        // of other scripts.
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'))
            teil += c;
    }
    return teil;
}

// The site as it goes into a file name: German letters spelled out, every
// run of other characters one '_', at most 40 characters.
QString ortsteil(const QString& einbauort)
{
    static const std::pair<char16_t, const char*> umschrift[] = {
        {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ß', "ss"},
    };
    QString teil;
    // "Tor 3, Süd" becomes "Tor_3_Sued": the comma sets one '_', and the space after it adds none
    // because the name already ends with one.
    for (const QChar c : einbauort) {
        QString zeichen;
        for (const auto& [buchstabe, ersatz] : umschrift)
            if (c == buchstabe)
                zeichen = QLatin1String(ersatz);
        if (zeichen.isEmpty() && c.unicode() < 0x80 && c.isLetterOrNumber())
            zeichen = c;
        if (zeichen.isEmpty()) {
            // Nothing is set at the start, so a site of other characters alone gives an empty
            // name.
            if (!teil.isEmpty() && !teil.endsWith(u'_'))
                teil += u'_';
        } else {
            teil += zeichen;
        }
    }
    // Counts the letters after spelling out, so an "ü" takes two of the 40. The cut can leave a
    // '_' at the end, which is why those are removed afterwards.
    teil.truncate(40);
    while (teil.endsWith(u'_'))
        teil.chop(1);
    return teil;
}

// Both kinds of sheet refuse an incomplete result with this one kind of error, so callers can show
// its message like any other Fehler.
Fehler keinBlatt(const std::u16string& grund)
{
    return Fehler(FehlerArt::KeinSchleifenblatt, u"Kein Schleifenblatt: " + grund);
}

QList<Schleifenblatt::Zeile> blattZeilen(const std::vector<Zeile>& liste)
{
    QList<Schleifenblatt::Zeile> qtZeilen;
    for (const Zeile& zeile : liste)
        qtZeilen.append({qt(zeile.bezeichnung), qt(zeile.wert)});
    return qtZeilen;
}

// The loop's part of either sheet.
Schleifenblatt blattDerSchleife(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt)
{
    const auto zeilen = blattZeilen;
    Schleifenblatt blatt;
    blatt.form = ergebnis.form;
    // The sizes are kept twice: as numbers, which are checked before drawing, and below as texts,
    // from which the file name is made.
    blatt.s1_mm = ergebnis.masse.S1;
    blatt.s2_mm = ergebnis.masse.S2;
    blatt.d_mm = ergebnis.masse.D;
    blatt.s1 = qt(ergebnis.S1Text);
    blatt.s2 = qt(ergebnis.S2Text);
    blatt.d = qt(ergebnis.DText);
    blatt.windungen = qt(ergebnis.windungenText);
    blatt.zeitpunkt = zeitpunkt;
    blatt.eingaben = zeilen(ergebnis.eingaben);
    blatt.ergebnisse = zeilen(ergebnis.zeilen);
    for (const auto& warnung : ergebnis.warnungen)
        blatt.warnungen << qt(warnung);
    blatt.version = QLatin1String(Programmversion);
    blatt.geometrie = qt(ergebnis.geometrie);
    blatt.zuleitung = qt(ergebnis.zuleitungText);
    blatt.detektor_uH = ergebnis.detektor_uH;
    blatt.widerstandGesamt_ohm = ergebnis.widerstandGesamt;
    blatt.separatoren = ergebnis.separatoren;
    return blatt;
}

} // namespace

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& ergebnis, const QDateTime& zeitpunkt)
{
    // An incomplete loop is refused with its own reason before anything of it is copied.
    if (!ergebnis.vollstaendig())
        throw keinBlatt(ergebnis.grund());
    return blattDerSchleife(ergebnis, zeitpunkt);
}

Schleifenblatt schleifenblattFuer(const Schleifenergebnis& schleife, const Kanalergebnis& kanal,
                                  const QDateTime& zeitpunkt)
{
    // Must come first: kanal.werte is dereferenced further down without a check of its own.
    if (!kanal.vollstaendig())
        throw keinBlatt(kanal.grund);
    Schleifenblatt blatt = blattDerSchleife(schleife, zeitpunkt);
    // Inputs are added to the loop's, while results and warnings replace them: what the single
    // loop gave does not hold for the whole channel.
    blatt.eingaben += blattZeilen(kanal.eingaben);
    blatt.ergebnisse = blattZeilen(kanal.zeilen);
    blatt.warnungen.clear();
    for (const auto& warnung : kanal.warnungen)
        blatt.warnungen << qt(warnung);
    // The loop's sizes are in the inputs.
    blatt.geometrie = qt(kanal.erlaeuterung);
    // The acceptance record judges its measurements against these two values, so they have to be
    // the channel's and not the single loop's.
    blatt.detektor_uH = kanal.werte->detektor_uH;
    blatt.widerstandGesamt_ohm = kanal.widerstand_ohm;
    // Its presence makes the sheet a channel's: the title, the file name and the check before
    // drawing go by it.
    blatt.kanal = Kanalblatt{.schleifen = kanal.schleifen,
                             .luecke_mm = kanal.luecke_mm,
                             .luecke = qt(kanal.lueckeText),
                             .schaltung = kanal.schaltung,
                             .wicklung = kanal.wicklung};
    return blatt;
}

QString vorgeschlagenerDateiname(const Schleifenblatt& blatt)
{
    // A loop of 2000 by 1000 with 4 turns at "Tor 3, Süd" gives
    // "Schleife_Tor_3_Sued_2000x1000_n4.pdf". For a channel of two such loops the name begins
    // "Kanal_Tor_3_Sued_2_Schleifen_".
    const QString masse = blatt.form == Schleifenform::Rund
                              ? QStringLiteral("D") + namensteil(blatt.d)
                              : namensteil(blatt.s1) + QStringLiteral("x") + namensteil(blatt.s2);
    const QString ort = ortsteil(blatt.einbauort);
    const QString art = blatt.kanal ? QStringLiteral("Kanal_") : QStringLiteral("Schleife_");
    const QString anzahl = blatt.kanal ? qt(FormatGanzzahl(blatt.kanal->schleifen, {})) + QStringLiteral("_Schleifen_") : QString();
    // Without a site its '_' goes too, so no double '_' appears.
    return art + (ort.isEmpty() ? QString() : ort + u'_') + anzahl + masse + QStringLiteral("_n") +
           namensteil(blatt.windungen) + QStringLiteral(".pdf");
}

} // namespace tarvel
