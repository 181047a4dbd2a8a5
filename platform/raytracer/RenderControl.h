// What the 3D library and the render program share about a running render: the option line
// split into arguments, and the PID file by which the library finds a render still open.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::raytracer {

// The render program's file name inside the program folder's "render" folder.
inline constexpr std::string_view kRenderProgram = "render";

// The option line split at blanks; a single-quoted part ("+O'/a b/c.png'") stays in its word,
// quotes included.
[[nodiscard]] std::vector<std::string> SplitRenderOptions(std::string_view line);

// "+I'<scene>'", the last argument the render program gets.
[[nodiscard]] std::string SceneArgument(std::string_view scenePath);

// The render folder's PID file, written by a running render program and removed as it ends.
[[nodiscard]] std::filesystem::path PidFilePath(const std::filesystem::path& renderFolder);
[[nodiscard]] bool WritePidFile(const std::filesystem::path& renderFolder);
void RemovePidFile(const std::filesystem::path& renderFolder);

// The id of the render program running from this folder, by its PID file; nothing when there
// is none, or when the id now belongs to another program (a PID file left by a crash).
[[nodiscard]] std::optional<long long> FindRunningRender(const std::filesystem::path& renderFolder);

// Asks the render program to close and waits up to `seconds` for it to end. True when it ended.
[[nodiscard]] bool CloseRunningRender(long long pid, double seconds);

}  // namespace platform::raytracer
