// Start-up of the design program to its main window mapped, against an empty Qt main window of the
// same shape. Starts its own Xvfb, then alternates the two programs round by round; a round ends
// when the X server maps a top-level window as wide as the screen (the splash is smaller), and the
// program is then ended. Prints "startup: <ms> ms, empty window: <ms> ms" with the fastest rounds.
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
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto RoundLimit = std::chrono::seconds(60);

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

// Seconds from the start of `program` to a screen-wide top-level window mapped; nothing when it
// exits or takes longer than the limit.
std::optional<double> TimeToMainWindow(Display* display, const std::string& name, const std::string& program)
{
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    XSync(display, True);  // drop what earlier rounds left
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({program}, {"DISPLAY=" + name, "QT_QPA_PLATFORM=xcb"});
    if (pid < 0)
        return std::nullopt;
    std::optional<double> seconds;
    while (!seconds && Clock::now() - start < RoundLimit) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root)
            continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= screenWidth * 9 / 10)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    End(pid);
    return seconds;
}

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

    double ours = std::numeric_limits<double>::infinity(), floor = ours;
    for (int round = 0; round < rounds; ++round) {
        if (const auto t = TimeToMainWindow(display, *name, peer))
            floor = std::min(floor, *t);
        if (const auto t = TimeToMainWindow(display, *name, program))
            ours = std::min(ours, *t);
    }
    XCloseDisplay(display);
    End(server);
    if (!std::isfinite(ours) || !std::isfinite(floor)) {
        std::fprintf(stderr, "a program did not show its main window\n");
        return 1;
    }
    std::printf("startup: %.1f ms, empty window: %.1f ms (fastest of %d rounds)\n", ours * 1e3, floor * 1e3, rounds);
    return 0;
}
