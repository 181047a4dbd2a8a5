// The save rule of main files with side folders: check, side folder, build, replace.
#include "lib3d/scenetext/SideFolderSave.h"

#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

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

// The side files claimed by the save running on this thread; null outside a save.
thread_local std::set<std::string>* claimedSideFiles = nullptr;

class SideFileClaims {
public:
    SideFileClaims() : previous(std::exchange(claimedSideFiles, &claims)) {}
    ~SideFileClaims() { claimedSideFiles = previous; }
    SideFileClaims(const SideFileClaims&) = delete;
    SideFileClaims& operator=(const SideFileClaims&) = delete;

private:
    std::set<std::string> claims;
    std::set<std::string>* previous;
};

// The side folder, made when missing, without links inside; false for a link or a file at its name.
// It is the folder of exactly that name: "Room.qv3d" saved beside "room.qv3d" gets a "Room" of
// its own, never the files of "room".
bool PrepareSideFolder(std::string_view sideFolder)
{
    const auto onDisk = fs::ResolveForCreateFolders(sideFolder);
    if (!onDisk || IsLink(*onDisk))
        return false;
    std::error_code ec;
    if (!stdfs::is_directory(*onDisk, ec) && !fs::CreateFolder(sideFolder))
        return false;
    std::vector<stdfs::path> links;
    for (stdfs::directory_iterator it(*onDisk, ec); !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec))
            links.push_back(it->path());
    }
    for (const stdfs::path& link : links)
        stdfs::remove(link, ec);  // the link itself: remove() never follows it
    return !ec;
}

}  // namespace

bool SaveWithSideFolder(std::string_view path, std::string_view cannotWrite,
                        const std::function<std::optional<std::string>(std::string_view sideFolder)>& build)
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
    std::optional<std::string> bytes;
    {
        const fs::SideFileWrites sideFiles;  // flushed with the main file, in one go
        const SideFileClaims claims;
        bytes = build(sideFolder);
    }
    if (!bytes)
        return false;
    if (!fs::WriteFile(path, *bytes, fs::AtLink::WriteThrough, fs::Flush::FileSystem)) {
        Tell(cannotWrite);
        return false;
    }
    // Temporaries of killed saves in the side folder go as those beside the file do: a side file
    // the scene no longer holds is never written again to take its own away.
    if (const std::optional<stdfs::path> folder = fs::Resolve(sideFolder))
        fs::RemoveStaleTemporariesIn(*folder);
    return true;
}

bool ClaimSideFile(std::string_view path)
{
    if (!claimedSideFiles)
        return true;
    std::string key(path);
    for (char& c : key)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return claimedSideFiles->insert(std::move(key)).second;
}

}  // namespace lib3d
