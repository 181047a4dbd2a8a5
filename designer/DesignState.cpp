// The design in hand as a document: which scene it has, its file and folders, what its backup and
// its quote hold for.
#include "designer/DesignState.h"

#include "designer/DesignDocument.h"
#include "designer/PlanCommandRules.h"
#include "designer/ProgramSettings.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/SpecialFolder.h"
#include "platform/registry/Registry.h"
#include "protocol/HostProtocol.h"

#include <QtGlobal>

#include <filesystem>
#include <utility>

namespace designer {

namespace {

constexpr int CsidlProfile = 0x0028;  // the user's home

}  // namespace

DesignScene DesignState::SceneOf(int view, std::string_view plan) const
{
    if (view != 2 && view != 3)
        return DesignScene::None;
    if (standsWithoutPlan)
        return DesignScene::WithoutPlan;
    if (view == 3 || planSceneStands)
        return DesignScene::FromPlan;
    // Only a plan that builds walls or floors takes the kept work back at 三维.
    return PlanHasStructure(plan) && SceneWorkKept() ? DesignScene::KeptWork : DesignScene::None;
}

bool DesignState::SceneWorkKept() const
{
    if (heldScene && heldScene->tookWork)
        return true;
    return LibraryCommand && LibraryViewMade && LibraryViewMade()
           && LibraryCommand(protocol::CommandKeptSceneWork, "");
}

void DesignState::SendSceneSave(const std::string& path, const std::string& plan) const
{
    if (!LibraryCommand)
        return;
    if (plan.empty()) {
        (void)LibraryCommand(protocol::CommandCabinetSaveSceneText, path);
        return;
    }
    (void)LibraryCommand(protocol::CommandHostNote, plan);
    (void)LibraryCommand(protocol::CommandCabinetSaveSceneText, path);
    (void)LibraryCommand(protocol::CommandHostNote, "");
}

std::optional<std::string> DesignState::SaveSceneFile(const std::string& path, const std::string& plan) const
{
    const std::string planFile = SiblingPlanPath(path);
    const FileStamp before = StampOf(path);
    const FileStamp planBefore = StampOf(planFile);
    SendSceneSave(path, plan);
    if (!WrittenSince(path, before))
        return path;
    if (!plan.empty() && !WrittenSince(planFile, planBefore))
        return planFile;
    return std::nullopt;
}

void DesignState::SceneShown(std::string_view plan, std::string_view scene)
{
    standsWithoutPlan = !PlanBuildsScene(plan, scene);
}

void DesignState::PlanReplaced()
{
    standsWithoutPlan = false;
    backedUpPlan.clear();
    // The scene the plan before built is no scene of the next one, and its work is forgotten.
    if (std::exchange(heldScene, std::nullopt) && LibraryCommand)
        (void)LibraryCommand(protocol::CommandClearScene, "");
    if (SceneWorkKept())
        (void)LibraryCommand(protocol::CommandEmptyRecordCaches, "");
}

void DesignState::DesignOpened(const std::string& path, std::string_view plan, std::string_view scene, bool shipped)
{
    ForgetDesignFile();
    if (shipped)
        return;
    LocalDesignPath = path;
    PutBackKeptSceneFiles(path, plan, scene);
    LocalDesignFiles.RememberOpened(path, plan, scene);
    fileSceneNodes = SceneNodeCount(scene);
}

void DesignState::DesignSaved(const std::string& path, const platform::ui::SaveTargets& targets, std::string_view scene)
{
    LocalDesignPath = path;
    LocalDesignFiles.Remember(targets);
    fileSceneNodes = SceneNodeCount(scene);
}

void DesignState::ForgetDesignFile()
{
    LocalDesignPath.clear();
    LocalDesignFiles.Forget();
    fileSceneNodes = 0;
}

std::optional<std::string> DesignState::ShrinkQuestion(std::string_view scene) const
{
    const std::size_t nodes = SceneNodeCount(scene);
    if (LocalDesignPath.empty() || !SceneShrinks(fileSceneNodes, nodes))
        return std::nullopt;
    return "这次保存会使设计的三维场景从 " + std::to_string(fileSceneNodes) + " 个物体减少到 " + std::to_string(nodes)
           + " 个：\n" + platform::fs::DisplayPath(LocalDesignPath) + "\n仍要保存到这个文件吗？选“否”另存为新的文件。";
}

std::string DesignState::DialogFolder(DesignDialog dialog, const std::string& appDir) const
{
    const std::string& last = LastDesignFolder;
    const bool reading = dialog == DesignDialog::Open;
    if (!last.empty() && platform::fs::IsFolder(last)) {
        // The program folder holds the shipped designs, which are saved like new ones: a save
        // does not start beside them.
        const std::optional<std::filesystem::path> programFolder = platform::fs::Resolve(appDir);
        const std::optional<std::filesystem::path> lastOnDisk = platform::fs::Resolve(last);
        if (reading || !programFolder || !lastOnDisk || !IsInsideFolder(*lastOnDisk, *programFolder))
            return last;
    }
    // A design belongs to the user, and the program folder may take no file.
    if (reading || (dialog == DesignDialog::SaveData && ProgramFolderTakesFiles))
        return appDir + "\\qvd";
    return platform::fs::FindSpecialFolder(CsidlProfile).value_or(appDir + "\\qvd");
}

void DesignState::RememberFolder(const std::string& path)
{
    LastDesignFolder = platform::fs::FolderOf(path);
    // Kept for the next start too; a folder the settings cannot take is only forgotten then.
    if (!platform::registry::WriteString(platform::registry::Hive::CurrentUser, ProgramRegistryKey,
                                         LastDesignFolderValue, LastDesignFolder))
        qWarning("the last design folder was not kept in the settings");
}

bool DesignState::BackupHolds(std::string_view plan) const
{
    return !backedUpPlan.empty() && backedUpPlan == plan;
}

std::optional<std::string> DesignState::QuoteFor(std::string_view plan) const
{
    if (!quote || quote->plan.empty() || quote->plan != plan)
        return std::nullopt;
    return quote->report;
}

void DesignState::QuotedIn3d(std::string revision)
{
    quote.reset();
    if (!ArrivedQuote.empty())
        quote = SceneQuote{ArrivedQuote, std::move(revision), {}};
}

void DesignState::QuotedForPlan(std::string plan)
{
    quote.reset();
    // A scene standing without its plan is not the plan's to count again.
    if (!ArrivedQuote.empty() && !standsWithoutPlan)
        quote = SceneQuote{ArrivedQuote, {}, std::move(plan)};
}

bool DesignState::QuoteHoldsAt(std::string_view revision) const
{
    return quote && quote->plan.empty() && !revision.empty() && quote->revision == revision;
}

void DesignState::QuoteHoldsForPlan(std::string plan)
{
    if (quote)
        quote->plan = std::move(plan);
}

void DesignState::PlanSceneHeld(std::string description, std::string revision, bool tookWork)
{
    heldScene = HeldScene{std::move(description), std::move(revision), tookWork};
}

void DesignState::PlanSceneReplaced()
{
    // Kept again from the scene as the switch from 三维 keeps it, for the build that comes next.
    if (std::exchange(heldScene, std::nullopt).value_or(HeldScene{}).tookWork && LibraryCommand)
        (void)LibraryCommand(protocol::CommandSceneChanges, "");
}

bool DesignState::PlanSceneHolds(std::string_view description, std::string_view revision) const
{
    // A library that gives no content number cannot show that nothing changed.
    return heldScene && !revision.empty() && heldScene->revision == revision && heldScene->description == description;
}

}  // namespace designer
