// The outline builders trace their points in the documented order, and the box, area and
// inside tests answer as documented at their boundaries.
#include "lib3d/scene/geometry/Polygon2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lib3d {
namespace {

// Checks the outline builders against hand-computed corner lists, and the area, box and inside
// functions against small shapes whose answers are known. The last test goes further: it builds
// one inside test over a 400-point star and compares its answers at random points with EvenOdd, a
// slow but simple count written here for that purpose. The lists are also the point order that the
// triangulation tests index into.
TEST(Polygon2d, SubdividedRectangleStartsLowerLeftAndGoesUpFirst)
{
    // Width 35, height 28, 3 columns and 2 rows, with the base centred on the origin. That makes 2
    // * (3 + 2) = 10 points, with the sides cut every 35 / 3 units across and every 14 units up.
    const Outline2d points = RectangleOutlinePoints({35, 28, 3, 2, 0, 0});
    const double third = 35.0 / 3.0;
    const Outline2d expected = {{-17.5, 0},          {-17.5, 14},         {-17.5, 28}, {-17.5 + third, 28},
                                {-17.5 + 2 * third, 28}, {17.5, 28},      {17.5, 14},  {17.5, 0},
                                {17.5 - third, 0},   {17.5 - 2 * third, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y);
    }
}

TEST(Polygon2d, OpeningOnTheBaseHasNoBottomSide)
{
    const struct {
        double bottom;
        std::size_t count;
        Point2d last;
    } cases[] = {
        {0.0, 5, {5, 0}},    // a door ends at its lower right corner
        {1.0, 6, {0, 1}},    // a window goes back along its bottom (2 columns: one midpoint)
        {-1.0, 5, {5, -1}},  // below the base counts as standing on it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        // With 2 columns and 1 row, a full outline has 2 * (2 + 1) = 6 points. An opening at or
        // below the base loses the midpoint of its bottom side and so has 5.
        const Outline2d points = OpeningOutlinePoints({10, 20, 2, 1, 0, c.bottom});
        ASSERT_EQ(points.size(), c.count);
        EXPECT_EQ(points.front(), (Point2d{-5, c.bottom}));
        EXPECT_EQ(points.back(), c.last);
    }
}

TEST(Polygon2d, SignedAreaIsNegativeCounterClockwise)
{
    const Outline2d ccw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Outline2d cw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_DOUBLE_EQ(SignedArea2d(ccw), -1.0);
    EXPECT_DOUBLE_EQ(SignedArea2d(cw), 1.0);
    // Two points enclose nothing, so a short outline must give zero.
    EXPECT_DOUBLE_EQ(SignedArea2d(std::span(ccw).first(2)), 0.0);
    EXPECT_DOUBLE_EQ(SignedTriangleArea2d({0, 0}, {2, 0}, {0, 2}), -2.0);
}

TEST(Polygon2d, BoxesOfOutlines)
{
    EXPECT_EQ(OutlineBox({}).min, (Point2d{0, 0}));
    EXPECT_EQ(OutlineBox({}).max, (Point2d{0, 0}));
    const Outline2d door = {{-2, 0}, {-2, 5}, {2, 5}, {2, 0}};
    const Box2d box = OutlineBox(door);
    EXPECT_TRUE(IsInsideBoxInclusive(box, {0, 0}));  // on the box's edge
    EXPECT_FALSE(IsInsideBoxStrict(box, {0, 0}));
    EXPECT_TRUE(IsInsideBoxStrict(box, {0, 1}));
}

TEST(Polygon2d, InsideTestCountsTheOutlineAsInside)
{
    // The box around this L also holds the missing square from (1, 1) to (2, 2), so (1.5, 1.5)
    // tells a real outline test from a box test.
    const Outline2d l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const OutlineInsideTest inside(l);
    const struct {
        Point2d p;
        bool in;
    } cases[] = {
        {{0.5, 0.5}, true},  {{1.5, 0.5}, true}, {{0.5, 1.5}, true}, {{1.5, 1.5}, false},  // the notch
        {{1, 1.5}, true},    {{2, 0.5}, true},   {{0, 0}, true},     {{3, 0.5}, false},
        {{-1e-3, 1}, false}, {{0.5, 2.5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(inside.Contains(c.p), c.in);
    }
}

// Plain even-odd crossing count, the reference for points clear of the outline.
bool EvenOdd(const Outline2d& outline, Point2d p)
{
    bool in = false;
    // j trails i and starts at the last point, so the closing side is counted too.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point2d a = outline[i];
        const Point2d b = outline[j];
        // The strict comparison on both ends counts a corner at exactly p.y for only one of two
        // sides that pass through it. It also skips level sides, so b.y - a.y is never zero in the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

TEST(Polygon2d, InsideTestAgreesWithCrossingCountOnAStar)
{
    Outline2d star;
    for (int i = 0; i < 400; ++i) {
        const double angle = -2.0 * M_PI * i / 400;
        // Odd points lie at 700 and even ones between 1000 and 1018, which gives deep notches with
        // tips of uneven length.
        const double r = i % 2 ? 700.0 : 1000.0 + 3.0 * (i % 7);
        star.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    const OutlineInsideTest inside(star);
    std::mt19937 random(7);
    // The range reaches past the longest tip at 1018, so points outside the star's box are drawn
    // as well.
    std::uniform_real_distribution<double> coordinate(-1100, 1100);
    for (int k = 0; k < 5000; ++k) {
        const Point2d p{coordinate(random), coordinate(random)};
        ASSERT_EQ(inside.Contains(p), EvenOdd(star, p)) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace lib3d
