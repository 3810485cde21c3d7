// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of Tarvel beside a bare Qt window that holds one label and one
// button. Each run forks the program and times it until its window's first
// paint reaches the X server, seen through the DAMAGE extension; the CPU
// time and the peak resident memory are read at that moment. The two
// programs alternate, and the medians and their ratios are printed. Then each
// coil window's first opening: in a fresh Tarvel, the time from a click on a
// picture of the main window to the first paint of the window it opens.
//
// Starts its own Xvfb and D-Bus session, so it needs neither:
//   build/release/bench/startup_bench [runs]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
    std::exit(1);
}

// Re-runs this program on a private Xvfb inside a D-Bus session, unless that
// has been done already: a desktop's window manager and compositor would
// reparent and redraw the windows, and a missing session bus changes what Qt
// does at start.
void runOnPrivateServer(int argc, char* argv[])
{
    if (std::getenv("TARVEL_STARTUP_BENCH_INSIDE"))
        return;
    setenv("TARVEL_STARTUP_BENCH_INSIDE", "1", 1);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        fail("cannot find this program's file");
    self[length] = '\0';
    std::vector<std::string> words{"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--", self};
    words.insert(words.end(), argv + 1, argv + argc);
    std::vector<char*> args;
    for (auto& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    fail("cannot run xvfb-run");
}

int ignoreXErrors(Display*, XErrorEvent*)
{
    // A window may be gone, or be input-only, by the time its damage object is made.
    return 0;
}

// The top-level windows of the program under test, each with a damage object
// made as soon as the window is created, before it can be drawn to.
class XServer {
public:
    XServer()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            fail("no X display");
        int errorBase = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase))
            fail("the X server lacks the DAMAGE extension");
        int eventBase = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
            fail("the X server lacks the XTEST extension");
        XSetErrorHandler(ignoreXErrors);
        m_root = DefaultRootWindow(m_display);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~XServer() { XCloseDisplay(m_display); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Handles the events that arrive until the deadline or until `done` holds.
    template <typename Done>
    bool pumpUntil(Clock::time_point deadline, Done done)
    {
        while (!done()) {
            if (!XPending(m_display)) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                if (left <= 0)
                    return false;
                pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
                poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
                if (!XPending(m_display))
                    continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            handle(event);
        }
        return true;
    }

    void pumpFor(std::chrono::milliseconds duration)
    {
        pumpUntil(Clock::now() + duration, [] { return false; });
    }

    // The first painted ordinary window other than `except`, if any yet.
    std::optional<std::pair<Window, Clock::time_point>> firstPaintedWindow(Window except) const
    {
        std::optional<std::pair<Window, Clock::time_point>> first;
        for (const auto& [window, state] : m_windows)
            if (window != except && !state.overrideRedirect && state.firstPaint &&
                (!first || *state.firstPaint < first->second))
                first = std::pair{window, *state.firstPaint};
        return first;
    }

    bool noWindows() const { return m_windows.empty(); }
    void forgetWindows() { m_windows.clear(); }

    long ownerPid(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            if (type == XA_CARDINAL && format == 32 && count == 1)
                pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    // Moves the pointer to a position inside the window and gives the
    // program time to see it, so that a click's time starts at its press.
    void pointAt(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = None;
        XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XSync(m_display, False);
        pumpFor(std::chrono::milliseconds(100));
    }

    // A left click where the pointer is.
    Clock::time_point click()
    {
        const auto start = Clock::now();
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        return start;
    }

private:
    struct WindowState {
        bool overrideRedirect = false;
        std::optional<Clock::time_point> firstPaint;
    };

    void handle(const XEvent& event)
    {
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
            const Window window = event.xcreatewindow.window;
            XDamageCreate(m_display, window, XDamageReportNonEmpty);
            XFlush(m_display);
            m_windows[window] = {.overrideRedirect = event.xcreatewindow.override_redirect != False, .firstPaint = {}};
        } else if (event.type == DestroyNotify) {
            m_windows.erase(event.xdestroywindow.window);  // its damage object goes with it
        } else if (event.type == m_damageEventBase + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto it = m_windows.find(damage.drawable);
            if (it != m_windows.end() && !it->second.firstPaint)
                it->second.firstPaint = Clock::now();
        }
    }

    Display* m_display = nullptr;
    Window m_root = None;
    Atom m_pidAtom = None;
    int m_damageEventBase = 0;
    std::map<Window, WindowState> m_windows;
};

double peakResidentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;  // the line gives kB
    fail("no VmHWM for process " + std::to_string(pid));
}

// CPU time the process has used so far, over all its threads: unlike the
// wall time, it hardly moves when other work shares the machine.
double cpuMilliseconds(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

constexpr auto Timeout = std::chrono::seconds(30);

// A started program whose first window has been painted.
struct Started {
    pid_t pid;
    Window window;
    double millisecondsToPaint;
    double cpuMillisecondsToPaint;
    double peakMegabytes;
};

Started start(XServer& server, const std::string& program)
{
    const auto forked = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<std::pair<Window, Clock::time_point>> painted;
    const bool inTime = server.pumpUntil(forked + Timeout, [&] {
        painted = server.firstPaintedWindow(None);
        return painted || waitpid(pid, nullptr, WNOHANG) != 0;
    });
    if (!inTime || !painted)
        fail(program + " painted no window");
    const double peak = peakResidentMegabytes(pid);
    const double cpu = cpuMilliseconds(pid);
    if (server.ownerPid(painted->first) != pid)
        fail(program + ": the painted window belongs to another process");
    return {pid, painted->first, millisecondsBetween(forked, painted->second), cpu, peak};
}

void stop(XServer& server, pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Windows of other clients (a D-Bus launcher started by the program, say)
    // may stay; they take no part in the next run.
    if (!server.pumpUntil(Clock::now() + std::chrono::seconds(5), [&] { return server.noWindows(); })) {
        std::fprintf(stderr, "startup_bench: windows outlived the program; they are left out from now on\n");
        server.forgetWindows();
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Picture {
    const char* name;
    int x, y;  // a point inside the picture, in the main window
    std::vector<double> paint, cpu;
};

} // namespace

int main(int argc, char* argv[])
{
    runOnPrivateServer(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // As in a desktop session; Qt warns at every start without it.
    char runtimeDir[] = "/tmp/tarvel-startup-XXXXXX";
    const bool ownRuntimeDir = !std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtimeDir);
    if (ownRuntimeDir)
        setenv("XDG_RUNTIME_DIR", runtimeDir, 1);

    XServer server;
    struct Series {
        const char* name;
        std::string program;
        std::vector<double> paint, cpu, memory;
    };
    Series series[] = {{"Tarvel", TARVEL_PROGRAM, {}, {}, {}}, {"bare window", BARE_PROGRAM, {}, {}, {}}};
    const std::string& tarvel = series[0].program;

    // One run each to warm the file cache: a cold start of the process, not of the disk.
    for (const auto& s : series)
        stop(server, start(server, s.program).pid);

    for (int i = 0; i < runs; ++i)
        for (auto& s : series) {
            const Started run = start(server, s.program);
            stop(server, run.pid);
            s.paint.push_back(run.millisecondsToPaint);
            s.cpu.push_back(run.cpuMillisecondsToPaint);
            s.memory.push_back(run.peakMegabytes);
        }

    std::printf("start-up, medians of %d runs each%s\n", runs,
                std::getenv("DBUS_SESSION_BUS_ADDRESS") ? ", in a D-Bus session" : ", without a D-Bus session");
    std::printf("              fork to first paint   CPU time to it   peak memory at it\n");
    for (const auto& s : series)
        std::printf("%-12s  %9.1f ms         %9.1f ms     %9.1f MB\n", s.name, median(s.paint), median(s.cpu),
                    median(s.memory));
    const auto ratio = [&](auto member) { return median(series[0].*member) / median(series[1].*member); };
    std::printf("%-12s  %9.2f            %9.2f        %9.2f\n", "ratio", ratio(&Series::paint), ratio(&Series::cpu),
                ratio(&Series::memory));

    // Each opening is the first in its process: a fresh Tarvel per run.
    Picture pictures[] = {{"rectangular (left picture)", 164, 244, {}, {}},
                                {"round (right picture)", 452, 244, {}, {}}};
    for (int i = 0; i < runs; ++i)
        for (auto& picture : pictures) {
            const Started run = start(server, tarvel);
            // Let the start finish its work before the click.
            server.pumpFor(std::chrono::milliseconds(300));
            server.pointAt(run.window, picture.x, picture.y);
            const double cpuBefore = cpuMilliseconds(run.pid);
            const auto clicked = server.click();
            std::optional<std::pair<Window, Clock::time_point>> painted;
            if (!server.pumpUntil(clicked + Timeout,
                                  [&] { return (painted = server.firstPaintedWindow(run.window)).has_value(); }))
                fail(std::string("no window opened on a click on the ") + picture.name);
            picture.paint.push_back(millisecondsBetween(clicked, painted->second));
            picture.cpu.push_back(cpuMilliseconds(run.pid) - cpuBefore);
            stop(server, run.pid);
        }
    std::printf("\nfirst opening of a coil window, medians of %d runs each\n", runs);
    std::printf("                            click to its first paint   CPU time to it\n");
    for (const auto& picture : pictures)
        std::printf("%-28s %9.1f ms               %6.1f ms\n", picture.name, median(picture.paint), median(picture.cpu));
    if (ownRuntimeDir)
        rmdir(runtimeDir);
    return 0;
}
