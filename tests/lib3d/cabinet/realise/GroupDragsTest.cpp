// Dragging cabinet groups: a whole wardrobe stays within its wall's ends and, with snapping,
// meets a corner within 10 mm, carrying the models inside it; a middle board widens the bays on
// one side and narrows (and shifts) those on the other while boards and models keep their
// sizes; a shelf stays T from its cabinet's bottom and top; a drawer comes no further back than
// BD and no further forward than the limit; a fixed group moves its parent.
#include "BayCabinet.h"

#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"

#include <cmath>
#include <functional>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

class GroupDragsTest : public BayCabinetTest {
protected:
    static double X(const CCabinetPart& part) { return part.placement.PositionX; }
    static double Width(const CCabinetPart& part) { return part.placement.SizeX; }

    // The cabinet without its wine rack: the right bay then runs from the right shelf to the top.
    void BuildCabinetWithoutRack()
    {
        BuildCabinet();
        std::unique_ptr<CCabinetPart> gone = cabinet->RemoveChild(rack);
        rack = nullptr;
        Realise(*cabinet);
    }
};

TEST_F(GroupDragsTest, AWholeWardrobeStaysOnItsWallAndSnapsToItsEnd)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 2500, 0, 1200));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    ASSERT_NE(wardrobe.wallNode, nullptr);
    const WallSlide run = GetWallSlide(Realiser(), *wardrobe.wallNode);
    ASSERT_NEAR(run.length, 40.0f, 0.01f);
    // The wardrobe's width runs the way the wall does.
    const vector3df origin = GroupPointToWorld(wardrobe, {});
    ASSERT_TRUE((GroupPointToWorld(wardrobe, {1200, 0, 0}) - origin).equals(run.direction * 12.0f, 1e-3f));
    auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    irr::scene::ISceneNode* chair = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
    const Vec3d inside = wardrobe.LocalToWorld({600, 300, 0});
    chair->setPosition(PlanToScene(inside.x, inside.y, inside.z));
    chair->updateAbsolutePosition();
    controller.session.document.nodeList.push_back(chair);
    std::vector<irr::scene::ISceneNode*> nodes;
    wardrobe.CollectNodeRefs(nodes);
    ASSERT_FALSE(nodes.empty());

    const auto end = [&] { return run.Along(GroupPointToWorld(wardrobe, {})) + 12.0f; };
    const auto toEnd = [&](float shortOf) { return run.direction * (run.length - shortOf - end()); };
    struct Case {
        const char* what;
        bool snap;
        std::function<vector3df()> drag;
        bool moves;
        float endAfter;  // scene units along the wall; < 0: unchanged
    };
    const Case cases[] = {
        {"up to 30 mm short of the end", false, [&] { return toEnd(0.3f); }, true, 39.7f},
        {"beyond the end", false, [&] { return run.direction * 0.5f; }, false, -1.0f},
        {"back towards the wall", false, [&] { return run.direction * -1.0f; }, true, 38.7f},
        {"within 10 mm, snapping", true, [&] { return toEnd(0.05f); }, true, 40.0f},
        {"beyond, snapping", true, [&] { return run.direction * 0.05f; }, false, -1.0f},
        {"to the first corner's reach", true,
         [&] { return run.direction * (0.06f - run.Along(GroupPointToWorld(wardrobe, {}))); }, true, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = end();
        const vector3df node = nodes.front()->getPosition();
        const vector3df chairBefore = chair->getPosition();
        EXPECT_EQ(DragGroupSideways(Realiser(), wardrobe, c.drag(), c.snap), c.moves);
        EXPECT_NEAR(end(), c.endAfter < 0 ? before : c.endAfter, 1e-3f);
        // The nodes and the chair inside move with it, and only along the wall.
        const vector3df moved = run.direction * (end() - before);
        EXPECT_TRUE(nodes.front()->getPosition().equals(node + moved, 1e-3f));
        EXPECT_TRUE(chair->getPosition().equals(chairBefore + moved, 1e-3f));
    }
}

TEST_F(GroupDragsTest, AFreeCabinetJoinsANeighbourItComesNearOnlyWithSnapping)
{
    CComposeGroup& first = AddCabinet();
    AddBody(first);
    Realise(first);
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap);
        CComposeGroup& second = AddCabinet();
        second.placement.PositionX = 2505;
        AddBody(second);
        Realise(second);
        // 1 mm nearer: 4 mm apart, within the 10 mm of a neighbour.
        ASSERT_TRUE(DragGroupSideways(Realiser(), second, {0.01f, 0, 0}, snap));
        EXPECT_NEAR(second.placement.PositionX, snap ? 2500 : 2504, 1e-3);
        EXPECT_NEAR(first.placement.PositionX, 1500, 1e-9);
        std::unique_ptr<CComposeGroup> gone = Realiser().DeleteComposition(second, false);
    }
}

TEST_F(GroupDragsTest, AMiddleBoardWidensTheBaysOnOneSideAndNarrowsAndShiftsTheOthers)
{
    BuildCabinet();
    // A board and a model beside it keep their sizes.
    CGuiGroup& upright = Place(*cabinet, "竖板", {473, 9, 500}, {18, 560, 200});
    Board(upright, "竖板", {0, 0, 0}, {18, 560, 200});
    CGuiGroup& model = Place(*cabinet, "模型", {509, 9, 400}, {100, 100, 100});
    Board(model, "模型", {0, 0, 0}, {100, 100, 100});
    // The board's sideways probes run at its middle height, 1000: the right shelf is lifted off it.
    std::unique_ptr<CCabinetPart> gone = cabinet->RemoveChild(rack);
    rightShelf->placement.PositionZ = 1100;
    Realise(*cabinet);
    const vector3df boardNode = middle->Child(0)->sceneNode->getPosition();

    // 50 mm to the right: the plan's x runs against the engine's.
    ASSERT_TRUE(DragGroupSideways(Realiser(), *middle, {-0.5f, 0, 0}, false));
    EXPECT_DOUBLE_EQ(X(*middle), 541);
    EXPECT_TRUE(middle->Child(0)->sceneNode->getPosition().equals(boardNode + vector3df(-0.5f, 0, 0), 1e-3f));
    for (CGuiGroup* left : {static_cast<CGuiGroup*>(drawer), leftShelf}) {
        SCOPED_TRACE(left->GoodsType);
        EXPECT_NEAR(Width(*left), 523, 1e-3);
        EXPECT_DOUBLE_EQ(X(*left), 18);
    }
    for (CGuiGroup* right : {rightShelf, static_cast<CGuiGroup*>(door)}) {
        SCOPED_TRACE(right->GoodsType);
        EXPECT_NEAR(Width(*right), 423, 1e-3);
        EXPECT_DOUBLE_EQ(X(*right), 559);
    }
    EXPECT_DOUBLE_EQ(Width(upright), 18);
    EXPECT_DOUBLE_EQ(X(upright), 473);
    EXPECT_DOUBLE_EQ(Width(model), 100);
    EXPECT_DOUBLE_EQ(X(model), 509);

    // Back again; a drag of nothing changes nothing.
    ASSERT_TRUE(DragGroupSideways(Realiser(), *middle, {0.5f, 0, 0}, false));
    EXPECT_DOUBLE_EQ(X(*middle), 491);
    EXPECT_NEAR(Width(*drawer), 473, 1e-3);
    EXPECT_NEAR(Width(*rightShelf), 473, 1e-3);
    EXPECT_DOUBLE_EQ(X(*rightShelf), 509);
    EXPECT_FALSE(DragGroupSideways(Realiser(), *middle, {0, 0, 0}, false));
}

TEST_F(GroupDragsTest, AShelfStaysTFromItsCabinetsBottomAndTop)
{
    BuildCabinetWithoutRack();
    const vector3df node = rightShelf->Child(0)->sceneNode->getPosition();
    struct Case {
        float step;
        bool moves;
        double z;
    };
    // The right shelf (18 high) at 1000 in a cabinet 2000 high, T 18: z from 18 to 1964.
    const Case cases[] = {
        {-9.83f, false, 1000}, {-9.81f, true, 19},    {-0.02f, false, 19}, {19.46f, false, 19},
        {19.44f, true, 1963},  {0.02f, false, 1963}, {-9.63f, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(DragGroupVertically(Realiser(), *rightShelf, c.step), c.moves);
        EXPECT_NEAR(rightShelf->placement.PositionZ, c.z, 0.01);
        EXPECT_NEAR(rightShelf->Child(0)->sceneNode->getPosition().Y, node.Y + (c.z - 1000) * 0.01, 1e-3);
    }
    // Within those, the bay: the left shelf comes down onto the drawer, no further.
    EXPECT_TRUE(DragGroupVertically(Realiser(), *leftShelf, -10.0f));
    EXPECT_NEAR(leftShelf->placement.PositionZ, 318, 0.5);
    rightShelf->MoveType = -1;
    EXPECT_FALSE(DragGroupVertically(Realiser(), *rightShelf, 1.0f));
}

TEST_F(GroupDragsTest, ADrawerComesNoFurtherBackThanBDNorFurtherForwardThanTheLimit)
{
    BuildCabinet();
    Realise(*cabinet);
    // Depth 600, T 18, GD 100: the drawer's y goes up to 600 - 18 - 100 - 100 = 382.
    struct Case {
        float step;
        bool moves;
        double y;
    };
    const Case cases[] = {{-1.0f, true, 18},   {-0.5f, false, 18},  {3.6f, true, 378},
                          {0.04f, true, 382},  {0.01f, false, 382}, {-2.0f, true, 182}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(DragGroupInDepth(Realiser(), *drawer, c.step), c.moves);
        EXPECT_NEAR(drawer->placement.PositionY, c.y, 1e-4);
    }
    // The cabinet's own numbers win over the defaults.
    cabinet->AddVar("BD", "", "", 50);
    EXPECT_TRUE(DragGroupInDepth(Realiser(), *drawer, -5.0f));
    EXPECT_NEAR(drawer->placement.PositionY, 50, 1e-6);
}

TEST_F(GroupDragsTest, AFixedGroupMovesItsParentAndAFixedParentNothing)
{
    BuildCabinet();
    Realise(*cabinet);
    drawer->MoveType = -1;
    EXPECT_EQ(FindDraggedItem(*drawer), cabinet);
    std::vector<irr::scene::ISceneNode*> nodes;
    cabinet->CollectNodeRefs(nodes);
    const vector3df node = nodes.front()->getPosition();
    ASSERT_TRUE(DragGroupSideways(Realiser(), *drawer, {-0.5f, 0, 0}, false));
    EXPECT_NEAR(cabinet->placement.PositionX, 1550, 1e-3);
    EXPECT_DOUBLE_EQ(drawer->placement.PositionX, 18);
    EXPECT_TRUE(nodes.front()->getPosition().equals(node + vector3df(-0.5f, 0, 0), 1e-3f));

    cabinet->MoveType = -1;
    EXPECT_EQ(FindDraggedItem(*drawer), nullptr);
    EXPECT_FALSE(DragGroupSideways(Realiser(), *drawer, {-0.5f, 0, 0}, false));
    EXPECT_NEAR(cabinet->placement.PositionX, 1550, 1e-3);
}

}  // namespace
}  // namespace lib3d::test
