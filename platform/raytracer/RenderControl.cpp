/*
 * Splits an option line into words and keeps track of a running render by its PID file.
 * WritePidFile records the calling process's own id, and FindRunningRender accepts that id only
 * while /proc shows it running the render program of the same folder. CloseRunningRender makes no
 * such check, so give it an id that FindRunningRender has just returned.
 */
#include "platform/raytracer/RenderControl.h"

#include <csignal>
#include <fstream>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace platform::raytracer {

std::vector<std::string> SplitRenderOptions(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (const char c : line) {
        // The quote only flips the state and is then added to the word like any other character. A
        // quote that is never closed makes the rest of the line one word.
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word.
            word.clear();
            continue;
        }
        word.push_back(c);
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string SceneArgument(std::string_view scenePath)
{
    return "+I'" + std::string(scenePath) + "'";
}

std::filesystem::path PidFilePath(const std::filesystem::path& renderFolder)
{
    return renderFolder / "render.pid";
}

bool WritePidFile(const std::filesystem::path& renderFolder)
{
    std::ofstream out(PidFilePath(renderFolder), std::ios::trunc);
    out << ::getpid() << '\n';
    return static_cast<bool>(out);
}

void RemovePidFile(const std::filesystem::path& renderFolder)
{
    std::error_code error;
    // The error code overload does not throw, and a file that is already gone is no error.
    std::filesystem::remove(PidFilePath(renderFolder), error);
}

std::optional<long long> FindRunningRender(const std::filesystem::path& renderFolder)
{
    std::ifstream in(PidFilePath(renderFolder));
    long long pid = 0;
    if (!(in >> pid) || pid <= 0)
        return std::nullopt;
    // Only our render program from this folder counts: a stale file may name any process now.
    std::error_code error;
    const auto running = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error)
        return std::nullopt;
    // The /proc link names the resolved file, so links in the folder's path must be resolved too
    // before the two can match.
    const auto expected = std::filesystem::weakly_canonical(renderFolder / kRenderProgram, error);
    if (error || running != expected)
        return std::nullopt;
    return pid;
}

bool CloseRunningRender(long long pid, double seconds)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGTERM) != 0)
        return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Signal 0 delivers nothing; it only asks whether the process can be signalled.
        if (::kill(static_cast<pid_t>(pid), 0) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look catches an end during the final sleep, and is the only look when `seconds` is
    // 0.
    return ::kill(static_cast<pid_t>(pid), 0) != 0;
}

}  // namespace platform::raytracer
