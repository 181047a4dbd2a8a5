// The save rule of main files with side folders: check, side folder, build, replace.
#include "lib3d/scenetext/SideFolderSave.h"

#include "lib3d/scene/models/ModelFileLookup.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace stdfs = std::filesystem;

void Tell(std::string_view message)
{
    static_cast<void>(platform::ui::MessageBox(message, "软件提示", platform::ui::Buttons::Ok,
                                               platform::ui::Icon::Information,
                                               platform::win::HandleOf(QApplication::activeWindow())));
}

bool IsLink(const stdfs::path& path)
{
    std::error_code ec;
    return stdfs::is_symlink(stdfs::symlink_status(path, ec));
}

// The side folder, made when missing; false for a link or a folder holding one.
bool PrepareSideFolder(std::string_view sideFolder)
{
    const auto onDisk = fs::ResolveForCreateFolders(sideFolder);
    if (!onDisk || IsLink(*onDisk))
        return false;
    std::error_code ec;
    if (!fs::IsFolder(sideFolder) && !fs::CreateFolder(sideFolder))
        return false;
    for (stdfs::directory_iterator it(*onDisk, ec); !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec))
            return false;
    }
    return !ec;
}

}  // namespace

bool SaveWithSideFolder(std::string_view path, std::string_view cannotWrite,
                        const std::function<std::string(std::string_view sideFolder)>& build)
{
    if (!fs::CanWriteFile(path)) {
        Tell(cannotWrite);
        return false;
    }
    const std::string sideFolder = GetPathWithoutExtension(path);
    if (!PrepareSideFolder(sideFolder)) {
        Tell("无法创建文件夹，请检查文件路径。");
        return false;
    }
    std::string bytes;
    {
        const fs::SideFileWrites sideFiles;  // flushed with the main file, in one go
        bytes = build(sideFolder);
    }
    if (!fs::WriteFile(path, bytes, fs::AtLink::WriteThrough, fs::Flush::FileSystem)) {
        Tell(cannotWrite);
        return false;
    }
    return true;
}

}  // namespace lib3d
