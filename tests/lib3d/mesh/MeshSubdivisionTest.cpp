// Subdivision splits exactly the triangles above the threshold, keeps every index within 16
// bits, works on every buffer kind whose lists can grow, and a wall switched on and off gets
// back exactly the mesh it had.
#include "lib3d/mesh/MeshSubdivision.h"
#include "lib3d/scene/SceneNodeKind.h"

#include "lib3d/mesh/MeshMeasures.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/mesh/BufferTesting.h"

#include <CDynamicMeshBuffer.h>
#include <IGeometryCreator.h>
#include <SMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::MakeBuffer;
using test::TrianglesOf;

// Checks subdivision from single triangles up to lists of scene nodes. SubdivideBuffer replaces a
// triangle that is too large by four and appends three new vertices per split, without sharing
// them between neighbours, which is what the expected counts are built on. Because the original
// vertices stay in front, TruncateBuffer and RestoreNodeBuffer can undo the work by cutting the
// lists. SubdivideListedNodes chooses nodes by list, kind and size, and reports the ones it
// changed through a callback. The constant below is passed to it where a test wants no limit from
// its last argument.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Two triangles of area `side` * `side` / 2 each.
quvavr::IrrPtr<irr::scene::IMeshBuffer> Floor(float width, float depth)
{
    return MakeBuffer({{0, 0, 0}, {width, 0, 0}, {width, 0, depth}, {0, 0, depth}}, {0, 1, 2, 0, 2, 3});
}

float LargestArea(const irr::scene::IMeshBuffer& buffer)
{
    // A buffer without triangles gives 0.
    float largest = 0.0f;
    for (const auto& t : TrianglesOf(buffer))
        largest = std::max(largest, TriangleArea(StandardVertex(buffer, t[0])->Pos, StandardVertex(buffer, t[1])->Pos,
                                                 StandardVertex(buffer, t[2])->Pos));
    return largest;
}

TEST(MeshSubdivision, TrianglesAboveTheThresholdAreSplitInFour)
{
    // A split turns one triangle into four and adds three vertices. The 3 x 3 floor has two
    // triangles of 4.5, which split into pieces of 1.125 and these into 0.28125. That is 1 + 4 = 5
    // splits per triangle, so 4 + 10 * 3 = 34 vertices and 2 * 16 = 32 triangles.
    const struct {
        float width;
        float depth;
        irr::u32 triangles;
        irr::u32 vertices;
    } cases[] = {
        {4, 2, 8, 10},   // area 4: once, pieces of exactly the threshold stay
        {3, 3, 32, 34},  // area 4.5: pieces of 1.125 once more
        {1, 2, 2, 4},    // area 1: untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto floor = Floor(c.width, c.depth);
        SubdivideBuffer(*floor, 1.0f);
        EXPECT_EQ(floor->getIndexCount() / 3, c.triangles);
        EXPECT_EQ(floor->getVertexCount(), c.vertices);
        EXPECT_LE(LargestArea(*floor), 1.0f);
        // The pieces must cover the same area as before, so neither gaps nor overlaps may appear
        // in the sum.
        EXPECT_FLOAT_EQ(BufferSurfaceArea(*floor, irr::core::IdentityMatrix), c.width * c.depth);
    }
}

TEST(MeshSubdivision, MidpointsAverageTheCornersAndTakeTheFirstColour)
{
    // Three different normals and colours, so that the checks can tell which corner a new vertex
    // took its values from.
    std::vector<irr::video::S3DVertex> vertices = {
        {{0, 0, 0}, {0, 1, 0}, irr::video::SColor(0xFF112233), {0, 0}},
        {{4, 0, 0}, {1, 0, 0}, irr::video::SColor(0xFF445566), {1, 0}},
        {{0, 0, 4}, {0, 0, 1}, irr::video::SColor(0xFF778899), {0, 1}},
    };
    const irr::u32 indices[] = {0, 1, 2};
    const auto buffer = CreateStandardBuffer(vertices, indices);
    SubdivideBuffer(*buffer, 7.0f);  // area 8: one split
    ASSERT_EQ(buffer->getVertexCount(), 6u);
    // The new vertices follow the edges: 3 lies between corners 0 and 1, 4 between 1 and 2, and 5
    // between 2 and 0.
    const irr::video::S3DVertex& m12 = *StandardVertex(*buffer, 4);
    EXPECT_EQ(m12.Pos, vector3df(2, 0, 2));
    // The expected normal is that of corner 1, where this edge starts, and not an average, while
    // the colour below is that of corner 0, the first of the triangle.
    EXPECT_EQ(m12.Normal, vector3df(1, 0, 0));
    EXPECT_EQ(m12.Color, irr::video::SColor(0xFF112233));
    EXPECT_EQ(m12.TCoords, irr::core::vector2df(0.5f, 0.5f));
    // The middle piece comes first and the three corner pieces follow. All four keep the turning
    // direction of the original triangle, so they face the same way.
    EXPECT_EQ(TrianglesOf(*buffer), (std::vector<std::array<irr::u32, 3>>{{3, 4, 5}, {0, 3, 5}, {3, 1, 4}, {4, 2, 5}}));
}

TEST(MeshSubdivision, StopsOnceTheVertexLimitIsReached)
{
    // Two below the limit, a split is still allowed; it adds three vertices and ends at the limit
    // plus one, where no further split may start. The unused vertices merely fill the list.
    std::vector<irr::video::S3DVertex> vertices(kSubdivisionVertexLimit - 2);
    vertices[1].Pos = {100, 0, 0};
    vertices[2].Pos = {0, 0, 100};
    const irr::u32 indices[] = {0, 1, 2};
    const auto buffer = CreateStandardBuffer(vertices, indices);
    ASSERT_EQ(buffer->getIndexType(), irr::video::EIT_16BIT);
    // The triangle has an area of 5000, so its pieces of 1250 are still far above the threshold.
    // It is the vertex limit that ends the work, which leaves four triangles or 12 indices.
    SubdivideBuffer(*buffer, 1.0f);
    EXPECT_EQ(buffer->getVertexCount(), kSubdivisionVertexLimit + 1);
    EXPECT_EQ(buffer->getIndexCount(), 12u);
    // An index that wrapped around or was written before its vertex existed would show up here as
    // out of range or as a wrong count above.
    for (const auto& t : TrianglesOf(*buffer))
        for (const irr::u32 index : t)
            EXPECT_LT(index, buffer->getVertexCount());
}

TEST(MeshSubdivision, EveryGrowableBufferKindIsSubdivided)
{
    const auto engine = quvavr::CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    // Made inside the engine library: its buffer kind must still be recognised.
    quvavr::IrrPtr<irr::scene::IMesh> cube(engine->Scene().getGeometryCreator()->createCubeMesh({10, 10, 10}));
    irr::scene::IMeshBuffer& cubeBuffer = *cube->getMeshBuffer(0);
    // Noted before the call, because the buffer is changed in place.
    const irr::u32 cubeTriangles = cubeBuffer.getIndexCount() / 3;
    // A 10 x 10 face consists of two triangles of area 50, above the threshold of 40, so splitting
    // must happen.
    SubdivideBuffer(cubeBuffer, 40.0f);
    EXPECT_GT(cubeBuffer.getIndexCount() / 3, cubeTriangles);

    quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> dynamic(
        new irr::scene::CDynamicMeshBuffer(irr::video::EVT_2TCOORDS, irr::video::EIT_32BIT));
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(4, 0, 0), vector3df(0, 0, 4)}) {
        // The second texture coordinates repeat x and z, so their midpoints are easy to foretell.
        irr::video::S3DVertex2TCoords vertex(p, {0, 1, 0}, irr::video::SColor(0xFFFFFFFF), {0, 0}, {p.X, p.Z});
        dynamic->getVertexBuffer().push_back(vertex);
    }
    for (const irr::u32 index : {0u, 1u, 2u})
        dynamic->getIndexBuffer().push_back(index);
    SubdivideBuffer(*dynamic, 7.0f);
    ASSERT_EQ(dynamic->getVertexCount(), 6u);
    // The cast matches the EVT_2TCOORDS type the buffer was created with; StandardVertex is not
    // used, as these vertices are larger.
    const auto* second = static_cast<const irr::video::S3DVertex2TCoords*>(dynamic->getVertices());
    // Vertex 3 lies between corners 0 and 1, so its second coordinates are the mean of (0, 0) and
    // (4, 0). This shows that the extra fields are interpolated as well.
    EXPECT_EQ(second[3].TCoords2, irr::core::vector2df(2, 0));
    EXPECT_EQ(TrianglesOf(*dynamic).size(), 4u);
}

// Room held by the vertex and index lists of a standard or dynamic buffer.
std::pair<irr::u32, irr::u32> ListRoom(irr::scene::IMeshBuffer& buffer)
{
    // The pointer cast gives null for a dynamic buffer, which is then handled below. There the
    // reference cast throws for a buffer of neither kind, so a test fails instead of reading wrong
    // memory.
    if (auto* standard = dynamic_cast<irr::scene::SMeshBuffer*>(&buffer))
        return {standard->Vertices.allocated_size(), standard->Indices.allocated_size()};
    auto& dynamic = dynamic_cast<irr::scene::CDynamicMeshBuffer&>(buffer);
    return {dynamic.getVertexBuffer().allocated_size(), dynamic.getIndexBuffer().allocated_size()};
}

TEST(MeshSubdivision, ListsAreSizedOnceForWhatTheSplitsAdd)
{
    // Lists grown split by split end with spare room (each move adds a quarter or more), so
    // lists that end exactly full were sized once for all the splits.
    const struct {
        const char* name;
        float side;
        float threshold;
        bool dynamic;  // 32-bit indices
        irr::u32 vertices;
    } cases[] = {
        {"two levels", 3, 1.0f, false, 34},
        {"a big floor", 40, 0.5f, false, 4 + 2 * 4095},
        {"stops at the limit", 400, 1.0f, false, kSubdivisionVertexLimit},
        {"dynamic", 40, 0.5f, true, 4 + 2 * 4095},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vector3df corners[] = {{0, 0, 0}, {c.side, 0, 0}, {c.side, 0, c.side}, {0, 0, c.side}};
        const irr::u32 indices[] = {0, 1, 2, 0, 2, 3};
        quvavr::IrrPtr<irr::scene::IMeshBuffer> buffer;
        // The dynamic buffer is filled by hand, since MakeBuffer produces the standard kind.
        if (c.dynamic) {
            quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> dynamic(
                new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
            for (const vector3df& p : corners) {
                const irr::video::S3DVertex vertex(p, {0, 1, 0}, irr::video::SColor(kBuilderGrey), {p.X, p.Z});
                dynamic->getVertexBuffer().push_back(vertex);
            }
            for (const irr::u32 index : indices)
                dynamic->getIndexBuffer().push_back(index);
            // Hands the reference over to the common pointer, so the buffer outlives this block
            // without being counted twice.
            buffer.Reset(dynamic.Release());
        } else {
            buffer = MakeBuffer({corners[0], corners[1], corners[2], corners[3]}, {0, 1, 2, 0, 2, 3});
        }
        // The 40 x 40 floor has triangles of area 800, which need six levels to fall below 0.5
        // (800, 200, 50, 12.5, 3.125 and 0.78125 are split). That is 1 + 4 + 16 + 64 + 256 + 1024
        // = 1365 splits, or 4095 new vertices per triangle.
        SubdivideBuffer(*buffer, c.threshold);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        EXPECT_EQ(ListRoom(*buffer), std::make_pair(buffer->getVertexCount(), buffer->getIndexCount()));
    }
}

TEST(MeshSubdivision, WallSwitchedOnAndOffGetsItsMeshBack)
{
    const auto engine = quvavr::CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    const auto face = MakeBuffer({{-20, 0, 0}, {-20, 28, 0}, {20, 28, 0}, {20, 0, 0}}, {0, 1, 2, 0, 2, 3}, {0, 0, -1});
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    // The mesh refers to this same buffer, so the test can watch the wall's geometry through its
    // own pointer.
    mesh->addMeshBuffer(face.get());
    quvavr::MeshNode* wall = quvavr::AddMeshNode(engine->Scene(), mesh.get());
    quvavr::SetNodeKind(wall, NodeKindWall);

    // A real copy is needed here, because subdivision changes the buffer itself and may move its
    // vertex list.
    const std::vector<irr::video::S3DVertex> before(static_cast<const irr::video::S3DVertex*>(face->getVertices()),
                                                    static_cast<const irr::video::S3DVertex*>(face->getVertices()) + 4);
    const std::vector<irr::u32> indices = {0, 1, 2, 0, 2, 3};
    irr::scene::ISceneNode* const nodes[] = {wall};
    // The kinds a pass applies to are given as numbers; 3 is the kind the wall was given above.
    const int walls[] = {3};
    int registered = 0;
    const SubdivisionPass passes[] = {{walls, 1.0f, [&](irr::scene::ISceneNode*) { ++registered; }}};
    SubdivideListedNodes(nodes, nodes, passes, {}, kUnlimited);
    EXPECT_EQ(registered, 1);
    // The wall measures 40 x 28, so its two triangles of 560 go through five levels, 341 splits
    // each, and the count becomes 4 + 2 * 1023 = 2050.
    EXPECT_GT(face->getVertexCount(), 1000u);

    // The first four vertices are still the original ones, so a count is enough for them. The
    // original index list must be supplied, because splitting overwrites triangles.
    RestoreNodeBuffer(wall, 4, indices);
    ASSERT_EQ(face->getVertexCount(), 4u);
    // Compares raw bytes, so even a tiny rounding change in a restored vertex would be found.
    EXPECT_EQ(std::memcmp(face->getVertices(), before.data(), 4 * sizeof(irr::video::S3DVertex)), 0);
    EXPECT_EQ(TrianglesOf(*face), (std::vector<std::array<irr::u32, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(face->getBoundingBox(), irr::core::aabbox3df(-20, 0, 0, 20, 28, 0));
}

TEST(MeshSubdivision, ListPassSkipsWhatItMustNotTouch)
{
    const auto engine = quvavr::CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    // Builds a node from one triangle repeated `triangles` times over the same three vertices.
    // This lets a test reach a large triangle count while the vertex count stays 3, which makes
    // any change easy to see.
    auto addWall = [&](irr::u32 triangles, int kind, float side = 10.0f) {
        std::vector<irr::video::S3DVertex> vertices(3);
        vertices[1].Pos = {side, 0, 0};
        vertices[2].Pos = {0, side, 0};
        std::vector<irr::u32> indices;
        for (irr::u32 t = 0; t < triangles; ++t)
            indices.insert(indices.end(), {0, 1, 2});
        const auto buffer = CreateStandardBuffer(vertices, indices);
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        // The mesh takes its own reference to the buffer, so the local pointer may go at the end
        // of the lambda.
        mesh->addMeshBuffer(buffer.get());
        quvavr::MeshNode* node = quvavr::AddMeshNode(engine->Scene(), mesh.get());
        quvavr::SetNodeKind(node, kind);
        return node;
    };
    // With the default side the triangle has an area of 50, well above the threshold of 1. This
    // node is the one that meets every condition; each node after it fails in one respect.
    irr::scene::ISceneNode* const subdivided = addWall(1, 3);
    irr::scene::ISceneNode* const notStructure = addWall(1, 3);
    irr::scene::ISceneNode* const floor = addWall(1, 1);
    irr::scene::ISceneNode* const large = addWall(kSubdivisionPolyLimit, 3);
    // More area than the vertex limit could ever split down to the threshold.
    irr::scene::ISceneNode* const absurd = addWall(1, 3, 400.0f);
    irr::scene::ISceneNode* const nodes[] = {subdivided, notStructure, floor, large, absurd};
    // Leaves out notStructure, which has the right kind and size and so can be skipped only for
    // not being in this list.
    irr::scene::ISceneNode* const structure[] = {subdivided, floor, large, absurd};
    const int walls[] = {3};
    std::vector<irr::scene::ISceneNode*> registered;
    const SubdivisionPass passes[] = {
        {walls, 1.0f, [&](irr::scene::ISceneNode* node) { registered.push_back(node); }}};
    SubdivideListedNodes(nodes, structure, passes, {}, kUnlimited);
    // The callback must run for the changed node alone, not for nodes that were looked at and
    // skipped.
    EXPECT_EQ(registered, std::vector<irr::scene::ISceneNode*>{subdivided});
    EXPECT_GT(NodeMesh(subdivided)->getMeshBuffer(0)->getVertexCount(), 3u);
    for (irr::scene::ISceneNode* untouched : {notStructure, floor, large, absurd})
        EXPECT_EQ(NodeMesh(untouched)->getMeshBuffer(0)->getVertexCount(), 3u);
}

TEST(MeshSubdivision, TruncateCutsBothLists)
{
    const auto floor = Floor(4, 2);
    SubdivideBuffer(*floor, 1.0f);
    // The split left 10 vertices and 24 indices; the two lists are cut independently to the given
    // counts.
    TruncateBuffer(*floor, 4, 6);
    EXPECT_EQ(floor->getVertexCount(), 4u);
    EXPECT_EQ(floor->getIndexCount(), 6u);
    // Counts above the present size leave the lists as they are and must not make them grow.
    TruncateBuffer(*floor, 100, 100);
    EXPECT_EQ(floor->getVertexCount(), 4u);
}

}  // namespace
}  // namespace lib3d
