// Wardrobes that come with a scene: the plan's records realised at the end of the build, saved
// with the scene text beside it, and read back where they stood, the user's groups around theirs
// keeping their nodes; a saved record's file is read only from the program folder or the scene's
// side folder; the backup's copies of the boards' pictures stay the backup's.
#include "CabinetTrees.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/cabinet/realise/WardrobeLoading.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scenetext/SceneTextLoader.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "platform/fs/Files.h"
#include "quvavr/NodeFields.h"
#include "tests/support/TempProgramFolder.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lib3d::test {
namespace {

using WardrobeSceneTest = CabinetTreeTest;

struct Snapshot {
    std::size_t parts = 0;
    ObjectPlacement placement;
    std::string planName;
    bool onWall = false;
};

Snapshot Take(const CComposeGroup& composition)
{
    std::vector<CCabinetPart*> parts;
    composition.CollectParts(parts, "");
    return {parts.size(), composition.placement, composition.Qv2dName,
            quvavr::GetNodeKind(composition.wallNode) == NodeKindWall};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(WardrobeSceneTest, APlansWardrobeIsSavedBesideTheSceneAndReadBackWhereItStood)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0, 1600, 600, 2400));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const Snapshot before = Take(*Lists().compositions.front());
    EXPECT_GT(before.parts, 10u);
    EXPECT_DOUBLE_EQ(before.placement.SizeX, 1600);
    EXPECT_TRUE(before.onWall);

    const std::string path = files.path().toStdString() + "/room.qv3d";
    SessionSceneHost host(controller.session);
    ASSERT_TRUE(SaveSceneText(host.Scene(), path));
    const std::string text = TextFromGbk(ReadFile(path));
    EXPECT_NE(text.find("!name=ComposeGroup&qv2dname=衣柜1&"), std::string::npos);
    // The cabinet's boards are in its own file, not among the node records.
    EXPECT_EQ(text.find("左侧板"), std::string::npos);

    controller.ClearScene();
    ASSERT_TRUE(Lists().compositions.empty());
    controller.session.document.scenePath = path;
    ReadIntoSession(controller.session, LoadSceneRecords, "qv3dfilepath=" + path + "!" + text);
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const Snapshot after = Take(*Lists().compositions.front());
    EXPECT_EQ(after.parts, before.parts);
    EXPECT_EQ(after.planName, "衣柜1");
    EXPECT_NEAR(after.placement.PositionX, before.placement.PositionX, 0.01);
    EXPECT_NEAR(after.placement.PositionY, before.placement.PositionY, 0.01);
    EXPECT_DOUBLE_EQ(after.placement.SizeX, before.placement.SizeX);
    EXPECT_DOUBLE_EQ(after.placement.SizeZ, before.placement.SizeZ);
    EXPECT_DOUBLE_EQ(after.placement.RotationZ, before.placement.RotationZ);
    EXPECT_TRUE(after.onWall);
}

// The user's groups by name, each with the plan names of its nodes; cabinet groups left out, and
// the unnamed empty groups that keep their places in the saved list.
std::vector<std::pair<std::string, std::vector<std::string>>> UserGroups(CSceneController& controller)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& group : controller.session.document.nodeGroupList) {
        if (controller.session.cabinet.Lists().FindGroupIndexByNodeGroup(group.get()) >= 0
            || (group->name.empty() && group->nodes.empty()))
            continue;
        std::vector<std::string> names;
        for (const irr::scene::ISceneNode* node : group->nodes)
            names.push_back(quvavr::GetNodeText(node, "Qv2dName"));
        groups.emplace_back(group->name, names);
    }
    return groups;
}

irr::scene::ISceneNode* PlanNode(const CSceneController& controller, std::string_view planName)
{
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (quvavr::GetNodeText(node, "Qv2dName") == planName)
            return node;
    return nullptr;
}

TEST_F(WardrobeSceneTest, UserGroupsBeforeAndAfterAWardrobesGroupsKeepTheirNodesOnReopening)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    NodeGroupList& groups = controller.session.document.nodeGroupList;
    ASSERT_FALSE(groups.empty());
    const auto group = [this](const char* name, const char* first, const char* second) {
        auto made = NewNodeGroup(name);
        made->nodes = {PlanNode(controller, first), PlanNode(controller, second)};
        EXPECT_NE(made->nodes[0], nullptr);
        EXPECT_NE(made->nodes[1], nullptr);
        return made;
    };
    groups.insert(groups.begin(), group("南北", "南墙", "北墙"));
    groups.push_back(group("东西", "东墙", "西墙"));
    const auto saved = UserGroups(controller);

    const std::string path = files.path().toStdString() + "/groups.qv3d";
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    const std::string text = TextFromGbk(ReadFile(path));
    controller.ClearScene();
    controller.session.document.scenePath = path;
    ReadIntoSession(controller.session, LoadSceneRecords, "qv3dfilepath=" + path + "!" + text);
    ASSERT_EQ(Lists().compositions.size(), 1u);
    EXPECT_EQ(UserGroups(controller), saved);
}

// The backup names copies of the pictures a wardrobe's boards show while the wardrobe keeps its
// own: its parts' materials, read back from the boards for the backup's file, name the boards'
// pictures again afterwards, not the copies, which the next backup removes.
TEST_F(WardrobeSceneTest, TheBackupLeavesTheWardrobesPartsOnTheirOwnPictures)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    std::vector<CCabinetPart*> parts;
    Lists().compositions.front()->CollectParts(parts, "");
    const auto board = std::find_if(parts.begin(), parts.end(), [](const CCabinetPart* part) {
        return part->sceneNode && !quvavr::NodeMaterials(part->sceneNode).empty();
    });
    ASSERT_NE(board, parts.end());

    // The wardrobe's templates are read: the backup and the laying folder go to a folder of the test.
    const tests::support::TempProgramFolder program;
    const std::string laid = program.MakeFolder("\\temp\\pavork").string() + "/7.png";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(0xFF2060A0);
    ASSERT_TRUE(picture.save(QString::fromStdString(laid), "PNG"));
    quvavr::NodeMaterials((*board)->sceneNode)[0].Texture1 = LoadTextureFile(controller.Engine()->Driver(), laid);
    program.MakeFolder("\\autobackup");

    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), program.OnDisk("\\autobackup\\backup.qv3d").string()));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\autobackup\\backup\\7.png")));
    EXPECT_EQ(TexturePathOf(quvavr::NodeMaterials((*board)->sceneNode)[0].Texture1), laid);
    EXPECT_EQ((*board)->material.imagefile, laid);
}

TEST_F(WardrobeSceneTest, ASaveThatCannotWriteAWardrobesFileFailsAndSaysSo)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const std::string path = files.path().toStdString() + "/room.qv3d";
    const std::string old = "name=old";
    std::ofstream(path, std::ios::binary) << old;
    // A folder where the composition's file would go.
    const std::string blocked = files.path().toStdString() + "/room/ComposeGroup" +
                                PartNodeIDText(*Lists().compositions.front()) + ".xml";
    ASSERT_TRUE(std::filesystem::create_directories(blocked));

    EXPECT_FALSE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    EXPECT_EQ(ReadFile(path), old);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages().front().find("”的数据无法保存到"), std::string::npos) << Messages().front();
}

TEST_F(WardrobeSceneTest, ASavedCompositionFileOutsideTheProgramAndSideFoldersIsNotRead)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const std::string elsewhere = files.path().toStdString() + "/elsewhere";
    const std::string side = files.path().toStdString() + "/room";
    ASSERT_TRUE(std::filesystem::create_directories(elsewhere));
    ASSERT_TRUE(Lists().compositions.front()->SaveXml(elsewhere + "/ComposeGroup1.xml"));
    const std::string scene = files.path().toStdString() + "/room.qv3d";
    const std::string record = "name=ComposeGroup&xpos=-10&ypos=0&zpos=0&rot=0&WallNodeID=0&XmlFile=" + elsewhere +
                               "/ComposeGroup1.xml";
    controller.ClearScene();

    EXPECT_FALSE(LoadSavedWardrobe(Realiser(), record, {}, scene, PROGRAM_FOLDER));
    EXPECT_TRUE(Lists().compositions.empty());

    // The same name in the side folder is the scene's own file.
    ASSERT_TRUE(std::filesystem::create_directories(side));
    std::filesystem::copy_file(elsewhere + "/ComposeGroup1.xml", side + "/ComposeGroup1.xml");
    EXPECT_TRUE(LoadSavedWardrobe(Realiser(), record, {}, scene, PROGRAM_FOLDER));
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

}  // namespace
}  // namespace lib3d::test
