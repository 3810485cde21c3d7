// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a large table: `tarvel --tabelle -` fed through a pipe
// as the table is made, or `tarvel --tabelle FILE` on the table written to a
// temporary file first. Reports rows per second (by the wall clock and per
// CPU second of the program), the program's peak resident memory (wait4's
// rusage) and how soon the first row came out. Not a test: it asserts
// nothing but that every row came back.
//
//   tabelle_lauf_bench [rows] [pipe|datei] [,|;]     (default 1000000 pipe ,)

#include "Tabellengenerator.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

bool schreibeAlles(int descriptor, const char* daten, std::size_t groesse)
{
    while (groesse > 0) {
        const ssize_t geschrieben = ::write(descriptor, daten, groesse);
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0)
            return false;
        daten += geschrieben;
        groesse -= static_cast<std::size_t>(geschrieben);
    }
    return true;
}

// The whole table into `descriptor`, in the pieces a pipe takes.
bool schreibeTabelle(int descriptor, char trenner, std::size_t zeilen)
{
    Tabellengenerator tabelle(trenner, zeilen);
    std::array<char, 65536> puffer{};
    for (;;) {
        const std::ptrdiff_t n = tabelle(puffer.data(), puffer.size());
        if (n <= 0)
            return true;
        if (!schreibeAlles(descriptor, puffer.data(), static_cast<std::size_t>(n)))
            return false;
    }
}

double sekunden(const timeval& zeit)
{
    return static_cast<double>(zeit.tv_sec) + static_cast<double>(zeit.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::size_t zeilen = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const bool ausPipe = argc <= 2 || std::string(argv[2]) != "datei";
    const char trenner = argc > 3 && argv[3][0] == ';' ? ';' : ',';

    std::string datei;
    if (!ausPipe) {
        char vorlage[] = "/tmp/tarvel-tabelle-XXXXXX";
        const int descriptor = ::mkstemp(vorlage);
        if (descriptor < 0 || !schreibeTabelle(descriptor, trenner, zeilen) || ::close(descriptor) != 0) {
            std::perror("temporary table");
            return 1;
        }
        datei = vorlage;
    }

    std::array<int, 2> ein{-1, -1};
    std::array<int, 2> aus{-1, -1};
    if ((ausPipe && ::pipe2(ein.data(), O_CLOEXEC) != 0) || ::pipe2(aus.data(), O_CLOEXEC) != 0) {
        std::perror("pipe");
        return 1;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (ausPipe)
        posix_spawn_file_actions_adddup2(&aktionen, ein[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string programm = TARVEL_PROGRAM;
    std::string option = "--tabelle";
    std::string quelle = ausPipe ? std::string("-") : datei;
    char* argumente[] = {programm.data(), option.data(), quelle.data(), nullptr};

    const Uhr::time_point anfang = Uhr::now();
    pid_t kind = -1;
    if (const int fehler = posix_spawn(&kind, argumente[0], &aktionen, nullptr, argumente, environ); fehler != 0) {
        std::fprintf(stderr, "%s: %s\n", argumente[0], std::strerror(fehler));
        return 1;
    }
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(aus[1]);
    std::thread schreiber;
    if (ausPipe) {
        ::close(ein[0]);
        schreiber = std::thread([&] {
            schreibeTabelle(ein[1], trenner, zeilen);
            ::close(ein[1]);
        });
    }

    std::size_t zeilenAus = 0;
    std::size_t bytesAus = 0;
    double ersteZeile = -1;  // s after the start, when the first row (after the header) came
    std::array<char, 65536> puffer{};
    for (;;) {
        const ssize_t gelesen = ::read(aus[0], puffer.data(), puffer.size());
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen <= 0)
            break;
        for (ssize_t i = 0; i < gelesen; ++i)
            zeilenAus += puffer[static_cast<std::size_t>(i)] == '\n';
        bytesAus += static_cast<std::size_t>(gelesen);
        if (ersteZeile < 0 && zeilenAus >= 2)
            ersteZeile = std::chrono::duration<double>(Uhr::now() - anfang).count();
    }
    ::close(aus[0]);
    int status = 0;
    rusage nutzung{};
    ::wait4(kind, &status, 0, &nutzung);
    const double wand = std::chrono::duration<double>(Uhr::now() - anfang).count();
    if (schreiber.joinable())
        schreiber.join();
    if (!datei.empty())
        ::unlink(datei.c_str());

    const double cpu = sekunden(nutzung.ru_utime) + sekunden(nutzung.ru_stime);
    const double n = static_cast<double>(zeilen);
    std::printf("tarvel --tabelle %s, %zu rows ('%c'):\n", ausPipe ? "- (a pipe)" : "FILE", zeilen, trenner);
    std::printf("  wall clock        %.2f s, %.0f rows/s\n", wand, n / wand);
    std::printf("  CPU (user+sys)    %.2f s, %.0f rows per CPU second\n", cpu, n / cpu);
    std::printf("  peak resident     %.1f MB\n", static_cast<double>(nutzung.ru_maxrss) / 1024);
    std::printf("  first row out     %.1f ms after the start\n", ersteZeile * 1e3);
    std::printf("  output            %zu lines, %.1f MB; exit code %d\n", zeilenAus, static_cast<double>(bytesAus) / 1e6,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && zeilenAus == zeilen + 1 ? 0 : 1;
}
