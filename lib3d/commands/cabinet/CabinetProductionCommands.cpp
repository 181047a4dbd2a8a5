// Cabinet commands on whole compositions and the production files: a composition placed from a
// file or replaced by one, the scene's bill of materials and project file, the description of
// the selected composition for the host, the order system's files, and the models' own
// materials of a composition file or of the selection.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetLibraryFiles.h"
#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/production/ConnectorModels.h"
#include "lib3d/cabinet/production/ProductionSettingsFile.h"
#include "lib3d/cabinet/production/SceneExports.h"
#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

#include <cmath>
#include <memory>

namespace lib3d {

namespace {

namespace ui = platform::ui;

constexpr std::string_view BomSetFile = "\\定制产品\\bomset.xml";

// A new composition of the file listed and realised; false, nothing left of it, when the file
// does not load or no cabinet of it could be made.
CComposeGroup* PlaceCompositionFile(CabinetCommandContext& c, std::string_view path, const CComposeGroup* at)
{
    auto composition = std::make_unique<CComposeGroup>();
    if (path.empty() || !composition->LoadXml(path))
        return nullptr;
    if (at) {
        composition->placement.PositionX = at->placement.PositionX;
        composition->placement.PositionY = at->placement.PositionY;
        composition->placement.PositionZ = at->placement.PositionZ;
    }
    // Listed before the realisation: only a listed composition's groups are cabinets of the scene.
    auto& compositions = c.cabinet.Lists().compositions;
    compositions.push_back(std::move(composition));
    CComposeGroup& placed = *compositions.back();
    CabinetRealiser& realiser = c.cabinet.Realiser();
    if (realiser.RealiseComposition(placed, false) == 0) {
        (void)realiser.DeleteComposition(placed, false);
        return nullptr;
    }
    if (at) {
        // Turned where it stands: the nodes follow by a refresh.
        placed.placement.RotationZ = at->placement.RotationZ;
        for (std::size_t i = 0; i < placed.ChildCount(); ++i) {
            if (CGuiGroup* group = AsGroup(placed.Child(i)))
                realiser.RefreshGroupNodes(*group);
        }
    }
    return &placed;
}

// 5203: a composition file placed in the scene.
void NewCompositionCommand(CabinetCommandContext& c, std::string_view path)
{
    (void)PlaceCompositionFile(c, path, nullptr);
}

// 5222: the composition of the `NodeID`'s group replaced by the file's, in its place and turn;
// the old one goes with undo only once the new one stands.
bool ReplaceCompositionCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = c.FindGroupOfNode(GetRecordValue("NodeID", text));
    auto* old = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    if (!old)
        return false;
    if (PlaceCompositionFile(c, GetRecordValue("XmlFile", text), old)) {
        (void)c.cabinet.Realiser().DeleteComposition(*old, true);
        c.selection.nodes.clear();
    }
    return true;
}

// 5220: the scene's bill of materials with fresh drilling; with the connectors shown, the line
// picture of the view once the file is written.
void SceneBomCommand(CabinetCommandContext& c, std::string_view text)
{
    const bool record = text.find('&', 1) != std::string_view::npos;
    const std::string path = PathOrRecordValue(text, "XmlFile", true);
    const std::string seller = PathOrRecordValue(text, "SalesName", false);
    const std::string code = PathOrRecordValue(text, "PrjCode", false);
    const std::string showLink = record ? GetRecordValue("ShowLink", text) : std::string();
    const bool links = showLink.empty() || showLink == "1";
    const std::string rooms = ListRoomNames(c);
    const std::string goods = ReportPartsCount(c.session.document, seller);
    LoadBomSet(platform::fs::ProgramPath(BomSetFile));
    ShowConnectorModels(c.cabinet.Model(), links);
    if (ExportSceneBom(c.cabinet.Model(), path, goods, rooms, code) && links) {
        (void)platform::fs::CreateFolder(platform::fs::ProgramPath("\\cnc"));
        SaveLinkViewPicture(c, platform::fs::ProgramPath("\\cnc\\3dview.jpg"));
    }
}

// 5229: the project file of the rooms with their goods and the compositions in them.
void ProjectXmlCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string rooms = ListRoomNames(c);
    const std::string goods = ReportWallProductsByRoom(SessionSceneHost(c.session).Scene(), GetRecordValue("WallMat", text));
    (void)ExportProjectXml(c.cabinet.Model(), GetRecordValue("XmlFile", text), goods, rooms,
                           GetRecordValue("ProjName", text));
}

std::string WholeNumber(double value)
{
    return std::to_string(static_cast<long long>(std::floor(value + 0.5)));
}

// 5230: the selected composition's kind, name, size, place (along its wall when it stands at
// one) and template, to the host.
void ComposeInfoCommand(CabinetCommandContext& c, CComposeGroup& composition, const std::string&)
{
    irr::scene::ISceneNode* node = c.selection.nodes.front();
    const ObjectPlacement& p = composition.placement;
    std::string text = "GoodsType=" + composition.GoodsType + "&ComposeName=" + p.ObjectName +
                       "&width=" + WholeNumber(p.SizeX) + "&length=" + WholeNumber(p.SizeY) +
                       "&height=" + WholeNumber(p.SizeZ);
    if (irr::scene::ISceneNode* wall = composition.wallNode) {
        const irr::core::vector3df from = node->getAbsolutePosition();
        const auto corners = GetNodeFloorDiagonal(wall, from.X, from.Z);
        irr::core::vector3df point = PlanToScene(p.PositionX, p.PositionY, 0);
        point.Y = corners.first.Y;
        text += "&WallNode=" + c.HandleText(wall) + "&xpos=" + WholeNumber(OffsetAlongWall(wall, from, point));
    } else {
        text += "&xpos=" + WholeNumber(p.PositionX);
    }
    text += "&zpos=" + WholeNumber(p.PositionZ) + "&ypos=" + WholeNumber(p.PositionY) +
            "&zrot=" + WholeNumber(p.RotationZ) + "&xrot=0&yrot=0";
    text += "&NodeID=" + c.HandleText(node) + "&ClassName=" + p.ClassName +
            "&MoveType=" + std::to_string(composition.MoveType);
    text += "&Params=" + composition.GetVarsText("") + "&TempleName=" + composition.TempleName +
            "&xmlfile=" + composition.TemplateFile;
    c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ComposeInfo) + "&" + text);
}

// 5233: the selected composition's own file, its bill of materials and two pictures of the
// view without the selection, for the order system.
std::optional<CommandEnd> OrderFilesCommand(CabinetCommandContext& c, std::string_view)
{
    CComposeGroup* composition = c.SelectedComposition();
    if (!composition) {
        (void)ui::MessageBox("请先选择柜体。", "软件提示");
        return CommandEnd::Refused;
    }
    const auto at = [](std::string_view sub) { return platform::fs::ProgramPath(sub); };
    (void)platform::fs::CreateFolder(at("\\cnc\\crm"));
    (void)platform::fs::CreateFolder(at("\\cnc\\crm\\design"));
    (void)composition->SaveXml(at("\\cnc\\crm\\design\\composegroup.xml"));
    LoadBomSet(at(BomSetFile));
    (void)WriteSceneBom(*composition, at("\\cnc\\crm\\bom.xml"));

    for (irr::scene::ISceneNode* node : c.selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    c.selection.nodes.clear();
    c.host.DropSelection();
    PictureSwitches switches = GetPictureSwitches(c.session);
    switches.planCameraMode = 0;
    SetPictureSwitches(c.session, switches);
    SaveViewJpeg(c, at("\\cnc\\crm\\render.jpg"));
    SaveLinkViewPicture(c, at("\\cnc\\crm\\link.jpg"));
    return std::nullopt;
}

std::vector<CCabinetPart*> ModelParts(const CGuiGroup& group)
{
    std::vector<CCabinetPart*> models;
    group.CollectParts(models, "model");
    return models;
}

// The models' own materials on their nodes: the default material, then the ".qvm" line.
void ApplyOwnMaterials(CabinetCommandContext& c, const CGuiGroup& group, bool resetMaterial)
{
    irr::scene::ISceneManager& scene = c.host.MakeBuild().scene;
    const MaterialTextServices services = SceneMaterialServices(*scene.getVideoDriver(), c.session.document);
    for (CCabinetPart* model : ModelParts(group)) {
        if (resetMaterial)
            model->material = PartMaterial{};
        const std::string own = ModelOwnMaterial(*model);
        if (!own.empty() && model->sceneNode)
            LoadMeshTextures(model->sceneNode, own, services);
    }
}

// 5234: a composition file's models take their own materials as data and the file is written
// again; without a file, the selected composition's model nodes show them.
std::optional<CommandEnd> OwnMaterialsCommand(CabinetCommandContext& c, std::string_view path)
{
    if (!path.empty()) {
        auto composition = std::make_unique<CComposeGroup>();
        if (composition->LoadXml(path)) {
            composition->ClearChildMatData();
            for (CCabinetPart* model : ModelParts(*composition))
                model->material.matdata = ModelOwnMaterial(*model);
            (void)composition->SaveXml(path);
            composition->DeleteChildren();
        }
        return CommandEnd::NoFrame;
    }
    CComposeGroup* composition = c.SelectedComposition();
    if (!composition)
        return CommandEnd::Refused;
    composition->ClearChildMatData();
    ApplyOwnMaterials(c, *composition, false);
    return std::nullopt;
}

// 5235: "panel" saves the selected group into its library folder, its materials reset in the
// written copy only; any other text puts the models' own materials back on the group.
std::optional<CommandEnd> SaveGroupFileCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = c.SelectedGroupOfMultiSelection();
    if (!group)
        return CommandEnd::Refused;
    if (text != "panel") {
        group->material = PartMaterial{};
        ApplyOwnMaterials(c, *group, true);
        return std::nullopt;
    }
    const std::optional<std::string> folder = GroupLibraryFolder(group->GoodsType);
    if (!folder) {
        (void)ui::MessageBox("文件保存失败。", "操作提示");
        return std::nullopt;
    }
    const std::optional<std::string> path =
        AskSavePath("柜组文件(*.xml)|*.xml", *folder, GetFileBaseName(group->TemplateFile), SavedBeside::Nothing);
    if (!path)
        return std::nullopt;
    std::unique_ptr<CGuiGroup> copy = group->CloneGroup();
    copy->material = PartMaterial{};
    copy->ClearChildMatData();
    (void)ui::MessageBox(SaveXml(*copy, *path) ? "文件保存成功。" : "文件保存失败。", "操作提示");
    return std::nullopt;
}

}  // namespace

std::span<const CabinetCommandRow> CabinetProductionRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandNewComposition, Runs<NewCompositionCommand>, CommandEnd::Frame},
        {protocol::CommandReplaceComposition, MayRefuse<ReplaceCompositionCommand>, CommandEnd::Frame},
        {protocol::CommandSceneBom, Runs<SceneBomCommand>, CommandEnd::Frame},
        {protocol::CommandProjectXml, Runs<ProjectXmlCommand>, CommandEnd::Frame},
        {protocol::CommandComposeInfo, OnSelectedComposition<ComposeInfoCommand>, CommandEnd::Frame},
        {protocol::CommandOrderFiles, Answers<OrderFilesCommand>, CommandEnd::Frame},
        {protocol::CommandOwnMaterials, Answers<OwnMaterialsCommand>, CommandEnd::Frame},
        {protocol::CommandSaveGroupFile, Answers<SaveGroupFileCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
