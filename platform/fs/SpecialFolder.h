// The shell's special folders (SHGetSpecialFolderPath) by their Windows ids (CSIDL values).
#pragma once

#include <optional>
#include <string>

namespace platform::fs {

// The folder for a CSIDL id (creation flags in the high byte are ignored) as this desktop
// names it: desktop, documents, pictures, music, videos, fonts, application data, the
// user's home. nullopt for an id with no counterpart here. The folder is not created.
[[nodiscard]] std::optional<std::string> FindSpecialFolder(int csidl);

}  // namespace platform::fs
