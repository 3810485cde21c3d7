// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rechenaufruf.h"

#include "Fehler.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Systemfehler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include <unistd.h>

namespace tarvel {

const QStringList Ergebnisschluessel = {
    QStringLiteral("form"),
    QStringLiteral("windungen"),
    QStringLiteral("formel_uH"),
    QStringLiteral("exakt_uH"),
    QStringLiteral("abweichung_prozent"),
    QStringLiteral("windungen_formel"),
    QStringLiteral("windungen_exakt"),
    QStringLiteral("widerstand_spule_ohm"),
    QStringLiteral("widerstand_gesamt_ohm"),
    QStringLiteral("zuleitung_uH"),
    QStringLiteral("detektor_uH"),
    QStringLiteral("schleifenanteil_prozent"),
    QStringLiteral("warnungen"),
    QStringLiteral("meldung"),
    QStringLiteral("meldung_feldrechnung"),
};

namespace {

enum Exit {
    Gerechnet = 0,
    MitMeldung = 1
};

// The file name of --pdf that stands for standard output.
const QString Standardausgabe = QStringLiteral("-");

// Keeps Qt's own messages off the command line's output while it makes a
// sheet. Qt's platform set-up looks for a sandbox in the runtime folder and
// warns when XDG_RUNTIME_DIR is not set, which is no fault of a command
// line; the sheet's own failures are found by the writer. A fatal message
// still goes out, as Qt aborts after it.
class QtMessagesOff {
public:
    QtMessagesOff() : m_previous(qInstallMessageHandler(&drop)) {}
    ~QtMessagesOff() { qInstallMessageHandler(m_previous); }
    QtMessagesOff(const QtMessagesOff&) = delete;
    QtMessagesOff& operator=(const QtMessagesOff&) = delete;

private:
    static void drop(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtFatalMsg) {
            const QByteArray zeile = text.toLocal8Bit() + '\n';
            schreibeStandardkanal(STDERR_FILENO, {zeile.constData(), static_cast<std::size_t>(zeile.size())});
        }
    }

    QtMessageHandler m_previous;
};

QString meldungVon(const Fehler& fehler)
{
    return QString::fromUtf8(fehler.what());
}

// The fault of an option's value, or nothing when the text reads as a number.
std::optional<QString> keineZahl(const QString& text)
{
    try {
        LeseZahl(u16(text), PunktUndKomma);
        return std::nullopt;
    } catch (const Fehler& f) {
        return meldungVon(f);
    }
}

std::optional<QString> keineGanzzahl(const QString& text)
{
    try {
        LeseGanzzahl(u16(text));
        return std::nullopt;
    } catch (const Fehler& f) {
        return meldungVon(f);
    }
}

std::u16string text16(const QString& text)
{
    return std::u16string(u16(text));
}

// The loop typed into a coil window and computed by its button: "L = ?"
// with n given, the turns search without. What typing the wire showed
// comes first among the window's messages.
Schleifenergebnis rechneEingabe(const Schleifeneingabe& eingabe)
{
    Eingetippt eingetippt = tippeEin(eingabe, PunktUndKomma);
    Schleifenergebnis e =
        rechneSchleife(eingetippt.fenster, eingabe.n ? Rechenart::Induktivitaet : Rechenart::Windungssuche);
    e.meldungen.insert(e.meldungen.begin(), eingetippt.meldungen.begin(), eingetippt.meldungen.end());
    return e;
}

QJsonValue zahl(const std::optional<double>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

QJsonValue anzahl(const std::optional<std::int32_t>& wert)
{
    return wert ? QJsonValue(*wert) : QJsonValue();
}

QJsonValue text(const QString& wert)
{
    return wert.isEmpty() ? QJsonValue() : QJsonValue(wert);
}

QString formName(Schleifenform form)
{
    return form == Schleifenform::Rechteck ? QStringLiteral("rechteck") : QStringLiteral("rund");
}

// The shortest text that reads back as the same double, with '.'.
QString zahlText(double wert)
{
    std::array<char, 32> puffer{};
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    if (fehler != std::errc())
        return {};
    return QString::fromLatin1(puffer.data(), ende - puffer.data());
}

QString csvFeld(const QString& wert)
{
    if (!wert.contains(u',') && !wert.contains(u'"') && !wert.contains(u'\n') && !wert.contains(u'\r'))
        return wert;
    return u'"' + QString(wert).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString csvZeile(const QStringList& felder)
{
    QStringList zeile;
    for (const QString& feld : felder)
        zeile << csvFeld(feld);
    return zeile.join(u',') + u'\n';
}

QString csvWert(const QJsonValue& wert)
{
    switch (wert.type()) {
    case QJsonValue::Double:
        return zahlText(wert.toDouble());
    case QJsonValue::String:
        return wert.toString();
    case QJsonValue::Array: {
        QStringList teile;
        for (const auto& teil : wert.toArray())
            teile << teil.toString();
        return teile.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

struct CsvDatensatz {
    int zeile;  // where it starts in the file, from 1
    QStringList felder;
};

// RFC 4180: fields split at commas; a field in double quotes may hold
// commas, line breaks and doubled quotes. Blank lines are no records.
class CsvLeser {
public:
    QList<CsvDatensatz> lies(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar naechstes = i + 1 < text.size() ? text[i + 1] : QChar();
            if (nimm(text[i], naechstes))
                ++i;
        }
        if (!m_feld.isEmpty() || !m_datensatz.felder.isEmpty())
            zeileEnde();
        return m_datensaetze;
    }

private:
    // Takes one character; true when it took the next one with it.
    bool nimm(QChar c, QChar naechstes)
    {
        if (m_inAnfuehrung)
            return nimmAngefuehrt(c, naechstes);
        switch (c.unicode()) {
        case u'"':
            m_inAnfuehrung = true;
            return false;
        case u',':
            m_datensatz.felder << std::exchange(m_feld, {});
            return false;
        case u'\r':
            zeileEnde();
            return naechstes == u'\n';
        case u'\n':
            zeileEnde();
            return false;
        default:
            m_feld += c;
            return false;
        }
    }

    bool nimmAngefuehrt(QChar c, QChar naechstes)
    {
        if (c == u'"' && naechstes == u'"') {
            m_feld += c;
            return true;
        }
        if (c == u'"') {
            m_inAnfuehrung = false;
            return false;
        }
        if (c == u'\n')
            ++m_zeile;
        m_feld += c;
        return false;
    }

    void zeileEnde()
    {
        m_datensatz.felder << std::exchange(m_feld, {});
        if (m_datensatz.felder.size() > 1 || !m_datensatz.felder.first().isEmpty())
            m_datensaetze << m_datensatz;
        m_datensatz = {++m_zeile, {}};
    }

    QList<CsvDatensatz> m_datensaetze;
    int m_zeile = 1;
    CsvDatensatz m_datensatz{1, {}};
    QString m_feld;
    bool m_inAnfuehrung = false;
};

// One loop of a table: its fields, or why the row is no loop.
std::variant<Schleifeneingabe, QString> tabellenSchleife(const CsvDatensatz& datensatz)
{
    const QString zeile = QStringLiteral("Zeile %1").arg(datensatz.zeile);
    if (datensatz.felder.size() != Tabellenkopf.size())
        return QStringLiteral("%1: %2 Werte statt %3").arg(zeile).arg(datensatz.felder.size()).arg(Tabellenkopf.size());
    auto wert = [&](const char* spalte) { return datensatz.felder[Tabellenkopf.indexOf(QLatin1String(spalte))].trimmed(); };

    const QString form = wert("form").toLower();
    if (form != formName(Schleifenform::Rechteck) && form != formName(Schleifenform::Rund))
        return QStringLiteral("%1: form '%2' ist weder rechteck noch rund").arg(zeile, wert("form"));
    Schleifeneingabe eingabe;
    eingabe.form = form == formName(Schleifenform::Rechteck) ? Schleifenform::Rechteck : Schleifenform::Rund;
    eingabe.S1 = text16(wert("S1"));
    eingabe.S2 = text16(wert("S2"));
    eingabe.D = text16(wert("D"));
    if (!wert("F").isEmpty())
        eingabe.F = text16(wert("F"));
    if (!wert("S").isEmpty())
        eingabe.S = text16(wert("S"));
    if (!wert("n").isEmpty())
        eingabe.n = text16(wert("n"));
    if (!wert("zuleitung").isEmpty())
        eingabe.zuleitung = text16(wert("zuleitung"));
    return eingabe;
}

}  // namespace

Rechenoptionen::Rechenoptionen(QCommandLineParser& parser)
    : m_rechteck(QStringLiteral("rechteck"), {}, QStringLiteral("S1xS2")),
      m_rund(QStringLiteral("rund"), {}, QStringLiteral("D")),
      m_querschnitt(QStringLiteral("querschnitt"), {}, QStringLiteral("F")),
      m_draht(QStringLiteral("draht"), {}, QStringLiteral("d")),
      m_abstand(QStringLiteral("abstand"), {}, QStringLiteral("S")),
      m_zuleitung(QStringLiteral("zuleitung"), {}, QStringLiteral("m")),
      m_windungen(QStringLiteral("windungen"), {}, QStringLiteral("n")),
      m_json(QStringLiteral("json")),
      m_pdf(QStringLiteral("pdf"), {}, QStringLiteral("datei")),
      m_einbauort(QStringLiteral("einbauort"), {}, QStringLiteral("text")),
      m_tabelle(QStringLiteral("tabelle"), {}, QStringLiteral("datei"))
{
    for (const QCommandLineOption* option : alle())
        parser.addOption(*option);
}

std::array<const QCommandLineOption*, 11> Rechenoptionen::alle() const
{
    return {&m_rechteck, &m_rund, &m_querschnitt, &m_draht, &m_abstand, &m_zuleitung,
            &m_windungen, &m_json, &m_pdf, &m_einbauort, &m_tabelle};
}

QStringList Rechenoptionen::ohneWert() const
{
    return m_json.names();
}

bool Rechenoptionen::gesetzt(const QCommandLineParser& parser) const
{
    return std::ranges::any_of(alle(), [&](const QCommandLineOption* option) { return parser.isSet(*option); });
}

std::optional<Aufruffehler> Rechenoptionen::widerspruch(const QCommandLineParser& parser,
                                                        const QStringList& arguments) const
{
    auto name = [&](const QCommandLineOption& option) { return asTyped(option.names().first(), arguments); };
    auto schliessenSichAus = [&](const QCommandLineOption& a, const QCommandLineOption& b) {
        return Aufruffehler{QStringLiteral("die Optionen %1 und %2 schließen sich aus").arg(name(a), name(b))};
    };
    if (parser.isSet(m_rechteck) && parser.isSet(m_rund))
        return schliessenSichAus(m_rechteck, m_rund);
    if (parser.isSet(m_querschnitt) && parser.isSet(m_draht))
        return schliessenSichAus(m_querschnitt, m_draht);
    if (!parser.isSet(m_rechteck) && !parser.isSet(m_rund)) {
        for (const QCommandLineOption* option : alle())
            if (parser.isSet(*option))
                return Aufruffehler{QStringLiteral("die Option %1 braucht --rechteck oder --rund").arg(name(*option))};
    }
    if (parser.isSet(m_einbauort) && !parser.isSet(m_pdf))
        return Aufruffehler{QStringLiteral("die Option %1 gilt nur mit --pdf").arg(name(m_einbauort))};
    return std::nullopt;
}

std::optional<Aufruffehler> Rechenoptionen::keineZahlen(const QCommandLineParser& parser,
                                                        const QStringList& arguments) const
{
    auto falsch = [&](const QCommandLineOption& option, const QString& grund) {
        return Aufruffehler{
            QStringLiteral("Wert der Option %1: %2").arg(asTyped(option.names().first(), arguments), grund)};
    };
    if (parser.isSet(m_rechteck)) {
        const QStringList seiten = parser.value(m_rechteck).split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
        if (seiten.size() != 2)
            return falsch(m_rechteck, QStringLiteral("'%1' hat nicht die Form S1xS2").arg(parser.value(m_rechteck)));
        for (const QString& seite : seiten)
            if (const auto fehler = keineZahl(seite))
                return falsch(m_rechteck, *fehler);
    }
    for (const QCommandLineOption* option : {&m_rund, &m_querschnitt, &m_draht, &m_abstand, &m_zuleitung})
        if (parser.isSet(*option))
            if (const auto fehler = keineZahl(parser.value(*option)))
                return falsch(*option, *fehler);
    if (parser.isSet(m_windungen))
        if (const auto fehler = keineGanzzahl(parser.value(m_windungen)))
            return falsch(m_windungen, *fehler);
    return std::nullopt;
}

std::variant<Schleifeneingabe, Aufruffehler> Rechenoptionen::schleife(const QCommandLineParser& parser,
                                                                     const QStringList& arguments) const
{
    if (auto fehler = widerspruch(parser, arguments))
        return *std::move(fehler);
    if (auto fehler = keineZahlen(parser, arguments))
        return *std::move(fehler);

    Schleifeneingabe eingabe;
    eingabe.form = parser.isSet(m_rechteck) ? Schleifenform::Rechteck : Schleifenform::Rund;
    if (eingabe.form == Schleifenform::Rechteck) {
        const QStringList seiten = parser.value(m_rechteck).split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
        eingabe.S1 = text16(seiten[0]);
        eingabe.S2 = text16(seiten[1]);
    } else {
        eingabe.D = text16(parser.value(m_rund));
    }
    auto wert = [&](const QCommandLineOption& option, std::optional<std::u16string>& ziel) {
        if (parser.isSet(option))
            ziel = text16(parser.value(option));
    };
    wert(m_querschnitt, eingabe.F);
    wert(m_draht, eingabe.d);
    wert(m_abstand, eingabe.S);
    wert(m_zuleitung, eingabe.zuleitung);
    wert(m_windungen, eingabe.n);
    return eingabe;
}

std::variant<Aufruf, Aufruffehler> Rechenoptionen::rechne(const QCommandLineParser& parser,
                                                          const QStringList& arguments) const
{
    for (const QCommandLineOption* option : alle())
        if (parser.values(*option).size() > 1)
            return Aufruffehler{QStringLiteral("die Option %1 ist mehrfach angegeben")
                                    .arg(asTyped(option->names().first(), arguments))};

    if (parser.isSet(m_tabelle)) {
        for (const QCommandLineOption* option : alle())
            if (option != &m_tabelle && parser.isSet(*option))
                return Aufruffehler{QStringLiteral("die Option %1 gilt nicht mit %2")
                                        .arg(asTyped(option->names().first(), arguments),
                                             asTyped(m_tabelle.names().first(), arguments))};
        return tabelle(parser.value(m_tabelle));
    }

    const auto gelesen = schleife(parser, arguments);
    if (const auto* falsch = std::get_if<Aufruffehler>(&gelesen))
        return *falsch;
    const Schleifenergebnis ergebnis = rechneEingabe(std::get<Schleifeneingabe>(gelesen));

    Aufruf aufruf;
    aufruf.exitCode = ergebnis.vollstaendig() ? Gerechnet : MitMeldung;
    aufruf.standardOutput = parser.isSet(m_json)
                                ? QString::fromUtf8(QJsonDocument(alsJson(ergebnis)).toJson(QJsonDocument::Indented))
                                : alsText(ergebnis);
    if (parser.isSet(m_pdf)) {
        // The sheet alone on standard output, where a pipe takes it.
        if (parser.value(m_pdf) == Standardausgabe) {
            if (parser.isSet(m_json))
                return Aufruffehler{QStringLiteral("die Option %1 gilt nicht mit %2 -")
                                        .arg(asTyped(m_json.names().first(), arguments),
                                             asTyped(m_pdf.names().first(), arguments))};
            aufruf.standardOutput.clear();
        }
        try {
            Blattauftrag auftrag{schleifenblattFuer(ergebnis, QDateTime::currentDateTime()), parser.value(m_pdf)};
            auftrag.blatt.einbauort = parser.value(m_einbauort).trimmed();
            aufruf.schleifenblatt = auftrag;
        } catch (const Fehler& f) {
            aufruf.standardError = withFullStop(meldungVon(f)) + u'\n';
        }
    }
    return aufruf;
}

std::variant<Aufruf, Aufruffehler> Rechenoptionen::tabelle(const QString& datei) const
{
    QFile csv(datei);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return Aufruffehler{QStringLiteral("die Tabelle '%1' lässt sich nicht lesen: %2").arg(datei, csv.errorString())};
    QString inhalt = QString::fromUtf8(csv.readAll());
    if (inhalt.startsWith(QChar(0xFEFF)))  // the byte order mark some spreadsheets write
        inhalt.remove(0, 1);
    QList<CsvDatensatz> datensaetze = CsvLeser().lies(inhalt);
    QStringList kopf = datensaetze.isEmpty() ? QStringList() : datensaetze.takeFirst().felder;
    for (QString& spalte : kopf)
        spalte = spalte.trimmed();
    if (kopf != Tabellenkopf)
        return Aufruffehler{
            QStringLiteral("die erste Zeile der Tabelle '%1' muss %2 lauten").arg(datei, Tabellenkopf.join(u','))};

    Aufruf aufruf;
    aufruf.exitCode = Gerechnet;
    aufruf.standardOutput = csvZeile(Tabellenkopf + Ergebnisschluessel.mid(1));
    for (const CsvDatensatz& datensatz : std::as_const(datensaetze)) {
        QStringList zeile = datensatz.felder;
        zeile.resize(Tabellenkopf.size());
        const auto schleife = tabellenSchleife(datensatz);
        QJsonObject json;
        if (const auto* grund = std::get_if<QString>(&schleife)) {
            json.insert(QStringLiteral("meldung"), *grund);
            aufruf.exitCode = MitMeldung;
        } else {
            const Schleifenergebnis ergebnis = rechneEingabe(std::get<Schleifeneingabe>(schleife));
            json = alsJson(ergebnis);
            if (!ergebnis.vollstaendig())
                aufruf.exitCode = MitMeldung;
        }
        for (const QString& schluessel : Ergebnisschluessel.mid(1))
            zeile << csvWert(json.value(schluessel));
        aufruf.standardOutput += csvZeile(zeile);
    }
    return aufruf;
}

QJsonObject alsJson(const Schleifenergebnis& e)
{
    QJsonArray warnungen;
    for (const auto& warnung : e.warnungen)
        warnungen.append(qt(warnung));
    const QString meldung = qt(e.lesefehler ? e.lesefehler->text(e.form) : e.meldung());
    const QJsonValue werte[] = {
        formName(e.form),
        anzahl(e.windungen),
        zahl(e.formel_uH),
        zahl(e.exakt_uH),
        zahl(e.abweichung_prozent),
        anzahl(e.windungenFormel),
        anzahl(e.windungenExakt),
        zahl(e.widerstandSpule),
        zahl(e.widerstandGesamt),
        zahl(e.zuleitung_uH),
        zahl(e.detektor_uH),
        zahl(e.schleifenanteil_prozent),
        warnungen,
        text(meldung),
        text(qt(e.feldMeldung)),
    };
    static_assert(std::size(werte) == 15);
    QJsonObject json;
    for (qsizetype i = 0; i < Ergebnisschluessel.size(); ++i)
        json.insert(Ergebnisschluessel[i], werte[i]);
    return json;
}

QString alsText(const Schleifenergebnis& e)
{
    QString text = e.form == Schleifenform::Rechteck ? QStringLiteral("Rechteckige Schleife\n")
                                                     : QStringLiteral("Runde Schleife\n");
    auto zeilen = [&](const std::vector<Zeile>& liste) {
        for (const auto& zeile : liste)
            text += qt(zeile.bezeichnung) + QStringLiteral(": ") + qt(zeile.wert) + u'\n';
    };
    zeilen(e.eingaben);
    if (e.lesefehler)
        return text + QStringLiteral("Meldung: ") + qt(e.lesefehler->text(e.form)) + u'\n';
    text += u'\n';
    zeilen(e.zeilen);
    for (const auto& warnung : e.warnungen)
        text += QStringLiteral("Warnung: ") + qt(warnung) + u'\n';
    for (const Meldung& meldung : e.meldungen)
        text += QStringLiteral("Meldung: ") + qt(meldung.text) + u'\n';
    if (!e.feldMeldung.empty())
        text += QStringLiteral("Meldung der Feldrechnung: ") + qt(e.feldMeldung) + u'\n';
    return text + qt(e.geometrie) + u'\n';
}

QString schreibeBlattOhneFenster(const Blattauftrag& auftrag)
{
    // Text needs the font database of a GUI application; the offscreen
    // platform gives one without any display.
    std::optional<QtMessagesOff> stille;
    std::optional<QGuiApplication> anwendung;
    int argc = 3;
    char programm[] = "tarvel";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {programm, platform, offscreen, nullptr};
    if (!QCoreApplication::instance()) {
        stille.emplace();
        anwendung.emplace(argc, argv);
    }
    try {
        if (auftrag.pfad != Standardausgabe) {
            schreibeSchleifenblatt(auftrag.blatt, auftrag.pfad);
            return {};
        }
        const QByteArray pdf = schleifenblattPdf(auftrag.blatt);
        const int fehler =
            schreibeStandardkanal(STDOUT_FILENO, {pdf.constData(), static_cast<std::size_t>(pdf.size())});
        return fehler == 0 ? QString() : QString::fromStdString(standardausgabeNichtGeschrieben(fehler));
    } catch (const Fehler& f) {
        return withFullStop(meldungVon(f));
    }
}

}  // namespace tarvel
