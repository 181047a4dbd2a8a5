// The web launcher: a page's command word and data text start the design program of the
// launcher's own install folder, with the arguments a page may pass and nothing else.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

inline constexpr char LaunchCommandWord[] = "dedivu3v";
inline constexpr char MainProgramFile[] = "rolvenk3d";
// The install folder cannot be told.
inline constexpr char NotInstalledMessage[] = "Rolvenk3D没有正确安装";
// The program asked for is missing, unsafe or refused, or its arguments are.
inline constexpr char ProgramMissingMessage[] = "Rolvenk家居软件没有正确安装。";
inline constexpr char ProgramMissingCaption[] = "提示";

enum class ActionResult {
    Ignored,       // not the launch command word: nothing shown
    NotInstalled,  // NotInstalledMessage shown
    Refused,       // ProgramMissingMessage shown, nothing started
    Started,
    StartFailed,   // the program was found but did not start; not reported to the user
};

// The folder of the running program (/proc/self/exe); nullopt when it cannot be read or its
// path is longer than 1024 bytes.
[[nodiscard]] std::optional<std::string> OwnInstallFolder();

// A regular file this user may run and that neither group nor others may change.
[[nodiscard]] bool IsSafeExecutable(const std::string& path);

class CVentroxCtrl {
public:
    // Starts `program` (an absolute path) with `arguments` in `folder`, without a shell; false
    // when it did not start.
    using Starter = std::function<bool(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& folder)>;

    // `installFolder`: where the design program and webconfig.ini are; nullopt when unknown.
    explicit CVentroxCtrl(std::optional<std::string> installFolder, Starter starter = {});

    // The page's call. Messages go through platform/ui.
    ActionResult InputAction(std::string_view comm, std::string_view data);

private:
    std::optional<std::string> installFolder;
    Starter starter;
};

}  // namespace launcher
