// Objects along polylines: downlights at every point and evenly between, wall panels per plan
// segment turned along it, and sideways offsets that move every side by the distance to the
// left of the direction of travel.
#include "tests/lib3d/scene/models/ModelScene.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/NodeFields.h"
#include "tests/support/TempProgramFolder.h"

#include <algorithm>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Checks the plan geometry first and then the scene nodes built from it. The offset and segment
// tables compare plain numbers without a scene; the fixture tests have downlights, panels and
// walls built through Target() and read them back from nodeList. The outline "0,0;50,0;50,50"
// comes back in the segment, panel and wall tests, so its first two sides have the same centres
// and lengths in all three. Only the angle depends on the side asked for.
PointList Points(std::initializer_list<vector3df> points)
{
    PointList list;
    for (const vector3df& point : points)
        list.push_back(point);
    return list;
}

TEST(PolylineOffsets, SidesMoveLeftOfTheDirectionOfTravel)
{
    // The slanted side x + z = 4 moves in to x + z = 4 - sqrt(2), about 2.5857864, and meets the
    // moved side z = 1 at x = 1.5857864.
    const float s = 1.5857864f;  // 4 - sqrt(2): the inner triangle's legs
    // Left of +x is +z and left of +z is -x, so the open corner (4, 4) of sides z = 0 and x = 4
    // moves to x = 3, z = 1. The order of the points therefore decides whether a closed outline
    // shrinks or grows for the same positive distance. In the straight line every result has Y 5,
    // the height of the first point, although the input climbs to 9.
    const struct {
        const char* name;
        PointList points;
        bool closed;
        float distance;
        PointList expected;
    } cases[] = {
        {"open corner", Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}), false, 1,
         Points({{0, 0, 1}, {3, 0, 1}, {3, 0, 4}})},
        {"open corner, other side", Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}), false, -1,
         Points({{0, 0, -1}, {5, 0, -1}, {5, 0, 4}})},
        {"straight line keeps straight", Points({{0, 5, 0}, {1, 7, 0}, {2, 9, 0}}), false, 2,
         Points({{0, 5, 2}, {1, 5, 2}, {2, 5, 2}})},
        {"closed triangle shrinks", Points({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}), true, 1,
         Points({{1, 0, 1}, {s, 0, 1}, {1, 0, s}})},
        {"closed square shrinks to side 2", Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}), true, 1,
         Points({{1, 0, 1}, {3, 0, 1}, {3, 0, 3}, {1, 0, 3}})},
        {"closed square grows to side 6", Points({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}), true, 1,
         Points({{-1, 0, -1}, {-1, 0, 5}, {5, 0, 5}, {5, 0, -1}})},
        {"two points", Points({{0, 0, 0}, {0, 0, 3}}), false, 1, Points({{-1, 0, 0}, {-1, 0, 3}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointList moved = OffsetPolyline(c.points, c.closed, c.distance);
        // The sizes must agree before the loop, which indexes both lists by the same i.
        ASSERT_EQ(moved.size(), c.expected.size());
        for (irr::u32 i = 0; i < moved.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(moved[i].equals(c.expected[i], 1e-5f))
                << moved[i].X << ", " << moved[i].Y << ", " << moved[i].Z;
        }
    }
}

TEST(PolylineSegments, CentresLengthsAndTurns)
{
    // 50 plan units are 1000 mm and come out as 10 scene units. In "10,10;0,50;-50,50" the points
    // are (10,10), (10,60) and (-40,60) in plan, so (-2,2), (-2,12) and (8,12) in the scene, with
    // centres (-2,7) and (3,12). Side 2 turns a segment by 180 degrees against side 1. Closing
    // adds the side back to the first point, but a single point gives no segment.
    const struct {
        const char* outline;
        bool closed;
        int side;
        std::vector<PolylineSegment> expected;
    } cases[] = {
        // Plan units of 20 mm, later points relative to the first; plan x runs against scene x.
        {"0,0;50,0", false, 1, {{-5, 0, 10, -180}}},
        {"0,0;50,0", false, 2, {{-5, 0, 10, 0}}},
        {"0,0;0,50", false, 1, {{0, 5, 10, -90}}},
        {"10,10;0,50;-50,50", false, 1, {{-2, 7, 10, -90}, {3, 12, 10, 0}}},
        {"0,0;50,0;50,50", true, 1, {{-5, 0, 10, -180}, {-10, 5, 10, -90}, {-5, 5, 14.142136f, 45}}},
        {"0,0", true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outline << " side " << c.side);
        const std::vector<PolylineSegment> segments = PolylineSegments(c.outline, c.closed, c.side);
        ASSERT_EQ(segments.size(), c.expected.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_NEAR(segments[i].centreX, c.expected[i].centreX, 1e-4);
            EXPECT_NEAR(segments[i].centreZ, c.expected[i].centreZ, 1e-4);
            EXPECT_NEAR(segments[i].length, c.expected[i].length, 1e-4);
            EXPECT_NEAR(segments[i].angle, c.expected[i].angle, 1e-4);
        }
    }
}

class PolylineObjectsTest : public test::ModelScene {
protected:
    // Sorted, so that the checks don't depend on the order in which the lamps are created.
    std::vector<float> DownlightXs() const
    {
        std::vector<float> xs;
        for (irr::scene::ISceneNode* node : nodeList)
            xs.push_back(node->getPosition().X);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(PolylineObjectsTest, DownlightsAtTheEndsAndEvenlyBetween)
{
    // The row is divided by the number of whole spacings that fit: 3 fits three times into 10,
    // which widens the gaps to 10 / 3, while 6 fits only once and adds nothing between the ends.
    // Zero and negative spacings also leave just the ends.
    const struct {
        float spacing;
        std::vector<float> xs;
    } cases[] = {{3, {0, 10.0f / 3, 20.0f / 3, 10}}, {6, {0, 10}}, {10, {0, 10}}, {0, {0, 10}}, {-1, {0, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        // Without this the lamps of the previous case would be counted too.
        nodeList.clear();
        SceneBuild& target = Target();
        AddDownlightRow(target, Points({{0, 27, 0}, {10, 27, 0}}), false, c.spacing);
        const std::vector<float> xs = DownlightXs();
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-4);
    }
    // Still holds the two lamps of the last case.
    for (irr::scene::ISceneNode* node : nodeList) {
        EXPECT_EQ(node->getPosition().Y, 27.0f);
        EXPECT_EQ(node->getScale(), vector3df(1.5f, 1.0f, 1.5f));
        ASSERT_TRUE(LightOf(node));
        EXPECT_EQ(LightOf(node)->record.Type, 2);
    }
    EXPECT_EQ(loaded.back(), platform::fs::ProgramPath("\\media\\筒灯.3ds"));
}

TEST_F(PolylineObjectsTest, ClosedRowAlsoLightsTheClosingSide)
{
    SceneBuild& target = Target();
    AddDownlightRow(target, Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}), true, 2);
    // Four corners and four midpoints; a corner shared by two sides gets one lamp. (0, 0, 2) is
    // the midpoint of the side from the last point back to the first.
    EXPECT_EQ(nodeList.size(), 8u);
    EXPECT_TRUE(std::any_of(nodeList.begin(), nodeList.end(),
                            [](irr::scene::ISceneNode* node) { return node->getPosition() == vector3df(0, 0, 2); }));
}

TEST_F(PolylineObjectsTest, WallPanelsFollowTheSegments)
{
    tests::support::TempProgramFolder folder;
    SceneBuild& target = Target();
    PlacePwallAlongPolyline(target, "0,0;50,0;50,50", 2, 8, false, 1);
    EXPECT_TRUE(loaded.empty());  // no panel model: no panels

    // The file has to exist, but its bytes are no real model; the panels depend on its presence.
    folder.WriteBytes("\\media\\pwall.3ds", "model");
    PlacePwallAlongPolyline(target, "0,0;50,0;50,50", 2, 8, false, 1);
    ASSERT_EQ(nodeList.size(), 2u);
    EXPECT_EQ(loaded[0], platform::fs::ProgramPath("\\media\\pwall.3ds"));
    // Second segment: centre (-10, 5) at elevation 2, scaled to length 10 and height 8.
    EXPECT_EQ(nodeList[1]->getPosition(), vector3df(-10, 2, 5));
    EXPECT_TRUE(nodeList[1]->getScale().equals(vector3df(10, 8, 0.01f)));
    EXPECT_TRUE(nodeList[1]->getRotation().equals(vector3df(0, -90, 0)));
    EXPECT_EQ(test::MeshColourOf(nodeList[1]), 0xFFFFFFu);
}

TEST_F(PolylineObjectsTest, OneWallPerSegment)
{
    SceneBuild& context = Target();
    WallParams wall;
    wall.baseElevation = 1;
    wall.height = 28;
    wall.thickness = 2.4f;
    BuildWallsAlongPolyline(context, "0,0;50,0;50,50", wall, false, 2);
    std::vector<irr::scene::ISceneNode*> walls;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (quvavr::GetNodeKind(node) == NodeKindWall)
            walls.push_back(node);
    }
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_TRUE(walls[0]->getPosition().equals(vector3df(-5, 1, 0)));
    EXPECT_TRUE(walls[0]->getRotation().equals(vector3df(0, 0, 0)));
    EXPECT_TRUE(walls[1]->getPosition().equals(vector3df(-10, 1, 5)));
    // Side 2 gives 90 where the panels on side 1 have -90.
    EXPECT_TRUE(walls[1]->getRotation().equals(vector3df(0, 90, 0)));
    // The box is in the wall's own space, before its turn, so the length lies along X.
    EXPECT_NEAR(walls[1]->getBoundingBox().getExtent().X, 10, 1e-4);

    BuildWallsAlongPolyline(context, "0,0", wall, true, 1);
    // One point has no segment even when closed, so the count stays; it also shows that nothing
    // but the two walls was listed.
    EXPECT_EQ(nodeList.size(), 2u);
}

}  // namespace
