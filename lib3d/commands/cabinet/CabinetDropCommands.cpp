// Cabinet commands for templates dropped at the cursor: a whole composition on a wall or on a
// base cabinet, a saved cabinet standing at the cursor or taken into a bay as a module, a
// module into the bay under the cursor, a wine rack, frame board or slot board into the cabinet
// under the cursor, and boards laid out over an opening from a layout template.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/BayModules.h"
#include "lib3d/cabinet/realise/BoardLayouts.h"
#include "lib3d/cabinet/realise/FrameAndSlotBoards.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/realise/WineRackPlacement.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTypes.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <memory>

namespace lib3d {

namespace {

// The composition of the picked node's cabinet group; null when the node is no listed cabinet's.
CComposeGroup* CompositionOfNode(CabinetCommandContext& c, const irr::scene::ISceneNode* node)
{
    CGuiGroup* group = c.cabinet.Realiser().FindCabinetGroupOfNode(node);
    return group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
}

// The hit point moved `distance` scene units off the hit face.
irr::core::vector3df OffTheFace(const CabinetPick& pick, float distance)
{
    irr::core::vector3df normal = pick.normal;
    if (normal.getLength() != 0.0f)
        normal.normalize();
    return pick.hit + normal * distance;
}

// The new composition standing on the base: sized by it, in its material and turn, on it or
// beside it for an arc cabinet.
void StandOnBase(CComposeGroup& composition, const CComposeGroup& base)
{
    const ObjectPlacement& b = base.placement;
    if (composition.GoodsType == "顶柜")
        composition.SetVarValue("W", b.SizeX);
    else
        composition.SetVarValue("H", b.SizeZ);
    composition.SetVarValue("D", b.SizeY);
    composition.material = base.material;
    composition.EvaluateFormulas();
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        composition.Child(i)->SetMaterial(base.material, false);

    ObjectPlacement& p = composition.placement;
    const std::string& name = p.ObjectName;
    const bool arc = Contains(composition.GoodsType, "圆弧柜");
    Vec3d at{b.PositionX, b.PositionY, b.PositionZ + b.SizeZ};
    if (arc && Contains(name, "左圆弧"))
        at = SceneToPlan(GroupFrameToWorld(base, {-p.SizeX, 0, 0}));
    else if (arc && Contains(name, "右圆弧"))
        at = SceneToPlan(GroupFrameToWorld(base, {b.SizeX, 0, 0}));
    p.PositionX = at.x;
    p.PositionY = at.y;
    p.PositionZ = at.z;
    composition.wallNode = base.wallNode;
    p.RotationZ = b.RotationZ;
}

// 5157: a whole composition on the picked wall or base cabinet; on a wall it is kept between
// the wall's ends.
bool DropCompositionCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& path)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    irr::scene::ISceneNode* wall = quvavr::GetNodeKind(pick.node) == NodeKindWall ? pick.node : nullptr;
    CComposeGroup* base = wall ? nullptr : CompositionOfNode(c, pick.node);
    if (!wall && !base) {
        (void)platform::ui::MessageBox("请将柜体拖拽到墙面或对应的下柜。", "软件提示");
        return false;
    }
    auto composition = std::make_unique<CComposeGroup>();
    if (!composition->LoadXml(path)) {
        c.session.window->RenderFrame();
        return true;
    }
    if (base) {
        StandOnBase(*composition, *base);
    } else {
        composition->EvaluateFormulas();
        composition->wallNode = wall;
        irr::core::vector3df at = pick.hit;
        // Dropped on a wall, a cabinet stands on the wall's base; a top cabinet where it was put.
        if (composition->GoodsType != "顶柜")
            at.Y = wall->getAbsolutePosition().Y;
        const Vec3d plan = SceneToPlan(at);
        ObjectPlacement& p = composition->placement;
        p.PositionX = plan.x;
        p.PositionY = plan.y;
        p.PositionZ = plan.z;
        p.RotationZ = wall->getRotation().Y + 180.0;
        KeepWithinWallEnds(realiser, *composition);
    }
    const double rotation = composition->placement.RotationZ;
    // Listed first: only a listed composition's groups are cabinets of the scene.
    CabinetLists& lists = realiser.Lists();
    lists.compositions.push_back(std::move(composition));
    CComposeGroup& placed = *lists.compositions.back();
    if (realiser.RealiseComposition(placed, true) == 0) {
        (void)realiser.DeleteComposition(placed, false);
        return false;
    }
    realiser.RotateGroupNodes(placed, rotation);
    placed.TempleName = GetFileBaseName(path);
    c.session.window->RenderFrame();
    return true;
}

// 5175: a module file's groups into the bay under the cursor, 10 mm inside the face hit.
bool DropModuleCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& path)
{
    CGuiGroup* group = c.cabinet.Realiser().FindCabinetGroupOfNode(pick.node);
    if (!group || !dynamic_cast<CComposeGroup*>(group->parent))
        return false;
    return LoadModuleIntoBay(c, *group, path, OffTheFace(pick, 0.1f));
}

// Whether a point of a composition's frame lies strictly inside its box.
bool InsideBox(const CComposeGroup& composition, const Vec3d& point)
{
    const ObjectPlacement& p = composition.placement;
    return 0 < point.z && point.z < p.SizeZ && 0 < point.x && point.x < p.SizeX && 0 < point.y && point.y < p.SizeY;
}

// A curtain or doorway casing dropped on a door or window faces out of it; a bay-window
// curtain and a casing take the opening's size. The rotation it then has.
double FitToOpening(CComposeGroup& composition, const irr::scene::ISceneNode& opening, double rotation)
{
    const irr::core::vector3df size = GetNodeSize(opening);  // width, depth, height in mm
    ObjectPlacement& p = composition.placement;
    if (composition.GoodsType == "窗帘") {
        if (Contains(p.ObjectName, "外飘")) {
            composition.SetSizeVariables(size.X - 100, size.Z - 100, size.Y - 100);
            p.PositionZ = protocol::SceneToMm<double>(opening.getAbsolutePosition().Y) + 50;
        }
        return rotation + 180;
    }
    if (composition.GoodsType == "哑口套") {
        composition.SetSizeVariables(size.X, size.Z, size.Y);
        irr::core::matrix4 frame;
        frame.setRotationDegrees(opening.getRotation());
        frame.setTranslation(opening.getAbsolutePosition());
        irr::core::vector3df corner(-protocol::MmToScene(size.X) / 2, 0, -protocol::MmToScene(size.Y) / 2);
        frame.transformVect(corner);
        const Vec3d at = SceneToPlan(corner);
        p.PositionX = at.x;
        p.PositionY = at.y;
        p.PositionZ = at.z;
        return rotation + 180;
    }
    return rotation;
}

// 5185: a saved cabinet. Over the inside of a cabinet the user may take it as a module of the
// bay hit; otherwise it stands at the hit point as a composition of its own, on the floor unless
// the drop option keeps the height, and between the ends of a wall it was dropped on.
std::optional<CommandEnd> DropSavedCabinetCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& path)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    irr::scene::ISceneNode* wall = quvavr::GetNodeKind(pick.node) == NodeKindWall ? pick.node : nullptr;
    CGuiGroup* picked = wall ? nullptr : realiser.FindCabinetGroupOfNode(pick.node);
    CComposeGroup* base = picked ? dynamic_cast<CComposeGroup*>(picked->parent) : nullptr;
    namespace ui = platform::ui;
    if (base && base->GoodsType != "窗帘" && InsideBox(*base, WorldToGroupFrame(*base, pick.hit))
        && ui::MessageBox("是否以模组方式调入？", "软件提示", ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        return LoadCompositionIntoBay(c, *picked, OffTheFace(pick, 0.1f), path) ? CommandEnd::Frame
                                                                                 : CommandEnd::Refused;
    irr::core::vector3df hit = pick.hit;
    if (!c.dropOption5014)
        hit.Y = 0;
    auto composition = std::make_unique<CComposeGroup>();
    if (!composition->LoadXml(path))
        return CommandEnd::Frame;
    const Vec3d plan = SceneToPlan(hit);
    ObjectPlacement& p = composition->placement;
    p.PositionX = plan.x;
    p.PositionY = plan.y;
    p.PositionZ = plan.z;
    double rotation = pick.node->getRotation().Y;
    if (wall)
        rotation += 180;
    else if (base)
        rotation = base->placement.RotationZ;
    else if (quvavr::GetNodeKind(pick.node) == NodeKindOpening)
        rotation = FitToOpening(*composition, *pick.node, rotation);
    p.RotationZ = rotation;
    composition->wallNode = wall;
    KeepWithinWallEnds(realiser, *composition);
    // Listed first: only a listed composition's groups are cabinets of the scene.
    CabinetLists& lists = realiser.Lists();
    lists.compositions.push_back(std::move(composition));
    CComposeGroup& placed = *lists.compositions.back();
    if (realiser.RealiseComposition(placed, true) == 0) {
        (void)realiser.DeleteComposition(placed, false);
        return CommandEnd::Refused;
    }
    placed.TempleName = GetFileBaseName(path);
    c.session.window->RenderFrame();
    return CommandEnd::NoFrame;
}

// 5196: a wine rack, frame board or slot board into the cabinet under the cursor.
std::optional<CommandEnd> DropRackOrBoardCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& path)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* group = realiser.FindCabinetGroupOfNode(pick.node);
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    if (!composition)
        return CommandEnd::Refused;
    const irr::core::vector3df point = OffTheFace(pick, 0.01f);
    const std::string kind = PeekSingleGroupType(path);
    bool done = false;
    if (kind == "酒格架") {
        // A rack dropped on a rack takes its place.
        if (group->GoodsType == kind)
            realiser.DeleteCabinetGroup(*group);
        done = PlaceWineRackInBay(realiser, *composition, point, path);
    } else if (kind == "框式板" || kind == "槽式板") {
        CCabinetPart* part = realiser.FindPartOfNode(pick.node);
        done = part && (kind == "框式板" ? PlaceFrameBoard(realiser, *part, point, path)
                                         : ConvertBoardToSlotBoard(realiser, *part, path));
    } else {
        return std::nullopt;
    }
    return done ? std::nullopt : std::optional(CommandEnd::Refused);
}

// 5180: the composition named by its registry id in `GuiNode`; an id of no listed composition
// is refused.
bool BoardLayoutCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string file = GetRecordValue("XmlFile", text);
    const int id = platform::text::ParseInt(GetRecordValue("GuiNode", text));
    if (file.empty() || id <= 0)
        return false;
    CabinetRealiser& realiser = c.cabinet.Realiser();
    auto* composition =
        dynamic_cast<CComposeGroup*>(FindPartByNodeID(realiser.Model(), NodeID{static_cast<std::uint32_t>(id)}));
    if (!composition || realiser.Lists().FindCompositionIndex(composition) < 0)
        return false;
    std::string cover = GetRecordValue("CoverType", text);
    std::replace(cover.begin(), cover.end(), ',', '&');
    const std::string count = GetRecordValue("CountType", text);
    if (GetRecordValue("FindType", text) == "1") {
        std::vector<irr::scene::ISceneNode*> boards;
        for (irr::scene::ISceneNode* node : realiser.Host().Document().nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindCabinetBoard)
                boards.push_back(node);
        return LayoutBoardOverCabinet(realiser, *composition, boards, file, cover, count);
    }
    const auto number = [text](std::string_view key) {
        return static_cast<float>(platform::text::ParseDouble(GetRecordValue(key, text)));
    };
    return LayoutBoardAtPoint(realiser, *composition, {number("xpos"), number("ypos"), number("zpos")}, file, cover,
                              count);
}

}  // namespace

std::span<const CabinetCommandRow> DropCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandDropComposition, OnPickedNode<DropCompositionCommand>, CommandEnd::NoFrame},
        {protocol::CommandDropRackOrBoard, OnPickedNode<DropRackOrBoardCommand>, CommandEnd::Frame},
        {protocol::CommandBoardLayout, MayRefuse<BoardLayoutCommand>, CommandEnd::Frame},
        {protocol::CommandDropModule, OnPickedNode<DropModuleCommand>, CommandEnd::Frame},
        {protocol::CommandDropSavedCabinet, OnPickedNode<DropSavedCabinetCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
