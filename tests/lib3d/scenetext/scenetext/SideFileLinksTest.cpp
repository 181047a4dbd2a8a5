// A save takes a design's side files along only as regular files from where they belong: a side
// file that is a link leading out of its folder (a private file planted beside a design's models)
// is left out and the user is told in one message which, while a link within the folder is
// copied as a regular file. The program's own copies (the check of what is unsaved, made when a
// design opens, and the backup) leave such files out too without a word; the user's save after
// them still tells. The command that copies a model's files elsewhere leaves them out with a word.
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/HostPaths.h"
#include "tests/lib3d/scenetext/scenetext/SceneSaveScene.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace lib3d::test {
namespace {

namespace stdfs = std::filesystem;

class SideFileLinksTest : public SceneSaveScene {
protected:
    // An opened design's side folder: the model "own.c3d" with its picture and outlines linked
    // to private files outside, its drawing linked to a file inside the side folder, and a
    // second model that is itself a link to a private file.
    void SetUp() override
    {
        SceneSaveScene::SetUp();
        program.WriteBytes("\\design\\room\\own.c3d", "model");
        program.WriteBytes("\\design\\room\\drawings\\own.qvw", "drawing");
        stdfs::create_symlink(Private("secret.png", "private picture"), program.OnDisk("\\design\\room\\own.png"));
        stdfs::create_symlink(Private("secret.wir", "private outlines"), program.OnDisk("\\design\\room\\own.wir"));
        stdfs::create_symlink("drawings/own.qvw", program.OnDisk("\\design\\room\\own.qvw"));
        stdfs::create_symlink(Private("secret.c3d", "private model"), program.OnDisk("\\design\\room\\linked.c3d"));
        own = AddModel("\\design\\room\\own.c3d");
        AddModel("\\design\\room\\linked.c3d");
    }

    stdfs::path Private(const char* name, const char* bytes) const
    {
        const stdfs::path file = privateFolder.Path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    bool Save(int command, const char* subPath) { return controller.SceneCommand(command, PathOf(subPath)); }

    // The side folder of a save took the regular files and the inner link's file, none of the
    // private ones.
    void ExpectOnlyOwnFiles(const char* sideFolder) const
    {
        const std::string side = sideFolder;
        EXPECT_EQ(ReadBytes(program.OnDisk(side + "\\own.c3d")), "model");
        EXPECT_FALSE(stdfs::is_symlink(program.OnDisk(side + "\\own.qvw")));
        EXPECT_EQ(ReadBytes(program.OnDisk(side + "\\own.qvw")), "drawing");
        for (const char* leftOut : {"\\own.png", "\\own.wir"})
            EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(program.OnDisk(side + leftOut)))) << leftOut;
        // The linked model travels as what the scene read of it.
        EXPECT_FALSE(stdfs::is_symlink(program.OnDisk(side + "\\linked.c3d")));
        EXPECT_NE(ReadBytes(program.OnDisk(side + "\\linked.c3d")), "private model");
    }

    std::string LeftOutMessage() const
    {
        return "以下文件是指向其所在文件夹以外的链接，保存设计时不复制：\n"
               + platform::fs::DisplayPath(PathOf("\\design\\room\\own.wir")) + "\n"
               + platform::fs::DisplayPath(PathOf("\\design\\room\\own.png"));
    }

    tests::support::TempFolder privateFolder;
    quvavr::MeshNode* own = nullptr;
};

TEST_F(SideFileLinksTest, ASaveLeavesOutLinksThatLeadOutOfTheSideFolderAndSaysWhich)
{
    // The save command and the one the design program sends, which quiets the save's own boxes.
    const struct {
        int command;
        const char* path;
        const char* sideFolder;
    } saves[] = {{4216, "\\save\\room.qv3d", "\\save\\room"}, {5166, "\\local\\room.qv3d", "\\local\\room"}};
    std::size_t told = 0;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.path);
        program.MakeFolder(std::string(save.sideFolder));
        ASSERT_TRUE(Save(save.command, save.path));
        ExpectOnlyOwnFiles(save.sideFolder);
        // Every save for the user says it.
        ASSERT_EQ(dialogs.Records().size(), ++told);
        EXPECT_EQ(dialogs.Records().back().message.text, LeftOutMessage());
        EXPECT_EQ(dialogs.Records().back().message.caption, "软件提示");
    }
}

TEST_F(SideFileLinksTest, TheProgramsOwnCopiesLeaveThemOutSilentlyAndTheUsersSaveTells)
{
    program.MakeFolder("\\temp");
    program.MakeFolder("\\autobackup");
    const struct {
        const char* path;
        const char* sideFolder;
    } copies[] = {{"\\temp\\savedcheck.qv3d", "\\temp\\savedcheck"},
                  {"\\autobackup\\backup.qv3d", "\\autobackup\\backup"}};
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.path);
        ASSERT_TRUE(Save(5166, copy.path));
        ExpectOnlyOwnFiles(copy.sideFolder);
        EXPECT_TRUE(dialogs.Records().empty()) << dialogs.Records().front().message.text;
    }
    program.MakeFolder("\\save\\room");
    ASSERT_TRUE(Save(5166, "\\save\\room.qv3d"));
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].message.text, LeftOutMessage());
}

TEST_F(SideFileLinksTest, TheModelsFilesGoElsewhereWithoutTheLinksThatLeadOut)
{
    program.MakeFolder("\\export");
    controller.session.selection.node = own;
    ASSERT_TRUE(controller.SceneCommand(5036, PathOf("\\export\\chair")));
    EXPECT_EQ(ReadBytes(program.OnDisk("\\export\\chair.qvw")), "drawing");
    for (const char* leftOut : {"\\export\\chair.png", "\\export\\chair.wir"})
        EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(program.OnDisk(leftOut)))) << leftOut;
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].message.text,
              "以下文件是指向其所在文件夹以外的链接，没有复制：\n"
                  + platform::fs::DisplayPath(PathOf("\\design\\room\\own.png")) + "\n"
                  + platform::fs::DisplayPath(PathOf("\\design\\room\\own.wir")));
}

}  // namespace
}  // namespace lib3d::test
