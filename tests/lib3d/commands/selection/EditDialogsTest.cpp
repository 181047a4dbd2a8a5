// The edit dialogs over the scene on the null driver: the name picker lists one line for each
// piece placed, selects one node (and reports it) or several (the multi-selection) and stays
// open on an empty list; the size dialog shows plan millimetres and degrees, applies every
// change at once and always leaves a Transform undo entry; the alignment dialog moves all but the
// first selected object live and puts them back on cancel; combining makes one named object of
// the selection.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/mesh/HitTests.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/LightNodes.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

// Stands in for a user typing a value and moving on. sendEvent delivers the focus event directly
// instead of queueing it, so what the dialog does on leaving the field is done when this returns
// and the caller can check the node at once.
void LeaveEdit(QLineEdit& edit, const QString& text)
{
    edit.setText(text);
    QFocusEvent event(QEvent::FocusOut);
    QCoreApplication::sendEvent(&edit, &event);
}

// The id is the Qt object name of the field. It must name a line edit of this dialog, since the
// result of findChild is used directly.
QString FieldOf(QDialog& dialog, const char* id)
{
    return dialog.findChild<QLineEdit*>(id)->text();
}

using SelectByNameTest = test::CommandScene;

TEST_F(SelectByNameTest, OneNameSelectsAndReportsThatNode)
{
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\chair.3ds");
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\table.3ds");
    quvavr::MeshNode* c = AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\lamp.3ds");
    // A PartsName text takes the place of the name made from the file, so this line reads 餐桌,
    // while the first is the file name without folder and extension.
    quvavr::SetNodeText(b, "PartsName", "餐桌");
    controller.session.SetSelectedNode(a);
    // The script is only stored here; it runs when the command opens its dialog, inside Run below.
    // That is why the dialog's state is checked within it and the outcome in the session after it.
    scripted.AnswerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "名称选择");
        auto* list = dialog.findChild<QListWidget*>("1007");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "chair");
        EXPECT_EQ(list->item(1)->text(), "餐桌");
        EXPECT_EQ(list->currentRow(), 0);  // the selection comes first chosen
        list->setCurrentRow(2);
        dialog.findChild<QPushButton*>("1")->click();
        // The script's return value alone would not show this: the result turns to Accepted
        // because the dialog's own OK button took the choice.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return ui::ModalResult::Ok;
    });
    // Emptied after the setup, so that whatever is found below was sent by the command itself.
    hostTexts.clear();
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    EXPECT_EQ(controller.session.selection.node, c);
    EXPECT_EQ(controller.session.selection.previous, a);
    EXPECT_EQ(quvavr::GetNodeSelected(a), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(c), 1);
    ASSERT_FALSE(hostTexts.empty());
    // rfind with start 0 can match at the very beginning only, which makes it a test for the
    // prefix.
    EXPECT_EQ(hostTexts.back().rfind("selection:", 0), 0u);
    EXPECT_NE(hostTexts.back().find("lamp"), std::string::npos) << hostTexts.back();
}

// Rooms and walls go by the plan's names, one line for each piece a designer placed: a wall
// built as two faces is one line, which the second face picked also shows current, and the
// pieces the room builds round its walls (opening faces, wall tops and ends, skirtings, the
// room's ceiling) are none. No floor by the material laid on it, no internal mesh name.
TEST_F(SelectByNameTest, OneLineForEachPiecePlacedByThePlansNames)
{
    quvavr::MeshNode* floor = AddModel({0, 0, 0}, {1, 0, 1}, "地面#1");
    quvavr::SetNodeKind(floor, NodeKindFloor);
    quvavr::SetNodeText(floor, "Qv2dName", "地面#1");
    // The roomname in ObjData wins for a floor, over both its plan name and the PartsName of its
    // material: the line reads 客厅.
    quvavr::SetNodeText(floor, "ObjData", "area=12&plength=14&pline=0,0;1,0&roomname=客厅");
    quvavr::SetNodeText(floor, "PartsName", "橡木拼花地板");
    quvavr::MeshNode* unnamedRoom = AddModel({0, 0, 0}, {1, 0, 1}, "地面#2");
    // Without a roomname the floor falls back to its plan name, 地面#2, and still not to the
    // material's 地砖.
    quvavr::SetNodeKind(unnamedRoom, NodeKindFloor);
    quvavr::SetNodeText(unnamedRoom, "Qv2dName", "地面#2");
    quvavr::SetNodeText(unnamedRoom, "PartsName", "地砖");
    // The ceiling has no text set at all, so its kind is what keeps it out of the list.
    quvavr::SetNodeKind(AddModel({0, 0, 0}, {1, 0, 1}, "顶面3"), NodeKindCeiling);
    std::vector<quvavr::MeshNode*> faces;
    for (const char* name : {"墙面3", "墙面5"}) {
        quvavr::MeshNode* face = faces.emplace_back(AddModel({0, 0, 0}, {1, 1, 0}, name));
        quvavr::SetNodeKind(face, NodeKindWall);
        // Both faces carry the same plan name, and this is what folds them into one line, although
        // their node names differ.
        quvavr::SetNodeText(face, "Qv2dName", "墙4");
        quvavr::SetNodeText(face, "PartsName", "乳胶漆");
    }
    // File paths and plain names are mixed on purpose of coverage: whatever the name looks like,
    // these kinds give no line.
    const struct {
        const char* name;
        int kind;
    } roomsOwn[] = {{"洞口面6", NodeKindOpeningFace}, {"walltop7", NodeKindOpeningFace},
                    {"C:\\prog\\media\\wallside.3ds", NodeKindOpeningFace}, {"墙3-墙脚8", NodeKindSkirting},
                    {"C:\\prog\\media\\tjline.3ds", NodeKindSkirting}, {"门窗套1", NodeKindWindowCasing}};
    for (const auto& piece : roomsOwn)
        quvavr::SetNodeKind(AddModel({0, 0, 0}, {1, 1, 1}, piece.name), piece.kind);
    quvavr::MeshNode* sofa = AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\sofa.3ds");
    quvavr::SetNodeText(sofa, "PartsName", "三人沙发");
    // With both texts set, a piece of furniture goes by its PartsName, the reverse of floors and
    // walls above.
    quvavr::SetNodeText(sofa, "Qv2dName", "三人沙发#1");
    AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\chair.3ds");
    // The second face has no line of its own; it has to lead to the line that the first face
    // opened.
    controller.session.SetSelectedNode(faces[1]);
    QStringList names;
    // No valid row, so the check below fails if the script did not run.
    int current = -1;
    scripted.AnswerModal([&](QDialog& dialog) {
        const auto* list = dialog.findChild<QListWidget*>("1007");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        current = list->currentRow();
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    // The lines follow the order in which the nodes were added, with the ceiling and the room's
    // own pieces skipped. The wall is the third line, hence current row 2.
    EXPECT_EQ(names, (QStringList{"客厅", "地面#2", "墙4", "三人沙发", "chair"}));
    EXPECT_EQ(current, 2);
}

TEST_F(SelectByNameTest, SeveralNamesBecomeTheMultiSelectionAndLeaveTheSelection)
{
    std::vector<quvavr::MeshNode*> nodes;
    for (const char* name : {"a.3ds", "b.3ds", "c.3ds", "d.3ds"})
        nodes.push_back(AddModel({0, 0, 0}, {1, 1, 1}, name));
    controller.session.selection.nodes = {nodes[1], nodes[3]};
    scripted.AnswerModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("1007");
        EXPECT_TRUE(list->item(1)->isSelected());  // the multi-selection comes first chosen
        EXPECT_TRUE(list->item(3)->isSelected());
        EXPECT_FALSE(list->item(0)->isSelected());
        // Rows 1 and 3 are chosen when the dialog opens, and the Select flag adds to a choice
        // without clearing it. Without this line "b" would stay among the picked names.
        list->clearSelection();
        list->setCurrentRow(0, QItemSelectionModel::Select);
        list->setCurrentRow(2, QItemSelectionModel::Select);
        list->setCurrentRow(3, QItemSelectionModel::Select);
        dialog.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    // The multi-selection is replaced and not extended: nodes[1] is gone, nodes[3] is there
    // because it was picked again, and the order is that of the list.
    EXPECT_EQ(controller.session.selection.nodes,
              (std::vector<irr::scene::ISceneNode*>{nodes[0], nodes[2], nodes[3]}));
    EXPECT_EQ(controller.session.selection.node, nullptr);
    for (const int i : {0, 2, 3})
        EXPECT_EQ(quvavr::GetNodeSelected(nodes[static_cast<std::size_t>(i)]), 1);
}

// Over a multi-selection, the names picked are all that is outlined after OK: the nodes picked
// before and not again lose their mark, whether one name or several were picked.
TEST_F(SelectByNameTest, NamesPickedOverAMultiSelectionAreAllThatIsOutlined)
{
    // Both outcomes of OK side by side: several rows fill the multi-selection and leave no single
    // selection, while one row becomes the single selection and empties the multi-selection.
    const struct {
        const char* what;
        std::vector<int> rows;
        std::vector<int> multiSelection;  // after OK
        int selection;                    // -1: none
    } cases[] = {
        {"several names", {0, 2, 3}, {0, 2, 3}, -1},
        {"one name", {2}, {}, 2},
    };
    std::vector<quvavr::MeshNode*> nodes;
    for (const char* name : {"a.3ds", "b.3ds", "c.3ds", "d.3ds"})
        nodes.push_back(AddModel({0, 0, 0}, {1, 1, 1}, name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case leaves its picks marked, and the nodes are shared between cases, so
        // the marks are cleared before the starting state is built again.
        for (quvavr::MeshNode* node : nodes)
            quvavr::SetNodeSelected(node, 0);
        controller.session.selection.node = nullptr;
        controller.session.selection.nodes = {nodes[1], nodes[3]};
        // The selection list was assigned directly above, so the marks that go with it have to be
        // set by hand. They are what the command must take away from names not picked again.
        quvavr::SetNodeSelected(nodes[1], 1);
        quvavr::SetNodeSelected(nodes[3], 1);
        scripted.AnswerModal([&c](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("1007");
            list->clearSelection();
            for (const int row : c.rows)
                list->setCurrentRow(row, QItemSelectionModel::Select);
            dialog.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        EXPECT_TRUE(Run(protocol::CommandSelectByName));
        std::vector<irr::scene::ISceneNode*> multiSelection;
        for (const int i : c.multiSelection)
            multiSelection.push_back(nodes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(controller.session.selection.nodes, multiSelection);
        EXPECT_EQ(controller.session.selection.node, c.selection < 0 ? nullptr : nodes[static_cast<std::size_t>(c.selection)]);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // For the pick {2}, only nodes[2] may be marked afterwards; nodes[1] and nodes[3] must
            // have lost the mark they started with. The node's name is printed on failure, since
            // the loop index is not.
            const bool picked = std::find(c.rows.begin(), c.rows.end(), static_cast<int>(i)) != c.rows.end();
            EXPECT_EQ(quvavr::GetNodeSelected(nodes[i]), picked ? 1 : 0) << nodes[i]->getName();
        }
    }
}

TEST_F(SelectByNameTest, OkOnAnEmptyListStaysOpenAndCancelChangesNothing)
{
    // Starts as false, so the test also fails if the dialog did not open for an empty list.
    bool stayed = false;
    scripted.AnswerModal([&stayed](QDialog& dialog) {
        dialog.findChild<QPushButton*>("1")->click();
        // Has to be read right after the click, while the dialog exists. The script then answers
        // Cancel, the way out that remains.
        stayed = dialog.result() != QDialog::Accepted;
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    EXPECT_TRUE(stayed);

    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1}, "a.3ds");
    AddModel({0, 0, 0}, {1, 1, 1}, "b.3ds");
    controller.session.SetSelectedNode(a);
    // Moving to another row is not a choice until OK: after Cancel the selection is still the
    // first node.
    scripted.AnswerModal([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("1007")->setCurrentRow(1);
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    EXPECT_EQ(controller.session.selection.node, a);
}

// The arrows move a piece's node through the slots of the listed pieces: a node no line stands
// for keeps its own slot, whichever button closes the dialog.
TEST_F(SelectByNameTest, ArrowsMoveTheNameAndItsNodeInTheList)
{
    // The node list starts as a, face, b, c, while the dialog shows a, b, c. The listed pieces
    // therefore own slots 0, 2 and 3, and the face holds slot 1.
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1}, "a.3ds");
    quvavr::MeshNode* face = AddModel({0, 0, 0}, {1, 1, 1}, "洞口面2");
    quvavr::SetNodeKind(face, NodeKindOpeningFace);
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1}, "b.3ds");
    quvavr::MeshNode* c = AddModel({0, 0, 0}, {1, 1, 1}, "c.3ds");
    scripted.AnswerModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("1007");
        auto* arrows = dialog.findChild<CSpinButtonCtrl*>("1096");
        list->setCurrentRow(0);
        arrows->Step(1);   // up: nothing above the first
        // The chosen name travels with each step: a b c becomes b a c, then b c a. The third step
        // down finds no line below and changes nothing.
        arrows->Step(-1);  // down
        arrows->Step(-1);
        arrows->Step(-1);  // nothing below the last
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(list->item(0)->text(), "b");
        EXPECT_EQ(list->item(2)->text(), "a");
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandSelectByName));
    // The order b, c, a is laid into slots 0, 2 and 3, with the face still in slot 1. The script
    // answered Cancel, so the reordering does not wait for OK.
    EXPECT_EQ(controller.session.document.nodeList, (NodeArray{b, face, c, a}));
}

// Runs a script on the size dialog of the selected node. It closes with Cancel each time, so a
// value that still holds after RunDialog shows that the dialog applied it live and that closing
// does not take it back.
class ObjectTransformTest : public test::CommandScene {
protected:
    void RunDialog(std::function<void(QDialog&)> script)
    {
        scripted.AnswerModal([script](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "物体空间属性");
            script(dialog);
            return ui::ModalResult::Cancel;
        });
        EXPECT_TRUE(Run(protocol::CommandNodeSize));
    }
};

TEST_F(ObjectTransformTest, ZUpMeshShowsItsYAsLengthAndTypingItBackKeepsTheScale)
{
    // Stored z up: 400 along the engine's y and 1000 along z, scaled twice: 800 and 2000.
    auto box = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {3, 4, 10}, 1);
    auto mesh = quvavr::CreateSystemMesh(box.get());
    // The mesh type decides which engine axis stands for length and which for height. With this
    // one, length is y and height is z; a model such as the rug in the next test has them the
    // other way round.
    mesh->meshType = quvavr::MeshTypeZUp;
    quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
    node->setScale({1, 2, 2});
    // The node was made without AddModel, so it is put into the document's list by hand.
    controller.session.document.nodeList.push_back(node);
    controller.session.SetSelectedNode(node);
    RunDialog([](QDialog& dialog) {
        // Shown sizes are mesh extent times scale times 100: length 4 * 2 * 100 = 800, width 3 * 1
        // * 100 = 300, height 10 * 2 * 100 = 2000.
        EXPECT_EQ(FieldOf(dialog, "1039"), "800");
        EXPECT_EQ(FieldOf(dialog, "1040"), "300");
        EXPECT_EQ(FieldOf(dialog, "1041"), "2000");
        // A typed size is divided by the unscaled one, 800 / 400 = 2 and 2000 / 1000 = 2, so
        // entering what is shown must give the old scale. Dividing by the extent of the wrong axis
        // would change it here.
        LeaveEdit(*dialog.findChild<QLineEdit*>("1039"), "800");
        LeaveEdit(*dialog.findChild<QLineEdit*>("1041"), "2000");
    });
    EXPECT_TRUE(node->getScale().equals({1, 2, 2}, 1e-5f));

    // 1200 / 400 = 3 goes to the scale of y alone.
    RunDialog([](QDialog& dialog) { LeaveEdit(*dialog.findChild<QLineEdit*>("1039"), "1200"); });
    EXPECT_TRUE(node->getScale().equals({1, 3, 2}, 1e-5f));  // length is the engine's y here
}

TEST_F(ObjectTransformTest, SizesTurnsAndPlacesApplyLiveInPlanAxes)
{
    quvavr::MeshNode* node = AddModel({0, 0, 0}, {2, 0, 4}, "\\models\\rug.3ds");  // flat: no height
    node->setRotation({0, 180, 0});
    node->setPosition({1, 2, 3});
    controller.session.SetSelectedNode(node);
    RunDialog([node](QDialog& dialog) {
        EXPECT_EQ(FieldOf(dialog, "1109"), "rug");
        // Here length is the z extent, 4 * 100, and width the x extent, 2 * 100. The height is 0,
        // which leaves nothing to divide a typed height by.
        EXPECT_EQ(FieldOf(dialog, "1039"), "400");
        EXPECT_EQ(FieldOf(dialog, "1040"), "200");
        EXPECT_EQ(FieldOf(dialog, "1041"), "0");
        for (const char* id : {"1042", "1043", "1044"})  // (0, 180, 0) is no turn for the user
            EXPECT_EQ(FieldOf(dialog, id), "0") << id;
        // The place is shown in plan order, x, z, y of the node: (1, 2, 3) reads 100, 300, 200. X
        // keeps its sign, unlike the xpos value of CommandPlaceFromParams.
        EXPECT_EQ(FieldOf(dialog, "1045"), "100");
        EXPECT_EQ(FieldOf(dialog, "1046"), "300");
        EXPECT_EQ(FieldOf(dialog, "1047"), "200");

        // A flat axis keeps scale 1 whatever is typed or spun.
        LeaveEdit(*dialog.findChild<QLineEdit*>("1041"), "500");
        dialog.findChild<CSpinButtonCtrl*>("1050")->Step(1);
        // 300 over the unscaled 200 makes the x scale 1.5. The one check after it also covers the
        // flat axis, where both attempts must have left 1.
        LeaveEdit(*dialog.findChild<QLineEdit*>("1040"), "300");
        EXPECT_TRUE(node->getScale().equals({1.5f, 1, 1}, 1e-5f));

        // The spin stops at a whole turn; typed, 400 is taken.
        LeaveEdit(*dialog.findChild<QLineEdit*>("1042"), "359");
        auto* spin = dialog.findChild<CSpinButtonCtrl*>("1051");
        // The first step goes from 359 to 360, the second is held there. The turn about x reaches
        // the node negated, as -360, and is not folded back to 0.
        spin->Step(1);
        spin->Step(1);
        EXPECT_EQ(FieldOf(dialog, "1042"), "360");
        EXPECT_FLOAT_EQ(node->getRotation().X, -360);
        LeaveEdit(*dialog.findChild<QLineEdit*>("1042"), "400");
        EXPECT_FLOAT_EQ(node->getRotation().X, -400);
        LeaveEdit(*dialog.findChild<QLineEdit*>("1044"), "90");  // the user's Z turns about y
        // 180 is added for the turn about y: 180 + 90 = 270. This is the same offset that let the
        // starting 180 show as 0.
        EXPECT_FLOAT_EQ(node->getRotation().Y, 270);

        // One step is one unit of the field, 0.01 in the scene, so z goes from 3 to 3.01.
        dialog.findChild<CSpinButtonCtrl*>("1055")->Step(1);  // the user's Y is the engine's z
        EXPECT_TRUE(node->getPosition().equals({1, 2, 3.01f}, 1e-5f));
        LeaveEdit(*dialog.findChild<QLineEdit*>("1047"), "1500");
        EXPECT_TRUE(node->getPosition().equals({1, 15, 3.01f}, 1e-5f));

        LeaveEdit(*dialog.findChild<QLineEdit*>("1109"), "地毯");
    });
    EXPECT_STREQ(node->getName(), "地毯");
}

TEST_F(ObjectTransformTest, ClosingRecordsTheTransformAsItWasAndNoSelectionIsTold)
{
    // Without a selection there is a message in place of the dialog and no undo entry, so the
    // entry counted at the end belongs to the dialog run alone.
    EXPECT_TRUE(Run(protocol::CommandNodeSize));
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择操作对象。");
    EXPECT_TRUE(controller.session.undo.texts.empty());

    quvavr::MeshNode* node = AddModel({0, 0, 0}, {1, 1, 1}, "box.3ds");
    controller.session.SetSelectedNode(node);
    // Taken before the dialog opens, because the entry has to describe the node as it was and the
    // edits change it at once.
    const std::string before = controller.session.DescribeNode(node);
    AddLightNode(Scene(), controller.session.document.lights, node, {0, 0, 0}, {1, 1, 1, 1}, 12.0f, "lamp");
    RunDialog([](QDialog& dialog) {
        dialog.findChild<CSpinButtonCtrl*>("1054")->Step(-1);
        LeaveEdit(*dialog.findChild<QLineEdit*>("1042"), "-90");  // the lamp tips over with it
    });
    // One step down from 0 is -0.01, still there after closing with Cancel.
    EXPECT_FLOAT_EQ(node->getPosition().X, -0.01f);  // the close undoes nothing
    // The lamp shines down the object's own y axis, which the turn laid along +z.
    EXPECT_TRUE(controller.session.document.lights[0].record.Direction.equals({0, 0, -1}, 1e-5f));
    // Two edits were made, the step and the turn, but one opening of the dialog leaves one entry,
    // holding the state from before both.
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    // The entry is the command and the node's handle followed by the earlier description, which is
    // enough to bring the old transform back.
    EXPECT_EQ(controller.session.undo.texts.back(), "command=Transform&handle=" + IdOf(node) + "&" + before);
}

TEST_F(ObjectTransformTest, ShadowChoices)
{
    quvavr::MeshNode* node = AddModel({0, 0, 0}, {1, 1, 1}, "box.3ds");
    quvavr::MeshNode* shadow = AddBox({0, 0, 0}, {1, 0, 1});
    shadow->setName("\\media\\shadow.3ds");
    // The shadow hangs below its object as a child node. addChild takes it away from its former
    // parent, so it belongs to this node alone.
    node->addChild(shadow);
    controller.session.SetSelectedNode(node);
    RunDialog([node](QDialog& dialog) {
        for (const char* id : {"1093", "1094", "1095"})  // a shadow without a known picture
            EXPECT_FALSE(dialog.findChild<QRadioButton*>(id)->isChecked()) << id;
        // This choice means no shadow, and it acts at once: the child is gone while the dialog is
        // still open.
        dialog.findChild<QRadioButton*>("1095")->click();
        EXPECT_TRUE(node->getChildren().empty());
    });

    // The same node, now of a kind that may not have a shadow. The refused choice must not stay
    // checked, so the dialog returns to the "none" button and tells the reason.
    quvavr::SetNodeKind(node, NodeKindOpening);
    RunDialog([](QDialog& dialog) {
        auto* round = dialog.findChild<QRadioButton*>("1094");
        round->click();
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("1095")->isChecked());
    });
    EXPECT_EQ(LastMessage(), "当前物体类型不能生成阴影。");
}

// Sets up a reference, two objects to move and a wall, and runs scripts on the alignment dialog.
// The expected positions in the tests follow from three world boxes: the reference spans (5, 1, 5)
// to (7, 3, 7), the first object (-3, 0, 2) to (-2, 1, 3), the second (-1, 0, -5) to (1, 4, -3).
class AlignTest : public test::CommandScene {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since AddModel and AddWall below work on what it sets up.
        CommandScene::SetUp();
        reference = AddModel({0, 0, 0}, {2, 2, 2}, "\\models\\ref.3ds");
        reference->setPosition({5, 1, 5});
        first = AddModel({0, 0, 0}, {1, 1, 1}, "\\models\\a.3ds");
        first->setPosition({-3, 0, 2});
        // Its origin lies inside the box and not at the minimum corner, so a position and a box
        // edge differ. A test can then tell aligning boxes from aligning positions.
        second = AddModel({-1, 0, -1}, {1, 4, 1}, "\\models\\b.3ds");
        second->setPosition({0, 0, -4});
        wall = AddWall(0);
        // setPosition leaves the absolute transform as it was until an update, and world boxes
        // depend on that transform.
        for (irr::scene::ISceneNode* node : {static_cast<irr::scene::ISceneNode*>(reference), static_cast<irr::scene::ISceneNode*>(first),
                                             static_cast<irr::scene::ISceneNode*>(second), static_cast<irr::scene::ISceneNode*>(wall)})
            node->updateAbsolutePosition();
        // The order matters: the first entry is the one the others are aligned to. The wall stands
        // between the moved objects to show that it is passed over without ending the run.
        controller.session.selection.nodes = {reference, first, wall, second};
    }

    // The script's result after it ran on the dialog.
    void RunAlign(std::function<void(QDialog&)> script, ui::ModalResult result)
    {
        scripted.AnswerModal([script, result](QDialog& dialog) {
            script(dialog);
            return result;
        });
        EXPECT_TRUE(Run(protocol::CommandAlignSelection));
    }

    // Looks the button up by its base class, so one helper serves the tick boxes of the axes as
    // well as the radio buttons.
    static void Click(QDialog& dialog, const char* id) { dialog.findChild<QAbstractButton*>(id)->click(); }

    quvavr::MeshNode* reference = nullptr;
    quvavr::MeshNode* first = nullptr;
    quvavr::MeshNode* second = nullptr;
    quvavr::MeshNode* wall = nullptr;
};

TEST_F(AlignTest, TickingAnAxisAlignsMinimaAndUntickingPutsThatAxisBack)
{
    RunAlign(
        [this](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "当前对齐选择");
            EXPECT_EQ(FieldOf(dialog, "1090"), "ref");
            // Initially both groups stand on the minimum, 1091 for the reference and 1094 for the
            // moved objects, so a first tick lines up minimum with minimum.
            EXPECT_TRUE(dialog.findChild<QRadioButton*>("1091")->isChecked());
            EXPECT_TRUE(dialog.findChild<QRadioButton*>("1094")->isChecked());
            Click(dialog, "1087");
            // The first object moves by 5 - (-3) = 8 and the second by 5 - (-1) = 6. Both have
            // their minimum at 5 although their positions end up different, 5 and 6.
            EXPECT_FLOAT_EQ(WorldBox(*first).MinEdge.X, 5);
            EXPECT_FLOAT_EQ(WorldBox(*second).MinEdge.X, 5);
            EXPECT_TRUE(first->getPosition().equals({5, 0, 2}));
            EXPECT_TRUE(wall->getPosition().equals({0, 0, 0}));  // walls stay
            // A second click unticks the axis, and the starting positions come back exactly.
            Click(dialog, "1087");
            EXPECT_TRUE(first->getPosition().equals({-3, 0, 2}));
            EXPECT_TRUE(second->getPosition().equals({0, 0, -4}));
        },
        ui::ModalResult::Ok);
}

TEST_F(AlignTest, ARadioRealignsEveryTickedAxisAndOkKeepsIt)
{
    RunAlign(
        [this](QDialog& dialog) {
            Click(dialog, "1088");  // the plan's Y: the scene's z
            Click(dialog, "1089");  // the height
            // Changing the radio has to redo both axes ticked so far, with the centres now going
            // to the reference's minimum: 5 along z and 1 in height.
            Click(dialog, "1095");  // moved objects by their centres
            for (quvavr::MeshNode* node : {first, second}) {
                const irr::core::aabbox3df box = WorldBox(*node);
                EXPECT_FLOAT_EQ(box.getCenter().Z, 5);
                EXPECT_FLOAT_EQ(box.getCenter().Y, 1);
            }
            EXPECT_FLOAT_EQ(first->getPosition().X, -3);  // X untouched
        },
        ui::ModalResult::Ok);
    // The centre of the first object was at z 2.5 and height 0.5, so it moves by 2.5 and 0.5. The
    // second one's was at z -4 and height 2, so it moves by 9 and -1.
    EXPECT_TRUE(first->getPosition().equals({-3, 0.5f, 4.5f}));
    EXPECT_TRUE(second->getPosition().equals({0, -1, 5}));
}

TEST_F(AlignTest, CancelPutsEveryObjectBack)
{
    RunAlign(
        [this](QDialog& dialog) {
            Click(dialog, "1087");
            Click(dialog, "1093");  // to the reference's maximum
            // Now maximum goes to maximum: the second object's right edge is at the reference's 7,
            // which puts its position at X 6.
            Click(dialog, "1096");
            Click(dialog, "1089");
            EXPECT_FLOAT_EQ(WorldBox(*second).MaxEdge.X, 7);
            // The dialog itself does not move the reference. Shifting it here shows that its place
            // too is remembered on opening and restored on cancel.
            reference->setPosition({9, 9, 9});  // whatever moved, the reference included
        },
        ui::ModalResult::Cancel);
    EXPECT_TRUE(reference->getPosition().equals({5, 1, 5}));
    EXPECT_TRUE(first->getPosition().equals({-3, 0, 2}));
    EXPECT_TRUE(second->getPosition().equals({0, 0, -4}));
}

TEST_F(AlignTest, FewerThanTwoSelectedIsTold)
{
    // A reference alone leaves nothing to align, so the command answers with a message and opens
    // no dialog.
    controller.session.selection.nodes = {reference};
    EXPECT_TRUE(Run(protocol::CommandAlignSelection));
    EXPECT_EQ(LastMessage(), "请先用ctrl+鼠标右键选择多个操作对象。");
    // The name shown for the reference comes from PartsName within Info when there is one, ahead
    // of the file name "ref" seen in the earlier test.
    quvavr::SetNodeText(reference, "Info", "PartsID=7&PartsName=书柜");
    controller.session.selection.nodes = {reference, first};
    RunAlign([](QDialog& dialog) { EXPECT_EQ(FieldOf(dialog, "1090"), "书柜"); }, ui::ModalResult::Ok);
}

class CombineTest : public test::CommandScene {
protected:
    // Answers the name dialog with the text; checks what it proposed.
    void NameAs(const std::string& name, const std::string& proposed)
    {
        // The strings are captured by value, because the script runs later, when the command opens
        // the dialog and the arguments of NameAs are gone.
        scripted.AnswerModal([name, proposed](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "输入组合物体名称");
            // Control ids belong to one dialog: 1095 is the name field here but a radio button in
            // the size and alignment dialogs.
            auto* edit = dialog.findChild<QLineEdit*>("1095");
            EXPECT_EQ(edit->text().toStdString(), proposed);
            edit->setText(QString::fromStdString(name));
            return ui::ModalResult::Ok;
        });
    }

    // Adds and selects three unit chairs at X 0, 2 and 4, height 1 and z 3, turned by 0, 90 and
    // 180 degrees. Their footprint is centred on the origin, so these turns do not change the
    // world boxes. The former multi-selection is replaced, which lets a test call this repeatedly.
    std::vector<quvavr::MeshNode*> ThreeChairs(const std::string& info)
    {
        std::vector<quvavr::MeshNode*> chairs;
        for (int i = 0; i < 3; ++i) {
            quvavr::MeshNode* chair = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, "\\models\\chair.3ds");
            chair->setPosition({static_cast<float>(i) * 2.0f, 1.0f, 3.0f});
            chair->setRotation({0, static_cast<float>(i) * 90.0f, 0});
            chair->updateAbsolutePosition();
            quvavr::SetNodeText(chair, "Info", info);
            chairs.push_back(chair);
        }
        controller.session.selection.nodes.assign(chairs.begin(), chairs.end());
        return chairs;
    }
};

TEST_F(CombineTest, ThreeProductsBecomeOneStandingWhereTheyStood)
{
    const std::vector<quvavr::MeshNode*> chairs =
        ThreeChairs("PartsID=12&PartsName=椅子&PartsSpecs=100*100*100&PartsPrice=120&Other=1");
    // Measured before the command, which takes the chairs out of the scene's list: X -0.5..4.5,
    // height 1..2, z 2.5..3.5.
    const irr::core::aabbox3df before = GetNodesBoundingBox(NodeArray(chairs.begin(), chairs.end()));
    // The proposal is built on the file name of the chairs; the PartsName=椅子 inside Info has no
    // part in it.
    NameAs("椅子组", "chair-组合");
    const std::size_t listed = controller.session.document.nodeList.size();
    EXPECT_TRUE(Run(protocol::CommandCombineSelection));
    // Three chairs leave the list and one object joins it, a net loss of two.
    ASSERT_EQ(controller.session.document.nodeList.size(), listed - 2);
    irr::scene::ISceneNode* combined = controller.session.document.nodeList.back();
    EXPECT_STREQ(combined->getName(), "椅子组");
    // The middle of the box in x and z and its lowest height: (-0.5 + 4.5) / 2 = 2, 1 and 3. The
    // chairs' own turns end up in the geometry, so the new node starts without a rotation.
    EXPECT_TRUE(combined->getPosition().equals({2, 1, 3}, 1e-5f));  // bottom centre of the three
    EXPECT_TRUE(combined->getRotation().equals({0, 0, 0}));
    combined->updateAbsolutePosition();
    const irr::core::aabbox3df after = WorldBox(*combined);
    EXPECT_TRUE(after.MinEdge.equals(before.MinEdge, 1e-4f));
    EXPECT_TRUE(after.MaxEdge.equals(before.MaxEdge, 1e-4f));
    // The name is the one typed, the specs are the new box, 5 * 100 by 100 by 100, and the price
    // is the sum 3 * 120 = 360. The other keys keep their values.
    EXPECT_EQ(quvavr::GetNodeText(combined, "Info"),
              "PartsID=12&PartsName=椅子组&PartsSpecs=500*100*100&PartsPrice=360&Other=1");
    EXPECT_EQ(quvavr::GetNodeText(combined, "PartsName"), "椅子组");
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    // Compares pointer values without looking into the chairs, so it does not matter whether those
    // nodes still exist.
    for (quvavr::MeshNode* chair : chairs)
        EXPECT_EQ(std::count(controller.session.document.nodeList.begin(), controller.session.document.nodeList.end(), chair), 0);
}

TEST_F(CombineTest, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<quvavr::MeshNode*>&)> prepare;
        const char* message;
    };
    // The message is what the user must be told, and an empty one means the command ends silently,
    // as with a wall in the selection or a cancelled dialog. In the name case the typed name
    // clashes with the chairs themselves, which are still listed under "chair".
    const Case cases[] = {
        {"one selected", [this](auto& chairs) { controller.session.selection.nodes = {chairs[0]}; }, "请选择多个操作物体。"},
        {"a wall among them", [this](auto&) { controller.session.selection.nodes.push_back(AddWall(5)); }, ""},
        {"the name is taken",
         [this](auto&) { NameAs("chair", "chair-组合"); },
         "场景中已有该名称物体，请重新命名。"},
        {"cancelled",
         [this](auto&) { scripted.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; }); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refused chairs stay in the scene, so their number grows from case to case; the fresh
        // selection made here keeps the earlier ones and the added wall out of the next case.
        std::vector<quvavr::MeshNode*> chairs = ThreeChairs("");
        c.prepare(chairs);
        // Copied after prepare, which may itself add a node, so that a difference can come from
        // the command alone.
        const NodeArray listed = controller.session.document.nodeList;
        // Without this the message of an earlier case could pass for the one expected here, or
        // spoil a case that expects none.
        scripted.ClearRecords();
        EXPECT_TRUE(Run(protocol::CommandCombineSelection));
        EXPECT_EQ(controller.session.document.nodeList, listed);
        EXPECT_EQ(LastMessage(), c.message);
    }
}

// With no product data on the parts, the typed name is not turned into any: both Info and
// PartsName stay empty.
TEST_F(CombineTest, WithoutInfoTheCombinedObjectHasNone)
{
    ThreeChairs("");
    NameAs("组", "chair-组合");
    EXPECT_TRUE(Run(protocol::CommandCombineSelection));
    irr::scene::ISceneNode* combined = controller.session.document.nodeList.back();
    EXPECT_EQ(quvavr::GetNodeText(combined, "Info"), "");
    EXPECT_EQ(quvavr::GetNodeText(combined, "PartsName"), "");
    // One material from each chair, kept apart although they come from the same kind of model.
    EXPECT_EQ(quvavr::NodeMaterials(combined).size(), 3u);
}

// Each part of the combined object says which piece it came from: the piece's list name, numbered
// where two pieces share one; a part without a name of its own takes the piece's alone.
TEST_F(CombineTest, EachPartIsNamedAfterThePieceItCameFrom)
{
    const std::vector<quvavr::MeshNode*> chairs = ThreeChairs("");
    // Now two pieces are left that share the list name "chair", and the third stands alone under
    // its own.
    quvavr::SetNodeText(chairs[2], "PartsName", "凳子");
    const char* const parts[] = {"腿", "腿", ""};
    for (std::size_t i = 0; i < chairs.size(); ++i)
        chairs[i]->Materials()[0].MaterialName = parts[i];
    NameAs("餐椅", "chair-组合");
    EXPECT_TRUE(Run(protocol::CommandCombineSelection));
    std::vector<std::string> names;
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(controller.session.document.nodeList.back()))
        names.push_back(material.MaterialName);
    // The shared name is numbered, giving chair#1 and chair#2, with the part's name after a dash.
    // 凳子 is unique and gets no number, and its part has no name, so the dash is left out too.
    EXPECT_EQ(names, (std::vector<std::string>{"chair#1-腿", "chair#2-腿", "凳子"}));
}

}  // namespace
