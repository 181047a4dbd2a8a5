// A node described as text and rebuilt from it comes back with the same name, kind, placement,
// size, materials and attributes; a lamp comes back with its light; a description whose mesh is
// unknown rebuilds nothing. The union box of no nodes is the unit cube around the origin.
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/LightNodes.h"
#include "tests/support/ControllerScene.h"

#include <cmath>
#include <limits>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Passes boxes through DescribeNode and RebuildNodeFromDescription and compares what comes back
// with what went in, both as text and as live nodes. The tests build a listed box, give it a name,
// kind, transform and texts, describe it, then rebuild from that text, sometimes after editing it.
// A rebuild reports its result only through the session's node list, so the list's length is taken
// just before the call and handed to Rebuilt afterwards. Lamps are also followed into the
// document's light list, and a last test covers the union box on its own.
class NodeDescriptionTest : public test::ControllerScene {
protected:
    // The default box is 2 wide, 2 high and 1 deep and stands on y = 0, which makes scaled sizes
    // easy to work out by hand. The node goes to the end of the list, so a count taken after this
    // call already includes it.
    quvavr::MeshNode* AddListedBox(vector3df min = {-1, 0, -0.5f}, vector3df max = {1, 2, 0.5f})
    {
        quvavr::MeshNode* node = AddBox(min, max, 2);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // The node that the last rebuild added.
    irr::scene::ISceneNode* Rebuilt(std::size_t countBefore) const
    {
        // Demands growth by exactly one: a rebuild that added nothing, or more than one node,
        // gives null here instead of an unrelated last node.
        return controller.session.document.nodeList.size() == countBefore + 1 ? controller.session.document.nodeList.back() : nullptr;
    }
};

TEST_F(NodeDescriptionTest, DescribedNodeRebuildsTheSame)
{
    quvavr::MeshNode* node = AddListedBox();
    node->setName("C:\\models\\沙发.3ds");
    quvavr::SetNodeKind(node, NodeKindModel);
    node->setPosition({3.25f, 1.5f, -2.75f});
    node->setRotation({0, 30, 0});
    node->setScale({1.5f, 1, 2});
    node->Materials()[0].DiffuseColor = irr::video::SColor(0x00336699);
    // Opaque materials keep no alpha in their diffuse colour (it is the opacity of transparent ones).
    node->Materials()[1].DiffuseColor = irr::video::SColor(0x00FFFFFF);
    node->Materials()[1].MaterialName = "布艺";
    node->Materials()[1].Shininess = 12.5f;
    // The attribute's key is Qv2dName but the description spells the pair qv2dname, so the later
    // comparison by attribute key also covers the way back.
    quvavr::SetNodeText(node, "Qv2dName", "sofa1");
    quvavr::SetNodeText(node, "VemoNum", "7");
    quvavr::SetNodeText(node, "Info", "PSTypeName=沙发&PartsName=三人位&W=2000");
    quvavr::SetNodeText(node, "PartsName", "三人位");
    node->updateAbsolutePosition();

    const std::string text = controller.session.DescribeNode(node);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. The NodeID value is left out because it differs from node to node.
    EXPECT_EQ(text.rfind("filename=C:\\models\\沙发.3ds&NodeID=", 0), 0u) << text;
    // Plan values are scene units times 5 and heights times 100, with the axes rearranged: X 3.25
    // gives xpos -16.25 (sign flipped), Z -2.75 gives ypos -13.75, Y 1.5 gives zpos 150. The turn
    // of 30 is written as -150. Width is 2 * 1.5 * 5 = 15, length 1 * 2 * 5 = 10, height 2 * 100 =
    // 200. Inside info the ampersands become commas, since an ampersand separates the
    // description's own pairs.
    EXPECT_NE(text.find("&NodeType=0&qv2dname=sofa1&VemoNum=7&xpos=-16.250000&ypos=-13.750000&zpos=150.000000"
                        "&rot=-150.000000&width=15.000000&length=10.000000&height=200.000000"
                        "&info=PSTypeName=沙发,PartsName=三人位,W=2000&smaterial=2,0;"),
              std::string::npos)
        << text;

    const std::size_t before = controller.session.document.nodeList.size();
    controller.session.RebuildNodeFromDescription(text);
    irr::scene::ISceneNode* copy = Rebuilt(before);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getName(), node->getName());
    EXPECT_EQ(quvavr::GetNodeKind(copy), NodeKindModel);
    // Placement has been through decimal text and a change of units, so it is compared within a
    // tolerance, not bit for bit.
    EXPECT_TRUE(copy->getPosition().equals(node->getPosition(), 1e-5f));
    EXPECT_NEAR(copy->getRotation().Y, 30.0f, 1e-4f);
    EXPECT_TRUE(GetNodeSize(*copy).equals(GetNodeSize(*node), 1e-3f));
    EXPECT_EQ(NodeMaterialSummary(copy), NodeMaterialSummary(node));
    // Info must equal the original with its ampersands, so the rebuild has to turn the commas
    // back.
    for (const char* key : {"Qv2dName", "VemoNum", "Info", "PartsName"})
        EXPECT_EQ(quvavr::GetNodeText(copy, key), quvavr::GetNodeText(node, key)) << key;
    // The copy is a node of its own, with an identity of its own, on the same mesh.
    EXPECT_NE(GetRecordValue("NodeID", controller.session.DescribeNode(copy)), GetRecordValue("NodeID", text));
    EXPECT_EQ(GetRecordValue("MeshAddr", controller.session.DescribeNode(copy)), GetRecordValue("MeshAddr", text));
    EXPECT_TRUE(controller.session.document.lights.empty());
}

TEST_F(NodeDescriptionTest, PairsWithoutValuesAreLeftOut)
{
    quvavr::MeshNode* node = AddListedBox();
    const std::string text = controller.session.DescribeNode(node);
    for (const char* key : {"qv2dname=", "VemoNum=", "&info="})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    // NodeType followed directly by xpos shows that the optional pairs between them vanish whole,
    // separator included.
    EXPECT_NE(text.find("&NodeType=0&xpos="), std::string::npos) << text;
}

TEST_F(NodeDescriptionTest, UnknownMeshRebuildsNothing)
{
    quvavr::MeshNode* node = AddListedBox();
    const std::string text = controller.session.DescribeNode(node);
    const std::string meshPair = "&MeshAddr=" + GetRecordValue("MeshAddr", text);
    const std::size_t at = text.find(meshPair);
    // Stops the test here if the pair is not found verbatim, as replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // Three ways to have no usable mesh: an empty value, a number that belongs to no mesh, and no
    // pair at all.
    for (const std::string& replacement : {std::string("&MeshAddr="), std::string("&MeshAddr=999999"), std::string()}) {
        SCOPED_TRACE(replacement);
        std::string changed = text;
        changed.replace(at, meshPair.size(), replacement);
        const std::size_t before = controller.session.document.nodeList.size();
        controller.session.RebuildNodeFromDescription(changed);
        EXPECT_EQ(controller.session.document.nodeList.size(), before);
    }
}

TEST_F(NodeDescriptionTest, LampsComeBackWithTheirLight)
{
    const struct {
        const char* type;
        const char* file;
        float lightY;  // in the lamp's own space, before its y scale
        float radius;
        irr::s32 lightType;
        float phi;
    } cases[] = {
        {"吊灯", "C:\\lamps\\吊灯.3ds", -12.0f, 10.0f, 1, 1.5f},
        {"吊灯", "C:\\lamps\\吸顶灯1.3ds", -10.0f, 10.0f, 1, 1.5f},
        {"落地灯", "C:\\lamps\\a.3ds", 16.0f, 16.0f, 2, static_cast<float>(ScenePi * 0.75)},
        {"筒灯", "C:\\lamps\\b.3ds", 0.0f, 15.0f, 2, static_cast<float>(ScenePi * 0.5)},
    };
    for (const auto& lamp : cases) {
        SCOPED_TRACE(lamp.file);
        controller.session.document.lights.clear();
        // Each pass needs a fresh main light of radius 10: the pendant rows bring it down to 0,
        // and the later rows expect to find 10.
        controller.session.document.mainLight = AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 25, 0},
                                            irr::video::SColorf(1, 1, 1, 1), 10.0f, "主光源");
        // A cube of side 1 makes the size equal the scale, so a y scale of 16 is a lamp 16 units
        // high.
        quvavr::MeshNode* node = AddListedBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
        node->setName(lamp.file);
        node->setScale({1, 16, 1});  // 1600 mm high
        quvavr::SetNodeText(node, "Info", std::string("PSTypeName=") + lamp.type);

        const std::size_t before = controller.session.document.nodeList.size();
        controller.session.RebuildNodeFromDescription(controller.session.DescribeNode(node));
        irr::scene::ISceneNode* copy = Rebuilt(before);
        ASSERT_NE(copy, nullptr);
        irr::scene::ILightSceneNode* light = FindLightOfNode(controller.session.document.lights, copy);
        ASSERT_NE(light, nullptr);
        // Multiplying by the scale undoes the lamp's stretch: under a y scale of 16, a light at
        // -0.75 gives -12.
        EXPECT_NEAR(light->getPosition().Y * copy->getScale().Y, lamp.lightY, 1e-3f);
        const SceneLight* entry = FindSceneLight(controller.session.document.lights, light);
        EXPECT_EQ(entry->record.Radius, lamp.radius);
        EXPECT_EQ(entry->record.Type, lamp.lightType);
        EXPECT_NEAR(entry->record.Phi, lamp.phi, 1e-5f);
        EXPECT_EQ(entry->name, GetFileBaseName(lamp.file));
        // Only a pendant lamp puts out the room's own light.
        const float roomRadius = FindSceneLight(controller.session.document.lights, controller.session.document.mainLight)->record.Radius;
        EXPECT_EQ(roomRadius, std::string(lamp.type) == "吊灯" ? 0.0f : 10.0f);
    }
}

TEST_F(NodeDescriptionTest, BoundingBoxOfNodes)
{
    const auto empty = GetNodesBoundingBox({});
    EXPECT_EQ(empty.MinEdge, vector3df(-1, -1, -1));
    EXPECT_EQ(empty.MaxEdge, vector3df(1, 1, 1));

    quvavr::MeshNode* a = AddListedBox({2, 0, 2}, {3, 1, 3});
    quvavr::MeshNode* b = AddListedBox({-4, 0.5f, 5}, {-3, 4, 6});
    b->setPosition({0, 1, 0});
    b->updateAbsolutePosition();
    // A node thrown to infinity or to no place at all leaves the scene's bounds as they were.
    quvavr::MeshNode* far = AddListedBox({0, 0, 0}, {1, 1, 1});
    far->setPosition({0, -std::numeric_limits<float>::infinity(), 0});
    far->updateAbsolutePosition();
    quvavr::MeshNode* lost = AddListedBox({0, 0, 0}, {1, 1, 1});
    lost->setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    lost->updateAbsolutePosition();
    // The unusable nodes stand first and between the good ones, so neither the start of the union
    // nor a later step may take them in.
    const std::vector<irr::scene::ISceneNode*> nodes{far, a, lost, b};
    const auto box = GetNodesBoundingBox(nodes);
    // b counts where it stands after its move up by 1, from y 1.5 to 5. Joined with a, which spans
    // y 0 to 1, that gives 0 to 5; x runs from b's -4 to a's 3, and z from a's 2 to b's 6.
    EXPECT_EQ(box.MinEdge, vector3df(-4, 0, 2));
    EXPECT_EQ(box.MaxEdge, vector3df(3, 5, 6));
}

}  // namespace
