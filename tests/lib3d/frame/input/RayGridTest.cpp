// The grid visibility of very large scenes: nothing without a step or without a room piece met by
// the grid; room pieces first; a model hidden behind the room on every line of sight is dropped,
// one with a free line stays; the same-room option drops models over another floor.
#include "InputScene.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/session/FloorSearch.h"

#include <algorithm>

namespace {

using namespace lib3d;
using irr::core::vector3df;

class RayGridTest : public test::InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        controller.viewPort = irr::core::recti(0, 0, 800, 600);
    }
};

TEST_F(RayGridTest, NothingWithoutAStepOrARoomPieceInSight)
{
    quvavr::MeshNode* model = AddModel({-1, 0, -1}, {1, 2, 1});
    EXPECT_TRUE(controller.CollectNodesByRayGrid(80, FloorSearch(controller.session)).empty());  // a model, but no room piece
    AddWall(5.0f);
    EXPECT_TRUE(controller.CollectNodesByRayGrid(0, FloorSearch(controller.session)).empty());
    EXPECT_TRUE(controller.CollectNodesByRayGrid(-5, FloorSearch(controller.session)).empty());
    EXPECT_TRUE(Listed(controller.CollectNodesByRayGrid(80, FloorSearch(controller.session)), model));
}

TEST_F(RayGridTest, ModelsHiddenBehindTheRoomAreDropped)
{
    quvavr::MeshNode* floor = AddFloor(0, -12, 9);
    quvavr::MeshNode* wall = AddWall(2.0f, 5.0f);  // from z = 2 back to z = 7
    quvavr::MeshNode* before = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, "before.3ds");
    quvavr::MeshNode* hidden = AddModel({-0.5f, 0.5f, 4.5f}, {0.5f, 1.5f, 5.5f}, "hidden.3ds");
    // Its centre and near corner lie behind the wall, its far corner to the side of it.
    quvavr::MeshNode* peeking = AddModel({1.5f, 0.5f, 2.5f}, {2.5f, 1.5f, 3.5f}, "peeking.3ds");
    quvavr::MeshNode* behindCamera = AddModel({-0.5f, 0, -14}, {0.5f, 1, -13}, "behind.3ds");

    const NodeArray seen = controller.CollectNodesByRayGrid(80, FloorSearch(controller.session));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), wall);  // room pieces first
    EXPECT_TRUE(Listed(seen, floor));
    EXPECT_TRUE(Listed(seen, before));
    EXPECT_TRUE(Listed(seen, peeking));
    EXPECT_FALSE(Listed(seen, hidden));
    EXPECT_FALSE(Listed(seen, behindCamera));
}

TEST_F(RayGridTest, SameRoomOptionKeepsOnlyModelsOverTheCamerasFloor)
{
    quvavr::MeshNode* here = AddFloor(0, -12, 3);
    quvavr::MeshNode* there = AddFloor(0, 4, 12);
    AddWall(10.0f);
    quvavr::MeshNode* near = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, "near.3ds");
    quvavr::MeshNode* far = AddModel({-3.5f, 0, 6}, {-2.5f, 1, 7}, "far.3ds");
    EXPECT_TRUE(Listed(controller.CollectNodesByRayGrid(80, FloorSearch(controller.session)), far));

    controller.session.options.sameRoomOnly = 1;
    const NodeArray seen = controller.CollectNodesByRayGrid(80, FloorSearch(controller.session));
    EXPECT_TRUE(Listed(seen, near));
    EXPECT_FALSE(Listed(seen, far));
    EXPECT_TRUE(Listed(seen, here));
    EXPECT_TRUE(Listed(seen, there));  // not a plain model
}

}  // namespace
