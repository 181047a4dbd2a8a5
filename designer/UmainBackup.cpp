// The automatic backup: every five minutes the design goes into \autobackup as backup.cfd and,
// in the 3D view, the scene as backup.qv3d with its side folder.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace designer {

namespace {

namespace stdfs = std::filesystem;

// The previous 3D backup, moved out of the way while the new one is written: dropped once the
// new set is complete, else put back, so a failed backup never leaves none.
class PreviousBackup {
public:
    explicit PreviousBackup(const stdfs::path& folder) : folder(folder), aside(folder.string() + ".previous") {}
    PreviousBackup(const PreviousBackup&) = delete;
    PreviousBackup& operator=(const PreviousBackup&) = delete;

    // Moves the files of the folder and its side folder "backup" into a fresh folder beside
    // it; false when they cannot all be moved (what was moved goes back).
    [[nodiscard]] bool SetAside()
    {
        std::error_code ec;
        stdfs::remove_all(aside, ec);
        if (!stdfs::create_directory(aside, ec))
            return false;
        for (const stdfs::path& name : BackupNames()) {
            stdfs::rename(folder / name, aside / name, ec);
            if (ec)
                return false;  // the destructor moves the others back
            moved.push_back(name);
        }
        return true;
    }

    ~PreviousBackup()
    {
        if (!settled)
            PutBack();
    }

    void Drop()
    {
        std::error_code ec;
        stdfs::remove_all(aside, ec);
        settled = true;
    }

    // What the failed backup wrote goes; the previous set comes back.
    void PutBack()
    {
        std::error_code ec;
        for (const stdfs::path& name : BackupNames())
            stdfs::remove_all(folder / name, ec);
        for (const stdfs::path& name : moved)
            stdfs::rename(aside / name, folder / name, ec);
        stdfs::remove_all(aside, ec);
        settled = true;
    }

private:
    // What a backup consists of: the folder's files and its side folder.
    [[nodiscard]] std::vector<stdfs::path> BackupNames() const
    {
        std::vector<stdfs::path> names;
        std::error_code ec;
        for (const stdfs::directory_entry& entry : stdfs::directory_iterator(folder, ec)) {
            const bool realFolder = entry.is_directory(ec) && !entry.is_symlink(ec);
            if (!realFolder || entry.path().filename() == "backup")
                names.push_back(entry.path().filename());
        }
        return names;
    }

    stdfs::path folder;
    stdfs::path aside;
    std::vector<stdfs::path> moved;
    bool settled = false;
};

}  // namespace

void TFormMain::TimerAutoBackTimer()
{
    WriteAutoBackup();
}

void TFormMain::WriteAutoBackup()
{
    // A save or backup waiting for the movie's plan would take this backup's answer.
    if (planDataWaits > 0)
        return;
    const std::string folderText = AppDir + "\\autobackup";
    if (!platform::fs::CreateFolder(folderText))
        return;
    const std::optional<stdfs::path> folder = platform::fs::Resolve(folderText);
    if (!folder)
        return;
    const std::string sceneFile = folderText + "\\backup.qv3d";
    const bool in3d = GetViewMode() == 3;
    std::optional<PreviousBackup> previous;
    if (in3d) {
        ReportSceneChanges();
        if (!previous.emplace(*folder).SetAside())
            return;
        Send3dCommand(5166, sceneFile);
    }
    if (!FetchPlanData(false))
        return;  // the previous set, if any, comes back
    const std::string plan = PlanDataList.empty() ? std::string() : PlanDataList[0];
    const std::string scene = GetViewMode() == 3 && platform::fs::Exists(sceneFile) ? FirstDocumentLine(sceneFile) : "";
    // In 3D the backup is complete only with its scene.
    if (in3d && scene.empty())
        return;
    if (plan.empty() && scene.empty())
        return;
    if (WriteTextLines(folderText + "\\backup.cfd", {DesignLine(plan, scene, true)}) && previous)
        previous->Drop();
}

}  // namespace designer
