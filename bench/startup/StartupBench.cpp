// Start-up of the design program to its main window mapped and then to idle, against an empty Qt
// main window of the same shape. Starts its own Xvfb, then alternates the two programs round by
// round. The window counts as mapped when the X server maps a top-level window as wide as the
// screen (the splash is smaller); the program counts as idle from the end of its first busy
// stretch (its threads running or waiting for a CPU more than a quarter of the time) that is
// followed by 200 ms without one once the window is mapped: its event loop is then waiting.
// Its CPU time is the process's (every thread's, live or ended) at that moment. The program
// is then ended. Prints
//   startup: <ms> ms, empty window: <ms> ms            (to mapped, fastest wall of each)
//   idle: <ms> ms cpu, <ms> ms wall; empty window idle: <ms> ms cpu, <ms> ms wall
// the second line with the round of least CPU time of each, and that round's wall time.
//
// Usage: bench_startup [--rounds N] [program [peer]]; by default the program folder's rolvenk3d
// beside this build tree and bench_startup_window beside this program.
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto RoundLimit = std::chrono::seconds(60);
constexpr auto SampleEvery = std::chrono::milliseconds(10);
// A pause this long is the event loop waiting, not a wait for the X server or the disk.
constexpr auto QuietSpan = std::chrono::milliseconds(200);
constexpr double BusyShare = 0.25;

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            int keepOpen = -1)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The programs' own output would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (keepOpen < 0)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void End(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// Xvfb on a display of its own choosing; the display's name, or nothing.
std::optional<std::string> StartXvfb(pid_t& server)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> arguments{"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&server, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        return std::nullopt;
    return ":" + number;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // a window may be gone before its size is asked
}

// Nanoseconds the process's live threads have run and waited on a run queue (schedstat).
std::int64_t RunAndWaitNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return 0;
    std::int64_t total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        std::int64_t run = 0, wait = 0;
        if (stat >> run >> wait)
            total += run + wait;
    }
    closedir(folder);
    return total;
}

// User and system CPU seconds of the whole process, its ended threads included.
double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing bracket; utime and stime are the 14th and 15th.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Round {
    double mapped = 0;  // seconds from the start to the main window mapped
    double idle = 0;    // seconds from the start to idle
    double cpu = 0;     // process CPU seconds at idle
};

// One start of `program`: nothing when it exits, never maps its window or never settles within
// the limit.
std::optional<Round> TimeRound(Display* display, const std::string& name, const std::string& program)
{
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    XSync(display, True);  // drop what earlier rounds left
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({program}, {"DISPLAY=" + name, "QT_QPA_PLATFORM=xcb"});
    if (pid < 0)
        return std::nullopt;
    const auto since = [&start](Clock::time_point t) { return std::chrono::duration<double>(t - start).count(); };
    std::optional<double> mapped;
    Clock::time_point sampled = start, lastBusy = start;
    std::int64_t busyNanoseconds = 0;
    double cpuAtLastBusy = 0;
    std::optional<Round> round;
    while (!round && Clock::now() - start < RoundLimit) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;
        const Clock::time_point now = Clock::now();
        if (now - sampled >= SampleEvery) {
            const std::int64_t nanoseconds = RunAndWaitNanoseconds(pid);
            const auto span = std::chrono::duration_cast<std::chrono::nanoseconds>(now - sampled).count();
            if (nanoseconds - busyNanoseconds > static_cast<std::int64_t>(BusyShare * static_cast<double>(span))) {
                lastBusy = now;
                cpuAtLastBusy = ProcessCpuSeconds(pid);
            }
            busyNanoseconds = nanoseconds;
            sampled = now;
            if (mapped && now - lastBusy >= QuietSpan)
                round = Round{*mapped, std::max(*mapped, since(lastBusy)), cpuAtLastBusy};
        }
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 1);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (mapped || event.type != MapNotify || event.xmap.event != root)
            continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= screenWidth * 9 / 10)
            mapped = since(Clock::now());
    }
    End(pid);
    return round;
}

// The fastest rounds of one program: to mapped by wall time, to idle by CPU time.
struct Best {
    double mapped = std::numeric_limits<double>::infinity();
    Round idle{0, 0, std::numeric_limits<double>::infinity()};

    void Add(const Round& round)
    {
        mapped = std::min(mapped, round.mapped);
        if (round.cpu < idle.cpu)
            idle = round;
    }
    [[nodiscard]] bool Found() const { return std::isfinite(mapped); }
};

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            programs.emplace_back(argv[i]);
    }
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string program = programs.size() > 0 ? programs[0] : (here / "../../prog/rolvenk3d").lexically_normal().string();
    const std::string peer = programs.size() > 1 ? programs[1] : (here / "bench_startup_window").string();
    for (const std::string& path : {program, peer})
        if (access(path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "not found: %s\n", path.c_str());
            return 1;
        }

    pid_t server = -1;
    const std::optional<std::string> name = StartXvfb(server);
    Display* display = name ? XOpenDisplay(name->c_str()) : nullptr;
    if (!display) {
        std::fprintf(stderr, "no Xvfb\n");
        if (server > 0)
            End(server);
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    Best ours, floor;
    for (int round = 0; round < rounds; ++round) {
        if (const auto t = TimeRound(display, *name, peer))
            floor.Add(*t);
        if (const auto t = TimeRound(display, *name, program))
            ours.Add(*t);
    }
    XCloseDisplay(display);
    End(server);
    if (!ours.Found() || !floor.Found()) {
        std::fprintf(stderr, "a program did not show its main window and settle\n");
        return 1;
    }
    std::printf("startup: %.1f ms, empty window: %.1f ms (fastest of %d rounds)\n", ours.mapped * 1e3,
                floor.mapped * 1e3, rounds);
    std::printf("idle: %.1f ms cpu, %.1f ms wall; empty window idle: %.1f ms cpu, %.1f ms wall\n", ours.idle.cpu * 1e3,
                ours.idle.idle * 1e3, floor.idle.cpu * 1e3, floor.idle.idle * 1e3);
    return 0;
}
