// A mesh record text lists the buffer's positions, normals, texture coordinates and indices in
// the documented form. A wall or surface record narrows buffer 0 to the face it describes, never
// another buffer, and never past the buffer's own vertices.
#include "MaterialFormatsFixture.h"

#include "lib3d/formats/MeshRecordText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <CMeshBuffer.h>
#include <SMesh.h>

namespace {

using namespace lib3d;
using quvavr::IrrPtr;

class MeshRecordTextTest : public test::NullScene {
protected:
    // A node whose buffers are each a quad of 4 vertices (two triangles) at height b + 0.5.
    quvavr::MeshNode* AddQuads(irr::u32 buffers)
    {
        IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh());
        for (irr::u32 b = 0; b < buffers; ++b) {
            IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer());
            const float y = static_cast<float>(b) + 0.5f;
            for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 2.0f}, {0.0f, 2.0f}})
                buffer->Vertices.push_back(irr::video::S3DVertex({x, y, z}, {0, 1, 0}, 0xFFFFFFFF, {x, z / 2}));
            for (const irr::u16 index : {0, 2, 1, 0, 3, 2})
                buffer->Indices.push_back(index);
            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer.get());
        }
        mesh->recalculateBoundingBox();
        return quvavr::AddMeshNode(Scene(), mesh.get());
    }

    // Its records hold nodes: it goes before the engine (the base class's).
    SceneDocument document;
};

TEST_F(MeshRecordTextTest, ListsTheBufferInTheDocumentedForm)
{
    quvavr::MeshNode* node = AddQuads(2);
    EXPECT_EQ(
        BuildMeshRecordText(document, node, 1),
        "vertex=0,1.5,0;1,1.5,0;1,1.5,2;0,1.5,2$normal=0,1,0;0,1,0;0,1,0;0,1,0$uv=0,0;1,0;1,1;0,1$face=0,2,1,0,3,2");
    EXPECT_EQ(BuildMeshRecordText(document, node, 2), "");

    // Vertices of another type give the indices only.
    IrrPtr<irr::scene::SMeshBufferTangents> tangents(new irr::scene::SMeshBufferTangents());
    tangents->Vertices.push_back(irr::video::S3DVertexTangents());
    for (const irr::u16 index : {0, 0, 0})
        tangents->Indices.push_back(index);
    IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh());
    mesh->addMeshBuffer(tangents.get());
    EXPECT_EQ(BuildMeshRecordText(document, quvavr::AddMeshNode(Scene(), mesh.get()), 0), "face=0,0,0");
}

TEST_F(MeshRecordTextTest, GeometryRecordNarrowsBufferZeroOnly)
{
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        quvavr::MeshNode* node = AddQuads(2);
        BufferSnapshot* snapshot = nullptr;
        if (wall) {
            quvavr::SetNodeKind(node, NodeKindWall);
            snapshot = &document.wallRecordList.AddWallRecord(node)->buffer;
        } else {
            snapshot = &document.surfaceRecordList.AddSurfaceRecord(node)->buffer;
        }
        // The face the record was made of: the first triangle.
        snapshot->vertexCount = 3;
        snapshot->indexCount = 3;
        snapshot->indices = {0, 2, 1};

        EXPECT_EQ(BuildMeshRecordText(document, node, 0),
                  "vertex=0,0.5,0;1,0.5,0;1,0.5,2$normal=0,1,0;0,1,0;0,1,0$uv=0,0;1,0;1,1$face=0,2,1");
        EXPECT_TRUE(BuildMeshRecordText(document, node, 1).ends_with("$face=0,2,1,0,3,2"));

        // A record that no longer fits the buffer (more vertices than it has, an index past
        // the vertices it keeps) is left aside.
        const std::string whole = "vertex=0,0.5,0;1,0.5,0;1,0.5,2;0,0.5,2$normal=0,1,0;0,1,0;0,1,0;0,1,0"
                                  "$uv=0,0;1,0;1,1;0,1$face=0,2,1,0,3,2";
        snapshot->vertexCount = 9;
        EXPECT_EQ(BuildMeshRecordText(document, node, 0), whole);
        snapshot->vertexCount = 3;
        snapshot->indices = {0, 2, 3};
        EXPECT_EQ(BuildMeshRecordText(document, node, 0), whole);
    }
}

TEST_F(MeshRecordTextTest, MappedAndWorldForms)
{
    quvavr::MeshNode* node = AddQuads(1);
    quvavr::SMaterial& material = node->Materials()[0];
    material.TextureRotation = 90;
    material.TextureScaleU = 2;
    material.TextureScaleV = 3;
    material.TextureOffsetU = 0.5f;
    // (u, v) turned by 90 degrees is (-v, u), then scaled (2, 3) and moved by (0.5, 0).
    const std::string mapped = BuildMeshRecordTextMapped(node, 0);
    const std::size_t uv = mapped.find("$uv=") + 4;
    const TextList pairs = SplitByDelimiter(mapped.substr(uv, mapped.find("$face") - uv), ";");
    const float expected[4][2] = {{0.5f, 0}, {0.5f, 3}, {-1.5f, 3}, {-1.5f, 0}};
    ASSERT_EQ(pairs.size(), 4u);
    for (irr::u32 i = 0; i < 4; ++i) {
        const TextList values = SplitByDelimiter(pairs[i], ",");
        ASSERT_EQ(values.size(), 2u);
        EXPECT_NEAR(platform::text::ParseDouble(values[0]), expected[i][0], 1e-5) << i;
        EXPECT_NEAR(platform::text::ParseDouble(values[1]), expected[i][1], 1e-5) << i;
    }
    EXPECT_TRUE(mapped.starts_with("vertex=0,0.5,0;1,0.5,0;"));
    EXPECT_TRUE(mapped.ends_with("$face=0,2,1,0,3,2"));

    node->setPosition({10, 0, 0});
    node->setScale({2, 1, 1});
    node->updateAbsolutePosition();
    const std::string world = BuildMeshRecordTextWorld(node, 0);
    EXPECT_TRUE(world.starts_with("vertex=10,0.5,0;12,0.5,0;12,0.5,2;10,0.5,2$normal=0,1,0;")) << world;
}

}  // namespace
