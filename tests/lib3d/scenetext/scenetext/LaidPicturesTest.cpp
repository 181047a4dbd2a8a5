// The laying editor's pictures and designs wait in "\temp\pavork"; a scene saved for the user
// takes them into its side folder, points at the copies and empties the laying folder, so the
// saved scene still shows them when the folder is gone; the backup names copies in its own side
// folder while the scene keeps pointing at the laying folder; the program's other copies leave
// them alone.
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

#include <filesystem>

namespace lib3d::test {
namespace {

class LaidPicturesTest : public SceneTextLoadScene {
protected:
    // A wall whose slot 0 shows the laid picture "\temp\pavork\2.jpg" with its design beside it,
    // and a picture of an earlier laying that nothing shows.
    irr::scene::ISceneNode* LaidWall()
    {
        Load("name=墙面1&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00&ypos=100.00&rot=-180.00&typeid=3"
             "&nodetype=3&NodeID=2");
        irr::scene::ISceneNode* wall = Listed("墙面1");
        if (!wall)
            return nullptr;
        folder.MakeFolder("\\temp\\pavork");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(0xFF2060A0);
        EXPECT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\temp\\pavork\\2.jpg").string()), "JPG"));
        EXPECT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\temp\\pavork\\9.jpg").string()), "JPG"));
        folder.WriteBytes("\\temp\\pavork\\2.pa", "design");
        const std::string laid = folder.OnDisk("\\temp\\pavork\\2.jpg").string();
        quvavr::NodeMaterials(wall)[0].Texture1 = LoadTextureFile(controller.Engine()->Driver(), laid);
        controller.session.document.faceMaterialTable.entries.push_back(
            {quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(wall), folder.OnDisk("\\temp\\pavork\\2.pa").string(), 0, {}});
        return wall;
    }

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

TEST_F(LaidPicturesTest, SavedSceneKeepsItsLaidPictureWhenTheLayingFolderIsEmptied)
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
    const std::string backupText =
        platform::text::GbkToUtf8(platform::fs::ReadFile(folder.OnDisk("\\autobackup\\backup.qv3d").string()).value_or("")).text;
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
    EXPECT_TRUE(std::filesystem::is_empty(folder.OnDisk("\\temp\\pavork")));
    EXPECT_EQ(PictureOf(wall), (side / "2.jpg").string());
    EXPECT_EQ(OnDiskOf(controller.session.document.faceMaterialTable.entries[0].designFile), (side / "2.pa").string());

    // A fresh scene from the saved file shows the copy.
    const std::optional<std::string> bytes = platform::fs::ReadFile(folder.OnDisk("\\qvd\\room.qv3d").string());
    ASSERT_TRUE(bytes);
    controller.ClearScene();
    Load(platform::text::GbkToUtf8(*bytes).text);
    irr::scene::ISceneNode* reopened = Listed("墙面1");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PictureOf(reopened), (side / "2.jpg").string());
}

}  // namespace
}  // namespace lib3d::test
