// Textures and material files on nodes: the catalogue drop under the cursor, material files
// beside a model and in the temporary folder, pictures for empty slots, the person figure and
// the background picture.
#include "MaterialScene.h"

#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/ViewSettings.h"

#include <ISceneManager.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Sends material and texture commands to a small scene and judges them by what they leave behind:
// the picture in a node's slot, the number of frames asked for, the last message and the undo
// list. Tests place their nodes first, then send command text through FramesOf, which gives the
// frame count, or Run, which gives success. A drop names no target, so node positions decide what
// it hits, while other commands work on the selected node, a model file name or a node ID. The
// controller's session is shared state within a test, so a later step sees what an earlier one
// left.
class TextureCommandsTest : public test::MaterialScene {};

TEST_F(TextureCommandsTest, DropRespectsTheMaterialsNamePrefix)
{
    const std::string picture = WritePicture("maps/oak.jpg");
    // The text ends in "!" so that each case's own string becomes the third part of the drop,
    // after the picture and the record.
    const std::string text = picture + "!PartsName=oak&PartsSpecs=600*300*0*90!";
    struct Case {
        const char* name;
        std::string third;
        bool applied;
    };
    // The third part limits the drop to names that begin with it: "门板01" begins with "门" and is
    // accepted, while "柜门" only ends with it and is refused. Text such as "x&width=600" or
    // "height=3" sets no limit, so "柜门" takes the picture although its name begins with neither.
    for (const Case& c : {Case{"门板01", "门", true}, Case{"柜门", "门", false}, Case{"柜门", "x&width=600", true},
                          Case{"柜门", "height=3", true}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.third);
        // All cases run in one fixture, so nodes, undo entries and recorded messages are emptied
        // by hand; otherwise the undo count and the last message would carry over from the case
        // before.
        controller.session.document.nodeList.clear();
        controller.session.undo.Clear();
        scripted.ClearRecords();
        quvavr::MeshNode* node = AddNamedModel(c.name);
        RefreshCamera();
        const int frames = FramesOf(protocol::CommandDropMaterial, text + c.third);
        EXPECT_EQ(PictureOf(node), c.applied ? picture : "");
        EXPECT_EQ(controller.session.undo.texts.size(), c.applied ? 1u : 0u);
        EXPECT_EQ(frames, c.applied ? 1 : 0);
        EXPECT_EQ(LastMessage(), c.applied ? "" : "当前材料仅用于门");
        // Taken out of the scene as well, since clearing nodeList at the top of the loop is not
        // what detaches a node from its parent.
        node->remove();
    }
}

// A bare picture is a drop with no "!" parts. The upper-case ".TGA" shows that the extension is
// matched without regard to case.
TEST_F(TextureCommandsTest, DroppedBarePictureSetsTheTransparentTypeOnlyForTarga)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds");
    const std::string targa = WritePicture("maps/LEAF.TGA");
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, targa), 1);  // its own frame, not the common one
    EXPECT_EQ(static_cast<std::uint32_t>(Slot(node).MaterialType), 0xDFFFFFFFu);
    EXPECT_NE(Slot(node).Texture1, nullptr);

    // Put back to solid because the Targa drop changed it; without this the next check could not
    // tell whether a JPEG leaves the type alone.
    Slot(node).MaterialType = quvavr::EMT_SOLID;
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, WritePicture("maps/stone.jpg")), 1);
    EXPECT_EQ(Slot(node).MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, Folder() + "/maps/missing.jpg"), 0);
    // Covers all three drops above: a bare picture adds no undo entry even when it is applied.
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

// One node is tried both ways, first as an ordinary model with a ceiling material, then as a
// ceiling module with an ordinary one. Unlike a refusal by name prefix, which asks for no frame,
// each refusal here still gives one.
TEST_F(TextureCommandsTest, CeilingMaterialsAndCeilingModulesOnlyGoTogether)
{
    quvavr::MeshNode* node = AddNamedModel("module.3ds");
    const std::string picture = WritePicture("maps/vomb.jpg");
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, picture + "!ObjType=VombObj"), 1);
    EXPECT_EQ(LastMessage(), "吊顶专用材料不能用于非吊顶物体。");
    quvavr::SetNodeKind(node, NodeKindCeilingModule);
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, picture + "!ObjType=Plain"), 1);
    EXPECT_EQ(LastMessage(), "非吊顶专用材料不能用于吊顶物体。");
    EXPECT_EQ(PictureOf(node), "");
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

// Two things must agree for a wall to follow the one hit: its "Qv2dName" and its turn. otherSide
// shares the name "w1" but is turned by 180 degrees, and otherWall has the same turn but the name
// "w2", so each fails on exactly one of them.
TEST_F(TextureCommandsTest, DropOnAWallReachesItsPlanWallFacesOfTheSameTurn)
{
    quvavr::MeshNode* hit = AddWall(0);
    quvavr::MeshNode* sameFace = AddWall(5);
    quvavr::MeshNode* otherSide = AddWall(0);
    otherSide->setRotation({0, 180, 0});
    otherSide->setPosition({20, 0, 0});
    quvavr::MeshNode* otherWall = AddWall(0);
    otherWall->setPosition({-20, 0, 0});
    for (quvavr::MeshNode* wall : {hit, sameFace, otherSide})
        quvavr::SetNodeText(wall, "Qv2dName", "w1");
    quvavr::SetNodeText(otherWall, "Qv2dName", "w2");
    // setPosition and setRotation change only the relative transform; the absolute one has to be
    // updated before the drop looks for what lies under the cursor.
    for (quvavr::MeshNode* wall : {hit, sameFace, otherSide, otherWall})
        wall->updateAbsolutePosition();
    const std::string picture = WritePicture("maps/paint.jpg");
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, picture + "!PartsName=paint"), 1);
    EXPECT_EQ(PictureOf(hit), picture);
    EXPECT_EQ(PictureOf(sameFace), picture);
    EXPECT_EQ(PictureOf(otherSide), "");
    EXPECT_EQ(PictureOf(otherWall), "");
    EXPECT_EQ(quvavr::GetNodeText(sameFace, "Info"), "PartsName=paint");  // a room piece takes the record
    // One entry for each wall changed, hit and sameFace, although it was a single drop.
    EXPECT_EQ(controller.session.undo.texts.size(), 2u);
}

TEST_F(TextureCommandsTest, DropOnASkirtingLineReachesItsGroup)
{
    quvavr::MeshNode* hit = AddNamedModel("skirt-a");
    quvavr::MeshNode* member = AddNamedModel("skirt-b");
    member->setPosition({30, 0, 0});
    member->updateAbsolutePosition();
    quvavr::MeshNode* loose = AddNamedModel("skirt-c");
    loose->setPosition({-30, 0, 0});
    loose->updateAbsolutePosition();
    // All three get the skirting kind, so that only membership of the group can explain why loose
    // is left out.
    for (quvavr::MeshNode* node : {hit, member, loose})
        quvavr::SetNodeKind(node, NodeKindSkirting);
    auto group = NewNodeGroup("踢脚线");
    group->nodes = {hit, member};
    controller.session.document.nodeGroupList.push_back(std::move(group));
    const std::string picture = WritePicture("maps/skirt.jpg");
    EXPECT_EQ(FramesOf(protocol::CommandDropMaterial, picture + "!PartsName=skirt"), 1);
    EXPECT_EQ(PictureOf(hit), picture);
    EXPECT_EQ(PictureOf(member), picture);
    EXPECT_EQ(PictureOf(loose), "");
}

TEST_F(TextureCommandsTest, MaterialFilesBesideTheModelAndInTheTemporaryFolder)
{
    quvavr::MeshNode* wall = AddWall(5);
    controller.session.SetSelectedNode(wall);
    EXPECT_EQ(FramesOf(protocol::CommandSaveModelMaterials), 0);  // a room piece keeps no material file
    EXPECT_EQ(LastMessage(), "");

    const std::string model = WriteBoxModel("models/chair.3ds");
    quvavr::MeshNode* node = AddNamedModel(model.c_str());
    controller.session.SetSelectedNode(node);
    Slot(node).DiffuseColor = irr::video::SColor(0x00112233);
    EXPECT_EQ(FramesOf(protocol::CommandSaveModelMaterials), 1);
    // The file is named as the platform writes it: the folder in its own case, "/" between.
    EXPECT_EQ(LastMessage(), (std::filesystem::path(Folder()) / "models" / "chair.qvm").string() + "保存成功。");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Folder()) / "models" / "chair.qvm"));

    // Keep and restore: the temporary folder is made on first use.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Folder()) / "tempmat"));
    EXPECT_TRUE(Run(protocol::CommandKeepMaterials));
    // Changed after the keep, so the restore has something to undo: 0x112233 is kept, 0xFF0000
    // overwrites it, and 0x112233 must come back. The mask in the check leaves the alpha byte out
    // of the comparison.
    Slot(node).DiffuseColor = irr::video::SColor(0x00FF0000);
    EXPECT_TRUE(Run(protocol::CommandRestoreMaterials));
    EXPECT_EQ(Slot(node).DiffuseColor.color & 0xFFFFFFu, 0x112233u);
}

// Models are matched by file name alone, ignoring folder and case: "SOFA.3ds" finds both
// "C:\models\Sofa.3ds" and "D:\other\sofa.3ds". The slot number matn counts from 0, so matn=1
// fills the second slot and leaves the first empty.
TEST_F(TextureCommandsTest, EmptySlotsOfAModelTakeThePicture)
{
    quvavr::MeshNode* bare = AddNamedModel("C:\\models\\Sofa.3ds", 2);
    quvavr::MeshNode* dressed = AddNamedModel("D:\\other\\sofa.3ds", 2);
    quvavr::MeshNode* other = AddNamedModel("chair.3ds", 2);
    const std::string old = WritePicture("maps/old.jpg");
    const std::string cloth = WritePicture("maps/cloth.jpg");
    Slot(dressed, 1).Texture1 = Texture(old);
    // If the old picture failed to load, the slot would count as empty and the check that it is
    // kept would mean nothing.
    ASSERT_NE(Slot(dressed, 1).Texture1, nullptr);
    EXPECT_EQ(FramesOf(protocol::CommandEmptySlotTexture, "modelfile=SOFA.3ds&mapfile=" + cloth + "&matn=1"), 1);
    EXPECT_EQ(PictureOf(bare, 1), cloth);
    EXPECT_EQ(PictureOf(bare, 0), "");
    EXPECT_EQ(PictureOf(dressed, 1), old);
    EXPECT_EQ(PictureOf(other, 1), "");
    // Slot 0 of bare is still empty, so it is the missing picture, not a lack of slots to fill,
    // that leaves no frame.
    EXPECT_EQ(FramesOf(protocol::CommandEmptySlotTexture, "modelfile=sofa.3ds&mapfile=" + Folder() + "/none.jpg&matn=0"), 0);
}

TEST_F(TextureCommandsTest, SecondPersonFigureReplacesTheFirstInItsPlace)
{
    AddNamedModel("box.3ds");
    const std::string figure = WriteBoxModel("media/person.3ds");
    EXPECT_TRUE(Run(protocol::CommandLoadPersonFigure, figure));
    irr::scene::ISceneNode* first = controller.session.document.personFigure;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getPosition().equals({0, 0, 0}));  // under the camera's target
    EXPECT_FALSE(Slot(first).Lighting);
    // Moved and turned away from the starting place, so that a second figure placed afresh at the
    // origin could not pass for one that took over the first one's place.
    first->setPosition({3, 0, 4});
    first->setRotation({0, 30, 0});

    EXPECT_TRUE(Run(protocol::CommandLoadPersonFigure, figure));
    // Read again from the document, because the first pointer need not outlive the second load.
    irr::scene::ISceneNode* second = controller.session.document.personFigure;
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->getPosition().equals({3, 0, 4}));
    EXPECT_FLOAT_EQ(second->getRotation().Y, 30);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    int figures = 0;
    for (irr::scene::ISceneNode* child : Scene().getRootSceneNode()->getChildren())
        figures += child->getName() == second->getName() ? 1 : 0;
    EXPECT_EQ(figures, 1);
    EXPECT_EQ(PersonFigureFile, figure);
}

TEST_F(TextureCommandsTest, BackgroundPictureReplacesTheSkyBoxAndRoomPiecesTakeTheirPicture)
{
    const std::string sky = WritePicture("maps/sky.jpg");
    EXPECT_TRUE(Run(protocol::CommandStructurePicture, "name=backimage&partsfile=" + sky));
    irr::scene::ISceneNode* first = controller.session.document.skyBox;
    ASSERT_NE(first, nullptr);
    first->grab();  // kept alive, so that the new sky box cannot take its address
    EXPECT_TRUE(Run(protocol::CommandStructurePicture, "name=backimage&partsfile=" + sky));
    ASSERT_NE(controller.session.document.skyBox, nullptr);
    EXPECT_NE(controller.session.document.skyBox, first);
    // The old box must have left the scene, not merely the document's skyBox field; the extra
    // reference is what still allows asking it for its parent.
    EXPECT_EQ(first->getParent(), nullptr);
    first->drop();
    int skyBoxes = 0;
    for (irr::scene::ISceneNode* child : Scene().getRootSceneNode()->getChildren())
        skyBoxes += child->getType() == irr::scene::ESNT_SKY_BOX ? 1 : 0;
    EXPECT_EQ(skyBoxes, 1);

    quvavr::MeshNode* wall = AddWall(0);
    // With a name other than "backimage", the command finds its target by NodeID, so the wall
    // needs a known ID.
    wall->setID(42);
    EXPECT_TRUE(Run(protocol::CommandStructurePicture, "name=wall&NodeID=42&partsfile=" + sky));
    EXPECT_EQ(PictureOf(wall), sky);
}

}  // namespace
