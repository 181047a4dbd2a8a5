// Reading whole ".cvr" files of every version, and refusing damaged ones.
#include "CvrFileFixture.h"

#include "lib3d/formats/SceneFileParse.h"

#include <gtest/gtest.h>

namespace lib3d::test {
namespace {

CvrParseResult Parse(const std::string& bytes)
{
    MemoryInput input(bytes);
    return ParseCvrSceneFile(input);
}

TEST(SceneFileParseTest, EmptySceneIsTheHeaderAndAnEmptyTemplateName)
{
    const std::string bytes = CvrFileBytes(FixtureFile{});
    EXPECT_EQ(bytes.size(), 300u);
    const CvrParseResult read = Parse(bytes);
    ASSERT_EQ(read.status, CvrParseStatus::Ok);
    ASSERT_TRUE(read.content);
    EXPECT_TRUE(read.content->cameras.empty());
    EXPECT_TRUE(read.content->nodes.empty());
    EXPECT_EQ(read.content->templateName, "");
}

TEST(SceneFileParseTest, EverySectionIsReadInFileOrder)
{
    const CvrParseResult read = Parse(CvrFileBytes(FullScene()));
    ASSERT_EQ(read.status, CvrParseStatus::Ok);
    const CvrSceneFileContent& file = *read.content;

    ASSERT_EQ(file.cameras.size(), 2u);
    EXPECT_EQ(file.cameras[1].name, "相机2");
    EXPECT_TRUE(file.cameras[1].active);
    ASSERT_EQ(file.lights.size(), 2u);
    EXPECT_EQ(file.lights[0].Name, "台灯");
    EXPECT_EQ(file.lights[0].ParentIndex, 0);
    EXPECT_EQ(file.lights[0].Radius, 250.0f);
    EXPECT_EQ(file.lights[1].ParentIndex, -1);

    // Meshes by record position; the index fields restart with the second list.
    ASSERT_EQ(file.meshes.size(), 3u);
    EXPECT_EQ(file.meshes[0].buffers.size(), 1u);
    EXPECT_TRUE(file.meshes[1].buffers.empty());
    ASSERT_EQ(file.meshes[2].buffers.size(), 2u);
    EXPECT_EQ(file.meshes[2].meshIndex, 0u);
    EXPECT_EQ(file.meshes[2].buffers[0].buffer->getVertexCount(), 5u);

    ASSERT_EQ(file.nodes.size(), 4u);
    const CvrNodeEntry& table = file.nodes[0];
    EXPECT_EQ(table.record.name, "桌子");
    EXPECT_EQ(table.record.meshIndex, 2);
    EXPECT_EQ(table.record.rotation, vector3df(0, 90, 0));
    ASSERT_EQ(table.materialRecords.size(), 2u);
    EXPECT_EQ(table.materialRecords[0].size(), 724u);
    EXPECT_EQ(table.materialExtraTexts, (std::vector<std::string>{"款式=A", "款式=B"}));
    EXPECT_EQ(table.info, "PartsName=桌子&Price=100");
    EXPECT_EQ(file.nodes[3].info, "x=1");  // read past the material of an entry without a mesh
    EXPECT_EQ(file.templateName, "样板间");
}

// What each version adds: the material layout, 16-bit indices to 3, the Info text from 3, the
// template name from 10, the extra texts from 11.
TEST(SceneFileParseTest, OlderVersionsReadTheirOwnLayout)
{
    struct Case {
        std::uint8_t version;
        std::size_t recordBytes;
        bool info;
        bool templateName;
    };
    const Case cases[] = {{1, 584, false, false}, {3, 584, true, false}, {4, 584, true, false},
                          {5, 712, true, false},  {6, 716, true, false}, {9, 724, true, false},
                          {10, 724, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        const CvrParseResult read = Parse(CvrFileBytes(FullScene(c.version)));
        ASSERT_EQ(read.status, CvrParseStatus::Ok);
        const CvrSceneFileContent& file = *read.content;
        ASSERT_EQ(file.nodes.size(), 4u);
        EXPECT_EQ(file.nodes[0].materialRecords[1].size(), c.recordBytes);
        EXPECT_TRUE(file.nodes[0].materialExtraTexts.empty());
        EXPECT_EQ(file.nodes[3].info, c.info ? "x=1" : "");
        EXPECT_EQ(file.templateName, c.templateName ? "样板间" : "");
        EXPECT_EQ(file.meshes[2].buffers[1].buffer->getIndexCount(), 3u);
    }
}

TEST(SceneFileParseTest, OtherFilesAreNotScenes)
{
    FixtureFile export3dc;
    export3dc.header.formatName = "QUVA.3DQV";
    FixtureFile wrongMagic;
    wrongMagic.header.magic = 2008116;
    const std::string cases[] = {"", CvrFileBytes(FixtureFile{}).substr(0, 295), CvrFileBytes(export3dc),
                                 CvrFileBytes(wrongMagic)};
    for (const std::string& bytes : cases) {
        const CvrParseResult read = Parse(bytes);
        EXPECT_EQ(read.status, CvrParseStatus::NotCvr);
        EXPECT_FALSE(read.content);
    }
}

TEST(SceneFileParseTest, EveryCutOfAFileIsRefusedAsDamaged)
{
    const std::string bytes = CvrFileBytes(FullScene());
    for (std::size_t size = 296; size < bytes.size(); ++size) {
        const CvrParseResult read = Parse(bytes.substr(0, size));
        ASSERT_EQ(read.status, CvrParseStatus::Damaged) << size;
        ASSERT_FALSE(read.content);
    }
}

TEST(SceneFileParseTest, CountsAndLengthsPastTheEndAreRefusedBeforeUse)
{
    const auto damaged = [](FixtureFile file) { return Parse(CvrFileBytes(file)).status; };

    FixtureFile cameras = FullScene();
    cameras.header.cameraCount = 0x7FFFFFFF;
    EXPECT_EQ(damaged(cameras), CvrParseStatus::Damaged);

    FixtureFile meshes = FullScene();
    meshes.header.meshCount = 0x10000000;
    EXPECT_EQ(damaged(meshes), CvrParseStatus::Damaged);

    FixtureFile nodes = FullScene();
    nodes.header.nodeCount = 5;
    EXPECT_EQ(damaged(nodes), CvrParseStatus::Damaged);

    FixtureFile materials = FullScene();
    materials.nodes[1].materialCount = 0x7FFFFFFF;
    EXPECT_EQ(damaged(materials), CvrParseStatus::Damaged);

    FixtureFile indices = FullScene();
    indices.meshes[0].buffers[0].indices[2] = 4;  // the buffer has 4 vertices
    EXPECT_EQ(damaged(indices), CvrParseStatus::Damaged);

    FixtureFile vertices = FullScene();
    std::string bytes = CvrFileBytes(vertices);
    // The first mesh record's vertex count, after the header, cameras, lights, index and count.
    const std::size_t at = 296 + 2 * 160 + 2 * 224 + 8;
    bytes.replace(at, 4, FileBytes().U32(0x40000000).bytes);
    EXPECT_EQ(Parse(bytes).status, CvrParseStatus::Damaged);

    // A text length far past the end.
    std::string text = CvrFileBytes(FixtureFile{});
    text.replace(296, 4, FileBytes().U32(0xFFFFFFF0).bytes);
    EXPECT_EQ(Parse(text).status, CvrParseStatus::Damaged);
}

TEST(SceneFileParseTest, CountsThatReadNegativeCountAsNone)
{
    FixtureFile file;
    file.header.lightCount = 0x80000000;
    file.header.cameraCount = 0xFFFFFFFF;
    const CvrParseResult read = Parse(CvrFileBytes(file));
    ASSERT_EQ(read.status, CvrParseStatus::Ok);
    EXPECT_TRUE(read.content->lights.empty());
    EXPECT_TRUE(read.content->cameras.empty());
}

}  // namespace
}  // namespace lib3d::test
