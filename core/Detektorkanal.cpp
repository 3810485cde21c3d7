// SPDX-License-Identifier: GPL-3.0-or-later
#include "Detektorkanal.h"

#include "FeldrechnungIntern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

// Model. N equal loops lie in one plane in a row along the lane, loop j's
// turns from j·(S2 + g) to j·(S2 + g) + S2 along it (g between the near
// sides' wire centres). Each loop is the field computation's: n turns of
// the S1 × S2 rectangle stacked at pitch S, a filament in each wire's
// centre, DC, free space; its self inductance is that computation's
// value. The mutual inductance of two loops is the sum over every pair of
// turns, one from each; as the loops are equal it depends only on the two
// turns' height difference k·S: n evaluations per pair of loops.
//
// Two turns: each pair of parallel sides couples by Neumann's closed form
// for parallel filaments ρ apart, one from 0 to l, the other from s to
// s + m in the same direction,
//     M = µ0/4π·[F(s + m) − F(s + m − l) + F(s − l) − F(s)],  F(u) = u·asinh(u/ρ) − √(u² + ρ²);
// perpendicular sides couple not at all (Neumann's integral; Grover,
// Inductance Calculations (1946), ch. 2). Summed over the sides of two
// turns D apart along the lane and z apart in height, the terms group by
// the turns' corners into
//     M = −µ0/4π·Δ²_u Δ²_v Φ(0, D),  Φ(u, v) = u·asinh(u/√(v² + z²)) + v·ln(v + R) − 2R,
// R = √(u² + v² + z²), Δ²_u the central second difference with step S1,
// Δ²_v with step S2. Φ leaves out F's −v·ln√(u² + z²), which is linear in
// v and cancels in Δ²_v because sides on one line do not overlap: sides
// on one line (z = 0) so take the closed form's limit. Δ²_u Φ =
// 2·[Φ(S1, v) − Φ(0, v)] is written as one closed form without a
// difference of near-equal numbers; Δ²_v still loses digits as (D/S2)²
// for loops far apart.
//
// There, for D ≥ 4·(S1 + S2), the same sum as a series. With
// Δ²_h = Σ_{i≥0} 2h^(2i+2)/(2i+2)!·∂^(2i+2) and ∂²_u ∂²_v Φ = ∂²_u(1/R) + ∂²_v(1/R)
// (1/R is harmonic), whose Taylor coefficients about (0, D) are Gegenbauer
// polynomials (Abramowitz & Stegun, 22.9.3; recurrence 22.7.3),
//     M = −µ0/4π·4ρ·A²B²·Σ_{i,j≥0} A^2i·B^2j·[b_{i+1}·C^(i+3/2)_2j(−D/ρ)/((2j + 1)(2j + 2))
//                                             + b_i·C^(i+1/2)_(2j+2)(−D/ρ)/((2i + 1)(2i + 2))],
// ρ = √(D² + z²), A = S1/ρ, B = S2/ρ, b_i = binom(−1/2, i). The first term
// is that of two dipoles, −µ0/4π·(S1·S2)²/D³ for z = 0; the terms of
// order i + j are bounded by ((S1 + S2)/ρ)^(2(i+j)) ≤ 16^−(i+j) against
// it, so the sum loses no digits.
//
// Connection: s_j = ±1 the winding of loop j (all alike, or alternating
// signs), M_c = (s_j·s_k·M_jk) the inductances as connected. In series
// the loops give Σ_jk M_c, in parallel 1/Σ_jk (M_c⁻¹)_jk; the lead-in is
// in series after either. A small change δ of loop j's self inductance
// changes that by δ in series and by (w_j)²·δ in parallel, w = M_c⁻¹·1/Σ
// (M_c⁻¹·1) loop j's share of the current; its sensitivity is that factor
// times L_j/L_detector. Lengths are scaled as in the field computation.

namespace tarvel {

namespace {

using feld::areaSinus;
using feld::betrag;
using feld::Masstab;

// Loops further apart than this many times S1 + S2 take the series.
constexpr double FernAbSchleifengroessen = 4;
// The series' order there: 16^−14 = 2^−56.
constexpr int HoechsteOrdnung = 14;

constexpr auto Kehrwerte = [] {
    std::array<double, 2 * HoechsteOrdnung + 4> kehrwerte{};
    for (std::size_t k = 1; k < kehrwerte.size(); ++k)
        kehrwerte[k] = 1.0 / static_cast<double>(k);
    return kehrwerte;
}();

// Two turns of equal a × b rectangles (scaled lengths), one behind the
// other along the b sides; results in units of µ0/4π.
struct Windungspaar {
    double a, b;

    // [Φ(a, v) − Φ(0, v)] with √(a² + r²) − r = a²/(R + r) and
    // ln((v + R)/(v + r)) = ln(1 + (R − r)/(v + r)).
    double quer(double v, double z) const
    {
        const double r = betrag(v, z);
        const double R = betrag(a, r);
        const double differenz = a * a / (R + r);
        return a * areaSinus(a / r) + v * std::log1p(differenz / (v + r)) - 2 * differenz;
    }

    // The near sides e apart along the lane, D = e + b.
    double nah(double e, double z) const
    {
        return -2 * (quer(e, z) - 2 * quer(e + b, z) + quer(e + 2 * b, z));
    }

    double fern(double D, double z) const
    {
        const double rho = betrag(D, z);
        const double x = -D / rho;
        const double A2 = (a / rho) * (a / rho);
        const double B2 = (b / rho) * (b / rho);

        // The order at which ((a + b)/ρ)^2K falls under 2^−56.
        const double verhaeltnis = (a + b) / rho * ((a + b) / rho);
        int K = 0;
        for (double rest = 1; rest > 0x1p-56 && K < HoechsteOrdnung; rest *= verhaeltnis)
            ++K;

        std::array<double, HoechsteOrdnung + 2> B2hoch{1};  // B^2j
        std::array<double, HoechsteOrdnung + 2> mitTeiler{1.0 / 2};  // B^2j/((2j + 1)(2j + 2))
        for (int j = 1; j <= K + 1; ++j) {
            B2hoch[j] = B2hoch[j - 1] * B2;
            mitTeiler[j] = B2hoch[j] / ((2 * j + 1) * (2 * j + 2));
        }

        double summe = 0;
        double binom = 1;         // b_m
        double A2hoch = 1;        // A^2m
        double A2hochVorher = 0;  // A^2(m−1)
        for (int m = 0; m <= K + 1; ++m) {
            // C^(m+1/2)_k(x) two orders at a time, k = 2j and 2j + 1; the
            // even ones enter the terms with i = m − 1 and with i = m.
            double vorletztes = 1;
            double letztes = (2 * m + 1) * x;
            double mitIVorher = mitTeiler[0];
            double mitI = 0;
            for (int j = 1; j <= K - m + 1; ++j) {
                const int k = 2 * j;
                const double gerade = (2 * x * (k + m - 0.5) * letztes - (k + 2 * m - 1) * vorletztes) * Kehrwerte[k];
                const double ungerade = (2 * x * (k + m + 0.5) * gerade - (k + 2 * m) * letztes) * Kehrwerte[k + 1];
                mitIVorher += mitTeiler[j] * gerade;
                mitI += B2hoch[j - 1] * gerade;
                vorletztes = gerade;
                letztes = ungerade;
            }
            if (m >= 1)
                summe += A2hochVorher * binom * mitIVorher;
            if (m <= K)
                summe += A2hoch * binom / ((2 * m + 1) * (2 * m + 2)) * mitI;
            binom *= -(2 * m + 1) / (2.0 * m + 2);
            A2hochVorher = A2hoch;
            A2hoch *= A2;
        }
        return -4 * rho * A2 * B2 * summe;
    }

    double gegen(double e, double z) const
    {
        const double D = e + b;
        if (D >= FernAbSchleifengroessen * (a + b))
            return fern(D, z);
        return nah(e, z);
    }
};

// Two loops of n turns at pitch S, their near sides e apart.
double schleifenGegen(const Windungspaar& paar, double e, double S, std::int32_t n)
{
    // So far apart that no mutual inductance is left in double.
    if (!std::isfinite(e + 2 * paar.b))
        return 0;
    double summe = n * paar.gegen(e, 0);
    for (std::int32_t k = 1; k < n; ++k)
        summe += 2.0 * (n - k) * paar.gegen(e, k * S);
    return summe;
}

// Solves C·y = 1 for the couplings as connected, C_jk = c[|j − k|], c[0]
// = 1, by Cholesky's method; false if C is not positive definite.
bool stroeme(const std::array<double, HoechsteSchleifenzahl>& c, std::int32_t N,
             std::array<double, HoechsteSchleifenzahl>& y)
{
    double G[HoechsteSchleifenzahl][HoechsteSchleifenzahl] = {};
    for (std::int32_t j = 0; j < N; ++j) {
        for (std::int32_t k = 0; k <= j; ++k) {
            double summe = c[j - k];
            for (std::int32_t l = 0; l < k; ++l)
                summe -= G[j][l] * G[k][l];
            if (j == k) {
                if (!(summe > 0))
                    return false;
                G[j][j] = std::sqrt(summe);
            } else {
                G[j][k] = summe / G[k][k];
            }
        }
    }
    for (std::int32_t j = 0; j < N; ++j) {
        double summe = 1;
        for (std::int32_t l = 0; l < j; ++l)
            summe -= G[j][l] * y[l];
        y[j] = summe / G[j][j];
    }
    for (std::int32_t j = N - 1; j >= 0; --j) {
        double summe = y[j];
        for (std::int32_t l = j + 1; l < N; ++l)
            summe -= G[l][j] * y[l];
        y[j] = summe / G[j][j];
    }
    return true;
}

// The loops as connected, per L, and the share of their current through
// each loop, whose square is what a change of that loop contributes.
struct Verbindung {
    double induktivitaet = 0;
    std::array<double, HoechsteSchleifenzahl> anteil{};
};

std::optional<Verbindung> verbinden(const std::array<double, HoechsteSchleifenzahl>& kopplungen, std::int32_t N,
                                    Schaltung schaltung)
{
    Verbindung verbindung;
    if (schaltung == Schaltung::Reihe) {
        for (std::int32_t j = 0; j < N; ++j)
            for (std::int32_t k = 0; k < N; ++k)
                verbindung.induktivitaet += kopplungen[std::abs(j - k)];
        verbindung.anteil.fill(1);
        return verbindung;
    }
    std::array<double, HoechsteSchleifenzahl> y{};
    if (!stroeme(kopplungen, N, y))
        return std::nullopt;
    double summe = 0;
    for (std::int32_t j = 0; j < N; ++j)
        summe += y[j];
    verbindung.induktivitaet = 1 / summe;
    for (std::int32_t j = 0; j < N; ++j)
        verbindung.anteil[j] = y[j] / summe;
    return verbindung;
}

std::optional<KanalGrund> pruefeKanal(const Detektorkanal& kanal)
{
    if (kanal.schleifen < 1 || kanal.schleifen > HoechsteSchleifenzahl)
        return KanalFehler::SchleifenzahlAusserhalb;
    if (!std::isfinite(kanal.luecke))
        return FeldFehler::UngueltigerWert;
    if (!(kanal.luecke > 0))
        return KanalFehler::LueckeNichtPositiv;
    if (kanal.luecke < kanal.d)
        return KanalFehler::SchleifenBeruehren;
    return std::nullopt;
}

Feldergebnis<Kanalwerte, KanalGrund> abgelehnt(KanalGrund grund)
{
    return {{}, grund};
}

} // namespace

Feldergebnis<Kanalwerte, KanalGrund> KanalBerechnen(const Detektorkanal& kanal)
{
    const auto schleife = FeldInduktivitaetRechteck(kanal.S1, kanal.S2, kanal.d, kanal.S, kanal.windungen);
    if (!schleife.ok())
        return abgelehnt(*schleife.fehler);
    if (const auto grund = pruefeKanal(kanal))
        return abgelehnt(*grund);
    const auto zuleitung = ZuleitungInduktivitaet(kanal.zuleitung_m);
    if (!zuleitung.ok())
        return abgelehnt(*zuleitung.fehler);

    const std::int32_t N = kanal.schleifen;
    const double L = schleife.wert;
    Kanalwerte werte;
    werte.schleifen = N;
    werte.schleife_uH = L;
    werte.zuleitung_uH = zuleitung.wert;

    const Masstab masstab(std::max({kanal.S1, kanal.S2, kanal.S}));
    const Windungspaar paar{masstab.klein(kanal.S1), masstab.klein(kanal.S2)};
    const double luecke = masstab.klein(kanal.luecke);
    std::array<double, HoechsteSchleifenzahl> kopplungen{1};  // as connected, per L, by distance in the row
    for (std::int32_t abstand = 1; abstand < N; ++abstand) {
        const double e = abstand * luecke + (abstand - 1) * paar.b;
        const double M = masstab.mikrohenry(schleifenGegen(paar, e, masstab.klein(kanal.S), kanal.windungen));
        const double wicklung = kanal.wicklung == Wicklung::Wechselnd && abstand % 2 == 1 ? -1 : 1;
        werte.gegeninduktivitaet_uH[abstand - 1] = wicklung * M;
        kopplungen[abstand] = wicklung * M / L;
    }
    werte.kopplung = N > 1 ? kopplungen[1] : 0;

    const auto verbindung = verbinden(kopplungen, N, kanal.schaltung);
    if (!verbindung)
        return abgelehnt(FeldFehler::AusserhalbZahlenbereich);
    werte.schleifen_uH = L * verbindung->induktivitaet;
    const auto amDetektor = AmDetektor(werte.schleifen_uH, werte.zuleitung_uH);
    if (!std::isnormal(werte.schleifen_uH) || !amDetektor.ok())
        return abgelehnt(FeldFehler::AusserhalbZahlenbereich);
    werte.detektor_uH = amDetektor.wert.detektor_uH;
    for (std::int32_t j = 0; j < N; ++j)
        werte.empfindlichkeit[j] = verbindung->anteil[j] * verbindung->anteil[j] * (L / werte.detektor_uH);
    return {werte, std::nullopt};
}

} // namespace tarvel
