// Listing a folder with a wildcard pattern: the stand-in of FindFirstFile and CFileFind.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

struct FolderEntry {
    std::string name;  // file name only, UTF-8
    bool isFolder = false;
    std::chrono::system_clock::time_point lastWrite;
    std::uintmax_t size = 0;  // 0 for folders
};

// Windows wildcard match of a file name: "*" any run of characters, "?" one character
// (a whole UTF-8 character), ASCII letters without case; "*.*" matches every name.
[[nodiscard]] bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The entries of a folder (a path text) whose names match `pattern`, sorted as Windows lists
// them (by name, ASCII letters compared as capitals). "." and ".." are left out; links are
// followed. Empty when the folder is missing or nothing matches.
[[nodiscard]] std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern = "*");

// The same for one text with the pattern as its last name, as FindFirstFile takes it:
// "<folder>\elements\objects\*.c3d".
[[nodiscard]] std::vector<FolderEntry> FindFiles(std::string_view pathPattern);

}  // namespace platform::fs
