// The selection properties text: each branch's exact text in the plan's millimetres, the type
// rule, the baked-scene material keys, and the description kept for undo.
#include "lib3d/commands/reports/SelectionInfo.h"
#include "lib3d/scene/SceneNodeKind.h"

#include "lib3d/scene/SceneLights.h"
#include "tests/support/ControllerScene.h"

#include <string>

namespace lib3d::test {
namespace {

// Checks the text that describes a selected node, and the hook that posts it to the host. AddModel
// lists a model box with fixed placement, and the tests then change its kind, Info, lists or scene
// mode to reach one branch at a time. Most tests call SelectionInfoText directly; the last goes
// through the session's hook, which also stores a description for undo. Placement and Id supply
// the parts of the expected text that do not depend on the branch.
class SelectionInfoTest : public ControllerScene {
protected:
    // A listed model box of 1 x 2 x 3 scene units (x, y, z) at (1, 0.5, 2), turned 90 degrees.
    quvavr::MeshNode* AddModel(const char* name, const char* info = "")
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 2, 3});
        node->setName(name);
        quvavr::SetNodeKind(node, NodeKindModel);
        node->setPosition({1.0f, 0.5f, 2.0f});
        node->setRotation({0.0f, 90.0f, 0.0f});
        quvavr::SetNodeText(node, "Info", info);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // The NodeID in the text is the engine's handle, known only at run time, and not the id set
    // with setID.
    std::string Id(irr::scene::ISceneNode* node) const
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // Lengths go by 100 on every axis here. Scene y becomes plan z, scene z becomes plan y, and x
    // changes sign: (1, 0.5, 2) gives xpos -100, ypos 200 and zpos 50. The turn of 90 about the
    // scene's y axis is zrot -90.
    static constexpr const char* Placement =
        "&width=100&length=300&height=200&zpos=50&xpos=-100&ypos=200&zrot=-90&xrot=0&yrot=0";
};

TEST_F(SelectionInfoTest, PlainObjectIsNamedByItsFileBaseName)
{
    irr::scene::ISceneNode* node = AddModel("C:\\models\\沙发.3ds");
    EXPECT_EQ(SelectionInfoText(controller.session, node),
              std::string("ObjName=沙发") + Placement + "&nodetype=0&NodeID=" + Id(node));
}

TEST_F(SelectionInfoTest, CatalogueObjectKeepsItsInfoAndFillsAnEmptyPartsName)
{
    struct Case {
        const char* info;
        const char* start;
    };
    // An empty PartsName is filled with the file's base name, a missing one is appended, and one
    // with a value stays, wherever it stands in the text. The Info text comes first and is joined
    // to ObjName by a double "&".
    const Case cases[] = {
        {"Name=椅&PartsName=", "Name=椅&PartsName=椅子"},
        {"Name=椅", "Name=椅&PartsName=椅子"},
        {"PartsName=P1&Name=椅", "PartsName=P1&Name=椅"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        irr::scene::ISceneNode* node = AddModel("\\models\\椅子.3ds", c.info);
        EXPECT_EQ(SelectionInfoText(controller.session, node),
                  std::string(c.start) + "&&ObjName=椅子" + Placement + "&nodetype=0&NodeID=" + Id(node));
    }
}

TEST_F(SelectionInfoTest, StructureFaceWithInfoCarriesFaceName)
{
    quvavr::MeshNode* floor = AddModel("地面1", "Name=地板");
    quvavr::SetNodeKind(floor, NodeKindFloor);
    // Being in the structure list as well is what makes this node a face of the room. Its
    // PartsName and FaceName both come from the node's name.
    controller.session.document.structureList.push_back(floor);
    const std::string text = SelectionInfoText(controller.session, floor);
    EXPECT_TRUE(text.starts_with("Name=地板&PartsName=地面1&FaceName=地面1&&ObjName=地面1&width=")) << text;
}

TEST_F(SelectionInfoTest, TypeRuleLampThenCeilingThenKind)
{
    quvavr::MeshNode* lamp = AddModel("lamp.3ds", "Name=灯");
    quvavr::SetNodeKind(lamp, NodeKindModel);
    quvavr::IrrPtr<irr::scene::ILightSceneNode> light(Scene().addLightSceneNode(lamp));
    // Irrlicht leaves the reference to a new light with its parent node, so the list's pointer
    // needs one of its own to release.
    light->grab();
    controller.session.document.lights.push_back(SceneLight{std::move(light), "lamp", {}});
    quvavr::MeshNode* ceiling = AddModel("吊顶灯槽.3ds", "Name=顶");
    quvavr::SetNodeKind(ceiling, NodeKindModel);
    // An Info text does not make a surrounding ceiling a catalogue object.
    quvavr::MeshNode* surround = AddModel("环绕吊顶", "Name=顶");
    quvavr::MeshNode* band = AddModel("band", "parent=1");
    quvavr::SetNodeKind(band, NodeKindLightBand);

    // Three of these nodes keep the model kind, which alone would give nodetype 0. A listed light
    // on the node gives 10 and a ceiling name gives 2, so both go before the kind. The band shows
    // its own kind, 11, and its Info does not appear at the start.
    EXPECT_NE(SelectionInfoText(controller.session, lamp).find("&nodetype=10&NodeID="), std::string::npos);
    EXPECT_NE(SelectionInfoText(controller.session, ceiling).find("&nodetype=2&NodeID="), std::string::npos);
    EXPECT_TRUE(SelectionInfoText(controller.session, surround).starts_with("ObjName=环绕吊顶&width="));
    EXPECT_TRUE(SelectionInfoText(controller.session, band).starts_with("ObjName=band&width="));
    EXPECT_NE(SelectionInfoText(controller.session, band).find("&nodetype=11&"), std::string::npos);
}

TEST_F(SelectionInfoTest, BakedSceneAddsMaterialKeysBeforeNodeId)
{
    quvavr::MeshNode* node = AddModel("tile.3ds", "Name=砖");
    quvavr::SMaterial& material = quvavr::NodeMaterials(node).front();
    material.TextureRotation = 45.0f;
    material.TextureOffsetU = 0.25f;
    material.TextureOffsetV = -0.5f;
    const std::string tail = "&bmprot=45&offsetx=25&offsety=-50&NodeID=" + Id(node);
    // Run before the scene mode changes, to show that the material keys are absent outside mode 8.
    EXPECT_EQ(SelectionInfoText(controller.session, node).find("&bmprot="), std::string::npos);
    // In this mode the first material's rotation is written as it is and its offsets times 100:
    // 0.25 becomes 25 and -0.5 becomes -50.
    controller.session.document.sceneMode = 8;
    EXPECT_TRUE(SelectionInfoText(controller.session, node).ends_with(tail)) << SelectionInfoText(controller.session, node);
}

TEST_F(SelectionInfoTest, CameraReportsPositionTargetAndName)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {1, 1.5f, -2}, {3, 1, 4});
    camera->setName("相机1");
    quvavr::SetNodeKind(camera, NodeKindCamera);
    // Irrlicht does not tie a camera's target to its rotation unless asked, so the target stays at
    // (3, 1, 4) and is reported as tx -300, ty 400 and tz 100. The turn of 30 is reported as -150,
    // unlike a model's, which only changes sign.
    camera->setRotation({0, 30, 0});
    EXPECT_EQ(SelectionInfoText(controller.session, camera),
              "CameraName=相机1&zpos=150&xpos=-100&ypos=-200&tz=100&tx=-300&ty=400&zrot=-150&nodetype=9");
    // A CameraName in Info takes the place of the node's name at the start of the text.
    quvavr::SetNodeText(camera, "Info", "CameraName=看台");
    EXPECT_TRUE(SelectionInfoText(controller.session, camera).starts_with("CameraName=看台&zpos=150&"));
}

TEST_F(SelectionInfoTest, SelectionHookPostsAndKeepsTheDescriptionForUndo)
{
    irr::scene::ISceneNode* model = AddModel("model.3ds");
    controller.session.selectionInfo(model);
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, SelectionInfoText(controller.session, model));
    // For a listed model the hook also stores DescribeNode's text, which differs in purpose from
    // the posted one and is kept in the drag state.
    EXPECT_EQ(controller.drag.dragStartText, controller.session.DescribeNode(model));

    // Structure, unlisted, id -1 and kind 4 nodes post but keep the previous description.
    quvavr::MeshNode* wall = AddWall(5.0f);
    quvavr::MeshNode* loose = AddBox();
    quvavr::MeshNode* noId = AddModel("x.3ds");
    noId->setID(-1);
    quvavr::MeshNode* kind4 = AddModel("y.3ds");
    quvavr::SetNodeKind(kind4, NodeKindOpening);
    // The casts give the braced list a single element type. The posted text must follow each node,
    // while the stored description must still be that of the first model.
    for (irr::scene::ISceneNode* node : {static_cast<irr::scene::ISceneNode*>(wall),
                                         static_cast<irr::scene::ISceneNode*>(loose),
                                         static_cast<irr::scene::ISceneNode*>(noId),
                                         static_cast<irr::scene::ISceneNode*>(kind4)}) {
        controller.session.selectionInfo(node);
        EXPECT_EQ(controller.session.hostChannel.hostCommandText, SelectionInfoText(controller.session, node));
        EXPECT_EQ(controller.drag.dragStartText, controller.session.DescribeNode(model));
    }
    // Clearing the selection posts an empty text, so the host does not keep the last node's
    // properties.
    controller.session.selectionInfo(nullptr);
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");
}

}  // namespace
}  // namespace lib3d::test
