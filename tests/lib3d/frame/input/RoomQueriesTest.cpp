// Rooms: the floor under a node (retried just behind its front), the ceiling above a point (one
// through the point counts), the walls and nodes standing on a floor, placing a node along its
// wall, and the point inside a node's first triangle.
#include "InputScene.h"
#include "lib3d/commands/selection/WallDistances.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

class RoomQueriesTest : public test::InputScene {
protected:
    // Two rooms side by side along z with a gap between them: A up to z = 3, B from z = 4.
    quvavr::MeshNode* roomA = nullptr;
    quvavr::MeshNode* roomB = nullptr;

    void SetUp() override
    {
        InputScene::SetUp();
        roomA = AddFloor(0, -12, 3);
        roomB = AddFloor(0, 4, 9);
    }

    quvavr::MeshNode* ModelAt(vector3df position, float rotation = 0)
    {
        quvavr::MeshNode* model = AddModel({-0.5f, 0, -0.1f}, {0.5f, 1, 0.1f});
        model->setPosition(position);
        model->setRotation({0, rotation, 0});
        model->updateAbsolutePosition();
        return model;
    }
};

TEST_F(RoomQueriesTest, FloorUnderANodeIsRetriedBehindItsFront)
{
    struct Case {
        vector3df position;
        float rotation;
        int room;  // 0 none, 1 A, 2 B
    };
    // Over A and over B; over the gap, found behind the front when the front faces the gap.
    for (const Case& c : {Case{{0, 0, 1}, 0, 1}, Case{{0, 0, 6}, 0, 2}, Case{{0, 0, 3.1f}, 0, 1},
                          Case{{0, 0, 3.1f}, 180, 0}, Case{{0, 0, 3.9f}, 180, 2}}) {
        SCOPED_TRACE(testing::Message() << c.position.Z << " turned " << c.rotation);
        quvavr::MeshNode* model = ModelAt(c.position, c.rotation);
        irr::scene::ISceneNode* const rooms[] = {nullptr, roomA, roomB};
        EXPECT_EQ(controller.session.FindFloorUnderNode(*model), rooms[c.room]);
        controller.session.UnregisterNode(model);
    }
}

TEST_F(RoomQueriesTest, CeilingAboveAPointCountsOneThroughThePoint)
{
    quvavr::MeshNode* ceiling = AddBox({-5, 3, -12}, {5, 3, 3});
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    ceiling->updateAbsolutePosition();
    controller.session.document.structureList.push_back(ceiling);
    struct Case {
        vector3df point;
        bool found;
    };
    for (const Case& c : {Case{{1.3f, 1, 0.7f}, true}, Case{{1.3f, 3, 0.7f}, true}, Case{{1.3f, -8, 0.7f}, false},
                          Case{{1.3f, 1, 6}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.Y << "," << c.point.Z);
        EXPECT_EQ(controller.session.FindCeilingAbovePoint(c.point), c.found ? ceiling : nullptr);
    }
}

TEST_F(RoomQueriesTest, WallsAndNodesAreCollectedByTheirFloor)
{
    quvavr::MeshNode* wallA = AddWall(2);
    quvavr::MeshNode* wallB = AddWall(6);
    quvavr::MeshNode* modelA = ModelAt({0, 0, 0.5f});
    quvavr::MeshNode* modelB = ModelAt({0, 0, 5});
    NodeArray found{modelA};  // emptied first
    controller.session.CollectWallsOnFloor(roomA, found);
    EXPECT_EQ(found, NodeArray{wallA});
    controller.session.CollectWallsOnFloor(roomB, found);
    EXPECT_EQ(found, NodeArray{wallB});
    controller.session.CollectNodesOfKindOnFloor(roomB, found, 0);
    EXPECT_EQ(found, NodeArray{modelB});
    controller.session.CollectNodesOfKindOnFloor(roomA, found, 0);
    EXPECT_EQ(found, NodeArray{modelA});
    controller.session.CollectNodesOfKindOnFloor(nullptr, found, 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(RoomQueriesTest, NodeIsPlacedAlongItsWall)
{
    AddWall(2);  // from (-2, 0, 2) to (2, 3, 2)
    quvavr::MeshNode* model = ModelAt({0, 1, 1});
    PlaceNodeAlongWall(controller.session, *model, 1.0f, 0.5f);
    EXPECT_TRUE(model->getPosition().equals({-1, 0.5f, 2}, 1e-4f));

    quvavr::MeshNode* far = ModelAt({0, 1, -4});  // 6 units from the wall
    PlaceNodeAlongWall(controller.session, *far, 1.0f, 0.5f);
    EXPECT_TRUE(far->getPosition().equals({0, 1, -4}));
}

TEST_F(RoomQueriesTest, FirstTrianglePointLiesInsideTheFirstTriangle)
{
    quvavr::MeshNode* wall = AddWall(2);  // first triangle (-2, 0, 2), (2, 3, 2), (2, 0, 2)
    wall->setPosition({1, 0, 0});
    wall->updateAbsolutePosition();
    const std::optional<vector3df> point = FirstTrianglePoint(*wall);
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->equals({1, 0.75f, 2}, 1e-4f));
    EXPECT_FALSE(FirstTrianglePoint(*Scene().addEmptySceneNode()));
}

}  // namespace
