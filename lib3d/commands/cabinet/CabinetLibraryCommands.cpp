// Cabinet commands that save into the cabinet library or export for the host: a module, a
// whole cabinet or a group with a picture of the view beside it, the cabinets of a wall, a room
// or a composition, and the scene's sales file.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetLibraryFiles.h"
#include "lib3d/commands/cabinet/CabinetXmlExport.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/production/SceneExports.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <memory>

namespace lib3d {

namespace {

namespace ui = platform::ui;

void Tell(std::string_view text, std::string_view caption = "软件提示")
{
    (void)ui::MessageBox(text, caption);
}

bool IsBodyOrDoor(std::string_view kind)
{
    return kind == "柜体" || kind == "移门" || kind == "掩门";
}

// The selected node when it is a plain model of no cabinet.
irr::scene::ISceneNode* SelectedPlainModel(const CabinetCommandContext& c)
{
    irr::scene::ISceneNode* node = c.selection.node;
    if (!node || c.cabinet.Realiser().FindCabinetGroupOfNode(node) || quvavr::GetNodeKind(node) != NodeKindModel)
        return nullptr;
    return node;
}

// A group of kind "模型" holding the node's model as its one part, turned 180 degrees, with W,
// D and H of the node's size. The part refers to the node; the node stays when it goes.
std::unique_ptr<CGuiGroup> WrapModel(irr::scene::ISceneNode& node, bool sizeFormulas)
{
    const irr::core::vector3df size = GetNodeSize(node);
    const std::string file = node.getName();
    const std::string info = quvavr::GetNodeText(&node, "Info");
    const std::string name = info.empty() ? GetFileBaseName(file) : GetRecordValue("PartsName", info);
    auto group = std::make_unique<CGuiGroup>();
    group->GoodsType = "模型";
    group->placement.ObjectName = name;
    group->placement.SizeX = size.X;
    group->placement.SizeY = size.Y;
    group->placement.SizeZ = size.Z;
    group->AlignX = 0;
    group->AddVar("W", "宽度", "", size.X);
    group->AddVar("D", "深度", "", size.Y);
    group->AddVar("H", "高度", "", size.Z);
    auto model = std::make_unique<CModelPart>();
    model->modelfile = file;
    model->placement.ObjectName = name;
    model->placement.SizeX = size.X;
    model->placement.SizeY = size.Y;
    model->placement.SizeZ = size.Z;
    model->placement.RotationZ = 180;
    if (sizeFormulas) {
        model->fsx = "W";
        model->fsy = "D";
        model->fsz = "H";
    }
    model->sceneNode = &node;
    group->AddChild(std::move(model));
    return group;
}

// A composition around a wrapped model whose W, D and H are fixed to the model's size.
std::unique_ptr<CComposeGroup> WrapInComposition(std::unique_ptr<CGuiGroup> group)
{
    auto composition = std::make_unique<CComposeGroup>();
    composition->GoodsType = group->GoodsType;
    composition->placement.ObjectName = group->placement.ObjectName;
    composition->placement.SizeX = group->placement.SizeX;
    composition->placement.SizeY = group->placement.SizeY;
    composition->placement.SizeZ = group->placement.SizeZ;
    MergeTemplateVars(composition->variables, group->variables);
    for (TemplateVar& var : composition->variables) {
        if (var.NickName == "W" || var.NickName == "D" || var.NickName == "H")
            var.Min = var.Max = NumberToText(var.Value);
    }
    composition->AddChild(std::move(group));
    return composition;
}

// 5152: the function parts of the selected group's bay as a module file, its picture first.
std::optional<CommandEnd> SaveModuleCommand(CabinetCommandContext& c, std::string_view)
{
    CGuiGroup* group = c.SelectedGroupOfMultiSelection();
    if (!group) {
        Tell("请先选择开间内功能件。");
        return CommandEnd::Refused;
    }
    if (IsBodyOrDoor(group->GoodsType)) {
        Tell("请选择功能件,而不是柜体或移门。");
        return CommandEnd::Refused;
    }
    auto* composition = dynamic_cast<CComposeGroup*>(group->parent);
    std::vector<double> bay;
    if (!composition || FindGroupBay(c.cabinet.Realiser(), *group, bay) < 4) {
        Tell("未搜索到开间。");
        return CommandEnd::Refused;
    }
    const std::optional<std::string> path =
        AskSavePath("衣柜模组文件(*.xml)|*.xml", platform::fs::ProgramPath("\\定制产品\\功能件\\模组"), {},
                    SavedBeside::Picture);
    if (!path)
        return std::nullopt;
    SaveViewJpeg(c, PicturePathBeside(*path));
    if (composition->SaveModuleXml(*path, bay[2], bay[3]))
        Tell("模组文件保存成功。");
    return CommandEnd::NoFrame;
}

// 5153: a whole cabinet, or a selected plain model as a cabinet of fixed size, with its picture.
// From the dialog an existing file or picture is replaced only when the user agrees; a given path
// replaces them.
std::optional<CommandEnd> SaveWholeCabinetCommand(CabinetCommandContext& c, std::string_view text)
{
    std::unique_ptr<CComposeGroup> temporary;
    CComposeGroup* composition = nullptr;
    if (irr::scene::ISceneNode* model = SelectedPlainModel(c)) {
        temporary = WrapInComposition(WrapModel(*model, false));
        composition = temporary.get();
    } else {
        composition = c.SelectedComposition();
    }
    if (!composition) {
        Tell("请先选择衣柜能件。");
        return CommandEnd::Refused;
    }
    std::optional<std::string> path(text);
    if (text.empty()) {
        const std::optional<std::string> folder = KindFolder("\\定制产品\\", composition->GoodsType);
        path = folder ? AskSavePath("整体柜文件(*.xml)|*.xml", *folder, composition->placement.ObjectName,
                                    SavedBeside::Picture)
                      : std::nullopt;
    }
    if (!path)
        return std::nullopt;
    c.cabinet.Realiser().SyncPartMaterialsFromNodes(*composition);
    if (!composition->SaveXml(*path))
        return std::nullopt;
    SaveViewJpeg(c, PicturePathBeside(*path));
    return CommandEnd::NoFrame;
}

// 5194: one cabinet group into the function-part or door library; a cabinet body of a
// composition of several cabinets is written as the whole composition flattened.
std::optional<CommandEnd> SaveCabinetGroupCommand(CabinetCommandContext& c, std::string_view text)
{
    std::unique_ptr<CGuiGroup> temporary;
    CGuiGroup* group = nullptr;
    if (irr::scene::ISceneNode* model = SelectedPlainModel(c)) {
        temporary = WrapModel(*model, true);
        group = temporary.get();
    } else {
        group = c.SelectedGroup();
    }
    if (!group) {
        Tell("请先选择物体。");
        return CommandEnd::Refused;
    }
    std::string path(text);
    if (path.empty()) {
        const std::optional<std::string> folder = GroupLibraryFolder(group->GoodsType);
        if (!folder) {
            Tell("文件保存失败。", "操作提示");
            return std::nullopt;
        }
        (void)platform::fs::CreateFolder(*folder);
        std::optional<std::string> chosen = AskSavePath("柜组文件(*.xml)|*.xml", *folder, group->placement.ObjectName,
                                                     SavedBeside::Picture);
        if (!chosen)
            return CommandEnd::Refused;
        path = std::move(*chosen);
    }
    std::unique_ptr<CGuiGroup> flat;
    if (group->IsCabinetBodyMember() && group->parent->ChildCount() > 1) {
        c.cabinet.Realiser().SyncPartMaterialsFromNodes(*group->parent);
        flat = group->parent->MakeFlatCopy();
    } else {
        c.cabinet.Realiser().SyncPartMaterialsFromNodes(*group);
    }
    if (!SaveXml(flat ? *flat : *group, path)) {
        Tell("文件保存失败。", "操作提示");
        return std::nullopt;
    }
    SaveViewJpeg(c, PicturePathBeside(path));
    Tell("文件保存成功。", "操作提示");
    return CommandEnd::NoFrame;
}

// 5182: the cabinets of the selected wall, or of the selected group's wall, room (a ceiling)
// or composition, at the text's path.
bool CabinetsXmlCommand(CabinetCommandContext& c, std::string_view path)
{
    if (irr::scene::ISceneNode* node = c.selection.node; node && quvavr::GetNodeKind(node) == NodeKindWall) {
        (void)ExportWallCabinetsXml(c, node, path);
        return true;
    }
    CGuiGroup* group = c.SelectedGroup();
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    if (!composition) {
        Tell("请先选择柜体或所在墙面");
        return false;
    }
    if (composition->GoodsType == "吊顶") {
        const ObjectPlacement& p = composition->placement;
        const irr::core::vector3df centre = PlanToScene(p.PositionX + p.SizeX / 2, p.PositionY + p.SizeY / 2, p.PositionZ);
        if (irr::scene::ISceneNode* floor = c.host.MakeBuild().services.FindFloorUnderPoint(centre))
            (void)ExportRoomCabinetsXml(c, floor, path, "吊顶");
        else
            (void)composition->SaveXml(path);
    } else if (composition->wallNode) {
        (void)ExportWallCabinetsXml(c, composition->wallNode, path);
    } else {
        c.cabinet.Realiser().SyncPartMaterialsFromNodes(*composition);
        (void)composition->SaveXml(path);
    }
    return true;
}

// 5189: the scene's compositions with the goods of a seller, for the sales file.
void SalesComposeCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string path = PathOrRecordValue(text, "XmlFile", true);
    const std::string seller = PathOrRecordValue(text, "SalesName", false);
    const std::string rooms = ListRoomNames(c);
    (void)ExportSceneCompose(c.cabinet.Model(), path, ReportPartsCount(c.session.document, seller), rooms);
}

}  // namespace

std::span<const CabinetCommandRow> CabinetLibraryRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandSaveModule, Answers<SaveModuleCommand>, CommandEnd::Frame},
        {protocol::CommandSaveWholeCabinet, Answers<SaveWholeCabinetCommand>, CommandEnd::Frame},
        {protocol::CommandSaveCabinetGroup, Answers<SaveCabinetGroupCommand>, CommandEnd::NoFrame},
        {protocol::CommandCabinetsXml, MayRefuse<CabinetsXmlCommand>, CommandEnd::NoFrame},
        {protocol::CommandSalesCompose, Runs<SalesComposeCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
