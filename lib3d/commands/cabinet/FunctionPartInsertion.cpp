// The kind rules of a function part dropped on a cabinet. Lengths are mm in the composition's
// frame: x from the left, y from the back, z up.
#include "lib3d/commands/cabinet/FunctionPartInsertion.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The fallback is returned whenever the group reports no value, whatever the local may hold by
// then.
double VarOrDefault(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

// The composition takes ownership here. The caller's pointer is empty afterwards, so callers go on
// with the returned reference.
CGuiGroup& Attach(CComposeGroup& composition, std::unique_ptr<CGuiGroup> group)
{
    return *composition.AddChild(std::move(group));
}

// A lintel dropped on a wall board stands right of it, flush with its top.
bool PlaceLintelBesideWallBoard(CabinetCommandContext& c, CComposeGroup& composition, const CGuiGroup& wallBoard,
                                std::unique_ptr<CGuiGroup> lintel)
{
    ObjectPlacement& p = lintel->placement;
    const ObjectPlacement& w = wallBoard.placement;
    p.PositionX = w.PositionX + w.SizeX;
    p.PositionY = 0.0;
    // Equal tops: a wall board at z 0 and 2400 high puts a 300 high lintel at 2100.
    p.PositionZ = w.PositionZ + w.SizeZ - p.SizeZ;
    p.SizeY = composition.placement.SizeY;
    // SizeY above gives the depth as a number now; these texts keep the lintel at the back and as
    // deep as the composition whenever the formulas are evaluated again.
    lintel->fy = "0";
    lintel->fsy = "D";
    CGuiGroup& placed = Attach(composition, std::move(lintel));
    ApplyCompositionMaterial(composition, placed);
    placed.EvaluateFormulas();
    CabinetRealiser& realiser = c.cabinet.Realiser();
    (void)realiser.RealiseCabinetGroup(placed, true);
    (void)FitGroupToBay(realiser, placed);
    return true;
}

// An internal fitting must fit the back panel it was dropped on (50 mm to spare) and the
// composition's depth; the message when it does not, "" when it does.
std::string FittingMismatch(CabinetCommandContext& c, const CComposeGroup& composition, const CGuiGroup& fitting,
                            const FunctionPartDrop& drop)
{
    // The width is checked just when the picked node carries this name and a part is found for it;
    // a drop on another node goes straight to the depth check.
    if (drop.picked && std::string_view(drop.picked->getName()) == "示例坊背板") {
        const CCabinetPart* back = c.cabinet.Realiser().FindPartOfNode(drop.picked);
        // A fitting of 560 on a panel of 500 is refused, one of 550 passes. A fitting narrower
        // than the panel gives a negative difference and passes as well.
        if (back && fitting.placement.SizeX - back->placement.SizeX > 50.0)
            return "宽度尺寸不匹配。";
    }
    // With all three variables missing, 60 + 18 + 36 = 114 mm are added to the fitting's depth. In
    // a composition 600 deep a fitting of 480 needs 594 and fits, one of 490 needs 604 and does
    // not.
    const double needed = VarOrDefault(composition, "GD", 60.0) + fitting.placement.SizeY + VarOrDefault(composition, "TT", 18.0) +
                          VarOrDefault(composition, "BD", 36.0);
    return needed > composition.placement.SizeY ? "深度尺寸不匹配。" : "";
}

// New feet replace the old ones at every corner.
bool ReplaceFeet(CabinetCommandContext& c, CComposeGroup& composition, std::unique_ptr<CGuiGroup> feet)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    // The old feet are gathered into a list of their own first, because deleting them changes the
    // children being searched. The pointers are dead after the loop.
    std::vector<CGuiGroup*> old;
    composition.CollectFeet(old);
    for (CGuiGroup* foot : old)
        realiser.DeleteCabinetGroup(*foot);
    composition.DropToFloor();
    // Taken after the old feet are gone and before the new ones come: the children from this index
    // on are the ones PlaceFeet adds, and they are realised one by one below.
    const std::size_t first = composition.ChildCount();
    (void)composition.PlaceFeet(std::move(feet));
    for (std::size_t i = first; i < composition.ChildCount(); ++i)
        if (CGuiGroup* foot = AsGroup(composition.Child(i)))
            (void)realiser.RealiseCabinetGroup(*foot, true);
    // Evaluated once the new feet are in place; the nodes are then moved to the resulting
    // positions.
    composition.EvaluateFormulas();
    realiser.UpdateGroupNodeTransforms(composition);
    return true;
}

// The outer side board a column may take: a copy of the body's side board on its outer face.
void AddOuterSideBoard(CComposeGroup& composition, const CGuiGroup& column, bool right)
{
    // The cabinet body is expected to be the composition's first child. Without it, or without a
    // side board of the wanted name in it, no outer board is added.
    CGuiGroup* body = composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr;
    const CCabinetPart* side = body ? body->FindPartByName(right ? "右侧板" : "左侧板") : nullptr;
    if (!side)
        return;
    std::unique_ptr<CCabinetPart> outer = side->Clone();
    const double columnWidth = column.placement.SizeX;
    const double sideWidth = side->placement.SizeX;
    if (right) {
        // The outer board ends flush with the column's outer face. With a composition 1000 wide, a
        // column of 50 and side boards of 18 it starts at 1014 and ends at 1032, where a column
        // placed at W-TR ends too. The formula says the same with TR for the board's thickness, so
        // it follows a change of width.
        outer->placement.PositionX = composition.placement.SizeX + columnWidth - 2 * sideWidth;
        outer->fx = "W+" + NumberToText(columnWidth) + "-2*TR";
    } else {
        // On the left the column reaches past the side board by its width less that board: with 50
        // and 18 the outer board starts 32 further left. That does not depend on the composition's
        // width, so no formula is left on it.
        outer->placement.PositionX = side->placement.PositionX - (columnWidth - sideWidth);
        outer->fx.clear();
    }
    (void)body->AddChildToScene(std::move(outer));
}

// A side column goes to the nearer side; one already there gives the new one its place and
// variables and goes.
bool PlaceSideColumn(CabinetCommandContext& c, CComposeGroup& composition, std::unique_ptr<CGuiGroup> column,
                     const FunctionPartDrop& drop)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    column->MoveType = -1;
    // A hit exactly in the middle counts as left.
    const bool right = WorldToGroupFrame(composition, drop.hit).x > composition.placement.SizeX / 2;
    CGuiGroup* old = right ? composition.FindRightSideColumn() : composition.FindLeftSideColumn();
    if (old) {
        column->fx = old->fx;
        column->fy = old->fy;
        column->fz = old->fz;
        column->fsx = old->fsx;
        column->fsy = old->fsy;
        column->fsz = old->fsz;
        const ObjectPlacement& o = old->placement;
        ObjectPlacement& p = column->placement;
        p.PositionX = o.PositionX;
        p.PositionY = o.PositionY;
        p.PositionZ = o.PositionZ;
        p.SizeX = o.SizeX;
        p.SizeY = o.SizeY;
        p.SizeZ = o.SizeZ;
        // The old column's variables replace those of the new template altogether. They are then
        // evaluated against the composition's variables, so the values match its present size.
        column->variables = old->variables;
        for (TemplateVar& var : column->variables)
            (void)EvaluateFormula(var.Exp, composition.variables, var.Value);
        // Deleted last, since the formulas, placement and variables above are read from it.
        realiser.DeleteCabinetGroup(*old);
    } else {
        // A first column keeps its own width, so W gets no expression; the other names take the
        // composition's variable of the same name.
        column->SetVarExp("W", "");
        column->SetVarExp("H", "H");
        column->SetVarExp("TH", "TH");
        column->SetVarExp("DH", "DH");
        column->SetVarExp("TT", "TT");
        // The column overlaps the side board by that board's thickness instead of standing beside
        // it. A left column of 50 with TL 18 starts at -32 and ends at 18, the side board's inner
        // face.
        column->fx = right ? "W-TR" : "TL-" + NumberToText(column->placement.SizeX);
        column->fy = composition.GroupType != 0 ? "D-TT" : "D";
        column->fz = "0";
        column->fsx.clear();
        column->fsz = "H";
        // Asked for a first column alone; a replacement takes over the old place without a
        // question.
        if (ui::MessageBox("是否加外侧板？", "提示", ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            AddOuterSideBoard(composition, *column, right);
    }
    // In a corner cabinet the column's children are turned, not the column itself. The name
    // decides the angle, with 180 degrees when it tells neither side.
    if (composition.GoodsType == "转角柜") {
        double turn = 180.0;
        if (Contains(composition.placement.ObjectName, "左转角"))
            turn = 135.0;
        if (Contains(composition.placement.ObjectName, "右转角"))
            turn = 225.0;
        for (std::size_t i = 0; i < column->ChildCount(); ++i)
            column->Child(i)->placement.RotationZ = turn;
    }
    CGuiGroup& placed = Attach(composition, std::move(column));
    ApplyCompositionMaterial(composition, placed);
    (void)realiser.RealiseCabinetGroup(placed, true);
    // A first column on a composition of GroupType 0 has the whole composition evaluated and its
    // nodes moved. A replacement took over the old one's formulas and place, so this is left out.
    if (composition.GroupType == 0 && !old) {
        composition.EvaluateFormulas();
        realiser.UpdateGroupNodeTransforms(composition);
    }
    return true;
}

bool IsHostPlacedDoorKind(std::string_view kind)
{
    return kind == "掩门" || kind == "上翻门" || kind == "下翻门";
}

// Doors are placed by the host: it is told the composition's registry id, the drop point and the
// template, and the new group goes.
bool AskHostToPlaceDoor(CabinetCommandContext& c, CComposeGroup& composition, std::unique_ptr<CGuiGroup> door,
                        std::string_view path, const FunctionPartDrop& drop)
{
    // The host gets the path and not this group, so the loaded template is freed before anything
    // else.
    door.reset();
    // The boards themselves are not used: what counts is whether any stands around the drop point.
    // With none the host is not asked.
    std::vector<irr::scene::ISceneNode*> boards;
    if (ProbeBayBoards(c.cabinet.Realiser(), drop.drop, composition, boards, nullptr) == 0)
        return false;
    namespace number = platform::text;
    const std::string at = "&xpos=" + number::FormatG(drop.drop.X) + "&ypos=" + number::FormatG(drop.drop.Y) +
                           "&zpos=" + number::FormatG(drop.drop.Z);
    const std::string event = protocol::HostEventText(protocol::HostEvent::NewPivotDoor, "GuiNode", PartNodeIDText(composition));
    // The command is posted, so true means that the request went out, not that a door already
    // stands there.
    c.session.PostHostCommand(event + at + "&XmlFile=" + std::string(path));
    return true;
}

// A finishing panel covers the nearer end of the composition, replacing the one there.
bool PlaceFinishingPanel(CabinetCommandContext& c, CComposeGroup& composition, std::unique_ptr<CGuiGroup> panel,
                         const FunctionPartDrop& drop)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    const ObjectPlacement& size = composition.placement;
    // A hit exactly in the middle goes to the right end, unlike a side column, which goes left.
    const bool left = size.SizeX / 2 > WorldToGroupFrame(composition, drop.hit).x;
    if (CGuiGroup* old = left ? composition.FindLeftEndPanel(nullptr) : composition.FindRightEndPanel(nullptr))
        realiser.DeleteCabinetGroup(*old);
    ObjectPlacement& p = panel->placement;
    if (left) {
        p.PositionX = p.PositionY = p.PositionZ = 0.0;
        p.RotationZ = 90.0;
    } else {
        // The right panel starts at the opposite corner of the end, at full width and depth, and
        // is turned half a circle further than the left one, so that it covers the same depth from
        // front to back. W and D keep it there when the composition changes size.
        p.PositionX = size.SizeX;
        p.PositionY = size.SizeY;
        p.PositionZ = 0.0;
        panel->fx = "W";
        panel->fy = "D";
        p.RotationZ = 270.0;
    }
    panel->fsx = "D";
    panel->fsz = "H";
    panel->SetVarExp("H", "H");
    panel->SetVarValue("H", size.SizeZ);
    // The panel stands turned, so its own width runs along the composition's depth: on a cabinet
    // 600 deep and 2400 high it becomes 600 wide and 2400 high.
    panel->SetVarExp("W", "D");
    panel->SetVarValue("W", size.SizeY);
    p.SizeX = size.SizeY;
    p.SizeZ = size.SizeZ;
    CGuiGroup& placed = Attach(composition, std::move(panel));
    ApplyCompositionMaterial(composition, placed);
    placed.EvaluateFormulas();
    (void)realiser.RealiseCabinetGroup(placed, true);
    realiser.RefreshGroupNodes(placed);
    return true;
}

// The new part of the target's own kind takes its place, formulas and size; the target goes.
bool ReplaceTarget(CabinetCommandContext& c, CComposeGroup& composition, CGuiGroup& target,
                   std::unique_ptr<CGuiGroup> group)
{
    // Asked before anything is touched. When declined, the new group is destroyed with its pointer
    // and the target stays.
    if (ui::MessageBox("是否替换现有物体？", "软件提示", ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return false;
    const ObjectPlacement& t = target.placement;
    ObjectPlacement& p = group->placement;
    p.PositionX = t.PositionX;
    p.PositionY = t.PositionY;
    p.PositionZ = t.PositionZ;
    group->fx = target.fx;
    group->fy = target.fy;
    group->fz = target.fz;
    group->fsx = target.fsx;
    group->fsy = target.fsy;
    group->fsz = target.fsz;
    // Rail and covers are carried over if both the old and the new group are drawers.
    auto* drawer = dynamic_cast<CDrawerUnit*>(group.get());
    if (const auto* old = dynamic_cast<const CDrawerUnit*>(&target); drawer && old) {
        drawer->Rail = old->Rail;
        drawer->CoverUp = old->CoverUp;
        drawer->CoverDown = old->CoverDown;
        drawer->CoverLeft = old->CoverLeft;
        drawer->CoverRight = old->CoverRight;
    }
    // Copied by value because the target, and the placement `t` refers to, is gone after the next
    // line.
    const double width = t.SizeX, height = t.SizeZ, depth = t.SizeY;
    c.cabinet.Realiser().DeleteCabinetGroup(target);
    CGuiGroup& placed = Attach(composition, std::move(group));
    // The order of the arguments is width, height, depth, not the x, y, z order of the placement.
    placed.SetSizeVariables(width, height, depth);
    if (placed.GoodsType == "护墙板") {
        ApplyCompositionMaterial(composition, placed);
        (void)placed.AddToScene();
        return true;
    }
    // Passing true has a replaced drawer lay out its racks for the rail and covers it took over.
    RealiseFunctionPart(c, composition, placed, true);
    return true;
}

bool TakesFunctionParts(std::string_view targetKind, std::string_view kind)
{
    static constexpr std::array<std::string_view, 7> kHosts = {"柜体", "层板", "中横板", "中竖板",
                                                               "中背板", "中侧板", "框式板"};
    return targetKind == kind || std::find(kHosts.begin(), kHosts.end(), targetKind) != kHosts.end();
}

}  // namespace

// The rules run from the special to the general, and the first that matches takes the new group.
// Until one does, the group belongs to this function, so returning early destroys it and leaves
// the composition alone.
bool InsertCabinetPart(CabinetCommandContext& c, CGuiGroup& target, std::string_view path, const FunctionPartDrop& drop)
{
    auto* composition = dynamic_cast<CComposeGroup*>(target.parent);
    if (!composition)
        return false;
    std::unique_ptr<CGuiGroup> group = LoadSingleGroup(path);
    if (!group)
        return false;
    group->GroupType = 1;
    group->TemplateFile = std::string(path);
    // A copy, because GoodsType may be renamed below and the group is moved away; later tests on
    // `kind` see the kind as loaded.
    const std::string kind = group->GoodsType;

    if (kind == "楣板" && target.GoodsType == "墙板")
        return PlaceLintelBesideWallBoard(c, *composition, target, std::move(group));
    if (Contains(path, "内配件", 1)) {
        // SetDepthFormulas reads this mark later and leaves the fitting's own depth alone.
        group->placement.SpareText = "内配件";
        if (const std::string mismatch = FittingMismatch(c, *composition, *group, drop); !mismatch.empty()) {
            group.reset();
            (void)ui::MessageBox(mismatch, "提示", ui::Buttons::Ok);
            return false;
        }
    }
    // Feet and side columns belong to the composition as a whole, so they are handled before the
    // target's kind is tested.
    if (kind == "柜脚")
        return ReplaceFeet(c, *composition, std::move(group));
    if (kind == "侧饰柱")
        return PlaceSideColumn(c, *composition, std::move(group), drop);

    // Renamed so that a wall board dropped on this kind counts as the same kind and replaces it
    // below.
    if (kind == "墙板" && target.GoodsType == "护墙板")
        group->GoodsType = "护墙板";
    if (!TakesFunctionParts(target.GoodsType, group->GoodsType))
        return false;
    // Stands before the door rule: a door dropped on a door of its own kind replaces it here, and
    // the host is not involved.
    if (target.GoodsType == group->GoodsType)
        return ReplaceTarget(c, *composition, target, std::move(group));
    if (IsHostPlacedDoorKind(kind))
        return AskHostToPlaceDoor(c, *composition, std::move(group), path, drop);
    if (kind == "见光板")
        return PlaceFinishingPanel(c, *composition, std::move(group), drop);
    // The group joins the composition before it has a place; the bay placement removes it again
    // when it finds no bay.
    CGuiGroup& attached = Attach(*composition, std::move(group));
    return PlaceFunctionPartInBay(c, *composition, attached, drop);
}

}  // namespace lib3d
