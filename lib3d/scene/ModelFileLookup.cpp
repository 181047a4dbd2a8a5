// The look-up chains of model and picture files.
#include "lib3d/scene/ModelFileLookup.h"

#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace lib3d {

std::string SceneResourceFolder;

namespace {

using Extensions = std::initializer_list<const char*>;

std::optional<std::string> FirstExisting(const std::string& stem, Extensions extensions)
{
    for (const char* extension : extensions) {
        std::string candidate = stem + extension;
        if (platform::fs::Exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

// The side folders of the scenes named by the resource text, in order.
std::vector<std::string> SideFolders(std::string_view sceneResourceFolder)
{
    std::vector<std::string> folders;
    if (sceneResourceFolder.empty())
        return folders;
    const TextList scenes = SplitByDelimiter(sceneResourceFolder, ",");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].empty())
            folders.push_back(GetPathWithoutExtension(scenes[i]));
    }
    return folders;
}

}  // namespace

std::string GetPathWithoutExtension(std::string_view path)
{
    return GetFolderPart(path) + "\\" + GetFileBaseName(path);
}

std::string ResolveModelFile(std::string_view name, std::string_view sceneResourceFolder)
{
    if (name.empty())
        return {};
    // Candidates keep the name's case: a lowered folder could be a twin that differs only in case.
    // The file layer matches a name without case where none matches exactly.
    const std::string base = GetFileBaseName(name);
    const std::string folder = GetFolderPart(name);

    const std::string named =
        platform::fs::HasExtension(name, {".3ds", ".x", ".c3d"}) ? std::string(name) : folder + "\\" + base + ".c3d";
    if (platform::fs::Exists(named))
        return named;
    for (const std::string& side : SideFolders(sceneResourceFolder)) {
        if (auto found = FirstExisting(side + "\\" + base, {".c3d", ".z3d", ".x", ".3ds"}))
            return *found;
    }
    // The library's own ".c3d" is tried ahead of a ".z3d" of the same name.
    if (auto found = FirstExisting(folder + "\\" + base, {".c3d", ".z3d", ".x", ".3ds"}))
        return *found;

    const TextList parts = SplitByDelimiter(name, "\\");
    if (parts.size() >= 3) {
        const std::string copy = platform::fs::ProgramPath("\\models\\") + parts[parts.size() - 3] + "\\" +
                                 parts[parts.size() - 2] + "\\" + base;
        if (auto found = FirstExisting(copy, {".c3d", ".z3d", ".3ds", ".x"}))
            return *found;
    }
    constexpr std::array<std::pair<const char*, bool>, 4> libraries{{
        {"\\product\\models\\", true},
        {"\\webbase\\files\\", true},
        {"\\webbase\\materials\\models\\", false},
        {"\\media\\", true},
    }};
    for (const auto& [library, withZ3d] : libraries) {
        const std::string stem = platform::fs::ProgramPath(library) + base;
        const auto found = withZ3d ? FirstExisting(stem, {".z3d", ".c3d", ".x", ".3ds"})
                                   : FirstExisting(stem, {".c3d", ".x", ".3ds"});
        if (found)
            return *found;
    }
    return {};
}

std::string ResolveTextureFile(std::string_view name, std::string_view sceneResourceFolder)
{
    if (name.empty())
        return {};
    // Candidates keep the name's case, as the model look-up's do; the picture extensions and the
    // "maps" folder compare without case.
    std::string work(name);
    if (platform::fs::Exists(work))
        return work;
    const std::string base = GetFileBaseName(work);
    if (!platform::fs::HasExtension(work, {".jpg", ".bmp", ".tga"})) {
        work = GetFolderPart(work) + "\\" + base + ".jpg";
        if (platform::fs::Exists(work))
            return work;
    }
    const bool targa = platform::fs::HasExtension(work, ".tga");
    if (targa) {
        const std::string jpeg = GetFolderPart(work) + "\\" + base + ".jpg";
        if (platform::fs::Exists(jpeg))
            return jpeg;
    }
    for (const std::string& side : SideFolders(sceneResourceFolder)) {
        const std::string given = side + "\\" + GetFileNamePart(name);
        if (platform::fs::Exists(given))
            return given;
        if (targa) {
            const std::string jpeg = side + "\\" + base + ".jpg";
            if (platform::fs::Exists(jpeg))
                return jpeg;
        }
    }

    const TextList parts = SplitByDelimiter(work, "\\");
    std::string fileName = parts.empty() ? std::string() : parts[parts.size() - 1];
    if (!platform::fs::HasExtension(fileName, {".jpg", ".bmp", ".tga"}))
        fileName += ".jpg";
    // The picture library keeps the folders below "maps" of the name.
    std::string maps = platform::fs::ProgramPath("\\maps");
    bool belowMaps = false;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (belowMaps)
            maps += "\\" + parts[i];
        else if (LowerAscii(parts[i]) == "maps")
            belowMaps = true;
    }
    maps += "\\" + fileName;
    if (platform::fs::Exists(maps))
        return maps;
    for (const char* library : {"\\product\\maps\\", "\\product\\models\\", "\\maps\\", "\\media\\",
                                "\\elements\\temples\\maps\\", "\\webbase\\", "\\webbase\\materials\\"}) {
        std::string candidate = platform::fs::ProgramPath(library) + fileName;
        if (platform::fs::Exists(candidate))
            return candidate;
    }
    return {};
}

}  // namespace lib3d
