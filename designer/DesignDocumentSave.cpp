// The save messages, and the stamps that tell a file the library has just written.
#include "designer/DesignDocumentSave.h"

#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"

#include <sys/stat.h>

namespace designer {

std::string CannotSaveMessage(std::string_view path, platform::fs::WriteProblem problem)
{
    return "文件无法写入，没有保存：" + platform::fs::DisplayWritePath(path) + platform::fs::ReasonLine(problem);
}

std::string SavedMessage(std::string_view what, std::string_view path)
{
    return std::string(what) + "已保存：\n" + platform::fs::DisplayPath(path);
}

FileStamp StampOf(std::string_view path)
{
    FileStamp stamp;
    struct stat info {};
    if (const auto found = platform::fs::Resolve(path); found && ::stat(found->c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.inode = info.st_ino;
        stamp.seconds = info.st_mtim.tv_sec;
        stamp.nanoseconds = info.st_mtim.tv_nsec;
    }
    return stamp;
}

bool WrittenSince(std::string_view path, const FileStamp& before)
{
    const FileStamp after = StampOf(path);
    return after.exists && after != before;
}

}  // namespace designer
