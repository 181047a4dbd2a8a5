// Plan measurements and engine coordinates.
#include "lib3d/scene/SceneCoordinates.h"

#include "protocol/Units.h"

namespace lib3d {

// Converts points between plan measurements and the engine's axes, negating x and, except in
// ScaleToScene, exchanging the second and third components. The functions towards the engine
// compute in double and narrow to float last, so a round trip keeps only float precision. Each is
// a pure function of its arguments.
irr::core::vector3df PlanToScene(double planX, double planY, double height)
{
    return {static_cast<float>(-protocol::MmToScene(planX)), static_cast<float>(protocol::MmToScene(height)),
            static_cast<float>(protocol::MmToScene(planY))};
}

irr::core::vector3df ScaleToScene(double a, double b, double c)
{
    return {static_cast<float>(-protocol::MmToScene(a)), static_cast<float>(protocol::MmToScene(b)),
            static_cast<float>(protocol::MmToScene(c))};
}

// Only x and y are in plan units; the height is in mm: (10, 5, 2700) becomes (-2, 27, 1).
irr::core::vector3df PlacementToScene(const PlanPlacement& placement)
{
    return {static_cast<float>(-protocol::PlanUnitsToScene(placement.x)),
            static_cast<float>(protocol::MmToScene(placement.height)),
            static_cast<float>(protocol::PlanUnitsToScene(placement.y))};
}

PlanPlacement SceneToPlacement(const irr::core::vector3df& scene)
{
    return {-protocol::SceneToPlanUnits<double>(scene.X), protocol::SceneToPlanUnits<double>(scene.Z),
            protocol::SceneToMm<double>(scene.Y)};
}

Vec3d SceneToPlan(const irr::core::vector3df& scene)
{
    // Divided, as it always was: x / 0.01 and x * 100 can differ in the last digit.
    return {-static_cast<double>(scene.X) / protocol::kSceneUnitsPerMm,
            static_cast<double>(scene.Z) / protocol::kSceneUnitsPerMm,
            static_cast<double>(scene.Y) / protocol::kSceneUnitsPerMm};
}

// Unlike SceneToPlan, this also negates the height: (1, 2, 3) becomes (-100, 300, -200).
irr::core::vector3df ScenePointForPlanFile(float x, float y, float z)
{
    return {-protocol::SceneToMm(x), protocol::SceneToMm(z), -protocol::SceneToMm(y)};
}

// Lengths are kept, so a unit vector stays one.
irr::core::vector3df SceneAxesForPlanFile(float x, float y, float z)
{
    return {-x, z, -y};
}

}  // namespace lib3d
