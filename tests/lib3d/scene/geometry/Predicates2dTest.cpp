// The orientation and circle tests are exact: they decide correctly where a plain evaluation
// in doubles rounds to the wrong sign or to zero.
#include "lib3d/scene/geometry/Predicates2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

TEST(Predicates2d, OrientationOfClearCases)
{
    EXPECT_EQ(Orientation2d({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(Orientation2d({0, 0}, {0, 1}, {1, 0}), -1);
    EXPECT_EQ(Orientation2d({0, 0}, {1, 1}, {3, 3}), 0);
    EXPECT_EQ(Orientation2d({1, 1}, {1, 1}, {1, 1}), 0);
}

TEST(Predicates2d, OrientationIsExactNearALine)
{
    // b and c lie on y = x; a is moved off it by i and j units in the last place of 0.5, so
    // the exact turn has the sign of j - i. Doubles get many of these wrong.
    const double ulp = std::ldexp(1.0, -53);
    const Point2d b{12, 12};
    const Point2d c{24, 24};
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const Point2d a{0.5 + i * ulp, 0.5 + j * ulp};
            EXPECT_EQ(Orientation2d(a, b, c), (j > i) - (j < i));
        }
    }
}

TEST(Predicates2d, InCircleIsStrictAndWindingFree)
{
    const Point2d a{0, 0};
    const Point2d b{1, 0};
    const Point2d c{1, 1};
    EXPECT_TRUE(InCircle(a, b, c, {0.5, 0.5}));
    EXPECT_TRUE(InCircle(a, c, b, {0.5, 0.5}));
    EXPECT_FALSE(InCircle(a, b, c, {0, 1}));   // the fourth corner of the square: on the circle
    EXPECT_FALSE(InCircle(a, b, c, {2, 2}));
    EXPECT_FALSE(InCircle(a, b, {2, 0}, {1, 0.1}));  // three points on a line have no circle
    EXPECT_FALSE(InCircle({0, 0}, {1, 1}, {2, 2}, {1, 0}));
}

TEST(Predicates2d, InCircleIsExactForPointsOnOneCircle)
{
    // Points of one circle with coordinates that doubles hold exactly (3-4-5 triangles).
    const Point2d on[] = {{5, 0}, {3, 4}, {0, 5}, {-3, 4}, {-4, -3}, {4, -3}, {-5, 0}, {0, -5}};
    for (const Point2d& p : on) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(InCircle(on[0], on[1], on[2], p));
        EXPECT_TRUE(InCircle(on[0], on[1], on[2], {p.x * (1 - 1e-15), p.y * (1 - 1e-15)}));
    }
}

}  // namespace
}  // namespace lib3d
