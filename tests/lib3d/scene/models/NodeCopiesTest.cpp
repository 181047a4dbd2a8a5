// A copy of a listed node looks like it (mesh, placement, texts, kind, flip, materials) and
// carries a copy of its light; nodes outside the node list are not copied.
#include "ModelScene.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/NodeCopies.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;
using irr::scene::ISceneNode;

class NodeCopiesTest : public test::ModelScene {};

TEST_F(NodeCopiesTest, CopyLooksLikeTheNodeAndCarriesItsLight)
{
    // The last argument asks for two materials, so that the copy of a material other than the
    // first can be checked.
    quvavr::MeshNode* lamp = AddBox({0, 0, 0}, {1, 2, 1}, 2);
    lamp->setName("C:\\lib\\台灯.3ds");
    lamp->setID(1);
    lamp->setPosition({1, 2, 3});
    lamp->setRotation({0, 45, 0});
    lamp->setScale({2, 2, 2});
    quvavr::SetNodeKind(lamp, NodeKindModel);
    quvavr::SetNodeFlip(lamp, 1);
    quvavr::SetNodeText(lamp, "Info", "PartsName=台灯&PSTypeName=灯具");
    quvavr::SetNodeText(lamp, "PartsName", "台灯");
    // Changes the node's material after it was made, so a copy that took fresh materials from the
    // shared mesh would not match.
    lamp->Materials()[1].DiffuseColor = 0x00123456;
    lamp->Materials()[1].MaterialName = "灯罩";
    // Only listed nodes can be copied, so this has to come before the clone.
    nodeList.push_back(lamp);
    AddLightNode(Scene(), lights, lamp, {0, 3, 0}, irr::video::SColorf(1, 0.5f, 0, 1), 6, "台灯");
    // Set straight in the record, beyond what AddLightNode takes, to show that the copy gets the
    // whole record and not just the place, colour and radius.
    lights[0].record.Type = 2;
    lights[0].record.Phi = 2.0f;
    lights[0].record.Direction = {1, 0, 0};
    lights[0].record.OutSide = 1;

    SceneBuild& target = Target();
    ISceneNode* copy = CloneSceneNode(target, lamp);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, lamp);
    EXPECT_EQ(nodeList.back(), copy);
    // The mesh is shared, not duplicated; what belongs to the node itself is copied.
    EXPECT_EQ(quvavr::AsMeshNode(copy)->getMesh(), lamp->getMesh());
    EXPECT_EQ(copy->getID(), 1);
    EXPECT_EQ(copy->getParent(), &Root());
    EXPECT_EQ(copy->getPosition(), vector3df(1, 2, 3));
    EXPECT_EQ(copy->getRotation(), vector3df(0, 45, 0));
    EXPECT_EQ(copy->getScale(), vector3df(2, 2, 2));
    EXPECT_STREQ(copy->getName(), lamp->getName());
    EXPECT_EQ(quvavr::GetNodeText(copy, "Info"), "PartsName=台灯&PSTypeName=灯具");
    EXPECT_EQ(quvavr::GetNodeText(copy, "PartsName"), "台灯");
    EXPECT_EQ(quvavr::GetNodeFlip(copy), 1);
    ASSERT_EQ(quvavr::NodeMaterials(copy).size(), 2u);
    EXPECT_EQ(quvavr::NodeMaterials(copy)[1], lamp->Materials()[1]);

    ASSERT_EQ(lights.size(), 2u);
    const SceneLight* light = LightOf(copy);
    // The new light hangs under the copy, so each of the two lamps has its own entry.
    ASSERT_TRUE(light);
    EXPECT_EQ(light->name, "台灯");
    // The place is relative to the parent, so it carries over unchanged.
    EXPECT_EQ(light->node->getPosition(), vector3df(0, 3, 0));
    EXPECT_EQ(light->record.Type, 2);
    EXPECT_FLOAT_EQ(light->record.Phi, 2.0f);
    EXPECT_EQ(light->record.Direction, vector3df(1, 0, 0));
    EXPECT_EQ(light->record.OutSide, 1);
    EXPECT_FLOAT_EQ(light->record.Radius, 6.0f);
    EXPECT_FLOAT_EQ(light->record.DiffuseColor.g, 0.5f);
}

TEST_F(NodeCopiesTest, OnlyListedMeshNodesAreCopied)
{
    SceneBuild& target = Target();
    ISceneNode* unlisted = AddBox();
    // A mesh node, but not in the list.
    EXPECT_EQ(CloneSceneNode(target, unlisted), nullptr);
    EXPECT_EQ(CloneSceneNode(target, nullptr), nullptr);
    // The opposite case: listed, but without a mesh to copy.
    ISceneNode* empty = Scene().addEmptySceneNode();
    nodeList.push_back(empty);
    EXPECT_EQ(CloneSceneNode(target, empty), nullptr);
    // The refused copies added nothing; the one entry is the empty node pushed above.
    EXPECT_EQ(nodeList.size(), 1u);

    // Once listed, the node refused above can be copied, so the missing entry was the only
    // obstacle.
    nodeList.push_back(unlisted);
    ISceneNode* copy = CloneSceneNode(target, unlisted);
    ASSERT_TRUE(copy);
    // The original has no light, so the copy gets none either.
    EXPECT_EQ(LightOf(copy), nullptr);
    EXPECT_TRUE(lights.empty());
}

}  // namespace
