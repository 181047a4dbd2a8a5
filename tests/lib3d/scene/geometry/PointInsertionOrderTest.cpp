// The insertion order takes every place once, by the first point given there, and leaves out
// points that are not finite; the same points give the same order.
#include "lib3d/scene/geometry/PointInsertionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace lib3d {
namespace {

// Feeds point lists to Compute and compares what Order() and Alias() then return. The first test
// sorts the order before comparing, so it fixes which indices are inserted but not their sequence.
// The second checks that 5000 random points come back as a permutation and that a repeated Compute
// gives the identical sequence.
TEST(PointInsertionOrder, EveryPlaceOnceByItsFirstPoint)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<Point2d> points;
        std::vector<int> inserted;  // sorted
        // One entry per input point: the index of the first point at its place. In "repeats
        // later", points 2 and 4 repeat 0 and 1, which gives {0, 1, 0, 3, 1}. Points that are not
        // finite are missing from the order but still alias themselves.
        std::vector<int> alias;
    } cases[] = {
        {"none", {}, {}, {}},
        {"one", {{3, 4}}, {0}, {0}},
        {"all at one place", {{1, 1}, {1, 1}, {1, 1}}, {0}, {0, 0, 0}},
        {"repeats later", {{0, 0}, {5, 0}, {0, 0}, {5, 5}, {5, 0}}, {0, 1, 3}, {0, 1, 0, 3, 1}},
        {"minus zero is zero", {{0, 1}, {-0.0, 1}, {2, -0.0}, {2, 0}}, {0, 2}, {0, 0, 2, 2}},
        {"not finite", {{nan, 0}, {1, 1}, {inf, 2}, {nan, 0}, {2, 3}}, {1, 4}, {0, 1, 2, 3, 4}},
        {"a span of subnormals", {{0, 0}, {5e-324, 0}, {0, 1e-323}}, {0, 1, 2}, {0, 1, 2}},
        {"a span beyond the largest double", {{-1.7e308, 0}, {1.7e308, 1}}, {0, 1}, {0, 1}},
    };
    // One object serves all cases, so results left over from a longer list would show up in the
    // next one.
    PointInsertionOrder order;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        order.Compute(c.points);
        std::vector<int> inserted = order.Order();
        std::sort(inserted.begin(), inserted.end());
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(order.Alias(), c.alias);
    }
}

TEST(PointInsertionOrder, LargeSetsAreAPermutationThatRepeats)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
    std::vector<Point2d> points;
    for (int i = 0; i < 5000; ++i)
        points.push_back({coordinate(random), coordinate(random)});
    PointInsertionOrder order;
    order.Compute(points);
    // Taken as a copy, because the second Compute replaces the order it is compared with.
    const std::vector<int> first = order.Order();
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
    order.Compute(points);
    EXPECT_EQ(order.Order(), first);
}

}  // namespace
}  // namespace lib3d
