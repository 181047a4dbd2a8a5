// Path texts to paths on disk. Nothing is cached outside a ResolveCache scope: the library
// folders change under the program (downloads, unpacked samples), and one stat per call is
// cheap for the common case of a path that exists exactly as written.
#include "platform/fs/PathResolve.h"

#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::fs {

namespace stdfs = std::filesystem;

namespace {

thread_local ResolveCache* innermostCache = nullptr;

// The folders under the program folder that records and files name; a foreign absolute
// path is re-rooted from one of these on.
constexpr std::array<std::string_view, 17> kLibraryFolders = {
    "定制产品", "elements", "media", "product", "maps", "sects", "qvd", "WebBase", "temp",
    "render", "cloud", "report", "autobackup", "db", "cnc", "tempxml", "pavork",
};

[[nodiscard]] bool IsLibraryFolder(std::string_view name)
{
    return std::any_of(kLibraryFolders.begin(), kLibraryFolders.end(),
                       [name](std::string_view known) { return EqualsNoCase(known, name); });
}

enum class RootKind {
    Relative,  // "elements\x": from the current folder
    Local,     // "/home/u/prog\elements\x": from this machine's root
    Foreign,   // "C:\...", "\\server\...": another machine's path, never on disk as written
};

struct ParsedPath {
    RootKind root = RootKind::Relative;
    std::vector<std::string_view> parts;
};

[[nodiscard]] bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

[[nodiscard]] ParsedPath Parse(std::string_view text)
{
    ParsedPath parsed;
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        parsed.root = RootKind::Foreign;
    } else if (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':') {
        parsed.root = RootKind::Foreign;
        text.remove_prefix(2);
    } else if (!text.empty() && IsSeparator(text[0])) {
        parsed.root = RootKind::Local;
    }
    // "." goes; ".." takes back the name before it. Only a relative text keeps a leading
    // "..": above a root there is nothing to go to.
    for (std::string_view part : SplitPath(text)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!parsed.parts.empty() && parsed.parts.back() != "..")
                parsed.parts.pop_back();
            else if (parsed.root == RootKind::Relative)
                parsed.parts.push_back(part);
            continue;
        }
        parsed.parts.push_back(part);
    }
    return parsed;
}

[[nodiscard]] stdfs::path PathOf(std::string_view name)
{
    // Paths are UTF-8 bytes on this system; std::string keeps them as they are.
    return stdfs::path(std::string(name));
}

thread_local std::size_t foldersListed = 0;
thread_local std::size_t pathsLookedUp = 0;

[[nodiscard]] std::string LowerAsciiName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// Calls `take` with the name of every entry of `folder` (none when it cannot be listed).
template <class Take>
void ListFolder(const stdfs::path& folder, Take&& take)
{
    ++foldersListed;
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    for (; !ec && it != stdfs::directory_iterator(); it.increment(ec))
        take(it->path().filename().string());
}

// The entry of `folder` called `name`: exactly, else without ASCII case. Within a cache scope
// the folder is listed once: a long pass looks for many names that are not there.
[[nodiscard]] std::optional<stdfs::path> FindEntry(const stdfs::path& folder, std::string_view name)
{
    std::error_code ec;
    stdfs::path exact = folder / PathOf(name);
    if (stdfs::exists(stdfs::symlink_status(exact, ec)))
        return exact;

    if (innermostCache) {
        const ResolveCache::FolderListing& listing = innermostCache->ListingOf(folder);
        const auto found = listing.byLowerName.find(LowerAsciiName(name));
        if (found == listing.byLowerName.end())
            return std::nullopt;
        return folder / PathOf(found->second);
    }
    std::optional<std::string> best;
    ListFolder(folder, [&](std::string candidate) {
        if (EqualsNoCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    });
    if (!best)
        return std::nullopt;
    return folder / PathOf(*best);
}

// What a walk does with the last name of a text.
enum class LastName {
    Found,  // found as the folders are: exactly, else without case
    Given,  // taken as given, there or not: the name a write creates or replaces
};

// Follows `parts` from `start`. Up to `maxMissing` trailing parts may be missing; they are
// appended as given. With LastName::Given the last part counts as missing and is never
// matched without case.
[[nodiscard]] std::optional<stdfs::path> Walk(stdfs::path current, const std::vector<std::string_view>& parts,
                                              std::size_t maxMissing, LastName last = LastName::Found)
{
    // Most texts name their files exactly: one look-up instead of one per component.
    if (std::find(parts.begin(), parts.end(), "..") == parts.end()) {
        stdfs::path whole = current;
        for (std::string_view part : parts)
            whole /= PathOf(part);
        std::error_code ec;
        if (stdfs::exists(stdfs::symlink_status(whole, ec)))
            return whole;
    }
    std::size_t missing = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == "..") {
            current = current.parent_path();
            continue;
        }
        const bool given = last == LastName::Given && i + 1 == parts.size();
        std::optional<stdfs::path> found = missing == 0 && !given ? FindEntry(current, part) : std::nullopt;
        if (found) {
            current = std::move(*found);
            continue;
        }
        if (++missing > maxMissing)
            return std::nullopt;
        current /= PathOf(part);
    }
    return current;
}

[[nodiscard]] std::optional<stdfs::path> StartOf(RootKind root)
{
    if (root == RootKind::Local)
        return stdfs::path("/");
    std::error_code ec;
    stdfs::path cwd = stdfs::current_path(ec);
    if (ec)
        return std::nullopt;
    return cwd;
}

[[nodiscard]] std::optional<stdfs::path> Reroot(const std::vector<std::string_view>& parts, std::size_t maxMissing,
                                                LastName last)
{
    const std::string programFolder = GetProgramFolder();
    if (programFolder.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!IsLibraryFolder(parts[i]))
            continue;
        const std::vector<std::string_view> tail(parts.begin() + static_cast<std::ptrdiff_t>(i), parts.end());
        if (auto found = Walk(stdfs::path(programFolder), tail, maxMissing, last))
            return found;
    }
    return std::nullopt;
}

[[nodiscard]] std::optional<stdfs::path> ResolveParsed(const ParsedPath& parsed, std::size_t maxMissing,
                                                       LastName last = LastName::Found)
{
    if (parsed.root != RootKind::Foreign) {
        if (auto start = StartOf(parsed.root)) {
            if (auto found = Walk(*start, parsed.parts, maxMissing, last))
                return found;
        }
    }
    if (parsed.root == RootKind::Relative)
        return std::nullopt;
    return Reroot(parsed.parts, maxMissing, last);
}

[[nodiscard]] bool IsInside(const stdfs::path& base, const stdfs::path& path)
{
    return std::mismatch(base.begin(), base.end(), path.begin(), path.end()).first == base.end();
}

// Every existing link on the way from `base` (canonical) down to `target` must lead to a
// place inside `base`; a dangling link cannot be checked and counts as leading outside.
[[nodiscard]] bool StaysInside(const stdfs::path& base, const stdfs::path& target)
{
    stdfs::path current = base;
    for (const stdfs::path& name : target.lexically_relative(base)) {
        stdfs::path next = current / name;
        std::error_code ec;
        const stdfs::file_status status = stdfs::symlink_status(next, ec);
        if (!stdfs::exists(status))
            return true;
        if (stdfs::is_symlink(status)) {
            next = stdfs::canonical(next, ec);
            if (ec || !IsInside(base, next))
                return false;
        }
        current = std::move(next);
    }
    return true;
}

// Finds a write's target without the caches: a listing made now would miss the file about to be made.
class CachesSetAside {
public:
    CachesSetAside() : saved_(std::exchange(innermostCache, nullptr)) {}
    ~CachesSetAside() { innermostCache = saved_; }
    CachesSetAside(const CachesSetAside&) = delete;
    CachesSetAside& operator=(const CachesSetAside&) = delete;

private:
    ResolveCache* saved_;
};

}  // namespace

ResolveCache::ResolveCache() : outer_(innermostCache)
{
    innermostCache = this;
}

ResolveCache::~ResolveCache()
{
    innermostCache = outer_;
}

const ResolveCache::FolderListing& ResolveCache::ListingOf(const stdfs::path& folder)
{
    const auto [entry, made] = listings_.try_emplace(folder.string());
    FolderListing& listing = entry->second;
    if (made) {
        ListFolder(folder, [&listing](std::string name) {
            const auto [first, isNew] = listing.byLowerName.try_emplace(LowerAsciiName(name), name);
            if (!isNew && name < first->second)
                first->second = std::move(name);
        });
    }
    return listing;
}

void ForgetResolved()
{
    for (ResolveCache* cache = innermostCache; cache; cache = cache->outer_) {
        cache->answers_.clear();
        cache->listings_.clear();
    }
}

std::size_t FolderListings()
{
    return foldersListed;
}

std::size_t PathsLookedUp()
{
    return pathsLookedUp;
}

std::optional<ResolvedEntry> ResolveEntry(std::string_view systemPath)
{
    if (systemPath.empty())
        return std::nullopt;
    std::string key;
    if (innermostCache) {
        key.assign(systemPath);
        if (auto known = innermostCache->answers_.find(key); known != innermostCache->answers_.end())
            return known->second;
    }
    ++pathsLookedUp;
    const ParsedPath parsed = Parse(systemPath);
    std::optional<ResolvedEntry> entry;
    if (std::optional<stdfs::path> found = ResolveParsed(parsed, 0)) {
        std::error_code ec;
        const stdfs::file_status status = stdfs::status(*found, ec);
        if (stdfs::exists(status))  // not a dangling link
            entry = ResolvedEntry{std::move(*found), stdfs::is_directory(status)};
    }
    if (innermostCache)
        innermostCache->answers_.emplace(std::move(key), entry);
    return entry;
}

std::optional<stdfs::path> Resolve(std::string_view systemPath)
{
    std::optional<ResolvedEntry> entry = ResolveEntry(systemPath);
    if (!entry)
        return std::nullopt;
    return std::move(entry->path);
}

std::optional<stdfs::path> ResolveWithFallback(std::string_view systemPath, std::string_view fallbackFolder)
{
    if (auto found = Resolve(systemPath))
        return found;
    const std::string_view name = FileNameOf(systemPath);
    if (name.empty() || IsSeparator(name.back()))
        return std::nullopt;
    std::string inFolder(fallbackFolder);
    inFolder += '\\';
    inFolder += name;
    return Resolve(inFolder);
}

std::optional<stdfs::path> ResolveForCreate(std::string_view systemPath)
{
    // Every write, copy and delete finds its target here: what was missing may be there next.
    ForgetResolved();
    const CachesSetAside uncached;
    const ParsedPath parsed = Parse(systemPath);
    if (parsed.parts.empty() || parsed.parts.back() == "..")
        return std::nullopt;
    return ResolveParsed(parsed, 1, LastName::Given);
}

std::optional<stdfs::path> ResolveForCreateFolders(std::string_view systemPath)
{
    ForgetResolved();
    const CachesSetAside uncached;
    return ResolvePlanned(systemPath);
}

std::optional<stdfs::path> ResolvePlanned(std::string_view systemPath)
{
    const ParsedPath parsed = Parse(systemPath);
    if (parsed.parts.empty() || parsed.parts.back() == "..")
        return std::nullopt;
    return ResolveParsed(parsed, std::numeric_limits<std::size_t>::max(), LastName::Given);
}

std::optional<stdfs::path> Join(std::string_view baseFolder, std::string_view storedName)
{
    if (storedName.empty() || IsSeparator(storedName.front()) ||
        storedName.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
        return std::nullopt;

    std::vector<std::string_view> parts;
    for (std::string_view part : SplitPath(storedName)) {
        if (part == "..")
            return std::nullopt;
        if (part != ".")
            parts.push_back(part);
    }
    if (parts.empty())
        return std::nullopt;

    const std::optional<stdfs::path> base = Resolve(baseFolder);
    std::error_code ec;
    if (!base || !stdfs::is_directory(*base, ec))
        return std::nullopt;
    const stdfs::path canonicalBase = stdfs::canonical(*base, ec);
    if (ec)
        return std::nullopt;

    std::optional<stdfs::path> joined = Walk(canonicalBase, parts, std::numeric_limits<std::size_t>::max());
    if (!joined || !StaysInside(canonicalBase, *joined))
        return std::nullopt;
    return joined;
}

}  // namespace platform::fs
