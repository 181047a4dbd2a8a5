// Trims on a cabinet: caps on column edgings, and corner lines, column edgings and board edgings
// from trim templates.
#include "lib3d/commands/cabinet/CabinetOperations.h"

#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/templates/TrimProfiles.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/ui/MessageBox.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <memory>
#include <optional>
#include <string>

namespace lib3d {

// Fits trims to the composition that is the parent of the picked group. AddColumnCap wraps a
// single model part in a new group at one end of a column edging; TrimCommand takes a group from a
// trim template and places it by its GoodsType. Both turn down a request before the composition is
// touched. Both then finish in the same order: the group joins its parent, takes the composition's
// material if that has an image, updates its variables and is realised. Many placements are held
// twice, as a number in mm and as a formula text, so the two are changed together.
bool AddColumnCap(CabinetCommandContext& c, const CabinetPick& pick, std::string_view text)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* edging = realiser.FindCabinetGroupOfNode(pick.node);
    auto* composition = edging ? dynamic_cast<CComposeGroup*>(edging->parent) : nullptr;
    if (!composition || edging->GoodsType != "柱包边")
        return false;
    const std::string name = GetRecordValue("name", text);
    const bool upper = name == "上柱头";
    // The half the edging's position falls in picks the side. In a composition 2000 wide, 999 is
    // left and 1000 is already right.
    const bool left = edging->placement.PositionX < composition->placement.SizeX / 2.0;
    const CGuiGroup* existing = left ? (upper ? composition->FindLeftUpperColumnCap() : composition->FindLeftLowerColumnCap())
                                     : (upper ? composition->FindRightUpperColumnCap()
                                              : composition->FindRightLowerColumnCap());
    // Each side and end holds one cap. A second is refused, whereas a new crown moulding replaces
    // the old one.
    if (existing)
        return false;

    auto part = std::make_unique<CModelPart>();
    ObjectPlacement& p = part->placement;
    p.SizeX = platform::text::ParseInt(GetRecordValue("width", text));
    // The record's length runs along Y, the depth, and its height along Z, so H and D below come
    // from SizeZ and SizeY.
    p.SizeY = platform::text::ParseInt(GetRecordValue("length", text));
    p.SizeZ = platform::text::ParseInt(GetRecordValue("height", text));
    p.RotationZ = platform::text::ParseDouble(GetRecordValue("angle", text));
    p.ObjectName = name;
    part->modelfile = GetRecordValue("modelfile", text);
    // A path that does not exist as given is tried once more with the program folder in front.
    if (!platform::fs::Exists(part->modelfile))
        part->modelfile = platform::fs::GetProgramFolder() + part->modelfile;
    if (!platform::fs::Exists(part->modelfile))
        return false;
    part->LinkCode = GetRecordValue("LinkCode", text);
    // The part stays at its group's origin; the group alone carries the position.
    part->fx = "0";
    part->fy = "0";
    part->fz = "0";

    auto cap = std::make_unique<CGuiGroup>();
    cap->GoodsType = "柱头";
    ObjectPlacement& g = cap->placement;
    g.ObjectName = name;
    g.SizeX = p.SizeX;
    g.SizeY = p.SizeY;
    g.SizeZ = p.SizeZ;
    cap->AddVar("W", "宽度", "", p.SizeX);
    cap->AddVar("H", "高度", "", p.SizeZ);
    cap->AddVar("D", "深度", "", p.SizeY);
    // Read only now, when modelfile holds the path that was found, and before the part is moved
    // into the group.
    cap->LinkCode = part->LinkCode.empty() ? ReadLinkCodeFile(part->modelfile) : part->LinkCode;
    const ObjectPlacement& e = edging->placement;
    g.PositionX = e.PositionX;
    // The cap starts where the edging's depth ends: an edging at Y 300 with a depth of 20 puts it
    // at 320.
    g.PositionY = e.PositionY + e.SizeY;
    // An upper cap has its base at the composition's full height, a lower one at the edging's own
    // foot.
    g.PositionZ = upper ? composition->placement.SizeZ : e.PositionZ;
    cap->fz = upper ? "H" : "";
    cap->fx = edging->fx;
    cap->GroupType = 2;
    static_cast<void>(cap->AddChild(std::move(part)));
    CGuiGroup& placed = *composition->AddChild(std::move(cap));
    if (!composition->material.imagefile.empty())
        placed.SetMaterial(composition->material, true);
    placed.UpdateVariables();
    static_cast<void>(realiser.RealiseCabinetGroup(placed, false));
    if (CGuiGroup* line = upper ? composition->FindCrownMoulding() : composition->FindSkirtingLine())
        realiser.UpdateGroupNodeTransforms(*line);
    return true;
}

namespace {

namespace ui = platform::ui;

// Null for an empty group or another kind of first child, so callers test the result.
CLoftPart* LoftOf(CGuiGroup& trim)
{
    return trim.ChildCount() > 0 ? dynamic_cast<CLoftPart*>(trim.Child(0)) : nullptr;
}

// A column edging (or the side column standing for it) raised onto a foot moulding `height` high.
void RaiseOntoMoulding(CabinetRealiser& realiser, CGuiGroup* column, double height)
{
    // Callers pass lookup results straight in, so a side without a column is simply skipped.
    if (!column)
        return;
    column->placement.PositionZ = height;
    column->fz = NumberToText(height);
    // The foot goes up and the height shrinks by the same amount, which keeps the top where it
    // was: with H 2400 and a moulding of 80, the column is 2320 high.
    column->fsz = "H-" + column->fz;
    column->SetVarExp("H", column->fsz);
    column->UpdateVariables();
    realiser.UpdateGroupNodeTransforms(*column);
}

// The height of the room's ceiling over the point, mm; none without a ceiling above it.
std::optional<double> CeilingHeightOver(CabinetCommandContext& c, const irr::core::vector3df& point)
{
    irr::scene::ISceneNode* ceiling = c.session.FindCeilingAbovePoint(point);
    if (!ceiling)
        return std::nullopt;
    // The underside of the ceiling, measured in the room; callers subtract the composition's
    // PositionZ to get a height inside it.
    return protocol::SceneToMm<double>(WorldBox(*ceiling).MinEdge.Y);
}

// "板包边" on a horizontal board or bar: along its top at its front; a board edging picked is
// replaced. False, after the message, on anything else.
bool PlaceBoardEdging(CabinetRealiser& realiser, CGuiGroup& trim, CGuiGroup& picked)
{
    const CCabinetPart* bar = picked.ChildCount() == 1 ? picked.Child(0) : nullptr;
    // Horizontal means the thickness exceeds neither other side: 800 x 300 x 18 passes, an upright
    // 18 x 300 x 2000 does not.
    const bool horizontal = bar && bar->placement.SizeZ <= bar->placement.SizeX &&
                            bar->placement.SizeZ <= bar->placement.SizeY;
    if (!picked.IsProfileBoardGroup() || !horizontal) {
        static_cast<void>(ui::MessageBox("层板收边必须附着到层板或横板。", "软件提示", ui::Buttons::Ok,
                                         ui::Icon::Information));
        return false;
    }
    ObjectPlacement& t = trim.placement;
    const ObjectPlacement& g = picked.placement;
    t.PositionX = g.PositionX;
    t.PositionY = g.PositionY;
    t.SizeX = g.SizeX;
    // The tops are flush: a board at 700, 18 thick, with a trim 40 high gives 678, so the trim
    // reaches below the board.
    t.PositionZ = g.PositionZ + g.SizeZ - t.SizeZ;
    trim.fx = picked.fx;
    const bool replacing = picked.GoodsType == "板包边";
    // A new edging goes past the board's depth, in the number and in the formula alike. A replaced
    // one already stood there, so its Y is taken as it is.
    if (!replacing) {
        t.PositionY = g.PositionY + bar->placement.SizeY;
        trim.fy = picked.fy + "+" + picked.fsy;
    } else {
        trim.fy = picked.fy;
    }
    trim.fsx = picked.fsx;
    trim.SetVarValue("W", g.SizeX);
    trim.SetVarExp("W", picked.fsx);
    // Deleted last, because g and bar refer into the picked group. After this the caller must not
    // use picked, and TrimCommand reads it again for corner lines only.
    if (replacing)
        realiser.DeleteCabinetGroup(picked);
    return true;
}

// Where a corner line stands: under the ceiling, on top of the panelling, or hung from a ceiling.
void SetCornerLineHeight(CabinetCommandContext& c, CGuiGroup& trim, CComposeGroup& composition,
                         const CGuiGroup& picked, const irr::core::vector3df& hit)
{
    CLoftPart* loft = LoftOf(trim);
    // Without a loft the type is -1, which matches no case below; past the test for 0 the loft is
    // therefore not null.
    const int posType = loft ? loft->PosType : -1;
    ObjectPlacement& t = trim.placement;
    const ObjectPlacement& p = composition.placement;
    if (picked.GoodsType == "柜体" && Contains(picked.placement.ObjectName, "示例坊")) {
        if (posType == 0) {
            if (const std::optional<double> ceiling = CeilingHeightOver(c, hit)) {
                // With a ceiling at 2800, a trim 100 high and a composition standing at 50, the
                // trim goes to 2650.
                t.PositionZ = *ceiling - t.SizeZ - p.PositionZ;
                trim.fz.clear();
            }
        }
        // This formula is set whatever the PosType, even after a ceiling height was found.
        if (Contains(t.ObjectName, "扣线"))
            trim.fz = "H-TH";
        return;
    }
    if (posType != 0)
        return;
    if (composition.GoodsType == "护墙板") {
        t.PositionZ = p.SizeZ - t.SizeZ;
    } else if (composition.GoodsType == "吊顶") {
        t.PositionZ = -t.SizeZ;
        loft->Side = 1;
    } else {
        const std::optional<double> ceiling = CeilingHeightOver(c, hit);
        // The ceiling matters only when it is too low for the trim to stand on top. For a
        // composition 2400 high at 0 and a trim of 100, a ceiling at 2500 changes nothing, while
        // one at 2450 brings the trim down to 2350.
        if (!ceiling || *ceiling >= p.SizeZ + t.SizeZ + p.PositionZ)
            return;
        t.PositionZ = *ceiling - p.PositionZ - t.SizeZ;
    }
    // Reached only with a height computed above; the template's formula is dropped so that it does
    // not compete with that number.
    trim.fz.clear();
}

// 5160.
bool TrimCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* picked = realiser.FindCabinetGroupOfNode(pick.node);
    auto* composition = picked ? dynamic_cast<CComposeGroup*>(picked->parent) : nullptr;
    if (!composition)
        return false;
    std::unique_ptr<CGuiGroup> trim = CreateTrimGroup(text, 0, "");
    if (!trim)
        return false;
    const bool cornerLine = trim->GoodsType == "角线";
    if (cornerLine) {
        // Asked before any old moulding is deleted, so cancelling leaves the composition as it
        // was.
        CCornerLineWrapDlg wrap;
        if (wrap.DoModal() != ui::ModalResult::Ok)
            return false;
        if (CLoftPart* loft = LoftOf(*trim)) {
            loft->PathType = wrap.wrapMode;
            loft->CareZhu = wrap.aroundColumn;
        }
    }
    const std::string& name = trim->placement.ObjectName;
    CGuiGroup* home = composition;
    if (cornerLine && name == "顶角线") {
        if (CGuiGroup* old = composition->FindCrownMoulding())
            realiser.DeleteCabinetGroup(*old);
    } else if (cornerLine && name == "贴脚线") {
        if (CGuiGroup* old = composition->FindSkirtingLine())
            realiser.DeleteCabinetGroup(*old);
        const double height = trim->placement.SizeZ;
        CGuiGroup* left = composition->FindLeftColumnEdging();
        CGuiGroup* right = composition->FindRightColumnEdging();
        // Each side prefers its edging and falls back on the side column.
        RaiseOntoMoulding(realiser, left ? left : composition->FindLeftSideColumn(), height);
        RaiseOntoMoulding(realiser, right ? right : composition->FindRightSideColumn(), height);
    } else if (trim->GoodsType == "柱包边") {
        PlaceColumnEdging(c, *trim, *picked, pick.node);
        if (trim->parent)
            home = trim->parent;
        const CGuiGroup* foot = composition->FindSkirtingLine();
        // An edging that would start inside the foot moulding is lifted to its top; one already
        // higher keeps its place.
        if (foot && trim->placement.PositionZ < foot->placement.SizeZ)
            trim->placement.PositionZ = foot->placement.SizeZ;
    } else if (trim->GoodsType == "板包边") {
        if (!PlaceBoardEdging(realiser, *trim, *picked))
            return false;
    }
    // The edging placement names where the trim belongs; it is appended there once.
    trim->parent = nullptr;
    CGuiGroup& placed = *home->AddChild(std::move(trim));
    if (!composition->material.imagefile.empty())
        placed.SetMaterial(composition->material, true);
    // Comes before the variables are updated and the nodes built, so both use the final height and
    // formula.
    if (cornerLine)
        SetCornerLineHeight(c, placed, *composition, *picked, pick.hit);
    placed.UpdateVariables();
    static_cast<void>(realiser.RealiseCabinetGroup(placed, false));
    const CLoftPart* loft = LoftOf(placed);
    if (cornerLine && loft && composition->GoodsType == "护墙板" && (loft->PosType == 0 || loft->PosType == 1)) {
        // The panelling's boards are fitted to the trim's height, then the whole composition's
        // nodes follow, since more than the new trim has moved.
        composition->FitWallBoardsToTrim(placed.placement.SizeZ, loft->PosType);
        realiser.UpdateGroupNodeTransforms(*composition);
    }
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> TrimCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandTrim, OnPickedNode<TrimCommand>, CommandEnd::Frame},
    };
    // The table is static, so the returned span stays valid after the call.
    return rows;
}

}  // namespace lib3d
