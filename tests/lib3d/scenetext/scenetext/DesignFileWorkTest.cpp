// A design of walls built from the plan, saved as scene text and opened again, costs the file
// system the same whatever the number of walls: the folders of the model look-ups are listed
// once per save and per open, and each path is looked for once per open, not once per record.
// The open reads each record's text once, however many keys it asks the record for.
#include "SceneTextLoadScene.h"

#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/SceneRecord.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"

#include <string>

namespace lib3d::test {
namespace {

// Free walls of 4 m with a metre between them, each with its own end pieces.
std::string WallsInARow(int walls)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < walls; ++i) {
        const std::string x0 = std::to_string(i * 250);
        const std::string x1 = std::to_string(i * 250 + 200);
        text += "name=自由墙#" + std::to_string(i) + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0
                + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos=" + std::to_string(i * 250 + 100)
                + "&ypos=-5&zheight=2800&twoside=1!";
    }
    return text;
}

class DesignFileWorkTest : public SceneTextLoadScene {
protected:
    struct Work {
        std::size_t nodes = 0;
        std::size_t savedListings = 0;
        std::size_t reopenedNodes = 0;
        std::size_t reopenListings = 0;
        std::size_t reopenLookUps = 0;
        std::size_t savedCharacters = 0;
        std::size_t reopenRecordReads = 0;
    };

    // Builds the walls, saves them and opens the saved text in a library that never saw them.
    Work BuildSaveAndReopen(int walls)
    {
        Work work;
        BuildSceneFromDescription(controller, WallsInARow(walls));
        work.nodes = controller.session.document.nodeList.size();
        const std::string path = folder.OnDisk("\\qvd").string() + "/walls" + std::to_string(walls) + ".qv3d";
        std::size_t listed = platform::fs::FolderListings();
        EXPECT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
        work.savedListings = platform::fs::FolderListings() - listed;

        const std::optional<std::string> bytes = platform::fs::ReadFile(path);
        EXPECT_TRUE(bytes);
        const platform::text::Converted saved = platform::text::GbkToUtf8(bytes.value_or(""));
        controller.ClearScene();
        SceneResourceFolder.clear();
        listed = platform::fs::FolderListings();
        const std::size_t looked = platform::fs::PathsLookedUp();
        const std::size_t read = SceneRecordReads();
        work.savedCharacters = saved.text.size();
        Load("qv3dfilepath=" + path + "!" + saved.text);
        work.reopenRecordReads = SceneRecordReads() - read;
        work.reopenListings = platform::fs::FolderListings() - listed;
        work.reopenLookUps = platform::fs::PathsLookedUp() - looked;
        work.reopenedNodes = controller.session.document.nodeList.size();
        controller.ClearScene();
        return work;
    }
};

TEST_F(DesignFileWorkTest, FolderListingsAndLookUpsOfASaveAndAnOpenDoNotGrowWithTheWalls)
{
    folder.MakeFolder("\\qvd");
    const Work few = BuildSaveAndReopen(4);
    const Work many = BuildSaveAndReopen(16);
    ASSERT_GT(many.nodes, few.nodes * 3);
    EXPECT_EQ(few.reopenedNodes, few.nodes);
    EXPECT_EQ(many.reopenedNodes, many.nodes);
    EXPECT_EQ(many.reopenListings, few.reopenListings);
    EXPECT_EQ(many.reopenLookUps, few.reopenLookUps);
    EXPECT_EQ(many.savedListings, few.savedListings);
}

TEST_F(DesignFileWorkTest, AnOpenReadsEachRecordOnce)
{
    folder.MakeFolder("\\qvd");
    const Work work = BuildSaveAndReopen(16);
    ASSERT_GT(work.savedCharacters, 10000u);
    // Asking the text itself for every key reads the records over a dozen times.
    EXPECT_LE(work.reopenRecordReads, 2 * work.savedCharacters);
}

}  // namespace
}  // namespace lib3d::test
