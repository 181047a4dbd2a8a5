// The save rule of main files with side folders: check, side folder, build, replace.
#include "lib3d/scenetext/SideFolderSave.h"

#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/FilePlaces.h"
#include "lib3d/scenetext/LaidPictures.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace stdfs = std::filesystem;

void Tell(std::string_view message, platform::ui::Icon icon = platform::ui::Icon::Information)
{
    static_cast<void>(platform::ui::MessageBox(message, "软件提示", platform::ui::Buttons::Ok, icon,
                                               platform::win::HandleOf(QApplication::activeWindow())));
}

bool IsLink(const stdfs::path& path)
{
    std::error_code ec;
    return stdfs::is_symlink(stdfs::symlink_status(path, ec));
}

// What the save running on this thread has claimed and left out; null outside a save.
struct SideFileWork {
    std::set<std::string> claims;
    std::vector<std::string> leftOut;  // as a message shows them, each once
};
thread_local SideFileWork* currentSave = nullptr;

class SideFileScope {
public:
    SideFileScope() : previous(std::exchange(currentSave, &work)) {}
    ~SideFileScope() { currentSave = previous; }
    SideFileScope(const SideFileScope&) = delete;
    SideFileScope& operator=(const SideFileScope&) = delete;

    [[nodiscard]] std::vector<std::string> TakeLeftOut() { return std::move(work.leftOut); }

private:
    SideFileWork work;
    SideFileWork* previous;
};

// The message of a LeftOutSideFileNotice that lives on this thread; null when a save tells its own.
thread_local std::vector<std::string>* waitingNotice = nullptr;

void TellLeftOut(const std::vector<std::string>& files)
{
    std::string text = "以下文件是指向其所在文件夹以外的链接，保存设计时不复制：";
    for (const std::string& file : files)
        text += "\n" + file;
    Tell(text, platform::ui::Icon::Warning);
}

// Step 5 of the save at `path`. The program's own copies say nothing: the check of what is
// unsaved runs when a design is opened, long before the user saves anything.
void AnnounceLeftOut(std::string_view path, const std::vector<std::string>& files)
{
    if (files.empty() || !KeepsLaidPictures(path))
        return;
    if (waitingNotice)
        waitingNotice->insert(waitingNotice->end(), files.begin(), files.end());
    else
        TellLeftOut(files);
}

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

// The side files that saves of the host's design replaced, waiting until the host's own file is
// in place (HoldSideFilesOf). One design at a time: the host saves one.
struct HeldSideFiles {
    stdfs::path scene;  // on disk
    fs::WaitingFiles waiting;
};
std::optional<HeldSideFiles> hostHold;

// Whether the host holds the side files of saves at `path`: `replaced` then waits with them.
bool KeptForHost(std::string_view path, fs::WaitingFiles& replaced)
{
    const std::optional<stdfs::path> scene = hostHold ? WhereOnDisk(path) : std::nullopt;
    if (!scene || *scene != hostHold->scene)
        return false;
    hostHold->waiting.Append(std::move(replaced));
    return true;
}

}  // namespace

void HoldSideFilesOf(std::string_view path)
{
    hostHold.reset();
    if (std::optional<stdfs::path> scene = WhereOnDisk(path))
        hostHold = HeldSideFiles{std::move(*scene), {}};
}

bool ReleaseHeldSideFiles(bool place)
{
    std::optional<HeldSideFiles> held = std::exchange(hostHold, std::nullopt);
    if (!held || !place)
        return true;  // dropped with it
    return held->waiting.Place();
}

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
    std::vector<std::string> leftOut;
    fs::WaitingFiles replaced;  // dropped on every way out before the main file is in place
    {
        fs::ReplacementHold hold;
        const fs::SideFileWrites sideFiles;  // flushed with the main file, in one go
        SideFileScope scope;
        bytes = build(sideFolder);
        leftOut = scope.TakeLeftOut();
        replaced = hold.Take();
    }
    if (!bytes)
        return false;
    {
        // A save inside another one's hold (a box of the build ran the event loop) writes its own.
        const fs::ReplacementHold through(false);
        if (!fs::WriteFile(path, *bytes, fs::AtLink::WriteThrough, fs::Flush::FileSystem)) {
            Tell(cannotWrite);
            return false;
        }
    }
    if (!KeptForHost(path, replaced) && !replaced.Place()) {
        Tell(cannotWrite);
        return false;
    }
    // Temporaries of killed saves in the side folder go as those beside the file do: a side file
    // the scene no longer holds is never written again to take its own away.
    if (const std::optional<stdfs::path> folder = fs::Resolve(sideFolder))
        fs::RemoveStaleTemporariesIn(*folder);
    AnnounceLeftOut(path, leftOut);
    return true;
}

bool ClaimSideFile(std::string_view path)
{
    if (!currentSave)
        return true;
    std::string key(path);
    for (char& c : key)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return currentSave->claims.insert(std::move(key)).second;
}

bool MayCopySideFile(std::string_view file)
{
    if (!fs::LeadsOutOfItsFolder(file))
        return true;
    if (currentSave) {
        std::string shown = fs::DisplayPath(file);
        if (std::ranges::find(currentSave->leftOut, shown) == currentSave->leftOut.end())
            currentSave->leftOut.push_back(std::move(shown));
    }
    return false;
}

LeftOutSideFileNotice::LeftOutSideFileNotice() : previous(std::exchange(waitingNotice, &files)) {}

LeftOutSideFileNotice::~LeftOutSideFileNotice()
{
    waitingNotice = previous;
}

void LeftOutSideFileNotice::Tell()
{
    if (!files.empty())
        TellLeftOut(files);
    files.clear();
}

}  // namespace lib3d
