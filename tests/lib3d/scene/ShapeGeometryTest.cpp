// Shape texts: vertices separated by ";", fields by ","; missing trailing fields stay 0 or
// empty, and numbers that are no finite values read as 0.
#include "lib3d/scene/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

ShapeVertex Vertex(double x, double y, double r = 0, const char* xExp = "", const char* yExp = "",
                   const char* rExp = "")
{
    return {x, y, r, xExp, yExp, rExp, 0};
}

TEST(ShapeGeometryTest, ParsesVerticesWithTheirFormulasAndCornerValues)
{
    struct Case {
        const char* text;
        Shape expected;
    };
    const Case cases[] = {
        {"", {}},
        {"0,0;600,0,0,W;600,400,20,W,H,A",
         {Vertex(0, 0), Vertex(600, 0, 0, "W"), Vertex(600, 400, 20, "W", "H", "A")}},
        // An empty piece between separators is a vertex at the origin; a trailing ";" adds none.
        {"1,2;;3,4;", {Vertex(1, 2), Vertex(0, 0), Vertex(3, 4)}},
        {"5", {Vertex(5, 0)}},
        {"nan,inf,-2.5,,,0", {Vertex(0, 0, -2.5, "", "", "0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Shape shape{Vertex(9, 9)};
        EXPECT_TRUE(ParseShapeText(c.text, shape));
        EXPECT_EQ(shape, c.expected);
    }
}

TEST(ShapeGeometryTest, ScalingStretchesToTheSizeThenAppliesTheFormulas)
{
    Shape square{Vertex(0, 0), Vertex(10, 0, 0, "W-50"), Vertex(10, 10, 3, "", "", "H/10"), Vertex(0, 10, 4, "", "", "A")};
    ScaleShapeToSize(square, 600, 300);
    EXPECT_EQ(square[0].x, 0);
    EXPECT_EQ(square[1].x, 550);  // the formula wins over the stretched value
    EXPECT_EQ(square[2].x, 600);
    EXPECT_EQ(square[2].y, 300);
    EXPECT_EQ(square[2].r, 30);
    EXPECT_EQ(square[3].r, 4);  // "A" is no formula
    EXPECT_EQ(square[3].y, 300);

    Shape extra{Vertex(0, 0, 0, "D*2"), Vertex(5, 5, 0, "W"), Vertex(10, 0)};
    StretchShapeToSize(extra, 100, 50, {MakeTemplateVar("W", 1), MakeTemplateVar("D", 7)});
    EXPECT_EQ(extra[0].x, 14);
    EXPECT_EQ(extra[1].x, 100);  // the caller's own "W" does not replace the size

    for (Shape flat : {Shape{Vertex(3, 4)}, Shape{Vertex(1, 0), Vertex(1, 9)}}) {
        const Shape before = flat;
        ScaleShapeToSize(flat, 600, 300);
        EXPECT_EQ(flat, before);
    }
}

TEST(ShapeGeometryTest, CornersAreasAndDistances)
{
    const Shape square{Vertex(0, 0), Vertex(0, 10), Vertex(10, 10), Vertex(10, 0)};
    EXPECT_EQ(ShapeSignedArea(square), 100);
    EXPECT_EQ(ShapeSignedArea(Shape(square.rbegin(), square.rend())), -100);
    EXPECT_EQ(ShapeSignedArea({Vertex(0, 0), Vertex(5, 5)}), 0);
    EXPECT_EQ(TriangleSignedArea(Vertex(0, 0), Vertex(0, 10), Vertex(10, 0)), 50);
    EXPECT_EQ(ShapeVertexDistance(Vertex(0, 0), Vertex(3, 4)), 5);
    EXPECT_EQ(ShapeMinCorner({Vertex(5, -2), Vertex(-1, 8, 3)}), Vertex(-1, -2));
    EXPECT_EQ(ShapeMaxCorner({Vertex(5, -2), Vertex(-1, 8, 3)}), Vertex(5, 8));
    EXPECT_EQ(ShapeMaxCorner({}), Vertex(0, 0));
    EXPECT_EQ(PointsMinCorner({{1, 5, -3}, {2, -4, 0}}), (Vec3d{1, -4, -3}));
    EXPECT_EQ(PointsMaxCorner({{1, 5, -3}, {2, -4, 0}}), (Vec3d{2, 5, 0}));
    EXPECT_EQ(PointsMaxCorner({}), (Vec3d{0, 0, 0}));
}

TEST(ShapeGeometryTest, EdgeProbesAndInsideTest)
{
    const Shape board{Vertex(0, 0), Vertex(100, 0), Vertex(100, 50, 10), Vertex(0, 50)};
    struct Case { double x, y; bool onEdge; };
    const Case cases[] = {
        {50, 0.4, true},    // middle of a 100 mm edge, 0.4 mm off it
        {0.5, 0, false},    // 0.5 mm from the edge's end
        {50, 8, false},
        {100, 45, false},   // within the rounding of the corner at (100, 50)
        {100, 25, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeEdgeHitTest(board, Vertex(c.x, c.y)), c.onEdge) << c.x << "," << c.y;

    // A bow tie: the even-odd rule leaves the crossing's two lobes inside.
    const Shape ring{Vertex(0, 0), Vertex(10, 10), Vertex(10, 0), Vertex(0, 10)};
    EXPECT_TRUE(PointInShape(ring, Vertex(2, 5)));
    EXPECT_TRUE(PointInShape(ring, Vertex(8, 5)));
    EXPECT_FALSE(PointInShape(ring, Vertex(5, 1)));
    EXPECT_TRUE(PointInShape(board, Vertex(50, 25)));
    EXPECT_FALSE(PointInShape(board, Vertex(150, 25)));
    EXPECT_FALSE(PointInShape({}, Vertex(0, 0)));
}

TEST(ShapeGeometryTest, CircleThroughThreePoints)
{
    double x = 9, y = 9, r = 9;
    ASSERT_TRUE(CircleThroughPoints(0, 0, 1, 1, 2, 0, x, y, r));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(r, 1);
    ASSERT_TRUE(CircleThroughPoints(0, 1, 1, 0, -1, 0, x, y, r));  // one horizontal pair
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_FALSE(CircleThroughPoints(0, 3, 1, 3, 5, 3, x, y, r));
    EXPECT_FALSE(CircleThroughPoints(0, 0, 1, 1, 2, 2, x, y, r));  // one slanted line
    EXPECT_DOUBLE_EQ(r, 1);  // untouched
}

// Every point of an expanded outline is finite; a corner's points lie at r from its centre.
void ExpectFinite(const OutlineShape& out)
{
    for (const Vec3d& p : out.points)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(ShapeGeometryTest, ExpandedCornersAndTheirSegmentCounts)
{
    OutlineShape out;
    // A square with one 10 mm fillet: the quarter arc has 16 points from one tangent point on.
    ASSERT_TRUE(ExpandShapeArcs({Vertex(0, 0), Vertex(0, 100), Vertex(100, 100, 10), Vertex(100, 0)}, out));
    ExpectFinite(out);
    ASSERT_EQ(out.points.size(), 3u + 16u);
    EXPECT_NEAR(out.points[2].x, 90, 1e-9);
    EXPECT_NEAR(out.points[2].y, 100, 1e-9);
    for (std::size_t i = 2; i < 18; ++i)
        EXPECT_NEAR(std::hypot(out.points[i].x - 90, out.points[i].y - 90), 10, 1e-9);
    // A right turn (clockwise outline) is rounded clockwise: x grows along the arc.
    EXPECT_LT(out.points[2].x, out.points[10].x);

    // r < 0 drops the vertex, rExp "0" keeps a sharp corner.
    ASSERT_TRUE(ExpandShapeArcs({Vertex(0, 0), Vertex(0, 100, -5), Vertex(100, 100, 5, "", "", "0"), Vertex(100, 0)}, out));
    EXPECT_EQ(out.points, (std::vector<Vec3d>{{0, 0, 0}, {100, 100, 0}, {100, 0, 0}}));

    // The segment count follows the arc ends' angles seen from the centre: ends at 270° and 0°
    // (normalised 3π/2 apart) give 32 points.
    ASSERT_TRUE(ExpandShapeArcs({Vertex(0, 0), Vertex(100, 0, 10), Vertex(100, 100)}, out));
    EXPECT_EQ(out.points.size(), 2u + 32u);
    ExpectFinite(out);

    // An "A" corner: the arc through both neighbours without its end points; r takes the radius.
    ShapeVertex top = Vertex(50, 50, 1, "", "", "A");
    OutlineShape arc;
    BuildCornerArc(top, Vertex(0, 0), Vertex(100, 0), arc);
    EXPECT_EQ(top.r, 50);
    ASSERT_EQ(arc.points.size(), 30u);
    for (const Vec3d& p : arc.points)
        EXPECT_NEAR(std::hypot(p.x - 50, p.y), 50, 1e-9);
}

TEST(ShapeGeometryTest, CornersWithoutAFiniteRoundingStaySharp)
{
    const struct { ShapeVertex previous, vertex, next; } cases[] = {
        {Vertex(0, 0), Vertex(50, 0, 10), Vertex(100, 0)},           // straight through
        {Vertex(0, 0), Vertex(50, 0, 10), Vertex(20, 0)},            // a spike back along the edge
        {Vertex(0, 0), Vertex(50, 50, 10, "", "", "A"), Vertex(100, 100)},  // "A" on one line
        {Vertex(0, 5), Vertex(50, 5, 10, "", "", "A"), Vertex(100, 5)},
    };
    for (const auto& c : cases) {
        ShapeVertex vertex = c.vertex;
        OutlineShape out;
        BuildCornerArc(vertex, c.previous, c.next, out);
        EXPECT_EQ(out.points, (std::vector<Vec3d>{{c.vertex.x, c.vertex.y, 0}}));
    }
}

}  // namespace
}  // namespace lib3d
