// SPDX-License-Identifier: GPL-3.0-or-later
#include "Systemfehler.h"

#include "Abbruch.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// Why a file of this kind is not written over.
std::string keineGewoehnlicheDateiArt(mode_t art)
{
    if (S_ISDIR(art))
        return systemfehlerText(EISDIR);
    if (S_ISCHR(art) || S_ISBLK(art))
        return std::string(keineGewoehnlicheDatei(Dateiart::Geraet));
    if (S_ISFIFO(art))
        return std::string(keineGewoehnlicheDatei(Dateiart::Fifo));
    if (S_ISSOCK(art))
        return std::string(keineGewoehnlicheDatei(Dateiart::Socket));
    return std::string(keineGewoehnlicheDatei(Dateiart::Andere));
}

// The file that is to be replaced, and how it is now.
struct Ziel {
    std::string pfad;  // a link resolved to the file it points to
    std::optional<struct stat> vorher;  // nothing for a new name
};

// The target as it is: a regular file, a new name, or the reason to refuse.
std::optional<std::string> pruefeZiel(const std::string& pfad, Ziel& ziel)
{
    ziel.pfad = pfad;
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(systemfehlerText(errno));
    if (S_ISLNK(info.st_mode)) {
        if (::stat(pfad.c_str(), &info) != 0)
            return errno == ENOENT ? std::string(systemmeldung::VerknuepfungOhneZiel)
                                   : systemfehlerText(errno);
        if (!S_ISREG(info.st_mode))
            return keineGewoehnlicheDateiArt(info.st_mode);
        // A buffer of the system's size: so the call is the checked one.
        std::array<char, PATH_MAX> echt{};
        if (!::realpath(pfad.c_str(), echt.data()))
            return systemfehlerText(errno);
        ziel.pfad = echt.data();
    } else if (!S_ISREG(info.st_mode)) {
        return keineGewoehnlicheDateiArt(info.st_mode);
    }
    // Refused as an ordinary write would refuse it, though the rename could
    // go through: by the mode bits, since root passes access(2) and every
    // write, and by access(2) for a file of another owner.
    if ((info.st_mode & S_IWUSR) == 0)
        return std::string(systemmeldung::DateiSchreibgeschuetzt);
    if (::access(ziel.pfad.c_str(), W_OK) != 0)
        return systemfehlerText(errno);
    ziel.vorher = info;
    return std::nullopt;
}

std::string ordnerVon(const std::string& pfad)
{
    const auto schnitt = pfad.rfind('/');
    if (schnitt == std::string::npos)
        return ".";
    return schnitt == 0 ? "/" : pfad.substr(0, schnitt);
}

// A new file beside the target, opened for writing; its name in `name`.
// Returns the descriptor, or -1 with errno set.
int neueDatei(const std::string& ordner, std::string& name)
{
    static std::random_device zufall;
    constexpr std::string_view ziffern = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = ordner;
        name += "/.tarvel-";
        for (std::size_t wert = zufall(), stelle = 0; stelle < 6; ++stelle, wert /= ziffern.size())
            name += ziffern[wert % ziffern.size()];
        name += ".tmp";
        // 0666: the umask takes off what it takes off any new file.
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The replaced file's mode and, where allowed, owner go to its successor.
void uebernimmRechte(int descriptor, const struct stat& vorher)
{
    // Either may fail without harm: only root gives a file away (anyone else
    // writes it as their own), and a file system without modes keeps its own.
    if (::fchown(descriptor, vorher.st_uid, vorher.st_gid) != 0) {
        // See above.
    }
    ::fchmod(descriptor, vorher.st_mode & 0777);
}

// Writes, syncs and closes the new file; returns 0 or the error number. The
// descriptor is closed either way.
int fuelleDatei(int descriptor, std::string_view daten)
{
    int fehler = schreibeVollstaendig(descriptor, daten);
    if (fehler == 0 && ::fsync(descriptor) != 0)
        fehler = errno;
    // Linux releases the descriptor even when close is interrupted, and the
    // data is on the disk after fsync: only a real failure counts.
    if (::close(descriptor) != 0 && fehler == 0 && errno != EINTR)
        fehler = errno;
    return fehler;
}

// After the rename: the folder's entry on the disk too. The file is written
// whatever this says, so a failure is not reported.
void syncOrdner(const std::string& ordner)
{
    const int descriptor = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

std::array<bool, 3> standardkanalGeschlossen{};

} // namespace

int schreibeVollstaendig(int descriptor, std::string_view daten)
{
    while (!daten.empty()) {
        const ssize_t geschrieben = ::write(descriptor, daten.data(), daten.size());
        if (geschrieben > 0) {
            daten.remove_prefix(static_cast<std::size_t>(geschrieben));
            continue;
        }
        if (geschrieben == 0)
            return EIO;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking by the caller: wait until it takes more.
            pollfd warten{descriptor, POLLOUT, 0};
            if (::poll(&warten, 1, -1) < 0 && errno != EINTR)
                return errno;
            continue;
        }
        return errno;
    }
    return 0;
}

std::optional<std::string> ersetzeDateiGanz(const std::string& pfad, std::string_view daten)
{
    if (pfad.empty())
        return std::string(systemmeldung::KeinDateiname);
    Ziel ziel;
    if (auto grund = pruefeZiel(pfad, ziel))
        return grund;

    const std::string ordner = ordnerVon(ziel.pfad);
    std::string neu;
    const int descriptor = neueDatei(ordner, neu);
    if (descriptor < 0)
        return systemfehlerText(errno);
    const BeiAbbruchEntfernt abbruch(neu, BeiAbbruchEntfernt::Art::Datei);
    if (ziel.vorher)
        uebernimmRechte(descriptor, *ziel.vorher);
    int fehler = fuelleDatei(descriptor, daten);
    if (fehler == 0 && ::rename(neu.c_str(), ziel.pfad.c_str()) != 0)
        fehler = errno;
    if (fehler != 0) {
        ::unlink(neu.c_str());
        return systemfehlerText(fehler);
    }
    syncOrdner(ordner);
    return std::nullopt;
}

void halteStandardkanaele()
{
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open takes the lowest free number: this one.
        const int platzhalter = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        standardkanalGeschlossen.at(descriptor) = true;
        if (platzhalter >= 0 && platzhalter != descriptor)
            ::close(platzhalter);
    }
}

int schreibeStandardkanal(int descriptor, std::string_view daten)
{
    if (descriptor >= 0 && descriptor < 3 && standardkanalGeschlossen.at(descriptor) && !daten.empty())
        return EBADF;
    return schreibeVollstaendig(descriptor, daten);
}

} // namespace tarvel
