// Group frames turned only about the vertical axis.
#include "lib3d/cabinet/realise/GroupFrames.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"

namespace lib3d {
namespace {

// π as a 32-bit float, as the engine's angles are converted.
constexpr double kFramePi = static_cast<double>(3.1415927f);

// The angle comes in degrees and goes about the engine's Y axis in radians, so 90 becomes about
// 1.5708. Rotation and translation fill separate parts of the matrix: a point is turned about the
// frame's own origin first and shifted to `origin` after.
irr::core::matrix4 TurnAndPlace(double degrees, const Vec3d& origin)
{
    irr::core::matrix4 m;
    m.setRotationRadians({0.0f, static_cast<float>(degrees * kFramePi / 180.0), 0.0f});
    m.setTranslation(PlanToScene(origin.x, origin.y, origin.z));
    return m;
}

Vec3d PositionOf(const CCabinetPart& part)
{
    return {part.placement.PositionX, part.placement.PositionY, part.placement.PositionZ};
}

// `transformVect` overwrites its argument, so the point is taken by value and the caller's vector
// stays as it was.
irr::core::vector3df Apply(const irr::core::matrix4& m, irr::core::vector3df point)
{
    m.transformVect(point);
    return point;
}

bool OpensToTheRight(const CGuiGroup& group)
{
    const auto* door = dynamic_cast<const CPivotDoor*>(&group);
    return door && group.GoodsType == "掩门" && door->OpenDir == 1;
}

}  // namespace

irr::core::matrix4 GroupOwnerTransform(const CGuiGroup& group)
{
    // Only one level up is looked at: a parent's own parent adds nothing to the frame.
    const CGuiGroup& owner = group.parent ? *group.parent : group;
    return TurnAndPlace(owner.placement.RotationZ, PositionOf(owner));
}

Vec3d WorldToGroupFrame(const CGuiGroup& group, const irr::core::vector3df& scenePoint)
{
    const irr::core::matrix4 frame = GroupOwnerTransform(group);
    irr::core::matrix4 inverse;
    const irr::core::matrix4& used = frame.getInverse(inverse) ? inverse : frame;
    return SceneToPlan(Apply(used, scenePoint));
}

irr::core::vector3df GroupFrameToWorld(const CGuiGroup& group, const Vec3d& point)
{
    return Apply(GroupOwnerTransform(group), PlanToScene(point.x, point.y, point.z));
}

irr::core::vector3df GroupPointToWorld(const CGuiGroup& group, const Vec3d& point)
{
    Vec3d origin = PositionOf(group);
    Vec3d local = point;
    double turn = group.placement.RotationZ;
    // The turn pivots on the far edge. With PositionX 100 and SizeX 450 the origin moves to 550; a
    // point at x 450 becomes local 0 and stays at the pivot for every turn, while one at x 0
    // becomes -450.
    if (OpensToTheRight(group)) {
        origin.x += group.placement.SizeX;
        local.x -= group.placement.SizeX;
        turn = -turn;
    }
    irr::core::vector3df world = Apply(TurnAndPlace(turn, origin), PlanToScene(local.x, local.y, local.z));
    // The group's place is given in its parent's frame, so the parent's turn and shift must come
    // second.
    if (const CGuiGroup* parent = group.parent)
        world = Apply(TurnAndPlace(parent->placement.RotationZ, PositionOf(*parent)), world);
    return world;
}

}  // namespace lib3d
