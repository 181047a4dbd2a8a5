// The laying editor's pictures and designs wait in "\temp\pavork"; a scene saved for the user
// takes them into its side folder, points at the copies and removes from the laying folder what
// it took (another window's pictures there stay), so the saved scene still shows them when the
// folder is gone; the backup names copies in its own side
// folder while the scene keeps pointing at the laying folder; the program's other copies leave
// them alone. Every other picture a scene shows goes the same way unless it lies in its side
// folder or the program's libraries: a design saved under a second name, or recovered from the
// backup, names no file of the first design's folder or of the backup's. A copy never replaces
// another picture of its name: it takes a free one.
#include "SceneTextLoadScene.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scenetext/LaidPictures.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

class LaidPicturesTest : public SceneTextLoadScene {
protected:
    // A picture file of one colour at `file` (its folder made when missing).
    static void WritePicture(const std::filesystem::path& file, QRgb colour)
    {
        std::filesystem::create_directories(file.parent_path());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "JPG"));
    }

    // A listed standard wall whose slot 0 shows the picture at `file`.
    irr::scene::ISceneNode* WallShowing(const std::string& name, const std::filesystem::path& file)
    {
        Load("name=" + name + "&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00&ypos=100.00&rot=-180.00"
             "&typeid=3&nodetype=3&NodeID=" + std::to_string(controller.session.document.nodeList.size() + 2));
        irr::scene::ISceneNode* wall = Listed(name);
        if (wall)
            quvavr::NodeMaterials(wall)[0].Texture1 = LoadTextureFile(controller.Engine()->Driver(), file.string());
        return wall;
    }

    // A wall whose slot 0 shows the laid picture "\temp\pavork\2.jpg" with its design beside it,
    // and the picture and design of another window's laying that this scene does not show.
    irr::scene::ISceneNode* LaidWall()
    {
        WritePicture(folder.OnDisk("\\temp\\pavork\\2.jpg"), LaidColour);
        WritePicture(folder.OnDisk("\\temp\\pavork\\9.jpg"), LaidColour);
        folder.WriteBytes("\\temp\\pavork\\9.pa", "another window's design");
        folder.WriteBytes("\\temp\\pavork\\2.pa", "design");
        irr::scene::ISceneNode* wall = WallShowing("墙面1", folder.OnDisk("\\temp\\pavork\\2.jpg"));
        if (!wall)
            return nullptr;
        controller.session.document.faceMaterialTable.entries.push_back(
            {quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(wall), folder.OnDisk("\\temp\\pavork\\2.pa").string(), 0, {}});
        return wall;
    }

    std::string SavedText(std::string_view subPath) const
    {
        return platform::text::GbkToUtf8(platform::fs::ReadFile(folder.OnDisk(subPath).string()).value_or("")).text;
    }

    // The scene cleared and loaded again from the saved file, as a fresh program opens it.
    void Reopen(std::string_view subPath)
    {
        const std::string text = SavedText(subPath);
        controller.ClearScene();
        Load(text);
    }

    static constexpr QRgb LaidColour = 0xFF2060A0;

    // Where a path text lies on disk ("" when nowhere): texture names are lower case.
    static std::string OnDiskOf(const std::string& path)
    {
        const auto found = platform::fs::Resolve(path);
        return found ? found->lexically_normal().string() : std::string();
    }

    static std::string PictureOf(irr::scene::ISceneNode* node)
    {
        return OnDiskOf(TexturePathOf(quvavr::NodeMaterials(node)[0].Texture1));
    }

    bool Saved(const std::string& subPath)
    {
        return SaveSceneText(SessionSceneHost(controller.session).Scene(), folder.OnDisk(subPath).string());
    }

    platform::ui::ScriptedUi ui;
};

TEST_F(LaidPicturesTest, OnlySavesForTheUserTakeThePicturesAlong)
{
    const struct {
        const char* path;
        bool keeps;
        bool copies;
    } cases[] = {
        {"\\qvd\\room.qv3d", true, false},
        {"\\temp.qv3d", false, false},
        {"\\temp\\x.qv3d", false, false},
        {"\\autobackup\\backup.qv3d", false, true},
    };
    folder.MakeFolder("\\temp");
    folder.MakeFolder("\\autobackup");
    folder.MakeFolder("\\qvd");
    for (const auto& c : cases) {
        EXPECT_EQ(KeepsLaidPictures(folder.OnDisk(c.path).string()), c.keeps) << c.path;
        EXPECT_EQ(CopiesLaidPictures(folder.OnDisk(c.path).string()), c.copies) << c.path;
    }
}

TEST_F(LaidPicturesTest, SavedSceneKeepsItsLaidPictureAndLeavesOtherWindowsTheirs)
{
    irr::scene::ISceneNode* wall = LaidWall();
    ASSERT_NE(wall, nullptr);

    // The backup names copies in its side folder and leaves the laying folder, the slot and
    // the design's entry as they are.
    folder.MakeFolder("\\autobackup");
    ASSERT_TRUE(Saved("\\autobackup\\backup.qv3d"));
    const std::filesystem::path backup = folder.OnDisk("\\autobackup\\backup");
    EXPECT_TRUE(std::filesystem::exists(backup / "2.jpg"));
    EXPECT_EQ(platform::fs::ReadFile((backup / "2.pa").string()), "design");
    const std::string backupText = SavedText("\\autobackup\\backup.qv3d");
    EXPECT_NE(backupText.find("2.jpg"), std::string::npos);
    EXPECT_EQ(backupText.find("pavork"), std::string::npos) << backupText;
    EXPECT_TRUE(std::filesystem::exists(folder.OnDisk("\\temp\\pavork\\9.jpg")));
    EXPECT_EQ(PictureOf(wall), folder.OnDisk("\\temp\\pavork\\2.jpg").string());
    EXPECT_EQ(OnDiskOf(controller.session.document.faceMaterialTable.entries[0].designFile),
              folder.OnDisk("\\temp\\pavork\\2.pa").string());

    folder.MakeFolder("\\qvd");
    ASSERT_TRUE(Saved("\\qvd\\room.qv3d"));
    const std::filesystem::path side = folder.OnDisk("\\qvd\\room");
    EXPECT_TRUE(std::filesystem::exists(side / "2.jpg"));
    EXPECT_EQ(platform::fs::ReadFile((side / "2.pa").string()), "design");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.OnDisk("\\temp\\pavork")))
        left.push_back(entry.path().filename().string());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"9.jpg", "9.pa"}));
    EXPECT_EQ(PictureOf(wall), (side / "2.jpg").string());
    EXPECT_EQ(OnDiskOf(controller.session.document.faceMaterialTable.entries[0].designFile), (side / "2.pa").string());

    // A fresh scene from the saved file shows the copy.
    Reopen("\\qvd\\room.qv3d");
    irr::scene::ISceneNode* reopened = Listed("墙面1");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PictureOf(reopened), (side / "2.jpg").string());
}

// Tiles laid, saved as a first design, saved again under a second name, the first folder removed:
// the second design still shows its tiles, its layout beside them, and names nothing of the first.
TEST_F(LaidPicturesTest, ASaveUnderASecondNameCarriesThePicturesOfTheFirst)
{
    irr::scene::ISceneNode* wall = LaidWall();
    ASSERT_NE(wall, nullptr);
    folder.MakeFolder("\\a");
    folder.MakeFolder("\\b");
    ASSERT_TRUE(Saved("\\a\\first.qv3d"));
    ASSERT_EQ(PictureOf(wall), folder.OnDisk("\\a\\first\\2.jpg").string());
    ASSERT_TRUE(Saved("\\b\\second.qv3d"));
    std::filesystem::remove_all(folder.OnDisk("\\a"));

    const std::filesystem::path side = folder.OnDisk("\\b\\second");
    EXPECT_EQ(platform::fs::ReadFile((side / "2.pa").string()), "design");
    EXPECT_EQ(PictureOf(wall), (side / "2.jpg").string());
    EXPECT_EQ(OnDiskOf(controller.session.document.faceMaterialTable.entries[0].designFile), (side / "2.pa").string());
    const std::string text = SavedText("\\b\\second.qv3d");
    EXPECT_EQ(text.find("first"), std::string::npos) << text;

    Reopen("\\b\\second.qv3d");
    irr::scene::ISceneNode* reopened = Listed("墙面1");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PictureOf(reopened), (side / "2.jpg").string());
}

// A design recovered from the backup shows the backup's copies; saved under its own name it takes
// them along, so the next backup of any design, which empties the backup's folder, takes nothing.
TEST_F(LaidPicturesTest, ADesignRecoveredFromTheBackupNamesNoFileOfTheBackup)
{
    ASSERT_NE(LaidWall(), nullptr);
    folder.MakeFolder("\\autobackup");
    ASSERT_TRUE(Saved("\\autobackup\\backup.qv3d"));
    Reopen("\\autobackup\\backup.qv3d");
    irr::scene::ISceneNode* recovered = Listed("墙面1");
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(PictureOf(recovered), folder.OnDisk("\\autobackup\\backup\\2.jpg").string());

    folder.MakeFolder("\\own");
    ASSERT_TRUE(Saved("\\own\\mine.qv3d"));
    const std::filesystem::path side = folder.OnDisk("\\own\\mine");
    EXPECT_EQ(PictureOf(recovered), (side / "2.jpg").string());
    EXPECT_EQ(platform::fs::ReadFile((side / "2.pa").string()), "design");
    const std::string text = SavedText("\\own\\mine.qv3d");
    EXPECT_EQ(text.find("autobackup"), std::string::npos) << text;
}

// A wall's picture from a user's folder, inside the program folder or out of it, travels with the
// design; one of the program's libraries is named where it lies.
TEST_F(LaidPicturesTest, PicturesTravelUnlessTheyLieInTheProgramsLibraries)
{
    const tests::support::TempFolder user;
    WritePicture(user.Path() / "oak.jpg", 0xFF806040);
    WritePicture(folder.OnDisk("\\pictures\\stone.jpg"), 0xFF808080);
    WritePicture(folder.OnDisk("\\maps\\tile.jpg"), 0xFF404040);
    irr::scene::ISceneNode* outside = WallShowing("墙面1", user.Path() / "oak.jpg");
    irr::scene::ISceneNode* inside = WallShowing("墙面2", folder.OnDisk("\\pictures\\stone.jpg"));
    irr::scene::ISceneNode* library = WallShowing("墙面3", folder.OnDisk("\\maps\\tile.jpg"));
    ASSERT_TRUE(outside && inside && library);
    folder.MakeFolder("\\qvd");

    ASSERT_TRUE(Saved("\\qvd\\room.qv3d"));
    const std::filesystem::path side = folder.OnDisk("\\qvd\\room");
    EXPECT_EQ(PictureOf(outside), (side / "oak.jpg").string());
    EXPECT_EQ(PictureOf(inside), (side / "stone.jpg").string());
    EXPECT_EQ(PictureOf(library), folder.OnDisk("\\maps\\tile.jpg").string());
    EXPECT_FALSE(std::filesystem::exists(side / "tile.jpg"));
    const std::string text = SavedText("\\qvd\\room.qv3d");
    EXPECT_EQ(text.find(user.Path().filename().string()), std::string::npos) << text;
    EXPECT_EQ(text.find("pictures"), std::string::npos) << text;
}

// A copy keeps its name where the side folder holds nothing of that name, or this very picture
// with its layout; another picture or layout of the name stays as it is, and the copy and its
// layout take a free name, which the record names.
TEST_F(LaidPicturesTest, ACopyTakesAFreeNameRatherThanReplaceAnotherPicture)
{
    constexpr QRgb Other = 0xFFFFFF00;
    const struct {
        const char* what;
        std::optional<QRgb> picture;  // the side folder's "2.jpg" before the save
        const char* design;           // its "2.pa"; null: none
        const char* named;
    } cases[] = {
        {"nothing there", std::nullopt, nullptr, "2"},
        {"the same picture and layout", LaidColour, "design", "2"},
        {"another picture", Other, "design", "2_1"},
        {"the same picture with another layout", LaidColour, "another", "2_1"},
        {"another picture's layout alone", std::nullopt, "another", "2_1"},
    };
    const std::filesystem::path side = folder.OnDisk("\\qvd\\room");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh laying each time: the save before emptied the laying folder.
        controller.ClearScene();
        controller.session.document.faceMaterialTable.entries.clear();
        irr::scene::ISceneNode* wall = LaidWall();
        ASSERT_NE(wall, nullptr);
        std::filesystem::remove_all(side);
        std::filesystem::create_directories(side);
        if (c.picture)
            WritePicture(side / "2.jpg", *c.picture);
        if (c.design)
            folder.WriteBytes("\\qvd\\room\\2.pa", c.design);
        const std::optional<std::string> there = platform::fs::ReadFile((side / "2.jpg").string());

        ASSERT_TRUE(Saved("\\qvd\\room.qv3d"));
        const std::string named = c.named;
        EXPECT_EQ(PictureOf(wall), (side / (named + ".jpg")).string());
        EXPECT_EQ(platform::fs::ReadFile((side / (named + ".pa")).string()), "design");
        EXPECT_NE(SavedText("\\qvd\\room.qv3d").find(named + ".jpg"), std::string::npos);
        // What stood there stays as it was.
        if (c.picture) {
            EXPECT_EQ(platform::fs::ReadFile((side / "2.jpg").string()), there);
        }
        if (c.design) {
            EXPECT_EQ(platform::fs::ReadFile((side / "2.pa").string()), c.design);
        }
        EXPECT_FALSE(std::filesystem::exists(side / "2_2.jpg"));
    }
}

}  // namespace
}  // namespace lib3d::test
