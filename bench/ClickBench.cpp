// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on "L = ?" or the turns button to the written texts, on
// offscreen windows.

#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Main.h"
#include "Programm.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

// Runs the main form's click handler before setting the texts, so the values entered here are the
// last ones written. The benchmarks call this before their timing loop, which keeps it out of the
// measured time.
void fillRechteck()
{
    MainForm->LMDLImage1Click();
    Rechteck->Edit_S1->setText(QStringLiteral("1000"));
    Rechteck->Edit_S2->setText(QStringLiteral("2000"));
    Rechteck->Edit_N->setText(QStringLiteral("3"));
    Rechteck->Zuleitung->setText(QStringLiteral("100"));
}

void fillRund()
{
    MainForm->LMDLImage2Click();
    Rund->SP_D->setText(QStringLiteral("1000"));
    Rund->Edit_N->setText(QStringLiteral("3"));
    Rund->Zuleitung->setText(QStringLiteral("100"));
}

// The fields are not refilled between passes, so each click after the first starts from what the
// one before it left. Reading the total's text keeps the outcome in use.
void click(benchmark::State& state, Spulenfenster& fenster, QPushButton* knopf)
{
    for (auto _ : state) {
        knopf->click();
        benchmark::DoNotOptimize(fenster.R_Total->text().size());
    }
}

void RechteckL(benchmark::State& state)
{
    fillRechteck();
    click(state, *Rechteck, Rechteck->Berechnen);
}

void RechteckN(benchmark::State& state)
{
    fillRechteck();
    click(state, *Rechteck, Rechteck->Berechne_N);
}

void RundL(benchmark::State& state)
{
    fillRund();
    click(state, *Rund, Rund->Berechnen);
}

void RundN(benchmark::State& state)
{
    fillRund();
    click(state, *Rund, Rund->Berechne_N);
}

} // namespace

BENCHMARK(RechteckL)->Unit(benchmark::kMicrosecond);
BENCHMARK(RechteckN)->Unit(benchmark::kMicrosecond);
BENCHMARK(RundL)->Unit(benchmark::kMicrosecond);
BENCHMARK(RundN)->Unit(benchmark::kMicrosecond);

// The benchmarks reach the windows through global pointers, so programm has to exist before they
// run and live until they have finished.
int main(int argc, char* argv[])
{
    // Must be set before QApplication is constructed, because that is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setzeSeparatoren({u'.', u','});
    Programm programm;

    // Comes after QApplication, which has by then taken Qt's own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
