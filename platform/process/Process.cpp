// Program start without a shell: posix_spawn for the programs we wait for, Qt's detached
// start (a double fork, so the program is nobody's child to reap) for the others.
#include "platform/process/Process.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

[[nodiscard]] RunResult WaitWithLimit(pid_t pid, std::chrono::milliseconds timeout)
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
            return {RunStatus::Crashed, -1};
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            ::kill(pid, SIGKILL);
            (void)WaitBlocking(pid);
            return {RunStatus::TimedOut, -1};
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

[[nodiscard]] QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

}  // namespace

std::optional<ProcessId> Start(std::string_view program, const std::vector<std::string>& arguments,
                               std::string_view workingFolder)
{
    const std::optional<Launch> launch = Locate(program, workingFolder);
    if (!launch)
        return std::nullopt;
    QStringList qtArguments;
    qtArguments.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments)
        qtArguments.push_back(ToQString(argument));
    qint64 pid = 0;
    if (!QProcess::startDetached(ToQString(launch->program), qtArguments, ToQString(launch->workingFolder), &pid))
        return std::nullopt;
    return static_cast<ProcessId>(pid);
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

bool OpenWithDesktop(std::string_view documentOrUrl)
{
    std::string target;
    if (IsUrl(documentOrUrl)) {
        target.assign(documentOrUrl);
    } else {
        const auto path = platform::fs::Resolve(documentOrUrl);
        if (!path)
            return false;
        target = path->string();  // absolute, so never taken for an option
    }
    return Start("xdg-open", {target}).has_value();
}

}  // namespace platform::process
