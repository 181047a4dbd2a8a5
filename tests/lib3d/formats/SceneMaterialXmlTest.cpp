// The scene material file: written byte for byte in its layout, read back with textures taken
// from the companion folder, and refused files leave the records as they were.
#include "lib3d/formats/SceneMaterialXml.h"
#include "platform/fs/FileIo.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

// Builds a record as the writer needs it, with the node left at its default because the file has
// no place for it.
SceneModelRecord Record(std::string id, std::string name, int count, std::string summary,
                        std::vector<SceneModelTexture> textures = {})
{
    SceneModelRecord record;
    record.placement.Id = std::move(id);
    record.placement.ObjectName = std::move(name);
    record.materialCount = count;
    record.materialSummary = std::move(summary);
    record.textures = std::move(textures);
    return record;
}

class SceneMaterialXml : public testing::Test {
protected:
    // The code under test gets paths with backslashes; OnDisk gives the matching path for reading
    // the bytes back directly.
    std::string Path(std::string_view subPath) const { return program.Path().string() + std::string(subPath); }

    tests::support::TempProgramFolder program;
    // Neither function takes this object, yet refusals are recorded in it, so it must live through
    // each call.
    platform::ui::ScriptedUi ui;
};

TEST_F(SceneMaterialXml, WrittenInItsLayoutAndReadBack)
{
    // One texture has a folder and ids and the other is a bare name; the second record has an
    // empty summary, which is written as a self-closed matdata.
    const SceneModelRecordList records{
        Record("3", "沙发", 3, "3,0;a", {{1, "D:\\maps\\wood.jpg", "P7", "0123abcd"}, {2, "stone.jpg", "", ""}}),
        Record("-1", "", 1, ""),
    };
    ASSERT_TRUE(WriteCvrSceneXml(records, Path("\\mats.xml")));
    // An unreadable file turns into an empty text and fails the comparison. The closing object tag
    // follows the last child directly, with no line break between them.
    EXPECT_EQ(platform::fs::ReadRegularFile(program.OnDisk("\\mats.xml")).value_or(""),
              "<cvrscene objcount=\"2\">\r\n"
              "\t<object name=\"沙发\" id=\"3\" matcount=\"3\">\r\n"
              "\t\t<matdata>" + Base64EncodeString("3,0;a") + "</matdata>\r\n"
              "\t\t<material index=\"1\" mapfile=\"D:\\maps\\wood.jpg\" PartsID=\"P7\" MD5=\"0123abcd\" />\r\n"
              "\t\t<material index=\"2\" mapfile=\"stone.jpg\" PartsID=\"\" MD5=\"\" /></object>\r\n"
              "\t<object name=\"\" id=\"-1\" matcount=\"1\">\r\n"
              "\t\t<matdata /></object>\r\n"
              "</cvrscene>\r\n");

    // The companion folder is named after the file without its extension, so for mats.xml the
    // picture D:\maps\wood.jpg is looked for as mats\wood.jpg. stone.jpg has no copy there and
    // keeps its stored name.
    program.WriteBytes("\\mats\\wood.jpg", "jpg");
    // The list starts with an old record to show that a successful read replaces the content and
    // doesn't append to it.
    SceneModelRecordList read{Record("old", "", 1, "")};
    ASSERT_TRUE(ReadCvrSceneXml(read, Path("\\mats.xml")));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].placement.Id, "3");
    EXPECT_EQ(read[0].placement.ObjectName, "沙发");
    // The file stores no class, so the reader sets this itself.
    EXPECT_EQ(read[0].placement.ClassName, "model");
    EXPECT_EQ(read[0].materialCount, 3);
    EXPECT_EQ(read[0].materialSummary, "3,0;a");
    ASSERT_EQ(read[0].textures.size(), 2u);
    EXPECT_EQ(read[0].textures[0].materialIndex, 1);
    EXPECT_EQ(read[0].textures[0].textureFile, Path("\\mats\\wood.jpg"));  // the companion copy
    EXPECT_EQ(read[0].textures[0].PartsID, "P7");
    // The file holds an MD5 for this texture, but the record comes back without it while PartsID
    // survives, so a round trip doesn't restore everything.
    EXPECT_EQ(read[0].textures[0].MD5, "");
    EXPECT_EQ(read[0].textures[1].textureFile, "stone.jpg");
    EXPECT_EQ(read[1].materialSummary, "");
    EXPECT_FALSE(read[1].node);

    ASSERT_TRUE(WriteCvrSceneXml({}, Path("\\none.xml")));
    EXPECT_EQ(platform::fs::ReadRegularFile(program.OnDisk("\\none.xml")).value_or(""),
              "<cvrscene objcount=\"0\">\r\n</cvrscene>\r\n");
}

TEST_F(SceneMaterialXml, ObjectsWithoutMatdataOrMatcountAndRefusedFiles)
{
    // cvrscene is found below another root. The object without matdata is skipped, and a missing
    // matcount reads as 0.
    program.WriteBytes("\\odd.xml", "<x><cvrscene><object id=\"1\"><matdata/></object><object id=\"2\"/>"
                                     "<other/></cvrscene></x>");
    SceneModelRecordList read;
    ASSERT_TRUE(ReadCvrSceneXml(read, Path("\\odd.xml")));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].materialCount, 0);

    program.WriteBytes("\\bad.xml", "<cvrscene><object>");
    program.WriteBytes("\\wrong.xml", "<scene/>");
    const SceneModelRecordList before = read;
    for (const char* name : {"\\bad.xml", "\\wrong.xml", "\\missing.xml"}) {
        // Clearing on each pass proves one message per refused file, and leaves only the one for
        // missing.xml to be checked after the loop.
        ui.ClearRecords();
        EXPECT_FALSE(ReadCvrSceneXml(read, Path(name))) << name;
        ASSERT_EQ(ui.Records().size(), 1u);
        EXPECT_EQ(read.size(), before.size());
        EXPECT_EQ(read[0].placement.Id, "1");
    }
    EXPECT_EQ(ui.Records()[0].message.text, "文件加载失败:" + (program.Path() / "missing.xml").string());
    // Missing folders are not created, so the write fails.
    EXPECT_FALSE(WriteCvrSceneXml(read, Path("\\no\\such\\folder.xml")));
}

}  // namespace
}  // namespace lib3d
