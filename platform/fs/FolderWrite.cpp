// Why a file cannot be written: the folder tried with a small file of its own.
#include "platform/fs/FolderWrite.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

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
