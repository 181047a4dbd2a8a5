// Plan millimetres and engine coordinates convert both ways: the engine's x runs opposite to
// the plan's x, the plan's y is the engine's z, heights are the engine's y.
#include "lib3d/scene/SceneCoordinates.h"

#include <gtest/gtest.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

TEST(SceneCoordinates, PlanAndSceneConvertBothWays)
{
    const vector3df scene = PlanToScene(1000, 2000, 2800);
    EXPECT_FLOAT_EQ(scene.X, -10.0f);
    EXPECT_FLOAT_EQ(scene.Y, 28.0f);
    EXPECT_FLOAT_EQ(scene.Z, 20.0f);
    const Vec3d plan = SceneToPlan(scene);
    EXPECT_NEAR(plan.x, 1000.0, 1e-3);
    EXPECT_NEAR(plan.y, 2000.0, 1e-3);
    EXPECT_NEAR(plan.z, 2800.0, 1e-3);

    // A plan-text point of 50 drawing units lies 1000 mm along the plan's x.
    EXPECT_FLOAT_EQ(static_cast<float>(-PlanTextScale * 50), PlanToScene(1000, 0, 0).X);

    EXPECT_EQ(ScaleToScene(100, 200, 300), vector3df(-1, 2, 3));
    EXPECT_EQ(ScenePointForPlanFile(1, 2, 3), vector3df(-100, 300, -200));
    EXPECT_EQ(SceneAxesForPlanFile(1, 2, 3), vector3df(-1, 3, -2));

    Vec3d copy;
    AssignVec3d(copy, MakeVec3d(1.5, -2, 3));
    EXPECT_EQ(copy, (Vec3d{1.5, -2, 3}));
}

}  // namespace
