// A save that cannot finish (the disk fills up, the side folder is a link, the scene is too
// large) leaves the old scene file byte for byte with its old side files, writes nothing outside
// the side folder, tells the user, and MainCommand returns 0 for it so that an unattended host
// knows; side files held for the host's design file stay as they were until it releases them. A
// link planted inside the side folder is removed, never followed, and side files of an earlier
// save are written anew; temporaries that killed saves left are removed by the next save.
#include "lib3d/frame/HostScene.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "platform/fs/Files.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FileSizeLimit.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

namespace stdfs = std::filesystem;

std::string Slurp(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const stdfs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using ::tests::support::FileSizeLimit;

class SideFolderSaveTest : public SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
    }

    int Run(int id, const std::string& text)
    {
        std::string buffer = text;
        return RunMainCommand(Controller(), id, buffer.data());
    }
};

TEST_F(SideFolderSaveTest, ASaveThatCannotFinishKeepsTheOldFileAndReturnsZero)
{
    const stdfs::path outside = folder.MakeFolder("\\outside");
    const stdfs::path secret = folder.WriteBytes("\\outside\\secret.txt", "not yours");
    struct Cause {
        const char* name;
        std::function<void(const stdfs::path& sideFolder)> prepare;
        bool diskFull;
        std::string message;  // "" for the command's own "cannot write" message
    };
    const Cause causes[] = {
        {"disk full", [](const stdfs::path&) {}, true, ""},
        {"side folder is a link", [&](const stdfs::path& side) { stdfs::create_directory_symlink(outside, side); },
         false, "无法创建文件夹，请检查文件路径。"},
    };
    const struct {
        int id;
        const char* file;
        const char* cannotWrite;
    } commands[] = {
        {4216, "room.qv3d", "无法保存文件，请检查文件是否被其他程序占用。"},
        {5061, "room.cvr", nullptr},
    };
    for (const Cause& cause : causes) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(cause.name) + ", " + command.file);
            const stdfs::path save = folder.MakeFolder("\\save");
            const stdfs::path file = folder.WriteBytes(std::string("\\save\\") + command.file, "old design");
            cause.prepare(save / stdfs::path(command.file).stem());
            ui.ClearRecords();

            int result = -1;
            {
                std::optional<FileSizeLimit> full;
                if (cause.diskFull)
                    full.emplace(16);
                result = Run(command.id, file.string());
            }
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Slurp(file), "old design");
            EXPECT_EQ(Names(save).size(), 2u) << "a temporary file was left";
            EXPECT_EQ(Names(outside), (std::vector<std::string>{"secret.txt"}));
            EXPECT_EQ(Slurp(secret), "not yours");
            ASSERT_EQ(ui.Records().size(), 1u);
            const std::string cannotWrite =
                command.cannotWrite ? command.cannotWrite : "文件" + file.string() + "无法存取！";
            EXPECT_EQ(ui.Records()[0].message.text, cause.message.empty() ? cannotWrite : cause.message);
            stdfs::remove_all(save);
        }
    }

    // The same saves succeed once nothing stands in the way.
    for (const auto& command : commands) {
        SCOPED_TRACE(command.file);
        const stdfs::path file = folder.WriteBytes(std::string("\\save\\") + command.file, "old design");
        EXPECT_EQ(Run(command.id, file.string()), 1);
        EXPECT_NE(Slurp(file), "old design");
    }
}

TEST_F(SideFolderSaveTest, PlantedLinksGoAndSideFilesOfAnEarlierSaveAreWrittenAnew)
{
    ASSERT_TRUE(WriteFlatFiles(folder));
    ASSERT_TRUE(ShowHostScene(Controller(), FlatDescription(folder.Path().string()), 0, 0));
    const stdfs::path outside = folder.MakeFolder("\\outside");
    const stdfs::path secret = folder.WriteBytes("\\outside\\secret.txt", "not yours");
    const stdfs::path save = folder.MakeFolder("\\save");
    const stdfs::path side = save / "room";
    stdfs::create_directories(side);
    // The lamp travels as the library's own mesh of its name.
    stdfs::create_symlink(secret, side / "吊灯.c3d");
    stdfs::create_directory_symlink(outside, side / "textures");

    ASSERT_EQ(Run(4216, (save / "room.qv3d").string()), 1);
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(Names(outside), (std::vector<std::string>{"secret.txt"}));
    EXPECT_EQ(Slurp(secret), "not yours");
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(side / "textures")));
    ASSERT_FALSE(stdfs::is_symlink(side / "吊灯.c3d"));
    const std::string mesh = Slurp(side / "吊灯.c3d");
    EXPECT_GT(mesh.size(), 100u);

    // A stale file of an earlier save is replaced by what the scene holds now.
    { std::ofstream(side / "吊灯.c3d", std::ios::binary) << "stale"; }
    ASSERT_EQ(Run(4216, (save / "room.qv3d").string()), 1);
    EXPECT_EQ(Slurp(side / "吊灯.c3d"), mesh);
}

// "Room.qv3d" saved beside the design "room.qv3d" gets its own side folder "Room": the files of
// "room" and the design itself stay as they were.
TEST_F(SideFolderSaveTest, ASaveBesideACaseTwinWritesNoneOfTheTwinsFiles)
{
    ASSERT_TRUE(WriteFlatFiles(folder));
    ASSERT_TRUE(ShowHostScene(Controller(), FlatDescription(folder.Path().string()), 0, 0));
    const stdfs::path save = folder.MakeFolder("\\save");
    const stdfs::path twin = folder.WriteBytes("\\save\\room.qv3d", "the other design");
    const stdfs::path twinMesh = folder.WriteBytes("\\save\\room\\吊灯.c3d", "the other lamp");

    ASSERT_EQ(Run(4216, (save / "Room.qv3d").string()), 1);
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(Names(save), (std::vector<std::string>{"Room", "Room.qv3d", "room", "room.qv3d"}));
    EXPECT_EQ(Slurp(twin), "the other design");
    EXPECT_EQ(Names(save / "room"), std::vector<std::string>{"吊灯.c3d"});
    EXPECT_EQ(Slurp(twinMesh), "the other lamp");
    EXPECT_GT(Slurp(save / "Room" / "吊灯.c3d").size(), 100u);
}

// Where the file system makes no unnamed files, a save killed while it wrote leaves named
// temporaries beside the design and in its side folder: the next save of that design removes
// those of processes that have ended, whichever side file they were for, and nothing else.
TEST_F(SideFolderSaveTest, TheNextSaveRemovesTemporariesThatEndedSavesLeftInTheSideFolder)
{
    const pid_t ended = tests::support::EndedProcessId();
    ASSERT_GT(ended, 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getpid());
    const stdfs::path save = folder.MakeFolder("\\save");
    const stdfs::path side = folder.MakeFolder("\\save\\room");
    const stdfs::path other = folder.MakeFolder("\\save\\other");
    const struct {
        stdfs::path path;
        bool removed;
    } cases[] = {
        {side / ("gone.c3d.tmp" + dead + "-0-123"), true},
        {side / ("吊灯.c3d.tmp" + dead + "-17-99999"), true},
        {save / ("room.qv3d.tmp" + dead + "-2-5"), true},
        {side / ("gone.c3d.tmp" + alive + "-0-1"), false},  // a save under way
        {side / ("gone.c3d.tmp" + dead + "-0"), false},
        {side / ("gone.c3d.tmp" + dead + "-0-1.txt"), false},
        {side / (".tmp" + dead + "-0-1"), false},
        {side / "notes.tmp", false},
        {other / ("gone.c3d.tmp" + dead + "-0-1"), false},  // another design's
        {save / ("other.qv3d.tmp" + dead + "-0-1"), false},
    };
    for (const auto& c : cases)
        std::ofstream(c.path) << "half";
    stdfs::create_directory(side / ("textures.tmp" + dead + "-1-1"));

    ASSERT_EQ(Run(4216, (save / "room.qv3d").string()), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(stdfs::exists(c.path), !c.removed);
    }
    EXPECT_TRUE(stdfs::is_directory(side / ("textures.tmp" + dead + "-1-1")));
}

// A save that stops after its side files are made (here: a scene past the largest the design
// program opens) leaves the old side files whole beside the old main file; one that goes
// through replaces them.
TEST_F(SideFolderSaveTest, ASaveThatStopsLeavesTheOldSideFilesWhole)
{
    const stdfs::path save = folder.MakeFolder("\\save");
    const stdfs::path file = folder.WriteBytes("\\save\\room.qv3d", "old design");
    const stdfs::path materials = folder.WriteBytes("\\save\\room\\lamp.qvm", "old materials");
    const auto build = [](std::string_view side) -> std::optional<std::string> {
        if (!platform::fs::WriteFile(std::string(side) + "\\lamp.qvm", "new materials"))
            return std::nullopt;
        return std::string(100, 'x');
    };
    EXPECT_FALSE(WriteSceneTextFile(file.string(), build, 10));
    EXPECT_EQ(Slurp(file), "old design");
    EXPECT_EQ(Slurp(materials), "old materials");
    EXPECT_EQ(Names(save / "room"), std::vector<std::string>{"lamp.qvm"});

    ui.ClearRecords();
    EXPECT_TRUE(WriteSceneTextFile(file.string(), build));
    EXPECT_EQ(Slurp(file), std::string(100, 'x'));
    EXPECT_EQ(Slurp(materials), "new materials");
    EXPECT_EQ(Names(save / "room"), std::vector<std::string>{"lamp.qvm"});
}

// The host's design file beside the scene names the scene's side files too: held for it (5251),
// a save of the scene (5166) replaces the scene file but leaves every side file it would replace
// as it was, which is what a kill before the design file is in place leaves; released without
// the design file (5252 ""), the old side files stay and nothing new is left beside them;
// released after it (5252 "1"), the new ones stand. A save of another path is not held.
TEST_F(SideFolderSaveTest, SideFilesHeldForTheHostsDesignFileStayUntilReleased)
{
    ASSERT_TRUE(WriteFlatFiles(folder));
    ASSERT_TRUE(ShowHostScene(Controller(), FlatDescription(folder.Path().string()), 0, 0));
    const stdfs::path save = folder.MakeFolder("\\save");
    const std::string scene = (save / "room.qv3d").string();
    ASSERT_EQ(Run(5166, scene), 1);
    const stdfs::path materials = save / "room" / "吊灯.qvm";
    ASSERT_TRUE(stdfs::exists(materials));
    const std::vector<std::string> sideFiles = Names(save / "room");
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "dropped");
        { std::ofstream(materials, std::ios::binary) << "the old design's materials"; }
        { std::ofstream(scene, std::ios::binary) << "the old scene"; }
        ASSERT_EQ(Run(5251, scene), 1);
        ASSERT_EQ(Run(5166, scene), 1);
        EXPECT_NE(Slurp(scene), "the old scene");
        EXPECT_EQ(Slurp(materials), "the old design's materials");
        ASSERT_EQ(Run(5252, released ? "1" : ""), 1);
        EXPECT_EQ(Slurp(materials) == "the old design's materials", !released);
        EXPECT_EQ(Names(save / "room"), sideFiles);
    }
    { std::ofstream(materials, std::ios::binary) << "the old design's materials"; }
    ASSERT_EQ(Run(5251, (save / "other.qv3d").string()), 1);
    ASSERT_EQ(Run(5166, scene), 1);
    EXPECT_NE(Slurp(materials), "the old design's materials");
    ASSERT_EQ(Run(5252, ""), 1);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d::test
