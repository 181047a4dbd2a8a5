// Program start without a shell: posix_spawn for the programs we wait for, a double fork for
// the others (the program is nobody's child to reap). Either way the program gets only the
// standard descriptors: files, sockets and pipes of this program stay ours.
#include "platform/process/Process.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

extern char** environ;

namespace platform::process {

namespace {

struct Launch {
    std::string program;        // absolute path, or a bare name for PATH
    std::string workingFolder;  // absolute path or empty
};

// The program and folder on disk; nullopt when either is missing.
[[nodiscard]] std::optional<Launch> Locate(std::string_view program, std::string_view workingFolder)
{
    if (program.empty())
        return std::nullopt;
    Launch launch;
    if (std::any_of(program.begin(), program.end(), platform::fs::IsSeparator)) {
        const auto path = platform::fs::Resolve(program);
        std::error_code ec;
        if (!path || std::filesystem::is_directory(*path, ec))
            return std::nullopt;
        launch.program = path->string();
    } else {
        launch.program.assign(program);
    }
    if (!workingFolder.empty()) {
        const auto folder = platform::fs::Resolve(workingFolder);
        std::error_code ec;
        if (!folder || !std::filesystem::is_directory(*folder, ec))
            return std::nullopt;
        launch.workingFolder = folder->string();
    }
    return launch;
}

// posix_spawn attributes and file actions, released on every path out.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        // The child starts with no blocked signals and default handlers, whatever threads of
        // this program (Qt's among them) have set.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // Libraries open descriptors without close-on-exec; none of them is the program's business.
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    [[nodiscard]] bool ChangeFolder(const std::string& folder)
    {
        return posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()) == 0;
    }

    [[nodiscard]] std::optional<pid_t> Spawn(const Launch& launch, const std::vector<std::string>& arguments)
    {
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 2);
        std::string program = launch.program;
        argv.push_back(program.data());
        std::vector<std::string> copies(arguments);
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        pid_t pid = 0;
        const bool searchPath = launch.program.find('/') == std::string::npos;
        const int error = searchPath ? posix_spawnp(&pid, program.c_str(), &actions_, &attributes_, argv.data(), environ)
                                     : posix_spawn(&pid, program.c_str(), &actions_, &attributes_, argv.data(), environ);
        if (error != 0)
            return std::nullopt;
        return pid;
    }

private:
    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
};

[[nodiscard]] RunResult Decode(int status)
{
    if (WIFEXITED(status))
        return {RunStatus::Exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
        return {RunStatus::Crashed, WTERMSIG(status)};
    return {RunStatus::Crashed, -1};
}

[[nodiscard]] RunResult WaitBlocking(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return {RunStatus::Crashed, -1};  // reaped elsewhere: its end is unknown
    }
    return Decode(status);
}

// The child's end when it comes within the time, else nothing; the child keeps running.
[[nodiscard]] std::optional<RunResult> WaitUpTo(pid_t pid, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::chrono::milliseconds pause(1);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return Decode(status);
        if (done < 0 && errno != EINTR)
            return RunResult{RunStatus::Crashed, -1};
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

[[nodiscard]] RunResult WaitWithLimit(pid_t pid, std::chrono::milliseconds timeout)
{
    if (std::optional<RunResult> ended = WaitUpTo(pid, timeout))
        return *ended;
    ::kill(pid, SIGKILL);
    (void)WaitBlocking(pid);
    return {RunStatus::TimedOut, -1};
}

[[nodiscard]] bool IsUrl(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;  // "C:\x" is a drive, not a scheme
    const std::string_view scheme = text.substr(0, colon);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const bool schemeChars = letter(scheme.front()) && std::all_of(scheme.begin(), scheme.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
    return schemeChars && (text.substr(colon).starts_with("://") || platform::fs::EqualsNoCase(scheme, "mailto"));
}

// The first executable file of that name in PATH.
[[nodiscard]] std::optional<std::string> FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty())
            continue;  // the current folder is not searched
        const std::string candidate = std::string(folder) + "/" + name;
        std::error_code ec;
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

// Reads exactly `size` bytes unless the pipe ends first; false then.
[[nodiscard]] bool ReadExactly(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The program as the grandchild of a fork: the child reports the grandchild's id over a pipe
// and ends at once, so that init adopts the program; the grandchild reports a failed exec
// (the pipe closes on a good one). Only async-signal-safe calls run after the fork.
[[nodiscard]] std::optional<ProcessId> StartDetached(const Launch& launch, const std::vector<std::string>& arguments)
{
    std::vector<std::string> copies;
    copies.reserve(arguments.size() + 1);
    copies.push_back(launch.program);
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const char* folder = launch.workingFolder.empty() ? nullptr : launch.workingFolder.c_str();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            for (int signal = 1; signal < NSIG; ++signal)
                ::sigaction(signal, &standard, nullptr);
            // Everything but the standard descriptors and the report pipe, which closes on exec.
            if (report[1] > 3)
                ::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
            ::close_range(static_cast<unsigned>(report[1]) + 1, ~0u, 0);
            int error = 0;
            if (folder && ::chdir(folder) != 0)
                error = errno;
            else {
                ::execve(argv[0], argv.data(), environ);
                error = errno;
            }
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        const std::int64_t id = program;
        (void)!::write(report[1], &id, sizeof id);
        ::_exit(program < 0 ? 1 : 0);
    }
    ::close(report[1]);
    std::int64_t id = -1;
    int error = 0;
    const bool forked = ReadExactly(report[0], &id, sizeof id) && id > 0;
    const bool failed = forked && ReadExactly(report[0], &error, sizeof error);
    ::close(report[0]);
    (void)WaitBlocking(child);
    if (!forked || failed)
        return std::nullopt;
    return static_cast<ProcessId>(id);
}

}  // namespace

std::optional<ProcessId> Start(std::string_view program, const std::vector<std::string>& arguments,
                               std::string_view workingFolder)
{
    std::optional<Launch> launch = Locate(program, workingFolder);
    if (!launch)
        return std::nullopt;
    if (launch->program.find('/') == std::string::npos) {
        // Looked up here: between fork and exec only async-signal-safe calls may run.
        const std::optional<std::string> found = FindInPath(launch->program);
        if (!found)
            return std::nullopt;
        launch->program = *found;
    }
    return StartDetached(*launch, arguments);
}

RunResult RunAndWait(std::string_view program, const std::vector<std::string>& arguments,
                     std::string_view workingFolder, std::optional<std::chrono::milliseconds> timeout)
{
    const std::optional<Launch> launch = Locate(program, workingFolder);
    if (!launch)
        return {};
    SpawnSetup setup;
    if (!launch->workingFolder.empty() && !setup.ChangeFolder(launch->workingFolder))
        return {};
    const std::optional<pid_t> pid = setup.Spawn(*launch, arguments);
    if (!pid)
        return {};
    return timeout ? WaitWithLimit(*pid, *timeout) : WaitBlocking(*pid);
}

bool IsRunning(ProcessId id)
{
    // kill(0) and kill(-1) would address process groups: never.
    if (id <= 0 || id > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM)
        return false;
    // A zombie still answers kill(); its state in /proc tells that it has ended.
    // One line of a few hundred bytes; the name in it is the program's own (up to 64 bytes).
    const std::optional<std::string> stat =
        platform::fs::ReadBoundedFile("/proc/" + std::to_string(id) + "/stat", 4096);
    if (!stat)
        return true;
    const std::string_view text = *stat;
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= text.size())
        return true;
    const char state = text[nameEnd + 2];
    return state != 'Z' && state != 'X';
}

namespace {

// What xdg-open is given: an address as it stands, a document as an absolute path, so that it is
// never taken for an option; none for a document that cannot be resolved.
std::optional<std::string> DesktopTarget(std::string_view documentOrUrl)
{
    if (IsUrl(documentOrUrl))
        return std::string(documentOrUrl);
    const auto path = platform::fs::Resolve(documentOrUrl);
    if (!path)
        return std::nullopt;
    return path->string();
}

}  // namespace

bool OpenWithDesktop(std::string_view documentOrUrl)
{
    const std::optional<std::string> target = DesktopTarget(documentOrUrl);
    return target && Start("xdg-open", {*target}).has_value();
}

std::optional<ProcessId> OpenWithDesktopWatched(std::string_view documentOrUrl)
{
    const std::optional<std::string> target = DesktopTarget(documentOrUrl);
    if (!target)
        return std::nullopt;
    const auto launch = Locate("xdg-open", {});
    if (!launch)
        return std::nullopt;
    SpawnSetup setup;
    const std::optional<pid_t> pid = setup.Spawn(*launch, {*target});
    if (!pid)
        return std::nullopt;
    return *pid;
}

std::optional<RunResult> EndOf(ProcessId child)
{
    if (child <= 0 || child > std::numeric_limits<pid_t>::max())
        return RunResult{RunStatus::Crashed, -1};
    return WaitUpTo(static_cast<pid_t>(child), std::chrono::milliseconds(0));
}

}  // namespace platform::process
