// Editing the selection: the turn of a multi-selection, deletion (structure, cameras, the
// pending and person nodes), the product text, renaming through the text input dialog,
// placeholders by id, and the node list services.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/NodeFields.h"

#include <QDialog>
#include <QLineEdit>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

// Runs the editing commands on the selection and checks what they leave behind in the scene, the
// node list, the undo texts and the messages. A lone selection is set through SetSelectedNode or
// selection.node, a multi-selection through selection.nodes, and the commands treat the two
// differently. Answers to message boxes and dialogs are queued on the scripted UI before the
// command that asks for them. Where a test looks at a node after its removal, it grabs the node
// first and drops it at the end.
class SelectionCommandsTest : public test::CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        savedConfirm = ConfirmStructureDelete;
    }
    void TearDown() override
    {
        // The setting is global and outlives the fixture, so a value left by one test would
        // otherwise reach the next.
        ConfirmStructureDelete = savedConfirm;
        CommandScene::TearDown();
    }

    std::uint8_t savedConfirm = 0;
};

TEST_F(SelectionCommandsTest, MultiSelectionTurnsAsOneBodyAboutItsFirstNode)
{
    quvavr::MeshNode* first = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* second = AddModel({0, 0, 0}, {1, 1, 1});
    first->setPosition({1, 0, 1});
    second->setPosition({3, 0, 1});
    controller.session.selection.nodes = {first};
    EXPECT_TRUE(Run(protocol::CommandRotate, "90"));  // one node is no multi-selection
    // Run gives true even though nothing was turned; the message is what shows the refusal.
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择操作对象。");
    EXPECT_FLOAT_EQ(first->getRotation().Y, 0);

    controller.session.selection.nodes = {first, second};
    EXPECT_TRUE(Run(protocol::CommandRotate, "90"));  // the text does not count: 45 degrees
    // Each node turns by the same 45 degrees, and the second also travels round the first, whose
    // position is the pivot and stays put.
    EXPECT_FLOAT_EQ(first->getRotation().Y, 45);
    EXPECT_FLOAT_EQ(second->getRotation().Y, 45);
    EXPECT_TRUE(first->getPosition().equals({1, 0, 1}));
    // Irrlicht turns +y from +z towards +x: the offset (2, 0, 0) becomes (sqrt 2, 0, -sqrt 2).
    EXPECT_TRUE(second->getPosition().equals({1 + std::sqrt(2.0f), 0, 1 - std::sqrt(2.0f)}, 1e-4f));
    // Turning a multi-selection leaves no undo text.
    EXPECT_TRUE(controller.session.undo.texts.empty());

    // Cleared so that the message read next can only come from the command that follows.
    scripted.ClearRecords();
    EXPECT_TRUE(Run(protocol::CommandTurnX, "10"));  // 5079 never turns a multi-selection
    EXPECT_EQ(LastMessage(), "请先选择操作对象。");
    EXPECT_FLOAT_EQ(first->getRotation().X, 0);
}

TEST_F(SelectionCommandsTest, StructureIsDeletedOnlyWhenAllowedAndAnswered)
{
    quvavr::MeshNode* wall = AddWall(5);
    controller.session.SetSelectedNode(wall);

    // With 0 the deletion is refused outright; with 1 the user is asked and the answer decides.
    ConfirmStructureDelete = 0;
    // Starts as true so that the false checked below must have been written by the call.
    bool done = true;
    EXPECT_EQ(FramesOf(protocol::CommandDeleteSelection, "", &done), 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(LastMessage(), "当前物体是墙面、地面或顶面，不允许删除。");

    ConfirmStructureDelete = 1;
    scripted.AnswerMessageBox(ui::Answer::No);
    EXPECT_EQ(FramesOf(protocol::CommandDeleteSelection, "", &done), 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(LastMessage(), "当前物体是墙面、地面或顶面，是否要删除？");
    EXPECT_TRUE(Listed(controller.session.document.nodeList, wall));

    scripted.AnswerMessageBox(ui::Answer::Yes);
    EXPECT_TRUE(Run(protocol::CommandDeleteSelection));
    EXPECT_FALSE(Listed(controller.session.document.nodeList, wall));
    EXPECT_EQ(controller.session.selection.node, nullptr);
    // One text only: the two attempts that deleted nothing left none.
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    EXPECT_TRUE(controller.session.undo.texts[0].starts_with("command=Delete&"));
    // The host is told last that nothing is selected any more.
    EXPECT_EQ(hostTexts.back(), "selection:");
}

TEST_F(SelectionCommandsTest, MultiSelectionKeepsStructureWhileItsDeletionIsOff)
{
    quvavr::MeshNode* wall = AddWall(5);
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    ConfirmStructureDelete = 0;
    // In a multi-selection the wall does not stop the command: the box goes, the wall stays, and
    // the selection is emptied although one of its nodes is still in the scene.
    controller.session.selection.nodes = {box, wall};
    EXPECT_TRUE(Run(protocol::CommandDeleteSelection));
    EXPECT_TRUE(Listed(controller.session.document.nodeList, wall));
    EXPECT_FALSE(Listed(controller.session.document.nodeList, box));
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);
}

TEST_F(SelectionCommandsTest, OnlyCamerasTheUserPlacedAreDeleted)
{
    // The last argument keeps the new camera from becoming the scene's active one.
    irr::scene::ICameraSceneNode* top = Scene().addCameraSceneNode(nullptr, {0, 20, 0}, {0, 0, 0}, -1, false);
    controller.session.document.topCamera = top;
    // The document's main and top cameras are refused with the same message as an empty selection,
    // and their parent shows that they are still in the scene.
    for (irr::scene::ICameraSceneNode* own : {controller.session.document.mainCamera, top}) {
        quvavr::SetNodeKind(own, NodeKindCamera);
        controller.session.selection.node = own;
        scripted.ClearRecords();
        EXPECT_TRUE(Run(protocol::CommandDeleteSelection));
        EXPECT_EQ(LastMessage(), "请先选择操作对象。");
        EXPECT_EQ(own->getParent(), Scene().getRootSceneNode());
    }
    irr::scene::ICameraSceneNode* placed = Scene().addCameraSceneNode(nullptr, {1, 1, 1}, {0, 0, 0}, -1, false);
    quvavr::SetNodeKind(placed, NodeKindCamera);
    controller.session.selection.node = placed;
    // Without this reference the removal could free the camera, and reading its parent afterwards
    // would touch freed memory.
    placed->grab();
    EXPECT_TRUE(Run(protocol::CommandDeleteSelection));
    EXPECT_EQ(placed->getParent(), nullptr);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    // Unlike the deletion of a wall or a model, that of a camera records no undo text.
    EXPECT_TRUE(controller.session.undo.texts.empty());
    placed->drop();
}

TEST_F(SelectionCommandsTest, DeletingThePendingOrPersonNodeForgetsIt)
{
    quvavr::MeshNode* placed = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* person = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.hostChannel.pendingTransformNode = placed;
    controller.session.document.personFigure = person;
    // Both nodes are also known by a plain pointer outside the node list. Those pointers must be
    // null after the deletion, or they would point to a node that is gone.
    for (quvavr::MeshNode* node : {placed, person}) {
        controller.session.SetSelectedNode(node);
        EXPECT_TRUE(Run(protocol::CommandDeleteSelection));
    }
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, nullptr);
    EXPECT_EQ(controller.session.document.personFigure, nullptr);
}

TEST_F(SelectionCommandsTest, ProductTextSetsOrClearsInfoAndPartsName)
{
    // Nothing is selected yet, so the command only shows its message.
    EXPECT_TRUE(Run(protocol::CommandProductText, "info=PartsName=沙发"));
    EXPECT_EQ(LastMessage(), "请选择三维物体。");

    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(box);
    EXPECT_TRUE(Run(protocol::CommandProductText, "info=PartsName=沙发,PartsID=7"));
    // Commas in the command's text become ampersands in the stored Info, and the PartsName found
    // in it is also stored as a text of its own.
    EXPECT_EQ(quvavr::GetNodeText(box, "Info"), "PartsName=沙发&PartsID=7");
    EXPECT_EQ(quvavr::GetNodeText(box, "PartsName"), "沙发");
    EXPECT_TRUE(Run(protocol::CommandProductText, "other=1"));  // no info: nothing changes
    EXPECT_EQ(quvavr::GetNodeText(box, "PartsName"), "沙发");
    // An empty text clears both values, whereas the text without info above left them alone.
    EXPECT_TRUE(Run(protocol::CommandProductText, ""));
    EXPECT_EQ(quvavr::GetNodeText(box, "Info"), "");
    EXPECT_EQ(quvavr::GetNodeText(box, "PartsName"), "");
}

TEST_F(SelectionCommandsTest, RenameAsksBeforeANameAnotherModelBears)
{
    quvavr::MeshNode* chair = AddModel({0, 0, 0}, {1, 1, 1}, "D:\\models\\chair.3ds");
    AddModel({0, 0, 0}, {1, 1, 1}, "D:\\models\\table.3ds");
    controller.session.SetSelectedNode(chair);
    // The name is compared without folder and extension, and as a whole: "table" finds the second
    // entry, while its beginning "tab" finds none.
    EXPECT_EQ(controller.session.FindNodeByBaseName("table"), 1);
    EXPECT_EQ(controller.session.FindNodeByBaseName("tab"), -1);

    QString proposed;
    // Makes the answer for one dialog. The name is copied into the inner function, which runs only
    // after the outer one has returned; the proposed text is read before it is overwritten and
    // handed out by reference.
    const auto typeName = [&proposed](QString name) {
        return [&proposed, name](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("1095");
            proposed = edit->text();
            edit->setText(name);
            return ui::ModalResult::Ok;
        };
    };
    scripted.AnswerModal(typeName("table"));
    // The answer belongs to the question about the name already in use, so the dialog's Ok alone
    // does not rename the chair.
    scripted.AnswerMessageBox(ui::Answer::No);
    EXPECT_TRUE(Run(protocol::CommandRename));
    // The proposal is the model's base name with a suffix, not its full path.
    EXPECT_EQ(proposed, "chair-改");
    EXPECT_EQ(LastMessage(), "场景中已有该名称物体，有可能造成冲突，是否继续？");
    EXPECT_STREQ(chair->getName(), "D:\\models\\chair.3ds");

    // No other model bears this name, so no answer to a message box is queued.
    scripted.AnswerModal(typeName("椅子"));
    EXPECT_TRUE(Run(protocol::CommandRename));
    EXPECT_STREQ(chair->getName(), "椅子");
    // The last record is the dialog itself, so no question followed it.
    EXPECT_EQ(scripted.Records().back().dialogTitle, "文本输入窗口");
}

TEST_F(SelectionCommandsTest, PlaceholderGoesByItsIdUnlessListed)
{
    // The cube is in the scene but not in the document's node list, which is what lets the command
    // remove it by its id; the model with id 78 is listed and stays.
    irr::scene::ISceneNode* cube = Scene().addCubeSceneNode(10, nullptr, 77);
    quvavr::MeshNode* listed = AddModel({0, 0, 0}, {1, 1, 1});
    listed->setID(78);
    EXPECT_TRUE(Run(protocol::CommandRemovePlaceholder, "78"));
    EXPECT_EQ(listed->getParent(), Scene().getRootSceneNode());
    // Keeps the cube alive past its removal so that its parent can still be read.
    cube->grab();
    EXPECT_TRUE(Run(protocol::CommandRemovePlaceholder, "77"));
    EXPECT_EQ(cube->getParent(), nullptr);
    cube->drop();
}

TEST_F(SelectionCommandsTest, SwapNodeListEntriesWithinBoundsOnly)
{
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1});
    const std::vector<irr::scene::ISceneNode*> order{a, b};
    // The list has two entries, so 2 is one past the end and -1 lies before the start; equal
    // indexes are valid but change nothing. The list is compared after each pair, so one swap
    // cannot undo another unseen.
    for (const auto& [i, j] : {std::pair{0, 0}, {1, 1}, {0, 2}, {-1, 1}, {2, 0}}) {
        controller.session.SwapNodeListEntries(i, j);
        EXPECT_EQ(controller.session.document.nodeList, order) << i << " " << j;
    }
    // The larger index may come first.
    controller.session.SwapNodeListEntries(1, 0);
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{b, a}));
}

}  // namespace
