// A free light band is a flat glowing strip, counted into its name at each call, sharing the
// one fade picture.
#include "tests/lib3d/scene/models/ModelScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/rooms/LightBandNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

class LightBandNodesTest : public test::ModelScene {};

TEST_F(LightBandNodesTest, StripsAreNamedByTheCountAtEachCall)
{
    SceneBuild& target = Target();
    irr::video::ITexture* texture = nullptr;
    // The texture pointer starts null: the first call fills it and the second finds it filled,
    // which is how both strips come to show one picture.
    irr::scene::ISceneNode* first = AddLightBandNode(target, texture, 4, 0.5f, {1, 27, 2}, {0, 90, 0});
    irr::scene::ISceneNode* second = AddLightBandNode(target, texture, 2, 0.2f, {}, {});
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Each name takes the length of nodeList before its own strip is added, so the numbers are 0
    // and 1.
    EXPECT_STREQ(first->getName(), "灯带0");
    EXPECT_STREQ(second->getName(), "灯带1");
    EXPECT_EQ(nodeList, (std::vector<irr::scene::ISceneNode*>{first, second}));

    EXPECT_EQ(quvavr::GetNodeKind(first), NodeKindLightBand);
    EXPECT_EQ(first->getID(), 0);
    EXPECT_EQ(first->getPosition(), vector3df(1, 27, 2));
    EXPECT_EQ(first->getRotation(), vector3df(0, 90, 0));
    // The box is in the node's own space, so neither the position (1, 27, 2) nor the quarter turn
    // shows in it. Length 4 is centred on X, from -2 to 2, while width 0.5 runs from the origin to
    // Z = 0.5, so a strip turns about the middle of one long edge.
    const irr::core::aabbox3df box = first->getBoundingBox();
    EXPECT_EQ(box.MinEdge, vector3df(-2, 0, 0));
    EXPECT_EQ(box.MaxEdge, vector3df(2, 0, 0.5f));

    const quvavr::SMaterial& material = quvavr::NodeMaterials(first)[0];
    EXPECT_EQ(material.MaterialType, quvavr::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(material.EmissiveColor, irr::video::SColor(LightBandColour));
    EXPECT_EQ(material.DiffuseColor, irr::video::SColor(0x00FFFFFF));
    EXPECT_FALSE(material.CastShadow);
    EXPECT_TRUE(material.SelfIllumination);
    ASSERT_TRUE(material.Texture1);
    EXPECT_EQ(material.Texture1, texture);
    EXPECT_EQ(quvavr::NodeMaterials(second)[0].Texture1, texture);
    EXPECT_STREQ(texture->getName().getPath().c_str(), "LightDai");
}

}  // namespace
