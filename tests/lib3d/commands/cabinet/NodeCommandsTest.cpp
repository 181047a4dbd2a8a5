// The cabinet commands on single scene nodes, on a null-driver controller with nodes made by
// code: a texture file lies on the hit buffer (a Targa one turns it transparent) and the command
// still refuses; a material set on a room surface tells the host where it was dropped; the room
// surfaces' first materials hide and show; materials copy to walls or to products of the same
// number with as many materials, and the count is shown; a texture shifts and turns only for a
// material the node has; the selection moves along its own axes; the camera is put in front of
// a node; one node alone carries the mark.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/frame/viewer/PictureWriters.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <ICameraSceneNode.h>
#include <IGeometryCreator.h>
#include <ITexture.h>
#include <SMesh.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// The tests run cabinet commands on small cube nodes and then read materials, positions, marks and
// host messages directly. Commands that work on the selection or on a handle go through the
// controller, while those that need something under the cursor run straight from the command table
// with a made-up pick. The document's node list decides what a command may touch, and the
// structure list marks the room surfaces, so tests take nodes off a list to check the limits. A
// counter node in the scene tells how many frames a command drew itself. Most tables reset the
// nodes before each case, because the same nodes serve for all cases.
class NodeCommandsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        // The counter sits in the scene, so its number grows with the frames drawn; the tests use
        // the difference before and after a command.
        counter = FrameCounterNode::AddTo(Scene());
        RedrawEnabled = 1;  // as after a scene load
        camera = Scene().addCameraSceneNode();
        // The camera test reads this camera's position and target, so it must be the one the scene
        // is seen through.
        Scene().setActiveCamera(camera);
    }

    // A listed cube of size 2 with `buffers` mesh buffers (materials), of the kind; a room surface
    // joins the structure list too; `info` is its Info text.
    irr::scene::ISceneNode* Node(int kind, int buffers = 1, std::string_view info = {}, bool surface = false)
    {
        irr::scene::IMesh* cube = Scene().getGeometryCreator()->createCubeMesh({2, 2, 2});
        const quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        // The same cube buffer is added several times. The copies lie on each other, but the node
        // gets a separate material for each, which is what the tests work on.
        for (int i = 0; i < buffers; ++i)
            mesh->addMeshBuffer(cube->getMeshBuffer(0));
        // SMesh does not update its box when buffers are added, so without this the node would
        // have no extent.
        mesh->recalculateBoundingBox();
        // The creator hands over a reference that must be dropped. The buffer lives on, because
        // the new mesh holds its own reference to it.
        cube->drop();
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1, {0, 0, 0}, {0, 0, 0});
        quvavr::SetNodeKind(node, kind);
        if (!info.empty())
            quvavr::SetNodeText(node, "Info", info);
        // The node goes to the end of the list, so a pop_back straight after this call makes it an
        // unlisted node that is still in the scene.
        controller.session.document.nodeList.push_back(node);
        if (surface)
            controller.session.document.structureList.push_back(node);
        return node;
    }

    // The node's handle as decimal text, the form in which the camera and mark commands receive
    // it.
    std::string Handle(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // A command with `picked` under the cursor (hit buffer `buffer`): its ending and frames.
    std::pair<CommandEnd, int> RunOnPick(int id, const std::string& text, irr::scene::ISceneNode* picked, int buffer = 0)
    {
        SessionCabinetHost host(controller.session);
        // The pick function ignores any cursor and returns the given node and buffer, so no view
        // or ray is needed.
        CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                                [picked, buffer] { return CabinetPick{picked, {}, {}, buffer}; }, false};
        const CabinetCommandRow* row = FindCabinetCommandRow(id);
        const int before = counter->frames;
        const std::optional<CommandEnd> end = row->run(c, text);
        // A command that returns no ending takes the one of its table row. The frame that
        // CommandEnd::Frame asks for is not drawn here, so the count holds only what the command
        // drew itself.
        return {end.value_or(row->end), counter->frames - before};
    }

    std::string PictureFile(const std::string& name, bool targa)
    {
        const std::string path = files.filePath(QString::fromStdString(name)).toStdString();
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        // QImage::save does not write Targa, so that format has its own writer; for the other
        // files Qt picks the format from the extension.
        EXPECT_TRUE(targa ? WriteTgaPicture(picture, path) : picture.save(QString::fromStdString(path)));
        return path;
    }

    FrameCounterNode* counter = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(NodeCommandsTest, TextureFileLiesOnTheHitBufferAndTheCommandStillRefuses)
{
    // Two materials, so that the hit can fall on the second while the first shows whether the
    // texture spilled over.
    irr::scene::ISceneNode* node = Node(NodeKindModel, 2);
    irr::scene::ISceneNode* unlisted = Node(NodeKindModel);
    // Takes the node just made off the list again; it stays in the scene.
    controller.session.document.nodeList.pop_back();
    const std::string targa = PictureFile("wood.tga", true);
    const std::string png = PictureFile("wood.png", false);
    const struct {
        const char* what;
        irr::scene::ISceneNode* picked;
        std::string text;
        int buffer;
        CommandEnd end;
        int frames;  // drawn by the command itself
        bool textured;  // buffer 1 took the picture
        // The material type expected on buffer 1 afterwards; 0 is the type of a fresh material.
        std::uint32_t type;
    } cases[] = {
        {"a Targa picture: transparent texture type", node, targa, 1, CommandEnd::Refused, 1, true, 0xDFFFFFFFu},
        {"another picture keeps the type", node, png, 1, CommandEnd::Refused, 1, true, 0},
        {"no such file", node, files.filePath("none.png").toStdString(), 1, CommandEnd::Refused, 0, false, 0},
        {"a buffer the node lacks", node, png, 5, CommandEnd::Refused, 0, false, 0},
        {"nothing picked: the common frame only", nullptr, png, 1, CommandEnd::Frame, 0, false, 0},
        {"a node of no list: the common frame only", unlisted, png, 0, CommandEnd::Frame, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh materials for each case. Otherwise the picture of the first two cases would still
        // lie on buffer 1 when the missing file is tried.
        for (irr::scene::ISceneNode* n : {node, unlisted})
            for (quvavr::SMaterial& material : quvavr::NodeMaterials(n))
                material = quvavr::SMaterial{};
        EXPECT_EQ(RunOnPick(protocol::CommandTextureOnNode, c.text, c.picked, c.buffer), std::make_pair(c.end, c.frames));
        // Buffer 1 is read whatever buffer the case hit, so a hit on buffer 5 also proves that the
        // texture did not land on an existing material instead.
        const quvavr::SMaterial& hit = quvavr::NodeMaterials(node)[1];
        EXPECT_EQ(hit.Texture1 != nullptr, c.textured);
        EXPECT_EQ(static_cast<std::uint32_t>(hit.MaterialType), c.type);
        EXPECT_EQ(quvavr::NodeMaterials(node)[0].Texture1, nullptr);
        EXPECT_EQ(quvavr::NodeMaterials(unlisted)[0].Texture1, nullptr);
    }
}

TEST_F(NodeCommandsTest, MaterialSetOnARoomSurfaceTellsTheHostWhereItWasDropped)
{
    // The wall is on the structure list as well and so counts as a room surface; the model is on
    // the node list only.
    irr::scene::ISceneNode* wall = Node(NodeKindWall, 1, {}, true);
    irr::scene::ISceneNode* model = Node(NodeKindModel, 1);
    // The picture's path comes before the "!" and the product text after it; the latter is what
    // ends up as the wall's Info.
    const std::string set = PictureFile("stone.png", false) + "!PartsNumber=S1&PartsName=石材";
    controller.cursorInView = irr::core::position2di(300, 200);
    // The drop point is counted from the backdrop's left edge: 300 - 40 gives the 260 expected
    // below, while the 200 stays.
    controller.backdropOffsetX = 40;

    // Text from earlier commands must go, since the model's check is that no message was posted.
    controller.session.hostChannel.hostCommandText.clear();
    // The model takes the same set, but it stays lit and the host hears nothing.
    EXPECT_EQ(RunOnPick(protocol::CommandTextureOnNode, set, model).first, CommandEnd::Frame);
    EXPECT_NE(quvavr::NodeMaterials(model)[0].Texture1, nullptr);
    EXPECT_TRUE(quvavr::NodeMaterials(model)[0].Lighting);
    EXPECT_EQ(controller.session.hostChannel.hostCommandText.find("MagicFace"), std::string::npos);

    EXPECT_EQ(RunOnPick(protocol::CommandTextureOnNode, set, wall).first, CommandEnd::Frame);
    // On the room surface the material is unlit, unlike on the model.
    EXPECT_FALSE(quvavr::NodeMaterials(wall)[0].Lighting);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsNumber=S1&PartsName=石材");
    const std::string& posted = controller.session.hostChannel.hostCommandText;
    // rfind from position 0 tests that the text starts this way. The box points that follow are
    // only checked for being there.
    EXPECT_EQ(posted.rfind("command=MagicFace&DropPoint=260,200&MinPoint=", 0), 0u) << posted;
    EXPECT_NE(posted.find("&MaxPoint="), std::string::npos) << posted;
}

TEST_F(NodeCommandsTest, RoomSurfaceMaterialsHideAndEveryMaterialShowsAgain)
{
    irr::scene::ISceneNode* wall = Node(NodeKindWall, 2, {}, true);
    irr::scene::ISceneNode* model = Node(NodeKindModel, 2);
    const auto hidden = [](irr::scene::ISceneNode* node) {
        std::vector<bool> flags;
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            flags.push_back(material.Hidden);
        return flags;
    };
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRoomSurfaceMaterials, "0"));
    // Only the wall's first material is hidden; its second and both of the model's stay visible.
    EXPECT_EQ(hidden(wall), (std::vector<bool>{true, false}));
    EXPECT_EQ(hidden(model), (std::vector<bool>{false, false}));
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRoomSurfaceMaterials, "1"));
    EXPECT_EQ(hidden(wall), (std::vector<bool>{false, false}));

    // Hidden by hand, because the room command above reaches neither the model nor a second
    // material.
    for (irr::scene::ISceneNode* node : {wall, model})
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            material.Hidden = true;
    // This one goes over the node list and all materials, not just the first ones of the room
    // surfaces.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandShowAllMaterials, ""));
    EXPECT_EQ(hidden(wall), (std::vector<bool>{false, false}));
    EXPECT_EQ(hidden(model), (std::vector<bool>{false, false}));
}

TEST_F(NodeCommandsTest, MaterialsCopyToLikeNodesWithAsManyMaterialsAndTheCountIsShown)
{
    irr::scene::ISceneNode* wall = Node(NodeKindWall, 1, {}, true);
    irr::scene::ISceneNode* wall2 = Node(NodeKindWall, 1, {}, true);
    irr::scene::ISceneNode* wall3 = Node(NodeKindWall, 1, {}, true);
    // Two materials against the source's one: a wall, but not one to copy to.
    irr::scene::ISceneNode* wideWall = Node(NodeKindWall, 2, {}, true);
    irr::scene::ISceneNode* chair = Node(NodeKindModel, 1, "PartsNumber=A7&PartsName=椅");
    irr::scene::ISceneNode* chair2 = Node(NodeKindModel, 1, "PartsNumber=A7&PartsName=椅");
    irr::scene::ISceneNode* table = Node(NodeKindModel, 1, "PartsNumber=B1&PartsName=桌");
    // It has an Info text but no PartsNumber, while the next node has no Info at all; the two
    // cases end differently.
    irr::scene::ISceneNode* lone = Node(NodeKindModel, 1, "PartsName=无编号");
    irr::scene::ISceneNode* plain = Node(NodeKindModel, 1);
    // The rotation serves as a tracer: receivers are set to 0, so 45 on one of them can only come
    // from a copy.
    for (irr::scene::ISceneNode* source : {wall, chair, lone})
        quvavr::NodeMaterials(source)[0].TextureRotation = 45;

    const auto rotated = [](irr::scene::ISceneNode* node) {
        return quvavr::NodeMaterials(node)[0].TextureRotation == 45;
    };
    const struct {
        const char* what;
        irr::scene::ISceneNode* selected;
        std::vector<irr::scene::ISceneNode*> copied;
        const char* message;  // "" for none
    } cases[] = {
        {"a wall: every other wall of as many materials", wall, {wall2, wall3}, "2个物体被材质复制。"},
        {"a product: those of its number", chair, {chair2}, "1个物体被材质复制。"},
        {"a product without a number has no like nodes", lone, {}, "0个物体被材质复制。"},
        {"a node without Info that is no wall: nothing", plain, {}, ""},
        {"nothing selected", nullptr, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the receivers are cleared. The sources keep their 45, so each case has something to
        // copy.
        for (irr::scene::ISceneNode* node : {wall2, wall3, chair2, table, plain})
            quvavr::NodeMaterials(node)[0].TextureRotation = 0;
        quvavr::NodeMaterials(wideWall)[1].TextureRotation = 0;
        ui.ClearRecords();
        controller.session.selection.node = c.selected;
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandCopyMaterials, ""));
        for (irr::scene::ISceneNode* node : {wall2, wall3, chair2, table, plain}) {
            const bool expected = std::find(c.copied.begin(), c.copied.end(), node) != c.copied.end();
            EXPECT_EQ(rotated(node), expected) << node->getName();
        }
        EXPECT_FALSE(rotated(wideWall));
        // A count of zero is still shown as a message, whereas a node that cannot be a source
        // gives no message at all.
        if (*c.message) {
            ASSERT_EQ(ui.Records().size(), 1u);
            EXPECT_EQ(ui.Records().front().message.text, c.message);
            EXPECT_EQ(ui.Records().front().message.caption, "软件提示");
            EXPECT_EQ(ui.Records().front().message.icon, platform::ui::Icon::Information);
        } else {
            EXPECT_TRUE(ui.Records().empty());
        }
    }
}

TEST_F(NodeCommandsTest, TextureShiftsAndTurnsOnlyForAMaterialTheNodeHas)
{
    irr::scene::ISceneNode* node = Node(NodeKindModel, 2);
    // Shifts are given in hundredths, so 10 becomes 0.1 and -20 becomes -0.2, while the turn is
    // taken as it is. Keys that are left out give 0. The node has materials 0 and 1, so 2 and -1
    // lie just outside on either side.
    const struct {
        const char* text;
        bool selected;
        float u, v, turn;  // material 1 afterwards
    } cases[] = {
        {"matid=1&X=10&Y=-20&Rot=90", true, 0.1f, -0.2f, 90},
        {"matid=1&X=5", true, 0.05f, 0, 0},
        {"matid=2&X=10&Y=10&Rot=90", true, 0, 0, 0},
        {"matid=-1&X=10&Y=10&Rot=90", true, 0, 0, 0},
        {"matid=1&X=10&Y=10&Rot=90", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The turn of 90 from the first case would otherwise remain visible in the cases that
        // expect 0.
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            material = quvavr::SMaterial{};
        controller.session.selection.node = c.selected ? node : nullptr;
        // The command reports success even when the material or the selection is missing, so only
        // the material's values tell the cases apart.
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandTextureTransform, c.text));
        const quvavr::SMaterial& material = quvavr::NodeMaterials(node)[1];
        EXPECT_FLOAT_EQ(material.TextureOffsetU, c.u);
        EXPECT_FLOAT_EQ(material.TextureOffsetV, c.v);
        EXPECT_FLOAT_EQ(material.TextureRotation, c.turn);
        EXPECT_EQ(quvavr::NodeMaterials(node)[0], quvavr::SMaterial{});
    }
}

TEST_F(NodeCommandsTest, SelectionMovesAlongItsOwnAxes)
{
    // Turned a quarter about y and scaled: its x axis points along -z, its z axis along +x.
    irr::scene::ISceneNode* node = Node(NodeKindModel);
    // The scale of 3 does not enter: X=1 moves by 1, not by 3. X and Z together add up, (0,0,-1) +
    // (1,0,0) = (1,0,-1).
    const struct {
        const char* text;
        vector3df moved;
    } cases[] = {
        {"X=1", {0, 0, -1}}, {"Y=2.5", {0, 2.5f, 0}}, {"Z=-0.5", {-0.5f, 0, 0}}, {"X=1&Z=1", {1, 0, -1}}, {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the same place, so the moves do not add up from one to the next.
        node->setPosition({3, 0, 4});
        node->setRotation({0, 90, 0});
        node->setScale({3, 3, 3});
        // The setters change only the relative transform; the absolute one is brought up to date
        // here, as no frame is drawn in between.
        node->updateAbsolutePosition();
        controller.session.selection.node = node;
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandMoveNodeOnAxes, c.text));
        const vector3df expected = vector3df(3, 0, 4) + c.moved;
        EXPECT_TRUE(node->getPosition().equals(expected, 1e-4f))
            << node->getPosition().X << "," << node->getPosition().Y << "," << node->getPosition().Z;
    }
    // The node is still selected but no longer listed. The command answers true and leaves it
    // where the last case, with its empty text, put it.
    controller.session.document.nodeList.clear();
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandMoveNodeOnAxes, "X=1"));
    EXPECT_TRUE(node->getPosition().equals({3, 0, 4}));
}

TEST_F(NodeCommandsTest, CameraStandsInFrontOfTheNodeAndOneNodeAloneIsMarked)
{
    irr::scene::ISceneNode* node = Node(NodeKindModel);
    irr::scene::ISceneNode* other = Node(NodeKindModel);
    irr::scene::ISceneNode* unlisted = Node(NodeKindModel);
    controller.session.document.nodeList.pop_back();
    node->setPosition({5, 1, 0});
    // The quarter turn makes the node's z axis point along +x, so the distance in front of it
    // shows in x and not in z.
    node->setRotation({0, 90, 0});
    node->updateAbsolutePosition();

    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCameraAtNode, Handle(node)));
    // The camera stands 20 units back along the node's z axis, at x = 5 - 20 = -15, and looks at
    // the node's position.
    EXPECT_TRUE(camera->getPosition().equals({5 - 20, 1, 0}, 1e-4f));
    EXPECT_TRUE(camera->getTarget().equals({5, 1, 0}, 1e-4f));
    // The handle belongs to a node in the scene, but one off the list is refused.
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandCameraAtNode, Handle(unlisted)));

    // Two marks are set beforehand: the one on the listed node must go, the one on the unlisted
    // node must stay.
    quvavr::SetNodeSelected(other, 1);
    quvavr::SetNodeSelected(unlisted, 1);
    controller.session.selection.node = other;
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandMarkNode, Handle(node)));
    EXPECT_EQ(quvavr::GetNodeSelected(node), 1);
    EXPECT_EQ(quvavr::GetNodeSelected(other), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(unlisted), 1) << "a node of no list is not touched";
    EXPECT_EQ(controller.session.selection.node, other) << "the controller's selection stays";
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandMarkNode, Handle(unlisted)));
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandMarkNode, "999999"));
}

}  // namespace
}  // namespace lib3d::test
