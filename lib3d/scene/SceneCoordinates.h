// Plan measurements and engine coordinates: scene units are 100 mm, the engine's x runs
// opposite to the plan's x, the plan's y becomes the engine's z and heights its y.
#pragma once

#include <vector3d.h>

namespace lib3d {

// A point in millimetres (plan and cabinet coordinates).
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Vec3d&, const Vec3d&) = default;
};

[[nodiscard]] inline Vec3d MakeVec3d(double x, double y, double z)
{
    return {x, y, z};
}

inline void AssignVec3d(Vec3d& target, const Vec3d& source)
{
    target = source;
}

// Where a plan record places a thing ("xpos", "ypos", "zpos"): x and y in plan units of 20 mm,
// the height in millimetres.
struct PlanPlacement {
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
    friend bool operator==(const PlanPlacement&, const PlanPlacement&) = default;
};

// A placement -> engine (-0.2 x, 0.01 height, 0.2 y).
[[nodiscard]] irr::core::vector3df PlacementToScene(const PlanPlacement& placement);

// Engine -> placement (-5 x, 5 z, 100 y), computed in double from the engine's floats.
[[nodiscard]] PlanPlacement SceneToPlacement(const irr::core::vector3df& scene);

// Plan x, plan y and height in mm -> engine (-0.01 x, 0.01 height, 0.01 y).
[[nodiscard]] irr::core::vector3df PlanToScene(double planX, double planY, double height);

// (a, b, c) in mm -> engine (-0.01 a, 0.01 b, 0.01 c): no exchange of axes.
[[nodiscard]] irr::core::vector3df ScaleToScene(double a, double b, double c);

// Engine vector -> plan x, plan y, height in mm.
[[nodiscard]] Vec3d SceneToPlan(const irr::core::vector3df& scene);

// The point form of the binary plan file: (-100 x, 100 z, -100 y).
[[nodiscard]] irr::core::vector3df ScenePointForPlanFile(float x, float y, float z);

// The same exchange of axes without scaling: (-x, z, -y).
[[nodiscard]] irr::core::vector3df SceneAxesForPlanFile(float x, float y, float z);

}  // namespace lib3d
