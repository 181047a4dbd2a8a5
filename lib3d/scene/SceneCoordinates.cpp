// Plan measurements and engine coordinates.
#include "lib3d/scene/SceneCoordinates.h"

#include "lib3d/records/GlobalState.h"

namespace lib3d {

irr::core::vector3df PlanToScene(double planX, double planY, double height)
{
    return {static_cast<float>(-PlanScale * planX), static_cast<float>(PlanScale * height),
            static_cast<float>(PlanScale * planY)};
}

irr::core::vector3df ScaleToScene(double a, double b, double c)
{
    return {static_cast<float>(-PlanScale * a), static_cast<float>(PlanScale * b), static_cast<float>(PlanScale * c)};
}

irr::core::vector3df PlacementToScene(const PlanPlacement& placement)
{
    return {static_cast<float>(-PlanTextScale * placement.x), static_cast<float>(PlanScale * placement.height),
            static_cast<float>(PlanTextScale * placement.y)};
}

PlanPlacement SceneToPlacement(const irr::core::vector3df& scene)
{
    return {-5.0 * scene.X, 5.0 * scene.Z, 100.0 * scene.Y};
}

Vec3d SceneToPlan(const irr::core::vector3df& scene)
{
    return {-static_cast<double>(scene.X) / PlanScale, static_cast<double>(scene.Z) / PlanScale,
            static_cast<double>(scene.Y) / PlanScale};
}

irr::core::vector3df ScenePointForPlanFile(float x, float y, float z)
{
    return {-100.0f * x, 100.0f * z, -100.0f * y};
}

irr::core::vector3df SceneAxesForPlanFile(float x, float y, float z)
{
    return {-x, z, -y};
}

}  // namespace lib3d
