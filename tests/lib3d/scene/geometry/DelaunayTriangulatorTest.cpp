// The triangulation is a proper Delaunay triangulation whatever the point set: every triangle
// clockwise, no side shared by more than two triangles or twice in one direction, and no point
// strictly inside a triangle's circumcircle; forced sides become edges.
#include "lib3d/scene/geometry/DelaunayTriangulator.h"

#include "lib3d/scene/geometry/Predicates2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <random>

namespace lib3d {
namespace {

bool HasSide(const std::vector<Triangle>& triangles, int a, int b)
{
    for (const Triangle& t : triangles) {
        const int c[] = {t.a, t.b, t.c};
        for (int k = 0; k < 3; ++k) {
            if ((c[k] == a && c[(k + 1) % 3] == b) || (c[k] == b && c[(k + 1) % 3] == a))
                return true;
        }
    }
    return false;
}

// Clockwise triangles that never fold over each other.
void ExpectProperTriangulation(std::span<const Point2d> points, const std::vector<Triangle>& triangles)
{
    std::map<std::pair<int, int>, int> directedSides;
    for (const Triangle& t : triangles) {
        ASSERT_EQ(Orientation2d(points[t.a], points[t.b], points[t.c]), -1);
        const int c[] = {t.a, t.b, t.c};
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(++directedSides[std::pair(c[k], c[(k + 1) % 3])], 1) << "side used twice in one direction";
    }
}

void ExpectDelaunay(std::span<const Point2d> points, const std::vector<Triangle>& triangles)
{
    for (const Triangle& t : triangles) {
        for (const Point2d& p : points)
            ASSERT_FALSE(InCircle(points[t.a], points[t.b], points[t.c], p));
    }
}

TEST(DelaunayTriangulator, SquareGivesTwoTriangles)
{
    DelaunayTriangulator triangulator;
    const Point2d square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(triangulator.Triangulate(square), 2u);
    ExpectProperTriangulation(square, triangulator.Triangles());
}

TEST(DelaunayTriangulator, NoTriangleFromTooFewOrCollinearPoints)
{
    DelaunayTriangulator triangulator;
    const Point2d two[] = {{0, 0}, {1, 0}};
    const Point2d line[] = {{0, 0}, {1, 1}, {2, 2}, {5, 5}};
    const Point2d same[] = {{3, 3}, {3, 3}, {3, 3}};
    EXPECT_EQ(triangulator.Triangulate({}), 0u);
    EXPECT_EQ(triangulator.Triangulate(two), 0u);
    EXPECT_EQ(triangulator.Triangulate(line), 0u);
    EXPECT_EQ(triangulator.Triangulate(same), 0u);
}

TEST(DelaunayTriangulator, RepeatedPointJoinsNoTriangle)
{
    DelaunayTriangulator triangulator;
    const Point2d points[] = {{0, 0}, {4, 0}, {4, 3}, {4, 0}, {0, 3}};
    EXPECT_EQ(triangulator.Triangulate(points), 2u);
    for (const Triangle& t : triangulator.Triangles())
        EXPECT_TRUE(t.a != 3 && t.b != 3 && t.c != 3);
}

TEST(DelaunayTriangulator, CoordinatesBeyondTheExactRangeGiveNoTriangle)
{
    // The enclosing corners of the huge ones overflowed; the exact tests then broke the links
    // between the triangles and the walks read past a triangle's corners.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<Point2d> cases[] = {
        {{0, 0}, {1, 0}, {nan, 1}},
        {{0, 0}, {inf, 0}, {0, 1}},
        {{0, 0}, {1, 0}, {0, -1e31}},
        {{1.736934399103767e+98, 1.7369343990923917e+98}, {-1.2359868928018024e+308, 1.691208978596376e-260}, {0, 1}},
    };
    DelaunayTriangulator triangulator;
    for (const auto& points : cases) {
        SCOPED_TRACE(points[1].x);
        EXPECT_EQ(triangulator.Triangulate(points), 0u);
        EXPECT_TRUE(triangulator.Triangles().empty());
    }
}

TEST(DelaunayTriangulator, TinyAndSubnormalCoordinatesCountAsZero)
{
    // A span of a few subnormals once made the insertion order's grid scale infinite.
    const Point2d subnormal[] = {{0, 0}, {5e-324, 0}, {0, 1e-323}};
    const Point2d mixed[] = {{0, 0}, {10, 1e-40}, {10, 10}, {1e-35, 10}, {5, 5}};
    DelaunayTriangulator triangulator;
    EXPECT_EQ(triangulator.Triangulate(subnormal), 0u);
    EXPECT_EQ(triangulator.Triangulate(mixed), 4u);
    const Point2d square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    ExpectProperTriangulation(square, triangulator.Triangles());
}

TEST(DelaunayTriangulator, CircularOutlinesWithTheirSidesStayProper)
{
    // Outlines of 3 to 120 points on a circle of radius 1000, as plans draw round rooms and
    // columns, each side forced in.
    DelaunayTriangulator triangulator;
    for (int n = 3; n <= 120; ++n) {
        SCOPED_TRACE(n);
        std::vector<Point2d> points;
        std::vector<std::pair<int, int>> sides;
        for (int i = 0; i < n; ++i) {
            const double angle = -2.0 * M_PI * i / n;
            points.push_back({1000.0 * std::cos(angle), 1000.0 * std::sin(angle)});
            sides.emplace_back(i, (i + 1) % n);
        }
        EXPECT_EQ(triangulator.Triangulate(points, sides), static_cast<std::size_t>(n - 2));
        EXPECT_TRUE(triangulator.AllConstraintsIn());
        ExpectProperTriangulation(points, triangulator.Triangles());
    }
}

TEST(DelaunayTriangulator, PointSetsOnCirclesAndGridsStayProper)
{
    // Rounded tests fold these: each new point of a circle lies on the circles around it.
    std::vector<std::vector<Point2d>> sets;
    std::vector<Point2d> star;
    for (int i = 0; i < 400; ++i) {
        const double angle = -2.0 * M_PI * i / 400;
        const double r = i % 2 ? 700.0 : 1000.0;
        star.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    sets.push_back(star);
    std::vector<Point2d> grid;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            grid.push_back({x * 0.1, y * 0.1});
    sets.push_back(grid);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    std::vector<Point2d> scattered;
    for (int i = 0; i < 300; ++i)
        scattered.push_back({coordinate(random), coordinate(random)});
    sets.push_back(scattered);

    DelaunayTriangulator triangulator;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(s);
        const std::size_t count = triangulator.Triangulate(sets[s]);
        EXPECT_GT(count, 0u);
        EXPECT_LE(count, 2 * sets[s].size());
        ExpectProperTriangulation(sets[s], triangulator.Triangles());
        ExpectDelaunay(sets[s], triangulator.Triangles());
    }
}

TEST(DelaunayTriangulator, ForcedSidesBecomeEdges)
{
    // A thin diamond: the Delaunay triangles join its two far points, not the near ones.
    const Point2d points[] = {{0, 0}, {10, -1}, {20, 0}, {10, 1}};
    DelaunayTriangulator triangulator;
    triangulator.Triangulate(points);
    ASSERT_TRUE(HasSide(triangulator.Triangles(), 1, 3));
    const std::pair<int, int> side[] = {{0, 2}};
    EXPECT_EQ(triangulator.Triangulate(points, side), 2u);
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, 2));
    EXPECT_FALSE(HasSide(triangulator.Triangles(), 1, 3));
    ExpectProperTriangulation(points, triangulator.Triangles());
}

TEST(DelaunayTriangulator, AHubWithManyForcedSidesCutsEverySectorApart)
{
    // The sides of a point with more than two of them are kept in a table that grows as they
    // go in: the hub has one per spoke, each rim point three.
    constexpr int kSpokes = 24;
    std::vector<Point2d> points{{0, 0}};
    std::vector<std::pair<int, int>> sides;
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kSpokes;
        points.push_back({100.0 * std::cos(angle), 100.0 * std::sin(angle)});
        sides.emplace_back(0, i + 1);
        sides.emplace_back(i + 1, (i + 1) % kSpokes + 1);
    }
    DelaunayTriangulator triangulator;
    ASSERT_EQ(triangulator.Triangulate(points, sides), std::size_t{kSpokes});
    EXPECT_TRUE(triangulator.AllConstraintsIn());
    for (int i = 1; i <= kSpokes; ++i)
        EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, i)) << i;
    // Every sector is bounded by forced sides all round: a region of its own.
    EXPECT_EQ(triangulator.RegionCount(), kSpokes);
    const std::set<int> regions(triangulator.Regions().begin(), triangulator.Regions().end());
    EXPECT_EQ(regions.size(), std::size_t{kSpokes});
}

TEST(DelaunayTriangulator, ASideFlippedAwayByAnEarlierOneIsLeftOut)
{
    // Diagonal 1-3 is a Delaunay edge until side 0-2 goes in; then it crosses 0-2.
    const Point2d points[] = {{0, 0}, {10, -1}, {20, 0}, {10, 1}};
    const std::pair<int, int> sides[] = {{0, 2}, {1, 3}};
    DelaunayTriangulator triangulator;
    triangulator.Triangulate(points, sides);
    EXPECT_FALSE(triangulator.AllConstraintsIn());
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, 2));
    EXPECT_FALSE(HasSide(triangulator.Triangles(), 1, 3));
    ExpectProperTriangulation(points, triangulator.Triangles());
}

TEST(DelaunayTriangulator, ForcedSideThroughAPointIsSplitAndACrossingOneLeftOut)
{
    const Point2d points[] = {{0, 0}, {10, 0}, {20, 0}, {10, -8}, {10, 8}, {5, 1}, {15, -1}};
    DelaunayTriangulator triangulator;
    const std::pair<int, int> sides[] = {{0, 2}, {3, 4}};  // the second also runs through point 1
    triangulator.Triangulate(points, sides);
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, 1));
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 1, 2));
    ExpectProperTriangulation(points, triangulator.Triangles());

    const Point2d cross[] = {{0, 0}, {20, 0}, {10, -8}, {10, 8}, {5, 3}, {15, -3}};
    const std::pair<int, int> crossing[] = {{0, 1}, {2, 3}};
    triangulator.Triangulate(cross, crossing);
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, 1));
    EXPECT_FALSE(HasSide(triangulator.Triangles(), 2, 3));
    ExpectProperTriangulation(cross, triangulator.Triangles());
}

TEST(DelaunayTriangulator, TrianglesDependOnlyOnThePoints)
{
    // Scattered points (no four on one circle) in two orders: the same triangles, each from its
    // smallest corner, sorted.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-500, 500);
    std::vector<Point2d> points;
    for (int i = 0; i < 2000; ++i)
        points.push_back({coordinate(random), coordinate(random)});
    std::vector<int> shuffled(points.size());
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<Point2d> shuffledPoints;
    for (const int i : shuffled)
        shuffledPoints.push_back(points[static_cast<std::size_t>(i)]);

    DelaunayTriangulator triangulator;
    triangulator.Triangulate(points);
    const std::vector<Triangle> triangles = triangulator.Triangles();
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        ASSERT_TRUE(t.a < t.b && t.a < t.c);
        if (i > 0) {
            ASSERT_LT(std::tie(triangles[i - 1].a, triangles[i - 1].b, triangles[i - 1].c), std::tie(t.a, t.b, t.c));
        }
    }

    triangulator.Triangulate(shuffledPoints);
    std::vector<Triangle> mapped;
    for (const Triangle& t : triangulator.Triangles()) {
        Triangle m{shuffled[static_cast<std::size_t>(t.a)], shuffled[static_cast<std::size_t>(t.b)],
                   shuffled[static_cast<std::size_t>(t.c)]};
        while (m.a > m.b || m.a > m.c)
            m = {m.b, m.c, m.a};
        mapped.push_back(m);
    }
    std::sort(mapped.begin(), mapped.end(),
              [](const Triangle& l, const Triangle& r) { return std::tie(l.a, l.b, l.c) < std::tie(r.a, r.b, r.c); });
    EXPECT_EQ(mapped, triangles);
}

TEST(DelaunayTriangulator, ForcedSideAtTheBorderFlipsEdgesOfTheEnclosingCorners)
{
    // Side 0-1 is a border side of the points that the Delaunay triangles with the enclosing
    // corners lack: point 2 lies just inside it, and an enclosing corner joins point 2 across it.
    const Point2d points[] = {{79.811345845087345, 71.381050930619722}, {78.795054288129421, -76.046666004663862},
                              {79.236004793846689, 16.745227615521202}, {78.248232740662701, -59.414497350814486},
                              {-87.573544203304294, 15.44392939172559},  {-37.884951060557512, 62.665091060229798},
                              {10.128285529400799, -98.786529270962504}, {13.152204077604978, 4.9013284288820387}};
    const std::pair<int, int> side[] = {{0, 1}};
    DelaunayTriangulator triangulator;
    triangulator.Triangulate(points);
    ASSERT_FALSE(HasSide(triangulator.Triangles(), 0, 1));
    triangulator.Triangulate(points, side);
    EXPECT_TRUE(triangulator.AllConstraintsIn());
    EXPECT_TRUE(HasSide(triangulator.Triangles(), 0, 1));
    ExpectProperTriangulation(points, triangulator.Triangles());
}

}  // namespace
}  // namespace lib3d
