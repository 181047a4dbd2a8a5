// The composition's board operations on a whole wardrobe or panelling: wall boards fitted to a
// ceiling or trim, cut-backs round columns and beams, body panels split at gaps, filler boards
// against the walls and a panel cut into one piece per space.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/records/TextMatch.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

// Gathers panels from the composition's cabinets, then cuts, replaces, deletes or adds boards
// while the scene is kept in step. Most cutting operations start from ComposePanels, a list made
// before anything changes, so edits to the child lists do not disturb the walk. A panel's place in
// the composition is its cabinet's position plus its own. New boards go into the first cabinet
// with the composition's material, and a notched panel is swapped for its replacement at the same
// child index. For spaces, FindSpaceSideBoards feeds ListSpaceDividers, whose boards tell
// SplitPanelAtSpaces where to cut.
constexpr double kBoardThickness = 18.0;
constexpr std::string_view kBodyKind = "柜体";
constexpr std::string_view kClosingBoardName = "收口板";

// Null when the composition is empty or when its first child is not a group, so callers test the
// result before adding boards.
CGuiGroup* FirstCabinetOf(const CComposeGroup& composition)
{
    return composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr;
}

// A board of the first cabinet in the composition's material, put into the scene; null when
// the scene refused it (it is gone then).
CPanelPart* AddComposeBoard(const CComposeGroup& composition, CGuiGroup& cabinet, std::string_view name,
                            const Vec3d& size, const Vec3d& position)
{
    // Name and material are set before AddToScene, so the scene receives a finished board. The
    // position is handed on unchanged and therefore counts in the cabinet's frame.
    CPanelPart* board = cabinet.AddPanel(size.x, size.y, size.z, position.x, position.y, position.z);
    board->placement.ObjectName = std::string(name);
    board->material = composition.material;
    return board->AddToScene() ? board : nullptr;
}

// A part outside any scene needs no redraw and is passed over.
void RefreshComposeBoard(CCabinetPart& part)
{
    if (CabinetScene* scene = part.Scene())
        scene->SceneRefreshPart(part);
}

// Puts `replacement` in the panel's place in its group; the panel leaves the scene and is
// destroyed.
void ReplaceComposeBoard(CCabinetPart& panel, std::unique_ptr<CCabinetPart> replacement)
{
    // A panel that has no group, or is not found in it, stays as it is, and the replacement is
    // destroyed on return.
    CGuiGroup* group = panel.parent;
    const int index = group ? group->IndexOfChild(&panel) : -1;
    if (index < 0)
        return;
    // The old panel is held here until the function ends, because the scene still needs the object
    // to remove it.
    std::unique_ptr<CCabinetPart> old = group->ReplaceChildAt(static_cast<std::size_t>(index), std::move(replacement));
    CCabinetPart* added = group->Child(static_cast<std::size_t>(index));
    (void)added->AddToScene();
    if (CabinetScene* scene = old->Scene())
        scene->SceneDeletePart(*old);
}

// The pointer must not be used after this call. A part without a parent has no owner to ask and is
// left alone.
void DeleteComposeBoard(CCabinetPart& part)
{
    if (part.parent)
        part.parent->DeleteChild(&part);
}

// Every "panel" of every cabinet with that cabinet, in order.
struct ComposePanel {
    // The composition's direct child from which the panel was collected. Its position is what
    // turns panel coordinates into composition coordinates. Both pointers are borrowed.
    CGuiGroup* cabinet;
    CCabinetPart* panel;
};

// With bodiesOnly set, cabinets of another goods type are left out. The pointers stay usable only
// while their panels live, so a loop that deletes or replaces an entry moves straight on to the
// next one.
std::vector<ComposePanel> ComposePanels(const CComposeGroup& composition, bool bodiesOnly)
{
    std::vector<ComposePanel> found;
    std::vector<CCabinetPart*> parts;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(composition.Child(i));
        if (!cabinet || (bodiesOnly && cabinet->GoodsType != kBodyKind))
            continue;
        // Emptied for each cabinet, so a panel is paired only with the cabinet it was collected
        // from.
        parts.clear();
        cabinet->CollectParts(parts, "panel");
        for (CCabinetPart* part : parts)
            found.push_back({cabinet, part});
    }
    return found;
}

// Resetting a wall board: its height formula and its H expression go, its size is clamped.
void ResetWallBoard(CCabinetPart& child)
{
    // A height formula left in place would undo the new height at the next evaluation.
    child.fsz.clear();
    if (CGuiGroup* group = AsGroup(&child)) {
        group->SetVarExp("H", "");
        group->SetSizeClamped(child.placement.SizeX, child.placement.SizeZ, child.placement.SizeY);
    }
}

// Splits the panel at [x, x + width] of the composition; the right piece joins the panel's group.
bool SplitPanelAt(const ComposePanel& entry, double x, double width, bool copyMaterial)
{
    // With the cabinet at 600 and a gap at 1000 in the composition, the cut is asked for at 400.
    // The panel itself remains as the left piece, which is why it is refreshed at the end.
    CCabinetPart& panel = *entry.panel;
    // The cut is asked in the panel's own group's frame, not the composition's.
    std::unique_ptr<CCabinetPart> piece = panel.SplitBarAt(1, x - entry.cabinet->placement.PositionX, width);
    if (!piece)
        return false;
    if (copyMaterial)
        piece->material = panel.material;
    CGuiGroup* group = panel.parent;
    (void)group->AddChild(std::move(piece))->AddToScene();
    RefreshComposeBoard(panel);
    return true;
}

}  // namespace

// The meaning of size depends on the mode. In mode -1 it is the highest z allowed, counted from
// the same zero as the composition's own PositionZ; in mode 0 it is a distance down from the
// composition's top; in mode 1 it is a height above its bottom. Any other mode changes nothing.
void CComposeGroup::FitWallBoardsToTrim(double size, int mode)
{
    const double z0 = placement.PositionZ;
    if (mode == -1) {
        // The composition is lowered first, and its H variable follows. Standing at 100 with
        // height 2500 under a limit of 2400, it becomes 2300 high.
        if (placement.SizeZ + z0 > size) {
            placement.SizeZ = size - z0;
            SetVarValue("H", placement.SizeZ);
        }
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            CCabinetPart& c = *Child(i);
            const CGuiGroup* group = AsGroup(&c);
            ObjectPlacement& p = c.placement;
            const bool crownOrLintel = p.ObjectName == "顶角线" || (group && group->GoodsType == "楣板");
            // These pieces keep their height and slide down. At z0 0 and limit 2400, one 80 high
            // at 2350 moves to 2320.
            if (crownOrLintel && p.SizeZ + z0 + p.PositionZ > size)
                p.PositionZ = size - z0 - p.SizeZ;
            // An upper wall board keeps its bottom and loses height instead: from 1000 with height
            // 1500 under a limit of 2400, it becomes 1400 high.
            if (p.ObjectName == "上墙板" && p.SizeZ + z0 + p.PositionZ > size) {
                p.SizeZ = size - p.PositionZ - z0;
                ResetWallBoard(c);
            }
        }
    } else if (mode == 0) {
        const double height = placement.SizeZ;
        // Boards end 10 inside the strip that size takes off the top. With height 2400 and size
        // 100, top is 2310.
        const double top = height - (size - 10);
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            CCabinetPart& c = *Child(i);
            const CGuiGroup* group = AsGroup(&c);
            ObjectPlacement& p = c.placement;
            if (group && group->GoodsType == "楣板" && p.SizeZ + p.PositionZ > top) {
                // Puts the upper edge exactly at top: 2400 - 100 - 80 + 10 = 2230 for a piece 80
                // high, which then ends at 2310.
                p.PositionZ = height - size - p.SizeZ + 10;
            } else if (p.ObjectName == "上墙板" && p.SizeZ + p.PositionZ != top) {
                // The bottom stays and the height is set either way, so a board that is too short
                // grows as well. From 1000 up to 2310 it becomes 1310 high.
                p.SizeZ = height - size - p.PositionZ + 10;
                ResetWallBoard(c);
            }
        }
    } else if (mode == 1) {
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            CCabinetPart& c = *Child(i);
            ObjectPlacement& p = c.placement;
            // A board already standing at size - 10 has been fitted. Skipping it keeps a repeated
            // call from shortening it again.
            if (p.ObjectName != "下墙板" || p.PositionZ == size - 10)
                continue;
            p.PositionZ = size - 10;
            // Takes off what the bottom was raised by, for a board that stood at 0. With size 100,
            // a board 800 high now starts at 90 and is 710 high.
            p.SizeZ = p.SizeZ + 10 - size;
            // The z formula has to go too, or evaluation would put the board back at its old
            // level.
            c.fz.clear();
            ResetWallBoard(c);
        }
    }
}

// The column fills y from 0 to depth over the whole height, at the left end for side 0 and at the
// right end for side 1. Panels reaching into that footprint are cut back, then a board in front of
// the column and an upright beside it close the opening.
void CComposeGroup::EncloseColumn(int side, double width, double depth)
{
    // Only a left or right column has bounds; anything else would cut with none.
    if (side != 0 && side != 1)
        return;
    CGuiGroup* first = FirstCabinetOf(*this);
    const double w = placement.SizeX;
    const double lower = side == 0 ? 0.0 : w - width;
    const double upper = side == 0 ? width : w;
    for (const ComposePanel& entry : ComposePanels(*this, false)) {
        CCabinetPart& panel = *entry.panel;
        const double x = entry.cabinet->placement.PositionX + panel.placement.PositionX;
        const double y = entry.cabinet->placement.PositionY + panel.placement.PositionY;
        const double panelWidth = panel.placement.SizeX;
        // The comparisons are strict, so a panel that merely touches the column is not cut. For a
        // left column 300 wide, a panel starting at 300 stays whole.
        if (!(lower - panelWidth < x && x < upper && y < depth))
            continue;
        // How far the column reaches into the panel from that side. On the left, width 300 and a
        // panel at 18 give 282; on the right, with w 2000 and width 300, a panel from 1000 to 1900
        // gives 200.
        const double cut = side == 0 ? width - x : x + panelWidth - (w - width);
        if (cut <= 0) {
            DeleteComposeBoard(panel);
            continue;
        }
        // Without a replacement the panel keeps its place and only its scene display is refreshed.
        if (std::unique_ptr<CCabinetPart> notched = panel.NotchBoardForColumn(side, cut, depth - y)) {
            notched->AlignX = -1;
            ReplaceComposeBoard(panel, std::move(notched));
        } else {
            RefreshComposeBoard(panel);
        }
    }
    if (first) {
        const double h = placement.SizeZ;
        // The back board covers the upright's edge and leaves one thickness free at the
        // composition's end. With w 2000 and a right column 300 wide, it runs from 1682 to 1982
        // and the upright from 1682 to 1700.
        const double backX = side == 0 ? kBoardThickness : w - width - kBoardThickness;
        const double uprightX = side == 0 ? width : w - width - kBoardThickness;
        if (CPanelPart* back = AddComposeBoard(*this, *first, "中背板", {width, kBoardThickness, h}, {backX, depth, 0}))
            back->AlignX = -1;
        if (CPanelPart* upright =
                AddComposeBoard(*this, *first, "中竖板", {kBoardThickness, depth, h}, {uprightX, 0, 0}))
            upright->AlignY = -1;
    }
    MoveType = -1;
}

// The beam runs across the whole width, filling the top height of the composition and y from 0 to
// depth.
void CComposeGroup::EncloseBeam(double depth, double height)
{
    const double w = placement.SizeX;
    const double h = placement.SizeZ;
    for (const ComposePanel& entry : ComposePanels(*this, false)) {
        CCabinetPart& panel = *entry.panel;
        const double top = entry.cabinet->placement.PositionZ + panel.placement.PositionZ + panel.placement.SizeZ;
        const double y = entry.cabinet->placement.PositionY + panel.placement.PositionY;
        // Only panels that rise above the beam's underside and begin in front of its depth limit
        // are cut. With h 2400, height 300 and depth 200, a panel reaching 2400 at y 0 is notched
        // by 300 and 200.
        if (!(top > h - height && y < depth))
            continue;
        if (std::unique_ptr<CCabinetPart> notched = panel.NotchBoardForBeam(top - h + height, depth - y)) {
            notched->AlignY = -1;
            ReplaceComposeBoard(panel, std::move(notched));
        } else {
            RefreshComposeBoard(panel);
        }
    }
    if (CGuiGroup* first = FirstCabinetOf(*this)) {
        // The shelf's upper face meets the beam's underside. With h 2400 and height 300, z is
        // 2082: the shelf fills 2082 to 2100, and the back board ends at 2382, one thickness below
        // the top.
        const double z = h - height - kBoardThickness;
        const double span = w - 2 * kBoardThickness;
        // Both boards are set up before either enters the scene, as the scene sees them whole.
        CPanelPart* back = first->AddPanel(span, kBoardThickness, height, kBoardThickness, depth, z);
        back->placement.ObjectName = "中背板";
        back->material = material;
        back->AlignZ = -1;
        CPanelPart* shelf = first->AddPanel(span, depth, kBoardThickness, kBoardThickness, 0, z);
        shelf->placement.ObjectName = "中横板";
        shelf->material = material;
        // Set after the material is assigned, since the assignment would replace the turn.
        shelf->material.rotate = 90;
        shelf->AlignY = -1;
        // Both boards enter the scene before either is fitted. One that the scene refused no
        // longer exists, so the two results decide which pointers may still be used.
        const bool backAdded = back->AddToScene();
        const bool shelfAdded = shelf->AddToScene();
        if (backAdded)
            back->FitToSpace(1);
        if (shelfAdded)
            shelf->FitToSpace(0);
    }
    MoveType = -1;
}

// Works on panels of body cabinets only. A panel whose name contains except stays whole, and an
// empty except spares none.
void CComposeGroup::SplitPanelsAtGap(double x, double width, std::string_view except)
{
    for (const ComposePanel& entry : ComposePanels(*this, true)) {
        const CCabinetPart& panel = *entry.panel;
        if (!except.empty() && Contains(panel.placement.ObjectName, except))
            continue;
        const double x0 = entry.cabinet->placement.PositionX + panel.placement.PositionX;
        // The gap must lie strictly inside the panel, so something is left on both sides. A panel
        // from 18 to 1982 is split by a gap from 1000 to 1050, but not by one starting at 18.
        if (x0 < x && x + width < x0 + panel.placement.SizeX)
            (void)SplitPanelAt(entry, x, width, false);
    }
}

// The part's own x range serves as the gap. Unlike SplitPanelsAtGap, the new piece is given the
// panel's material.
void CComposeGroup::SplitPanelsAroundPart(CCabinetPart& part)
{
    const CGuiGroup* partCabinet = part.parent;
    const double x = (partCabinet ? partCabinet->placement.PositionX : 0.0) + part.placement.PositionX;
    const double width = part.placement.SizeX;
    for (const ComposePanel& entry : ComposePanels(*this, true)) {
        const CCabinetPart& panel = *entry.panel;
        if (&panel == &part || Contains(panel.placement.ObjectName, "轨道板"))
            continue;
        const double x0 = entry.cabinet->placement.PositionX + panel.placement.PositionX;
        // Matching x ranges are not enough: a panel at another height or depth that the part does
        // not touch stays whole.
        if (x0 < x && x + width < x0 + panel.placement.SizeX && part.IsTouching(panel))
            (void)SplitPanelAt(entry, x, width, true);
    }
}

// Side 0 closes the top, left and right; 1, 2 and 3 close just one of them in that order. Without
// a usable wall span or a body as first cabinet, nothing changes and earlier closing boards stay.
void CComposeGroup::AddClosingBoards(int side)
{
    std::vector<double> span;
    if (GetWallSpan(span) == 0 || span.size() < 4)
        return;
    CGuiGroup* first = FirstCabinetOf(*this);
    if (!first || first->GoodsType != kBodyKind)
        return;
    std::vector<CCabinetPart*> panels;
    first->CollectParts(panels, "panel");
    for (CCabinetPart* panel : panels) {
        // Earlier closing boards go whichever side is asked for, so repeated calls do not stack
        // them, and a call for one side leaves only that side's board.
        if (panel->placement.ObjectName == kClosingBoardName)
            DeleteComposeBoard(*panel);
    }
    const double w = placement.SizeX;
    const double d = placement.SizeY;
    const double h = placement.SizeZ;
    const double top = span[0];
    const double left = span[2];
    const double right = span[3];
    const double y = d - kBoardThickness;
    if (side == 0 || side == 1) {
        const double gap = top - h;
        if (gap > kBoardThickness)
            (void)AddComposeBoard(*this, *first, kClosingBoardName, {w, kBoardThickness, gap}, {0, y, h});
    }
    // The left wall lies at a negative x. At -60 the board is 60 wide and starts at -60; gaps up
    // to 18 or beyond 100 get none. Side boards rise to top, beside the top board.
    if ((side == 0 || side == 2) && -100 <= left && left < -kBoardThickness)
        (void)AddComposeBoard(*this, *first, kClosingBoardName, {-left, kBoardThickness, top}, {left, y, 0});
    if (side == 0 || side == 3) {
        const double gap = right - w;
        if (kBoardThickness < gap && gap <= 100)
            (void)AddComposeBoard(*this, *first, kClosingBoardName, {gap, kBoardThickness, top}, {w, y, 0});
    }
}

// Boards count when they stand thin in x, have 侧板 in their name and a width formula beginning with
// the given name. An empty name matches any width formula. The list is emptied even when there is
// no first cabinet.
int CComposeGroup::FindSpaceSideBoards(std::string_view name, std::vector<CCabinetPart*>& boards) const
{
    boards.clear();
    const CGuiGroup* first = FirstCabinetOf(*this);
    if (!first)
        return 0;
    std::vector<CCabinetPart*> parts;
    first->CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        if (part->GetThinAxis() == 2 && Contains(part->placement.ObjectName, "侧板") && part->fsx.starts_with(name))
            boards.push_back(part);
    }
    return static_cast<int>(boards.size());
}

// For each variable of type 2, the second side board found under its nickname is taken as the
// divider; a space with fewer than two adds none. The list follows the order of the variables, and
// SplitPanelAtSpaces reads it as running from left to right.
int CComposeGroup::ListSpaceDividers(std::vector<CCabinetPart*>& boards) const
{
    boards.clear();
    std::vector<CCabinetPart*> sides;
    for (const TemplateVar& var : variables) {
        if (var.Type == "2" && FindSpaceSideBoards(var.NickName, sides) >= 2)
            boards.push_back(sides[1]);
    }
    return static_cast<int>(boards.size());
}

void CComposeGroup::SplitPanelAtSpaces(std::string_view name)
{
    CGuiGroup* first = FirstCabinetOf(*this);
    CCabinetPart* panel = first ? first->FindPartByName(name) : nullptr;
    if (!panel || panel->placement.ClassName != "panel")
        return;
    std::vector<CCabinetPart*> parts;
    first->CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        // Pieces left by an earlier split carry the same name. They go first, so a repeated call
        // starts from one panel.
        if (part != panel && part->placement.ObjectName == name)
            DeleteComposeBoard(*part);
    }
    // These thicknesses stand when the composition has no TL or TR variable.
    double tl = kBoardThickness;
    double tr = kBoardThickness;
    (void)GetVarValue("TL", tl);
    (void)GetVarValue("TR", tr);
    const double w = placement.SizeX;
    panel->placement.PositionX = tl;
    panel->fx = "TL";
    std::vector<CCabinetPart*> dividers;
    // Number and formula are set together here and below, so a later evaluation gives the same
    // width. Without dividers a width of 2000 leaves 2000 - 18 - 18 = 1964.
    if (ListSpaceDividers(dividers) == 0) {
        panel->placement.SizeX = w - tl - tr;
        panel->fsx = "W-TL-TR";
    } else {
        // The first piece ends at the first divider's left face: with the divider at 800 and TL
        // 18, it is 782 wide.
        panel->placement.SizeX = dividers[0]->placement.PositionX - tl;
        panel->fsx = dividers[0]->fx + "-TL";
        CGuiGroup* group = panel->parent;
        // Copies are made of the first piece as it now is; each then takes its own place.
        auto addPiece = [&](const CCabinetPart& from, double pieceWidth, std::string widthFormula) {
            std::unique_ptr<CCabinetPart> copy = panel->Clone();
            copy->placement.PositionX = from.placement.PositionX;
            copy->fx = from.fx;
            copy->placement.SizeX = pieceWidth;
            copy->fsx = std::move(widthFormula);
            (void)group->AddChild(std::move(copy))->AddToScene();
        };
        // A middle piece runs from one divider's left face to the next one's: dividers at 800 and
        // 1400 give a piece 600 wide at 800.
        for (std::size_t i = 1; i < dividers.size(); ++i) {
            const CCabinetPart& before = *dividers[i - 1];
            // The brackets keep the subtraction whole when the earlier divider's formula is itself
            // a sum.
            addPiece(before, dividers[i]->placement.PositionX - before.placement.PositionX,
                     dividers[i]->fx + "-(" + before.fx + ")");
        }
        // The last piece ends at the right side board: 2000 - 18 - 1400 = 582.
        const CCabinetPart& last = *dividers.back();
        addPiece(last, w - tr - last.placement.PositionX, "W-TR-(" + last.fx + ")");
    }
    RebuildNodes();
}

}  // namespace lib3d
