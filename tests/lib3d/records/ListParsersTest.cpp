// List values become engine arrays in source order; plan points are scaled from 20 mm plan units
// and made relative to the first point unless the list ends with "A". Numbers missing from an
// item read as 0.
#include "lib3d/records/ListParsers.h"

#include "EngineArrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector2df;
using irr::core::vector3df;

void ExpectPoints(const PointList& actual, const std::vector<vector3df>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (irr::u32 i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i].X, expected[i].X);
        EXPECT_FLOAT_EQ(actual[i].Y, expected[i].Y);
        EXPECT_FLOAT_EQ(actual[i].Z, expected[i].Z);
    }
}

struct PlanCase {
    const char* text;
    std::vector<vector3df> points;
    std::vector<vector3df> outline;
};

TEST(ListParsersTest, PlanPointsAreRelativeUnlessAbsoluteAndLoseCollinearPoints)
{
    const PlanCase cases[] = {
        {"10,20;5,0", {{-2, 1, 4}, {-3, 1, 4}}, {{-2, 1, 4}, {-3, 1, 4}}},
        {"10,20;5,0;A", {{-2, 1, 4}, {-1, 1, 0}}, {{-2, 1, 4}, {-1, 1, 0}}},
        // The middle of three collinear points goes; the outline keeps it.
        {"0,0;10,0;20,0;20,10;A",
         {{0, 1, 0}, {-4, 1, 0}, {-4, 1, 2}},
         {{0, 1, 0}, {-2, 1, 0}, {-4, 1, 0}, {-4, 1, 2}}},
        // A point repeated right after itself is appended once.
        {"0,0;5,5;5,5;A", {{0, 1, 0}, {-1, 1, 1}}, {{0, 1, 0}, {-1, 1, 1}}},
        // "L" items are skipped.
        {"0,0;L;5,0;5,5", {{0, 1, 0}, {-1, 1, 0}, {-1, 1, 1}}, {{0, 1, 0}, {-1, 1, 0}, {-1, 1, 1}}},
        // Missing numbers read as 0, never beyond the item.
        {"10;5", {{-2, 1, 0}, {-3, 1, 0}}, {{-2, 1, 0}, {-3, 1, 0}}},
        {"", {{0, 1, 0}}, {{0, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectPoints(ParsePlanPoints(c.text, 1.0f), c.points);
        ExpectPoints(ParsePlanOutline(c.text, 1.0f), c.outline);
    }
}

TEST(ListParsersTest, RemoveCollinearPointsKeepsCornersAndRunsOfCollinearPoints)
{
    // A run of collinear points collapses to its ends; the closing edge is not tested, so the
    // last point stays even though it lies on the line from its predecessor to the first point.
    PointList points;
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(1, 0, 0), vector3df(2, 0, 0), vector3df(3, 0, 0),
                               vector3df(3, 0, 1), vector3df(3, 0, 2), vector3df(0, 0, 2), vector3df(0, 0, 1)})
        points.push_back(p);
    RemoveCollinearPoints(points);
    ExpectPoints(points, {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}, {0, 0, 1}});

    // Points in line on the plan but at different heights are kept.
    PointList vertical;
    vertical.push_back({0, 0, 0});
    vertical.push_back({1, 0, 0});
    vertical.push_back({2, 1, 0});
    RemoveCollinearPoints(vertical);
    EXPECT_EQ(vertical.size(), 3u);
}

TEST(ListParsersTest, MmPointsAndBlankSeparatedNumbers)
{
    ExpectPoints(ParseMmPoints("100,-200,300;5"), {{1, -2, 3}, {0.05f, 0, 0}});
    ExpectPoints(ParseVertexTriples("1 2 3  4 5 6"), {{1, 2, 3}, {4, 5, 6}});
    // A trailing incomplete group is completed with zeros.
    ExpectPoints(ParseVertexTriples("1 2 3 4"), {{1, 2, 3}, {4, 0, 0}});

    const UvList uvs = ParseUvPairs("0.5 1 2");
    ASSERT_EQ(uvs.size(), 2u);
    EXPECT_EQ(uvs[0], vector2df(0.5f, 1.0f));
    EXPECT_EQ(uvs[1], vector2df(2.0f, 0.0f));
}

TEST(ListParsersTest, IndexAndIntegerListsUseTheAtoiRule)
{
    EXPECT_EQ(ToVector(ParseIntList("")), std::vector<irr::s32>{0});
    EXPECT_EQ(ToVector(ParseIndexListBlank("")), std::vector<irr::u16>{0});
    EXPECT_EQ(ToVector(ParseIntList("1,-2, 3,x,4y")), (std::vector<irr::s32>{1, -2, 3, 0, 4}));
    EXPECT_EQ(ToVector(ParseIndexListBlank("3  70000 ")), (std::vector<irr::u16>{3, 70000 & 0xFFFF}));
    EXPECT_EQ(ToVector(ParseIndexListSemicolon("0;1;2;65535;-1")), (std::vector<irr::u16>{0, 1, 2, 65535, 65535}));
}

TEST(ListParsersTest, StarTriplesReadLeadingDigitsAndZeroForMissingPieces)
{
    const struct {
        const char* text;
        irr::core::vector3df expected;
    } cases[] = {
        {"1200*600", {1200, 600, 0}},
        {"", {0, 0, 0}},
        {"1200**600", {1200, 0, 600}},
        {"800*400*2100*90", {800, 400, 2100}},
        {" 12.7mm*-5*x", {12, -5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const irr::core::vector3df value = ParseStarTriple(c.text);
        EXPECT_EQ(value.X, c.expected.X);
        EXPECT_EQ(value.Y, c.expected.Y);
        EXPECT_EQ(value.Z, c.expected.Z);
    }
}

TEST(ListParsersTest, FloatGroupsRejectAMalformedListWhole)
{
    ExpectPoints(ParseFloatGroups("1,2,3;4.5,-5,6e1"), {{1, 2, 3}, {4.5f, -5, 60}});
    EXPECT_EQ(ParseFloatGroups("1,2,3;4,5").size(), 0u);
    EXPECT_EQ(ParseFloatGroups("").size(), 0u);
    EXPECT_EQ(ParseFloatGroups("1,2,3,4").size(), 0u);

    const UvList pairs = ParseFloatPairs("1,2;3,4;");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1], vector2df(3, 4));
    EXPECT_EQ(ParseFloatPairs("1,2;3").size(), 0u);
}

}  // namespace
}  // namespace lib3d
