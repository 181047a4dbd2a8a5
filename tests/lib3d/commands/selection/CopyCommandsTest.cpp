// Copy in place, mirror, and the property panel's values for a model, a light band and a camera.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/commands/selection/Undo.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <cmath>

namespace {

using namespace lib3d;
using irr::core::vector3df;

using CopyCommandsTest = test::CommandScene;

// The command selects what it made, so running it twice copies the copy: the box and two copies
// make three listed nodes, and the selection mark moves on to the newest. The second undo entry
// names the handle of the second copy, not that of its source.
TEST_F(CopyCommandsTest, EachCopyBecomesTheSelectionWithACreateEntry)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1}, "sofa.3ds");
    box->setPosition({2, 0, 3});
    controller.session.SetSelectedNode(box);
    EXPECT_TRUE(Run(protocol::CommandCopyInPlace));
    irr::scene::ISceneNode* first = controller.session.selection.node;
    EXPECT_TRUE(Run(protocol::CommandCopyInPlace));
    irr::scene::ISceneNode* second = controller.session.selection.node;
    ASSERT_EQ(controller.session.document.nodeList.size(), 3u);
    EXPECT_NE(first, box);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->getPosition().equals({2, 0, 3}));
    EXPECT_EQ(quvavr::GetNodeSelected(box), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(first), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(second), 1);
    ASSERT_EQ(controller.session.undo.texts.size(), 2u);
    EXPECT_EQ(controller.session.undo.texts[1], "command=Create&filename=sofa.3ds&handle=" + IdOf(second));
    EXPECT_EQ(LastMessage(), "物体已在原位复制。");
    EXPECT_EQ(scripted.Records().back().message.caption, "提示");

    // Undoing a Create entry takes the node out of the list again, from three back to two.
    UndoLastOperation(controller.session);  // the copy goes again
    EXPECT_EQ(controller.session.document.nodeList.size(), 2u);

    // A refused copy still counts as a handled command: Run gives true and the refusal is told in
    // a message.
    controller.session.SetSelectedNode(AddWall(5));
    EXPECT_TRUE(Run(protocol::CommandCopyInPlace));
    EXPECT_EQ(LastMessage(), "不能复制墙面、地面或顶面。");
}

TEST_F(CopyCommandsTest, MirrorTwiceRestoresTheFlip)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(box);
    // The flip is toggled, 0 to 1 and back to 0, so the second run depends on the value the first
    // one left.
    EXPECT_TRUE(Run(protocol::CommandMirror));
    EXPECT_EQ(quvavr::GetNodeFlip(box), 1);
    EXPECT_TRUE(Run(protocol::CommandMirror));
    EXPECT_EQ(quvavr::GetNodeFlip(box), 0);
}

// Mirroring turns z 1..3 into -3..-1. Negating the two corners alone would put the minimum at -1
// and the maximum at -3, an inverted box, so the edges have to be ordered again.
TEST_F(CopyCommandsTest, MirroredMeshKeepsATrueBox)
{
    quvavr::MeshNode* box = AddModel({0, 0, 1}, {1, 1, 3});
    // With nothing selected this run must leave the mesh alone: a mirror applied here as well
    // would bring the box back to z 1..3 and fail the checks below.
    EXPECT_TRUE(Run(protocol::CommandMirrorMesh));
    EXPECT_EQ(LastMessage(), "请先选择物体。");
    controller.session.SetSelectedNode(box);
    EXPECT_TRUE(Run(protocol::CommandMirrorMesh));
    EXPECT_TRUE(box->getBoundingBox().MinEdge.equals({0, 0, -3}));
    EXPECT_TRUE(box->getBoundingBox().MaxEdge.equals({1, 1, -1}));
}

TEST_F(CopyCommandsTest, PanelValuesPlaceSizeAndTurnAModel)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(box);
    // A hundred panel units make one scene unit, x is negated, and y and z change places: xpos
    // 1000 gives X -10, ypos 200 gives Z 2, zpos 50 gives Y 0.5. The panel's zrot turns about the
    // scene's y with an offset of 180, so 0 gives 180.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "zrot=0&xpos=1000&ypos=200&zpos=50"));
    EXPECT_FLOAT_EQ(box->getRotation().Y, 180);
    EXPECT_TRUE(box->getPosition().equals({-10, 0.5f, 2}));

    // Only width and length: the size stays, the other keys still count.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "width=300&length=400&yrot=15&xrot=20"));
    // The unit box measures 100 along each axis and stays so, because the height is missing. yrot
    // reaches Z with its sign kept, xrot reaches X negated.
    EXPECT_TRUE(GetNodeSize(*box).equals({100, 100, 100}));
    EXPECT_FLOAT_EQ(box->getRotation().Z, 15);
    EXPECT_FLOAT_EQ(box->getRotation().X, -20);

    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "width=300&length=400&height=500"));
    EXPECT_TRUE(GetNodeSize(*box).equals({300, 400, 500}, 1e-3f));

    // The first of a multi-selection stands in for a missing selection.
    controller.session.selection.node = nullptr;
    controller.session.selection.nodes = {box};
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "xpos=-500"));
    EXPECT_FLOAT_EQ(box->getPosition().X, 5);
}

TEST_F(CopyCommandsTest, LightBandTakesOnlyItsHeight)
{
    quvavr::MeshNode* band = AddModel({0, 0, 0}, {4, 2, 1});
    quvavr::SetNodeKind(band, NodeKindLightBand);
    quvavr::SetNodeText(band, "Info", "parent=3");
    controller.session.SetSelectedNode(band);
    // A light band accepts a height without the other two sizes, which a model does not. Height 50
    // is 0.5 scene units on a mesh 2 high, so Y is scaled by 0.25 while width and length leave X
    // at 1.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "height=50&width=900&length=900"));
    EXPECT_FLOAT_EQ(band->getScale().Y * 2, 0.5f);
    EXPECT_FLOAT_EQ(band->getScale().X, 1);
}

TEST_F(CopyCommandsTest, CameraTakesPlaceTargetAndFocalLength)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1, 0}, {0, 1, 5}, -1, false);
    quvavr::SetNodeKind(camera, NodeKindCamera);
    quvavr::SetNodeText(camera, "Info", "Name=相机1&Focal=50&Height=18");
    // A known starting value, so that an untouched field of view can be told from a computed one.
    camera->setFOV(1.0f);
    controller.session.selection.node = camera;

    // A focal length of 0 keeps the field of view.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "focal=0"));
    EXPECT_FLOAT_EQ(camera->getFOV(), 1.0f);
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "xpos=100&ypos=200&zpos=150&tx=300&ty=400&tz=120&focal=35"));
    EXPECT_TRUE(camera->getPosition().equals({-1, 1.5f, 2}));
    EXPECT_TRUE(camera->getTarget().equals({-3, 1.2f, 4}));
    // In radians, 2 * atan(18 / 35) is about 0.95.
    EXPECT_FLOAT_EQ(camera->getFOV(), static_cast<float>(2 * std::atan(18.0 / 35.0)));
    // Focal is replaced within the text; the keys around it keep their values and their order.
    EXPECT_EQ(quvavr::GetNodeText(camera, "Info"), "Name=相机1&Focal=35&Height=18");

    quvavr::SetNodeText(camera, "Info", "");  // a camera without Info is left alone
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "xpos=900"));
    // X is still the -1 set above; xpos=900 would have made it -9.
    EXPECT_FLOAT_EQ(camera->getPosition().X, -1);
}

TEST_F(CopyCommandsTest, PanelValuesMoveAGroupAndTurnADoorAboutItsCentre)
{
    quvavr::MeshNode* head = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* member = AddModel({0, 0, 0}, {1, 1, 1});
    member->setPosition({2, 0, 0});
    GroupNodes(controller.session.document, std::vector<irr::scene::ISceneNode*>{head, member}, "组");
    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 1u);
    controller.session.SetSelectedNode(member);
    // The values count for the selected member and the group follows. xpos -500 takes it from X 2
    // to 5, and zrot -90 gives 180 - 90 = 90 about y.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "xpos=-500&zrot=-90"));
    // The member lands on x 5, the head keeps its offset; the pair turns about the member.
    EXPECT_TRUE(member->getPosition().equals({5, 0, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(member->getRotation().Y, 90);
    EXPECT_FLOAT_EQ(head->getRotation().Y, 90);
    EXPECT_NEAR(head->getPosition().getDistanceFrom(member->getPosition()), 2.0f, 1e-4f);

    quvavr::MeshNode* door = AddModel({0, 0, 0}, {2, 2, 0.1f}, "平开门.3ds");
    // The transformed box is built from the absolute transform, which Irrlicht refreshes on an
    // update and not in setRotation, so an update comes before both readings of the centre.
    door->updateAbsolutePosition();
    const vector3df centre = door->getTransformedBoundingBox().getCenter();
    controller.session.SetSelectedNode(door);
    // The door's origin is a corner of its box, so a plain turn would swing the centre (1, 1,
    // 0.05) away. Its position has to change along with the rotation to hold the centre still.
    EXPECT_TRUE(Run(protocol::CommandPlaceFromParams, "zrot=-90"));
    EXPECT_FLOAT_EQ(door->getRotation().Y, 90);
    door->updateAbsolutePosition();
    EXPECT_TRUE(door->getTransformedBoundingBox().getCenter().equals(centre, 1e-4f));
}

}  // namespace
