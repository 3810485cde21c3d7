// SPDX-License-Identifier: GPL-3.0-or-later
#include "Abbruch.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace tarvel {

namespace {

// What the signal handler reads: only fixed buffers and flags, so that it
// calls nothing but unlink, rmdir and raise (all async-signal-safe).
struct Platz {
    std::array<char, PATH_MAX> pfad{};
    volatile std::sig_atomic_t art = 0;  // 0 free, 1 a file, 2 a folder
};
std::array<Platz, 4> plaetze;

constexpr std::array abbruchsignale{SIGTERM, SIGHUP, SIGINT};

extern "C" void raeumeAufUndEnde(int signal)
{
    for (const Platz& platz : plaetze) {
        if (platz.art == 1)
            ::unlink(platz.pfad.data());
        else if (platz.art == 2)
            ::rmdir(platz.pfad.data());
    }
    // SA_RESETHAND put the default back: the signal, blocked while this
    // runs, ends the program when the handler returns.
    ::raise(signal);
}

void setzeHandler()
{
    static bool gesetzt = false;
    if (gesetzt)
        return;
    gesetzt = true;
    for (const int signal : abbruchsignale) {
        struct sigaction vorher {};
        if (::sigaction(signal, nullptr, &vorher) != 0 || vorher.sa_handler != SIG_DFL)
            continue;  // ignored (nohup) or someone else's
        struct sigaction neu {};
        neu.sa_handler = &raeumeAufUndEnde;
        sigemptyset(&neu.sa_mask);
        neu.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &neu, nullptr);
    }
}

} // namespace

BeiAbbruchEntfernt::BeiAbbruchEntfernt(const std::string& pfad, Art art)
    : m_platz(-1)
{
    if (pfad.empty() || pfad.size() >= PATH_MAX)
        return;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        Platz& platz = plaetze.at(i);
        if (platz.art != 0)
            continue;
        std::memcpy(platz.pfad.data(), pfad.c_str(), pfad.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        platz.art = art == Art::Datei ? 1 : 2;
        m_platz = static_cast<int>(i);
        setzeHandler();
        return;
    }
}

BeiAbbruchEntfernt::~BeiAbbruchEntfernt()
{
    if (m_platz >= 0)
        plaetze.at(static_cast<std::size_t>(m_platz)).art = 0;
}

EigenerLaufzeitordner::EigenerLaufzeitordner()
{
    const char* gesetzt = std::getenv("XDG_RUNTIME_DIR");
    if (gesetzt && *gesetzt)
        return;
    const char* temp = std::getenv("TMPDIR");
    std::string muster = temp && *temp ? temp : "/tmp";
    muster += "/tarvel-laufzeit-XXXXXX";
    // mkdtemp makes the folder 0700, as the runtime folder must be.
    if (!::mkdtemp(muster.data()))
        return;
    m_pfad = muster;
    m_abbruch.emplace(m_pfad, BeiAbbruchEntfernt::Art::Ordner);
    ::setenv("XDG_RUNTIME_DIR", m_pfad.c_str(), 1);
}

EigenerLaufzeitordner::~EigenerLaufzeitordner()
{
    if (m_pfad.empty())
        return;
    // What Qt or a library put there goes with it.
    std::error_code fehler;
    std::filesystem::remove_all(m_pfad, fehler);
}

} // namespace tarvel
