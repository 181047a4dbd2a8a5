// Node groups: what may join a group, lookups, moving together, and the user's group commands
// with their group file.
#include "tests/support/ControllerScene.h"

#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/GroupXml.h"
#include "lib3d/scene/NodeGroups.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

// Checks how nodes are joined into groups, found, moved, selected and dissolved, and what the
// commands 5120 to 5123 report and write. AddListed makes boxes that are in the node list, and a
// group refers to them by plain pointers. Some tests call the group functions directly; others set
// the selection or the group list and go through SceneCommand. The outcome is then read from the
// document, the recorded messages, a group file on disk or the text for the host.
class NodeGroupsTest : public test::ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        controller.session.selection.nodes.clear();
    }
    void TearDown() override { controller.session.selection.nodes.clear(); }

    // Appends to the end of the node list, so list order is the order of the calls, which the
    // tests on group order and group files build on.
    quvavr::MeshNode* AddListed(int kind, const char* name, vector3df position = {0, 0, 0})
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 2, 3});
        quvavr::SetNodeKind(node, kind);
        node->setName(name);
        node->setPosition(position);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // Copies the texts of all records so far, oldest first, so a test can compare the whole run of
    // messages at once.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : scripted.Records())
            texts.push_back(record.message.text);
        return texts;
    }

    ui::ScriptedUi scripted;
};

TEST_F(NodeGroupsTest, OnlyModelsSkirtingAndCabinetNodesJoinAndNoNodeJoinsTwice)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    for (const int kind : {3, 0, 1, 5, 18, 19, 20, 9})
        nodes.push_back(AddListed(kind, "n"));
    std::unique_ptr<CNodeGroup> group = CreateNodeGroup(controller.session.document.nodeGroupList, nodes, "组A");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "组A");
    // The kinds 0, 5, 18, 19 and 20 join, in the order given; 3, 1 and 9 are left out without
    // making the call fail.
    EXPECT_EQ(group->nodes, (std::vector<irr::scene::ISceneNode*>{nodes[1], nodes[3], nodes[4], nodes[5], nodes[6]}));
    // The document owns the group from here on and the local pointer is null, so the checks below
    // go through the list.
    controller.session.document.nodeGroupList.push_back(std::move(group));

    int position = -1;
    EXPECT_EQ(FindNodeGroupSlot(controller.session.document.nodeGroupList, nodes[4], position), 0);
    // The members are nodes 1, 3, 4, 5 and 6, so node 4 is at place 2, counted from 0.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(FindNodeGroupIndex(controller.session.document.nodeGroupList, nodes[0]), -1);
    // One node is free and the other already belongs to a group; the call gives null rather than a
    // group of the free one alone.
    const std::vector<irr::scene::ISceneNode*> overlapping{AddListed(0, "m"), nodes[3]};
    EXPECT_FALSE(CreateNodeGroup(controller.session.document.nodeGroupList, overlapping, "组B"));

    // A node taken out of the scene leaves its group.
    controller.session.UnregisterNode(nodes[1]);
    EXPECT_EQ(controller.session.document.nodeGroupList[0]->nodes.front(), nodes[3]);
}

TEST_F(NodeGroupsTest, MovingTogetherKeepsTheOffsetsToTheFirstNode)
{
    std::vector<irr::scene::ISceneNode*> nodes{AddListed(0, "a", {1, 0, 1}), AddListed(0, "b", {3, 1, 2})};
    MoveNodesTogether(nodes, {5, 0, 5});
    EXPECT_TRUE(nodes[0]->getPosition().equals({5, 0, 5}));
    // The second node stood (2, 1, 1) from the first, and (5, 0, 5) plus that offset is (7, 1, 6).
    EXPECT_TRUE(nodes[1]->getPosition().equals({7, 1, 6}));
}

TEST_F(NodeGroupsTest, SelectingAGroupSelectsItsNodesInOrder)
{
    irr::scene::ISceneNode* lone = AddListed(0, "lone");
    controller.session.SetSelectedNode(lone);
    // This group is never put into the document's list; SelectNodeGroup works on the group it is
    // handed.
    auto group = NewNodeGroup("组");
    group->nodes = {AddListed(0, "a"), AddListed(0, "b")};
    EXPECT_EQ(controller.session.SelectNodeGroup(*group), 2);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(quvavr::GetNodeSelected(lone), 0);
    EXPECT_EQ(controller.session.selection.nodes, group->nodes);
    EXPECT_EQ(quvavr::GetNodeSelected(group->nodes[1]), 1);

    // A multi-selection it replaces loses its outlines, as a lone selection does.
    irr::scene::ISceneNode* other = AddListed(0, "other");
    // One node is in both the old and the new selection and must end up marked, so the old marks
    // have to be cleared before the new ones are set.
    controller.session.selection.nodes = {other, group->nodes[0]};
    quvavr::SetNodeSelected(other, 1);
    EXPECT_EQ(controller.session.SelectNodeGroup(*group), 2);
    EXPECT_EQ(quvavr::GetNodeSelected(other), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(group->nodes[0]), 1);
}

TEST_F(NodeGroupsTest, MakeDissolveAndRefuseWithTheirMessages)
{
    irr::scene::ISceneNode* a = AddListed(0, "a");
    irr::scene::ISceneNode* b = AddListed(0, "b");
    controller.session.selection.nodes = {a};
    // A single node is too few for a group, which gives the first of the messages compared below.
    controller.SceneCommand(5120, "沙发组");
    controller.session.selection.nodes = {a, b};
    controller.SceneCommand(5120, "沙发组");
    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 1u);
    // Both nodes are grouped by now, so the command refuses them and the new name is not used.
    controller.SceneCommand(5120, "又一组");
    controller.SceneCommand(5121, "");
    EXPECT_TRUE(controller.session.document.nodeGroupList.empty());
    EXPECT_EQ(controller.session.document.nodeList.size(), 2u);  // dissolving keeps the nodes
    controller.SceneCommand(5121, "");          // nothing grouped any more: no message
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请先选一个以上成组物体。", "沙发组 组创建成功。",
                                                    "选中物体已经属于组成员。", "沙发组 组已被解散。"}));
}

TEST_F(NodeGroupsTest, GroupFileBesideTheFirstModelReadsBack)
{
    tests::support::TempProgramFolder folder;
    const std::string models = folder.Path().string() + "/models";
    std::filesystem::create_directories(models);
    // The group file takes its folder and base name from this first node: sofa.3ds gives sofa.grp
    // beside it.
    quvavr::MeshNode* first = AddListed(0, (models + "/sofa.3ds").c_str(), {-2, 0, 4});
    quvavr::MeshNode* second = AddListed(0, (models + "/table.c3d").c_str(), {-3, 0.5f, 6});
    second->setRotation({0, 90, 0});
    quvavr::SetNodeText(second, "PartsName", "茶几");
    quvavr::SetNodeText(second, "Info", "PartsID=77&PartsName=茶几");
    controller.session.selection.nodes = {first, second};
    controller.SceneCommand(5120, "客厅组");
    controller.SceneCommand(5122, "");

    const std::string path = models + "\\sofa.grp";
    GroupFileRecord record;
    ASSERT_TRUE(ReadGroupXml(record, path));
    EXPECT_EQ(record.groupname, "客厅组");
    ASSERT_EQ(record.objects.size(), 2u);
    // The first node has no PartsName, so its name is the file's without folder and extension; the
    // second goes by its PartsName.
    EXPECT_EQ(record.objects[0].name, "sofa");
    EXPECT_EQ(record.objects[0].modelfile, "sofa.3ds");
    EXPECT_EQ(record.objects[0].position, (Vec3d{0, 0, 0}));
    const GroupObjectRecord& table = record.objects[1];
    EXPECT_EQ(table.name, "茶几");
    EXPECT_EQ(table.pid3D, "77");
    EXPECT_EQ(table.modelfile, "table.c3d");
    // The width follows the box's own x extent of 1, not the 3 that lies along x after the quarter
    // turn.
    EXPECT_DOUBLE_EQ(table.width, 100.0);
    // Positions are stored relative to the first node: (-3, 0.5, 6) less (-2, 0, 4) is (-1, 0.5,
    // 2), then turned into plan coordinates. The turn about the scene's y likewise becomes one
    // about the plan's third axis.
    EXPECT_EQ(table.position, SceneToPlan({-1, 0.5f, 2}));
    EXPECT_EQ(table.rotation, (Vec3d{0, 0, 90}));
    EXPECT_EQ(Messages().back(), "客厅组 组已保存。");

    // Opened as binary so that the carriage returns checked below arrive unchanged on every
    // platform.
    std::ifstream file(folder.Path() / "models" / "sofa.grp", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(bytes.str().rfind("<group groupname=\"客厅组\" mainobj=\"0\" objcount=\"2\" info=\"\" position=\"", 0), 0u);
    EXPECT_NE(bytes.str().find("\">\r\n\t<object id="), std::string::npos);
    EXPECT_NE(bytes.str().find("\" />\r\n\t<object id="), std::string::npos);
    // The expected ending is 16 characters long, counting each carriage return and line feed as
    // one.
    EXPECT_EQ(bytes.str().substr(bytes.str().size() - 16), "\" />\r\n</group>\r\n");
}

TEST_F(NodeGroupsTest, EditingAGroupWritesTheTemporaryFileAndTellsTheHost)
{
    tests::support::TempProgramFolder folder;
    auto group = NewNodeGroup("组");
    group->nodes = {AddListed(0, "a.3ds")};
    controller.session.document.nodeGroupList.push_back(std::move(group));
    // The list holds one group, so 0 is its only valid index.
    controller.SceneCommand(5123, "1");  // past the list: nothing
    EXPECT_TRUE(controller.session.hostChannel.hostCommandText.empty());
    controller.SceneCommand(5123, "0");
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=EditGroup&GroupFile=" + platform::fs::ProgramPath("\\temp.grp"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "temp.grp"));
}

}  // namespace
