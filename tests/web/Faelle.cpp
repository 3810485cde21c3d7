// SPDX-License-Identifier: GPL-3.0-or-later
// A table of cases through the coil window models: every text a window
// shows after typing and after each button, one line per case. Built
// natively and as WebAssembly; the two outputs must be equal text by text.
// Each line ends with the numbers behind the texts in full (17 digits),
// so that where two builds differ the digits on both sides can be named.

#include "Schleifenrechnung.h"
#include "Spulenmodell.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

struct Fall {
    Schleifenform form;
    std::u16string a, b;  // S1 and S2, or D
    std::u16string d, S, n, zuleitung;
    std::u16string F;  // typed into the cross-section afterwards
};

void schreibe(const std::u16string& text)
{
    std::fputs(NachUtf8(text).c_str(), stdout);
}

void schreibeZahl(const std::optional<double>& wert)
{
    if (wert)
        std::printf(" %.17g", *wert);
    else
        std::fputs(" -", stdout);
}

// What a handler did, as it would be seen: its writes, warnings and boxes.
void schreibe(const Wirkungen& wirkungen)
{
    for (const Wirkung& w : wirkungen) {
        if (const auto* g = std::get_if<Geschrieben>(&w)) {
            std::fputs(" ", stdout);
            schreibe(std::u16string(name(g->feld)));
            std::fputs("=", stdout);
            schreibe(g->text);
        } else if (const auto* m = std::get_if<Gemeldet>(&w)) {
            std::fputs(" [", stdout);
            schreibe(std::u16string(m->meldung.titel()));
            std::fputs(": ", stdout);
            schreibe(m->meldung.text);
            std::fputs("]", stdout);
        } else if (const auto* a = std::get_if<Gewarnt>(&w)) {
            std::printf(" warn%d=%d", static_cast<int>(a->warnung), a->an ? 1 : 0);
        }
    }
}

void rechne(const Fall& fall)
{
    Spulenmodell modell(fall.form);
    const bool rechteck = fall.form == Schleifenform::Rechteck;
    std::fputs(rechteck ? "R " : "K ", stdout);
    schreibe(fall.a + u" " + fall.b + u" " + fall.d + u" " + fall.S + u" " + fall.n + u" " + fall.zuleitung + u" " + fall.F);
    std::fputs(" |", stdout);
    schreibe(modell.Oeffnen());
    modell.setzeText(rechteck ? Feld::Edit_S1 : Feld::SP_D, fall.a);
    if (rechteck)
        modell.setzeText(Feld::Edit_S2, fall.b);
    modell.setzeText(Feld::Edit_d, fall.d);
    modell.setzeText(Feld::Edit_DD, fall.S);
    modell.setzeText(Feld::Edit_N, fall.n);
    modell.setzeText(Feld::Zuleitung, fall.zuleitung);

    std::fputs(" |", stdout);
    if (rechteck)
        schreibe(modell.KeyUp(Feld::Edit_S1));
    schreibe(modell.KeyUp(Feld::Edit_d));
    schreibe(modell.KeyUp(Feld::Zuleitung));
    std::fputs(" | L:", stdout);
    schreibe(modell.BerechnenClick());
    const auto l = modell.letzteRechnung();
    // The field computation beside it, as the details window shows it.
    const Schleifenergebnis feld = rechneSchleife(modell, Rechenart::Induktivitaet);
    std::fputs(" | Feld:", stdout);
    if (feld.lesefehler) {
        std::fputs(" ", stdout);
        schreibe(feld.lesefehler->text(feld.form));
    }
    for (const Zeile& zeile : feld.zeilen) {
        std::fputs(" ", stdout);
        schreibe(zeile.wert);
    }
    for (const std::u16string& hinweis : {feld.meldung(), feld.feldMeldung}) {
        std::fputs(" ", stdout);
        schreibe(hinweis);
    }
    std::fputs(" | n:", stdout);
    schreibe(modell.Berechne_NClick());
    const auto n = modell.letzteRechnung();
    modell.setzeText(Feld::Quer, fall.F);
    std::fputs(" | F:", stdout);
    schreibe(modell.KeyUp(Feld::Quer));
    std::fputs(" #", stdout);
    schreibeZahl(feld.exakt_uH);
    schreibeZahl(feld.detektor_uH);
    for (const auto& r : {l, n}) {
        schreibeZahl(r.induktivitaet);
        schreibeZahl(r.widerstandSpule);
        schreibeZahl(r.widerstandGesamt);
    }
    std::fputs("\n", stdout);
}

std::u16string u16(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Plain decimal text of a value with a few decimals, as a user types it.
std::u16string getippt(double wert, int stellen)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    return u16(puffer);
}

// Uniform in [0, 1) from the generator's raw bits: the same sequence on
// every platform, unlike the standard distributions.
double gleich(std::mt19937_64& zufall)
{
    return static_cast<double>(zufall() >> 11) * 0x1.0p-53;
}

double logGleich(std::mt19937_64& zufall, double von, double bis)
{
    return von * std::pow(bis / von, gleich(zufall));
}

std::vector<Fall> feste()
{
    const auto R = Schleifenform::Rechteck;
    const auto K = Schleifenform::Rund;
    return {
        // The README's examples and those of the windows' tests.
        {R, u"1000", u"2000", u"0.798", u"2", u"5", u"100", u"0.5"},
        {K, u"1000", u"", u"0.798", u"2", u"7", u"0", u"0.5"},
        {R, u"1000", u"1000", u"0.798", u"2", u"1", u"0", u"1.5"},
        {R, u"1000", u"1000", u"0.798", u"10", u"8", u"50", u"0.75"},
        {R, u"3000", u"10000", u"1.382", u"10", u"3", u"200", u"1.5"},
        {K, u"500", u"", u"0.798", u"2", u"10", u"20", u"0.5"},
        {K, u"3000", u"", u"0.798", u"10", u"4", u"0", u"0.5"},
        {K, u"1000", u"", u"1.382", u"10", u"8", u"0", u"1.5"},
        // The messages: the table, no count up to 1000, faults and unreadable texts.
        {R, u"1000", u"2000", u"3", u"2", u"5", u"0", u"0.5"},
        {R, u"10", u"10", u"0.798", u"2", u"5", u"0", u"0.5"},
        {R, u"1000", u"2000", u"0.798", u"0", u"5", u"0", u"0.5"},
        {R, u"1000", u"2000", u"0.798", u"2", u"1001", u"0", u"0.5"},
        {R, u"", u"2000", u"0.798", u"2", u"5", u"0", u"0.5"},
        {R, u"1000", u"2000", u"0.798", u"2", u"5.5", u"0", u"1e400"},
        {R, u"-1000", u"2000", u"0.798", u"2", u"5", u"0", u"-1"},
        {K, u"1000", u"", u"0.798", u"0", u"5", u"0", u"0"},
        {K, u"0", u"", u"0.798", u"2", u"5", u"0", u"0.5"},
        {K, u"1e308", u"", u"1e307", u"1e308", u"5", u"1e308", u"1e308"},
        // Large and small totals around the resistance warning.
        {R, u"5000", u"8000", u"0.5", u"2", u"40", u"150", u"0.2"},
        {K, u"20000", u"", u"0.3", u"1", u"30", u"500", u"1000"},
    };
}

} // namespace

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 20000;
    for (const Fall& fall : feste())
        rechne(fall);

    std::mt19937_64 zufall(20261216);
    for (int i = 0; i < anzahl; ++i) {
        // One draw per statement: the order of a call's arguments is the
        // compiler's choice.
        Fall fall;
        fall.form = i % 2 == 0 ? Schleifenform::Rechteck : Schleifenform::Rund;
        const int stellen = static_cast<int>(zufall() % 4);
        const double a = logGleich(zufall, 300, 20000);
        const double b = logGleich(zufall, 300, 20000);
        const double d = logGleich(zufall, 0.2, 3);
        const double S = d * logGleich(zufall, 1, 30);
        const int stellenS = static_cast<int>(zufall() % 3);
        const auto n = 1 + zufall() % 40;
        const double zuleitung = logGleich(zufall, 1, 300);
        const int stellenZ = static_cast<int>(zufall() % 2);
        const double F = logGleich(zufall, 0.05, 20);
        fall.a = getippt(a, stellen);
        fall.b = fall.form == Schleifenform::Rechteck ? getippt(b, stellen) : u"";
        fall.d = getippt(d, 3);
        fall.S = getippt(S, stellenS);
        fall.n = u16(std::to_string(n));
        fall.zuleitung = getippt(zuleitung, stellenZ);
        fall.F = getippt(F, 2);
        rechne(fall);
    }
    return 0;
}
