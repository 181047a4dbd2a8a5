// A loft object reads and writes its texts, loads its section with the file's mirroring, tells
// the turn of path and section by their areas, and places mitred sections at path vertices.
#include "lib3d/scene/rooms/LoftObject.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

using irr::core::vector3df;

bool Same(const vector3df& a, const vector3df& b, float tolerance = 1e-5f)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance && std::fabs(a.Z - b.Z) <= tolerance;
}

TEST(LoftTexts, PointPathsReadAndWrite)
{
    LoftPointPath path;
    ASSERT_TRUE(PointPathFromText(path, "PlineData=1,2;3,4,5&Closed=1"));
    ASSERT_EQ(path.Points.size(), 2u);
    EXPECT_TRUE(Same(path.Points[0], {1, 2, 0}));
    EXPECT_TRUE(Same(path.Points[1], {3, 4, 5}));
    EXPECT_EQ(path.Closed, 1);

    ASSERT_TRUE(PointPathFromText(path, "PlineData=7&Closed=true"));
    ASSERT_EQ(path.Points.size(), 1u);
    EXPECT_TRUE(Same(path.Points[0], {0, 0, 0}));
    EXPECT_EQ(path.Closed, 0);

    EXPECT_FALSE(PointPathFromText(path, "Closed=1&Other=3"));
    EXPECT_EQ(path.Points.size(), 1u);  // unchanged

    LoftPointPath written;
    written.Points = {{0, 0, 0}, {12.5f, 0, 3}, {0.1f, 100000, 1234567}};
    EXPECT_EQ(PointPathToText(written), "PlineData=0,0,0;12.5,0,3;0.1,100000,1.23457e+06&Closed=0");
}

TEST(LoftTexts, LoftTextRoundTripAndEmptyKeys)
{
    CLoftObject loft;
    loft.PathPoints.Points = {{0, 0, 0}, {12.5f, 0, 3}};
    loft.SectWidth = 0.8f;
    loft.SectHeight = 1.2f;
    loft.Yside = -1;
    const std::string text = loft.ToText();
    EXPECT_EQ(text, "PlineData=0,0,0;12.5,0,3&Closed=0&SectWidth=0.8&SectHeight=1.2&Xside=1&Yside=-1&Offset=0");

    CLoftObject read;
    ASSERT_TRUE(read.FromText(text));
    EXPECT_EQ(read.ToText(), text);

    CLoftObject partial;
    partial.SectWidth = 3.0f;
    ASSERT_TRUE(partial.FromText("PlineData=1,1,1&SectWidth=&SectHeight=2&Xside=0&Offset=0.5"));
    EXPECT_EQ(partial.SectWidth, 3.0f);
    EXPECT_EQ(partial.SectHeight, 2.0f);
    EXPECT_EQ(partial.Xside, 0);
    EXPECT_EQ(partial.Yside, 1);
    EXPECT_EQ(partial.Offset, 0.5f);

    CLoftObject refused;
    EXPECT_FALSE(refused.FromText("SectWidth=5"));
    EXPECT_EQ(refused.SectWidth, 1.0f);
}

TEST(LoftSection, FileVersionMirrorsTheSection)
{
    tests::support::TempProgramFolder program;
    struct Case {
        const char* version;
        vector3df expected;  // the point (10, 20) of the file as loaded
    };
    const Case cases[] = {
        {"", {10, 20, 0}},
        {"version=\"0\"", {10, 20, 0}},
        {"version=\"-1\"", {10, -20, 0}},
        {"version=\"-2\"", {-10, -20, 0}},
        {"version=\"-3\"", {10, -20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        program.WriteGbkText("\\s.xml", test::SectionXml({{10, 20}, {30, 20}, {30, 40}}, c.version));
        CLoftObject loft;
        loft.SectionPoints.SectionVersion = 9;
        ASSERT_TRUE(loft.LoadSectionFile(program.Path().string() + "\\s.xml"));
        ASSERT_EQ(loft.SectionPoints.Points.size(), 3u);
        EXPECT_TRUE(Same(loft.SectionPoints.Points[0], c.expected));
    }
    // A file without qvshapes reads as version 0 and keeps the earlier version value.
    program.WriteGbkText("\\bare.xml", "<shape type=\"pline\" vertcount=\"3\"><vertex pos=\"1,2\"/>"
                                       "<vertex pos=\"3,4\"/><vertex pos=\"5,6\"/></shape>");
    CLoftObject loft;
    loft.SectionPoints.SectionVersion = -1;
    ASSERT_TRUE(loft.LoadSectionFile(program.Path().string() + "\\bare.xml"));
    EXPECT_EQ(loft.SectionPoints.SectionVersion, -1);
    EXPECT_TRUE(Same(loft.SectionPoints.Points[0], {1, 2, 0}));
    // An unreadable file leaves the section in place.
    EXPECT_FALSE(loft.LoadSectionFile(program.Path().string() + "\\none.xml"));
    EXPECT_EQ(loft.SectionPoints.Points.size(), 3u);
}

TEST(LoftAreas, SectionAndPathTurns)
{
    CLoftObject loft;
    loft.SectionPoints.Points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(loft.ComputeSectionArea(), -1.0f);
    loft.SectionPoints.Points = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(loft.ComputeSectionArea(), 1.0f);
    EXPECT_EQ(loft.SectionArea, 1.0f);

    // A path in y = 0 takes (x, z); one in z = 0 takes (x, y); fewer than three points give 0.
    loft.PathPoints.Points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}};
    EXPECT_EQ(loft.ComputePathArea(), -3.0f);
    loft.PathPoints.Points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}};
    EXPECT_EQ(loft.ComputePathArea(), -3.0f);
    loft.PathPoints.Points = {{0, 0, 0}, {0, 2, 0}, {0, 2, 3}};
    EXPECT_EQ(loft.ComputePathArea(), -3.0f);  // (y, z)
    loft.PathPoints.Points = {{0, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(loft.ComputePathArea(), 0.0f);
    EXPECT_EQ(loft.PathArea, 0.0f);

    std::vector<int> triangles{42};
    EXPECT_EQ(loft.TriangulateSection(triangles), 6);
    EXPECT_EQ(triangles.size(), 6u);
    loft.SectionPoints.Points = {{0, 0, 0}, {1, 0, 0}};
    triangles = {42};
    EXPECT_EQ(loft.TriangulateSection(triangles), 0);
    EXPECT_EQ(triangles, std::vector<int>{42});
}

// A one-point profile at `across` beside the path, on a closed 10 x 10 square or an open path.
CLoftObject ProbeLoft(std::vector<vector3df> path, bool closed, float across)
{
    CLoftObject loft;
    loft.PathPoints.Points = std::move(path);
    loft.PathPoints.Closed = closed ? 1 : 0;
    loft.ProfilePoints.Points = {{across, 0, 0}};
    return loft;
}

TEST(LoftPlacement, SquareCornersAreMitredAtFortyFiveDegrees)
{
    const CLoftObject loft = ProbeLoft({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, 1.0f);
    // PathNormal (0, -1, 0): "across" points to the left of travel, into the square.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const irr::core::plane3df mitre = loft.MiterPlane(i);
        const vector3df& a = loft.PathPoints.Points[i];
        const vector3df incoming = (a - loft.PathPoints.Points[(i + 3) % 4]).normalize();
        const vector3df outgoing = (loft.PathPoints.Points[(i + 1) % 4] - a).normalize();
        EXPECT_NEAR(std::fabs(mitre.Normal.dotProduct(incoming)), std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(std::fabs(mitre.Normal.dotProduct(outgoing)), std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(mitre.Normal.dotProduct(a) + mitre.D, 0.0f, 1e-5f);
    }
    EXPECT_TRUE(Same(loft.PlaceSection(0).Points[0], {0, 0, 1}));
    EXPECT_TRUE(Same(loft.MiteredSection(0).Points[0], {1, 0, 1}));  // slid onto the diagonal
    EXPECT_TRUE(Same(loft.MiteredSection(1).Points[0], {9, 0, 1}));
}

TEST(LoftPlacement, OpenEndsAreSquareAndStraightJointsUnmitred)
{
    const CLoftObject loft = ProbeLoft({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false, 1.0f);
    EXPECT_TRUE(Same(loft.MiteredSection(0).Points[0], {0, 0, 1}));
    EXPECT_TRUE(Same(loft.MiteredSection(1).Points[0], {5, 0, 1}));  // void plane: square
    EXPECT_TRUE(Same(loft.MiteredSection(2).Points[0], {10, 0, 1}));
    EXPECT_EQ(loft.MiterPlane(1).Normal, vector3df(0, 0, 0));

    // The last vertex of an open path takes the frame of the segment before it.
    const CLoftObject bent = ProbeLoft({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, 1.0f);
    EXPECT_TRUE(Same(bent.MiteredSection(2).Points[0], {9, 0, 10}));
    EXPECT_EQ(bent.PlaceSection(2).Closed, 1);
}

}  // namespace
}  // namespace lib3d
