// The mesh helpers of the binary scene file writer: node counts, mirroring, winding, world-space
// vertices, and the simplified room-piece meshes of the ".3dc" export (trimmed to their geometry
// record, one shared quad per kind of heavy face), kept in the mesh cache.
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/formats/MeshCache.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileBytes.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileWriterScene.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

#include <array>

namespace lib3d::test {
namespace {

using SceneFileMeshesTest = SceneFileWriterScene;

// Checks the mesh helpers in two ways: the plain functions on arrays small enough to work out by
// hand, and the simplifying step on nodes of a null-driver scene. The wall test follows one record
// from the controller's session through the cut mesh and the cache into the written bytes, so the
// two file variants can be compared. The heavy-face test depends on call order, because the first
// floor simplified fixes the quad that later floors get.
TEST(SceneFileMeshHelpers, MirrorReverseAndTransform)
{
    const std::vector<irr::u32> indices{0, 1, 2, 3, 4, 5, 9};
    // The output is filled with 7 beforehand so that a skipped element stays visible: the lone
    // index 9 is not copied and its slot keeps the 7.
    std::vector<irr::u32> reversed(indices.size(), 7);
    ReverseTriangleWinding(indices, reversed);
    EXPECT_EQ(reversed, (std::vector<irr::u32>{0, 2, 1, 3, 5, 4, 7}));  // a partial triangle is left alone

    const std::vector<irr::video::S3DVertex> plain{
        irr::video::S3DVertex({1, 2, 3}, {1, 0, 0}, irr::video::SColor(0xFF112233), {0.25f, 0.5f})};
    std::vector<irr::video::S3DVertex> mirrored(1);
    MirrorVerticesX(plain, mirrored);
    EXPECT_EQ(mirrored[0].Pos, irr::core::vector3df(-1, 2, 3));
    EXPECT_EQ(mirrored[0].Normal, irr::core::vector3df(-1, 0, 0));
    EXPECT_EQ(mirrored[0].Color, plain[0].Color);
    EXPECT_EQ(mirrored[0].TCoords, plain[0].TCoords);

    const std::vector<irr::video::S3DVertex2TCoords> twoCoords{irr::video::S3DVertex2TCoords(
        1, 2, 3, 0, 1, 0, irr::video::SColor(0xFF000000), 0.1f, 0.2f, 0.3f, 0.4f)};
    std::vector<irr::video::S3DVertex2TCoords> mirroredTwo(1);
    MirrorVertices2TCoordsX(twoCoords, mirroredTwo);
    EXPECT_EQ(mirroredTwo[0].Pos, irr::core::vector3df(-1, 2, 3));
    EXPECT_EQ(mirroredTwo[0].TCoords2, irr::core::vector2df(0.3f, 0.4f));

    // Quarter turn about y, then moved: the normal turns but does not move.
    irr::core::matrix4 matrix;
    // Turning (1, 2, 3) a quarter about y gives (3, 2, -1), and the move then gives (13, 22, 29).
    // The two calls fill separate elements of the matrix, so the translation leaves the rotation
    // in place.
    matrix.setRotationDegrees({0, 90, 0});
    matrix.setTranslation({10, 20, 30});
    std::vector<irr::video::S3DVertex> placed(1);
    TransformVertices(plain, placed, matrix);
    EXPECT_NEAR(placed[0].Pos.X, 1 * matrix[0] + 2 * matrix[4] + 3 * matrix[8] + 10, 1e-5);
    EXPECT_NEAR(placed[0].Pos.Z, 1 * matrix[2] + 2 * matrix[6] + 3 * matrix[10] + 30, 1e-5);
    EXPECT_NEAR(placed[0].Normal.X, matrix[0], 1e-5);
    EXPECT_NEAR(placed[0].Normal.Z, matrix[2], 1e-5);
    EXPECT_EQ(placed[0].TCoords, plain[0].TCoords);
}

TEST_F(SceneFileMeshesTest, CountsPolygonsAndVerticesOfANodesMesh)
{
    quvavr::MeshNode* box = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    const irr::u32 vertices = box->getMesh()->getMeshBuffer(0)->getVertexCount();
    // The counts are sums over the mesh's buffers: two buffers of 12 triangles give 24.
    EXPECT_EQ(GetNodePolyCount(box), 24);
    EXPECT_EQ(GetNodeVertexCount(box), static_cast<int>(2 * vertices));
    irr::scene::ISceneNode* light = Scene().addLightSceneNode();
    EXPECT_EQ(GetNodePolyCount(light), 0);
    EXPECT_EQ(GetNodeVertexCount(light), 0);

    quvavr::MeshNode* flipped = quvavr::AddMeshNode(Scene(), box->getMesh(), nullptr, 1);
    quvavr::SetNodeFlip(flipped, 1);
    const std::vector<irr::scene::ISceneNode*> nodes{light, flipped, box};
    // Both box nodes share one mesh, so only the flip argument tells them apart: 0 finds the plain
    // node at 2 and 1 the flipped one at 1. A null mesh gives -1 although the light in the list
    // has no mesh.
    EXPECT_EQ(FindNodeIndexByMesh(nodes, box->getMesh(), 0), 2);
    EXPECT_EQ(FindNodeIndexByMesh(nodes, box->getMesh(), 1), 1);
    EXPECT_EQ(FindNodeIndexByMesh(nodes, nullptr, 1), -1);
}

TEST_F(SceneFileMeshesTest, AWallIsTrimmedToItsRecordOnceAndWrittenSoInTheExport)
{
    quvavr::MeshNode* wall = AddWall(2.0f, 0.1f);  // 8 vertices; the record keeps the first face
    wall->setName("墙面A");
    WallGeometryRecord* record = controller.session.document.wallRecordList.AddWallRecord(wall);
    ASSERT_NE(record, nullptr);
    record->buffer.vertexCount = 4;
    // The last triangle points past the kept vertices and is dropped.
    record->buffer.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6};

    irr::scene::IMesh* trimmed = GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *wall);
    ASSERT_NE(trimmed, nullptr);
    ASSERT_NE(trimmed, wall->getMesh());
    ASSERT_EQ(trimmed->getMeshBufferCount(), 1u);
    EXPECT_EQ(trimmed->getMeshBuffer(0)->getVertexCount(), 4u);
    EXPECT_EQ(trimmed->getMeshBuffer(0)->getIndexCount(), 6u);
    // The cache key is the node name in lower case plus _min. The call after this must return the
    // cached pointer rather than cut the mesh again.
    EXPECT_EQ(FindInMeshList(controller.session.document.meshCache, "墙面a_min"), trimmed);
    EXPECT_EQ(GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *wall), trimmed);

    const std::string bytes = Write("\\save\\walls.3dc");
    // ByteCursor only views the data, so Write's result has to live in a named string for as long
    // as the cursor reads.
    ByteCursor file(bytes);
    file.Skip(28);
    ASSERT_EQ(file.U32(), 1u);
    // 264 bytes end the header and 8 more pass the mesh's index and buffer count, which leaves the
    // cursor at the vertex count.
    file.Skip(264 + 8);
    EXPECT_EQ(file.U32(), 4u);
    EXPECT_EQ(file.U32(), 6u);
    // The ".cvr" keeps the whole mesh.
    const std::string whole = Write("\\save\\walls.cvr");
    ByteCursor cvr(whole);
    cvr.Skip(296 + 8);
    EXPECT_EQ(cvr.U32(), 8u);
}

TEST_F(SceneFileMeshesTest, HeavyFacesBecomeOneSharedQuadPerKind)
{
    const auto heavyFace = [this](std::string_view name, irr::core::vector3df offset) {
        quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
        for (const irr::core::vector3df& corner : {irr::core::vector3df(0, 0, 0), irr::core::vector3df(4, 0, 0),
                                                 irr::core::vector3df(4, 0, 3)})
            buffer->Vertices.push_back(irr::video::S3DVertex(corner + offset, {0, 1, 0}, 0xFFFFFFFF, {0, 0}));
        // Repeating one triangle 6400 times gives 19200 indices on only 3 vertices, so it is the
        // triangles that make this face heavy.
        for (int triangle = 0; triangle < 6400; ++triangle)
            for (const irr::u16 index : {0, 1, 2})
                buffer->Indices.push_back(index);
        // Filling Vertices directly does not update the box, and the mesh box below is merged from
        // the buffer boxes, so this must come first.
        buffer->recalculateBoundingBox();
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(buffer.get());
        mesh->recalculateBoundingBox();
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        node->setName(std::string(name).c_str());
        return node;
    };

    quvavr::MeshNode* floor = heavyFace("客厅地面", {1, 0, 2});
    irr::scene::IMesh* quad = GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *floor);
    ASSERT_NE(quad, nullptr);
    ASSERT_EQ(quad->getMeshBufferCount(), 1u);
    const irr::scene::IMeshBuffer& buffer = *quad->getMeshBuffer(0);
    ASSERT_EQ(buffer.getVertexCount(), 4u);
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    // The quad spans the face's bounding box: 0 to 4 in x and 0 to 3 in z, moved by (1, 0, 2),
    // reach from (1, 0, 2) to (5, 0, 5). Corner (1, 0, 5) is no vertex of the source triangle. U
    // follows x and v follows z.
    const irr::core::vector3df expected[] = {{1, 0, 2}, {1, 0, 5}, {5, 0, 5}, {5, 0, 2}};
    const irr::core::vector2df uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].Pos, expected[i]);
        EXPECT_EQ(vertices[i].TCoords, uv[i]);
    }
    ASSERT_EQ(buffer.getIndexCount(), 6u);
    for (irr::u32 i = 0; i < 6; ++i)
        EXPECT_EQ(IndexAt(buffer, i), (std::array<irr::u32, 6>{0, 1, 2, 2, 3, 0})[i]);

    // Every later floor takes the first floor's quad; a heavy piece of no known kind has none.
    EXPECT_EQ(GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *heavyFace("卧室地面", {9, 0, 9})), quad);
    EXPECT_EQ(GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *heavyFace("柜体", {})), nullptr);
    // Here light means a box of few triangles, not a lamp: its own mesh comes back unchanged,
    // whereas the heavy piece of unknown kind yields null.
    quvavr::MeshNode* light = AddBox();
    EXPECT_EQ(GetSimplifiedStructureMesh(SessionSceneHost(controller.session).Scene(), *light), light->getMesh());
}

}  // namespace
}  // namespace lib3d::test
