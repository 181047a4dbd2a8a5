// Whole-file operations over std::filesystem and the POSIX reading and replacing of FileIo.h.
#include "platform/fs/Files.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::fs {

namespace stdfs = std::filesystem;

bool Exists(std::string_view systemPath)
{
    return Resolve(systemPath).has_value();
}

bool ExistsAsNamed(std::string_view systemPath)
{
    const auto target = ResolveForCreate(systemPath);
    std::error_code ec;
    return target && stdfs::exists(stdfs::symlink_status(*target, ec));
}

bool IsFolder(std::string_view systemPath)
{
    const auto entry = ResolveEntry(systemPath);
    return entry && entry->folder;
}

bool LeadsOutOfItsFolder(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    if (!path || !stdfs::is_symlink(stdfs::symlink_status(*path, ec)))
        return false;
    const stdfs::path folder = stdfs::canonical(path->parent_path(), ec);
    if (ec)
        return true;
    const stdfs::path target = stdfs::canonical(*path, ec);
    if (ec)
        return true;
    const auto [folderEnd, targetAt] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    return folderEnd != folder.end();
}

std::optional<std::uintmax_t> FileSize(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    if (!path || !stdfs::is_regular_file(*path, ec))
        return std::nullopt;
    const std::uintmax_t size = stdfs::file_size(*path, ec);
    if (ec)
        return std::nullopt;
    return size;
}

std::optional<std::string> ReadFile(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    if (!path)
        return std::nullopt;
    return ReadRegularFile(*path);
}

bool WriteFile(std::string_view systemPath, std::string_view bytes, AtLink atLink, Flush flush)
{
    const auto target = ResolveForCreate(systemPath);
    return target && ReplaceFile(*target, bytes, atLink, flush);
}

bool WriteFiles(std::span<const FileBytes> files)
{
    std::vector<TargetBytes> targets;
    targets.reserve(files.size());
    for (const FileBytes& file : files) {
        auto target = ResolveForCreate(file.path);
        if (!target)
            return false;
        targets.push_back({std::move(*target), file.bytes});
    }
    return ReplaceFiles(targets);
}

KeptFiles::KeptFiles(std::span<const std::string> paths)
{
    for (const std::string& path : paths) {
        std::optional<stdfs::path> destination = ResolveForCreate(path);
        struct stat there {};
        bool present = destination && ::lstat(destination->c_str(), &there) == 0;
        if (present && S_ISLNK(there.st_mode)) {
            std::error_code ec;
            destination = stdfs::canonical(*destination, ec);
            present = !ec && ::lstat(destination->c_str(), &there) == 0;
            if (!present)
                destination.reset();  // a link that leads nowhere is no file to keep
        }
        // Only a regular file can be put back.
        const std::optional<stdfs::path> secondName =
            destination && (!present || S_ISREG(there.st_mode)) ? KeepAside(*destination) : std::nullopt;
        if (!secondName) {
            allKept = false;
            continue;
        }
        files.push_back({destination->string(), secondName->string()});
    }
}

KeptFiles::~KeptFiles()
{
    for (const Kept& file : files) {
        if (file.secondName.empty())
            continue;
        struct stat there {};
        // A file moved aside (no hard links there) that the save did not replace comes back.
        if (::lstat(file.destination.c_str(), &there) != 0)
            (void)::rename(file.secondName.c_str(), file.destination.c_str());
        else
            (void)::unlink(file.secondName.c_str());
    }
    if (!files.empty())
        ForgetResolved();
}

void KeptFiles::Restore()
{
    for (const Kept& file : files) {
        if (file.secondName.empty()) {
            struct stat there {};
            if (::lstat(file.destination.c_str(), &there) == 0 && S_ISREG(there.st_mode))
                (void)::unlink(file.destination.c_str());
            continue;
        }
        // A hard link renamed over its other name is no rename at all: the second name goes by hand.
        (void)::rename(file.secondName.c_str(), file.destination.c_str());
        (void)::unlink(file.secondName.c_str());
    }
    files.clear();
    ForgetResolved();
}

bool CanWriteFile(std::string_view systemPath, AtLink atLink)
{
    const auto target = ResolveForCreate(systemPath);
    return target && CanReplaceFile(*target, atLink);
}

bool CopyFile(std::string_view fromPath, std::string_view toPath, IfExists ifExists)
{
    const auto from = Resolve(fromPath);
    const auto to = ResolveForCreate(toPath);
    std::error_code ec;
    if (!from || !to || !stdfs::is_regular_file(*from, ec))
        return false;
    // A copy that must not replace anything leaves a "Bed.C3D" alone for "bed.c3d" too: reading
    // would find either for the other.
    if (ifExists == IfExists::Fail && Resolve(toPath))
        return false;
    const stdfs::file_status existing = stdfs::symlink_status(*to, ec);
    if (stdfs::exists(existing)) {
        if (ifExists == IfExists::Fail || stdfs::is_directory(existing) ||
            (!stdfs::is_symlink(existing) && stdfs::equivalent(*from, *to, ec)))
            return false;
    }
    return CopyRegularFile(*from, *to, ifExists == IfExists::Overwrite);
}

bool DeleteFile(std::string_view systemPath)
{
    const auto path = ResolveForCreate(systemPath);
    std::error_code ec;
    if (!path)
        return false;
    const stdfs::file_status status = stdfs::symlink_status(*path, ec);
    if (!stdfs::exists(status) || stdfs::is_directory(status))
        return false;
    return stdfs::remove(*path, ec) && !ec;
}

bool CreateFolder(std::string_view systemPath)
{
    const auto path = ResolveForCreateFolders(systemPath);
    if (!path)
        return false;
    std::error_code ec;
    stdfs::create_directories(*path, ec);
    return stdfs::is_directory(*path, ec);
}

}  // namespace platform::fs
