// ZIP archives made and unpacked in-process through libzip, so a password never appears on a
// command line. Archives written with a password encrypt every entry with AES-256; unpacking
// also opens traditional (PKWARE) encryption, as older packages use it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::archive {

// The most an archive may unpack to: the sizes its entries declare, added up, and its entries.
inline constexpr std::uint64_t MaxArchiveBytes = 512ull * 1024 * 1024;
inline constexpr std::uint64_t MaxArchiveEntries = 4096;

struct Extraction {
    bool ok = false;
    std::vector<std::string> files;  // entry names written, in archive order
    std::string error;               // why nothing was written
};

// Unpacks an archive into `targetFolder` (which must exist), replacing files of the same names.
// All or nothing: an entry whose name would leave the folder (absolute, "..", a link on the way)
// or that is itself a link, more than MaxArchiveEntries entries or MaxArchiveBytes declared
// (checked before anything is read), a wrong or missing password, or a damaged entry or one
// larger than it declares writes no file at all. Entries are streamed to new files in the
// target folder and renamed to their names once all are there, so memory stays small.
// Entry names not marked as UTF-8 are read as GBK, as Chinese Windows tools store them.
[[nodiscard]] Extraction ExtractArchive(std::string_view archivePath, std::string_view targetFolder,
                                        std::string_view password);

// Writes the files `names` (names below `folder`, "a/b.jpg" included) into a new archive at
// `archivePath` (replacing one there) under those names, each once; files that do not exist are
// left out. False when the archive cannot be made or holds nothing; an empty password makes an
// archive without encryption.
[[nodiscard]] bool WriteArchive(std::string_view archivePath, std::string_view folder,
                                std::span<const std::string> names, std::string_view password);

// Packs one file under its own name, or a folder with everything below it under the folder's
// name ("scene/a.txt"); links inside the folder are left out, never followed. False as for
// WriteArchive, and for a source that is neither a file nor a folder.
[[nodiscard]] bool PackPath(std::string_view sourcePath, std::string_view archivePath, std::string_view password);

}  // namespace platform::archive
