// Bays of cabinet groups, read from the bay probes: the bay itself, the distances to it, and
// fitting a group or placing a board in it.
#include "lib3d/cabinet/realise/GroupBays.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "protocol/Units.h"

#include <cmath>

namespace lib3d {

namespace {

// The angles of this rule are turned with 3.14159, not the full pi.
constexpr double kBayPi = 3.14159;

constexpr double kSameLength = 0.01;

double Radians(double degrees)
{
    return degrees * kBayPi / 180.0;
}

bool IsTrim(const CGuiGroup& group)
{
    return group.GoodsType == "角线" || group.GoodsType == "柱头" || Contains(group.GoodsType, "包边");
}

// The point a group's bay is probed from, in the parent's frame (mm).
Vec3d BayProbePoint(const CGuiGroup& group)
{
    const CGuiGroup& parent = *group.parent;
    const ObjectPlacement& g = group.placement;
    const ObjectPlacement& c = parent.placement;
    Vec3d p = parent.WorldToLocal(group.GetWorldCenter());
    // A drawer pulled out past the cabinet's front is probed from where it stands in its bay.
    if (group.GoodsType == "抽屉" && p.y >= c.SizeY)
        p = {g.PositionX + g.SizeX / 2, g.PositionY, g.PositionZ + g.SizeZ / 2};
    if (parent.GoodsType == "转角柜")
        p = parent.WorldToLocal(group.LocalToWorld({1, 1, g.SizeZ / 2}));
    // A group reaching past the far side is probed just inside its own start.
    if (p.x >= c.SizeX && g.PositionX > 0 && g.PositionX < c.SizeX)
        p.x = g.PositionX + 1;
    else if (p.z >= c.SizeZ && g.PositionZ > 0 && g.PositionZ < c.SizeZ)
        p.z = g.PositionZ + 1;
    return p;
}

// A group that stands straight and holds several parts (a drawer, a door) bounds the bay where it
// starts or ends; the body's boards and single boards do not.
const CGuiGroup* NarrowingGroup(CabinetRealiser& realiser, irr::scene::ISceneNode* node)
{
    const CCabinetPart* part = node ? realiser.FindPartOfNode(node) : nullptr;
    const CGuiGroup* group = part ? part->parent : nullptr;
    if (!group || group->GoodsType == "柜体" || group->RotationX != 0.0 || group->RotationY != 0.0 ||
        group->ChildCount() < 2)
        return nullptr;
    return group;
}

bool ProbeBay(CabinetRealiser& realiser, const CGuiGroup& composition, const irr::core::vector3df& point,
              const CGuiGroup* ignored, std::vector<double>& bay)
{
    if (ProbeBayExtents(realiser, point, composition, bay, ignored) == 0)
        return false;
    std::vector<irr::scene::ISceneNode*> boards;
    (void)ProbeBayBoards(realiser, point, composition, boards, ignored);
    if (boards.size() < 2)
        return true;
    if (const CGuiGroup* above = NarrowingGroup(realiser, boards[ProbeUp]);
        above && above->placement.PositionZ < bay[BayTop])
        bay[BayTop] = above->placement.PositionZ;
    if (const CGuiGroup* below = NarrowingGroup(realiser, boards[ProbeDown])) {
        const double top = below->placement.PositionZ + below->placement.SizeZ;
        if (top > bay[BayBottom])
            bay[BayBottom] = top;
    }
    return true;
}

// Doors stand closed in their bays: an open one is closed before its bay is sought.
void CloseDoor(CabinetRealiser& realiser, CGuiGroup& group)
{
    ObjectPlacement& p = group.placement;
    if (group.GoodsType == "掩门" && p.RotationZ != 0.0) {
        const double angle = Radians(p.RotationZ);
        p.RotationZ = 0.0;
        // A door opening on the right turns about its far edge: closing brings its origin back.
        if (const auto* door = dynamic_cast<const CPivotDoor*>(&group); door && door->OpenDir == 1) {
            p.PositionX += (std::cos(angle) - 1) * p.SizeX;
            p.PositionY += std::sin(angle) * p.SizeX;
        }
        realiser.RefreshGroupNodes(group);
    } else if (group.GoodsType == "上翻门" && group.RotationX != 180.0) {
        group.RotationX = 180.0;
        realiser.RefreshGroupNodes(group);
    } else if (group.GoodsType == "下翻门" && group.RotationX != 0.0) {
        group.RotationX = 0.0;
        realiser.RefreshGroupNodes(group);
    }
}

// The bay's sides and what the rules derive from them (mm).
struct BayFit {
    double top, bottom, left, right;
    double sd;  // the group's "SD", the gap a door or drawer keeps to an inner board
    bool innerTop, innerBottom, innerLeft, innerRight;
};

BayFit MakeBayFit(const CGuiGroup& group, const std::vector<double>& bay)
{
    const ObjectPlacement& c = group.parent->placement;
    BayFit fit{bay[BayTop], bay[BayBottom], bay[BayLeft], bay[BayRight], 1.0, false, false, false, false};
    (void)group.GetVarValue("SD", fit.sd);
    fit.innerTop = fit.top < c.SizeZ;
    fit.innerBottom = fit.bottom > 0;
    fit.innerLeft = fit.left > 0;
    fit.innerRight = fit.right < c.SizeX;
    return fit;
}

// A length along a board tilted about y spans more than the bay it fills.
double TiltCorrected(const CGuiGroup& group, double length)
{
    const double tilt = group.RotationY;
    if (tilt == 0.0 || std::fabs(tilt) == 90.0 || std::fabs(tilt) == 270.0)
        return length;
    return std::fabs(length / std::cos(Radians(tilt)));
}

// Width and height through the template limits, each only along an axis the group may stretch.
void ResizeWithin(CabinetRealiser& realiser, CGuiGroup& group, double width, double height)
{
    const ObjectPlacement& p = group.placement;
    const double w = group.AlignX != 0 ? width : p.SizeX;
    const double h = group.AlignZ != 0 ? height : p.SizeZ;
    realiser.ClampGroupSize(group, w, p.SizeY, h);
}

void FitUpright(CGuiGroup& group, const BayFit& bay, CabinetRealiser& realiser)
{
    if (group.AlignZ == 0 || bay.top - bay.bottom <= 0)
        return;
    group.placement.PositionZ = bay.bottom;
    ResizeWithin(realiser, group, group.placement.SizeX, TiltCorrected(group, bay.top - bay.bottom));
}

// Sliding doors up to the top reach the rail of the top cabinet standing on the composition.
bool FitToTopRail(CGuiGroup& door, const BayFit& bay)
{
    const auto* composition = dynamic_cast<const CComposeGroup*>(door.parent);
    const CComposeGroup* top = composition ? composition->FindTopCabinetAbove() : nullptr;
    if (!top)
        return false;
    // An unsettled top cabinet without groups has no rail board yet: its rail sits where the
    // rail board would, 18 mm under its top.
    double rail = top->placement.SizeZ - 18;
    const CGuiGroup* first = top->ChildCount() > 0 ? AsGroup(top->Child(0)) : nullptr;
    if (const CCabinetPart* board = first ? first->FindPartByName("导轨板") : nullptr)
        rail = board->placement.PositionZ;
    const double height = rail + composition->placement.SizeZ - bay.bottom;
    door.fsz.clear();
    door.SetVarValue("H", height);
    door.SetVarExp("H", "");
    door.placement.SizeZ = height;
    door.EvaluateFormulas();
    door.placement.PositionZ = bay.bottom;
    return true;
}

void FitDoor(CGuiGroup& group, const BayFit& bay, CabinetRealiser& realiser, bool flapUp)
{
    const double q = bay.top - bay.bottom - (bay.innerTop ? bay.sd : 0) - (bay.innerBottom ? bay.sd : 0);
    const double s = bay.right - bay.left - 2 * bay.sd - (bay.innerRight ? bay.sd : 0) - (bay.innerLeft ? bay.sd : 0);
    if (q <= 0 || s <= 0 || (group.AlignX == 0 && group.AlignZ == 0))
        return;
    ObjectPlacement& p = group.placement;
    if (group.AlignX != 0)
        p.PositionX = bay.left > 0 ? bay.left + bay.sd : bay.left;
    if (group.AlignZ != 0) {
        if (flapUp)
            p.PositionZ = bay.innerTop ? bay.top - bay.sd : bay.top;
        else
            p.PositionZ = bay.bottom > 0 ? bay.bottom + bay.sd : bay.bottom;
    }
    ResizeWithin(realiser, group, s, q);
}

void FitDrawer(CGuiGroup& group, const BayFit& bay, CabinetRealiser& realiser)
{
    const double q = bay.top - bay.bottom - (bay.innerTop ? bay.sd : 0) - (bay.innerBottom ? bay.sd : 0);
    if (q > 0 && bay.right - bay.left > 0 && (group.AlignX != 0 || group.AlignZ != 0)) {
        ObjectPlacement& p = group.placement;
        if (group.AlignX != 0)
            p.PositionX = bay.left;
        if (group.AlignZ != 0)
            p.PositionZ = bay.bottom > 0 ? bay.bottom + bay.sd : bay.bottom;
        ResizeWithin(realiser, group, bay.right - bay.left, q);
    }
    if (auto* drawer = dynamic_cast<CDrawerUnit*>(&group))
        drawer->LayoutRacks();
}

void FitWineRack(CGuiGroup& group, const BayFit& bay, CabinetRealiser& realiser)
{
    ObjectPlacement& p = group.placement;
    const double width = bay.right - bay.left;
    const double height = bay.top - bay.bottom;
    // The bay comes from float hit points: a rack within a hundredth of a millimetre of it already
    // fills it, and is not laid out anew.
    const bool fills = std::fabs(width - p.SizeX) < kSameLength && std::fabs(height - p.SizeZ) < kSameLength;
    if (height <= 0 || width <= 0 || fills)
        return;
    p.SizeX = width;
    p.SizeZ = height;
    p.PositionX = bay.left;
    p.PositionZ = bay.bottom;
    // The new lattice takes the material the old boards had.
    const std::optional<PartMaterial> material =
        group.ChildCount() > 0 ? std::optional(group.Child(0)->material) : std::nullopt;
    if (auto* rack = dynamic_cast<CWineRack*>(&group))
        rack->RebuildGrid();
    if (material) {
        group.SetMaterial(*material, true);
        realiser.ApplyGroupMaterial(group, true);
    }
}

void FitOther(CGuiGroup& group, const BayFit& bay, CabinetRealiser& realiser)
{
    if (bay.top - bay.bottom <= 0 || bay.right - bay.left <= 0 || (group.AlignX == 0 && group.AlignZ == 0))
        return;
    ObjectPlacement& p = group.placement;
    if (group.AlignX != 0)
        p.PositionX = bay.left;
    if (group.AlignZ != 0)
        p.PositionZ = bay.bottom;
    ResizeWithin(realiser, group, TiltCorrected(group, bay.right - bay.left), bay.top - bay.bottom);
}

}  // namespace

bool GetGroupBay(CabinetRealiser& realiser, const CGuiGroup& group, std::vector<double>& bay)
{
    if (!group.parent || IsTrim(group))
        return false;
    const Vec3d p = group.parent->LocalToWorld(BayProbePoint(group));
    return ProbeBay(realiser, *group.parent, PlanToScene(p.x, p.y, p.z), &group, bay);
}

bool GetPointBay(CabinetRealiser& realiser, const CGuiGroup& composition, const irr::core::vector3df& point,
                 std::vector<double>& bay)
{
    return ProbeBay(realiser, composition, point, nullptr, bay);
}

double GroupBayDistance(CabinetRealiser& realiser, const CGuiGroup& group, int side)
{
    std::vector<double> bay;
    if (side < BayTop || side >= BayEdgeCount || !GetGroupBay(realiser, group, bay))
        return -1.0;
    const ObjectPlacement& p = group.placement;
    const double distances[BayEdgeCount] = {
        std::fabs(p.PositionZ + p.SizeZ - bay[BayTop]), std::fabs(p.PositionZ - bay[BayBottom]),
        std::fabs(p.PositionX - bay[BayLeft]), std::fabs(p.PositionX + p.SizeX - bay[BayRight])};
    return protocol::MmToScene(distances[side]);
}

std::string GroupBayPositionText(CabinetRealiser& realiser, const CGuiGroup& group)
{
    std::vector<double> bay;
    if (!GetGroupBay(realiser, group, bay))
        return {};
    const ObjectPlacement& p = group.placement;
    const double xc = p.PositionX + p.SizeX / 2;
    const double yc = p.PositionY + p.SizeY / 2;
    const double zc = p.PositionZ + p.SizeZ / 2;
    const auto gap = [&](const Vec3d& a, const Vec3d& b) {
        const float distance = GroupFrameToWorld(group, a).getDistanceFrom(GroupFrameToWorld(group, b));
        return std::to_string(RoundFloatToInt(protocol::SceneToMm(distance)));
    };
    const auto whole = [](double mm) { return std::to_string(RoundFloatToInt(static_cast<float>(mm))); };
    return "left=" + gap({p.PositionX, yc, zc}, {bay[BayLeft], yc, zc}) +
           "&right=" + gap({p.PositionX + p.SizeX, yc, zc}, {bay[BayRight], yc, zc}) +
           "&up=" + gap({xc, yc, p.PositionZ + p.SizeZ}, {xc, yc, bay[BayTop]}) +
           "&down=" + gap({xc, yc, p.PositionZ}, {xc, yc, bay[BayBottom]}) + "&width=" + whole(p.SizeX) +
           "&length=" + whole(p.SizeZ);
}

bool FitGroupToBay(CabinetRealiser& realiser, CGuiGroup& group)
{
    if (!group.parent)
        return false;
    CloseDoor(realiser, group);
    std::vector<double> found;
    if (!GetGroupBay(realiser, group, found))
        return false;
    const BayFit bay = MakeBayFit(group, found);
    const std::string& kind = group.GoodsType;
    if (kind == "中竖板" || (kind == "框式板" && group.RotationX == 0.0)) {
        FitUpright(group, bay, realiser);
    } else if (kind == "移门") {
        const auto* composition = dynamic_cast<const CComposeGroup*>(group.parent);
        if (!composition || composition->DoorType != "移门到顶" || !FitToTopRail(group, bay))
            FitUpright(group, bay, realiser);
    } else if (kind == "掩门" || kind == "下翻门" || kind == "上翻门") {
        FitDoor(group, bay, realiser, kind == "上翻门");
    } else if (kind == "抽屉") {
        FitDrawer(group, bay, realiser);
    } else if (kind == "酒格架") {
        FitWineRack(group, bay, realiser);
    } else {
        FitOther(group, bay, realiser);
    }
    realiser.UpdateGroupNodeTransforms(group);
    return true;
}

bool SetBoardOffsetInBay(CabinetRealiser& realiser, CGuiGroup& group, double distance, int side)
{
    std::vector<double> bay;
    if (!group.parent || !GetGroupBay(realiser, group, bay) || bay.size() < BayEdgeCount)
        return false;
    // Each collection replaces its list: the second side is gathered apart and appended.
    std::vector<CCabinetPart*> held;
    std::vector<CCabinetPart*> other;
    if (group.GoodsType == "中竖板") {
        (void)group.CollectSiblingsLeft(held);
        (void)group.CollectSiblingsRight(other);
    } else if (group.GoodsType == "中横板" || group.GoodsType == "层板") {
        (void)group.CollectSiblingsAbove(held);
        (void)group.CollectSiblingsBelow(other);
    }
    held.insert(held.end(), other.begin(), other.end());
    ObjectPlacement& p = group.placement;
    switch (side) {
    case OffsetFromBottom:
        p.PositionZ = distance + bay[BayBottom];
        break;
    case OffsetFromTop:
        p.PositionZ = bay[BayTop] - distance - p.SizeZ;
        break;
    case OffsetFromLeft:
        p.PositionX = distance + bay[BayLeft];
        break;
    case OffsetFromRight:
        p.PositionX = bay[BayRight] - distance - p.SizeX;
        break;
    default:
        break;
    }
    realiser.UpdateGroupNodeTransforms(group);
    for (CCabinetPart* part : held) {
        if (CGuiGroup* neighbour = AsGroup(part))
            (void)FitGroupToBay(realiser, *neighbour);
    }
    return true;
}

}  // namespace lib3d
