// Part frames: level transforms, their chain and its inverse.
#include "lib3d/cabinet/parts/PartFrames.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"

namespace lib3d {
namespace {

// π as a 32-bit float, as the engine's angles are converted.
constexpr double kFloatPi = static_cast<double>(3.1415927f);

float DegreesToRadians(double degrees)
{
    // The product is formed in double and narrowed once at the end, so 180 degrees gives exactly
    // the 32-bit π.
    return static_cast<float>(degrees * kFloatPi / 180.0);
}

irr::core::vector3df Apply(const irr::core::matrix4& m, const irr::core::vector3df& p)
{
    irr::core::vector3df out;
    m.transformVect(out, p);
    return out;
}

irr::core::vector3df ToScene(const Vec3d& point)
{
    return PlanToScene(point.x, point.y, point.z);
}

}  // namespace

irr::core::matrix4 PartLevelTransform(const CCabinetPart& level)
{
    irr::core::matrix4 m;
    m.setTranslation(PlanToScene(level.placement.PositionX, level.placement.PositionY, level.placement.PositionZ));
    // The z rotation goes into the vector's second slot and the y rotation into its third; plain
    // x, y, z order would turn parts about the wrong axes. Setting the rotation leaves the
    // translation cells as they are.
    m.setRotationRadians({DegreesToRadians(level.RotationX), DegreesToRadians(level.placement.RotationZ),
                          DegreesToRadians(level.RotationY)});
    return m;
}

irr::core::matrix4 PartChainTransform(const CCabinetPart& part)
{
    irr::core::matrix4 m = PartLevelTransform(part);
    const CCabinetPart* group = part.parent;
    if (!group)
        return m;
    // The outer level multiplies from the left, so a point passes through the part's transform
    // first. Swapped factors would turn the group's offset by the part's rotation. Without
    // rotations, a part at x 100 in a group at 500 in a composition at 1000 has its origin at
    // 1600.
    m = PartLevelTransform(*group) * m;
    if (const CCabinetPart* composition = group->parent)
        m = PartLevelTransform(*composition) * m;
    return m;
}

bool InvertMatrixInPlace(irr::core::matrix4& matrix)
{
    // The inverse goes into a matrix of its own, so a failure leaves the caller's untouched.
    irr::core::matrix4 inverse;
    if (!matrix.getInverse(inverse))
        return false;
    matrix = inverse;
    return true;
}

Vec3d PartPointToWorld(const CCabinetPart& part, const Vec3d& point)
{
    return SceneToPlan(PartFrameToWorld(part, point));
}

Vec3d WorldPointToPart(const CCabinetPart& part, const Vec3d& point)
{
    return WorldToPartFrame(part, ToScene(point));
}

irr::core::vector3df PartFrameToWorld(const CCabinetPart& part, const Vec3d& point)
{
    return Apply(PartChainTransform(part), ToScene(point));
}

Vec3d WorldToPartFrame(const CCabinetPart& part, const irr::core::vector3df& scenePoint)
{
    // The chain is built anew on each call, so a moved part or group counts at once, at the cost
    // of an inversion per point.
    irr::core::matrix4 m = PartChainTransform(part);
    // A chain of finite rotations and moves always inverts; degenerate input keeps M itself.
    (void)InvertMatrixInPlace(m);
    return SceneToPlan(Apply(m, scenePoint));
}

}  // namespace lib3d
