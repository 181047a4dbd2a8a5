// A drawer's own fields and copies, its front and handles, and its fit into the bay.
#include "lib3d/cabinet/groups/CDrawerUnit.h"

#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lib3d {
namespace {

// Finds a drawer's parts by name and fits the drawer and its front into the bay it stands in.
// FitToBay drives the work: it lays out the inner fittings, settles depth and rail, rebuilds the
// nodes, asks for the bay and its boards, then sizes the front from cover reaches and gaps. The
// order matters, since the reaches depend on the boards found and a frame takes over the front's
// finished outline. Front, frame and handles are not stored; a lookup walks the children again.
const TemplateVar* FindDrawerVariable(const CGuiGroup& group, std::string_view nick)
{
    const int index = group.FindVar(nick);
    // The pointer aims into the group's own variables, so do not keep it across a change to that
    // list.
    return index < 0 ? nullptr : &group.variables[static_cast<std::size_t>(index)];
}

double DrawerVariableOr(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    // A failed lookup answers the fallback itself, whatever the call left in value.
    return group.GetVarValue(nick, value) ? value : fallback;
}

// How far a front with this cover mode reaches over a board of that thickness.
double DrawerCoverReach(std::int32_t mode, double thickness)
{
    return mode == 1 ? thickness / 2 : mode == 2 ? thickness : 0.0;
}

// A board of the cabinet's body, which a covering front must stand clear of.
bool IsDrawerBayBodyBoard(const CCabinetPart* board)
{
    const CGuiGroup* group = board ? board->parent : nullptr;
    return group && (group->IsCabinetBodyMember() || group->IsSingleBoardGroup());
}

bool IsBoardOfDrawer(const CCabinetPart* board)
{
    return board && board->parent && board->parent->GoodsType == "抽屉";
}

// FitToBay sizes a detached part alone.
void DetachDrawerFacePart(CCabinetPart& part)
{
    // Only x and z are released; fy and fsy stay, so the depth can still follow a formula.
    part.fx.clear();
    part.fz.clear();
    part.fsx.clear();
    part.fsz.clear();
    part.AlignX = -1;
    part.AlignZ = -1;
}

}  // namespace

CDrawerUnit::CDrawerUnit()
{
    GoodsType = "抽屉";
    AlignX = 1;
    AlignZ = 0;
}

std::unique_ptr<CGuiGroup> CDrawerUnit::CloneGroup() const
{
    auto copy = std::make_unique<CDrawerUnit>();
    // FillCopy does the shared group state; the cover modes and rail must be listed by hand, or
    // the copy keeps their defaults.
    FillCopy(*copy);
    copy->CoverLeft = CoverLeft;
    copy->CoverRight = CoverRight;
    copy->CoverUp = CoverUp;
    copy->CoverDown = CoverDown;
    copy->Rail = Rail;
    return copy;
}

CCabinetPart* CDrawerUnit::GetFront()
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart* part = Child(i);
        // Part of a name is enough, and child order decides when several match.
        if (ContainsAny(part->placement.ObjectName, {"面板", "门芯"})) {
            DetachDrawerFacePart(*part);
            return part;
        }
    }
    return nullptr;
}

CCabinetPart* CDrawerUnit::GetFrame()
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart* part = Child(i);
        if (part->placement.ClassName == "loftframe" && Contains(part->placement.ObjectName, "边框")) {
            DetachDrawerFacePart(*part);
            return part;
        }
    }
    return nullptr;
}

int CDrawerUnit::CollectHandles(std::vector<CCabinetPart*>& handles) const
{
    handles.clear();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart* part = Child(i);
        if (part->placement.ClassName == "model" && Contains(part->placement.ObjectName, "拉手"))
            handles.push_back(part);
    }
    return static_cast<int>(handles.size());
}

bool CDrawerUnit::IsHeightFixed() const
{
    const TemplateVar* height = FindDrawerVariable(*this, "H");
    // The limits are compared as text, so "200" and "200.0" do not count as equal.
    return height && !height->Min.empty() && height->Min == height->Max;
}

Vec3d CDrawerUnit::GetBoxSize() const
{
    // A drawer 564 wide and 200 high on a rail of length 500 gives (564, 500, 150); the drawer's
    // own depth plays no part.
    return {placement.SizeX, Rail.length, placement.SizeZ - 50};
}

bool CDrawerUnit::IsGridRack() const
{
    return Contains(placement.ObjectName, "格子架");
}

bool CDrawerUnit::IsTrouserRack() const
{
    // A name holding both words counts as a grid rack, so the two kinds exclude each other.
    return !IsGridRack() && Contains(placement.ObjectName, "裤架");
}

void CDrawerUnit::LayoutRacks()
{
    if (IsGridRack())
        (void)LayoutGridRack();
    else if (IsTrouserRack())
        (void)LayoutTrouserRack();
}

bool CDrawerUnit::FitToBay()
{
    // The depth and the bay both come from the parent: a loose drawer has neither.
    if (!parent)
        return false;
    LayoutRacks();
    LoadDrawerRailCatalogue();

    // This is the live placement: a later false return leaves the new depth and position in force.
    ObjectPlacement& p = placement;
    double avail = parent->placement.SizeY - DrawerVariableOr(*parent, "GD", 0.0);
    const double md = DrawerVariableOr(*this, "MD", 18.0);
    if (p.SizeY + p.PositionY > avail) {
        // With avail 560, PositionY 20 and MD 18 the room is 522; a rail of length 500 then gives
        // a depth of 518. A negative index, or a rail type other than 1 and 2, keeps the present
        // rail.
        const double room = avail - p.PositionY - md;
        const DrawerRailCatalogue& rails = DrawerRails();
        if (Rail.type == 1) {
            if (const int index = FindThreeSectionRailIndex(room); index >= 0)
                Rail = rails.ThreeSectionRails[static_cast<std::size_t>(index)];
        } else if (Rail.type == 2) {
            if (const int index = FindBottomRailIndex(room); index >= 0)
                Rail = rails.BottomMountRails[static_cast<std::size_t>(index)];
        }
        p.SizeY = md + Rail.length;
        // D must hold the new depth before the formulas run, so that parts depending on it follow.
        SetVarValue("D", p.SizeY);
        EvaluateFormulas();
    }
    // Lines the drawer's front end up with avail: 560 - 518 puts it at 42.
    p.PositionY = avail - p.SizeY;
    RebuildNodes();

    std::vector<double> bay;
    std::vector<CCabinetPart*> boards;
    if (!GetGroupBay(bay) || bay.size() < 4)
        return false;
    (void)FindBayBoards(boards);
    if (boards.size() < 4)
        return false;
    const double top = bay[0];
    const double bottom = bay[1];
    const double left = bay[2];
    const double right = bay[3];
    // An empty Max sets no limit on the bay's width.
    if (const TemplateVar* width = FindDrawerVariable(*this, "W");
        width && !width->Max.empty() && ParseRecordNumber(width->Max) < right - left)
        return false;

    CCabinetPart* front = GetFront();
    if (!front)
        return false;
    CCabinetPart* frame = GetFrame();
    // The thickness standing in front of the body is the frame's when there is one, otherwise the
    // front's own.
    const double k = frame ? frame->placement.SizeY : front->placement.SizeY;
    const bool rack = IsGridRack() || IsTrouserRack();
    ObjectPlacement& f = front->placement;
    f.SizeX = p.SizeX;
    // A rack's front keeps its own height here; other fronts restart from the drawer's, so
    // repeated fits do not add up.
    if (!rack)
        f.SizeZ = p.SizeZ;
    f.PositionX = 0;
    f.PositionZ = 0;

    CCabinetPart* const above = boards[0];
    CCabinetPart* const below = boards[1];
    const std::array<std::int32_t, 4> modes = {CoverUp, CoverDown, CoverLeft, CoverRight};
    std::array<double, 4> reach{};
    for (std::size_t side = 0; side < 4; ++side) {
        // Sides run up, down, left, right, in step with modes and bay; an entry may be null and
        // then has no reach.
        const CCabinetPart* board = boards[side];
        if (!board)
            continue;
        const double thickness = side < 2 ? board->placement.SizeZ : board->placement.SizeX;
        reach[side] = DrawerCoverReach(modes[side], thickness);
        if (modes[side] > 0 && IsDrawerBayBodyBoard(board)) {
            // A covering front lies before the body, so avail moves out to the board's front edge
            // plus k: an edge at 560 and k 18 give 578.
            const double clear =
                board->parent->placement.PositionY + board->placement.PositionY + board->placement.SizeY + k;
            avail = std::max(avail, clear);
        }
    }
    const double movedTop = top + reach[0];
    const double movedBottom = bottom - reach[1];
    const double movedLeft = left - reach[2];
    const double movedRight = right + reach[3];
    // Measured from the bay's left side: a bay from 18 to 582 with reaches 18 and 9 gives position
    // -18 and width 591.
    f.PositionX = movedLeft - left;
    f.SizeX = movedRight - movedLeft;

    if (!(IsHeightFixed() && rack)) {
        // Counts whole drawer heights in the covered opening: 300 over 150 is 2. From two on, the
        // front keeps its height instead of growing over the boards above and below.
        const double stack = p.SizeZ > 0 ? std::trunc((movedTop - movedBottom) / p.SizeZ) : 0.0;
        const bool coverAbove = above && CoverUp > 0 && IsDrawerBayBodyBoard(above);
        const bool coverBelow = below && CoverDown > 0 && IsDrawerBayBodyBoard(below);
        if (stack >= 2) {
            if (coverBelow)
                f.PositionZ = -reach[1];
        } else {
            if (coverAbove)
                f.SizeZ += reach[0];
            if (coverBelow) {
                f.SizeZ += reach[1];
                f.PositionZ = movedBottom - p.PositionZ;
            }
        }
    }
    // Repeated because a covering front may have raised avail since the first placing.
    p.PositionY = avail - p.SizeY;

    const double sd = DrawerVariableOr(*this, "SD", 2.0);
    // A half-covered board leaves room for a neighbour's front, so each side gives up half of SD;
    // the same holds towards another drawer above or below.
    const double gapLeft = CoverLeft == 1 ? sd / 2 : sd;
    const double gapRight = CoverRight == 1 ? sd / 2 : sd;
    const double gapTop = IsBoardOfDrawer(above) ? sd / 2 : sd;
    const double gapBottom = IsBoardOfDrawer(below) ? sd / 2 : sd;
    f.SizeX -= gapLeft + gapRight;
    f.SizeZ -= gapTop + gapBottom;
    f.PositionX += gapLeft;
    f.PositionZ += gapBottom;
    // Without these formulas, a later evaluation cannot overwrite the position and depth set here.
    fy.clear();
    fsy.clear();

    if (frame) {
        ObjectPlacement& r = frame->placement;
        r.SizeX = f.SizeX;
        r.SizeZ = f.SizeZ;
        r.PositionX = f.PositionX;
        r.PositionZ = f.PositionZ;
        const auto* loft = dynamic_cast<const CLoftFramePart*>(frame);
        const double sw = loft ? loft->sw : 0.0;
        // The frame has taken the full outline, so the front shrinks inside it: 594 wide with sw
        // 20 becomes 554, moved in by 20. A frame of another class counts as sw 0.
        f.SizeX -= 2 * sw;
        f.SizeZ -= 2 * sw;
        f.PositionX += sw;
        f.PositionZ += sw;
    }
    RebuildNodes();
    return true;
}

}  // namespace lib3d
