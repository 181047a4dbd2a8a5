// Picking and placement geometry: equal distances keep list order; a diagonal (45 degree) model
// is tested triangle by triangle even when its thin world box is missed, a 30 degree one is
// not; a mirrored node is hit on its mirrored faces; distances to the nearest wall in mm.
#include "InputScene.h"
#include "lib3d/frame/NodePicks.h"

namespace {

using namespace lib3d;
using irr::core::line3df;
using irr::core::vector3df;

class PickingTest : public test::InputScene {};

TEST_F(PickingTest, EqualDistancesKeepListOrder)
{
    quvavr::MeshNode* first = AddModel({-1, 0, -1}, {1, 2, 1});
    quvavr::MeshNode* second = AddModel({-1, 0, -1}, {1, 2, 1});
    EXPECT_EQ(controller.PickNodeAtCursor({CentreX, CentreY}), first);
    std::swap(controller.nodeList[0], controller.nodeList[1]);
    EXPECT_EQ(controller.PickNodeAtCursor({CentreX, CentreY}), second);

    // Hidden by its materials or switched invisible: not picked.
    second->setVisible(false);
    EXPECT_EQ(controller.PickNodeAtCursor({CentreX, CentreY}), first);
}

TEST_F(PickingTest, DiagonalModelsAreTestedByTrianglesOthersByBox)
{
    // Turned about y, a cube's two box corners land on one line: its world box is a sliver that a
    // line at z = 0.5 misses although the cube itself reaches z = 1.37 (30°) or 1.41 (45°).
    const line3df across({-10, 0.5f, 0.5f}, {10, 0.5f, 0.5f});
    struct Case {
        float angle;
        bool hit;
    };
    for (const Case& c : {Case{45.0f, true}, Case{30.0f, false}, Case{-45.0f, true}, Case{135.0f, true}}) {
        SCOPED_TRACE(c.angle);
        quvavr::MeshNode* cube = AddBox({-1, 0, -1}, {1, 1, 1});
        cube->setRotation({0, c.angle, 0});
        cube->updateAbsolutePosition();
        vector3df point;
        EXPECT_EQ(TriangleHitOnNode(across, *cube, nullptr, &point) >= 0.0f, c.hit);
        cube->remove();
    }
}

TEST_F(PickingTest, MirroredNodeIsHitOnItsPicture)
{
    // A box off-centre in x: mirrored, it lies at x in [1, 3] instead of [-3, -1].
    quvavr::MeshNode* box = AddBox({-3, 0, -1}, {-1, 2, 1});
    quvavr::SetNodeFlip(box, 1);
    box->updateAbsolutePosition();
    vector3df point;
    vector3df normal;
    const float distance = TriangleHitOnNode(line3df({2, 1, -10}, {2, 1, 10}), *box, nullptr, &point, &normal);
    ASSERT_GE(distance, 0.0f);
    EXPECT_TRUE(point.equals({2, 1, -1}, 1e-4f));
    EXPECT_TRUE(normal.equals({0, 0, -1}, 1e-4f));  // the face towards the ray, not its back
}

TEST_F(PickingTest, StructureTrianglesAreWholeTriangles)
{
    quvavr::MeshNode* wall = AddWall(2.0f);
    irr::scene::IMeshBuffer* buffer = wall->getMesh()->getMeshBuffer(0);
    static_cast<irr::scene::SMeshBuffer*>(buffer)->Indices.push_back(0);  // a stray index
    vector3df point;
    EXPECT_GT(TriangleHitOnStructure(line3df({0, 1, -10}, {0, 1, 10}), *wall, &point), 0.0f);
    EXPECT_TRUE(point.equals({0, 1, 2}, 1e-4f));
}

TEST_F(PickingTest, DistancesToTheNearestWall)
{
    AddWall(2.0f);
    EXPECT_EQ(controller.DistancesToRoomText({0.5f, 1, 0}), "Left=320&Right=250&Down=100");
    EXPECT_EQ(controller.DistancesToRoomText({0.5f, 1, -4}), "");  // 6 units away: too far
}

TEST_F(PickingTest, PickWallTakesTheFirstListedWallCrossed)
{
    quvavr::MeshNode* far = AddWall(4.0f);
    quvavr::MeshNode* near = AddWall(2.0f);
    const line3df probe({0, 1, 0}, {0, 1, 5});
    EXPECT_EQ(controller.PickWall(probe), far);
    EXPECT_EQ(controller.PickWall(line3df({0, 1, 0}, {0, 1, 3})), near);  // ends before the far one
    EXPECT_EQ(controller.PickWallAlongLine(probe), near);
}

}  // namespace
