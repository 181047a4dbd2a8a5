// Every node carries the system's fields: mesh nodes of ours in themselves, lights, cameras and
// other nodes in the side table of their scene, which the one removal path and the scene clear
// empty.
#include "TestMeshes.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <gtest/gtest.h>

namespace {

using namespace quvavr;
namespace scene = irr::scene;

class NodeFieldsTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine = CreateNullEngineDevice();
        ASSERT_TRUE(engine);
    }
    scene::ISceneManager& Scene() { return engine->Scene(); }
    std::unique_ptr<EngineDevice> engine;
};

TEST_F(NodeFieldsTest, EveryKindOfNodeKeepsItsFields)
{
    auto mesh = test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    std::vector<scene::ISceneNode*> nodes = {AddMeshNode(Scene(), mesh.get()), Scene().addLightSceneNode(),
                                             Scene().addCameraSceneNode(), Scene().addEmptySceneNode()};
    int kind = 1;
    for (scene::ISceneNode* node : nodes) {
        SCOPED_TRACE(kind);
        // A node that nobody gave a kind reads as kind 0 with empty texts.
        EXPECT_EQ(GetNodeKind(node), 0);
        EXPECT_EQ(GetNodeText(node, "Info"), "");
        EXPECT_EQ(GetNodeSelected(node), 0);

        SetNodeKind(node, kind);
        SetNodeFlip(node, 1);
        SetNodeSelected(node, 1);
        SetNodeSimplified(node, 1);
        SetNodeText(node, "Info", "SubType=4&PartsName=灯");
        SetNodeText(node, "Qv2dName", "客厅");
        EXPECT_EQ(GetNodeKind(node), kind);
        EXPECT_EQ(GetNodeFlip(node), 1);
        EXPECT_EQ(GetNodeSelected(node), 1);
        EXPECT_EQ(GetNodeSimplified(node), 1);
        EXPECT_EQ(GetNodeText(node, "Info"), "SubType=4&PartsName=灯");
        EXPECT_EQ(GetNodeText(node, "Qv2dName"), "客厅");
        EXPECT_EQ(GetNodeText(node, "PartsName"), "");
        ++kind;
    }
    EXPECT_EQ(GetNodeKind(nullptr), 0);
    EXPECT_EQ(GetNodeText(nullptr, "Info"), "");
    EXPECT_EQ(NodeMaterials(nodes[0]).size(), 1u);
    EXPECT_TRUE(NodeMaterials(nodes[1]).empty());
}

TEST_F(NodeFieldsTest, RemovalPathForgetsTheNodeAndItsDescendants)
{
    auto mesh = test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    MeshNode* lamp = AddMeshNode(Scene(), mesh.get());
    scene::ILightSceneNode* light = Scene().addLightSceneNode(lamp);
    scene::ISceneNode* other = Scene().addLightSceneNode();
    SetNodeKind(light, 11);
    SetNodeKind(other, 9);
    // Hold the light so that its fields can still be asked for after it has left the scene.
    const IrrPtr<scene::ISceneNode> held = IrrPtr<scene::ISceneNode>::Grab(light);

    engine->Extras().RemoveNode(lamp);
    EXPECT_EQ(engine->Extras().FindSideEntry(light), nullptr);
    EXPECT_EQ(GetNodeKind(light), 0);
    EXPECT_EQ(GetNodeKind(other), 9);

    engine->Extras().ClearScene();
    EXPECT_TRUE(Scene().getRootSceneNode()->getChildren().empty());
    scene::ISceneNode* fresh = Scene().addLightSceneNode();
    EXPECT_EQ(GetNodeKind(fresh), 0);
}

}  // namespace
