// Shape texts: vertices separated by ";", fields by ","; missing trailing fields stay 0 or
// empty, and numbers that are no finite values read as 0.
#include "lib3d/scene/ShapeGeometry.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lib3d
