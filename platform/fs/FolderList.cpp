// Folder listing with Windows wildcards over std::filesystem.
#include "platform/fs/FolderList.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform::fs {

namespace stdfs = std::filesystem;

namespace {

[[nodiscard]] constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte).
[[nodiscard]] std::size_t CharLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

[[nodiscard]] bool MatchFrom(std::string_view name, std::string_view pattern)
{
    // Iterative match with one backtrack point for the last "*": linear enough for names.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
            continue;
        }
        if (p < pattern.size() && pattern[p] == '?') {
            n += std::min(CharLength(static_cast<unsigned char>(name[n])), name.size() - n);
            ++p;
            continue;
        }
        if (p < pattern.size() && AsciiUpper(pattern[p]) == AsciiUpper(name[n])) {
            ++n;
            ++p;
            continue;
        }
        if (starPattern == std::string_view::npos)
            return false;
        // Let the last "*" take one more character and try again from there.
        starName += CharLength(static_cast<unsigned char>(name[starName]));
        n = std::min(starName, name.size());
        p = starPattern;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

[[nodiscard]] bool ListedBefore(const FolderEntry& a, const FolderEntry& b)
{
    const auto less = [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
    };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), less))
        return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), less))
        return false;
    return a.name < b.name;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*")
        pattern = "*";
    return MatchFrom(name, pattern);
}

std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern)
{
    std::vector<FolderEntry> entries;
    const auto path = Resolve(folder);
    if (!path)
        return entries;
    std::error_code ec;
    stdfs::directory_iterator it(*path, ec);
    for (; !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
        FolderEntry entry;
        entry.name = it->path().filename().string();
        if (!MatchesWildcard(entry.name, pattern))
            continue;
        std::error_code entryEc;
        entry.isFolder = it->is_directory(entryEc);
        if (!entry.isFolder) {
            const std::uintmax_t size = it->file_size(entryEc);
            entry.size = entryEc ? 0 : size;
        }
        const stdfs::file_time_type written = it->last_write_time(entryEc);
        if (!entryEc)
            entry.lastWrite = std::chrono::file_clock::to_sys(written);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), ListedBefore);
    return entries;
}

std::vector<FolderEntry> FindFiles(std::string_view pathPattern)
{
    const std::string_view pattern = FileNameOf(pathPattern);
    if (pattern.empty() || IsSeparator(pattern.back()))
        return {};
    const std::string_view folder = pathPattern.substr(0, pathPattern.size() - pattern.size());
    return ListFolder(folder.empty() ? std::string_view(".") : folder, pattern);
}

}  // namespace platform::fs
