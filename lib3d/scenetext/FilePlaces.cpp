// Where the files a saved scene names lie.
#include "lib3d/scenetext/FilePlaces.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"

#include <algorithm>
#include <array>
#include <string>

namespace lib3d {

std::optional<std::filesystem::path> WhereOnDisk(std::string_view path)
{
    std::optional<std::filesystem::path> resolved = platform::fs::ResolveForCreateFolders(path);
    if (!resolved)
        return std::nullopt;
    // Folds "." and ".." away by text alone, because IsBelow compares paths name by name and would
    // misjudge a path that still held them.
    std::filesystem::path normal = resolved->lexically_normal();
    // "a/b/" names the folder "a/b": no empty last name to compare.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // The folder must run out before the first difference. Whole names are compared, so "maps2" is
    // not below "maps", and a path shorter than the folder ends the comparison early and gives
    // false.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

bool LiesIn(std::string_view path, std::string_view folder)
{
    const std::optional<std::filesystem::path> at = WhereOnDisk(path);
    const std::optional<std::filesystem::path> root = WhereOnDisk(folder);
    return at && root && IsBelow(*at, *root);
}

std::vector<std::filesystem::path> ProgramLibraryFolders()
{
    constexpr std::array<std::string_view, 8> libraries = {
        "\\media", "\\maps", "\\product", "\\elements", "\\定制产品", "\\sects", "\\WebBase", "\\newpartsbase",
    };
    std::vector<std::filesystem::path> folders;
    // A library that cannot be placed on disk is left out, so the result may be shorter than the
    // table and its positions need not match.
    for (const std::string_view library : libraries)
        if (std::optional<std::filesystem::path> folder = WhereOnDisk(platform::fs::ProgramPath(library)))
            folders.push_back(std::move(*folder));
    return folders;
}

bool LiesInProgramFolder(std::string_view path)
{
    return LiesIn(path, platform::fs::GetProgramFolder());
}

}  // namespace lib3d
