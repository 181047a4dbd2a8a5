// Room slabs, surround-ceiling profiles and strip solids have their documented pieces and
// face the right way.
#include "lib3d/mesh/SurfaceMeshes.h"

#include "tests/lib3d/mesh/BufferTesting.h"

#include <gtest/gtest.h>
#include <plane3d.h>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::Points;
using test::TrianglesOf;

// Looks in the mesh of frame 0. The index is not checked here, and the reference is good only
// while the mesh lives, so callers keep the mesh in a variable or use the result within the same
// expression.
irr::scene::IMeshBuffer& Piece(irr::scene::IAnimatedMesh& mesh, irr::u32 index)
{
    return *mesh.getMesh(0)->getMeshBuffer(index);
}

// Judges facing by the first triangle's corner order, not by the stored normals. The buffer needs
// at least one triangle.
vector3df FirstWoundNormal(const irr::scene::IMeshBuffer& buffer)
{
    const auto t = TrianglesOf(buffer).at(0);
    return irr::core::plane3df(StandardVertex(buffer, t[0])->Pos, StandardVertex(buffer, t[1])->Pos,
                               StandardVertex(buffer, t[2])->Pos)
        .Normal;
}

TEST(SurfaceMeshes, SurroundCeilingHasCapsOnlyWhenOpen)
{
    const PointList square = Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
    EXPECT_EQ(BuildSurroundCeilingMesh(square, 0.1f, false, 1.0f)->getMesh(0)->getMeshBufferCount(), 4u);
    const auto closed = BuildSurroundCeilingMesh(square, 0.1f, true, 1.0f);
    ASSERT_EQ(closed->getMesh(0)->getMeshBufferCount(), 3u);
    // The closed outline repeats its first point at the end, which makes 5 points in each of two
    // rows.
    EXPECT_EQ(Piece(*closed, 1).getVertexCount(), 10u);  // the side along the closed outline
}

TEST(SurfaceMeshes, StripSolidFacesOutwardWhicheverWayItsOutlineRuns)
{
    const PointList counterClockwise = Points({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    const PointList clockwise = Points({{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}});
    for (const PointList* outline : {&counterClockwise, &clockwise}) {
        SCOPED_TRACE(outline == &clockwise ? "clockwise" : "counter-clockwise");
        const auto solid = BuildMeshFromPointStrip(*outline, 2.0f);
        ASSERT_EQ(solid->getMesh(0)->getMeshBufferCount(), 3u);
        const irr::scene::IMeshBuffer& sides = Piece(*solid, 0);
        const vector3df first = StandardVertex(sides, 0)->Pos;
        // Twice the vector from the square's centre (0.5, 0.5) to the middle of the first side:
        // for (0, 0, 0) and (1, 0, 0) it is (0, 0, -1). Taking the corners from the built vertices
        // keeps this right even if the builder reorders the outline.
        const vector3df outward = first + StandardVertex(sides, 1)->Pos - vector3df(1, 0, 1);
        EXPECT_GT(FirstWoundNormal(sides).dotProduct(outward), 0.0f);
        EXPECT_EQ(FirstWoundNormal(Piece(*solid, 1)), vector3df(0, 1, 0));   // top
        EXPECT_EQ(FirstWoundNormal(Piece(*solid, 2)), vector3df(0, -1, 0));  // bottom
        EXPECT_FLOAT_EQ(StandardVertex(Piece(*solid, 1), 0)->Pos.Y, 2.0f);
    }
}

TEST(SurfaceMeshes, RoomSurfaceBandFacesByThicknessAndFlip)
{
    const struct {
        bool flip;
        // The band's second row starts at 5, since the four corners are followed by the first one
        // again. Flipping swaps the last two corners.
        std::array<irr::u32, 3> firstBandTriangle;
    } cases[] = {{false, {0, 5, 6}}, {true, {0, 6, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flip);
        const auto slab = BuildRoomSurfaceMesh(0, 0, 0, "0,0;50,0;50,50;0,50", "0;1;2;0;2;3", -1.5f, c.flip);
        ASSERT_EQ(slab->getMesh(0)->getMeshBufferCount(), 3u);
        EXPECT_EQ(TrianglesOf(Piece(*slab, 2)).at(0), c.firstBandTriangle);
        EXPECT_EQ(StandardVertex(Piece(*slab, 0), 0)->Normal, -StandardVertex(Piece(*slab, 1), 0)->Normal);
        // The second face lies at the signed thickness, so a negative one puts it below the first.
        EXPECT_FLOAT_EQ(StandardVertex(Piece(*slab, 1), 0)->Pos.Y, -1.5f);
        EXPECT_EQ(StandardVertex(Piece(*slab, 0), 2)->TCoords, irr::core::vector2df(1, 1));
    }
}

TEST(SurfaceMeshes, RoomSurfaceSkipsBadTriangles)
{
    // A partial triple and a point beyond the outline's four.
    const auto slab = BuildRoomSurfaceMesh(0, 0, 0, "0,0;50,0;50,50;0,50", "0;2;9;0;1;2;3", 1, false);
    // Read in threes, the list is (0, 2, 9), (0, 1, 2) and a lone 3. The first names a point past
    // index 3 and is dropped without ending the reading, the second stays, and the rest is too
    // short for a triangle.
    EXPECT_EQ(Piece(*slab, 0).getIndexCount(), 3u);
    EXPECT_EQ(TrianglesOf(Piece(*slab, 0))[0], (std::array<irr::u32, 3>{0, 1, 2}));
    // Vertices come from the outline, so point 3 remains although no kept triangle uses it.
    EXPECT_EQ(Piece(*slab, 0).getVertexCount(), 4u);
}

}  // namespace
}  // namespace lib3d
