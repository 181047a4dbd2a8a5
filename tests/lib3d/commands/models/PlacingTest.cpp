// Models brought into the scene: a palette drop sized, raised and turned, taken back by undo;
// lamps and their lights; catalogue products (the pending report first, group files, the model
// fallback, material texts); placeholders taken over; in-place replacement; the wire outline file.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/GroupXml.h"
#include "lib3d/scene/models/LightNodes.h"
#include "platform/fs/Files.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <cmath>
#include <numbers>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

class PlacingTest : public test::CommandScene {
protected:
    // The light hanging on the node, or null.
    const SceneLight* LightOf(const irr::scene::ISceneNode* node) const
    {
        for (const SceneLight& light : controller.session.document.lights) {
            if (light.node && light.node->getParent() == node)
                return &light;
        }
        return nullptr;
    }

    // Needs a non-empty list. When a command adds nothing this gives an earlier node, so tests
    // that could be fooled check the list size or compare the node first.
    irr::scene::ISceneNode* Newest() const { return controller.session.document.nodeList.back(); }
};

TEST_F(PlacingTest, DropIsSizedRaisedTurnedAndUndone)
{
    const std::string chair = WriteBoxModel("models/chair.3ds");
    // Plan lengths come in steps of 20 mm and heights in mm: 30 x 20 = 600, 20 x 20 = 400, and 800
    // as it is. A scene unit is 100 mm, so zpos1=100 goes with the y of 1 below.
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + chair + "&width1=30&length1=20&zheight1=800&zpos1=100"));
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    irr::scene::ISceneNode* node = Newest();
    EXPECT_TRUE(GetNodeSize(*node).equals({600, 400, 800}, 0.01f));
    EXPECT_FLOAT_EQ(node->getRotation().Y, 180);
    // Nothing under the cursor: on the cursor ray, sqrt(600^2 + 400^2) x 0.01 + 20 from the camera.
    const float distance = std::sqrt(600.0f * 600.0f + 400.0f * 400.0f) * 0.01f + 20.0f;
    // 721.1 x 0.01 + 20 is about 27.21, so from the camera at z = -10 the model lands at about z =
    // 17.21.
    EXPECT_TRUE(node->getPosition().equals({0, 1, -10 + distance}, 1e-3f));
    EXPECT_EQ(controller.session.selection.node, node);
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, node);
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    EXPECT_EQ(controller.session.undo.texts[0], "command=Create&filename=" + std::string(node->getName()) + "&handle=" + IdOf(node));

    // Undo has to drop the pending pointer together with the model, or the next report would reach
    // for a node no longer in the scene.
    EXPECT_TRUE(Run(protocol::CommandUndo));
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, nullptr);

    // A file the lookup does not find makes nothing and says nothing.
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + Folder() + "/none.3ds&width1=30"));
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(scripted.Records().empty());
}

TEST_F(PlacingTest, NewModelsGetWireOutlinesInTheModelModes)
{
    // Mode 0 builds no outline, 4 and 5 do. The lookup goes by mesh, and a file of its own for
    // each mode keeps a mesh from an earlier round from answering for this one.
    for (const int mode : {0, 4, 5}) {
        SCOPED_TRACE(mode);
        controller.session.document.sceneMode = mode;
        const std::string model = WriteBoxModel("models/chair" + std::to_string(mode) + ".3ds");
        EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + model));
        auto* node = dynamic_cast<quvavr::MeshNode*>(Newest());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(controller.session.document.outlines.FindMeshOutline(node->getMesh()) != nullptr, mode != 0);
    }
}

TEST_F(PlacingTest, ModelFilePickedInTheOpenDialog)
{
    const std::string chair = WriteBoxModel("models/chair.3ds");
    // A cancelled dialog still counts as handled: the command returns true and adds nothing.
    // Without a text the built-in filter is used; a text given with the command takes its place.
    scripted.CancelFileDialog();
    EXPECT_TRUE(Run(protocol::CommandOpenModelFile));
    EXPECT_EQ(scripted.Records().back().file.filter, "三维模型 |*.3ds;*.x;*.c3d;*.z3d|所有文件(*.*)|*.*|");
    EXPECT_TRUE(controller.session.document.nodeList.empty());

    scripted.AnswerFileDialog(chair);
    EXPECT_TRUE(Run(protocol::CommandOpenModelFile, "椅子|*.3ds|"));
    EXPECT_EQ(scripted.Records().back().file.filter, "椅子|*.3ds|");
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    EXPECT_EQ(quvavr::GetNodeText(Newest(), "Info"), "PartsID=-1");
    EXPECT_EQ(controller.session.selection.node, Newest());
}

TEST_F(PlacingTest, DropOnAWallStandsAgainstItsFace)
{
    AddWall(5);  // its face at z = 5, facing -z
    RefreshCamera();
    const std::string chair = WriteBoxModel("models/chair.3ds");
    // A length of 10 is 10 x 20 = 200 mm, or 2 units. With the face at z = 5 the centre stands
    // half of that in front, at 5 - 1 = 4.
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + chair + "&width1=10&length1=10&zheight1=500"));
    irr::scene::ISceneNode* node = Newest();
    // Half its depth (200 mm) in front of the face.
    EXPECT_NEAR(node->getPosition().Z, 4.0f, 1e-3f);
    EXPECT_NEAR(node->getPosition().X, 0.0f, 1e-3f);
}

TEST_F(PlacingTest, LampsGetTheirLights)
{
    const float height = 5;  // zheight1=500
    // The light hangs on the lamp node, whose y scale is 5, so offsets in units are divided by 5:
    // the ceiling lamp's -10 / 5 = -2 lies 10 units down. The downlight's -0.1 is already local,
    // 0.5 units down. The last lamp has a file name that tells nothing; its info text decides the
    // kind.
    const struct {
        const char* file;
        const char* info;
        float lightY;  // in the lamp's own space (y scale 5)
        float radius;
        float phi;
        bool roomLightsOff;  // a floor lamp adds its light to the room's
    } lamps[] = {
        {"吸顶灯.3ds", "", -10 / height, 10, 0.75f * 3.14159f, true},
        {"落地灯.3ds", "", height / height, 5, 0.75f * 3.14159f, false},
        {"吊灯.3ds", "", -12 / height, 12, 0.75f * 3.14159f, true},
        {"台灯.3ds", "", height / height, height, 0.75f * 3.14159f, false},
        {"筒灯.3ds", "", -0.1f, 15, 0.5f * 3.14159f, false},
        {"grille.3ds", "&info=PartsName=格栅灯,PSTypeName=格栅灯", -0.1f, 15, static_cast<float>(160 / 57.29577951308232),
         false},
    };
    for (const auto& lamp : lamps) {
        SCOPED_TRACE(lamp.file);
        // ClearScene comes first in each round, so the frame counter and the room light are added
        // anew. The room light must be there before the drop, since it is the drop that may switch
        // it off.
        controller.ClearScene();
        AddFrameCounter();
        irr::scene::ILightSceneNode* room =
            AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 3, 0}, {1, 1, 1, 1}, 50, "room");
        const std::string path = WriteBoxModel(std::string("lamps/") + lamp.file);
        EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + path + "&width1=10&length1=10&zheight1=500" + lamp.info));
        irr::scene::ISceneNode* node = Newest();
        const SceneLight* light = LightOf(node);
        ASSERT_NE(light, nullptr);
        EXPECT_NEAR(light->node->getPosition().Y, lamp.lightY, 1e-4f);
        EXPECT_FLOAT_EQ(light->record.Radius, lamp.radius);
        EXPECT_EQ(light->record.Type, 2);
        EXPECT_NEAR(light->record.Phi, lamp.phi, 1e-5f);
        EXPECT_EQ(controller.session.document.lights.Find(room)->record.Off, lamp.roomLightsOff ? 1 : 0);
        EXPECT_EQ(quvavr::NodeMaterials(node)[0].CastShadow, Contains(lamp.file, "筒灯") || Contains(lamp.info, "格栅灯"));
    }
}

// A lamp of the ceiling let go over a floor or a table hangs from the ceiling over that point, as
// the plan places it, its light below the mount in the room; with no ceiling over it, at the
// record's mount height. Let go on the ceiling it stays there; a table lamp stands where it lands.
// A pendant dropped on the floor had stood there with its light 1.2 m under the floor.
TEST_F(PlacingTest, ALampOfTheCeilingHangsFromTheCeilingOverWhereItIsLetGo)
{
    // Light heights follow from the mount: the pendant's hangs 12 below it (28 - 12 = 16, under
    // the product 26 - 12 = 14), the ceiling lamp's 10 (28 - 10 = 18), the downlight's 0.1 (27.9 -
    // 0.1 = 27.8). The table lamp's is at its top, 0 + 5. Without a ceiling, zpos1=2800 gives the
    // mount of 28.
    const struct {
        const char* name;
        const char* file;
        const char* record;
        vector3df eye, target;  // the cursor is at the view's centre
        bool ceiling;           // the room's ceiling at 28 over the floor
        bool table;             // a table 7.5 high under a ceiling product whose underside is at 26
        float mount;            // where the lamp's origin ends
        float light;            // the world height of its light
    } drops[] = {
        {"pendant on the floor", "吊灯.3ds", "&zheight1=1250&zpos1=2800", {0, 16, -10}, {0, 0, 0}, true, false, 28, 16},
        {"pendant on the floor, no ceiling", "吊灯.3ds", "&zheight1=1250&zpos1=2800", {0, 16, -10}, {0, 0, 0}, false,
         false, 28, 16},
        {"pendant on a table", "吊灯.3ds", "&zheight1=1250&zpos1=2800", {0, 16, -10}, {0, 0, 0}, true, true, 26, 14},
        {"ceiling lamp on the floor", "x.3ds", "&zheight1=200&info=PartsName=圆吸顶灯,PSTypeName=吸顶灯", {0, 16, -10},
         {0, 0, 0}, true, false, 28, 18},
        {"downlight on the floor", "筒灯.3ds", "&zheight1=100", {0, 16, -10}, {0, 0, 0}, true, false, 27.9f, 27.8f},
        {"pendant on the ceiling", "吊灯.3ds", "&zheight1=1250&zpos1=2800", {0, 10, -10}, {0, 28, 0}, true, false, 28, 16},
        {"table lamp on the floor", "台灯.3ds", "&zheight1=500", {0, 16, -10}, {0, 0, 0}, true, false, 0, 5},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        controller.ClearScene();
        AddFrameCounter();
        // The cursor ray comes from the camera, so each round sets a new one as both the main and
        // the active camera and refreshes it before the drop.
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, drop.eye, drop.target);
        controller.session.document.mainCamera = camera;
        Scene().setActiveCamera(camera);
        RefreshCamera();
        controller.session.document.structureList.push_back(AddFloor(0, -5, 5));
        // The ceiling is part of the structure list and carries the ceiling kind; the box is flat,
        // so its underside is at 28 exactly. The table and the ceiling product are ordinary
        // models, named by file.
        if (drop.ceiling) {
            quvavr::MeshNode* ceiling = AddModel({-5, 28, -5}, {5, 28, 5}, "顶面1");
            quvavr::SetNodeKind(ceiling, NodeKindCeiling);
            controller.session.document.structureList.push_back(ceiling);
        }
        // The view falls 16 units over 10, so at the table's front, z = -2, it is at 16 - 12.8 =
        // 3.2, below the top of 7.5: the cursor hits the table's side, not the floor. The product
        // at 26 lies under the ceiling at 28, so the lamp meets the product.
        if (drop.table) {
            AddModel({-2, 0, -2}, {2, 7.5f, 2}, "桌.3ds");
            AddModel({-5, 26, -5}, {5, 26.2f, 5}, "吊顶.3ds");
        }
        // A lamp of the ceiling hangs below its origin; a table lamp stands on it.
        const bool hangs = drop.mount > 0;
        // The boxes are 1 high, above or below the origin. A mount above 0 tells the hanging rows
        // apart, as the table lamp is the one row with a mount of 0; a new row for a lamp standing
        // higher would need another test.
        const std::string path = WriteBoxModel(std::string("lamps/") + drop.file, {-0.5f, hangs ? -1.0f : 0, -0.5f},
                                               {0.5f, hangs ? 0 : 1.0f, 0.5f});
        EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + path + "&width1=10&length1=10" + drop.record));
        irr::scene::ISceneNode* node = Newest();
        // Irrlicht works out a child's absolute position from its parent's stored one, so the lamp
        // is updated before its light.
        node->updateAbsolutePosition();
        EXPECT_NEAR(node->getPosition().Y, drop.mount, 1e-3f);
        const SceneLight* light = LightOf(node);
        ASSERT_NE(light, nullptr);
        light->node->updateAbsolutePosition();
        EXPECT_NEAR(light->node->getAbsolutePosition().Y, drop.light, 1e-3f);
    }
}

TEST_F(PlacingTest, ProductReportsThePendingModelFirstAndFallsBackToTheSn)
{
    quvavr::MeshNode* previous = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::SetNodeText(previous, "Qv2dName", "P0");
    controller.session.hostChannel.pendingTransformNode = previous;
    EXPECT_TRUE(Run(protocol::CommandAddProduct, "info=SubType=3"));  // other kinds do nothing
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, nullptr);
    ASSERT_FALSE(hostTexts.empty());
    EXPECT_TRUE(hostTexts.back().starts_with("event:command=Transform&qv2dname=P0&"));

    // No file found: "\models\" + sn + ".3ds", taken untested; it is there.
    const std::string model = WriteBoxModel("models/abc.3ds");
    quvavr::MeshNode* painted = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::NodeMaterials(painted)[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    const std::string materials = NodeMaterialSummary(painted);
    ASSERT_EQ(FirstNumberInList(materials), 1);
    EXPECT_TRUE(Run(protocol::CommandAddProduct, "name=x&file=nothing&sn=abc&info=SubType=0&smaterial=" + materials));
    irr::scene::ISceneNode* node = Newest();
    // Had the command placed nothing, Newest would be the painted node itself and the colour
    // checks would pass on their own source.
    ASSERT_NE(node, painted);
    EXPECT_TRUE(LowerAscii(node->getName()).ends_with("\\models\\abc.3ds"));
    irr::video::SColor colour = quvavr::NodeMaterials(node)[0].DiffuseColor;
    EXPECT_EQ(colour.getRed(), 10u);
    EXPECT_EQ(colour.getBlue(), 30u);
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, node);

    // A material text for two slots is not applied to a one-slot model.
    EXPECT_TRUE(Run(protocol::CommandAddProduct, "name=x&file=nothing&sn=abc&info=SubType=0&smaterial=2,0;" + materials.substr(4)));
    // The first four characters hold the slot count, so they are cut and replaced by "2,0;". The
    // rest still asks for red 10, which must not arrive.
    EXPECT_NE(quvavr::NodeMaterials(Newest())[0].DiffuseColor.getRed(), 10u);

    // An sn that would leave the models folder finds nothing.
    const std::size_t count = controller.session.document.nodeList.size();
    // Resolved as a path, ..\models\abc leads back to the very file placed above, so an unchanged
    // count shows that the text was refused, not that the file was lacking.
    EXPECT_TRUE(Run(protocol::CommandAddProduct, "name=x&file=nothing&sn=..\\models\\abc&info=SubType=0"));
    EXPECT_EQ(controller.session.document.nodeList.size(), count);
}

TEST_F(PlacingTest, ProductWithAGroupFilePlacesTheGroup)
{
    WriteBoxModel("product/models/seat.3ds");
    GroupFileRecord group;
    group.groupname = "套装";
    for (int i = 0; i < 2; ++i) {
        GroupObjectRecord object;
        object.name = "座" + std::to_string(i);
        object.modelfile = "seat.3ds";
        object.width = object.length = object.height = 100;
        object.position = {-300.0 * i, 0, 0};
        group.objects.push_back(object);
    }
    // The group file is named by PartsNumber and sits in the product's models folder. It goes
    // before file=seat.3ds, which alone would give one node, not two.
    ASSERT_TRUE(WriteGroupXml(group, Folder() + "/product/models/G1.grp"));
    EXPECT_TRUE(Run(protocol::CommandAddProduct, "name=x&file=seat.3ds&info=SubType=0,PartsNumber=G1,PartsName=套装"));
    ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 1u);
    irr::scene::ISceneNode* first = controller.session.document.nodeList[0];
    irr::scene::ISceneNode* second = controller.session.document.nodeList[1];
    EXPECT_EQ(quvavr::GetNodeText(first, "PartsName"), "套装");
    // The pair keeps its 3 units apart after the move and the turn by 180.
    EXPECT_NEAR(first->getPosition().getDistanceFrom(second->getPosition()), 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(first->getRotation().Y, 180);
    EXPECT_FLOAT_EQ(second->getRotation().Y, 180);
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, nullptr);
}

TEST_F(PlacingTest, PlaceholderStandsInUntilTheModelTakesItsPlace)
{
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, "IconNumber=77&width=10&length=10&zheight=400&info=PartsName=柜"));
    // IconNumber serves as the node's id, the key by which the later model finds its placeholder.
    // The cube hangs under the root and stays out of nodeList, so Newest and the list counts do
    // not see it.
    irr::scene::ISceneNode* cube = FindRootChildById(*Scene().getRootSceneNode(), 77);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(quvavr::GetNodeKind(cube), NodeKindDownloadPlaceholder);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, cube));
    EXPECT_EQ(quvavr::GetNodeText(cube, "Info"), "PartsName=柜");
    EXPECT_NEAR(cube->getPosition().Y, 2.0f, 1e-4f);  // its bottom on the height 0
    // The cube's origin is its centre, the model's is at its bottom: at 4 units high, a cube at y
    // = 2 gives way to a model at y = 0. The model also takes the cube's turn of 90 instead of the
    // usual 180.
    cube->setPosition({3, 2, 4});
    cube->setRotation({0, 90, 0});
    cube->updateAbsolutePosition();

    const std::string model = WriteBoxModel("models/cabinet.3ds");
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + model + "&IconNumber=77&width1=10&length1=10&zheight1=400"));
    irr::scene::ISceneNode* node = Newest();
    EXPECT_TRUE(node->getPosition().equals({3, 0, 4}, 1e-4f));
    EXPECT_FLOAT_EQ(node->getRotation().Y, 90);
    EXPECT_EQ(FindRootChildById(*Scene().getRootSceneNode(), 77), nullptr);

    // With a plan place: the bottom stands at zpos.
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, "IconNumber=78&width=10&length=10&zheight=400&xpos=10&ypos=20&zpos=100&file=a\\b.3ds"));
    cube = FindRootChildById(*Scene().getRootSceneNode(), 78);
    ASSERT_NE(cube, nullptr);
    // 10 x 20 mm is 2 units with the sign of x turned, 20 x 20 mm is 4 along z, and y is the
    // bottom at 1 plus half the height of 4, 1 + 2 = 3.
    EXPECT_TRUE(cube->getPosition().equals({-2, 3, 4}, 1e-4f));
    EXPECT_STREQ(cube->getName(), "b");
}

TEST_F(PlacingTest, ReplacementKeepsThePlaceAndReportsTheOldPlanName)
{
    const std::string newModel = WriteBoxModel("models/new.3ds");
    quvavr::MeshNode* old = AddModel({-1, 0, -1}, {1, 2, 1}, "old.3ds");
    old->setPosition({1, 0, 2});
    old->setRotation({0, 30, 0});
    quvavr::SetNodeText(old, "Qv2dName", "Q1");
    controller.session.SetSelectedNode(old);
    // Only a width is sent, so the size of the old model, 2 units or 200 mm a side, is kept as a
    // whole. The new node takes the plan name from the command; the host is told to delete the old
    // one by its own name, Q1.
    EXPECT_TRUE(Run(protocol::CommandReplaceSelection, "file=" + newModel + "&width=10&qv2dname=N2"));
    EXPECT_FALSE(Listed(controller.session.document.nodeList, old));
    irr::scene::ISceneNode* node = Newest();
    EXPECT_TRUE(GetNodeSize(*node).equals({200, 200, 200}, 1e-3f));  // partial sizes keep the old size
    EXPECT_TRUE(node->getPosition().equals({1, 0, 2}));
    EXPECT_FLOAT_EQ(node->getRotation().Y, 30);
    EXPECT_EQ(quvavr::GetNodeText(node, "Qv2dName"), "N2");
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, node);
    EXPECT_EQ(hostTexts.back(), "event:command=Delete&qv2dname=Q1");
}

TEST_F(PlacingTest, OutlineFileHoldsTwelveBytesAPoint)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1}, "box.3ds");
    controller.session.SetSelectedNode(box);
    const std::string path = Folder() + "/box.wir";
    scripted.AnswerFileDialog(path);
    EXPECT_TRUE(Run(protocol::CommandSaveOutline));
    EXPECT_EQ(scripted.Records().front().file.defaultExt, "wir");
    const auto size = platform::fs::FileSize(path);
    ASSERT_TRUE(size);
    EXPECT_GT(*size, 0u);
    // There is no header: the size must divide by 12 and equal 12 times the number of points read
    // back, so nothing trails the points.
    EXPECT_EQ(*size % 12, 0u);
    const auto points = ReadWirFile(path);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->size() * 12, *size);
}

TEST_F(PlacingTest, DropReplacesTheSelectionAfterAYes)
{
    const std::string model = WriteBoxModel("models/new.3ds");
    quvavr::MeshNode* old = AddModel({-1, 0, -1}, {1, 1, 1}, "D:\\m\\old.3ds");
    old->setPosition({2, 0, 2});
    controller.session.SetSelectedNode(old);
    // The question comes up with this option on and a model selected. Answered No, the drop still
    // adds its model, giving two; the question names the old file without folder and extension.
    controller.session.options.dropOption5016 = 1;

    scripted.AnswerMessageBox(ui::Answer::No);  // both stay
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + model));
    EXPECT_EQ(LastMessage(), "是否替换物体:old?");
    EXPECT_EQ(controller.session.document.nodeList.size(), 2u);
    controller.session.UnregisterNode(Newest());  // else the next drop hits it: a hit model is the target

    // A drop selects what it placed, so the old model is selected again for the second question.
    controller.session.SetSelectedNode(old);
    scripted.AnswerMessageBox(ui::Answer::Yes);
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + model));
    EXPECT_FALSE(Listed(controller.session.document.nodeList, old));
    EXPECT_TRUE(Newest()->getPosition().equals({2, 0, 2}));
    EXPECT_TRUE(controller.session.undo.texts.back().starts_with("command=Delete&filename=D:\\m\\old.3ds&"));

    // A locked virtual-display scene offers no replacement.
    controller.session.settings.sceneType = 3;
    controller.session.document.sceneMode = 0;
    irr::scene::ISceneNode* target = Newest();
    controller.session.SetSelectedNode(target);
    scripted.ClearRecords();
    // No answer is queued: LastMessage being empty shows that the question was not asked, and the
    // selected target stays.
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + model));
    EXPECT_TRUE(Listed(controller.session.document.nodeList, target));
    EXPECT_EQ(LastMessage(), "");
}

TEST_F(PlacingTest, ModelUnderACeilingProductMeetsItsUnderside)
{
    quvavr::MeshNode* ceiling = AddModel({-50, 0, -50}, {50, 0.2f, 50}, "吊顶.3ds");
    ceiling->setPosition({0, 28, 0});
    ceiling->setRotation({0, 30, 0});
    ceiling->updateAbsolutePosition();
    const std::string lamp = WriteBoxModel("models/lamp.3ds");
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + lamp + "&width1=5&length1=5&zheight1=100"));
    irr::scene::ISceneNode* node = Newest();
    node->updateAbsolutePosition();
    // 100 mm is 1 unit, so the lamp hangs from 28 down to 27. It takes the product's turn of 30 in
    // place of the usual 180.
    EXPECT_NEAR(node->getTransformedBoundingBox().MaxEdge.Y, 28.0f, 1e-4f);
    EXPECT_FLOAT_EQ(node->getRotation().Y, 30);

    controller.session.options.autoAlign = 0;  // off: it stays on the floor
    EXPECT_TRUE(Run(protocol::CommandDropModel, "file1=" + lamp + "&width1=5&length1=5&zheight1=100"));
    EXPECT_NEAR(Newest()->getPosition().Y, 0.0f, 1e-4f);
}

TEST_F(PlacingTest, PlaceholderShowsTheDownloadPicture)
{
    std::filesystem::create_directories(std::filesystem::path(Folder()) / "media");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(QString::fromStdString(Folder() + "/media/download.jpg"), "JPG"));
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, "IconNumber=5"));
    irr::scene::ISceneNode* cube = FindRootChildById(*Scene().getRootSceneNode(), 5);
    ASSERT_NE(cube, nullptr);
    EXPECT_NE(cube->getMaterial(0).getTexture(0), nullptr);
    EXPECT_EQ(cube->getMaterial(0).EmissiveColor.color & 0xFFFFFFu, 0x969696u);
}

TEST_F(PlacingTest, GoodsKeysGoIntoTheInfoOfTheNamedNode)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::SetNodeText(box, "Info", "PartsName=柜&GoodsSpecsPrice=1");
    // The .qvm file does not exist, yet the goods keys are written. A key already in the text is
    // changed in its place, here the price from 1 to 250, and a new one is added at the end.
    EXPECT_TRUE(Run(protocol::CommandMaterialAndGoods, "NodeID=" + IdOf(box) + "&qvmfile=" + Folder()
                                                   + "/none.qvm&GoodsSpecsIDs=7,8&GoodsSpecsPrice=250"));
    EXPECT_EQ(quvavr::GetNodeText(box, "Info"), "PartsName=柜&GoodsSpecsPrice=250&GoodsSpecsIDs=7,8");
    EXPECT_TRUE(Run(protocol::CommandMaterialAndGoods, "NodeID=999999&GoodsSpecsPrice=1"));  // no such node
    EXPECT_EQ(quvavr::GetNodeText(box, "Info"), "PartsName=柜&GoodsSpecsPrice=250&GoodsSpecsIDs=7,8");
}

}  // namespace
