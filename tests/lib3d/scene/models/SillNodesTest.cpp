// A sill stands under its opening at the opening's height, as wide and deep as the opening
// (200 mm more each way for windows), named and kinded as a sill and listed.
#include "ModelScene.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/SillNodes.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;
using irr::scene::ISceneNode;

class SillNodesTest : public test::ModelScene {
protected:
    // An opening 1200 mm wide (x) and 240 mm deep (z).
    ISceneNode* AddOpening(const char* name)
    {
        ISceneNode* opening = AddBox({-6, 0, -1.2f}, {6, 20, 1.2f});
        opening->setName(name);
        opening->setPosition({3, 9, 4});
        opening->setRotation({0, 30, 0});
        nodeList.push_back(opening);
        return opening;
    }

    static vector3df Extent(ISceneNode* node) { return node->getBoundingBox().getExtent(); }
};

TEST_F(SillNodesTest, WindowSillIsWiderAndDeeperAndStandsAtTheWindow)
{
    ISceneNode* window = AddOpening("\\objects\\平开窗.3ds");
    SceneBuild& target = Target();
    ISceneNode* sill = AddSillForOpening(target, *window, 0.3f);
    ASSERT_TRUE(sill);
    EXPECT_TRUE(Extent(sill).equals(vector3df(14, 0.3f, 4.4f)));
    EXPECT_EQ(sill->getPosition(), vector3df(3, 9, 4));
    EXPECT_EQ(sill->getRotation(), vector3df(0, 30, 0));
    // The mesh starts at the node's origin, so the sill's foot is the window's height.
    EXPECT_FLOAT_EQ(sill->getBoundingBox().MinEdge.Y, 0.0f);
    EXPECT_EQ(quvavr::GetNodeKind(sill), NodeKindSill);
    EXPECT_EQ(sill->getID(), -1);
    EXPECT_STREQ(sill->getName(), "门槛1");
    EXPECT_EQ(nodeList.back(), sill);
    EXPECT_EQ(test::MeshColourOf(sill), 0xCCCCCCu);
}

TEST_F(SillNodesTest, UnnamedOpeningIsNamedByItsPartName)
{
    ISceneNode* door = AddOpening("");
    quvavr::SetNodeText(door, "PartsName", "入户门");
    ISceneNode* window = AddOpening("");
    quvavr::SetNodeText(window, "PartsName", "窗");
    SceneBuild& target = Target();
    ISceneNode* doorSill = AddSillForOpening(target, *door, 0.2f);
    ISceneNode* windowSill = AddSillForOpening(target, *window, 0.2f);
    EXPECT_TRUE(Extent(doorSill).equals(vector3df(12, 0.2f, 2.4f)));
    EXPECT_TRUE(Extent(windowSill).equals(vector3df(14, 0.2f, 4.4f)));
    EXPECT_STREQ(doorSill->getName(), "门槛2");
    EXPECT_STREQ(windowSill->getName(), "门槛3");
}

}  // namespace
