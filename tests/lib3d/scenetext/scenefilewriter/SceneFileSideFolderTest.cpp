// The binary scene file's side folder (textures copied without replacing a file, a different
// file of the same name stored under the node's name, nothing new on a second save), failures
// told to the user, and scene commands 5061 and 5027.
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileBytes.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileWriterScene.h"

#include <chrono>

namespace lib3d::test {
namespace {

class SceneFileSideFolderTest : public SceneFileWriterScene {
protected:
    // The first material record of every node entry of a ".cvr" without lights and cameras.
    static std::vector<MaterialDiskRecord> FirstMaterials(std::string_view bytes)
    {
        ByteCursor file(bytes);
        file.Skip(16);
        const std::uint32_t nodes = file.U32();
        file.Skip(8);
        const std::uint32_t meshes = file.U32();
        file.Skip(264);
        SkipMeshRecords(file, meshes);
        std::vector<MaterialDiskRecord> records;
        for (std::uint32_t n = 0; n < nodes; ++n) {
            file.Skip(168);
            const std::uint32_t materials = file.U32();
            file.Skip(8);
            for (std::uint32_t m = 0; m < materials; ++m) {
                const MaterialDiskRecord record = DecodeMaterialRecord(file.Take(724), MaterialRecordLayout::E);
                if (m == 0)
                    records.push_back(record);
                file.LengthText();
            }
            file.LengthText();
        }
        return records;
    }

    std::filesystem::file_time_type TimeOf(std::string_view subPath) const
    {
        return std::filesystem::last_write_time(program.OnDisk(subPath));
    }
};

TEST_F(SceneFileSideFolderTest, TexturesGoIntoTheSideFolderWithoutReplacingFiles)
{
    program.WriteBytes("\\pictures\\wood.jpg", "first wood");
    program.WriteBytes("\\other\\wood.jpg", "second wood");
    // Sources older than the copies that a save makes now.
    std::filesystem::last_write_time(program.OnDisk("\\other\\wood.jpg"),
                                     TimeOf("\\pictures\\wood.jpg") - std::chrono::hours(1));
    std::filesystem::last_write_time(program.OnDisk("\\pictures\\wood.jpg"),
                                     TimeOf("\\pictures\\wood.jpg") - std::chrono::hours(2));
    program.WriteBytes("\\pictures\\stone.jpg", "new stone");
    program.WriteBytes("\\save\\room\\stone.jpg", "kept stone");
    std::filesystem::last_write_time(program.OnDisk("\\pictures\\stone.jpg"), TimeOf("\\save\\room\\stone.jpg"));

    quvavr::MeshNode* desk = AddListedBox("desk");
    quvavr::NodeMaterials(desk)[0].Texture1 = Picture("\\pictures\\wood.jpg");
    quvavr::NodeMaterials(desk)[0].Texture2 = Picture("\\pictures\\stone.jpg");
    quvavr::MeshNode* shelf = AddListedBox("models\\tall shelf.c3d");
    quvavr::NodeMaterials(shelf)[0].Texture1 = Picture("\\other\\wood.jpg");
    quvavr::NodeMaterials(shelf)[0].Texture2 = Picture("\\pictures\\missing.jpg");

    std::vector<MaterialDiskRecord> records = FirstMaterials(Write("\\save\\room.cvr"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Texture1Name, "wood.jpg");
    EXPECT_EQ(records[0].Texture2Name, "stone.jpg");
    // The same name from another file: "<base name of the stored node name><position>-<name>".
    EXPECT_EQ(records[1].Texture1Name, "tallshelf1-wood.jpg");
    EXPECT_EQ(records[1].Texture2Name, "missing.jpg");  // named though it could not be copied
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\wood.jpg")), "first wood");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\tallshelf1-wood.jpg")), "second wood");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\stone.jpg")), "kept stone");
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\save\\room\\missing.jpg")));

    // Saved again: the copies carry their sources' times, so nothing new is made.
    records = FirstMaterials(Write("\\save\\room.cvr"));
    EXPECT_EQ(records[0].Texture1Name, "wood.jpg");
    EXPECT_EQ(records[1].Texture1Name, "tallshelf1-wood.jpg");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(program.OnDisk("\\save\\room")))
        ++files;
    EXPECT_EQ(files, 3u);
}

TEST_F(SceneFileSideFolderTest, FailuresAreToldAndNothingPassesForSaved)
{
    AddListedBox("desk");
    // A file where the side folder belongs.
    program.WriteBytes("\\save\\blocked", "not a folder");
    program.MakeFolder("\\save\\folder.cvr");

    struct Case {
        std::string_view file;
        std::string message;
        bool emptyFileLeft;
    };
    const std::string folderPath = PathOf("\\save\\folder.cvr");
    for (const Case& c : {Case{"\\save\\folder.cvr", "文件" + folderPath + "无法存取！", false},
                          Case{"\\save\\missing\\x.cvr", "文件" + PathOf("\\save\\missing\\x.cvr") + "无法存取！", false}}) {
        SCOPED_TRACE(c.file);
        dialogs.ClearRecords();
        EXPECT_FALSE(WriteSceneFile(SessionSceneHost(controller.session).Scene(), PathOf(c.file), ""));
        ASSERT_EQ(dialogs.Records().size(), 1u);
        EXPECT_EQ(dialogs.Records()[0].message.text, c.message);
        EXPECT_EQ(dialogs.Records()[0].message.caption, "软件提示");
    }

    dialogs.ClearRecords();
    program.WriteBytes("\\save\\blocked.cvr", "old");
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\save\\blocked")));
    // A file of the side folder's name is no folder: the textures would have nowhere to go.
    EXPECT_FALSE(WriteSceneFile(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\blocked.cvr"), ""));
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].message.text, "无法创建文件夹，请检查文件路径。");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\blocked.cvr")), "old");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\blocked")), "not a folder");
}

TEST_F(SceneFileSideFolderTest, ASideFolderThatCannotBeMadeLeavesTheOldFile)
{
    AddListedBox("desk");
    // A link to nowhere stands where the side folder belongs: it cannot be made there.
    std::filesystem::create_directory_symlink(program.OnDisk("\\nowhere"), program.OnDisk("\\save\\dangling"));
    program.WriteBytes("\\save\\dangling.cvr", "old");

    EXPECT_FALSE(WriteSceneFile(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\dangling.cvr"), ""));
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].message.text, "无法创建文件夹，请检查文件路径。");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\dangling.cvr")), "old");
}

TEST_F(SceneFileSideFolderTest, Command5061WritesTheGivenPathOrAsksForOne)
{
    AddListedBox("desk");
    EXPECT_TRUE(controller.SceneCommand(5061, PathOf("\\save\\given.cvr")));
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\given.cvr")).substr(4, 9), "QUVA.QV3D");
    EXPECT_TRUE(dialogs.Records().empty());

    dialogs.AnswerFileDialog(PathOf("\\save\\chosen.cvr"));
    EXPECT_TRUE(controller.SceneCommand(5061, ""));
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].file.defaultExt, "cvr");
    EXPECT_EQ(dialogs.Records()[0].file.filter, "CVR数据文件 (*.cvr)|*.cvr|所有文件(*.*)|*.*|");
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\save\\chosen.cvr")));
}

TEST_F(SceneFileSideFolderTest, Command5027ExportsTheChosenObjectsAndSaysSo)
{
    quvavr::MeshNode* desk = AddListedBox("desk");
    AddListedBox("chair");
    controller.session.selection.node = desk;
    program.WriteBytes("\\save\\old.3dc", "old");
    program.WriteBytes("\\save\\old\\desk.c3d", "old side file");

    // The user first declines to replace the existing file and its side folder, then picks a new one.
    dialogs.AnswerFileDialog(PathOf("\\save\\old.3dc"));
    dialogs.AnswerMessageBox(ui::Answer::No);
    dialogs.AnswerFileDialog(PathOf("\\save\\new.3dc"));
    EXPECT_TRUE(controller.SceneCommand(5027, "1"));

    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\old.3dc")), "old");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\old\\desk.c3d")), "old side file");
    const std::string bytes = ReadBytes(program.OnDisk("\\save\\new.3dc"));
    ByteCursor file(bytes);
    file.Skip(4);
    EXPECT_EQ(file.FixedText(10), "QUVA.3DQV");
    file.Skip(2);
    EXPECT_EQ(file.U32(), 1u);  // the selection only
    ASSERT_EQ(dialogs.Records().size(), 4u);
    EXPECT_EQ(dialogs.Records()[0].file.defaultExt, "3dc");
    EXPECT_EQ(dialogs.Records()[0].file.filter, "3d转换数据文件 (*.3dc)|*.3dc|所有文件(*.*)|*.*|");
    EXPECT_EQ(dialogs.Records()[1].message.text, "以下文件已存在，是否覆盖原文件？\n"
                                                     + program.OnDisk("\\save\\old.3dc").string() + "\n"
                                                     + program.OnDisk("\\save\\old").string() + "/");
    EXPECT_EQ(dialogs.Records()[3].message.text, "文件保存完毕。");
    EXPECT_EQ(dialogs.Records()[3].message.caption, "软件提示");

    // Cancelled: nothing is written and nothing is said.
    dialogs.ClearRecords();
    dialogs.CancelFileDialog();
    EXPECT_TRUE(controller.SceneCommand(5027, ""));
    EXPECT_EQ(dialogs.Records().size(), 1u);
}

}  // namespace
}  // namespace lib3d::test
