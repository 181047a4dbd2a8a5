// Strips and bands have the documented vertex and triangle counts, one normal that agrees with
// their winding, and come back empty (not broken) from input too short for them.
#include "lib3d/mesh/StripMeshes.h"

#include "tests/lib3d/mesh/BufferTesting.h"

#include <gtest/gtest.h>
#include <plane3d.h>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::Points;
using test::TrianglesOf;

// Takes the normal from the corner order alone, as (p1 - p0) x (p2 - p0) scaled to length 1, and
// ignores the normals stored in the vertices. Comparing the two therefore catches a strip whose
// triangles are wound against its stored normal.
vector3df WoundNormal(const irr::scene::IMeshBuffer& buffer, const std::array<irr::u32, 3>& t)
{
    return irr::core::plane3df(StandardVertex(buffer, t[0])->Pos, StandardVertex(buffer, t[1])->Pos,
                               StandardVertex(buffer, t[2])->Pos)
        .Normal;
}

// Points one unit apart along x at height 0, so Row(3, 2) is (0, 0, 2), (1, 0, 2), (2, 0, 2).
// Tests below rely on a point's x being its index.
PointList Row(irr::u32 count, float z)
{
    PointList row;
    for (irr::u32 i = 0; i < count; ++i)
        row.push_back({float(i), 0, z});
    return row;
}

// A row of k points has k - 1 spans, with two triangles to a span: k = 5 gives 10 vertices and 24
// indices. Two points are the shortest row that yields a surface.
TEST(StripMeshes, PolygonStripCountsAndOneNormal)
{
    for (irr::u32 k = 2; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto strip = BuildPolygonMesh(Row(k, 0), 2.0f, false);
        EXPECT_EQ(strip->getVertexCount(), 2 * k);
        EXPECT_EQ(strip->getIndexCount(), 6 * (k - 1));
        for (irr::u32 i = 0; i < strip->getVertexCount(); ++i)
            EXPECT_EQ(StandardVertex(*strip, i)->Normal, vector3df(0, 0, -1));
        for (const auto& t : TrianglesOf(*strip))
            EXPECT_EQ(WoundNormal(*strip, t), vector3df(0, 0, -1));
        EXPECT_EQ(StandardVertex(*strip, 1)->TCoords, irr::core::vector2df(1, 0));
        // The second row starts at index k, right after the first. Its v is 1 although the strip
        // is 2 high, so v does not follow the height here.
        EXPECT_EQ(StandardVertex(*strip, k)->TCoords, irr::core::vector2df(0, 1));
        EXPECT_EQ(StandardVertex(*strip, 0)->Color, irr::video::SColor(kBuilderGrey));
    }
}

TEST(StripMeshes, FlipMirrorsTheTrianglesAndTheNormal)
{
    const auto plain = BuildPolygonMesh(Row(3, 0), 1.0f, false);
    const auto flipped = BuildPolygonMesh(Row(3, 0), 1.0f, true);
    ASSERT_EQ(flipped->getVertexCount(), plain->getVertexCount());
    for (irr::u32 i = 0; i < plain->getVertexCount(); ++i)
        EXPECT_EQ(StandardVertex(*flipped, i)->Pos, StandardVertex(*plain, i)->Pos);
    // With three points to a row, 3 and 4 lie over 0 and 1. Going 0, 3, 4 climbs first and then
    // runs along x, which winds the triangle towards -z; the flip swaps the last two corners and
    // leaves the vertices in place.
    EXPECT_EQ(TrianglesOf(*plain)[0], (std::array<irr::u32, 3>{0, 3, 4}));
    EXPECT_EQ(TrianglesOf(*flipped)[0], (std::array<irr::u32, 3>{0, 4, 3}));
    EXPECT_EQ(TrianglesOf(*flipped)[1], (std::array<irr::u32, 3>{0, 1, 4}));
    EXPECT_EQ(StandardVertex(*flipped, 0)->Normal, -StandardVertex(*plain, 0)->Normal);
    for (const auto& t : TrianglesOf(*flipped))
        EXPECT_EQ(WoundNormal(*flipped, t), StandardVertex(*flipped, 0)->Normal);

    // The three numbers are the offset from the first row to the second, so vertex 2, the first of
    // the second row, lies 3 along z from point 0.
    const auto moved = BuildPolygonMeshAlt(Row(2, 0), 0, 0, 3, false);
    EXPECT_EQ(StandardVertex(*moved, 2)->Pos, vector3df(0, 0, 3));
}

TEST(StripMeshes, BandEndsThatMeetAreSingleTriangles)
{
    const irr::u32 n = 5;
    PointList a = Row(n, 1);
    PointList b = Row(n, 3);
    // Exactly equal end points would turn one triangle of the end quad into a sliver without area,
    // so the band gives such a span one triangle. Of the 4 spans here, 2 are ends and 2 stay
    // quads: 2 + 2 * 2 = 6 triangles.
    b[0] = a[0];
    b[n - 1] = a[n - 1];
    const auto band = BuildBandMesh(a, b, 2.0f, false);
    EXPECT_EQ(band->getIndexCount() / 3, 2 + 2 * (n - 3));
    EXPECT_EQ(TrianglesOf(*band)[0], (std::array<irr::u32, 3>{0, n + 1, 1}));
    EXPECT_FLOAT_EQ(StandardVertex(*band, 0)->Pos.Y, 2.0f);
    EXPECT_EQ(StandardVertex(*band, 0)->Color, irr::video::SColor(kBuilderWhite));
    // Planar texture over the rows' rectangle from the origin.
    EXPECT_EQ(StandardVertex(*band, 2 * n - 2)->TCoords, irr::core::vector2df(0.75f, 1.0f));

    b[n - 1].X += 0.0001f;  // only nearly meeting: a quad
    const auto nearly = BuildBandMesh(a, b, 2.0f, false);
    // Only the start still meets: one triangle and three quads make 7. Any tolerance in the
    // comparison must stay below 0.0001.
    EXPECT_EQ(nearly->getIndexCount() / 3, 1 + 2 * (n - 2));
}

TEST(StripMeshes, SweepClosesOnRequest)
{
    const irr::u32 n = 4;
    const auto open = BuildSweepMesh(Row(n, 0), Row(n, 1), false, false);
    const auto closed = BuildSweepMesh(Row(n, 0), Row(n, 1), true, false);
    EXPECT_EQ(open->getMesh(0)->getMeshBuffer(0)->getIndexCount() / 3, 2 * (n - 1));
    // Closing adds one more quad, from the last point back to the first: 8 triangles instead of 6.
    EXPECT_EQ(closed->getMesh(0)->getMeshBuffer(0)->getIndexCount() / 3, 2 * n);
    const auto flipped = BuildSweepMesh(Row(n, 0), Row(n, 1), false, true);
    EXPECT_EQ(StandardVertex(*flipped->getMesh(0)->getMeshBuffer(0), 0)->Normal,
              -StandardVertex(*open->getMesh(0)->getMeshBuffer(0), 0)->Normal);
}

TEST(StripMeshes, EndCapsCloseBothEnds)
{
    const auto caps = BuildBandEndCaps(Row(3, 0), Row(3, 2), 1.0f);
    // Two separate quads of four vertices, one for each end. Vertex 6 belongs to the second and is
    // the last point of the far row, raised by the height of 1.
    EXPECT_EQ(caps->getVertexCount(), 8u);
    EXPECT_EQ(caps->getIndexCount(), 12u);
    EXPECT_EQ(StandardVertex(*caps, 6)->Pos, vector3df(2, 1, 2));
}

TEST(StripMeshes, InputTooShortGivesAnEmptyPiece)
{
    const PointList one = Row(1, 0);
    const PointList two = Row(2, 0);
    const PointList onAxis = Points({{0, 0, 0}, {0, 0, 1}});  // no width: no texture rectangle
    const auto sweep = BuildSweepMesh(two, one, false, false);
    // A sweep comes as a whole mesh, and getMeshBuffer returns a pointer that the mesh still owns,
    // so the buffer is grabbed to share ownership with the array.
    const quvavr::IrrPtr<irr::scene::IMeshBuffer> pieces[] = {
        BuildPolygonMesh(one, 1, false),
        BuildPolygonMeshAlt(PointList(), 1, 1, 1, false),
        quvavr::IrrPtr<irr::scene::IMeshBuffer>::Grab(sweep->getMesh(0)->getMeshBuffer(0)),
        BuildBandMesh(two, one, 1, false),
        BuildBandMesh(onAxis, onAxis, 1, false),
        BuildBandEndCaps(two, one, 1),
    };
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(i);
        // Stops before the dereferences below: an empty piece is still a buffer, not a null
        // pointer.
        ASSERT_TRUE(pieces[i]);
        EXPECT_EQ(pieces[i]->getVertexCount(), 0u);
        EXPECT_EQ(pieces[i]->getIndexCount(), 0u);
    }
}

}  // namespace
}  // namespace lib3d
