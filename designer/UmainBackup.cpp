// The automatic backup: every five minutes the design goes into \autobackup as backup.cfd and,
// in the 3D view or with 3D work the plan view keeps, the scene as backup.qv3d with its plan
// beside it and its side folder.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderWrite.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace designer {

namespace {

namespace stdfs = std::filesystem;

// What a backup consists of; anything else in the folder is the user's and stays untouched.
constexpr char kSideFolder[] = "backup";
constexpr const char* kSetNames[] = {"backup.cfd", "backup.qv3d", "backup.qvd", kSideFolder};
constexpr char kAsideName[] = "backup.previous";

bool IsThere(const stdfs::path& path)
{
    std::error_code ec;
    return stdfs::exists(stdfs::symlink_status(path, ec));
}

// The previous set, moved into a folder inside \autobackup while the new one is written: renames
// within one file system whatever the folder is (a mount of its own, a link to one), so nothing
// needs space or is deleted before the new set is complete. Dropped then, else put back. A design
// opened from the backup shows the pictures of its side folder, which the library copies from where
// they lie: that folder's files stay in place, their second names aside.
class PreviousBackup {
public:
    PreviousBackup(stdfs::path folder, bool keepSideFiles)
        : folder(std::move(folder)), aside(this->folder / kAsideName), keepSideFiles(keepSideFiles)
    {
    }
    PreviousBackup(const PreviousBackup&) = delete;
    PreviousBackup& operator=(const PreviousBackup&) = delete;
    ~PreviousBackup()
    {
        if (!settled)
            PutBack();
    }

    // False when the set cannot all be moved (what was moved goes back). A set left aside by a
    // backup that never ended (the program stopped) is put back first.
    [[nodiscard]] bool SetAside()
    {
        std::error_code ec;
        if (stdfs::is_directory(stdfs::symlink_status(aside, ec)))
            Restore(false);
        if (IsThere(aside) || !stdfs::create_directory(aside, ec))
            return false;
        settled = false;
        for (const char* name : kSetNames) {
            if (!IsThere(folder / name))
                continue;
            if (keepSideFiles && std::string_view(name) == kSideFolder
                && stdfs::is_directory(stdfs::symlink_status(folder / name, ec)))
                LinkAside(folder / name, aside / name, ec);
            else
                stdfs::rename(folder / name, aside / name, ec);
            if (ec)
                return false;
        }
        newSetStarted = true;
        return true;
    }

    void Drop()
    {
        std::error_code ec;
        stdfs::remove_all(aside, ec);
        settled = true;
    }

    void PutBack() { Restore(newSetStarted); }

private:
    static void LinkAside(const stdfs::path& from, const stdfs::path& to, std::error_code& ec)
    {
        if (!stdfs::create_directory(to, ec))
            return;
        for (const stdfs::directory_entry& entry : stdfs::directory_iterator(from, ec)) {
            if (entry.is_regular_file(ec) && !entry.is_symlink(ec))
                stdfs::create_hard_link(entry.path(), to / entry.path().filename(), ec);
            if (ec)
                return;
        }
    }

    // The set aside comes back over what the failed backup wrote; with `removeNew` also the
    // names the old set did not have go (all of them were moved, so they are the new set's).
    void Restore(bool removeNew)
    {
        std::error_code ec;
        for (const char* name : kSetNames) {
            const bool old = IsThere(aside / name);
            if (old || removeNew)
                stdfs::remove_all(folder / name, ec);
            if (old)
                stdfs::rename(aside / name, folder / name, ec);
        }
        stdfs::remove(aside, ec);  // only when empty: a set that could not come back stays aside
        settled = true;
        newSetStarted = false;
    }

    stdfs::path folder;
    stdfs::path aside;
    bool keepSideFiles;
    bool settled = true;
    bool newSetStarted = false;
};

// Whether the design file lies in the backup folder: a design recovered from the backup.
bool LiesIn(const std::string& file, const stdfs::path& folder)
{
    const std::optional<stdfs::path> found = file.empty() ? std::nullopt : platform::fs::Resolve(file);
    std::error_code ec;
    return found && stdfs::equivalent(found->parent_path(), folder, ec);
}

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
    // Only a backup that was there stays there.
    const bool hadBackup = platform::fs::Exists(folderText + "\\backup.cfd");
    // Told with the reason where one is known: a write that failed tries the folder again.
    const auto failed = [this, hadBackup](const std::string& reason) {
        if (!Design.BackupFailureTold)
            platform::ui::MessageBox((hadBackup ? "自动备份失败，上一次的备份仍保留在autobackup文件夹中。" : "自动备份失败。")
                                         + (reason.empty() ? reason : "\n原因：" + reason),
                                     "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Warning);
        Design.BackupFailureTold = true;
    };
    const auto writeFailed = [&] {
        failed(platform::fs::WriteProblemText(FolderWriteProblem(folderText, platform::fs::ProbeDepth::WriteBlock)));
    };
    if (!platform::fs::CreateFolder(folderText)) {
        const platform::fs::WriteProblem inTheWay = platform::fs::FolderTargetProblem(folderText);
        return failed(platform::fs::WriteProblemText(
            inTheWay != platform::fs::WriteProblem::None ? inTheWay : FolderWriteProblem(AppDir, platform::fs::ProbeDepth::CreateFile)));
    }
    const std::optional<stdfs::path> folder = platform::fs::Resolve(folderText);
    if (!folder)
        return failed("");
    const std::string sceneFile = folderText + "\\backup.qv3d";
    const bool in3d = GetViewMode() == 3;
    const bool keepSideFiles = LiesIn(Design.Qv3dScenePath, *folder);
    std::optional<PreviousBackup> previous;
    if (in3d)
        ReportSceneChanges();
    // The plan first: it goes beside the scene.
    if (!FetchPlanData(false))
        return;  // no plan came: skipped, and the previous set stays
    const std::string plan = PlanSide.Plan();
    // The scene a save would write goes with the plan: in the plan view the one 三维 would show.
    const DesignScene designScene = WhichScene(plan);
    const bool withScene = designScene != DesignScene::None;
    if (withScene) {
        // The plan view's scene is the same while the plan is: the backup of it is still whole.
        if (!in3d && Design.BackupHolds(plan) && hadBackup)
            return;
        if (!previous.emplace(*folder, keepSideFiles).SetAside())
            return writeFailed();
        (void)WithPlanScene(designScene, plan, PlanSceneEnd::Cleared, [&] {
            Design.SendSceneSave(sceneFile, plan);
            return true;
        });
    }
    const std::string scene = withScene && platform::fs::Exists(sceneFile) ? FirstOwnFileLine(sceneFile) : "";
    // With a 3D side the backup is complete only with its scene.
    if (withScene && scene.empty())
        return writeFailed();
    if (plan.empty() && scene.empty())
        return;
    const std::string line = DesignLine(plan, scene, true);
    if (!DesignLineFits(line))
        return failed("设计过大，超过能打开的" + std::to_string(MaxDesignFileBytes >> 20) + " MB");
    if (!WriteTextLines(folderText + "\\backup.cfd", {line}))
        return writeFailed();
    if (previous)
        previous->Drop();
    Design.BackupFailureTold = false;
    Design.BackedUp(withScene && !in3d ? plan : std::string());
}

}  // namespace designer
