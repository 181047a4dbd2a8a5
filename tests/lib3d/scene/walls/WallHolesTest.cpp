// A wall's opening list reads into openings of the wall's side, in scene units, sorted by
// centre, each with an outline clipped to the wall; openings outside the wall's height go.
#include "lib3d/scene/walls/WallHoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d {
namespace {

constexpr float kLength = 40.0f;
constexpr float kHeight = 28.0f;

std::vector<std::string> NamesOf(const std::vector<WallHole>& holes)
{
    std::vector<std::string> names;
    for (const WallHole& hole : holes)
        names.push_back(hole.qv2dName);
    return names;
}

TEST(ParseWallHoles, DoorStandsOnTheFloorWithoutABottomSide)
{
    const auto holes = ParseWallHoles(kLength, kHeight, "height=2100,width=900,inx=500,zpos=0,qv2dname=门1", 0, 1);
    ASSERT_EQ(holes.size(), 1u);
    const WallHoleGeometry& g = holes[0].geometry;
    EXPECT_DOUBLE_EQ(g.centre, 5.0);
    EXPECT_DOUBLE_EQ(g.bottom, 0.0);
    EXPECT_DOUBLE_EQ(g.width, 9.0);
    EXPECT_DOUBLE_EQ(g.height, 21.0);
    EXPECT_EQ(holes[0].qv2dName, "门1");
    EXPECT_EQ(holes[0].tag, 0);
    // Up the left side (21 high: 5 pieces), along the top (9 wide: 2), down to the right foot.
    ASSERT_EQ(g.outline.size(), 13u);
    EXPECT_EQ(g.outline.front(), (Point2d{0.5, 0.0}));
    EXPECT_EQ(g.outline.back(), (Point2d{9.5, 0.0}));
    EXPECT_EQ(std::count_if(g.outline.begin(), g.outline.end(), [](Point2d p) { return p.y == 0.0; }), 2);
}

TEST(ParseWallHoles, WindowAboveTheFloorClosesAlongItsBottom)
{
    const auto holes = ParseWallHoles(kLength, kHeight, "height=1200,width=1500,inx=0,zpos=900", 0, 1);
    ASSERT_EQ(holes.size(), 1u);
    const Outline2d& outline = holes[0].geometry.outline;
    // 15 wide: 3 pieces along the top and the bottom; 12 high: 3 up each side.
    EXPECT_EQ(outline.size(), 12u);
    EXPECT_EQ(std::count_if(outline.begin(), outline.end(), [](Point2d p) { return p.y == 9.0; }), 4);
}

TEST(ParseWallHoles, CentreDependsOnTheSide)
{
    const struct {
        const char* text;
        int side;
        double centre;
    } cases[] = {
        {"width=100,height=100,xpos=300,inx=200,outx=400", 1, 2.0},
        {"width=100,height=100,xpos=300,inx=200,outx=400", -1, -4.0},
        {"width=100,height=100,xpos=300,inx=200,outx=400", 0, 0.0},
        {"width=100,height=100,xpos=300,inx=200,outx=400", 2, 6.0},
        {"width=100,height=100,xpos=300", 1, 0.0},  // no inx: the wall's centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " side " + std::to_string(c.side));
        const auto holes = ParseWallHoles(kLength, kHeight, c.text, 0, c.side);
        ASSERT_EQ(holes.size(), 1u);
        EXPECT_DOUBLE_EQ(holes[0].geometry.centre, c.centre);
    }
}

TEST(ParseWallHoles, KeepsOnlyOpeningsOverlappingTheWallsHeight)
{
    const struct {
        const char* text;
        float bottomOffset;
        bool kept;
    } cases[] = {
        {"width=900,height=2100,zpos=0", 0, true},
        {"width=900,height=1000,zpos=2790", 0, true},
        {"width=900,height=1000,zpos=2800", 0, false},   // at the wall's top
        {"width=900,height=1000,zpos=-1000", 0, false},  // ends at the foot
        {"width=900,height=1000,zpos=-999", 0, true},
        {"width=900,height=2100,zpos=0", 21, false},     // a piece above the door
        {"width=900,height=2100,zpos=0", 20.9f, true},
        {"", 0, false},
        {"width=abc,height=xyz", 0, false},              // not numbers: 0 high
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWallHoles(kLength, kHeight, c.text, c.bottomOffset, 1).size(), c.kept ? 1u : 0u);
    }
}

TEST(ParseWallHoles, BottomIsMeasuredFromThePiecesFoot)
{
    const auto holes = ParseWallHoles(kLength, 10, "width=900,height=1200,zpos=900", 5, 1);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_DOUBLE_EQ(holes[0].geometry.bottom, 4.0);
    // The top (16 above the piece's foot) is clipped to the piece.
    for (const Point2d& p : holes[0].geometry.outline)
        EXPECT_LE(p.y, 10.0);
}

TEST(ParseWallHoles, OutlineIsClippedToTheWall)
{
    const auto holes = ParseWallHoles(kLength, kHeight, "width=400,height=3000,inx=1900,zpos=-100", 0, 1);
    ASSERT_EQ(holes.size(), 1u);
    const WallHoleGeometry& g = holes[0].geometry;
    EXPECT_DOUBLE_EQ(g.bottom, -1.0);  // the opening keeps its own size
    EXPECT_DOUBLE_EQ(g.height, 30.0);
    const Box2d box = OutlineBox(g.outline);
    EXPECT_DOUBLE_EQ(box.min.x, 17.0);
    EXPECT_DOUBLE_EQ(box.max.x, 20.0);
    EXPECT_DOUBLE_EQ(box.min.y, 0.0);
    EXPECT_DOUBLE_EQ(box.max.y, 28.0);
}

TEST(ParseWallHoles, SortedByCentreKeepingTheTextOrderOfEqualCentres)
{
    const auto holes = ParseWallHoles(
        kLength, kHeight,
        "width=100,height=100,inx=1000,qv2dname=a;width=100,height=100,inx=-500,qv2dname=b;"
        "width=100,height=100,inx=1000,qv2dname=c;width=100,height=100,inx=0,qv2dname=d",
        0, 1);
    EXPECT_EQ(NamesOf(holes), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST(ParseWallHoles, WideOpeningsAreCutIntoPiecesOfAtMostFive)
{
    const struct {
        const char* widthMm;
        long topPoints;  // pieces along the top + 1
    } cases[] = {{"490", 2}, {"500", 2}, {"510", 3}, {"1020", 4},
                 // Absurd sizes: the pieces are capped; a size that is no finite number is 0.
                 {"5e10", kMaxOpeningSegments + 1}, {"3e12", kMaxOpeningSegments + 1}, {"inf", 2}, {"nan", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthMm);
        const std::string text = "height=400,zpos=0,width=" + std::string(c.widthMm);
        const auto holes = ParseWallHoles(kLength, kHeight, text, 0, 1);
        ASSERT_EQ(holes.size(), 1u);
        const Outline2d& outline = holes[0].geometry.outline;
        EXPECT_EQ(std::count_if(outline.begin(), outline.end(), [](Point2d p) { return p.y == 4.0; }), c.topPoints);
    }
}

}  // namespace
}  // namespace lib3d
