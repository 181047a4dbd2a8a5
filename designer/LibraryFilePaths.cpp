// The picture search and the plan-text filters.
#include "designer/LibraryFilePaths.h"

#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <utility>
#include <vector>

namespace designer {

namespace {

constexpr std::string_view PictureBlock = "PNG图块";

[[nodiscard]] std::string CompanionFolder(std::string_view document)
{
    return GetParentPath(document) + "\\" + GetFileTitle(document);
}

[[nodiscard]] std::string FirstExisting(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        if (ExistsWithoutRerooting(candidate))
            return candidate;
    }
    return {};
}

// Every pair of the record whose value (trimmed) is exactly `from` gets `to`; a path that only
// contains `from` (another key's longer value) stays as it is.
void ReplaceValue(std::string& record, const std::string& from, const std::string& to)
{
    if (from.empty() || from == to)
        return;
    StringList pairs = SplitText(record, "&");
    bool changed = false;
    for (std::string& pair : pairs) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && Trim(std::string_view(pair).substr(equals + 1)) == from) {
            pair = pair.substr(0, equals + 1) + to;
            changed = true;
        }
    }
    if (!changed)
        return;
    std::string joined;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            joined += '&';
        joined += pairs[i];
    }
    record = std::move(joined);
}

}  // namespace

// A candidate in the program's own folders counts only where it is written: the file system
// layer would otherwise re-root a missing "\product\maps\x.jpg" at the library folder "\maps\"
// and find a later candidate first.
bool ExistsWithoutRerooting(const std::string& candidate)
{
    const auto found = platform::fs::Resolve(candidate);
    if (!found)
        return false;
    const std::vector<std::string_view> wanted = platform::fs::SplitPath(candidate);
    const std::string onDisk = found->string();
    const std::vector<std::string_view> got = platform::fs::SplitPath(onDisk);
    if (wanted.size() != got.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!platform::fs::EqualsNoCase(wanted[i], got[i]))
            return false;
    }
    return true;
}

std::string LocateTextureFile(const LibraryFolders& folders, std::string_view path)
{
    const std::string& app = folders.AppDir;
    const std::string title = GetFileTitle(path);
    const std::string name = GetPathFileName(path);
    const std::string jpg = title + ".jpg";
    // The path itself may come from another machine: it is found as the file layer finds stored paths.
    if (platform::fs::Exists(path))
        return std::string(path);
    std::vector<std::string> candidates = {app + "\\product\\maps\\" + jpg, app + "\\product\\xjpg\\" + jpg};
    // A path of fewer than three components has no sub-folders: the next candidate is the same file.
    const std::string grandparent = GetGrandparentFolder(path);
    if (!grandparent.empty())
        candidates.push_back(app + "\\maps\\" + grandparent + "\\" + GetLastFolderName(path) + "\\" + jpg);
    candidates.push_back(app + "\\maps\\" + jpg);
    // Without an open design these two would name the root folder's files.
    if (!folders.Qv3dFilePath.empty()) {
        candidates.push_back(GetParentPath(folders.Qv3dFilePath) + "\\" + name);
        candidates.push_back(CompanionFolder(folders.Qv3dFilePath) + "\\" + name);
    }
    candidates.push_back(app + "\\elements\\temples\\maps\\" + jpg);
    candidates.push_back(app + "\\media\\" + jpg);
    if (!folders.Qv3dScenePath.empty())
        candidates.push_back(CompanionFolder(folders.Qv3dScenePath) + "\\" + name);
    candidates.push_back(app + "\\webbase\\" + name);
    candidates.push_back(app + "\\webbase\\files\\" + name);
    return FirstExisting(candidates);
}

std::string LocateBlockFile(const LibraryFolders& folders, std::string_view path)
{
    if (platform::fs::Exists(path))
        return std::string(path);
    const std::string name = GetPathFileName(path);
    std::vector<std::string> candidates;
    if (!folders.Qv3dFilePath.empty())
        candidates.push_back(CompanionFolder(folders.Qv3dFilePath) + "\\" + name);
    candidates.push_back(folders.AppDir + "\\webbase\\files\\" + name);
    candidates.push_back(folders.AppDir + "\\product\\models\\" + name);
    candidates.push_back(folders.AppDir + "\\media\\" + name);
    return FirstExisting(candidates);
}

std::string RelocatePlanFiles(const LibraryFolders& folders, std::string_view planText)
{
    std::string result;
    result.reserve(planText.size() + 64);
    for (std::string record : SplitText(planText, "!")) {
        const std::string bitmap = GetKeyValue("bitmap", record);
        const std::string name = GetKeyValue("name", record);
        const std::string file = GetKeyValue("file", record);
        if (bitmap.starts_with(".\\"))
            ReplaceValue(record, bitmap, folders.AppDir + bitmap.substr(1));
        if (!bitmap.empty()) {
            if (!platform::fs::Exists(bitmap))
                ReplaceValue(record, bitmap,
                             LocateTextureFile(folders, platform::fs::HasExtension(bitmap, ".jpg") ? bitmap : bitmap + ".jpg"));
        }
        for (const char* key : {"wbitmap", "w1bitmap", "tbitmap"}) {
            std::string value = GetKeyValue(key, record);
            // A relative picture lies in the program folder, as a floor's does.
            if (value.starts_with(".\\")) {
                std::string anchored = folders.AppDir + value.substr(1);
                ReplaceValue(record, value, anchored);
                value = std::move(anchored);
            }
            if (!value.empty() && !platform::fs::Exists(value))
                ReplaceValue(record, value, LocateTextureFile(folders, value));
        }
        if (name.starts_with(PictureBlock) && !file.empty() && !platform::fs::Exists(file))
            ReplaceValue(record, file, LocateBlockFile(folders, file));
        result += record;
        result += '!';
    }
    return result;
}

std::string DropPictureBlocks(std::string_view planText)
{
    std::string result;
    bool first = true;
    for (const std::string& record : SplitText(planText, "!")) {
        if (GetKeyValue("name", record).starts_with(PictureBlock))
            continue;
        if (!first)
            result += '!';
        result += record;
        first = false;
    }
    return result;
}

std::string GetRoomSumArea(std::string_view planText)
{
    const StringList records = SplitText(planText, "!");
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        std::string area = GetKeyValue("RoomSumArea", *record);
        if (!area.empty())
            return area;
    }
    return {};
}

}  // namespace designer
