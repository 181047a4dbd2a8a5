// Why a file cannot be written: the folder tried with a small file of its own, the target's name looked at.
#include "platform/fs/FolderWrite.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform::fs {

namespace {

WriteProblem ProblemOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteProblem::DiskFull;
    case EACCES:
    case EPERM:
        return WriteProblem::NoPermission;
    case EROFS:
        return WriteProblem::ReadOnly;
    default:
        return WriteProblem::Other;
    }
}

// A block's worth, synced: a full disk often still takes an empty file.
WriteProblem WriteBlock(int fd)
{
    const std::string block(1u << 16, ' ');
    const ssize_t written = ::write(fd, block.data(), block.size());
    if (written != static_cast<ssize_t>(block.size()))
        return written < 0 ? ProblemOf(errno) : WriteProblem::DiskFull;
    return ::fsync(fd) == 0 ? WriteProblem::None : ProblemOf(errno);
}

}  // namespace

WriteProblem ProbeFolderWrite(std::string_view folder, ProbeDepth depth)
{
    const auto onDisk = Resolve(folder);
    if (!onDisk)
        return WriteProblem::Missing;
    struct statvfs volume {};
    if (::statvfs(onDisk->c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
        return WriteProblem::ReadOnly;
    const std::string probe = (*onDisk / (".rolvenk3d-write-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? WriteProblem::Other : ProblemOf(errno);
    const WriteProblem problem = depth == ProbeDepth::WriteBlock ? WriteBlock(fd) : WriteProblem::None;
    ::close(fd);
    ::unlink(probe.c_str());
    return problem;
}

WriteProblem FileTargetProblem(std::string_view file)
{
    const auto target = ResolveForCreate(file);
    if (!target)
        return WriteProblem::Missing;
    std::error_code ec;
    const std::filesystem::file_status own = std::filesystem::symlink_status(*target, ec);
    if (!std::filesystem::exists(own))
        return WriteProblem::None;
    struct stat info {};
    if (::stat(target->c_str(), &info) != 0)
        return std::filesystem::is_symlink(own) ? WriteProblem::DanglingLink : WriteProblem::Other;
    if (S_ISDIR(info.st_mode))
        return WriteProblem::FolderInTheWay;
    if (!S_ISREG(info.st_mode))
        return WriteProblem::None;
    // Root passes every permission, but not a file without any write bit, nor an immutable one.
    const bool noWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBit || (::access(target->c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)))
        return WriteProblem::ReadOnlyFile;
    return WriteProblem::None;
}

WriteProblem FolderTargetProblem(std::string_view folder)
{
    const auto target = ResolveForCreate(folder);
    if (!target)
        return WriteProblem::Missing;
    std::error_code ec;
    const std::filesystem::file_status own = std::filesystem::symlink_status(*target, ec);
    if (!std::filesystem::exists(own) || std::filesystem::is_directory(own))
        return WriteProblem::None;
    return std::filesystem::is_symlink(own) ? WriteProblem::LinkInTheWay : WriteProblem::FileInTheWay;
}

std::string WriteProblemText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::Missing:
        return "文件夹不存在";
    case WriteProblem::ReadOnly:
        return "磁盘或文件夹是只读的";
    case WriteProblem::NoPermission:
        return "没有写入权限";
    case WriteProblem::DiskFull:
        return "磁盘已满";
    case WriteProblem::ReadOnlyFile:
        return "文件是只读的";
    case WriteProblem::DanglingLink:
        return "文件是一个链接，它指向的位置不存在";
    case WriteProblem::FolderInTheWay:
        return "已有同名的文件夹";
    case WriteProblem::FileInTheWay:
        return "已有同名的文件，无法建立文件夹";
    case WriteProblem::LinkInTheWay:
        return "已有同名的链接，无法建立文件夹";
    case WriteProblem::None:
    case WriteProblem::Other:
        break;
    }
    return {};
}

std::string ReasonLine(WriteProblem problem)
{
    const std::string reason = WriteProblemText(problem);
    return reason.empty() ? reason : "\n原因：" + reason;
}

std::string FailedWriteReasonLine(std::string_view file)
{
    return ReasonLine(ProbeFolderWrite(FolderOf(file), ProbeDepth::WriteBlock));
}

}  // namespace platform::fs
