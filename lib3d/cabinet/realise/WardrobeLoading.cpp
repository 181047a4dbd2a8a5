// Wardrobes brought by a plan or a saved scene.
#include "lib3d/cabinet/realise/WardrobeLoading.h"

#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/TemplateBoardCuts.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/PathResolve.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace lib3d {
namespace {

// Gives the canonical path of a regular file, with links and ".." resolved, because `Inside`
// compares paths part by part and does not resolve the file itself. A folder or a missing file
// gives none.
std::optional<std::filesystem::path> Existing(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    auto found = platform::fs::Resolve(path);
    // With an error code the file system calls report failure through it instead of throwing, so
    // an unreadable path counts as not found.
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return std::nullopt;
    return std::filesystem::weakly_canonical(*found, error);
}

bool Inside(const std::filesystem::path& file, std::string_view folderText)
{
    if (folderText.empty())
        return false;
    const auto folder = platform::fs::Resolve(folderText);
    if (!folder)
        return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(*folder, error);
    // Whole path components are compared, not characters: "C:\app2\w.xml" is not inside "C:\app",
    // as "app2" differs from "app". The file is inside when the folder's components run out before
    // any mismatch.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

// A saved composition's file: as named when it lies in the program or side folder, else its
// name in the side folder.
std::string SavedCompositionFile(std::string_view named, std::string_view scenePath, std::string_view programFolder)
{
    // Without a scene path the side folder stays empty; `Inside` then answers false for it and the
    // search by name below is left out.
    const std::string side = scenePath.empty() ? std::string() : SceneSideFolder(scenePath);
    if (const auto file = Existing(named); file && (Inside(*file, programFolder) || Inside(*file, side)))
        return file->string();
    const std::string name = GetFileNamePart(named);
    // Only the bare name is carried over, so "D:\old\w.xml" is looked for as "w.xml" directly in
    // the side folder. A name that would step out of that folder is refused.
    if (side.empty() || name.empty() || StepsOutOfFolder(name))
        return {};
    const auto beside = Existing(side + "\\" + name);
    return beside ? beside->string() : std::string();
}

}  // namespace

std::string SceneSideFolder(std::string_view scenePath)
{
    return GetFolderPart(scenePath) + "\\" + GetFileBaseName(scenePath);
}

bool AddPlanComposition(CabinetLists& lists, const CompositionRecord& record, std::string_view programFolder)
{
    auto composition = std::make_unique<CComposeGroup>();
    // The composition is still held locally here, so a failed load destroys it and leaves the
    // lists untouched.
    if (record.xmlFile.empty() || !composition->LoadXml(UnderProgramFolder(programFolder, record.xmlFile)))
        return false;
    composition->Qv2dName = record.planName;
    const Vec3d at = SceneToPlan(record.position);
    composition->placement.PositionX = at.x;
    composition->placement.PositionY = at.y;
    composition->placement.PositionZ = at.z;
    composition->placement.RotationZ = record.rotation;
    // Sized after the load, because the limits that hold each size come from the template's
    // variables. The record's order is width, height, depth.
    composition->SetSizeClamped(record.width, record.height, record.depth);
    lists.compositions.push_back(std::move(composition));
    return true;
}

// The order of steps matters: load, place, list, realise, cut, turn, refresh, and last the wall.
// Failures before the listing leave nothing behind; a failure after it has to be undone.
bool LoadSavedWardrobe(CabinetRealiser& realiser, std::string_view record, const SavedNodeLookup& findNodeBySavedId,
                       std::string_view scenePath, std::string_view programFolder)
{
    const std::string file = SavedCompositionFile(GetRecordValue("XmlFile", record), scenePath, programFolder);
    if (file.empty())
        return false;
    // The wall is optional: with no saved handle, no lookup, or a node of another kind, the
    // wardrobe still loads, tied to no wall.
    irr::scene::ISceneNode* wall = nullptr;
    if (const std::string id = GetRecordValue("WallNodeID", record); !id.empty() && findNodeBySavedId) {
        wall = findNodeBySavedId(static_cast<int>(ParseRecordNumber(id)));
        if (quvavr::GetNodeKind(wall) != NodeKindWall)
            wall = nullptr;
    }
    const auto number = [record](std::string_view key) { return ParseRecordNumber(GetRecordValue(key, record)); };
    auto composition = std::make_unique<CComposeGroup>();
    if (!composition->LoadXml(file))
        return false;
    // A record without a plan name leaves the one the composition has after loading.
    if (std::string planName = GetRecordValue("qv2dname", record); !planName.empty())
        composition->Qv2dName = std::move(planName);
    const Vec3d at = SceneToPlan({static_cast<float>(number("xpos")), static_cast<float>(number("ypos")),
                                  static_cast<float>(number("zpos"))});
    composition->placement.PositionX = at.x;
    composition->placement.PositionY = at.y;
    composition->placement.PositionZ = at.z;
    // Listed before the realisation: only a listed composition's groups are cabinets of the scene.
    CabinetLists& lists = realiser.Lists();
    lists.compositions.push_back(std::move(composition));
    // `composition` is empty after the move, so everything from here on works through the listed
    // object.
    CComposeGroup& placed = *lists.compositions.back();
    // Nothing realised means the composition must leave the lists again, and `placed` must not be
    // used after the deletion.
    if (realiser.RealiseComposition(placed, false) == 0) {
        (void)realiser.DeleteComposition(placed, false);
        return false;
    }
    // Its formulas laid the template's boards whole: they are cut again as they were saved. A
    // file without such boards opens as it was written.
    if (HoldsFittedTemplateBoards(placed))
        FitTemplateBoards(placed);
    // Turned where it stands: the nodes follow by a refresh.
    placed.placement.RotationZ = number("rot");
    // The nodes were made before the cuts and the turn, so each child group is refreshed once,
    // after both; refreshing earlier would leave the nodes unturned.
    for (std::size_t i = 0; i < placed.ChildCount(); ++i) {
        if (CGuiGroup* group = AsGroup(placed.Child(i)))
            realiser.RefreshGroupNodes(*group);
    }
    // Set only once the rebuilding has succeeded.
    placed.wallNode = wall;
    return true;
}

}  // namespace lib3d
