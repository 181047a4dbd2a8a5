// POSIX file access on paths already found on disk, shared by the whole-file functions, the
// stdio files and the XML documents: reading that never waits on a FIFO or a device and never
// takes more than the file held when it was opened, and the atomic replacement of a file.
// No descriptor made here is inherited by started programs.
#pragma once

#include "platform/fs/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::fs {

// Owns a POSIX descriptor (-1: none) and closes it on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    [[nodiscard]] int Get() const noexcept { return fd_; }
    // Hands the descriptor over (to fdopen); this one then holds none.
    [[nodiscard]] int Release() noexcept;
    // Closes now; false when close reported an error (a write that did not reach the disk).
    [[nodiscard]] bool Close() noexcept;

private:
    int fd_;
};

struct OpenedFile {
    Descriptor descriptor;
    std::uintmax_t size = 0;  // the file's size when it was opened
};

// Opens a regular file for reading, or for reading and writing with `update`. The open does not
// wait (a FIFO without a writer would block it for good), and anything but a regular file (a
// FIFO, a device such as /dev/zero, a socket, a folder) gives nullopt, as a missing file does.
// The descriptor is blocking again once the file is known to be a regular one.
[[nodiscard]] std::optional<OpenedFile> OpenRegularFile(const std::filesystem::path& path, bool update = false);

// The bytes of a regular file, at most as many as it held when opened: a file that grows while
// it is read is not followed. nullopt as for OpenRegularFile, or on a read error.
[[nodiscard]] std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);

// The bytes of a regular file read to its end, whatever size it reports (the kernel's files
// under /proc report none), but never more than `limit`. nullopt as for OpenRegularFile, on a
// read error, or when the file holds more than `limit` bytes.
[[nodiscard]] std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, std::size_t limit);

// A new file beside `target`: its name with a unique suffix, made exclusively (an existing name,
// a link included, is never reused) and open for writing. nullopt when the folder takes none.
struct NewFile {
    std::filesystem::path path;
    Descriptor descriptor;
};
[[nodiscard]] std::optional<NewFile> CreateFileBeside(const std::filesystem::path& target);

// write(2) until every byte is out; false on an error (a full disk, a file size limit).
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// WriteFile's atomic replacement on a path found on disk: a new file beside `target` takes the
// bytes, is flushed to disk as `flush` says (deferred inside SideFileWrites) and renamed over it; a failure removes it and leaves `target` as it
// was. An existing target keeps its permissions. A link at `target` is written through or
// refused as `atLink` says; the folder must exist. A replacement also removes the named
// temporaries that earlier saves of the same file, killed while they wrote, left beside it.
[[nodiscard]] bool ReplaceFile(std::filesystem::path target, std::string_view bytes, AtLink atLink,
                               Flush flush = Flush::File);

// CopyFile on paths found on disk: the bytes `from` held when it was opened go, with its
// permissions, to a new file beside `to`, which takes `to`'s name only once it is whole: over
// what has that name with `overwrite` (flushed to disk first), else only where nothing has it.
// A link at `to` is replaced, never followed. A failure leaves `to` as it was and nothing beside it.
[[nodiscard]] bool CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);

struct TargetBytes {
    std::filesystem::path target;
    std::string_view bytes;
};

// A second name beside the regular file at `destination` (no link followed), so that it can be
// put back after it was replaced: a hard link, or where the file system makes none, the file
// itself moved to that name. The name is a temporary's ("<name>.tmp<pid>-<n>-<r>"), which a
// later replacement of the file clears away once this process has ended. An empty path when
// there is no regular file; nullopt when it could not be kept.
[[nodiscard]] std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& destination);

// WriteFiles on paths found on disk: every file is written and flushed beside its target
// (links written through) before the first is renamed over its target; an old file keeps a
// second name until all are in place, and a failure on the way puts every old file back and
// removes every new one.
[[nodiscard]] bool ReplaceFiles(std::span<const TargetBytes> files);

// The named temporaries that replacements killed while they wrote left in `folder`, whichever
// file of it they were for: regular files named as a replacement names its new file
// ("<name>.tmp<pid>-<n>-<r>") whose process has ended. For a folder that only saves of one
// design fill (its side folder); other names, folders and links stay.
void RemoveStaleTemporariesIn(const std::filesystem::path& folder);

// True when ReplaceFile could replace or create `target` now: the folder takes a new file and
// the name is no folder (nor, with AtLink::Refuse, a link). Nothing is left behind.
[[nodiscard]] bool CanReplaceFile(std::filesystem::path target, AtLink atLink);

}  // namespace platform::fs
