// Bay and wall gaps of cabinets as dimension lines.
#include "lib3d/cabinet/realise/CabinetDimensions.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/Units.h"

#include <optional>
#include <tuple>

namespace lib3d {

namespace {

using irr::core::vector3df;

// The run ends of a composition's wall gaps and its own two ends, scene units.
struct WallGaps {
    vector3df leftEnd;   // where the free run on its left begins
    vector3df left;      // its left end (its position), half its height up
    vector3df right;     // its right end
    vector3df rightEnd;  // where the free run on its right ends
};

// Finds the wall, takes the composition's two ends along it and measures the free run beside each.
// Both the dimension lines and the span points are built on this, so they agree on where a run
// ends.
std::optional<WallGaps> MeasureWallGaps(CabinetRealiser& realiser, CGuiGroup& composition)
{
    const ObjectPlacement& place = composition.placement;
    irr::scene::ISceneNode* wall = composition.wallNode;
    // A composition tied to no wall looks for one from its centre, with its depth and its turn
    // given to the search.
    if (!wall) {
        const Vec3d centre = composition.GetWorldCenter();
        wall = FindNearestFacingNodeAlongRay(realiser.Host().Document(), PlanToScene(centre.x, centre.y, centre.z),
                                             static_cast<float>(protocol::MmToScene(place.SizeY)), NodeKindWall,
                                             static_cast<float>(place.RotationZ));
    }
    if (!wall)
        return std::nullopt;
    const auto [first, second] = GetWallFloorEnds(realiser, *wall);
    vector3df along = second - first;
    // A wall whose ends coincide leaves the direction zero, so the offsets along it add nothing.
    if (along.getLengthSQ() > 0.0f)
        along.normalize();
    WallGaps gaps;
    // The position is the left end at floor level; half the height is added on Y, the scene's
    // upward axis, so a 2000 mm cabinet is measured 1000 mm above its base.
    gaps.left = PlanToScene(place.PositionX, place.PositionY, place.PositionZ);
    gaps.left.Y += static_cast<float>(protocol::MmToScene(place.SizeZ) / 2);
    gaps.right = gaps.left + along * static_cast<float>(protocol::MmToScene(place.SizeX));
    // Probing one scene unit outside the left end makes the wall span found the one beside the
    // cabinet, not the one it occupies. Here the span's start is wanted and its length is dropped.
    double start = 0.0;
    (void)MeasureWallSpan(realiser, *wall, gaps.left - along, start);
    double ignored = 0.0;
    // On the right it is the other way round: the free length is wanted, laid off from the
    // cabinet's right end, and the start is dropped.
    const double free = MeasureWallSpan(realiser, *wall, gaps.right + along, ignored);
    // `start` counts from the wall's first end, which lies on the floor, so the point is then
    // lifted to the height of the cabinet's ends to keep the line level.
    gaps.leftEnd = first + along * static_cast<float>(protocol::MmToScene(start));
    gaps.leftEnd.Y = gaps.left.Y;
    gaps.rightEnd = gaps.right + along * static_cast<float>(protocol::MmToScene(free));
    return gaps;
}

}  // namespace

bool DrawPartBayDimensions(CabinetRealiser& realiser, DimensionSheet& sheet, const CGuiGroup& group)
{
    // The bay's edges are in the same frame as the group's position, so they can be subtracted
    // directly. The size check guards the fixed indexes used below.
    std::vector<double> bay;
    // The bay refuses groups without a parent and trims.
    if (!GetGroupBay(realiser, group, bay) || bay.size() != BayEdgeCount)
        return false;
    const ObjectPlacement& place = group.placement;
    const double x = place.PositionX, y = place.PositionY, z = place.PositionZ;
    const double xc = x + place.SizeX / 2, yc = y + place.SizeY / 2, zc = z + place.SizeZ / 2;
    double top = z + place.SizeZ;
    double bottom = z;
    // `LayOutOverOpening` turns such a door half round about x and raises its origin, so its body
    // lies below z.
    if (group.GoodsType == "上翻门") {
        top = z;
        bottom = z - place.SizeZ;
    }
    struct Side {
        const char* prefix;
        Vec3d bayPoint;
        Vec3d groupPoint;
        double gap;  // mm, positive with room between the two
    };
    // Each gap is signed so that room counts as positive: with a bay from 18 to 582 and a 560 mm
    // group at x 20, left gives 20 - 18 = 2 and right 582 - 20 - 560 = 2.
    const Side sides[] = {
        {"L:", {bay[BayLeft], yc, zc}, {x, yc, zc}, x - bay[BayLeft]},
        {"R:", {bay[BayRight], yc, zc}, {x + place.SizeX, yc, zc}, bay[BayRight] - x - place.SizeX},
        {"F:", {xc, yc, bay[BayTop]}, {xc, yc, top}, bay[BayTop] - top},
        {"B:", {xc, yc, bay[BayBottom]}, {xc, yc, bottom}, bottom - bay[BayBottom]},
    };
    // Both ends are taken from the group's frame to the world before projection, so the lines
    // follow a turned cabinet.
    for (const Side& side : sides) {
        const vector3df from = GroupFrameToWorld(group, side.bayPoint);
        const vector3df to = GroupFrameToWorld(group, side.groupPoint);
        const irr::core::position2di bayEnd = sheet.ScreenPoint(from);
        // A line is added for each of the four sides, shown or not. Touching or overlapping sides,
        // with a gap of 0 or less, come out hidden.
        sheet.AddLine(bayEnd, sheet.ScreenPoint(to), from, to, side.prefix,
                      RoundHalfUp(side.gap) > 0 && DimensionSheet::IsVisible(bayEnd));
    }
    return true;
}

bool DrawGroupNeighbourDimensions(CabinetRealiser& realiser, DimensionSheet& sheet, CGuiGroup& composition)
{
    const std::optional<WallGaps> gaps = MeasureWallGaps(realiser, composition);
    if (!gaps)
        return false;
    // Each line starts at the run's end and finishes at the cabinet. Only the run's end decides
    // whether it is shown; unlike in a bay, the size of the gap is not tested.
    for (const auto& [end, own, prefix] : {std::tuple{gaps->leftEnd, gaps->left, "L:"},
                                           std::tuple{gaps->rightEnd, gaps->right, "R:"}}) {
        const irr::core::position2di runEnd = sheet.ScreenPoint(end);
        sheet.AddLine(runEnd, sheet.ScreenPoint(own), end, own, prefix, DimensionSheet::IsVisible(runEnd));
    }
    return true;
}

bool AppendPartSpanPoints(CabinetRealiser& realiser, CGuiGroup& composition, std::vector<vector3df>& points)
{
    const std::optional<WallGaps> gaps = MeasureWallGaps(realiser, composition);
    if (!gaps)
        return false;
    // The points are appended after the measuring has succeeded, so a false result leaves the
    // caller's list as it was. Left goes before right.
    points.push_back(gaps->leftEnd);
    points.push_back(gaps->rightEnd);
    return true;
}

}  // namespace lib3d
