// The growth predicted for a buffer is the growth subdivision gives it, and the plan keeps its
// budget by coarsening the surfaces far from the lights first.
#include "lib3d/mesh/SubdivisionPlan.h"

#include "lib3d/mesh/MeshSubdivision.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/mesh/BufferTesting.h"

#include <SMesh.h>
#include <gtest/gtest.h>

#include <limits>

namespace lib3d {
namespace {

using test::MakeBuffer;

TEST(SubdivisionPlan, PredictionMatchesWhatSubdivisionAdds)
{
    const struct {
        float side;
        irr::u32 extraVertices;  // vertices beyond the four corners, up to the vertex limit
        float threshold;
    } cases[] = {
        {2, 0, 1.0f},     // area 2 each: split once
        {3, 0, 1.0f},     // area 4.5: twice
        {1, 0, 1.0f},     // area 0.5: untouched
        {40, 0, 25.0f},   // a floor of 4 m by 4 m at the load's threshold
        {400, 0, 1.0f},   // stops at the vertex limit
        {10, 65000, 0.01f},  // starts near the limit
        {10, 65530, 0.01f},  // already at it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        std::vector<irr::video::S3DVertex> vertices(4 + c.extraVertices);
        vertices[1].Pos = {c.side, 0, 0};
        vertices[2].Pos = {c.side, 0, c.side};
        vertices[3].Pos = {0, 0, c.side};
        const irr::u32 indices[] = {0, 1, 2, 0, 2, 3};
        const auto buffer = CreateStandardBuffer(vertices, indices);
        const std::size_t predicted = PredictSubdivisionGrowth(*buffer, c.threshold);
        const irr::u32 before = buffer->getVertexCount();
        SubdivideBuffer(*buffer, c.threshold);
        EXPECT_EQ(predicted, buffer->getVertexCount() - before);
    }
}

class SubdivisionPlanNodes : public testing::Test {
protected:
    // A floor of side x side at height 0 whose near corner is at x.
    irr::scene::ISceneNode* AddFloor(float x, float side)
    {
        const auto buffer = MakeBuffer({{x, 0, 0}, {x + side, 0, 0}, {x + side, 0, side}, {x, 0, side}},
                                       {0, 1, 2, 0, 2, 3});
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(buffer.get());
        mesh->recalculateBoundingBox();
        return quvavr::AddMeshNode(engine->Scene(), mesh.get());
    }

    std::unique_ptr<quvavr::EngineDevice> engine = quvavr::CreateNullEngineDevice();
};

TEST_F(SubdivisionPlanNodes, BudgetIsKeptAndFarSurfacesGiveWayFirst)
{
    ASSERT_TRUE(engine);
    irr::scene::ISceneNode* const near = AddFloor(0, 40);
    irr::scene::ISceneNode* const far = AddFloor(400, 40);
    const irr::core::vector3df light(20, 20, 20);
    const SubdivisionCandidate candidates[] = {
        {near, 1.0f, DistanceToNearest(near, {&light, 1})},
        {far, 1.0f, DistanceToNearest(far, {&light, 1})},
    };
    EXPECT_FLOAT_EQ(candidates[0].lightDistance, 20.0f);
    const std::size_t full = PredictNodeSubdivisionGrowth(near, 1.0f);

    const std::vector<float> unlimited = PlanSubdivision(candidates, std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(unlimited, (std::vector<float>{1.0f, 1.0f}));

    const std::vector<float> planned = PlanSubdivision(candidates, full + full / 16);
    EXPECT_EQ(planned[0], 1.0f);
    EXPECT_GT(planned[1], 1.0f);
    EXPECT_LE(PredictNodeSubdivisionGrowth(near, planned[0]) + PredictNodeSubdivisionGrowth(far, planned[1]),
              full + full / 16);

    // A budget of nothing: both coarsened until neither grows.
    const std::vector<float> none = PlanSubdivision(candidates, 0);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(PredictNodeSubdivisionGrowth(candidates[i].node, none[i]), 0u);
}

TEST(SubdivisionPlan, BudgetGrowsWithTheScene)
{
    EXPECT_EQ(SubdivisionBudget(0), kSubdivisionBudgetFloor);
    EXPECT_EQ(SubdivisionBudget(1'000'000), kSubdivisionGrowth * 1'000'000);
}

}  // namespace
}  // namespace lib3d
