// The free run along a wall, seen from a set camera: cabinets on the wall end it on either side
// of the point, a cabinet on the neighbouring wall and an opening or square column cut it back,
// and a composition standing within an opening gets no run at all. The ceiling over a floor is
// its lowest ceiling node, brought down to a ceiling composition under it.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

#include <ICameraSceneNode.h>

#include <tuple>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

class WallSpanTest : public NorthWallTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NorthWallTest::SetUp());
        std::tie(first, second) = GetWallFloorEnds(Realiser(), *wall);
        along = second - first;
        length = along.getLength() * 100.0;
        along.normalize();
    }

    // The scene point `mm` along the wall from its first corner, on the floor.
    [[nodiscard]] vector3df At(double mm) const { return first + along * static_cast<float>(mm * 0.01); }

    // A composition bound to the wall, standing `mm` along it, `width` wide.
    CComposeGroup& OnWall(double mm, double width, double z = 0)
    {
        CComposeGroup& composition = AddComposition();
        const Vec3d plan = SceneToPlan(At(mm));
        composition.placement.PositionX = plan.x;
        composition.placement.PositionY = plan.y;
        composition.placement.PositionZ = z;
        composition.placement.SizeX = width;
        composition.wallNode = wall;
        return composition;
    }

    // A listed box model of that kind centred `mm` along the wall, `width` mm wide.
    irr::scene::ISceneNode* BoxAt(double mm, double width, int kind, const char* name)
    {
        const float half = static_cast<float>(width * 0.005);
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-half, 0, -0.2f}, {half, 1.5f, 0.2f});
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        node->setName(name);
        node->setPosition(At(mm) + vector3df(0, 0.9f, 0));
        node->updateAbsolutePosition();
        quvavr::SetNodeKind(node, kind);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    vector3df first, second, along;
    double length = 0;
};

TEST_F(WallSpanTest, TheRunIsCutByCabinetsOpeningsAndColumnsOnEitherSideOfThePoint)
{
    struct Case {
        const char* name;
        double point;  // mm along the wall
        double cabinetAt, cabinetWidth;  // a cabinet on the wall; width 0 for none
        double openingAt, openingWidth;  // a window centred there; width 0 for none
        int openingKind;
        double left, right;  // the run, mm from the first corner; right < 0: the wall's end
    };
    const Case cases[] = {
        {"empty wall", 1000, 0, 0, 0, 0, 0, 0, -1},
        {"cabinet before", 1500, 400, 600, 0, 0, 0, 1000, -1},
        {"cabinet after", 1500, 2000, 600, 0, 0, 0, 0, 2000},
        {"window after", 1000, 0, 0, 1800, 1200, NodeKindOpening, 0, 1200},
        {"window before", 3000, 0, 0, 1800, 1200, NodeKindOpening, 2400, -1},
        {"square column after", 500, 0, 0, 2000, 400, NodeKindModel, 0, 1800},
        {"cabinet and window", 1500, 400, 600, 2400, 600, NodeKindOpening, 1000, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists().compositions.clear();
        if (c.cabinetWidth > 0)
            OnWall(c.cabinetAt, c.cabinetWidth);
        irr::scene::ISceneNode* added = nullptr;
        if (c.openingWidth > 0)
            added = BoxAt(c.openingAt, c.openingWidth, c.openingKind, c.openingKind == NodeKindModel ? "方柱" : "窗");
        double left = -1;
        const double run = MeasureWallSpan(Realiser(), *wall, At(c.point), left);
        EXPECT_NEAR(left, c.left, 0.5);
        EXPECT_NEAR(left + run, c.right < 0 ? length : c.right, 0.5);
        if (added) {
            controller.session.document.nodeList.pop_back();
            added->remove();
        }
    }
}

TEST_F(WallSpanTest, ACabinetOnTheNeighbouringWallStartsTheRunAtItsDepth)
{
    // The west wall's cabinet stands in the corner the run starts at, its depth along this wall.
    CComposeGroup& neighbour = AddComposition();
    neighbour.placement.SizeY = 550;
    irr::scene::ISceneNode* side = PickWallAlongLine(controller.session.document,
                                                     {PlanToScene(2000, 750, 1000), PlanToScene(-500, 750, 1000)});
    ASSERT_NE(side, nullptr);
    neighbour.wallNode = side;
    ASSERT_NE(side, wall);
    std::vector<CComposeGroup*> found;
    // Standing in the corner the run starts at, turned so that its depth runs along this wall.
    const Vec3d corner = SceneToPlan(first);
    neighbour.placement.PositionX = corner.x;
    neighbour.placement.PositionY = corner.y;
    for (const double turn : {0.0, 90.0, 180.0, 270.0}) {
        neighbour.placement.RotationZ = turn;
        Realiser().FindAdjacentCompositions(wall, 0, found);
        if (!found.empty())
            break;
    }
    ASSERT_EQ(found.size(), 1u) << "no placement puts the neighbour beside the corner";
    double left = -1;
    (void)MeasureWallSpan(Realiser(), *wall, At(1500), left);
    EXPECT_NEAR(left, 550, 0.5);
}

TEST_F(WallSpanTest, PanellingRunsRoundSideColumnsAndFillsOverOrUnderAnOpening)
{
    CComposeGroup& cabinet = OnWall(400, 600);
    CGuiGroup& column = AddGroup(cabinet, "右柱", "侧饰柱");
    column.placement.PositionX = 600;
    column.placement.SizeX = 60;
    BoxAt(1800, 1200, NodeKindOpening, "窗");  // 1500 high, its place 900 up
    const double wallHeight = GetNodeSize(*wall).Z;
    struct Case {
        const char* name;
        double point, y;  // mm along the wall, scene height
        double offset, length, base, height;
    };
    const Case cases[] = {
        {"beside the column", 1100, 1.0, 1060, 1200 - 1060, 0, wallHeight},
        {"over the window", 1500, 2.0, 1200, 1200, 240, wallHeight - 240},
        {"under the window", 1500, 0.5, 1200, 1200, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double offset = -1, base = -1, height = -1;
        const double length =
            MeasurePanellingRun(Realiser(), *wall, At(c.point) + vector3df(0, static_cast<float>(c.y), 0), offset, base, height);
        EXPECT_NEAR(offset, c.offset, 0.5);
        EXPECT_NEAR(length, c.length, 0.5);
        EXPECT_NEAR(base, c.base, 0.5);
        EXPECT_NEAR(height, c.height, 0.5);
    }
}

TEST_F(WallSpanTest, ACompositionsSpanIsRelativeToItAndEmptyWithinAnOpening)
{
    CComposeGroup& cabinet = OnWall(1000, 800, 100);
    OnWall(200, 500);
    BoxAt(3000, 600, NodeKindOpening, "窗");
    std::vector<double> span{1, 2, 3};
    ASSERT_EQ(cabinet.GetWallSpan(span), 4);
    ASSERT_EQ(span.size(), 4u);
    const double wallHeight = GetNodeSize(*wall).Z;
    EXPECT_NEAR(span[0], wallHeight - 100, 0.5);  // the wall's top over the cabinet's base
    EXPECT_NEAR(span[1], -100, 0.5);
    EXPECT_NEAR(span[2], 700 - 1000, 0.5);         // the end of the cabinet at 200
    EXPECT_NEAR(span[3], 2700 - 1000, 0.5);        // the window's left side

    // Standing within the window's span: nothing to fill, no values.
    const Vec3d inside = SceneToPlan(At(3100));
    cabinet.placement.PositionX = inside.x;
    cabinet.placement.PositionY = inside.y;
    EXPECT_EQ(cabinet.GetWallSpan(span), 0);
    EXPECT_TRUE(span.empty());

    cabinet.wallNode = nullptr;
    EXPECT_EQ(cabinet.GetWallSpan(span), 0);
    EXPECT_TRUE(span.empty());
}

TEST_F(WallSpanTest, TheCeilingIsTheLowestCeilingNodeBroughtDownToACeilingComposition)
{
    // A floor and ceiling nodes standing on it, placed at 28 and 27.5 units above their boxes.
    auto slab = quvavr::test::MakeBoxMesh(Scene(), {-2, -0.1f, -2}, {2, 0, 2});
    irr::scene::ISceneNode* floor = quvavr::AddMeshNode(Scene(), slab.get(), nullptr, 1);
    floor->setPosition(PlanToScene(-9000, -9000, 0));
    floor->updateAbsolutePosition();
    quvavr::SetNodeKind(floor, NodeKindFloor);
    controller.session.document.nodeList.push_back(floor);
    EXPECT_NEAR(GetCeilingHeightOverFloor(Realiser(), *floor), 0.0, 1e-4);  // the floor's top

    auto board = quvavr::test::MakeBoxMesh(Scene(), {-1, -27.9f, -1}, {1, -27.8f, 1});
    for (const float y : {28.0f, 28.5f}) {
        irr::scene::ISceneNode* ceiling = quvavr::AddMeshNode(Scene(), board.get(), nullptr, 2);
        ceiling->setPosition(floor->getPosition() + vector3df(0, y, 0));
        ceiling->updateAbsolutePosition();
        quvavr::SetNodeKind(ceiling, NodeKindCeiling);
        controller.session.document.nodeList.push_back(ceiling);
    }
    EXPECT_NEAR(GetCeilingHeightOverFloor(Realiser(), *floor), 28.0, 1e-4);
    CComposeGroup& suspended = AddComposition("吊顶", "吊顶1");
    suspended.placement.PositionZ = 2600;
    EXPECT_NEAR(GetCeilingHeightOverFloor(Realiser(), *floor), 26.0, 1e-4);
    suspended.placement.PositionZ = 2900;  // above the ceiling: no lower
    EXPECT_NEAR(GetCeilingHeightOverFloor(Realiser(), *floor), 28.0, 1e-4);
}

}  // namespace
}  // namespace lib3d::test
