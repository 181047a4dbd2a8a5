// The loft builders sweep a section along a path: per-segment buffers with split creases, mitre
// texture runs and end caps, or one smoothed ring buffer with the texture along the path.
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/rooms/LoftObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The 1 x 1 rectangle section, listed clockwise (negative area) like the files.
CLoftObject RectangleLoft(std::vector<vector3df> path, bool closed)
{
    // Everything not set here keeps the loft's defaults: width and height 1, both sides 1 and no
    // offset. The section is given as SectionPoints; the builders derive the placed profile from
    // it.
    CLoftObject loft;
    loft.SectionPoints.Points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    loft.PathPoints.Points = std::move(path);
    loft.PathPoints.Closed = closed ? 1 : 0;
    return loft;
}

// The first corner is not repeated at the end; the Closed flag supplies the fourth side.
const std::vector<vector3df> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

// The reference points into the loft's mesh, so the callers keep the LoftMesh in a variable while
// they use it.
irr::scene::IMeshBuffer& Buffer(const LoftMesh& loft, irr::u32 index)
{
    return *loft.mesh->getMesh(0)->getMeshBuffer(index);
}

irr::u32 BufferCount(const LoftMesh& loft)
{
    return loft.mesh->getMesh(0)->getMeshBufferCount();
}

const irr::video::S3DVertex& Vertex(const irr::scene::IMeshBuffer& buffer, irr::u32 i)
{
    return *StandardVertex(buffer, i);
}

// Works from the index order and positions, not from the stored vertex normals, so it tests which
// way a triangle is wound. The three indices start at `first`, which must be a multiple of 3.
vector3df TriangleNormal(const irr::scene::IMeshBuffer& buffer, irr::u32 first)
{
    const vector3df a = Vertex(buffer, IndexAt(buffer, first)).Pos;
    const vector3df b = Vertex(buffer, IndexAt(buffer, first + 1)).Pos;
    const vector3df c = Vertex(buffer, IndexAt(buffer, first + 2)).Pos;
    return (b - a).crossProduct(c - a).normalize();
}

TEST(LoftBuildMesh, OpenStraightPathGivesOneSegmentAndTwoCaps)
{
    CLoftObject loft = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    loft.SectWidth = 0.8f;
    loft.SectHeight = 0.5f;
    const LoftMesh mesh = loft.BuildMesh();
    ASSERT_EQ(BufferCount(mesh), 3u);
    ASSERT_EQ(mesh.materials.size(), 3u);
    // Two points enclose no area, and ComputePathArea gives 0 for them. BuildMesh settles on -1
    // instead, which keeps the section on the PathNormal side.
    EXPECT_EQ(loft.PathArea, -1.0f);

    const irr::scene::IMeshBuffer& segment = Buffer(mesh, 0);
    // 8 vertices, 3 quads; the two inner corners of the rectangle are right angles, so the
    // second and third quads get copies of the vertices they share with the quad before.
    EXPECT_EQ(segment.getVertexCount(), 12u);
    // Four profile points give three quads of 6 indices: the faceted sweep does not join the last
    // point back to the first. Each of the two creases adds a copy at both ends, hence 8 + 2 * 2 =
    // 12 vertices.
    EXPECT_EQ(segment.getIndexCount(), 18u);
    for (irr::u32 i = 0; i < segment.getVertexCount(); ++i) {
        SCOPED_TRACE(i);
        const irr::video::S3DVertex& v = Vertex(segment, i);
        // The ends of an open path are cut square, so the texture runs from exactly 0 to exactly
        // 1, on the copied vertices too.
        EXPECT_FLOAT_EQ(v.TCoords.X, v.Pos.X == 0.0f ? 0.0f : 1.0f);
        EXPECT_TRUE(v.Pos.X == 0.0f || v.Pos.X == 10.0f);
    }
    // The profile hangs below the path (PathNormal (0, -1, 0)) and beside it, scaled.
    EXPECT_FLOAT_EQ(segment.getBoundingBox().MinEdge.Y, -0.5f);
    EXPECT_FLOAT_EQ(segment.getBoundingBox().MaxEdge.Z, 0.8f);
    // Picture sizes are in millimetres, 100 to a scene unit: the length of 10 gives 1000 and
    // SectHeight 0.5 gives 50.
    EXPECT_EQ(mesh.materials[0].PictureWidth, 1000u);
    EXPECT_EQ(mesh.materials[0].PictureHeight, 50u);
    EXPECT_TRUE(mesh.materials[0].KeepPictureSize);
    EXPECT_EQ(mesh.materials[0].EmissiveColor.color, 0xFF646464u);

    // The caps follow the segments, start first, and each must face away from the sweep. Both
    // triangles are tested, since a wrongly wound one would be culled when seen from outside.
    const std::array<vector3df, 2> capNormals{vector3df(-1, 0, 0), vector3df(1, 0, 0)};
    for (irr::u32 c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const irr::scene::IMeshBuffer& cap = Buffer(mesh, 1 + c);
        EXPECT_EQ(cap.getVertexCount(), 4u);
        ASSERT_EQ(cap.getIndexCount(), 6u);
        for (irr::u32 t = 0; t < 6; t += 3)
            EXPECT_GT(TriangleNormal(cap, t).dotProduct(capNormals[c]), 0.99f);
        EXPECT_FALSE(mesh.materials[1 + c].KeepPictureSize);
    }
}

TEST(LoftBuildMesh, ClosedSquareMitresTextureRunsBeyondTheSegmentOutside)
{
    CLoftObject loft = RectangleLoft(kSquare, true);
    // The profile reaches 0.5 to either side of the path, so at each corner the mitre moves a
    // vertex 0.5 along the side. On a side of 10 that is 0.5 / 10 = 0.05 of the texture.
    loft.Xside = 0;  // centred: half the profile lies outside the square
    const LoftMesh mesh = loft.BuildMesh();
    ASSERT_EQ(BufferCount(mesh), 4u);  // one per side, no caps
    for (irr::u32 s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const irr::scene::IMeshBuffer& segment = Buffer(mesh, s);
        EXPECT_EQ(mesh.materials[s].PictureWidth, 1000u);
        const irr::u32 n = 4;  // profile points; start vertices 0..3, end vertices 4..7
        for (irr::u32 j = 0; j < n; ++j) {
            // The first eight vertices are the two profiles in order; copies made at creases come
            // after them and are not looked at.
            const irr::video::S3DVertex& start = Vertex(segment, j);
            const irr::video::S3DVertex& end = Vertex(segment, n + j);
            EXPECT_NEAR(start.TCoords.X + end.TCoords.X, 1.0f, 1e-5f);  // the same amount beyond
            // An outer start vertex lies before the corner and gets -0.05, its end partner 1.05;
            // an inner pair gets 0.05 and 0.95. Both pairs add up to 1, so the texture keeps its
            // scale across the mitre.
            const bool outside = start.Pos.X < 0 || start.Pos.Z < 0 || start.Pos.X > 10 || start.Pos.Z > 10;
            if (outside) {
                EXPECT_NEAR(start.TCoords.X, -0.05f, 1e-5f);
            } else {
                EXPECT_NEAR(start.TCoords.X, 0.05f, 1e-5f);
            }
        }
    }
}

TEST(LoftBuildMesh, SideAndWidthSignMirrorTheProfile)
{
    CLoftObject right = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    CLoftObject left = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    left.Xside = -1;
    const LoftMesh a = right.BuildMesh();
    const LoftMesh b = left.BuildMesh();
    const irr::scene::IMeshBuffer& ra = Buffer(a, 0);
    const irr::scene::IMeshBuffer& lb = Buffer(b, 0);
    EXPECT_FLOAT_EQ(ra.getBoundingBox().MaxEdge.Z, 1.0f);
    EXPECT_FLOAT_EQ(lb.getBoundingBox().MinEdge.Z, -1.0f);
    // Mirror images wound the other way: both faces of the bottom quad point down the same way.
    EXPECT_GT(TriangleNormal(ra, 0).dotProduct(TriangleNormal(lb, 0)), 0.99f);

    // A negative width is another way to ask for the other side. BuildMesh records this in the
    // loft itself by setting Xside to -1, and the profile is mirrored once, not back again.
    CLoftObject negative = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    negative.SectWidth = -1.0f;
    const LoftMesh c = negative.BuildMesh();
    EXPECT_EQ(negative.Xside, -1);
    EXPECT_FLOAT_EQ(Buffer(c, 0).getBoundingBox().MinEdge.Z, -1.0f);
}

TEST(LoftBuildMesh, SegmentPictureWidthIsItsLengthInMillimetres)
{
    CLoftObject loft = RectangleLoft({{0, 0, 0}, {2.5f, 0, 0}}, false);
    EXPECT_EQ(loft.BuildMesh().materials[0].PictureWidth, 250u);
}

TEST(LoftBuildMesh, TwoPointPathsKeepTheSectionOnTheNormalSideOnlyForFacetedSweeps)
{
    CLoftObject faceted = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    CLoftObject smooth = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    const LoftMesh a = faceted.BuildMesh();
    const LoftMesh b = smooth.BuildContinuousMesh();
    // The two builders choose opposite signs for a path without area: -1 for the faceted sweep, 1
    // for the continuous one. The same section therefore hangs below the path in one and stands
    // above it in the other.
    EXPECT_EQ(smooth.PathArea, 1.0f);
    EXPECT_FLOAT_EQ(Buffer(a, 0).getBoundingBox().MinEdge.Y, -1.0f);  // along PathNormal (0, -1, 0)
    EXPECT_FLOAT_EQ(Buffer(b, 0).getBoundingBox().MaxEdge.Y, 1.0f);   // turned over
}

TEST(LoftContinuousMesh, ClosedSquareSharesSectionsInOneRingBuffer)
{
    CLoftObject loft;
    loft.SectionPoints.Points = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}};
    loft.PathPoints.Points = kSquare;
    loft.PathPoints.Closed = 1;
    loft.SectHeight = 1.25f;
    const LoftMesh mesh = loft.BuildContinuousMesh();
    ASSERT_EQ(BufferCount(mesh), 1u);
    const irr::scene::IMeshBuffer& ring = Buffer(mesh, 0);
    // Four sections of five points make 20 vertices. The closing side uses the first section again
    // instead of adding a fifth, and here the profile is closed too, giving five quads per side.
    EXPECT_EQ(ring.getVertexCount(), 20u);
    ASSERT_EQ(ring.getIndexCount(), 120u);  // 4 x 5 quads
    std::set<irr::u32> lastQuad;
    // The last quad joins both seams at once: section 3 (vertices 15 to 19) to section 0 (0 to 4),
    // and profile point 4 to point 0.
    for (irr::u32 i = 114; i < 120; ++i)
        lastQuad.insert(IndexAt(ring, i));
    EXPECT_EQ(lastQuad, (std::set<irr::u32>{0, 4, 15, 19}));
    // Here the texture coordinate is the distance along the path in scene units, 0, 10, 20 and 30,
    // not a share of each segment.
    for (irr::u32 section = 0; section < 4; ++section)
        EXPECT_FLOAT_EQ(Vertex(ring, 5 * section).TCoords.X, 10.0f * section);
    EXPECT_EQ(mesh.materials[0].PictureWidth, 100u);
    // The height comes from SectHeight alone, 1.25 * 100; the section's own height of 2 does not
    // enter.
    EXPECT_EQ(mesh.materials[0].PictureHeight, 125u);
}

TEST(LoftContinuousMesh, RightAngledProfileCornersAverageInsteadOfSplitting)
{
    CLoftObject faceted = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    CLoftObject smooth = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    const LoftMesh a = faceted.BuildMesh();
    const LoftMesh b = smooth.BuildContinuousMesh();
    // More than 8 vertices means the corners were split, whereas the continuous sweep must keep
    // exactly two sections of four.
    EXPECT_GT(Buffer(a, 0).getVertexCount(), 8u);
    const irr::scene::IMeshBuffer& ring = Buffer(b, 0);
    ASSERT_EQ(ring.getVertexCount(), 8u);
    // Profile point 1, the corner (1, 0): one normal between its two faces.
    const vector3df normal = Vertex(ring, 1).Normal;
    EXPECT_NEAR(normal.getLength(), 1.0f, 1e-5f);
    // Equal parts of sqrt(0.5) put the normal at 45 degrees between the two faces. The signs are
    // left out because they depend on how the section is turned.
    EXPECT_NEAR(std::fabs(normal.Y), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(normal.Z), std::sqrt(0.5f), 1e-5f);
}

TEST(LoftBuilders, ShortPathsAndFlatSectionsDoNotFail)
{
    CLoftObject single = RectangleLoft({{1, 2, 3}}, false);
    // One point makes no segment, and no caps are added for it either.
    EXPECT_EQ(BufferCount(single.BuildMesh()), 0u);
    EXPECT_EQ(BufferCount(single.BuildContinuousMesh()), 0u);

    CLoftObject flat = RectangleLoft({{0, 0, 0}, {10, 0, 0}}, false);
    // This section has no height and only two points, so it cannot be triangulated for caps. A
    // division by its height would show up as a position or texture coordinate that is not finite.
    flat.SectionPoints.Points = {{0, 0, 0}, {1, 0, 0}};
    const LoftMesh mesh = flat.BuildMesh();
    ASSERT_GE(BufferCount(mesh), 1u);
    const irr::scene::IMeshBuffer& strip = Buffer(mesh, 0);
    for (irr::u32 i = 0; i < strip.getVertexCount(); ++i) {
        EXPECT_TRUE(std::isfinite(Vertex(strip, i).Pos.Y));
        EXPECT_TRUE(std::isfinite(Vertex(strip, i).TCoords.Y));
    }
}

// A chamfered board's path ends on its first point twice, as stored paths have it: the empty
// segment adds nothing, and the sweep is the one of the path without the repeat.
TEST(LoftBuilders, RepeatedPathPointsMakeNoEmptySegment)
{
    // The path returns to its start by its last point, while Closed stays 0.
    const std::vector<vector3df> once{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}};
    std::vector<vector3df> twice = once;
    // One repeat goes in at the start and one at the end, so an empty segment is tested at both
    // ends of the path. Such a segment has no direction from which to build a frame or mitre.
    twice.insert(twice.begin() + 1, {0, 0, 0});
    twice.push_back({0, 0, 0});
    // Lists the positions of all buffers in order, and on the way checks that normals and texture
    // coordinates are finite, which is where a segment without length would show.
    const auto positions = [](const LoftMesh& mesh) {
        std::vector<std::array<float, 3>> all;
        for (irr::u32 b = 0; b < BufferCount(mesh); ++b) {
            const irr::scene::IMeshBuffer& buffer = Buffer(mesh, b);
            for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
                const irr::video::S3DVertex& v = Vertex(buffer, i);
                EXPECT_TRUE(std::isfinite(v.Pos.X) && std::isfinite(v.Normal.X) && std::isfinite(v.TCoords.X));
                all.push_back({v.Pos.X, v.Pos.Y, v.Pos.Z});
            }
        }
        return all;
    };
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        CLoftObject plain = RectangleLoft(once, false);
        CLoftObject repeated = RectangleLoft(twice, false);
        const LoftMesh expected = continuous ? plain.BuildContinuousMesh() : plain.BuildMesh();
        const LoftMesh built = continuous ? repeated.BuildContinuousMesh() : repeated.BuildMesh();
        EXPECT_EQ(BufferCount(built), BufferCount(expected));
        // The positions are compared exactly, without tolerance: the repeated points must leave no
        // trace in the number, order or place of the vertices.
        EXPECT_EQ(positions(built), positions(expected));
    }
}

}  // namespace
}  // namespace lib3d
