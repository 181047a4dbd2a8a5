// Outline and mesh measures give true lengths and areas in any orientation; face flipping
// undoes itself; box projection maps a face over its box.
#include "lib3d/mesh/MeshMeasures.h"

#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/mesh/BufferTesting.h"

#include <SMesh.h>
#include <gtest/gtest.h>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::MakeBuffer;
using test::Points;

// Checks the measuring and mapping functions against shapes whose results can be worked out by
// hand. The outline tests feed point lists to the perimeter and the signed area, and the surface
// tests go from single triangles to buffers and then to a scaled scene node. The last two tests
// change a buffer in place and read it back through StandardVertex and TrianglesOf. No window is
// needed, since the one test with a scene node uses the null engine device.
TEST(MeshMeasures, PerimeterClosesTheOutline)
{
    EXPECT_FLOAT_EQ(PolygonPerimeter(Points({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}})), 4.0f);
    // Two points are measured there and back, 5 + 5, because the closing side is counted here too.
    EXPECT_FLOAT_EQ(PolygonPerimeter(Points({{0, 0, 0}, {3, 4, 0}})), 10.0f);
    EXPECT_FLOAT_EQ(PolygonPerimeter(Points({{1, 1, 1}})), 0.0f);
}

TEST(MeshMeasures, AreaInXZIsSignedByTheTurn)
{
    // Going along x first and then z gives a negative area; the same square in the opposite order,
    // below, gives a positive one.
    EXPECT_FLOAT_EQ(PolygonAreaXZ(Points({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}})), -1.0f);
    EXPECT_FLOAT_EQ(PolygonAreaXZ(Points({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}})), 1.0f);
    EXPECT_FLOAT_EQ(PolygonAreaXZ(Points({{0, 0, 0}, {0, 0, 1}})), 0.0f);
}

TEST(MeshMeasures, TriangleAreaIsTrueForTiltedTriangles)
{
    // In both tilted cases the sides from p1 are at right angles with lengths 1 and 1.41421, so
    // the area is 0.70710678. The last case has its points on one line and must give zero.
    const struct {
        vector3df p1, p2, p3;
        float area;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, -1}, 0.70710678f},  // projections would sum to 1.0
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, 0.70710678f},   // and to 0 here
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p3.Z);
        EXPECT_FLOAT_EQ(TriangleArea(c.p1, c.p2, c.p3), c.area);
    }
}

TEST(MeshMeasures, SurfaceAreaOfBuffersAndNodes)
{
    // The two extra indices form no triangle and must add nothing to the 2 x 2 square.
    const auto buffer = MakeBuffer({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, {0, 1, 2, 0, 2, 3, 0, 1});
    EXPECT_FLOAT_EQ(BufferSurfaceArea(*buffer, irr::core::IdentityMatrix), 4.0f);
    irr::core::matrix4 scale;
    scale.setScale({2, 1, 3});
    // The square lies in the xz plane, so only the factors 2 and 3 matter: 4 * 2 * 3 = 24.
    EXPECT_FLOAT_EQ(BufferSurfaceArea(*buffer, scale), 24.0f);

    const auto engine = quvavr::CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    mesh->addMeshBuffer(buffer.get());
    // The same buffer added twice counts twice, so the node below measures 2 * 24 = 48; its
    // position has no influence.
    mesh->addMeshBuffer(buffer.get());
    quvavr::MeshNode* node = quvavr::AddMeshNode(engine->Scene(), mesh.get(), nullptr, -1, {5, 5, 5}, {0, 0, 0},
                                                 {2, 1, 3});
    // Irrlicht caches a node's absolute transform, so it is brought up to date before the node is
    // measured.
    node->updateAbsolutePosition();
    EXPECT_FLOAT_EQ(NodeSurfaceArea(node), 48.0f);
    EXPECT_FLOAT_EQ(NodeSurfaceArea(nullptr), 0.0f);
}

TEST(MeshMeasures, FlippingTwiceGivesTheBufferBack)
{
    // Enough vertices for 32-bit indices, with triangles that use the high ones.
    std::vector<irr::video::S3DVertex> vertices(70000);
    for (irr::u32 i = 0; i < vertices.size(); ++i)
        vertices[i] = irr::video::S3DVertex(vector3df(float(i), 0, 0), {0, 1, 0}, irr::video::SColor(0), {0, 0});
    // 65536 is the first value that does not fit in 16 bits. An index cut to 16 bits would turn it
    // into 0 and 69999 into 4463, and the checks below would notice.
    const std::vector<irr::u32> indices = {0, 69999, 65536, 1, 2, 3};
    const auto buffer = CreateStandardBuffer(vertices, indices);
    ASSERT_EQ(buffer->getIndexType(), irr::video::EIT_32BIT);
    // A flip swaps the first and third index of a triangle and negates the normals, so a second
    // flip restores both.
    FlipBufferFaces(*buffer);
    EXPECT_EQ(test::TrianglesOf(*buffer)[0], (std::array<irr::u32, 3>{65536, 69999, 0}));
    EXPECT_EQ(StandardVertex(*buffer, 69999)->Normal, vector3df(0, -1, 0));
    FlipBufferFaces(*buffer);
    EXPECT_EQ(test::TrianglesOf(*buffer)[0], (std::array<irr::u32, 3>{0, 69999, 65536}));
    EXPECT_EQ(test::TrianglesOf(*buffer)[1], (std::array<irr::u32, 3>{1, 2, 3}));
    EXPECT_EQ(StandardVertex(*buffer, 69999)->Normal, vector3df(0, 1, 0));
}

TEST(MeshMeasures, BoxMappingOfAFloorRunsOverItsBox)
{
    // The normal has length 3 on purpose, so that the check further down can see it normalised.
    const auto floor = MakeBuffer({{1, 0, 2}, {5, 0, 2}, {5, 0, 4}, {1, 0, 4}}, {0, 1, 2, 0, 2, 3}, {0, 3, 0});
    irr::core::matrix4 turned;
    // Gives the material a texture matrix that is not the identity, so the last check proves that
    // the mapping resets it.
    turned.setTextureRotationCenter(1.0f);
    floor->getMaterial().setTextureMatrix(0, turned);
    BoxMapBufferUVs(*floor);
    // The box runs from 1 to 5 in x and from 2 to 4 in z, so u = (x - 1) / 4 and v = -(z - 2) / 2.
    // The corner (5, 0, 4) thus gets (1, -1).
    const irr::core::vector2df expected[] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    for (irr::u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StandardVertex(*floor, i)->TCoords, expected[i]);
    }
    EXPECT_EQ(StandardVertex(*floor, 0)->Normal, vector3df(0, 1, 0));  // normalised on the way
    EXPECT_TRUE(floor->getMaterial().getTextureMatrix(0).isIdentity());

    // A face along z in a box without height keeps its coordinates.
    const auto flat = MakeBuffer({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, {0, 1, 2}, {0, 0, 1});
    BoxMapBufferUVs(*flat);
    // The value 2 is the x that MakeBuffer stored; dividing by the box width would have given 1.
    EXPECT_EQ(StandardVertex(*flat, 1)->TCoords, irr::core::vector2df(2, 0));
}

}  // namespace
}  // namespace lib3d
