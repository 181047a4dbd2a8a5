// The binary scene file's records against their documented byte layout.
#include "CvrFileFixture.h"

#include "lib3d/formats/SceneFileFormat.h"

#include <CDynamicMeshBuffer.h>
#include <SMesh.h>

#include <gtest/gtest.h>

namespace lib3d::test {
namespace {

TEST(SceneFileFormatTest, RecordsEncodeAtTheirOffsetsAndDecodeBack)
{
    FixtureFile file;
    file.header.version = 11;
    file.header.nodeCount = 3;
    file.header.cameraCount = 1;
    file.header.lightCount = 2;
    file.header.meshCount = 4;
    file.header.skyTexture = "d:\\天空\\sky.jpg";
    file.header.transformMode = 2;
    CvrHeader header;
    header.nodeCount = 3;
    header.cameraCount = 1;
    header.lightCount = 2;
    header.meshCount = 4;
    header.skyTexture = "d:\\天空\\sky.jpg";
    header.transformMode = 2;
    EXPECT_EQ(EncodeCvrHeader(header), HeaderBytes(file, '\0'));
    const std::optional<CvrHeader> decoded = DecodeCvrHeader(HeaderBytes(file));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->IsVariant(CvrVariant::Cvr));
    EXPECT_EQ(decoded->version, 11);
    EXPECT_EQ(decoded->nodeCount, 3u);
    EXPECT_EQ(decoded->cameraCount, 1u);
    EXPECT_EQ(decoded->lightCount, 2u);
    EXPECT_EQ(decoded->meshCount, 4u);
    EXPECT_EQ(decoded->skyTexture, header.skyTexture);
    EXPECT_EQ(decoded->transformMode, 2u);

    const FixtureCamera fixtureCamera{"相机", {1, 2, 3}, {4, 5, 6}, 45.5f, 1};
    const CvrCameraRecord camera{"相机", {1, 2, 3}, {4, 5, 6}, 45.5f, true};
    EXPECT_EQ(EncodeCvrCameraRecord(camera), CameraBytes(fixtureCamera, '\0'));
    const std::optional<CvrCameraRecord> readCamera = DecodeCvrCameraRecord(CameraBytes(fixtureCamera));
    ASSERT_TRUE(readCamera);
    EXPECT_EQ(readCamera->name, "相机");
    EXPECT_EQ(readCamera->position, camera.position);
    EXPECT_EQ(readCamera->target, camera.target);
    EXPECT_EQ(readCamera->fieldOfViewDegrees, 45.5f);
    EXPECT_TRUE(readCamera->active);

    FixtureNode fixtureNode = MakeNode("桌子", 7, {1, 2, 3}, {0, 90, 0}, {2, 3, 4});
    fixtureNode.materialCount = 5;
    fixtureNode.kind = 18;
    fixtureNode.shadowKind = 2;
    const CvrNodeRecord node{"桌子", {1, 2, 3}, {0, 90, 0}, {2, 3, 4}, 7, 5, 18, 2};
    EXPECT_EQ(EncodeCvrNodeRecord(node), NodeRecordBytes(fixtureNode, '\0'));
    const std::optional<CvrNodeRecord> readNode = DecodeCvrNodeRecord(NodeRecordBytes(fixtureNode));
    ASSERT_TRUE(readNode);
    EXPECT_EQ(readNode->name, "桌子");
    EXPECT_EQ(readNode->position, node.position);
    EXPECT_EQ(readNode->rotation, node.rotation);
    EXPECT_EQ(readNode->scale, node.scale);
    EXPECT_EQ(readNode->meshIndex, 7);
    EXPECT_EQ(readNode->materialCount, 5u);
    EXPECT_EQ(readNode->kind, 18);
    EXPECT_EQ(readNode->shadowKind, 2);

    // A node without a mesh keeps -1 through the unsigned field.
    EXPECT_EQ(DecodeCvrNodeRecord(EncodeCvrNodeRecord(CvrNodeRecord{}))->meshIndex, -1);
}

TEST(SceneFileFormatTest, ShortRecordsAreRefused)
{
    EXPECT_FALSE(DecodeCvrHeader(std::string(295, '\0')));
    EXPECT_FALSE(DecodeCvrCameraRecord(std::string(159, '\0')));
    EXPECT_FALSE(DecodeCvrNodeRecord(std::string(179, '\0')));
}

TEST(SceneFileFormatTest, FixedTextsAreCutToTheirFieldAndReadWithoutTheirNul)
{
    // 200 two-byte characters: cut at a character boundary to 126 bytes, the NUL after them.
    std::string longName;
    for (int i = 0; i < 200; ++i)
        longName += "桌";
    CvrNodeRecord node;
    node.name = longName;
    const std::string bytes = EncodeCvrNodeRecord(node);
    ASSERT_EQ(bytes.size(), 180u);
    EXPECT_EQ(DecodeCvrNodeRecord(bytes)->name.size(), 63u * 3);  // 63 characters of 3 UTF-8 bytes
    EXPECT_EQ(bytes[126], '\0');

    // A field without a NUL is taken at its full width.
    FixtureRecord full(180, '\0');
    full.Raw(0, std::string(128, 'n'));
    EXPECT_EQ(DecodeCvrNodeRecord(full.bytes)->name, std::string(128, 'n'));

    // The format name is compared as a NUL-terminated text.
    struct Case {
        std::string field;
        bool cvr;
        bool export3dc;
    };
    const Case cases[] = {{"QUVA.QV3D", true, false},
                          {"QUVA.3DQV", false, true},
                          {"QUVA.QV3DX", false, false},
                          {std::string("QUVA.QV3\0D", 10), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FixtureFile file;
        file.header.formatName = c.field;
        const std::optional<CvrHeader> header = DecodeCvrHeader(HeaderBytes(file));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->IsVariant(CvrVariant::Cvr), c.cvr);
        EXPECT_EQ(header->IsVariant(CvrVariant::Export3dc), c.export3dc);
    }
    FixtureFile wrongMagic;
    wrongMagic.header.magic = 20120910;
    EXPECT_FALSE(DecodeCvrHeader(HeaderBytes(wrongMagic))->IsVariant(CvrVariant::Cvr));
}

TEST(SceneFileFormatTest, VersionsChooseTheLayouts)
{
    struct Case {
        std::uint8_t version;
        MaterialRecordLayout material;
        MeshBodyLayout mesh;
    };
    const Case cases[] = {
        {0, MaterialRecordLayout::A, MeshBodyLayout::Heads},   {2, MaterialRecordLayout::A, MeshBodyLayout::Heads},
        {3, MaterialRecordLayout::B, MeshBodyLayout::Heads},   {4, MaterialRecordLayout::B, MeshBodyLayout::Heads32},
        {5, MaterialRecordLayout::C, MeshBodyLayout::Heads32}, {6, MaterialRecordLayout::D, MeshBodyLayout::Heads32},
        {7, MaterialRecordLayout::E, MeshBodyLayout::Heads32}, {11, MaterialRecordLayout::E, MeshBodyLayout::Heads32},
        {255, MaterialRecordLayout::E, MeshBodyLayout::Heads32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        EXPECT_EQ(CvrMaterialLayout(c.version), c.material);
        EXPECT_EQ(CvrMeshBodyLayout(c.version), c.mesh);
    }
}

TEST(SceneFileFormatTest, LengthPrefixedTextsAreGbkAndCheckedAgainstTheInput)
{
    StringOutput out;
    ASSERT_TRUE(WriteCvrText(out, "名称=桌子"));
    ASSERT_TRUE(WriteCvrText(out, ""));
    EXPECT_EQ(out.Bytes(), LengthText("名称=桌子") + LengthText(""));

    MemoryInput in(out.Bytes());
    EXPECT_EQ(ReadCvrText(in), "名称=桌子");
    EXPECT_EQ(ReadCvrText(in), "");
    EXPECT_FALSE(ReadCvrText(in));  // nothing left for the count

    const std::string pastEnd = FileBytes().U32(10).Text("short").bytes;
    MemoryInput past(pastEnd);
    EXPECT_FALSE(ReadCvrText(past));
}

TEST(SceneFileFormatTest, MeshRecordsHoldTheBuffersAndReadBack)
{
    const FixtureBuffer plain = FanBuffer(4);
    const FixtureBuffer twoCoords = FanBuffer(3, 2.0f, true);
    const auto engineBuffer = [](const FixtureBuffer& fixture) {
        quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(new irr::scene::CDynamicMeshBuffer(
            fixture.twoCoords ? irr::video::EVT_2TCOORDS : irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
        buffer->getVertexBuffer().set_used(static_cast<irr::u32>(fixture.vertices.size()));
        for (std::size_t i = 0; i < fixture.vertices.size(); ++i) {
            if (fixture.twoCoords)
                static_cast<irr::video::S3DVertex2TCoords*>(buffer->getVertexBuffer().getData())[i] =
                    fixture.vertices[i];
            else
                static_cast<irr::video::S3DVertex*>(buffer->getVertexBuffer().getData())[i] = fixture.vertices[i];
        }
        for (const std::uint32_t index : fixture.indices)
            buffer->getIndexBuffer().push_back(index);
        return buffer;
    };
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    mesh->addMeshBuffer(engineBuffer(plain).get());
    mesh->addMeshBuffer(engineBuffer(twoCoords).get());

    StringOutput out;
    ASSERT_TRUE(WriteCvrMeshRecord(out, 3, *mesh));
    ASSERT_TRUE(WriteCvrEmptyMeshRecord(out, 4));
    EXPECT_EQ(out.Bytes(), MeshBytes({3, {plain, twoCoords}}, 11) + MeshBytes({4, {}}, 11));

    MemoryInput in(out.Bytes());
    const std::optional<CvrMeshRecordRead> read = ReadCvrMeshRecord(in, 11);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->meshIndex, 3u);
    ASSERT_EQ(read->buffers.size(), 2u);
    EXPECT_EQ(read->buffers[0].buffer->getVertexCount(), 4u);
    EXPECT_TRUE(read->buffers[1].twoCoords);
    EXPECT_EQ(read->buffers[1].buffer->getIndexCount(), 3u);
    const std::optional<CvrMeshRecordRead> empty = ReadCvrMeshRecord(in, 11);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->meshIndex, 4u);
    EXPECT_TRUE(empty->buffers.empty());
    EXPECT_FALSE(ReadCvrMeshRecord(in, 11));  // at the end

    // Old files: 16-bit indices.
    const std::string old = MeshBytes({0, {plain}}, 3);
    MemoryInput oldIn(old);
    const std::optional<CvrMeshRecordRead> oldRead = ReadCvrMeshRecord(oldIn, 3);
    ASSERT_TRUE(oldRead);
    ASSERT_EQ(oldRead->buffers.size(), 1u);
    EXPECT_EQ(oldRead->buffers[0].buffer->getIndexCount(), 6u);
    EXPECT_EQ(oldIn.Remaining(), 0u);
}

TEST(SceneFileFormatTest, LightBandBlockListsNodePositionsAndTexts)
{
    StringOutput out;
    const CvrLightBandEntry entries[] = {{2, "color=255"}, {5, ""}};
    ASSERT_TRUE(WriteCvrLightBandBlock(out, entries));
    EXPECT_EQ(out.Bytes(),
              FileBytes().U32(2).U32(2).bytes + LengthText("color=255") + FileBytes().U32(5).bytes + LengthText(""));
}

}  // namespace
}  // namespace lib3d::test
