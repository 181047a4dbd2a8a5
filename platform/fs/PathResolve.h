// Finding the system's path texts on disk: "\" or "/" separators, names matched without
// regard to ASCII case, foreign absolute paths re-rooted at the program folder, and stored
// names kept inside the folder they belong to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::fs {

// The file or folder that a path text names, as an absolute path on disk; nullopt when it
// does not exist. Each component matches exactly first, else without regard to ASCII case
// (the first in byte order when several do). A relative text starts at the current folder.
// An absolute text that does not exist as given ("C:\Program Files\X\elements\objects\床.c3d",
// "\\server\share\...", another machine's program folder) is tried again at the program
// folder from each known library folder component on (`\elements\`, `\temp\`, ...), first
// one first.
[[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view systemPath);

// Resolve's answer and whether it names a folder (after links), known from the same look-up.
struct ResolvedEntry {
    std::filesystem::path path;
    bool folder = false;
};
[[nodiscard]] std::optional<ResolvedEntry> ResolveEntry(std::string_view systemPath);

// While one lives on a thread, Resolve (and ResolveEntry, the kind with it) answers a text it
// answered before on that thread from memory, a missing file too, and each folder is listed
// once for the names that do not match exactly: a long pass (a scene build, a design opened) asks for the same media files and
// their missing companions again and again, and each miss costs folder scans. A create,
// delete, copy or write through this library, or a new current folder or program folder set
// on the thread forgets every answer and listing; a change made by other means during the pass
// is not seen. Scopes nest; the innermost one answers, and what it learnt goes with it.
class ResolveCache {
public:
    ResolveCache();
    ~ResolveCache();
    ResolveCache(const ResolveCache&) = delete;
    ResolveCache& operator=(const ResolveCache&) = delete;

    // The names of one folder: for each ASCII lower-case form, the first in byte order.
    struct FolderListing {
        std::unordered_map<std::string, std::string> byLowerName;
    };
    // The folder's listing, made on the first call.
    [[nodiscard]] const FolderListing& ListingOf(const std::filesystem::path& folder);

private:
    friend std::optional<ResolvedEntry> ResolveEntry(std::string_view systemPath);
    friend void ForgetResolved();
    ResolveCache* outer_;
    std::unordered_map<std::string, std::optional<ResolvedEntry>> answers_;
    std::unordered_map<std::string, FolderListing> listings_;
};

// Empties every ResolveCache of this thread.
void ForgetResolved();

// How many folders the look-ups of this thread have listed to match a name without case: the
// measure of their work that tests and benches count.
[[nodiscard]] std::size_t FolderListings();

// How many path texts the look-ups of this thread have looked for on disk (answers from a
// ResolveCache not counted).
[[nodiscard]] std::size_t PathsLookedUp();

// Resolve, and when that finds nothing, the file name of the text alone in `fallbackFolder`
// (a path text too): the second step of the system's model and texture look-ups.
[[nodiscard]] std::optional<std::filesystem::path> ResolveWithFallback(std::string_view systemPath,
                                                                       std::string_view fallbackFolder);

// Where a file that is about to be written lives: the folder part must exist (found as by
// Resolve, re-rooting included); the last name stays exactly as given, so a write creates or
// replaces that name and never a twin that differs in case (matching without case serves names
// read from old files, for reading). nullopt when the folder part is missing or the text names
// no file ("", "C:\").
[[nodiscard]] std::optional<std::filesystem::path> ResolveForCreate(std::string_view systemPath);

// As ResolveForCreate, but any number of trailing folders may be missing; the existing folders
// are matched without case, the missing names and the last name stay as given. Used to create
// folders.
[[nodiscard]] std::optional<std::filesystem::path> ResolveForCreateFolders(std::string_view systemPath);

// As ResolveForCreateFolders, but for reading only: the thread's ResolveCache listings are used
// and kept, so that a path named in a message during a long pass costs the pass nothing.
[[nodiscard]] std::optional<std::filesystem::path> ResolvePlanned(std::string_view systemPath);

// A stored or downloaded name (archive entry, record field, server answer) below an existing
// base folder (a path text). "a\b.jpg" and "a/b.jpg" are sub-folders; existing components
// match without case, missing ones stay as given. nullopt for a name that could leave the
// base: empty, "..", absolute ("/x", "\x", "\\server\x", "C:\x"), a drive or stream colon,
// a NUL byte, or a symbolic link on the way that leads outside the base (or nowhere).
// The check is made now; a link planted later is not seen.
[[nodiscard]] std::optional<std::filesystem::path> Join(std::string_view baseFolder,
                                                        std::string_view storedName);

}  // namespace platform::fs
