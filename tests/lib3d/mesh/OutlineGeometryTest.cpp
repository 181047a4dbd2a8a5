// Outline rectangles always hold the origin; offsets move every side by the distance to the
// left of the direction of travel.
#include "lib3d/mesh/OutlineGeometry.h"

#include "tests/lib3d/mesh/BufferTesting.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::Points;

// Checks the rectangles and offsets derived from outlines in the xz plane. The bounds test uses
// points whose x and z all lie above zero, which shows that the origin is included and that the
// height of 9 plays no part. The other tests read outline text in two notations and shift open and
// closed outlines sideways, with the order of the points deciding the side.
TEST(OutlineGeometry, PointBoundsStartAtTheOrigin)
{
    const RectXZ rect = PointsBoundsXZ(Points({{2, 9, 3}, {5, 9, 4}}));
    EXPECT_DOUBLE_EQ(rect.xFrom, 0);
    EXPECT_DOUBLE_EQ(rect.zFrom, 0);
    EXPECT_DOUBLE_EQ(rect.xTo, 5);
    EXPECT_DOUBLE_EQ(rect.zTo, 4);
}

TEST(OutlineGeometry, PolylineTextRectangleIsRelativeToItsFirstPoint)
{
    // Both texts describe the same outline starting at 10,20, the first with offsets and the
    // second with absolute points. It spans 50 each way, and the expected far corner lies 10 units
    // from the given position: 1 - 10 = -9 and 2 + 10 = 12.
    for (const char* outline : {"10,20;50,0;50,50;0,50", "10,20;L;60,20;60,70;A"}) {
        SCOPED_TRACE(outline);
        const RectXZ rect = ParsePolylineText(1, 2, outline);
        EXPECT_DOUBLE_EQ(rect.xFrom, 1);
        EXPECT_DOUBLE_EQ(rect.zFrom, 2);
        EXPECT_DOUBLE_EQ(rect.xTo, -9);
        EXPECT_DOUBLE_EQ(rect.zTo, 12);
    }
}

TEST(OutlineGeometry, ClosedSquareGrowsOrShrinksByItsDirection)
{
    const PointList inward = Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
    const PointList outward = Points({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
    // Travelling along +x, left is +z, so this point order moves the sides inward and the corner
    // (0, 0) goes to (1, 1). The opposite order moves them outward.
    const PointList smaller = OffsetPolyline(inward, true, 1);
    const PointList larger = OffsetPolyline(outward, true, 1);
    ASSERT_EQ(smaller.size(), 4u);
    EXPECT_EQ(smaller[0], vector3df(1, 0, 1));
    EXPECT_EQ(smaller[2], vector3df(3, 0, 3));
    EXPECT_EQ(larger[0], vector3df(-1, 0, -1));
    EXPECT_EQ(larger[2], vector3df(5, 0, 5));
}

TEST(OutlineGeometry, OffsetKeepsStraightLinesAndTheFirstHeight)
{
    // The heights 7, 8 and 9 differ so that the result shows the first one used throughout.
    const PointList moved = OffsetPolyline(Points({{0, 7, 0}, {1, 8, 0}, {2, 9, 0}}), false, 1);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0], vector3df(0, 7, 1));
    EXPECT_EQ(moved[1], vector3df(1, 7, 1));
    EXPECT_EQ(moved[2], vector3df(2, 7, 1));
    EXPECT_EQ(OffsetPolyline(Points({{1, 1, 1}}), false, 1).size(), 0u);
    // A repeated point has no direction of its own.
    const PointList repeated = OffsetPolyline(Points({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}), false, 1);
    // The repeated point takes the shift of the line that leaves it along +x.
    EXPECT_EQ(repeated[1], vector3df(0, 0, 1));
}

}  // namespace
}  // namespace lib3d
