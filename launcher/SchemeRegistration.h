// The launcher as the desktop's handler of "rolvenk3d:" links: a desktop entry under the user's
// applications folder and the default handler entry of mimeapps.list, written and removed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

inline constexpr char DesktopFileName[] = "ventrox.desktop";
inline constexpr char SchemeMimeType[] = "x-scheme-handler/rolvenk3d";

struct XdgFolders {
    std::filesystem::path dataHome;    // the desktop entry goes to its "applications"
    std::filesystem::path configHome;  // mimeapps.list
};

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or ~/.local/share and ~/.config where they are unset or
// not absolute (as the base directory rules say).
[[nodiscard]] XdgFolders CurrentXdgFolders();

// The desktop entry that starts `programPath` with the link; nullopt for a path that an Exec
// line cannot hold (a line break or a control character).
[[nodiscard]] std::optional<std::string> DesktopEntryText(std::string_view programPath);

// mimeapps.list with the launcher as default handler of its scheme (any other default for it
// replaced; the section made when missing), and without it (another program's default kept).
[[nodiscard]] std::string WithDefaultHandler(std::string_view mimeApps);
[[nodiscard]] std::string WithoutDefaultHandler(std::string_view mimeApps);

// Writes the desktop entry and makes it the default: through xdg-mime when it is installed,
// else (or when it fails) in mimeapps.list directly. False when something could not be written.
[[nodiscard]] bool RegisterHandler(const std::string& programPath, const XdgFolders& folders);
// Removes both. False when a file could not be changed; nothing to remove is no failure.
[[nodiscard]] bool UnregisterHandler(const XdgFolders& folders);

}  // namespace launcher
