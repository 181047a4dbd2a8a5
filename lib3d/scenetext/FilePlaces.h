// Where the files a saved scene names lie: in a folder (its own side folder), in the libraries
// the program comes with, in the program folder, or elsewhere. Paths are the system's path
// texts, found on disk as platform::fs finds a file still to be written (re-rooting included);
// the answers are lexical, on those paths: a link is judged where it stands.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace lib3d {

// Where `path` lies on disk, normalised; nullopt when no folder of it can be found.
[[nodiscard]] std::optional<std::filesystem::path> WhereOnDisk(std::string_view path);

// Whether `path` (on disk, normalised) is `folder` or lies below it.
[[nodiscard]] bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether `path` is `folder` or lies below it; false when either names nothing.
[[nodiscard]] bool LiesIn(std::string_view path, std::string_view folder);

// The program folder's own libraries on disk ("\media", "\maps", "\product", "\elements",
// "\定制产品", "\sects", "\WebBase", "\newpartsbase"): a saved design names the
// files in them where they are, as every copy of the program has them. Not the folders the
// program writes designs and work into ("\temp", "\autobackup", "\qvd", samples, ...).
[[nodiscard]] std::vector<std::filesystem::path> ProgramLibraryFolders();

// Whether `path` lies in the program folder.
[[nodiscard]] bool LiesInProgramFolder(std::string_view path);

}  // namespace lib3d
