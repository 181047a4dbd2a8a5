// Picking and placement geometry: equal distances keep list order; a diagonal (45 degree) model
// is tested triangle by triangle even when its thin world box is missed, a 30 degree one is
// not; a mirrored node is hit on its mirrored faces; distances to the nearest wall in mm; a line
// is blocked only by what lies strictly between its ends; the person figure is clicked only when
// nothing picked lies nearer.
#include "InputScene.h"
#include "lib3d/session/LinePicks.h"
#include "lib3d/commands/reports/RoomDistances.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/session/CursorFaceNormal.h"

namespace {

using namespace lib3d;
using irr::core::line3df;
using irr::core::vector3df;

class PickingTest : public test::InputScene {
protected:
    void TearDown() override
    {
        controller.session.document.personFigure = nullptr;
        InputScene::TearDown();
    }
};

TEST_F(PickingTest, EqualDistancesKeepListOrder)
{
    quvavr::MeshNode* first = AddModel({-1, 0, -1}, {1, 2, 1});
    quvavr::MeshNode* second = AddModel({-1, 0, -1}, {1, 2, 1});
    EXPECT_EQ(controller.PickNodeAtCursor({CentreX, CentreY}), first);
    std::swap(controller.session.document.nodeList[0], controller.session.document.nodeList[1]);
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
    EXPECT_GT(TriangleHitOnStructure(controller.session.document, line3df({0, 1, -10}, {0, 1, 10}), *wall, &point), 0.0f);
    EXPECT_TRUE(point.equals({0, 1, 2}, 1e-4f));
}

TEST_F(PickingTest, DistancesToTheNearestWall)
{
    AddWall(2.0f);
    EXPECT_EQ(DistancesToRoomText(controller.session, {0.5f, 1, 0}), "Left=320&Right=250&Down=100");
    EXPECT_EQ(DistancesToRoomText(controller.session, {0.5f, 1, -4}), "");  // 6 units away: too far
}

TEST_F(PickingTest, PickWallTakesTheFirstListedWallCrossed)
{
    quvavr::MeshNode* far = AddWall(4.0f);
    quvavr::MeshNode* near = AddWall(2.0f);
    const line3df probe({0, 1, 0}, {0, 1, 5});
    EXPECT_EQ(PickWall(controller.session, probe), far);
    EXPECT_EQ(PickWall(controller.session, line3df({0, 1, 0}, {0, 1, 3})), near);  // ends before the far one
    EXPECT_EQ(PickWallAlongLine(controller.session.document, probe), near);
}

TEST_F(PickingTest, LineBlockersLieStrictlyBetweenTheEnds)
{
    quvavr::MeshNode* near = AddModel({-1, 0, 1}, {1, 2, 2}, "near.3ds");
    quvavr::MeshNode* far = AddModel({-1, 0, 5}, {1, 2, 6}, "far.3ds");
    const std::vector<irr::scene::ISceneNode*> both{far, near};
    struct Case {
        float endZ;
        irr::scene::ISceneNode* blocker;
    };
    // Ends before the near box, inside it, and beyond both (the first listed blocker wins).
    for (const Case& c : {Case{0.5f, nullptr}, Case{1.5f, near}, Case{10.0f, far}}) {
        SCOPED_TRACE(c.endZ);
        EXPECT_EQ(FindLineBlocker(controller.session, both, line3df({0, 1, -5}, {0, 1, c.endZ})), c.blocker);
    }
    // The nearest of the list, whatever its order; an invisible node is no hit.
    vector3df point;
    EXPECT_EQ(NearestHitAmongNodes(controller.session.document, both, line3df({0, 1, -5}, {0, 1, 10}), nullptr, &point), near);
    EXPECT_TRUE(point.equals({0, 1, 1}, 1e-4f));
    near->setVisible(false);
    EXPECT_EQ(NearestHitAmongNodes(controller.session.document, both, line3df({0, 1, -5}, {0, 1, 10})), far);
    EXPECT_EQ(FindLineBlocker(controller.session, both, line3df({0, 1, -5}, {0, 1, 1.5f})), nullptr);
}

TEST_F(PickingTest, WallFacesBlockOnlyFromTheirFront)
{
    quvavr::MeshNode* wall = AddWall(2.0f);  // faces -z
    const std::vector<irr::scene::ISceneNode*> walls{wall};
    EXPECT_EQ(FindLineBlocker(controller.session, walls, line3df({0, 1, -5}, {0, 1, 5})), wall);
    EXPECT_EQ(FindLineBlocker(controller.session, walls, line3df({0, 1, 5}, {0, 1, -5})), nullptr);
}

TEST_F(PickingTest, FaceNormalUnderTheCursor)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    vector3df normal;
    ASSERT_TRUE(CursorFaceNormalOnNode(controller, {CentreX, CentreY}, *box, normal));
    EXPECT_GT(normal.getLength(), 0.0f);
    EXPECT_TRUE(normal.normalize().equals({0, 0, -1}, 1e-4f));  // the face towards the camera
    EXPECT_FALSE(CursorFaceNormalOnNode(controller, {5, 5}, *box, normal));
}

TEST_F(PickingTest, PersonFigureIsClickedWhenNothingLiesNearer)
{
    quvavr::MeshNode* figure = AddBox({-0.3f, 0, -0.3f}, {0.3f, 2, 0.3f});
    figure->setPosition({0, 0, 3});
    figure->updateAbsolutePosition();
    controller.session.document.personFigure = figure;
    struct Case {
        float modelZ;  // a model on the ray at this depth; 0: none
        bool expected;
    };
    for (const Case& c : {Case{0, true}, Case{6, true}, Case{1, false}}) {
        SCOPED_TRACE(c.modelZ);
        quvavr::MeshNode* model = nullptr;
        if (c.modelZ != 0)
            model = AddModel({-1, 0, c.modelZ}, {1, 2, c.modelZ + 1});
        EXPECT_EQ(IsPersonFigureUnderCursor(controller.session, {CentreX, CentreY}), c.expected);
        if (model)
            controller.session.UnregisterNode(model);
    }
    EXPECT_FALSE(IsPersonFigureUnderCursor(controller.session, {5, 5}));
    figure->setVisible(false);
    EXPECT_FALSE(IsPersonFigureUnderCursor(controller.session, {CentreX, CentreY}));
}

}  // namespace
