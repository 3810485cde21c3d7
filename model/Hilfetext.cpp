// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hilfetext.h"

#include "Erkennungsrechnung.h"
#include "Kanalrechnung.h"
#include "Optionstabelle.h"
#include "Spulenmodell.h"
#include "TarvelVersion.h"
#include "Utf.h"

#include <initializer_list>
#include <string_view>

namespace tarvel {

namespace {

// The descriptions start in this column, continued lines too.
constexpr std::size_t Beschreibungsspalte = 21;

// "  --abstand S        Drahtabstand in mm, …": at least two blanks after
// the option; a description's further lines in its column.
void zeile(std::u16string& text, std::u16string_view option, std::u16string_view beschreibung)
{
    std::u16string links = u"  " + std::u16string(option);
    // Pads to column 21 but keeps two blanks after a long option. "  --abstand S" has 13
    // characters and is filled to 21; "  --einbaudatum JJJJ-MM-TT" has 26, so its description
    // starts after 28 while continued lines would still start after 21.
    links.resize(std::max(links.size() + 2, Beschreibungsspalte), u' ');
    text += links;
    for (const char16_t c : beschreibung) {
        text += c;
        // The indent goes in right after each inner newline. The newline that ends the entry is
        // added after the loop, so the next option is not indented.
        if (c == u'\n')
            text.append(Beschreibungsspalte, u' ');
    }
    text += u'\n';
}

// Turns a table row into the two texts the other zeile lays out. The default is added to the end
// of the description, so with several lines it stands on the last one.
void zeile(std::u16string& text, const Rechenoption& r)
{
    std::u16string option = u"--" + NachUtf16(r.name);
    // An empty hilfewert marks an option without a value: "--json" then gets no trailing blank.
    if (!r.hilfewert.empty())
        option += u' ' + std::u16string(r.hilfewert);
    std::u16string beschreibung(r.hilfe);
    if (r.vorgabe != Vorgabe::Keine)
        beschreibung += u" (Vorgabe " + vorgabeText(r.vorgabe) + u')';
    zeile(text, option, beschreibung);
}

void abschnitt(std::u16string& text, std::u16string_view titel, std::initializer_list<Option> optionen)
{
    text += u'\n';
    text += titel;
    text += u'\n';
    // The enum value is the row's index, which holds because inTabellenfolge is asserted at
    // compile time. The order within a section is that of the list passed in, not of the table.
    for (const Option option : optionen)
        zeile(text, Rechenoptionen[option]);
}

} // namespace

// An option added to Rechenoptionen appears in the help only once it is also listed in one of the
// sections here. -h and -v have no row in the table and are written out by hand.
std::u16string kommandozeilenhilfe()
{
    std::u16string text =
        u"Aufruf: tarvel [Optionen]\n"
        u"\n"
        u"Tarvel berechnet Drahtschleifen für Induktionsschleifen-Detektoren:\n"
        u"Induktivität, Windungszahl und Widerstand. Ohne Optionen öffnet es\n"
        u"sein Hauptfenster; dort zeigt F1 die Hilfe.\n"
        u"\n"
        u"Optionen:\n";
    zeile(text, u"-h, --help", u"diese Hilfe zeigen");
    zeile(text, u"-v, --version", u"die Versionsnummer zeigen");
    abschnitt(text, u"Rechnen ohne Fenster (Zahlen mit Dezimalpunkt, etwa 0.5):",
              {opt::Rechteck, opt::Rund, opt::Quadrupol, opt::Querschnitt, opt::Draht, opt::Abstand, opt::Zuleitung, opt::Windungen,
               opt::Json, opt::Pdf, opt::Einbauort});
    abschnitt(text, u"Mehrere Schleifen an einem Detektorkanal (nur mit --rechteck):",
              {opt::Schleifen, opt::Luecke, opt::Schaltung, opt::Wicklung});
    abschnitt(text, u"Erkennung eines Fahrrads und eines Fahrzeugs (nicht mit --schleifen):",
              {opt::Fahrrad, opt::Felge, opt::Fahrzeug, opt::Bodenhoehe, opt::Versatz, opt::Tiefe, opt::Schwelle});
    abschnitt(text, u"Die Abnahme auf dem Schleifenblatt (nur mit --pdf):",
              {opt::GemessenL, opt::GemessenR, opt::Isolation, opt::Pruefspannung, opt::Detektor, opt::Kabel,
               opt::Schlitztiefe, opt::Verleger, opt::Einbaudatum});
    abschnitt(text, u"Tabellen:", {opt::Tabelle});
    return text + u"\n"
                  u"Rückgabewert:\n"
                  u"  0  jede Schleife gerechnet\n"
                  u"  1  eine Schleife ergab eine Meldung oder erreicht exakt keine 120 µH,\n"
                  u"     oder eine Datei oder die Standardausgabe ließ sich nicht lesen oder\n"
                  u"     schreiben\n"
                  u"  2  falscher Aufruf\n"
                  u"  3  keine grafische Oberfläche für das Fenster\n"
                  u"\n"
                  u"Dazu gelten die allgemeinen Qt-Optionen, etwa -platform oder -style.\n";
}

// Reads the defaults from freshly built inputs and the model's constants, so a default changed
// there changes the help too. The separators are given explicitly, which keeps the text in the
// command line's notation.
std::u16string vorgabeText(Vorgabe vorgabe)
{
    const Kanaleingabe kanal;
    const Erkennungseingabe erkennung = erkennungseingabe({u'.', u','});
    switch (vorgabe) {
    case Vorgabe::Querschnitt:
        return FormatFestZwei(VorgabeQuerschnitt, {u'.', u','});
    case Vorgabe::Abstand:
        return std::u16string(VorgabeAbstand);
    case Vorgabe::Zuleitung:
        return std::u16string(VorgabeZuleitung);
    case Vorgabe::Luecke:
        return kanal.luecke;
    case Vorgabe::Schaltung:
        // wort gives "reihe", which schaltungVon reads back; name would give "in Reihe", which it
        // does not accept.
        return std::u16string(wort(kanal.schaltung));
    case Vorgabe::Wicklung:
        return std::u16string(wort(kanal.wicklung));
    case Vorgabe::Felge:
        return erkennung.felge;
    case Vorgabe::Versatz:
        return Fahrzeugeingabe{}.X;
    case Vorgabe::Tiefe:
        return erkennung.tiefe;
    case Vorgabe::Schwelle:
        return erkennung.schwelle;
    // Gives the empty text. zeile tests for Keine before it calls, so no empty brackets appear in
    // the help.
    case Vorgabe::Keine:
        break;
    }
    return {};
}

std::u16string versionszeile()
{
    return u"Tarvel " + NachUtf16(Programmversion) + u'\n';
}

std::u16string ohneOberflaecheZeile()
{
    return u"Tarvel braucht eine grafische Oberfläche (X11 oder Wayland), es ist keine erreichbar.\n";
}

} // namespace tarvel
