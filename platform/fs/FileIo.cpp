// Non-blocking, bounded reading of regular files and the atomic file replacement.
#include "platform/fs/FileIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::fs {

namespace stdfs = std::filesystem;

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int Descriptor::Release() noexcept
{
    return std::exchange(fd_, -1);
}

bool Descriptor::Close() noexcept
{
    const int fd = Release();
    return fd >= 0 && ::close(fd) == 0;
}

namespace {

// The name a write at `target` replaces: the target itself, or a link's target when links are
// written through. nullopt for a refused link or a link that leads nowhere.
[[nodiscard]] std::optional<stdfs::path> LinkDestination(stdfs::path target, AtLink atLink)
{
    std::error_code ec;
    if (stdfs::is_symlink(stdfs::symlink_status(target, ec))) {
        if (atLink == AtLink::Refuse)
            return std::nullopt;
        target = stdfs::canonical(target, ec);
        if (ec)
            return std::nullopt;
    }
    return target;
}

// As LinkDestination, and nullopt for a folder too.
[[nodiscard]] std::optional<stdfs::path> WriteDestination(stdfs::path target, AtLink atLink)
{
    std::optional<stdfs::path> destination = LinkDestination(std::move(target), atLink);
    std::error_code ec;
    if (destination && stdfs::is_directory(*destination, ec))
        return std::nullopt;
    return destination;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

// A name beside `target` that no file is likely to have: its name, our process and a counter.
stdfs::path NameBeside(const stdfs::path& target)
{
    static std::atomic<unsigned> counter{0};
    static thread_local std::random_device entropy;
    stdfs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(entropy() % 100000);
    return temp;
}

}  // namespace

std::optional<NewFile> CreateFileBeside(const stdfs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        stdfs::path temp = NameBeside(target);
        Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.Get() >= 0)
            return NewFile{std::move(temp), std::move(fd)};
        if (errno != EEXIST)
            break;
    }
    return std::nullopt;
}

std::optional<OpenedFile> OpenRegularFile(const stdfs::path& path, bool update)
{
    Descriptor fd(::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return std::nullopt;
    return OpenedFile{std::move(fd), static_cast<std::uintmax_t>(info.st_size)};
}

std::optional<std::string> ReadRegularFile(const stdfs::path& path)
{
    std::optional<OpenedFile> opened = OpenRegularFile(path);
    if (!opened)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(opened->size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(opened->descriptor.Get(), bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;  // cut short meanwhile
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> ReadBoundedFile(const stdfs::path& path, std::size_t limit)
{
    std::optional<OpenedFile> opened = OpenRegularFile(path);
    if (!opened)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t read = ::read(opened->descriptor.Get(), buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            return bytes;
        if (static_cast<std::size_t>(read) > limit - bytes.size())
            return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
}

namespace {

thread_local int sideFileWrites = 0;

bool FlushAsAsked(int fd, Flush flush)
{
    if (sideFileWrites > 0)
        flush = Flush::Deferred;
    switch (flush) {
    case Flush::File:
        return ::fsync(fd) == 0;
    case Flush::FileSystem:
        return ::syncfs(fd) == 0;
    case Flush::Deferred:
        break;
    }
    return true;
}

}  // namespace

SideFileWrites::SideFileWrites()
{
    ++sideFileWrites;
}

SideFileWrites::~SideFileWrites()
{
    --sideFileWrites;
}

namespace {

void KeepPermissions(int fd, const stdfs::path& destination)
{
    struct stat existing {};
    if (::lstat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(fd, existing.st_mode & 07777);
}

// The process in a NameBeside suffix ("<pid>-<counter>-<random>", digits only); nothing for any
// other name.
std::optional<pid_t> TemporaryOwner(std::string_view suffix)
{
    std::optional<pid_t> owner;
    long long number = 0;
    int parts = 0;
    bool digits = false;
    for (const char c : suffix) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            if (number > 0x7fffffff)
                return std::nullopt;
            digits = true;
        } else if (c == '-' && digits && parts < 2) {
            if (parts++ == 0)
                owner = static_cast<pid_t>(number);
            number = 0;
            digits = false;
        } else {
            return std::nullopt;
        }
    }
    return parts == 2 && digits ? owner : std::nullopt;
}

// Removes the regular files of `folder` whose NameBeside suffix `suffixOf` finds in their name
// (nothing: not such a name) and whose process has ended. One of a running process, this one
// included, may be a save under way and stays.
template <typename SuffixOf>
void RemoveEndedTemporaries(const stdfs::path& folder, const SuffixOf& suffixOf)
{
    std::error_code ec;
    for (stdfs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        const std::optional<std::string_view> suffix = suffixOf(std::string_view(name));
        const std::optional<pid_t> owner = suffix ? TemporaryOwner(*suffix) : std::nullopt;
        if (!owner || *owner <= 0 || *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code kind;
        if (stdfs::is_regular_file(entry->symlink_status(kind)))
            ::unlink(entry->path().c_str());
    }
}

// The named temporaries that saves of `target` killed while writing left beside it (the old
// file stayed whole).
void RemoveStaleTemporaries(const stdfs::path& target)
{
    const std::string prefix = target.filename().string() + ".tmp";
    RemoveEndedTemporaries(target.has_parent_path() ? target.parent_path() : stdfs::path("."),
                           [&prefix](std::string_view name) -> std::optional<std::string_view> {
                               if (!name.starts_with(prefix))
                                   return std::nullopt;
                               return name.substr(prefix.size());
                           });
}

// Writes the whole content of a new file through its descriptor; false when that failed.
using Fill = std::function<bool(int fd)>;

// Gives the whole new file `temp` the name `destination`: over whatever has that name with
// `over`, else only where no entry has it (the check and the rename are one step).
bool Place(const stdfs::path& temp, const stdfs::path& destination, bool over)
{
    if (over)
        return ::rename(temp.c_str(), destination.c_str()) == 0;
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without that rename: a hard link refuses a taken name as well.
    if (::link(temp.c_str(), destination.c_str()) != 0)
        return false;
    ::unlink(temp.c_str());
    return true;
}

// The replacement through a file without a name (O_TMPFILE) that gets one only once it is
// whole: a save killed while it writes leaves nothing in the folder. nullopt where the file
// system or /proc does not allow it (nothing is left then either): the caller writes a named file.
std::optional<bool> ReplaceThroughUnnamedFile(const stdfs::path& destination, const Fill& fill, Flush flush, bool over)
{
    const stdfs::path folder = destination.has_parent_path() ? destination.parent_path() : stdfs::path(".");
    Descriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        return std::nullopt;
    KeepPermissions(file.Get(), destination);
    if (!fill(file.Get()) || !FlushAsAsked(file.Get(), flush))
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const stdfs::path temp = NameBeside(destination);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        // A link planted at a refused name after the check is replaced itself, never followed.
        if (!file.Close() || !Place(temp, destination, over)) {
            ::unlink(temp.c_str());
            return false;
        }
        return true;
    }
    return std::nullopt;
}

// The replacement of the regular file at `destination` held back: the new file, whole and flushed
// as `flush` says, waits under a temporary's name beside it in `hold`.
bool HoldReplacement(ReplacementHold& hold, const stdfs::path& destination, const Fill& fill, Flush flush)
{
    std::optional<NewFile> temp = CreateFileBeside(destination);
    if (!temp)
        return false;
    Descriptor& file = temp->descriptor;
    KeepPermissions(file.Get(), destination);
    const bool written = fill(file.Get()) && FlushAsAsked(file.Get(), flush);
    if (!file.Close() || !written) {
        ::unlink(temp->path.c_str());
        return false;
    }
    hold.Waiting().Add(temp->path.string(), destination.string());
    return true;
}

// A new file beside `destination` filled by `fill`, flushed as `flush` says and given the
// destination's name as Place says; a failure removes it and leaves the destination as it was.
// `fill` may run twice (after a first, unnamed file could not be named). Inside a
// ReplacementHold the replacement of a regular file waits there instead.
bool ReplaceWith(const stdfs::path& destination, const Fill& fill, Flush flush, bool over)
{
    if (ReplacementHold* hold = over ? ReplacementHold::Current() : nullptr) {
        struct stat there {};
        if (::lstat(destination.c_str(), &there) == 0 && S_ISREG(there.st_mode))
            return HoldReplacement(*hold, destination, fill, flush);
    }
    if (const std::optional<bool> replaced = ReplaceThroughUnnamedFile(destination, fill, flush, over)) {
        if (*replaced)
            RemoveStaleTemporaries(destination);
        return *replaced;
    }
    std::optional<NewFile> temp = CreateFileBeside(destination);
    if (!temp)
        return false;
    Descriptor& file = temp->descriptor;
    KeepPermissions(file.Get(), destination);
    const bool written = fill(file.Get()) && FlushAsAsked(file.Get(), flush);
    // A link planted at a refused name after the check is replaced itself, never followed.
    if (!file.Close() || !written || !Place(temp->path, destination, over)) {
        ::unlink(temp->path.c_str());
        return false;
    }
    RemoveStaleTemporaries(destination);
    return true;
}

// The first `size` bytes of `from` (read from its start, whatever its offset) written to `to`;
// false on a read or write error (a full disk, a file size limit).
bool CopyBytes(int from, int to, std::uintmax_t size)
{
    off_t offset = 0;
    bool inKernel = true;
    char buffer[1 << 16];
    while (static_cast<std::uintmax_t>(offset) < size) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uintmax_t>(size - static_cast<std::uintmax_t>(offset), 1 << 30));
        ssize_t copied = -1;
        if (inKernel) {
            copied = ::copy_file_range(from, &offset, to, nullptr, want, 0);
            // Between file systems or where the kernel cannot: through a buffer.
            if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            copied = ::pread(from, buffer, std::min(want, sizeof buffer), offset);
            if (copied > 0 && !WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(copied))))
                return false;
            if (copied > 0)
                offset += copied;
        }
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return false;
        if (copied == 0)
            break;  // cut short meanwhile
    }
    return true;
}

// One file of a set being replaced: its new bytes under a temporary name, and while the set
// is put in place, the old file under another name beside it.
struct StagedFile {
    stdfs::path destination;
    stdfs::path temp;
    stdfs::path kept;  // empty: there was no file to keep
    bool placed = false;
};

// Puts every old file back and removes every new one.
void Restore(std::vector<StagedFile>& files)
{
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!file->kept.empty()) {
            // A hard link over its other name is no rename at all: the second name goes by hand.
            ::rename(file->kept.c_str(), file->destination.c_str());
            ::unlink(file->kept.c_str());
        } else if (file->placed) {
            ::unlink(file->destination.c_str());
        }
        if (!file->placed)
            ::unlink(file->temp.c_str());
    }
}

}  // namespace

std::optional<stdfs::path> KeepAside(const stdfs::path& destination)
{
    struct stat existing {};
    if (::lstat(destination.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return stdfs::path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        stdfs::path kept = NameBeside(destination);
        if (::link(destination.c_str(), kept.c_str()) == 0)
            return kept;
        if (errno == EEXIST)
            continue;
        if (::rename(destination.c_str(), kept.c_str()) == 0)
            return kept;
        break;
    }
    return std::nullopt;
}

bool ReplaceFile(stdfs::path target, std::string_view bytes, AtLink atLink, Flush flush)
{
    const std::optional<stdfs::path> destination = WriteDestination(std::move(target), atLink);
    return destination && ReplaceWith(*destination, [bytes](int fd) { return WriteAll(fd, bytes); }, flush, true);
}

bool CopyRegularFile(const stdfs::path& from, const stdfs::path& to, bool overwrite)
{
    const std::optional<OpenedFile> source = OpenRegularFile(from);
    struct stat info {};
    if (!source || ::fstat(source->descriptor.Get(), &info) != 0)
        return false;
    const Fill copy = [&source, &info](int fd) {
        // As CopyFile does: the copy has the permissions of its source.
        return ::fchmod(fd, info.st_mode & 07777) == 0 && CopyBytes(source->descriptor.Get(), fd, source->size);
    };
    // A new name loses nothing in a crash; an old file's replacement is on disk before it takes its name.
    return ReplaceWith(to, copy, overwrite ? Flush::File : Flush::Deferred, overwrite);
}

bool ReplaceFiles(std::span<const TargetBytes> files)
{
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    const auto fail = [&staged] {
        Restore(staged);
        return false;
    };
    for (const TargetBytes& file : files) {
        std::optional<stdfs::path> destination = LinkDestination(file.target, AtLink::WriteThrough);
        std::optional<NewFile> temp = destination ? CreateFileBeside(*destination) : std::nullopt;
        if (!temp)
            return fail();
        staged.push_back({std::move(*destination), temp->path, {}, false});
        KeepPermissions(temp->descriptor.Get(), staged.back().destination);
        if (!WriteAll(temp->descriptor.Get(), file.bytes) || !FlushAsAsked(temp->descriptor.Get(), Flush::File) ||
            !temp->descriptor.Close())
            return fail();
    }
    for (StagedFile& file : staged) {
        std::optional<stdfs::path> kept = KeepAside(file.destination);
        if (!kept)
            return fail();
        file.kept = std::move(*kept);
        if (::rename(file.temp.c_str(), file.destination.c_str()) != 0)
            return fail();
        file.placed = true;
    }
    for (const StagedFile& file : staged) {
        if (!file.kept.empty())
            ::unlink(file.kept.c_str());
        RemoveStaleTemporaries(file.destination);
    }
    return true;
}

void RemoveStaleTemporariesIn(const stdfs::path& folder)
{
    RemoveEndedTemporaries(folder, [](std::string_view name) -> std::optional<std::string_view> {
        // The suffix is digits and dashes: the last ".tmp" starts it, after the file's own name.
        const std::size_t at = name.rfind(".tmp");
        if (at == std::string_view::npos || at == 0)
            return std::nullopt;
        return name.substr(at + 4);
    });
}

bool CanReplaceFile(stdfs::path target, AtLink atLink)
{
    const std::optional<stdfs::path> destination = WriteDestination(std::move(target), atLink);
    if (!destination)
        return false;
    std::optional<NewFile> temp = CreateFileBeside(*destination);
    if (!temp)
        return false;
    (void)temp->descriptor.Close();
    ::unlink(temp->path.c_str());
    return true;
}

}  // namespace platform::fs
