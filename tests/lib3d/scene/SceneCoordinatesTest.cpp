// Plan millimetres and engine coordinates convert both ways: the engine's x runs opposite to
// the plan's x, the plan's y is the engine's z, heights are the engine's y.
#include "lib3d/scene/SceneCoordinates.h"
#include "protocol/Units.h"

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_FLOAT_EQ(static_cast<float>(-protocol::kSceneUnitsPerPlanUnit * 50), PlanToScene(1000, 0, 0).X);

    EXPECT_EQ(ScaleToScene(100, 200, 300), vector3df(-1, 2, 3));
    EXPECT_EQ(ScenePointForPlanFile(1, 2, 3), vector3df(-100, 300, -200));
    EXPECT_EQ(SceneAxesForPlanFile(1, 2, 3), vector3df(-1, 3, -2));

    Vec3d copy;
    AssignVec3d(copy, MakeVec3d(1.5, -2, 3));
    EXPECT_EQ(copy, (Vec3d{1.5, -2, 3}));
}

// Plan records place things in 20-mm plan units across and along and in millimetres up; the
// engine counts in 100 mm with its x opposite to the plan's.
TEST(SceneCoordinates, PlanPlacementConvertsBothWays)
{
    struct Case {
        PlanPlacement plan;
        vector3df scene;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{50, 0, 0}, {-10, 0, 0}},
        {{0, 50, 0}, {0, 0, 10}},
        {{0, 0, 2800}, {0, 28, 0}},
        {{-125, 310, -150}, {25, -1.5f, 62}},
        {{1e6, -1e6, 1e7}, {-2e5f, 1e5f, -2e5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plan.x << ", " << c.plan.y << ", " << c.plan.height);
        const vector3df scene = PlacementToScene(c.plan);
        EXPECT_FLOAT_EQ(scene.X, c.scene.X);
        EXPECT_FLOAT_EQ(scene.Y, c.scene.Y);
        EXPECT_FLOAT_EQ(scene.Z, c.scene.Z);
        const PlanPlacement back = SceneToPlacement(c.scene);
        EXPECT_NEAR(back.x, c.plan.x, 1e-6 * (1 + std::abs(c.plan.x)));
        EXPECT_NEAR(back.y, c.plan.y, 1e-6 * (1 + std::abs(c.plan.y)));
        EXPECT_NEAR(back.height, c.plan.height, 1e-6 * (1 + std::abs(c.plan.height)));
    }
}

}  // namespace
