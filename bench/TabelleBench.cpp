// SPDX-License-Identifier: GPL-3.0-or-later
// A table of 10^6 loops read and written row by row, as the command line
// does it, from a generator instead of a file: rows per second, and the
// memory the process holds before and after (it must not grow with the rows).
// The rate is per CPU second: on a shared machine the wall clock says more
// about the neighbours.

#include "Tabelle.h"
#include "Tabellengenerator.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

constexpr std::size_t Zeilen = 1'000'000;

const std::vector<Tabellenspalte> Spalten = {
    {"form", true},
    {"S1"},
    {"S2"},
    {"D"},
    {"F"},
    {"S"},
    {"n"},
    {"zuleitung"},
};

double residentMB()
{
    long seiten = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096 / 1e6;
}

double peakMB()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return static_cast<double>(nutzung.ru_maxrss) / 1e3;
}

// Reads every row; with `schreiben` also writes each one as the command line
// would: the input cells, then the results (numbers and texts), and hands
// the line over before the next row is read.
void TabelleLesenSchreiben(benchmark::State& state, char trenner, bool schreiben)
{
    const double vorher = residentMB();
    std::size_t ausgegeben = 0;
    for (auto _ : state) {
        Tabellenleser leser(Tabellengenerator(trenner, Zeilen), "bench.csv", Spalten);
        if (!leser.leseKopf()) {
            state.SkipWithError(leser.abbruch().c_str());
            return;
        }
        Tabellenschreiber schreiber(leser.format());
        Tabellenzeile zeile;
        std::size_t gelesen = 0;
        while (leser.naechste(zeile)) {
            ++gelesen;
            if (!schreiben)
                continue;
            for (const auto& zelle : zeile.zellen)
                schreiber.text(zelle ? *zelle : std::string());
            schreiber.zahl(5.0);
            schreiber.zahl(169.67133 + static_cast<double>(gelesen % 100));
            schreiber.zahl(169.62891);
            schreiber.zahl(0.025);
            schreiber.zahl(1.0714285714285714);
            schreiber.zahl(8.2142857142857144);
            schreiber.text("");
            schreiber.text("=Warnung(1)");
            schreiber.zeilenende();
            ausgegeben += schreiber.ausgabe().size();
            benchmark::DoNotOptimize(schreiber.ausgabe().data());
            schreiber.leere();
        }
        if (gelesen != Zeilen || !leser.abbruch().empty())
            state.SkipWithError("not every row was read");
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(Zeilen * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["output_MB"] = static_cast<double>(ausgegeben) / 1e6 / static_cast<double>(state.iterations());
    state.counters["resident_growth_MB"] = residentMB() - vorher;
    state.counters["peak_rss_MB"] = peakMB();
}

}  // namespace

BENCHMARK_CAPTURE(TabelleLesenSchreiben, read_comma, ',', false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(TabelleLesenSchreiben, read_write_comma, ',', true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(TabelleLesenSchreiben, read_write_semicolon, ';', true)->Unit(benchmark::kMillisecond)->Iterations(3);
