// The triangulation entries cover exactly the face: the triangles' areas add up to the
// outline's minus the holes', every triangle lies inside the outline and outside the holes, and
// the point limit is kept with its notice.
#include "lib3d/scene/geometry/Triangulate.h"

#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lib3d {
namespace {

// Builds outlines, triangulates them with and without holes, and hands the results to
// ExpectCoversFace, which compares areas and tests centroids. Star and Histogram supply the
// shapes; equal radii turn a star into a circle. Without holes the triangles index the outline
// itself, while the calls with holes fill a vertex list that they index instead. The remaining
// tests check what a refused call leaves behind, which notices are shown, and how a wall face is
// subdivided around a door.
Outline2d Star(int points, double outer, double inner, Point2d centre = {0, 0})
{
    Outline2d star;
    for (int i = 0; i < points; ++i) {
        const double angle = -2.0 * M_PI * i / points;
        const double r = i % 2 ? inner : outer;
        star.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return star;
}

// A bar chart with its sides cut into pieces: many points on one line.
Outline2d Histogram()
{
    const double heights[] = {3, 5, 5, 2, 4, 4, 1, 6};
    Outline2d outline{{0, -2}};
    // Each bar is 2 wide and adds a point 1 below its top, then the top's left end, middle and
    // right end. Bars 1 and 2 are both 5 high, so the outline goes from (4, 5) down to (4, 4) and
    // back: a repeated point and a side traced twice, which encloses no area.
    for (int c = 0; c < 8; ++c) {
        outline.push_back({c * 2.0, heights[c] - 1});
        outline.push_back({c * 2.0, heights[c]});
        outline.push_back({c * 2.0 + 1, heights[c]});
        outline.push_back({c * 2.0 + 2, heights[c]});
    }
    outline.push_back({16, -2});
    outline.push_back({8, -2});
    return outline;
}

void ExpectCoversFace(std::span<const Point2d> vertices, const std::vector<Triangle>& triangles,
                      std::span<const Point2d> outline, std::span<const Outline2d> holes)
{
    // The absolute value lets outlines and holes wind either way. Subtracting hole areas is right
    // only if the holes lie inside the outline and do not overlap each other, so callers must pass
    // such holes.
    double expected = std::abs(SignedArea2d(outline));
    std::vector<OutlineInsideTest> insideHoles;
    for (const Outline2d& hole : holes) {
        expected -= std::abs(SignedArea2d(hole));
        insideHoles.emplace_back(hole);
    }
    const OutlineInsideTest inside(outline);
    double area = 0.0;
    for (const Triangle& t : triangles) {
        const Point2d a = vertices[t.a];
        const Point2d b = vertices[t.b];
        const Point2d c = vertices[t.c];
        area += std::abs(SignedTriangleArea2d(a, b, c));
        // A centroid lies strictly within its triangle. A corner or side midpoint would not do for
        // the holes, because Contains counts the outline as inside and triangles do touch the
        // holes' edges.
        const Point2d centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        EXPECT_TRUE(inside.Contains(centroid));
        for (const OutlineInsideTest& hole : insideHoles)
            EXPECT_FALSE(hole.Contains(centroid));
    }
    // The area sum shows gaps that the centroid tests cannot see. The tolerance grows with the
    // face, since rounding errors do too.
    EXPECT_NEAR(area, expected, 1e-9 * expected);
}

TEST(Triangulate, LShapeGivesFourTrianglesInsideIt)
{
    const Outline2d l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    DelaunayTriangulator triangulator;
    std::vector<Triangle> triangles;
    ASSERT_TRUE(TriangulatePolygon(triangulator, l, triangles));
    EXPECT_EQ(triangles.size(), 4u);
    const OutlineInsideTest inside(l);
    for (const Triangle& t : triangles) {
        const int c[] = {t.a, t.b, t.c};
        // A wrong side would cut across the notch: from (2, 1) to (1, 2) the midpoint is (1.5,
        // 1.5), which is outside the L.
        for (int k = 0; k < 3; ++k) {
            const Point2d p = l[c[k]];
            const Point2d q = l[c[(k + 1) % 3]];
            EXPECT_TRUE(inside.Contains({(p.x + q.x) / 2, (p.y + q.y) / 2}));
        }
    }
    ExpectCoversFace(l, triangles, l, {});
}

TEST(Triangulate, SquareWithHoleLeavesTheHoleOpen)
{
    const Outline2d square = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    const Outline2d holes[] = {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
    DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<Triangle> triangles;
    ASSERT_TRUE(TriangulatePolygonWithHoles(triangulator, square, holes, vertices, triangles));
    // The outline's 4 points come first and the hole's 4 follow, so index 4 is the hole's first
    // corner.
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[4], (Point2d{1, 1}));
    // The hole is convex, so a triangle with all three corners on it would cover part of the hole.
    for (const Triangle& t : triangles)
        EXPECT_FALSE(t.a >= 4 && t.b >= 4 && t.c >= 4);
    ExpectCoversFace(vertices, triangles, square, holes);
}

TEST(Triangulate, FacesOfManyShapesAreCoveredExactly)
{
    const Outline2d circle = Star(48, 500, 500);
    // The door in the last case spans x = -16 - 4 to -16 + 4, so its left side lies on the wall's
    // own side at x = -20 as well as its foot on the base.
    const struct {
        const char* name;
        Outline2d outline;
        std::vector<Outline2d> holes;
    } cases[] = {
        {"histogram", Histogram(), {{{3, 0}, {3, 1}, {5, 1}, {5, 0}}}},
        {"star with holes", Star(400, 1000, 700), {Star(40, 150, 120, {-300, 0}), Star(40, 150, 120, {300, 0})}},
        {"circle with circle", circle, {Star(24, 200, 200)}},
        {"wall with door and window", {{-20, 0}, {-20, 28}, {20, 28}, {20, 0}},
         {OpeningOutlinePoints({9, 21, 2, 5, -8, 0}), OpeningOutlinePoints({10, 10, 2, 2, 8, 9})}},
        {"door at the wall's end", {{-20, 0}, {-20, 28}, {20, 28}, {20, 0}},
         {OpeningOutlinePoints({8, 21, 2, 5, -16, 0})}},
    };
    // One triangulator runs through all cases, so state carried over from a previous shape would
    // show.
    DelaunayTriangulator triangulator;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point2d> vertices;
        std::vector<Triangle> triangles;
        ASSERT_TRUE(TriangulatePolygonWithHoles(triangulator, c.outline, c.holes, vertices, triangles));
        ExpectCoversFace(vertices, triangles, c.outline, c.holes);
        // The same outline again without its holes; here the triangles index c.outline directly.
        std::vector<Triangle> plain;
        ASSERT_TRUE(TriangulatePolygon(triangulator, c.outline, plain));
        ExpectCoversFace(c.outline, plain, c.outline, {});
    }
}

TEST(Triangulate, RandomStarShapedOutlinesAreCoveredExactly)
{
    // Radii drawn at random make many outline sides that the Delaunay triangles lack.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> radius(100, 1000);
    DelaunayTriangulator triangulator;
    // The corners are about 56.6 from the centre. The coarsest outline has 8 points at radius 100
    // or more, and its sides come no nearer than 100 * cos(22.5°) = 92.4, so the hole stays inside
    // in all rounds.
    const Outline2d holes[] = {{{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // From 8 points in the first round to 8 + 25 * 39 = 983 in the last.
        const int count = 8 + 25 * round;
        Outline2d outline;
        for (int i = 0; i < count; ++i) {
            const double angle = -2.0 * M_PI * i / count;
            const double r = radius(random);
            outline.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        std::vector<Point2d> vertices;
        std::vector<Triangle> triangles;
        ASSERT_TRUE(TriangulatePolygonWithHoles(triangulator, outline, holes, vertices, triangles));
        ExpectCoversFace(vertices, triangles, outline, holes);
        ASSERT_TRUE(TriangulatePolygon(triangulator, outline, triangles));
        // A simple polygon of n corners splits into n - 2 triangles when no points are added.
        EXPECT_EQ(triangles.size(), outline.size() - 2);
        ExpectCoversFace(outline, triangles, outline, {});
    }
}

// Outlines and holes of random radii, some on an integer grid and some on circles (points on
// one circle everywhere): the inside is found region by region, and must still be exact.
TEST(Triangulate, RandomPolygonsWithHolesAreCoveredExactly)
{
    std::mt19937 random(24);
    DelaunayTriangulator triangulator;
    const Point2d centres[] = {{-250, -250}, {250, -250}, {-250, 250}, {250, 250}, {0, 0}};
    // Captures the generator by reference, so all rings draw from one continuing sequence and the
    // fixed seed repeats the whole run. Equal low and high bounds put the points on a circle.
    auto ring = [&](Point2d centre, int count, double low, double high, bool grid) {
        Outline2d points;
        for (int i = 0; i < count; ++i) {
            const double angle = -2.0 * M_PI * i / count;
            const double r = std::uniform_real_distribution<double>(low, high)(random);
            Point2d p{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
            if (grid)
                p = {std::round(p.x), std::round(p.y)};
            points.push_back(p);
        }
        return points;
    };
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        const bool grid = round % 3 == 0;
        // The two choices overlap in rounds divisible by 15, where the points of a circle are then
        // rounded to the grid.
        const bool circular = round % 5 == 0;
        const Outline2d outline =
            ring({0, 0}, 12 + static_cast<int>(random() % 120), circular ? 1000 : 700, 1000, grid);
        std::vector<Outline2d> holes;
        // Zero to four holes, each on its own centre. Centres are at least 500 apart and radii at
        // most 100, so holes cannot meet; the farthest reach is about 454 from the origin, well
        // inside an outline of radius 700 or more.
        for (int h = static_cast<int>(random() % 5); h > 0; --h)
            holes.push_back(ring(centres[h - 1], 3 + static_cast<int>(random() % 30), circular ? 100 : 40, 100, grid));
        std::vector<Point2d> vertices;
        std::vector<Triangle> triangles;
        ASSERT_TRUE(TriangulatePolygonWithHoles(triangulator, outline, holes, vertices, triangles));
        ExpectCoversFace(vertices, triangles, outline, holes);
    }
}

TEST(Triangulate, PointLimitShowsTheNoticeAndKeepsTheLists)
{
    // The object is not passed to any call, so it has to exist before the first one to record the
    // notices.
    platform::ui::ScriptedUi ui;
    DelaunayTriangulator triangulator;
    // Recognisable values, to show later that a refused call has not touched the lists.
    std::vector<Triangle> triangles{{7, 8, 9}};
    std::vector<Point2d> vertices{{1, 2}};

    ASSERT_TRUE(TriangulatePolygon(triangulator, Star(5000, 1000, 990), triangles));
    // 5000 points are still accepted and give 5000 - 2 triangles.
    EXPECT_EQ(triangles.size(), 4998u);
    EXPECT_TRUE(ui.Records().empty());

    triangles = {{7, 8, 9}};
    EXPECT_FALSE(TriangulatePolygon(triangulator, Star(5001, 1000, 990), triangles));
    // The limit counts the outline and holes together: 4000 + 1001 = 5001 is refused although
    // neither part is over it.
    const Outline2d holes[] = {Star(1001, 10, 9)};
    EXPECT_FALSE(TriangulatePolygonWithHoles(triangulator, Star(4000, 1000, 990), holes, vertices, triangles));
    EXPECT_EQ(triangles, (std::vector<Triangle>{{7, 8, 9}}));
    EXPECT_EQ(vertices, (std::vector<Point2d>{{1, 2}}));
    ASSERT_EQ(ui.Records().size(), 2u);
    for (const platform::ui::UiRecord& record : ui.Records()) {
        EXPECT_EQ(record.message.text, "顶点数超出上限。");
        EXPECT_EQ(record.message.caption, "软件提示");
        EXPECT_EQ(record.message.icon, platform::ui::Icon::Information);
    }
}

TEST(Triangulate, PointsOnOneLineGiveNothingWithoutNotice)
{
    platform::ui::ScriptedUi ui;
    DelaunayTriangulator triangulator;
    std::vector<Triangle> triangles{{1, 2, 3}};
    const Outline2d line = {{0, 0}, {1, 1}, {2, 2}};
    // Refused like a list that is too long, but here the caller gets only the false result: the
    // old triangle stays and no message appears.
    EXPECT_FALSE(TriangulatePolygon(triangulator, line, triangles));
    EXPECT_EQ(triangles.size(), 1u);
    EXPECT_TRUE(ui.Records().empty());
}

TEST(Triangulate, WallFaceIsSubdividedAboutEveryTenUnits)
{
    DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<Triangle> triangles;
    SubdividedRect rect{35, 28, 1, 1, 0, 0};
    ASSERT_TRUE(TriangulateWallFace(triangulator, rect, {}, vertices, triangles));
    // The call writes the subdivision back into the rectangle: 35 wide gives 3 columns and 28 high
    // gives 2 rows. The small face below keeps its 2 by 3, so counts already larger are not
    // reduced.
    EXPECT_EQ(rect.columns, 3);
    EXPECT_EQ(rect.rows, 2);
    ASSERT_EQ(vertices.size(), 10u);
    EXPECT_EQ(vertices[0], (Point2d{-17.5, 0}));
    EXPECT_EQ(vertices[1], (Point2d{-17.5, 14}));
    ExpectCoversFace(vertices, triangles, RectangleOutlinePoints(rect), {});

    SubdividedRect small{8, 6, 2, 3, 0, 0};
    ASSERT_TRUE(TriangulateWallFace(triangulator, small, {}, vertices, triangles));
    EXPECT_EQ(small.columns, 2);
    EXPECT_EQ(small.rows, 3);
}

TEST(Triangulate, WallFaceDropsOutlinePointsOnADoorAndSpansNoSideOverIt)
{
    // The bottom point at x = -5.83 lies on the door's box; the bottom side that then runs from
    // x = 5.83 to the corner passes the door's foot and must not become one edge.
    const Outline2d door = OpeningOutlinePoints({9, 21, 2, 5, -8, 0});
    const Outline2d openings[] = {door};
    DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<Triangle> triangles;
    SubdividedRect rect{35, 28, 1, 1, 0, 0};
    ASSERT_TRUE(TriangulateWallFace(triangulator, rect, openings, vertices, triangles));
    // Of the wall's 10 outline points one is dropped. The door has 2 * (2 + 5) = 14 less its
    // bottom midpoint, so 13, and 22 vertices in all.
    ASSERT_EQ(vertices.size(), 9u + door.size());
    EXPECT_EQ(vertices[8], (Point2d{17.5 - 35.0 / 3.0, 0}));
    for (const Triangle& t : triangles) {
        const int c[] = {t.a, t.b, t.c};
        // Both directions are tested, so the check does not depend on how the triangles wind.
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE((c[k] == 8 && c[(k + 1) % 3] == 0) || (c[k] == 0 && c[(k + 1) % 3] == 8));
    }
    // Four corners are enough here, since points along the sides do not change the area: 35 * 28 -
    // 9 * 21 = 791.
    const Outline2d wall = {{-17.5, 0}, {-17.5, 28}, {17.5, 28}, {17.5, 0}};
    ExpectCoversFace(vertices, triangles, wall, openings);
}

}  // namespace
}  // namespace lib3d
