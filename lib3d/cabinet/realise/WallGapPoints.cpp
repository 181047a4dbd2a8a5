// The free wall on either side of a whole cabinet.
#include "lib3d/cabinet/realise/WallGapPoints.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"

namespace lib3d {

bool FindCompositionWallGaps(CabinetRealiser& realiser, const CComposeGroup& composition, CompositionWallGaps& gaps)
{
    const ObjectPlacement& p = composition.placement;
    irr::scene::ISceneNode* wall = composition.wallNode;
    // An unbound cabinet looks for its wall from its centre, no farther than its depth: a SizeY of
    // 600 mm gives 6 scene units.
    if (!wall) {
        const Vec3d centre = composition.GetWorldCenter();
        wall = FindNearestFacingNodeAlongRay(realiser.Host().Document(), PlanToScene(centre.x, centre.y, centre.z),
                                             static_cast<float>(p.SizeY) * 0.01f, NodeKindWall,
                                             static_cast<float>(p.RotationZ));
    }
    if (!wall)
        return false;
    // The corners and direction that the wall runs are measured by, so that its offsets apply.
    const auto [first, second] = GetWallFloorEnds(realiser, *wall);
    irr::core::vector3df direction = second - first;
    direction.normalize();
    gaps.leftEnd = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
    // Half the height in scene units: 2400 mm raises the point by 12.
    gaps.leftEnd.Y += static_cast<float>(p.SizeZ) * 0.005f;
    // The right end is laid off along the wall's direction, not by the cabinet's own rotation.
    gaps.rightEnd = gaps.leftEnd + direction * (static_cast<float>(p.SizeX) * 0.01f);

    // The probes stand one unit (100 mm) outside the ends, because a cabinet bound to this wall
    // bounds the runs itself. If it spans 1000 to 2200 mm on an otherwise empty 4000 mm wall, the
    // probe at 900 finds a start of 0 and the one at 2300 a length of 1800.
    double start = 0.0;
    (void)MeasureWallSpan(realiser, *wall, gaps.leftEnd - direction, start);
    double unused = 0.0;
    const double after = MeasureWallSpan(realiser, *wall, gaps.rightEnd + direction, unused);
    // The start counts from the wall's first corner, while the length after the cabinet counts
    // from its right end.
    gaps.leftGap = first + direction * static_cast<float>(start * 0.01);
    gaps.leftGap.Y = gaps.leftEnd.Y;
    gaps.rightGap = gaps.rightEnd + direction * static_cast<float>(after * 0.01);
    return true;
}

// Earlier entries of `points` stay, so calls for several cabinets gather their pairs in one list.
bool AppendPartSpanPoints(CabinetRealiser& realiser, const CComposeGroup& composition,
                          std::vector<irr::core::vector3df>& points)
{
    CompositionWallGaps gaps;
    if (!FindCompositionWallGaps(realiser, composition, gaps))
        return false;
    points.push_back(gaps.leftGap);
    points.push_back(gaps.rightGap);
    return true;
}

}  // namespace lib3d
