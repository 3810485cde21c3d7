// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's writes, run as the real program with its standard
// output on a pipe, a full device, a pipe nobody reads or nothing at all:
// the sheet only to a regular file or a new name, all or nothing on a full
// disk; a failed write ends with exit 1 and one German line; no message of
// Qt's own beside the program's output.

#include "ProgramRun.h"
#include "Tabellendatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the built program as a child process and judges it by its exit code, its output and the
// entries it leaves in a folder. starte prepares the child's environment and standard output,
// leseBis empties the pipes, and the result comes back as a Lauf. bestand lists a folder before or
// after a run, so that a leftover temporary file or a replaced special file shows up when lists
// are compared. Cases that need the right to mount, to make a device or to trace are skipped
// without it. The last two tests use QProcess, because they must act while the program is running.
extern char** environ;

namespace {

// Where the program's standard output goes.
enum class Ausgabe {
    Pipe,           // read by the test
    VollesGeraet,   // /dev/full: every write fails with ENOSPC
    PipeOhneLeser,  // a pipe whose reading end is closed: EPIPE
    Geschlossen,    // no standard output at all (">&-")
};

// A run that could not be started or waited for keeps these defaults; its -1 differs from the 0, 1
// or 2 that the tests expect.
struct Lauf {
    int exitCode = -1;  // the negative signal when the program was killed
    QByteArray out;
    QString err;
};

// Reads both pipes to their end, each into its buffer.
void leseBis(std::array<int, 2> descriptors, std::array<QByteArray*, 2> ziele)
{
    // Both pipes are watched at once. Reading one to its end first could hang, since a child
    // blocked on the other, full pipe would not get to closing the first. poll skips negative
    // descriptors, which leaves out an absent output pipe as well as a finished one.
    std::array<pollfd, 2> warten{pollfd{descriptors[0], POLLIN, 0}, pollfd{descriptors[1], POLLIN, 0}};
    while (warten[0].fd >= 0 || warten[1].fd >= 0) {
        // Sixty seconds without an event, or an error of poll, ends the reading with what has
        // arrived so far.
        if (::poll(warten.data(), warten.size(), 60000) <= 0)
            return;
        for (std::size_t i = 0; i < warten.size(); ++i) {
            // Any event leads to a read, not only POLLIN: a closed writer may be reported as a
            // hang-up alone, and the read then returns 0.
            if (warten[i].fd < 0 || warten[i].revents == 0)
                continue;
            std::array<char, 65536> puffer{};
            const ssize_t gelesen = ::read(warten[i].fd, puffer.data(), puffer.size());
            // 0 is the end of the stream. An interrupted read keeps its descriptor for the next
            // round; any other error drops it, or the loop would keep hitting the same error.
            if (gelesen > 0)
                ziele[i]->append(puffer.data(), gelesen);
            else if (gelesen == 0 || errno != EINTR)
                warten[i].fd = -1;
        }
    }
}

// The real program with nothing of this session's environment but PATH,
// a C locale and the entries given: no display, no XDG_RUNTIME_DIR. It
// starts with SIGPIPE at its default, as from a shell.
Lauf starte(const QStringList& argumente, Ausgabe ausgabe, const QByteArrayList& umgebung = {})
{
    // argv and envp hold bare pointers into these two lists, so both must be complete before the
    // first pointer is taken and must live until posix_spawn has returned.
    QByteArrayList texte{QByteArrayLiteral(TARVEL_BINARY)};
    for (const QString& argument : argumente)
        texte << QFile::encodeName(argument);
    QByteArrayList variablen{"PATH=" + qgetenv("PATH"), QByteArrayLiteral("LC_ALL=C.UTF-8")};
    variablen << umgebung;
    std::vector<char*> argv;
    // Taken by reference: data() of a copy would point into an array that is gone after the
    // iteration.
    for (QByteArray& text : texte)
        argv.push_back(text.data());
    // The end mark of the array, which has no separate length; envp needs one too.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& variable : variablen)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    // Close-on-exec keeps the pipe ends out of the child, apart from the duplicates made by
    // adddup2, which do not carry the flag. A child that held the reading end itself would not get
    // EPIPE.
    if (::pipe2(err.data(), O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, err[1], STDERR_FILENO);
    // out keeps -1 at both ends unless the output is a pipe; the code below relies on that to skip
    // it.
    switch (ausgabe) {
    case Ausgabe::Pipe:
    case Ausgabe::PipeOhneLeser:
        if (::pipe2(out.data(), O_CLOEXEC) != 0)
            return {};
        // The reader is gone before the child starts, so its first write already fails and the
        // result does not depend on timing.
        if (ausgabe == Ausgabe::PipeOhneLeser) {
            ::close(out[0]);
            // Marks this end as closed, so that leseBis passes over it and it is not closed a
            // second time below.
            out[0] = -1;
        }
        posix_spawn_file_actions_adddup2(&aktionen, out[1], STDOUT_FILENO);
        break;
    case Ausgabe::VollesGeraet:
        posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case Ausgabe::Geschlossen:
        // Descriptor 1 is then free in the child, and a file opened there could be given that
        // number.
        posix_spawn_file_actions_addclose(&aktionen, STDOUT_FILENO);
        break;
    }
    posix_spawnattr_t attribute;
    posix_spawnattr_init(&attribute);
    sigset_t standard;
    sigemptyset(&standard);
    // An ignored signal stays ignored across exec. If the test process ignores SIGPIPE, the child
    // would inherit that and not be tested under its default action.
    sigaddset(&standard, SIGPIPE);
    posix_spawnattr_setsigdefault(&attribute, &standard);
    sigset_t keine;
    sigemptyset(&keine);
    // The signal mask is inherited as well; an empty one makes sure that nothing is blocked in the
    // child.
    posix_spawnattr_setsigmask(&attribute, &keine);
    // Without these flags posix_spawn disregards the two settings above.
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t kind = -1;
    // Failure is returned as an error number and not through errno; kind counts only when the
    // result is 0.
    const int gestartet = posix_spawn(&kind, argv[0], &aktionen, &attribute, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attribute);
    // The parent's writing ends must be closed before the reading starts: a pipe reports its end
    // only when its last writer is gone, and leseBis would otherwise wait for its timeout.
    for (const int ende : {err[1], out[1]})
        if (ende >= 0)
            ::close(ende);
    Lauf lauf;
    QByteArray fehlertext;
    if (gestartet == 0)
        leseBis({out[0], err[0]}, {&lauf.out, &fehlertext});
    for (const int ende : {err[0], out[0]})
        if (ende >= 0)
            ::close(ende);
    // Checked only after the descriptors are closed, so that a failed start leaves none of them
    // open.
    if (gestartet != 0)
        return {};
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind)
        return {};
    // Exit code 1 gives 1, death by SIGPIPE, signal 13, gives -13: a reported write error and a
    // killed program stay distinct.
    lauf.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    lauf.err = QString::fromUtf8(fehlertext);
    return lauf;
}

// Every entry of a folder with its kind, the hidden ones too: what a write
// left or replaced. A regular file with its first bytes.
QStringList bestand(const QString& ordner)
{
    QStringList eintraege;
    const QDir dir(ordner);
    // QDir::System brings in FIFOs, sockets, devices and links to nothing; without it they would
    // be missing from the list unnoticed.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                             QDir::Name)) {
        // lstat describes a link itself. With stat a link to a file would be listed as that file,
        // and a link to nothing would fail and drop out.
        struct stat info {};
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &info) != 0)
            continue;
        QString art;
        if (S_ISREG(info.st_mode)) {
            QFile datei(dir.filePath(name));
            // Five bytes are enough to tell the contents apart: "%PDF-" for a sheet, "form," for
            // the table, and the whole of the four-byte old text.
            art = datei.open(QIODevice::ReadOnly) ? QString::fromLatin1(datei.read(5)) : QStringLiteral("?");
        } else {
            art = S_ISDIR(info.st_mode)    ? QStringLiteral("Ordner")
                  : S_ISLNK(info.st_mode)  ? QStringLiteral("Verknüpfung")
                  : S_ISFIFO(info.st_mode) ? QStringLiteral("FIFO")
                  : S_ISCHR(info.st_mode)  ? QStringLiteral("Gerät")
                  : S_ISSOCK(info.st_mode) ? QStringLiteral("Socket")
                                           : QStringLiteral("anderes");
        }
        eintraege << name + QStringLiteral(": ") + art;
    }
    return eintraege;
}

// A 16 kB tmpfs: smaller than a sheet. Unmounted when it goes.
class VollerDatentraeger {
public:
    // A failed mount does not throw. errno is saved at once, before another call can change it,
    // and the test asks eingehaengt() and skips.
    explicit VollerDatentraeger(const QString& ordner) : m_ordner(QFile::encodeName(ordner))
    {
        if (::mount("tmpfs", m_ordner.constData(), "tmpfs", 0, "size=16k") == 0)
            m_eingehaengt = true;
        else
            m_fehler = errno;
    }
    // MNT_DETACH takes the mount out of the tree even while something still uses it, so that the
    // folder underneath can be removed afterwards.
    ~VollerDatentraeger()
    {
        if (m_eingehaengt)
            ::umount2(m_ordner.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    VollerDatentraeger(const VollerDatentraeger&) = delete;
    VollerDatentraeger& operator=(const VollerDatentraeger&) = delete;

    bool eingehaengt() const { return m_eingehaengt; }
    QString fehler() const { return QString::fromLocal8Bit(std::strerror(m_fehler)); }

private:
    QByteArray m_ordner;
    bool m_eingehaengt = false;
    // Set only when the mount failed, so fehler() has a meaning only then.
    int m_fehler = 0;
};

// The folder the sheet table writes into: an old sheet, a folder, a FIFO,
// a device (the full device, made here: a wrong write must not hit the
// system's own), a socket, a link to a regular file, a link to the FIFO
// and a link to nothing. False when one could not be made; the device is
// left out without the right to make one.
bool legeAn(const QString& ordner)
{
    const QDir dir(ordner);
    // Returns the path by value. constData() of that temporary is valid to the end of the full
    // expression, enough for one system call, so the pointer must not be stored.
    auto pfad = [&](const char* name) { return QFile::encodeName(dir.filePath(QLatin1String(name))); };
    QFile alt(dir.filePath(QStringLiteral("alt.pdf")));
    if (!alt.open(QIODevice::WriteOnly) || alt.write("alt\n") != 4)
        return false;
    alt.close();
    QFile geschuetzt(dir.filePath(QStringLiteral("geschuetzt.pdf")));
    if (!geschuetzt.open(QIODevice::WriteOnly) || geschuetzt.write("alt\n") != 4)
        return false;
    geschuetzt.close();
    ::mknod(pfad("geraet").constData(), S_IFCHR | 0666, makedev(1, 7));
    // The chain stops at its first failure. The result of mknod is not part of it, so that a user
    // without that right can still run the other rows. The link targets are relative and resolve
    // inside this folder.
    bool gemacht = dir.mkdir(QStringLiteral("ordner")) && ::mkfifo(pfad("fifo").constData(), 0644) == 0 &&
                   ::symlink("alt.pdf", pfad("zu-alt.pdf").constData()) == 0 &&
                   ::symlink("fifo", pfad("zur-fifo").constData()) == 0 &&
                   ::symlink("nirgends.pdf", pfad("ins-leere.pdf").constData()) == 0 &&
                   ::symlink("geschuetzt.pdf", pfad("zu-geschuetzt.pdf").constData()) == 0 &&
                   ::chmod(pfad("geschuetzt.pdf").constData(), 0444) == 0;
    // A socket file comes into being by binding a Unix socket to its path.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray sockpfad = pfad("socket");
    // The path must be shorter than sun_path: the byte left over is the terminating zero, already
    // there because the address is zero-initialised.
    gemacht = gemacht && sock >= 0 && static_cast<std::size_t>(sockpfad.size()) < sizeof adresse.sun_path;
    if (gemacht) {
        std::memcpy(adresse.sun_path, sockpfad.constData(), static_cast<std::size_t>(sockpfad.size()));
        gemacht = ::bind(sock, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    }
    // Closing the socket does not remove its file, and the file is what the test needs.
    if (sock >= 0)
        ::close(sock);
    return gemacht;
}

// The line feed belongs to the expected text. Standard error is compared as a whole, so a second
// line makes the test fail.
const QString Stdout = QStringLiteral("Die Standardausgabe kann nicht geschrieben werden: %1.\n");
const QString Datei = QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: %2.\n");
const QString KeinPlatz = QStringLiteral("kein Platz mehr auf dem Datenträger");
// Eight columns; the row leaves D, F and S empty and describes a rectangle of 1000 by 2000 with 5
// turns and a lead of 100.
const QString Eingabe = QStringLiteral("form,S1,S2,D,F,S,n,zuleitung\nrechteck,1000,2000,,,,5,100\n");


} // namespace

// Stands outside the unnamed namespace because the macro specialises a template of Qt's and has to
// be used at global scope.
Q_DECLARE_METATYPE(Ausgabe)

class SchreibfehlerTest : public QObject {
    Q_OBJECT

private slots:
    void failedStandardOutputIsExitOneAndOneGermanLine_data()
    {
        QTest::addColumn<QStringList>("argumente");  // %1: a table of one loop, %2: a new file
        QTest::addColumn<Ausgabe>("ausgabe");
        QTest::addColumn<QString>("grund");
        const QString voll = KeinPlatz;
        const QString pipe = QStringLiteral("der Empfänger hat die Pipe geschlossen");
        const QString zu = QStringLiteral("sie ist nicht zum Schreiben geöffnet");
        QTest::newRow("--help to a full device") << args("--help") << Ausgabe::VollesGeraet << voll;
        QTest::newRow("--version to a full device") << args("--version") << Ausgabe::VollesGeraet << voll;
        QTest::newRow("text to a full device") << args("--rechteck 1000x2000 --windungen 5") << Ausgabe::VollesGeraet
                                               << voll;
        QTest::newRow("--json to a full device") << args("--rund 1000 --json") << Ausgabe::VollesGeraet << voll;
        QTest::newRow("a table to a full device") << args("--tabelle %1") << Ausgabe::VollesGeraet << voll;
        QTest::newRow("--help to a pipe nobody reads") << args("--help") << Ausgabe::PipeOhneLeser << pipe;
        QTest::newRow("a table to a pipe nobody reads") << args("--tabelle %1") << Ausgabe::PipeOhneLeser << pipe;
        // With "--pdf -" the sheet itself goes to standard output, so the write that fails here is
        // the PDF's and not the text's.
        QTest::newRow("the sheet to a pipe nobody reads") << args("--rund 1000 --pdf -") << Ausgabe::PipeOhneLeser
                                                          << pipe;
        QTest::newRow("--help without standard output") << args("--help") << Ausgabe::Geschlossen << zu;
        QTest::newRow("the sheet without standard output")
            << args("--rund 1000 --pdf -") << Ausgabe::Geschlossen << zu;
    }
    void failedStandardOutputIsExitOneAndOneGermanLine()
    {
        QFETCH(QStringList, argumente);
        QFETCH(Ausgabe, ausgabe);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        QFile tabelle(ordner.filePath(QStringLiteral("schleifen.csv")));
        QVERIFY(tabelle.open(QIODevice::WriteOnly));
        tabelle.write(Eingabe.toUtf8());
        tabelle.close();
        for (QString& argument : argumente)
            argument.replace(QStringLiteral("%1"), tabelle.fileName())
                .replace(QStringLiteral("%2"), ordner.filePath(QStringLiteral("blatt.pdf")));

        const Lauf lauf = starte(argumente, ausgabe);
        QCOMPARE(lauf.err, Stdout.arg(grund));
        // Had SIGPIPE killed the program, this would be -13; 1 shows that it handled the closed
        // pipe itself.
        QCOMPARE(lauf.exitCode, 1);
        // The folder may hold nothing but the table, so a file left by the failed run would be
        // noticed.
        QCOMPARE(bestand(ordner.path()), QStringList{QStringLiteral("schleifen.csv: form,")});
    }

    // The text is lost, the sheet is not: written all the same, and the
    // failed output reported.
    void sheetWrittenWhenStandardOutputFails_data()
    {
        QTest::addColumn<Ausgabe>("ausgabe");
        QTest::addColumn<QString>("grund");
        QTest::newRow("a full device") << Ausgabe::VollesGeraet << KeinPlatz;
        QTest::newRow("a pipe nobody reads") << Ausgabe::PipeOhneLeser
                                             << QStringLiteral("der Empfänger hat die Pipe geschlossen");
        QTest::newRow("no standard output") << Ausgabe::Geschlossen
                                            << QStringLiteral("sie ist nicht zum Schreiben geöffnet");
    }
    void sheetWrittenWhenStandardOutputFails()
    {
        QFETCH(Ausgabe, ausgabe);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));

        const Lauf lauf = starte({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), pfad}, ausgabe);
        QCOMPARE(lauf.err, Stdout.arg(grund));
        QCOMPARE(lauf.exitCode, 1);
        // Exit code 1 does not mean that there is no sheet: the file has to be there under its
        // final name and begin as a PDF.
        QCOMPARE(bestand(ordner.path()), QStringList{QStringLiteral("blatt.pdf: %PDF-")});
    }

    void sheetPipedToStandardOutputAlone()
    {
        const Lauf lauf = starte(args("--rechteck 1000x2000 --windungen 5 --zuleitung 100 --pdf -"), Ausgabe::Pipe);
        QCOMPARE(lauf.err, QString());
        QCOMPARE(lauf.exitCode, 0);
        // The mark at the start and the one at the end show that the stream is not cut off and
        // that no other output precedes or follows the sheet; trimmed() allows for a line end
        // after the last mark.
        QVERIFY2(lauf.out.startsWith("%PDF-1."), lauf.out.left(40).constData());
        QVERIFY2(lauf.out.trimmed().endsWith("%%EOF"), lauf.out.right(40).constData());
        QVERIFY(lauf.out.size() > 10000);
        // The text result has to be held back here, as it would share the stream with the PDF.
        QVERIFY(!lauf.out.contains("Induktivität nach Formel:"));

        // JSON and the sheet cannot share one stream. The combination is refused with exit code 2
        // and nothing on standard output; the message is checked by its beginning only, so text
        // may follow the blank line.
        const Lauf json = starte(args("--rund 1000 --json --pdf -"), Ausgabe::Pipe);
        QCOMPARE(json.exitCode, 2);
        QCOMPARE(json.out, QByteArray());
        QVERIFY2(json.err.startsWith(QStringLiteral("tarvel: die Option --json gilt nicht mit --pdf -\n\n")),
                 qPrintable(json.err));
    }

    void sheetGoesOnlyToARegularFileOrANewName_data()
    {
        QTest::addColumn<QString>("ziel");   // in the prepared folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("grund");  // empty: no message
        QTest::addColumn<QStringList>("danach");  // entries that change: name: kind or first bytes
        const QString geraet = QStringLiteral("das ist ein Gerät, keine gewöhnliche Datei");
        const QString fifo = QStringLiteral("das ist eine benannte Pipe (FIFO), keine gewöhnliche Datei");
        QTest::newRow("a new name") << QStringLiteral("neu.pdf") << 0 << QString()
                                    << QStringList{QStringLiteral("neu.pdf: %PDF-")};
        QTest::newRow("an old sheet is replaced") << QStringLiteral("alt.pdf") << 0 << QString()
                                                  << QStringList{QStringLiteral("alt.pdf: %PDF-")};
        // The link is not named among the changes, so it must still be listed as a link
        // afterwards. Renaming a new file over it would turn it into a regular file.
        QTest::newRow("a link to a regular file: the file written, the link kept")
            << QStringLiteral("zu-alt.pdf") << 0 << QString() << QStringList{QStringLiteral("alt.pdf: %PDF-")};
        // Also as root, who may write it: the owner's missing write bit refuses it.
        const QString schreibgeschuetzt = QStringLiteral("die Datei ist schreibgeschützt");
        QTest::newRow("a write-protected file") << QStringLiteral("geschuetzt.pdf") << 1 << schreibgeschuetzt
                                                << QStringList();
        QTest::newRow("a link to a write-protected file") << QStringLiteral("zu-geschuetzt.pdf") << 1
                                                          << schreibgeschuetzt << QStringList();
        QTest::newRow("a character device") << QStringLiteral("geraet") << 1 << geraet << QStringList();
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << 1 << fifo << QStringList();
        QTest::newRow("a link to a FIFO") << QStringLiteral("zur-fifo") << 1 << fifo << QStringList();
        QTest::newRow("a socket") << QStringLiteral("socket") << 1
                                  << QStringLiteral("das ist ein Socket, keine gewöhnliche Datei") << QStringList();
        QTest::newRow("a folder") << QStringLiteral("ordner") << 1 << QStringLiteral("das ist ein Ordner")
                                  << QStringList();
        // The link's target must not be created either: with no change named, a new nirgends.pdf
        // would make the lists differ.
        QTest::newRow("a link to nothing") << QStringLiteral("ins-leere.pdf") << 1
                                           << QStringLiteral("die symbolische Verknüpfung zeigt auf keine Datei")
                                           << QStringList();
        QTest::newRow("a missing folder") << QStringLiteral("fehlt/blatt.pdf") << 1
                                          << QStringLiteral("Datei oder Ordner nicht gefunden") << QStringList();
        QTest::newRow("a file as a folder") << QStringLiteral("alt.pdf/blatt.pdf") << 1
                                            << QStringLiteral("ein Teil des Pfads ist kein Ordner") << QStringList();
    }
    void sheetGoesOnlyToARegularFileOrANewName()
    {
        QFETCH(QString, ziel);
        QFETCH(int, exitCode);
        QFETCH(QString, grund);
        QFETCH(QStringList, danach);
        QTemporaryDir ordner;
        QVERIFY(legeAn(ordner.path()));
        const QString pfad = ordner.filePath(ziel);
        // legeAn leaves the device out without reporting a failure, so this case has to look for
        // it.
        if (ziel == QStringLiteral("geraet") && !QFileInfo::exists(pfad))
            QSKIP("no device node could be made here (mknod needs root)");
        // Taken before the run: whatever a case does not name as changed must look the same
        // afterwards.
        QStringList erwartet = bestand(ordner.path());
        for (const QString& eintrag : danach) {
            // For "alt.pdf: %PDF-" the name is alt.pdf; its old entry is removed and the new one
            // added, while a new name such as neu.pdf removes nothing. The colon in the comparison
            // protects longer names that begin alike.
            const QString name = eintrag.section(QStringLiteral(": "), 0, 0);
            erwartet.removeIf([&](const QString& e) { return e.startsWith(name + QStringLiteral(": ")); });
            erwartet << eintrag;
        }
        // The changed entries were added at the end, whereas bestand lists by name.
        erwartet.sort();

        const Lauf lauf = starte({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), pfad},
                                 Ausgabe::Pipe);
        QCOMPARE(lauf.err, grund.isEmpty() ? QString() : Datei.arg(pfad, grund));
        QCOMPARE(lauf.exitCode, exitCode);
        // The text result is printed whether or not the sheet could be written.
        QVERIFY(lauf.out.contains("Induktivität nach Formel: 159.7uH"));
        QCOMPARE(bestand(ordner.path()), erwartet);
    }

    void fullDiskLeavesNoFileOrTheOldOne_data()
    {
        QTest::addColumn<QByteArray>("alt");  // the file there before; empty: none
        QTest::newRow("a new file") << QByteArray();
        QTest::newRow("an old file") << QByteArrayLiteral("alt\n");
    }
    void fullDiskLeavesNoFileOrTheOldOne()
    {
        QFETCH(QByteArray, alt);
        QTemporaryDir ordner;
        // Mounted before anything is written into the folder, so that the old file lies on the
        // small disk too. Declared after ordner, it is destroyed first, and the folder is
        // unmounted before it is deleted.
        const VollerDatentraeger voll(ordner.path());
        if (!voll.eingehaengt())
            QSKIP(qPrintable(QStringLiteral("a 16 kB tmpfs cannot be mounted here (") + voll.fehler() +
                             QStringLiteral("): the full disk is not tested")));
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        // The inner scope closes the file, so the old text has left QFile's buffer before the
        // program starts.
        if (!alt.isEmpty()) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(alt);
        }
        const QStringList vorher = bestand(ordner.path());

        const Lauf lauf =
            starte({QStringLiteral("--rechteck"), QStringLiteral("1000x2000"), QStringLiteral("--pdf"), pfad},
                   Ausgabe::Pipe);
        QCOMPARE(lauf.err, Datei.arg(pfad, KeinPlatz));
        QCOMPARE(lauf.exitCode, 1);
        // bestand lists hidden entries too, so a temporary file left by the failed write would
        // show up here.
        QCOMPARE(bestand(ordner.path()), vorher);
        if (!alt.isEmpty()) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QCOMPARE(datei.readAll(), alt);
        }
    }

    // Without XDG_RUNTIME_DIR Qt's platform set-up would warn on standard
    // error; the command line prints only its own output, and the runtime
    // folder it made in the temporary folder is gone at its end.
    void noQtMessageWithoutARuntimeFolder()
    {
        QTemporaryDir ordner;
        QTemporaryDir temp;
        const QByteArray tmpdir = "TMPDIR=" + QFile::encodeName(temp.path());
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        // The variable is missing in the first run and set but empty in the second, which also
        // replaces the sheet of the first.
        for (const QByteArrayList& umgebung : {QByteArrayList{}, QByteArrayList{QByteArrayLiteral("XDG_RUNTIME_DIR=")}}) {
            const Lauf lauf = starte({QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"), pfad},
                                     Ausgabe::Pipe, umgebung + QByteArrayList{tmpdir});
            QCOMPARE(lauf.err, QString());
            QCOMPARE(lauf.exitCode, 0);
            QVERIFY(QFileInfo(pfad).size() > 10000);
            // TMPDIR points to a folder that was empty at the start, so an entry found here would
            // have been left by the program.
            QCOMPARE(bestand(temp.path()), QStringList());
        }
    }

    // The windows without XDG_RUNTIME_DIR: no warning of Qt's, a private
    // folder of the program's own, removed also when a signal ends it.
    void privateRuntimeFolderForTheWindows()
    {
        QTemporaryDir temp;
        QProcess programm;
        programm.setProcessEnvironment(environmentOf(
            {QStringLiteral("PATH=") + qEnvironmentVariable("PATH"), QStringLiteral("TMPDIR=") + temp.path(),
             QStringLiteral("QT_QPA_PLATFORM=offscreen"),
             // Qt's line on the main window's backing store: the window is up.
             QStringLiteral("QT_LOGGING_RULES=qt.qpa.backingstore=true")}));
        programm.start(QStringLiteral(TARVEL_BINARY), {});
        QByteArray fehler;
        // The macro evaluates its expression repeatedly, and each reading drains what has arrived.
        // The pieces are added up because the name looked for could be split between two of them.
        QTRY_VERIFY_WITH_TIMEOUT((fehler += programm.readAllStandardError()).contains("qt.qpa.backingstore"), 60000);
        const QStringList ordner = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(ordner.size(), 1);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(temp.filePath(ordner.front())).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: all rights for the owner,
        // none for anyone else.
        QCOMPARE(info.st_mode & 0777, 0700u);

        // terminate() sends SIGTERM on Unix, so the removal of the folder is tested for an end by
        // signal and not for a closed window.
        programm.terminate();
        QVERIFY(programm.waitForFinished(60000));
        // Fetches the rest of the output, so that a warning printed while the program ends is
        // found as well.
        fehler += programm.readAllStandardError();
        QVERIFY2(!fehler.contains("XDG_RUNTIME_DIR"), fehler.constData());
        QCOMPARE(bestand(temp.path()), QStringList());
    }

    // SIGTERM, SIGHUP or SIGINT while the sheet is written (held in its
    // fsync by strace) leaves no temporary file, and still ends the program.
    void signalDuringTheWriteLeavesNothing_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalDuringTheWriteLeavesNothing()
    {
        QFETCH(int, signal);
        const QProcessEnvironment umgebung = environmentOf(
            {QStringLiteral("PATH=") + qEnvironmentVariable("PATH"), QStringLiteral("LC_ALL=C.UTF-8")});
        // A trial run on a command that does nothing: strace may not be installed, or tracing may
        // be forbidden.
        if (runProgram(QStringLiteral("strace"), {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                  QStringLiteral("true")}, umgebung).exitCode != 0)
            QSKIP("strace cannot trace here");
        QTemporaryDir ordner;
        QProcess strace;
        strace.setProcessEnvironment(umgebung);
        // The delay is given in microseconds, so 1000000 holds each fsync for one second before it
        // begins. The signal has to arrive within that time.
        strace.start(QStringLiteral("strace"),
                     {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                      QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                      QStringLiteral("inject=fsync:delay_enter=1000000"), QStringLiteral(TARVEL_BINARY),
                      QStringLiteral("--rund"), QStringLiteral("1000"), QStringLiteral("--pdf"),
                      ordner.filePath(QStringLiteral("blatt.pdf"))});
        QTRY_VERIFY_WITH_TIMEOUT(!bestand(ordner.path()).isEmpty(), 60000);
        // The entry must still have its temporary name; blatt.pdf here would mean that the write
        // was already over and the signal came too late.
        QVERIFY2(bestand(ordner.path()).front().startsWith(QStringLiteral(".tarvel-")),
                 qPrintable(bestand(ordner.path()).join(u' ')));
        // The signal must reach the program, which is strace's child, and not strace itself. Linux
        // lists the children of a thread in this file; arg() puts the same number in both places
        // of %1.
        QFile kinder(QStringLiteral("/proc/%1/task/%1/children").arg(strace.processId()));
        QVERIFY(kinder.open(QIODevice::ReadOnly));
        const pid_t tarvel = kinder.readAll().trimmed().toInt();
        // toInt gives 0 for an empty list and for more than one number, and kill with 0 would
        // signal the test's own process group.
        QVERIFY(tarvel > 0);

        QCOMPARE(::kill(tarvel, signal), 0);
        QVERIFY(strace.waitForFinished(60000));
        // strace ends as its program did: by the signal.
        QCOMPARE(strace.exitStatus(), QProcess::CrashExit);
        // Neither the temporary file nor a finished sheet may be left.
        QCOMPARE(bestand(ordner.path()), QStringList());
    }
};

// No display is needed by the test process itself; windows are opened only in the child, on the
// offscreen platform.
QTEST_GUILESS_MAIN(SchreibfehlerTest)
#include "SchreibfehlerTest.moc"
