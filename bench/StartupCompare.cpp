// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Tarvel and the bare window in turn, each until its window is first
// exposed, and prints the median wall time and peak resident memory of each
// and their ratios. Run on an X server, e.g.:
//   xvfb-run -a build/release/bench/startup_compare [runs]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Lauf {
    double millisekunden;
    double megabyte;
};

Lauf starte(const std::string& programm)
{
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage nutzung{};
    wait4(pid, &status, 0, &nutzung);
    const auto ende = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", programm.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(ende - anfang).count(), static_cast<double>(nutzung.ru_maxrss) / 1024.0};
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t mitte = werte.size() / 2;
    return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const int laeufe = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string ordner = [&] {
        std::string pfad = argv[0];
        return pfad.substr(0, pfad.find_last_of('/') + 1);
    }();
    const std::string tarvel = ordner + "start_tarvel";
    const std::string bare = ordner + "start_bare";

    // One run each to warm the file cache: cold start of the process, not of the disk.
    starte(tarvel);
    starte(bare);

    std::vector<double> zeitT, speicherT, zeitB, speicherB;
    for (int i = 0; i < laeufe; ++i) {
        const Lauf t = starte(tarvel);
        const Lauf b = starte(bare);
        zeitT.push_back(t.millisekunden);
        speicherT.push_back(t.megabyte);
        zeitB.push_back(b.millisekunden);
        speicherB.push_back(b.megabyte);
    }
    const double mt = median(zeitT), mb = median(zeitB), st = median(speicherT), sb = median(speicherB);
    std::printf("medians of %d runs each\n", laeufe);
    std::printf("                 start to first expose   peak memory\n");
    std::printf("Tarvel           %8.1f ms            %8.1f MB\n", mt, st);
    std::printf("bare window      %8.1f ms            %8.1f MB\n", mb, sb);
    std::printf("ratio            %8.2f               %8.2f\n", mt / mb, st / sb);
    return 0;
}
