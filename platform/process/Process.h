// Starting other programs (CreateProcess / ShellExecute stand-ins). A program always gets an
// argument vector: nothing goes through a shell, so blanks, quotes and "$" in arguments
// arrive as they were given.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::process {

using ProcessId = std::int64_t;

// `program` is a path text in the system's form (found on disk as platform::fs::Resolve
// does, case included) when it holds a separator, else a bare name looked up in PATH; the
// current folder is not searched. `workingFolder`, when not empty, is a path text of an
// existing folder that the program starts in.

// Starts the program and lets it run on its own (ShellExecute): it is not a child that
// must be waited for, and it lives on when this program ends. Its id, or nullopt when the
// program or the working folder is missing or the program cannot be run.
[[nodiscard]] std::optional<ProcessId> Start(std::string_view program, const std::vector<std::string>& arguments,
                                             std::string_view workingFolder = {});

enum class RunStatus {
    NotStarted,  // missing program or working folder, or not executable
    Exited,      // ended by itself; exitCode holds its code
    Crashed,     // ended by a signal; exitCode holds the signal number
    TimedOut,    // still running at the time limit, so it was killed
};

struct RunResult {
    RunStatus status = RunStatus::NotStarted;
    int exitCode = -1;
    [[nodiscard]] bool Succeeded() const { return status == RunStatus::Exited && exitCode == 0; }
};

// Starts the program and waits until it ends. With a time limit, a program still running
// when it passes is killed (as TerminateProcess would) and reaped, so nothing is left over.
[[nodiscard]] RunResult RunAndWait(std::string_view program, const std::vector<std::string>& arguments,
                                   std::string_view workingFolder = {},
                                   std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// True while the process with this id runs (an ended process that nobody reaped yet does
// not count). False for ids <= 0.
[[nodiscard]] bool IsRunning(ProcessId id);

// Opens a document or URL with the desktop's program for it (ShellExecute "open"), through
// xdg-open with the target as its one argument. A URL ("scheme://...", "mailto:...") is
// passed as it is; anything else is a path text that must exist and is passed resolved.
// False when the target is missing or xdg-open cannot be started.
[[nodiscard]] bool OpenWithDesktop(std::string_view documentOrUrl);

// The same with xdg-open as a child of this program, so that its end can be asked for (EndOf):
// it ends with a failure when no program could show the target. Its id, or nullopt as above.
[[nodiscard]] std::optional<ProcessId> OpenWithDesktopWatched(std::string_view documentOrUrl);

// How a child started here ended, once it has (it is reaped then); nullopt while it runs.
[[nodiscard]] std::optional<RunResult> EndOf(ProcessId child);

}  // namespace platform::process
