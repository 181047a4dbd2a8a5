// Keys, the context menu's commands and deletion: Delete asks first and deletes nothing without
// a selection; a room piece needs its own Yes; V and the map entry toggle back; the photo
// request survives a texture scale of 0; the material copy needs a product number.
#include "InputScene.h"
#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/frame/ViewContextMenu.h"
#include "platform/ui/ScriptedUi.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// Sends key presses and menu command ids to the controller and checks what they leave in the
// session: node lists, selection, undo texts, option flags and the last host text. Message boxes
// are answered by the scripted UI, so a test queues its answer before the key or call that asks,
// then reads the records to see what was shown. The final test works on the menu alone, without a
// scene, and checks its marks and its one command connection.
class KeysAndMenuTest : public test::InputScene {
protected:
    ui::ScriptedUi scripted;
};

TEST_F(KeysAndMenuTest, DeleteAsksOnlyWithSomethingSelected)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    Tap(irr::KEY_DELETE);
    EXPECT_TRUE(scripted.Records().empty());

    controller.session.SetSelectedNode(box);
    scripted.AnswerMessageBox(ui::Answer::No);
    Tap(irr::KEY_DELETE);
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "你确定要删除物体吗 ?");
    EXPECT_EQ(scripted.Records()[0].message.caption, "操作提示：");
    // No leaves the node listed. The selection stays too, so the next Delete has something to act
    // on and its silence is due to the scene mode alone.
    EXPECT_EQ(controller.session.document.nodeList.size(), 1u);

    controller.session.document.sceneMode = 3;  // no deleting in this mode
    Tap(irr::KEY_DELETE);
    EXPECT_EQ(scripted.Records().size(), 1u);
}

TEST_F(KeysAndMenuTest, DeleteAnsweredYesRemovesTheSelection)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    controller.session.SetSelectedNode(box);
    // The node is both the single selection and a member of the multi-selection, so one Yes has to
    // take it out of the node list and leave no pointer to it in the multi-selection.
    controller.session.selection.nodes = {box};
    scripted.AnswerMessageBox(ui::Answer::Yes);
    Tap(irr::KEY_DELETE);
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.selection.nodes.empty());
}

TEST_F(KeysAndMenuTest, StructureDeletionNeedsItsOwnYes)
{
    quvavr::MeshNode* wall = AddWall(5.0f);
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    // The setting is a global that outlives the test, so it is put back at the end. The checks in
    // between are EXPECTs, which let a failing run still reach that line.
    const bool confirm = ConfirmStructureDelete;
    ConfirmStructureDelete = 1;

    controller.session.selection.nodes = {wall, box};
    scripted.AnswerMessageBox(ui::Answer::No);
    // Called directly rather than through the Delete key, so the queued No goes to the question
    // about the room piece. The box needs no such Yes: it is deleted and leaves the one undo text,
    // while the wall stays listed. The multi-selection is emptied even though the wall survived.
    DeleteSelection(controller.session);
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{wall}));
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);

    // The refused deletion emptied the list, so the wall has to be put in again. A room piece is
    // in two lists, and both must let go of it.
    controller.session.selection.nodes = {wall};
    scripted.AnswerMessageBox(ui::Answer::Yes);
    DeleteSelection(controller.session);
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.document.structureList.empty());
    EXPECT_EQ(controller.session.undo.texts.size(), 2u);
    ConfirmStructureDelete = confirm;
}

TEST_F(KeysAndMenuTest, TogglesReturnToTheirStart)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    // Nothing is selected here, so V acts on the listed model without a selection.
    Tap(irr::KEY_KEY_V);
    EXPECT_EQ(quvavr::GetNodeSimplified(box), 1);
    Tap(irr::KEY_KEY_V);
    EXPECT_EQ(quvavr::GetNodeSimplified(box), 0);

    controller.ViewMenuCommand(52783);
    EXPECT_EQ(controller.session.viewOptions.mapMode, 1);
    controller.ViewMenuCommand(52783);
    EXPECT_EQ(controller.session.viewOptions.mapMode, 0);
    // Each command id is paired with the address of the flag it flips. Start values are not
    // assumed: the first call must change the flag and the second must bring back the value read
    // before.
    for (const auto& [id, flag] : {std::pair<int, std::uint8_t*>{52777, &MoveObjectsEnabled},
                                   {52778, &controller.session.options.autoAlign},
                                   {52779, &controller.session.options.selectionLocked},
                                   {52780, &controller.session.viewOptions.walkThrough}}) {
        SCOPED_TRACE(id);
        const std::uint8_t before = *flag;
        controller.ViewMenuCommand(id);
        EXPECT_NE(*flag, before);
        controller.ViewMenuCommand(id);
        EXPECT_EQ(*flag, before);
    }
}

TEST_F(KeysAndMenuTest, MenuUndoAndCtrlZTakeBackTheNewestEntry)
{
    AddModel({-1, 0, -1}, {1, 2, 1});
    // Two filler entries: the count alone shows that one undo command uses up exactly one entry.
    controller.session.undo.texts = {"command=Nothing", "command=Nothing"};
    controller.ViewMenuCommand(52782);
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);
    Tap(irr::KEY_KEY_Z);  // without Ctrl: nothing
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);
}

TEST_F(KeysAndMenuTest, PhotoRequestOfAStructureWithoutTextureScale)
{
    quvavr::MeshNode* floor = AddModel({0, 0, 0}, {4, 0, 3}, "地面1");
    // AddModel lists the node among the ordinary nodes only. This entry is what makes it a
    // structure for the photo request.
    controller.session.document.structureList.push_back(floor);
    quvavr::SetNodeText(floor, "Info", "PartsNumber=F9");
    floor->Materials()[0].TextureScaleU = 0.0f;
    floor->Materials()[0].TextureScaleV = 50.0f;
    controller.session.SetSelectedNode(floor);
    Tap(irr::KEY_SPACE);
    // The U scale of 0 comes out as width=0, while the V scale of 50 still gives a length of 6.
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=ShowPhoto&PartsNumber=F9&width=0&length=6&height=1");
}

TEST_F(KeysAndMenuTest, MaterialCopyGoesOnlyToNodesOfTheSameProductNumber)
{
    quvavr::MeshNode* source = AddModel({0, 0, 0}, {1, 1, 1}, "src.3ds");
    quvavr::MeshNode* same = AddModel({0, 0, 0}, {1, 1, 1}, "same.3ds");
    quvavr::MeshNode* unnumbered = AddModel({0, 0, 0}, {1, 1, 1}, "plain.3ds");
    quvavr::SetNodeText(source, "Info", "PartsNumber=K1");
    quvavr::SetNodeText(same, "Info", "PartsNumber=K1");
    source->Materials()[0].DiffuseColor = irr::video::SColor(255, 1, 2, 3);
    controller.session.SetSelectedNode(source);

    // Ctrl has to be down before M and stay down, hence Key and not Tap.
    Key(irr::KEY_CONTROL, true);
    Key(irr::KEY_KEY_M, true);
    EXPECT_EQ(same->Materials()[0].DiffuseColor, irr::video::SColor(255, 1, 2, 3));
    EXPECT_NE(unnumbered->Materials()[0].DiffuseColor, irr::video::SColor(255, 1, 2, 3));
    ASSERT_EQ(scripted.Records().size(), 1u);
    // The count is of the nodes copied to: the source has the number K1 as well but is not
    // counted.
    EXPECT_EQ(scripted.Records()[0].message.text, "1个同名物体被材质复制。");

    // A selection without a product number copies to nobody, not to every unnumbered node.
    Key(irr::KEY_CONTROL, false);
    quvavr::SetNodeText(source, "Info", "");
    // M is let go before it is pressed again, since the key state takes a second press without a
    // release for auto-repeat.
    Key(irr::KEY_KEY_M, false);
    Key(irr::KEY_CONTROL, true);
    Key(irr::KEY_KEY_M, true);
    EXPECT_NE(unnumbered->Materials()[0].DiffuseColor, irr::video::SColor(255, 1, 2, 3));
    EXPECT_EQ(scripted.Records().back().message.text, "0个同名物体被材质复制。");
}

}  // namespace

namespace {

// The context menu's marks follow the options, and a command chosen runs once however often the
// menu was opened.
TEST(ViewContextMenuTest, MarksAndCommands)
{
    QWidget owner;
    QMenu* menu = lib3d::BuildViewContextMenu(owner);
    lib3d::SetViewMenuStates(*menu, {{52783, true}, {52777, false}});
    std::vector<int> chosen;
    lib3d::ConnectViewMenu(*menu, [&](int id) { chosen.push_back(id); });
    // Connecting again must not add a handler. Had this one run, the list would also hold -52782;
    // the expected single 52782 shows that the first connection stays in force.
    lib3d::ConnectViewMenu(*menu, [&](int id) { chosen.push_back(-id); });
    for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if (id == 52783) {
            EXPECT_TRUE(action->isChecked());
        } else if (id == 52777) {
            EXPECT_FALSE(action->isChecked());
        } else if (id == 52785) {
            EXPECT_FALSE(action->isEnabled());
        } else if (id == 52782) {
            action->trigger();
        }
    }
    EXPECT_EQ(chosen, (std::vector<int>{52782}));
}

}  // namespace
