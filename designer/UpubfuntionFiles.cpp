// Path and URL parts, files by mask, PNG sizes, Base64 of a file and registry values.
#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/StdioFile.h"
#include "platform/registry/Registry.h"
#include "platform/text/Encoding.h"
#include "platform/text/EncodingGuess.h"
#include "platform/text/Replace.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace designer {

namespace {

namespace stdfs = std::filesystem;

// The components of a path split at "\" and "/" as SplitText splits (a leading separator gives
// an empty first component, a trailing one none).
[[nodiscard]] StringList PathParts(std::string_view path)
{
    // Both separators are made one first, so "C:/a\b.txt" gives "C:", "a" and "b.txt".
    std::string text(path);
    std::replace(text.begin(), text.end(), '/', '\\');
    return SplitText(text, "\\");
}

struct ListedEntry {
    std::string path;
    std::int64_t dosTime = 0;  // two-second steps, as the directory search reports times
};

// Whole seconds are halved with the remainder dropped: seconds 100 and 101 both give 50 and count
// as equal in the sort, while 102 gives 51 and counts as newer.
[[nodiscard]] std::int64_t DosTime(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count() / 2;
}

// Collects the matching entries unsorted, "." and ".." ahead of the rest. The paths are built on
// the folder text as the caller wrote it, not on the resolved disk path, so they can be passed
// back to the platform file functions. A folder that does not resolve or is no directory gives an
// empty list.
[[nodiscard]] std::vector<ListedEntry> SearchFolder(std::string_view folder, std::string_view mask)
{
    std::vector<ListedEntry> entries;
    const auto onDisk = platform::fs::Resolve(folder);
    if (!onDisk || !stdfs::is_directory(*onDisk))
        return entries;
    const std::string base = std::string(folder) + "\\";
    // The directory search of the original lists "." and ".." first, like any folder entry.
    std::error_code error;
    const auto folderTime = stdfs::last_write_time(*onDisk, error);
    // When the folder's time cannot be read, the clock's epoch stands in, which makes the dot
    // entries time 0 instead of failing the listing.
    const auto folderClock =
        error ? std::chrono::system_clock::time_point{} : std::chrono::file_clock::to_sys(folderTime);
    for (const char* dots : {".", ".."}) {
        if (platform::fs::MatchesWildcard(dots, mask))
            entries.push_back({base + dots, DosTime(folderClock)});
    }
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(folder, mask))
        entries.push_back({base + entry.name, DosTime(entry.lastWrite)});
    return entries;
}

}  // namespace

std::string GetPathFileName(std::string_view path)
{
    const StringList parts = PathParts(path);
    return parts.empty() ? std::string() : parts.back();
}

// Cuts at the first dot, unlike GetFileExtText, which looks for the last: "room.v2.zip" has the
// title "room" and the extension "zip".
std::string GetFileTitle(std::string_view path)
{
    const std::string name = GetPathFileName(path);
    return name.substr(0, name.find('.'));
}

std::string GetFileExtText(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

std::string GetParentPath(std::string_view path)
{
    // Cut in place, so the separators the caller wrote stay as they were.
    std::size_t end = path.size();
    // Trailing separators are skipped first, so "C:\a\b\" and "C:\a\b" both give "C:\a". A path
    // with no separator left before its last name gives an empty text.
    while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/'))
        --end;
    const std::size_t separator = path.substr(0, end).find_last_of("\\/");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator));
}

// Takes the component before the last: "C:\a\b.txt" has three parts and gives "a". A leading
// separator counts as an empty part, so "\a\b.txt" also has three and gives "a".
std::string GetLastFolderName(std::string_view path)
{
    const StringList parts = PathParts(path);
    return parts.size() < 3 ? std::string() : parts[parts.size() - 2];
}

// One component further up than GetLastFolderName: "C:\a\b.txt" gives "C:", and "\a\b.txt" gives
// the empty part before its first separator.
std::string GetGrandparentFolder(std::string_view path)
{
    const StringList parts = PathParts(path);
    return parts.size() < 3 ? std::string() : parts[parts.size() - 3];
}

std::string GetUrlFileName(std::string_view url)
{
    const std::size_t query = url.find('?');
    // The query is cut off before the split, so a "/" inside it does not count: "a/b?u=c/d" gives
    // "b?u=c/d". A url that starts with "?" is split as a whole.
    if (query != std::string_view::npos && query > 0) {
        const StringList parts = SplitText(url.substr(0, query), "/");
        return (parts.empty() ? std::string() : parts.back()) + std::string(url.substr(query));
    }
    const StringList parts = SplitText(url, "/");
    return parts.empty() ? std::string() : parts.back();
}

std::string ReplaceInFileName(std::string_view path, std::string_view from, std::string_view to)
{
    const std::size_t slash = path.find_last_of("\\/");
    // nameStart is 0 for a bare name, otherwise the place after the last separator. Replacing
    // "old" by "new" in "D:\old\old1.cfd" gives "D:\old\new1.cfd".
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string name(path.substr(nameStart));
    name = platform::text::ReplaceAll(std::move(name), from, to);
    return std::string(path.substr(0, nameStart)) + name;
}

std::string GetBlockDwgData(std::string_view path)
{
    if (!platform::fs::EqualsNoCase(platform::fs::ExtensionOf(path), ".qvw"))
        return {};
    const auto bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return {};
    // A view into bytes, which must stay alive until the value has been taken out. A file without
    // a line break is one line, as substr then runs to the end.
    std::string_view line(*bytes);
    line = line.substr(0, line.find_first_of("\r\n"));
    // The encoding is decided on the first line alone; if it cannot be converted, the raw bytes
    // are searched for the key.
    const platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(line);
    return GetKeyValue("DwgData", utf8.ok() ? std::string_view(utf8.text) : line);
}

std::uint64_t FileLength(std::string_view path)
{
    const auto size = platform::fs::FileSize(path);
    return size ? *size + 1 : 0;
}

StringList ListFilesByMask(std::string_view folder, std::string_view mask)
{
    std::vector<ListedEntry> entries = SearchFolder(folder, mask);
    // The sort has to be stable: entries within the same two-second step keep the order in which
    // SearchFolder listed them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListedEntry& a, const ListedEntry& b) { return a.dosTime > b.dosTime; });
    StringList paths;
    paths.reserve(entries.size());
    for (ListedEntry& entry : entries)
        paths.push_back(std::move(entry.path));
    return paths;
}

// The first entry of the sorted list, so with several matches it is the newest one; an empty text
// means no match.
std::string FindFirstFileMatching(std::string_view folder, std::string_view mask)
{
    const StringList paths = ListFilesByMask(folder, mask);
    return paths.empty() ? std::string() : paths.front();
}

int DeleteFilesByMask(std::string_view folder, std::string_view mask)
{
    int failed = 0;
    // The whole list is made before the first deletion, so removing files does not disturb the
    // walk.
    for (const std::string& path : ListFilesByMask(folder, mask)) {
        const bool isFolder = platform::fs::IsFolder(path);
        if (isFolder || !platform::fs::DeleteFile(path))
            ++failed;
    }
    return failed;
}

int CopyFilesByMask(std::string_view folder, std::string_view mask, std::string_view targetFolder)
{
    int failed = 0;
    for (const std::string& path : ListFilesByMask(folder, mask)) {
        const std::string target = std::string(targetFolder) + "\\" + GetPathFileName(path);
        // The folder test comes first and keeps folders, "." and ".." away from CopyFile; they
        // only raise the count. An existing target file is overwritten.
        if (platform::fs::IsFolder(path)
            || !platform::fs::CopyFile(path, target, platform::fs::IfExists::Overwrite))
            ++failed;
    }
    return failed;
}

// Every match gets the same title, so of several files with one extension only the first can take
// the name. With a.txt newer than b.txt and the title "x", a.txt becomes x.txt, and b.txt stays
// and counts as one failure.
int RenameFilesExt(std::string_view folder, std::string_view mask, std::string_view newTitle)
{
    int failed = 0;
    for (const std::string& path : ListFilesByMask(folder, mask)) {
        const std::string name = GetPathFileName(path);
        const std::string newPath =
            std::string(folder) + "\\" + std::string(newTitle) + std::string(platform::fs::ExtensionOf(name));
        const auto from = platform::fs::Resolve(path);
        const auto to = platform::fs::ResolveForCreate(newPath);
        // As MoveFile: an existing target (in any case) stays and the rename fails.
        if (!from || platform::fs::IsFolder(path) || !to || platform::fs::Exists(newPath)
            || ::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) != 0)
            ++failed;
    }
    return failed;
}

std::pair<int, int> GetPngSize(std::string_view path)
{
    const platform::fs::FilePtr file = platform::fs::OpenFile(path, "rb");
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and the 4-byte type "IHDR" at
    // 12; width and height follow at 16 and 20, which makes 24 bytes. A shorter file gives (0, 0).
    std::array<unsigned char, 24> header{};
    if (!file || std::fread(header.data(), 1, header.size(), file.get()) != header.size())
        return {0, 0};
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return {0, 0};
    // PNG numbers have their highest byte first: 00 00 01 03 is 1 * 256 + 3 = 259.
    const auto bigEndian = [&header](std::size_t at) {
        return static_cast<int>((std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16)
                                | (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]));
    };
    return {bigEndian(16), bigEndian(20)};
}

// Source and encoded text are both held in memory in full, and the target is written only after
// the source was read, so an unreadable source leaves the target alone.
int Base64EncodeFile(std::string_view source, std::string_view target)
{
    const auto bytes = platform::fs::ReadFile(source);
    if (!bytes)
        return 1;
    std::string encoded;
    EncodeBase64Buffer(*bytes, encoded);
    return platform::fs::WriteFile(target, encoded) ? 0 : 1;
}

namespace {

[[nodiscard]] platform::registry::Hive HiveOf(RegRoot root)
{
    switch (root) {
    case RegRoot::ClassesRoot: return platform::registry::Hive::ClassesRoot;
    case RegRoot::LocalMachine: return platform::registry::Hive::LocalMachine;
    case RegRoot::CurrentUser: break;
    }
    // Reached by CurrentUser through its break; standing after the switch, it gives every path a
    // return value.
    return platform::registry::Hive::CurrentUser;
}

}  // namespace

// A missing value and a stored empty text look the same to the caller.
std::string ReadRegValue(RegRoot root, std::string_view key, std::string_view name)
{
    // The hive files keep no value types: an integer is its decimal text already.
    return platform::registry::ReadString(HiveOf(root), key, name).value_or(std::string());
}

void WriteRegValue(RegRoot root, std::string_view key, std::string_view name, std::string_view value)
{
    if (!platform::registry::WriteString(HiveOf(root), key, name, value))
        throw std::runtime_error("设置无法保存：" + std::string(name));
}

}  // namespace designer

namespace designer {

namespace {

// Every CR is dropped, not just one before an LF, and the split is then made at LF alone:
// "a\r\nb\r\n" gives "a" and "b", since a trailing separator adds no line.
StringList TextLines(std::string text)
{
    text = platform::text::ReplaceAll(std::move(text), "\r", "");
    return SplitText(text, "\n");
}

}  // namespace

StringList ReadTextLines(std::string_view path)
{
    const auto bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return {};
    platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(*bytes);
    return TextLines(utf8.ok() ? std::move(utf8.text) : *bytes);
}

// All or nothing: one sequence that is no GBK empties the whole result, where ReadTextLines would
// fall back to the raw bytes.
StringList ReadOwnTextLines(std::string_view path)
{
    const auto bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return {};
    platform::text::Converted utf8 = platform::text::GbkToUtf8(*bytes);
    return utf8.ok() ? TextLines(std::move(utf8.text)) : StringList();
}

bool WriteTextLines(std::string_view path, const StringList& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // The text is converted as a whole before the file is touched, so a line that cannot be
    // converted leaves an existing file as it was.
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(text);
    // Every character has a GBK form (GB18030 beyond GBK): only bytes that are no text fail, and
    // that is no fault of the file.
    if (!gbk.ok()) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(gbk.errorOffset), '\n');
        throw std::runtime_error("第" + std::to_string(line) + "行含有不成文字的字节，没有保存：" + platform::fs::DisplayPath(path));
    }
    return platform::fs::WriteFile(path, gbk.text);
}

bool MoveFileOver(std::string_view from, std::string_view to)
{
    const auto source = platform::fs::Resolve(from);
    const auto target = platform::fs::ResolveForCreate(to);
    if (!source || !target)
        return false;
    std::error_code error;
    // The error_code form reports failure through the result instead of throwing. A rename cannot
    // move a file to another file system, and such a call returns false.
    std::filesystem::rename(*source, *target, error);
    return !error;
}

}  // namespace designer
