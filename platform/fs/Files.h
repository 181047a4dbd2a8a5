// Whole-file operations on the system's path texts (the Windows file functions' stand-ins).
// Every path is found on disk as PathResolve.h describes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::fs {

// PathFileExists: a file or folder is there.
[[nodiscard]] bool Exists(std::string_view systemPath);
[[nodiscard]] bool IsFolder(std::string_view systemPath);

// Size in bytes of a regular file; nullopt when missing or not a file.
[[nodiscard]] std::optional<std::uintmax_t> FileSize(std::string_view systemPath);

// The whole file as bytes; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadFile(std::string_view systemPath);

// Writes the whole file, replacing it atomically: the bytes go to a new file in the same
// folder, which is flushed to disk and renamed over the target, so a reader or a crash never
// sees half a file. An existing target keeps its permissions; a link is written through
// (its target is replaced, not the link). The folder must exist.
[[nodiscard]] bool WriteFile(std::string_view systemPath, std::string_view bytes);

enum class IfExists { Fail, Overwrite };

// CopyFile: copies a regular file. With IfExists::Fail (CopyFile's fail-if-exists) an
// existing target, whatever the case of its name, makes it fail and stays untouched.
[[nodiscard]] bool CopyFile(std::string_view fromPath, std::string_view toPath, IfExists ifExists = IfExists::Fail);

// DeleteFile: removes a file (or link); refuses folders. False when nothing was removed.
[[nodiscard]] bool DeleteFile(std::string_view systemPath);

// Creates the folder and any missing parents. True when the folder exists afterwards
// (also when it was there already); false when it cannot be made or a file is in the way.
[[nodiscard]] bool CreateFolder(std::string_view systemPath);

}  // namespace platform::fs
