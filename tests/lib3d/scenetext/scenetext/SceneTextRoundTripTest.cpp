// A scene saved as scene text and loaded again into the cleared scene has the same nodes (kind,
// engine id, placement, size, attributes), groups, lights on the same nodes and cameras.
#include "SceneTextLoadScene.h"

#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/SceneLights.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// One node's values, copied out so that they outlive the node, which ClearScene removes between
// the two snapshots. Snapshot fills the fields by position, so their order must match the list
// there.
struct NodeSnapshot {
    // A model's node is named by the path it was loaded from, and the side folder keeps it as
    // the library's own mesh file: the base name is what stays.
    std::string baseName;
    int kind = 0;
    int id = 0;
    int flip = 0;
    vector3df position, rotation, extent;
    std::string info, plan, partsName;
};

// A scene without any node pointers: groups and light parents refer to nodes by their position in
// the list. The reloaded nodes are new objects, so only positions can be compared between the two
// runs.
struct SceneSnapshot {
    std::vector<NodeSnapshot> nodes;
    std::vector<std::pair<std::string, std::vector<int>>> groups;  // node positions
    std::vector<int> lightParents;                                 // node position, -1 free
    vector3df mainEye, topEye;
};

// Gives the first position of the node, or -1 if it is not listed. A free light has the scene root
// as its parent, which is not in the list, so it comes out as -1.
int PositionOf(const std::vector<irr::scene::ISceneNode*>& list, const irr::scene::ISceneNode* node)
{
    const auto found = std::find(list.begin(), list.end(), node);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Reads the scene as it stands without changing it, so it can be taken before saving and again
// after loading. Lists are copied in their own order, which makes the order part of the
// comparison.
SceneSnapshot Snapshot(const CSceneController& controller)
{
    SceneSnapshot scene;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        const std::string_view fileName = platform::fs::FileNameOf(node->getName());
        // The extent is multiplied by the scale because a saved mesh may share its size
        // differently between vertices and scale; only the product has to stay the same.
        scene.nodes.push_back({std::string(platform::fs::RemoveExtension(fileName)), quvavr::GetNodeKind(node),
                               node->getID(), quvavr::GetNodeFlip(node), node->getPosition(), node->getRotation(),
                               node->getBoundingBox().getExtent() * node->getScale(),
                               quvavr::GetNodeText(node, "Info"), quvavr::GetNodeText(node, "Qv2dName"),
                               quvavr::GetNodeText(node, "PartsName")});
    }
    for (const auto& group : controller.session.document.nodeGroupList) {
        std::vector<int> positions;
        for (const irr::scene::ISceneNode* node : group->nodes)
            positions.push_back(PositionOf(controller.session.document.nodeList, node));
        scene.groups.emplace_back(group->name, positions);
    }
    for (const SceneLight& light : controller.session.document.lights)
        scene.lightParents.push_back(PositionOf(controller.session.document.nodeList, light.node->getParent()));
    // A scene that lacks a camera gives the origin here.
    scene.mainEye = controller.session.document.mainCamera ? controller.session.document.mainCamera->getPosition() : vector3df{};
    scene.topEye = controller.session.document.topCamera ? controller.session.document.topCamera->getPosition() : vector3df{};
    return scene;
}

// The margin is wider than for a plain load because values pass through text with two or three
// decimals. Rounding xpos to 0.01 shifts it by up to 0.005, which is 0.001 of a scene unit after
// the division by five; an angle can be off by the full 0.005.
void ExpectRoundTripNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01f);
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f);
    EXPECT_NEAR(actual.Z, expected.Z, 0.01f);
}

class SceneTextRoundTripTest : public SceneTextLoadScene {
protected:
    // A member, so that it is in place before the test body runs and lasts until after the save.
    platform::ui::ScriptedUi ui;
};

// The starting scene is itself loaded from text, then saved, cleared and loaded from the saved
// file. Comparing the two snapshots, rather than the two texts, leaves the writer free in how it
// words a record.
TEST_F(SceneTextRoundTripTest, SavedSceneLoadsBackTheSame)
{
    WriteProductModel("chair.3ds");
    Load("GroupArray=组1"
         "!name=qv3dmesh&meshdata=vertex=0,0,0;10,0,0;10,0,10;0,0,10$normal=0,1,0;0,1,0;0,1,0;0,1,0"
         "$uv=0,0;1,0;1,1;0,1$face=0,1,2,0,2,3&file=地面1&width=10.00&length=10.00&zheight=0.00&xpos=-5.00"
         "&ypos=5.00&zpos=0.000&rot=-180.00&typeid=3&nodetype=1&NodeID=1&bounder=0,0;5,0;5,5&rname=客厅😀한"
         "!name=墙面1&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00&ypos=100.00&rot=-180.00&typeid=3"
         "&nodetype=3&NodeID=2"
         "!name=meshobj&qv2dname=椅子1&file=chair.3ds&width=25.00&length=10.00&zheight=500.00&xpos=-12.50"
         "&ypos=10.00&zpos=300.000&rot=-90.00&typeid=1&nodetype=0&NodeID=3&flip=1&groupid=0&ghead=1"
         "&info=PartsName=椅子,PartsID=7,pline=1,2,3"
         "!name=light&parent=2&NodeID=3&type=1&color=-1&Radius=10.00&zpos=100.00"
         "!name=light&type=1&color=-1&Radius=20.00&zpos=2500.00"
         "!name=camera&type=0&active=1&fov=1.00&ypos=-100.00&zpos=1500.00&zpost=1500.00"
         "!name=camera&type=1&active=0&fov=0.80&zpos=5000.00&ypost=10.00");
    const SceneSnapshot saved = Snapshot(controller);
    ASSERT_EQ(saved.nodes.size(), 3u);
    // The lights in the text's order: the chair's, made in the second pass, first.
    ASSERT_EQ(saved.lightParents, (std::vector<int>{2, -1}));

    folder.MakeFolder("\\qvd");
    const std::string path = folder.OnDisk("\\qvd\\scene.qv3d").string();
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    ASSERT_TRUE(bytes);
    // The file on disk is in GBK while the loader is given UTF-8, so the bytes are converted
    // before they are searched and loaded.
    const platform::text::Converted text = platform::text::GbkToUtf8(*bytes);
    ASSERT_TRUE(text.ok());
    EXPECT_NE(text.text.find("rname=客厅😀한"), std::string::npos);  // characters GBK lacks are kept

    // Without the clearing, the second load would add its nodes to the old ones and the positions
    // would no longer match.
    controller.ClearScene();
    ASSERT_TRUE(controller.session.document.nodeList.empty());
    Load(text.text);
    const SceneSnapshot loaded = Snapshot(controller);

    // Stops here on a different count, since the loop reads both lists with the same index.
    ASSERT_EQ(loaded.nodes.size(), saved.nodes.size());
    for (std::size_t i = 0; i < saved.nodes.size(); ++i) {
        SCOPED_TRACE(saved.nodes[i].baseName);
        const NodeSnapshot& a = saved.nodes[i];
        const NodeSnapshot& b = loaded.nodes[i];
        EXPECT_EQ(b.baseName, a.baseName);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.flip, a.flip);
        ExpectRoundTripNear(b.position, a.position);
        ExpectRoundTripNear(b.rotation, a.rotation);
        ExpectRoundTripNear(b.extent, a.extent);
        EXPECT_EQ(b.info, a.info);
        EXPECT_EQ(b.plan, a.plan);
        EXPECT_EQ(b.partsName, a.partsName);
    }
    EXPECT_EQ(loaded.groups, saved.groups);
    // Checks that the lights hang on the same nodes and also kept their order, although the
    // chair's light is made in a later pass than the free one.
    EXPECT_EQ(loaded.lightParents, saved.lightParents);
    ExpectRoundTripNear(loaded.mainEye, saved.mainEye);
    ExpectRoundTripNear(loaded.topEye, saved.topEye);
}

// A record written by hand with blanks round its keys, which the programs have always read, opens
// where it says and is saved with its values, not with the 0 of a key that was not found.
TEST_F(SceneTextRoundTripTest, KeysWrittenWithBlanksOpenAndSaveWithTheirValues)
{
    WriteProductModel("chair.3ds");
    Load("name=meshobj&file=chair.3ds& width = 25.00 &length=10.00&zheight=500.00& xpos = 100.00&ypos=10.00"
         "& zpos = 300.000&rot=-180.00&typeid=1& nodetype = 0&NodeID=3& qv2dname = 椅子1");
    // That the chair is listed at all shows that " width " was read, as a model without width is
    // not made.
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    irr::scene::ISceneNode* chair = controller.session.document.nodeList[0];
    // xpos 100 gives x -20, zpos 300 gives y 3 and ypos 10 gives z 2. A key missed because of its
    // blanks would leave 0 on x or y.
    ExpectRoundTripNear(chair->getPosition(), {-20.0f, 3.0f, 2.0f});
    EXPECT_EQ(quvavr::GetNodeText(chair, "Qv2dName"), "椅子1");

    folder.MakeFolder("\\qvd");
    const std::string path = folder.OnDisk("\\qvd\\blanks.qv3d").string();
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    // An unreadable file becomes an empty text, so the searches below fail and report it.
    const std::string text = platform::text::GbkToUtf8(platform::fs::ReadFile(path).value_or("")).text;
    // The "&" on both sides pins the key and the value exactly: neither blanks nor further digits
    // could slip in. The plan name is searched without them, so it may stand at either end of the
    // record.
    for (const char* pair : {"&width=25.00&", "&xpos=100.00&", "&zpos=300.000&", "qv2dname=椅子1"})
        EXPECT_NE(text.find(pair), std::string::npos) << pair << " in " << text;
}

}  // namespace
}  // namespace lib3d::test
