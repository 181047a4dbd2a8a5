// Node and camera services: hiding follows the materials (and the top view for ceilings), the
// bake display switch is undone by switching back, a camera turn keeps its distances, a
// parameter text places only listed non-structure nodes, and wall distances are measured
// against the nearest wall.
#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/view/WallDistances.h"
#include "lib3d/session/NodeSizing.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "tests/support/ControllerScene.h"

#include <ICameraSceneNode.h>
#include <IVideoDriver.h>

#include <cmath>
#include <numbers>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Runs session and controller calls on small scenes built in code, with expected numbers that can
// be worked out by hand. Each test makes its nodes through the ControllerScene helpers, lists them
// in the document where the call searches there, and reads the outcome back from the nodes.
// Parameter texts name a node by its engine handle, which IdText turns into digits. Lengths in
// those texts are millimetres, while the scene counts 100 mm as one unit. Later steps in a test
// start from the state the earlier ones left, so their order matters.
class CSceneControllerNodesTest : public test::ControllerScene {
protected:
    // Gives the node's handle value as decimal digits, the form that "nodeid=" and "parent="
    // expect.
    std::string IdText(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }
};

TEST_F(CSceneControllerNodesTest, HiddenNodes)
{
    quvavr::MeshNode* ceiling = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    EXPECT_FALSE(controller.session.IsNodeHidden(ceiling));
    // Hiding the node marks both of its materials, which is why clearing the flag on one of them
    // below is enough to show it again.
    controller.session.SetNodeHidden(ceiling, true);
    EXPECT_TRUE(controller.session.IsNodeHidden(ceiling));
    ceiling->Materials()[1].Hidden = false;
    EXPECT_FALSE(controller.session.IsNodeHidden(ceiling));  // hidden only when all its materials are
    EXPECT_TRUE(controller.session.IsNodeHidden(Scene().addLightSceneNode()));  // no materials

    // While the top camera looks, ceilings are hidden whatever their materials say.
    controller.session.document.topCamera = Scene().addCameraSceneNode();
    // Irrlicht makes a newly added camera the active one by default, so the top camera is already
    // looking here. One ceiling material is still visible, so only the top view can be hiding the
    // node.
    EXPECT_TRUE(controller.session.IsNodeHidden(ceiling));
    HideCeilingsInTopView = 0;
    EXPECT_FALSE(controller.session.IsNodeHidden(ceiling));
    // The switch is a global and goes back on before the camera changes. Otherwise the last check
    // would pass because of the switch and not because another camera looks.
    HideCeilingsInTopView = 1;
    Scene().setActiveCamera(Scene().addCameraSceneNode());
    EXPECT_FALSE(controller.session.IsNodeHidden(ceiling));
}

TEST_F(CSceneControllerNodesTest, BakeDisplaySwitchesOnAndBack)
{
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 4);
    controller.session.document.nodeList.push_back(node);
    // Reads and writes the node's own materials, so the types checked after each switch are the
    // live ones.
    auto m = node->Materials();
    irr::video::ITexture* bake = driver.addTexture({2, 2}, "bake.jpg");
    m[0].Texture1 = driver.addTexture({2, 2}, "maps\\oak.jpg");
    m[0].Texture2 = bake;                                      // a picture: light overlay
    m[1].Texture1 = driver.addTexture({2, 2}, "maps\\白色.jpg");
    m[1].Texture2 = bake;                                      // the white picture: plain bake
    m[2].MaterialType = quvavr::EMT_TRANSPARENT_ADD_COLOR;
    m[2].Texture2 = bake;
    m[3].Texture1 = m[0].Texture1;                             // no light map: never changed
    EXPECT_FALSE(controller.session.HasSwitchedMaterials());

    controller.session.SwitchMaterialTypes(true);
    EXPECT_EQ(m[0].MaterialType, quvavr::EMT_LIGHTMAP_M2);
    EXPECT_EQ(m[1].MaterialType, quvavr::EMT_LIGHTMAP_ADD);
    EXPECT_EQ(m[2].MaterialType, quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT);
    EXPECT_EQ(m[3].MaterialType, quvavr::EMT_SOLID);
    EXPECT_TRUE(controller.session.HasSwitchedMaterials());

    // Switching back has to return each material to its own former type: the third goes back to
    // its transparent type, not to solid like the first two.
    controller.session.SwitchMaterialTypes(false);
    EXPECT_EQ(m[0].MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(m[1].MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(m[2].MaterialType, quvavr::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(controller.session.HasSwitchedMaterials());
}

TEST_F(CSceneControllerNodesTest, OrbitTurnsTargetOrTopCameraKeepingDistances)
{
    // The target lies (3, 0, 4) from the eye, a distance of 5. A full turn must bring it back to
    // the same place within rounding, with the eye not moving at all.
    irr::scene::ICameraSceneNode* main = Scene().addCameraSceneNode(nullptr, {1, 2, 3}, {4, 2, 7});
    controller.OrbitCamera(main, 0, static_cast<float>(2 * std::numbers::pi));
    EXPECT_EQ(main->getPosition(), vector3df(1, 2, 3));
    EXPECT_TRUE(main->getTarget().equals({4, 2, 7}, 1e-4f));
    controller.OrbitCamera(main, 0, static_cast<float>(std::numbers::pi / 2));
    EXPECT_TRUE(main->getTarget().equals({-3, 2, 6}, 1e-4f));  // (3, 4) about the eye turns to (-4, 3)

    // For the document's top camera the roles swap: the eye circles the target. Its offset in x
    // and z is (0, 5), which a quarter turn takes to (-5, 0), while the height of 10 stays.
    irr::scene::ICameraSceneNode* top = Scene().addCameraSceneNode(nullptr, {0, 10, 5}, {0, 0, 0});
    controller.session.document.topCamera = top;
    controller.OrbitCamera(top, 0, static_cast<float>(std::numbers::pi / 2));
    EXPECT_TRUE(top->getPosition().equals({-5, 10, 0}, 1e-4f));
    EXPECT_EQ(top->getTarget(), vector3df(0, 0, 0));
    // The target is the origin, so the length of the position is the distance from eye to target,
    // about 11.18.
    const float before = top->getPosition().getLength();
    // A second argument of 1 tilts instead of turning about the vertical. At an unchanged
    // distance, a greater height means that the eye has swung closer to straight above the target.
    controller.OrbitCamera(top, 1, 0.2f);
    EXPECT_NEAR(top->getPosition().getLength(), before, 1e-4);
    EXPECT_GT(top->getPosition().Y, 10.0f);
}

TEST_F(CSceneControllerNodesTest, PlaceNodeFromParams)
{
    quvavr::MeshNode* model = AddBox({0, 0, 0}, {2, 1, 4});
    model->setPosition({1, 2, 3});
    controller.session.document.nodeList.push_back(model);
    const std::string id = IdText(model);

    // The fraction is dropped, 12 mm become 0.12 units, and x changes sign, which gives -0.12.
    // Values that the text does not name keep their place, here y and z.
    PlaceNodeFromParams(controller.session, "nodeid=" + id + "&xpos=12.7");  // whole millimetres only
    EXPECT_EQ(model->getPosition(), vector3df(-0.12f, 2, 3));
    // The text's z is the height and its y is the depth: zpos=250 becomes y 2.5 and ypos=-100
    // becomes z -1. Only x is mirrored.
    PlaceNodeFromParams(controller.session, "nodeid=" + id + "&zpos=250&ypos=-100&width=100&length=200");
    EXPECT_EQ(model->getPosition(), vector3df(-0.12f, 2.5f, -1));
    EXPECT_EQ(model->getScale(), vector3df(1, 1, 1));  // no size without all three values
    // Each size is divided by the box's own extent: width 1 / 2 = 0.5 in x, height 3 / 1 = 3 in y
    // and length 2 / 4 = 0.5 in z.
    PlaceNodeFromParams(controller.session, "nodeid=" + id + "&width=100&length=200&height=300");
    EXPECT_EQ(model->getScale(), vector3df(0.5f, 3, 0.5f));

    quvavr::MeshNode* wall = AddWall(3);
    // Had the wall been moved, its x would now be -5. The unlisted box below is held to the same
    // check.
    PlaceNodeFromParams(controller.session, "nodeid=" + IdText(wall) + "&xpos=500");
    EXPECT_EQ(wall->getPosition(), vector3df(0, 0, 0));
    quvavr::MeshNode* unlisted = AddBox();
    PlaceNodeFromParams(controller.session, "nodeid=" + IdText(unlisted) + "&xpos=500");
    EXPECT_EQ(unlisted->getPosition(), vector3df(0, 0, 0));
    // An empty id and one that names no node are passed over without touching the listed model.
    PlaceNodeFromParams(controller.session, "nodeid=&xpos=500");
    PlaceNodeFromParams(controller.session, "nodeid=999&xpos=500");
    EXPECT_EQ(model->getPosition(), vector3df(-0.12f, 2.5f, -1));
}

TEST_F(CSceneControllerNodesTest, NodeSizeSkipsExcludedBuffers)
{
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {2, 2, 2});
    // The scale is the wanted size over the box's size: 4 / 2 = 2 and 1 / 2 = 0.5. A wanted size
    // of 0 does not flatten the node, and that axis stays at 1.
    SetNodeSize(*node, {4, 1, 0});
    EXPECT_EQ(node->getScale(), vector3df(2, 0.5f, 1));
    quvavr::SetNodeText(node, "Info", "PartsName=x&excludes=0");  // no buffer left: the box is 2 across
    // The node is already scaled, yet the same size gives the same scale. The size is therefore
    // measured on the unscaled mesh; measured as shown it would be 4 / 4 = 1 in x.
    SetNodeSize(*node, {4, 1, 0});
    EXPECT_EQ(node->getScale(), vector3df(2, 0.5f, 1));
    // Excluding a buffer number that the box does not have leaves its size at 2, so 1 / 2 = 0.5 on
    // each axis.
    quvavr::SetNodeText(node, "Info", "excludes=1");
    SetNodeSize(*node, {1, 1, 1});
    EXPECT_EQ(node->getScale(), vector3df(0.5f, 0.5f, 0.5f));
}

TEST_F(CSceneControllerNodesTest, WallDistancesFromACamera)
{
    AddWall(3);
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1.5f, 0}, {0, 1.5f, 5});
    std::array<float, 3> distances = {-1, -1, -1};
    std::array<float, 3> angles = {-1, -1, -1};
    // The wall is 3 away and the reach is only 2. Failure must leave both arrays as the caller
    // filled them, which the -1 values make visible.
    EXPECT_FALSE(MeasureWallDistances(controller.session, camera, 2, distances, angles));
    EXPECT_EQ(distances, (std::array<float, 3>{-1, -1, -1}));
    EXPECT_EQ(angles, (std::array<float, 3>{-1, -1, -1}));

    ASSERT_TRUE(MeasureWallDistances(controller.session, camera, 5, distances, angles));
    // Only x and z count: 2 * 2 + 3 * 3 = 13. With the height difference of 1.5 included it would
    // be the root of 15.25.
    EXPECT_NEAR(distances[0], std::sqrt(13.0f), 1e-4);  // to (-2, 0, 3)
    EXPECT_NEAR(distances[1], std::sqrt(13.0f), 1e-4);  // to (2, 3, 3)
    // The camera stands 1.5 above the wall's foot and 1.5 below its top.
    EXPECT_NEAR(distances[2], 1.5f, 1e-5);
    EXPECT_NEAR(angles[0], 180.0f, 1e-2);  // looking straight at the wall, against its normal
    EXPECT_EQ(angles[1], -1.0f);           // not written
    EXPECT_NEAR(angles[2], 0.0f, 1e-4);
}

TEST_F(CSceneControllerNodesTest, LightBandOfAParent)
{
    quvavr::MeshNode* ceiling = AddBox();
    quvavr::MeshNode* other = AddBox();
    quvavr::MeshNode* band = AddBox();
    quvavr::SetNodeKind(band, NodeKindLightBand);
    quvavr::SetNodeText(band, "Info", "depth=100&parent=" + IdText(ceiling));
    // The plain box comes first in the list, so the search has to pass over a node that names no
    // parent.
    controller.session.document.nodeList = {other, band};
    // The lookup runs from the parent to the band: given the ceiling, it returns the listed light
    // band whose Info text carries the ceiling's id.
    EXPECT_EQ(controller.session.FindParentNode(ceiling), band);
    EXPECT_EQ(controller.session.FindParentNode(other), nullptr);
    EXPECT_EQ(controller.session.FindParentNode(nullptr), nullptr);
    controller.Engine()->Extras().RemoveNode(ceiling);
    EXPECT_EQ(controller.session.FindParentNode(ceiling), nullptr);  // a gone parent's id names nothing
}

}  // namespace
