// Node groups under the mouse and the keys: a click on a grouped node selects the whole group and
// reports the group's head; a drag moves the whole group; deleting dissolves the group first and
// takes its nodes with an undo entry each; F5 saves the group of the multi-selection.
#include "InputScene.h"
#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/mesh/HitTests.h"
#include "platform/ui/ScriptedUi.h"

#include <ISceneCollisionManager.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Three boxes stand side by side along x, at -4 to -2, -1 to 1 and 2 to 4, so a click at the
// centre of one cannot land on its neighbour. The first two form a group and the third stays
// outside it as the control.
class NodeGroupInputTest : public test::InputScene {
protected:
    quvavr::MeshNode* head = nullptr;
    quvavr::MeshNode* member = nullptr;
    quvavr::MeshNode* loner = nullptr;
    QTemporaryDir folder;

    void SetUp() override
    {
        InputScene::SetUp();
        const std::string models = folder.path().toStdString();
        head = AddModel({-4, 0, -1}, {-2, 2, 1}, (models + "/head.3ds").c_str());
        member = AddModel({-1, 0, -1}, {1, 2, 1}, (models + "/member.3ds").c_str());
        loner = AddModel({2, 0, -1}, {4, 2, 1});
        // The nodes are filled in before the move, which leaves the local pointer null. Head goes
        // first, the same order that Group() returns.
        std::unique_ptr<CNodeGroup> group = NewNodeGroup("组1");
        group->nodes = {head, member};
        controller.session.document.nodeGroupList.push_back(std::move(group));
        // Posts the id of whichever node is reported, so a test can read from hostTexts which one
        // it was.
        controller.session.selectionInfo = [this](irr::scene::ISceneNode* node) {
            controller.session.PostHostSelection("sel=" + IdOf(node));
        };
    }

    // Aims at the centre of the box because the node's position is no guide: loner sits at the
    // origin while its box spans x 2 to 4.
    irr::core::position2di PixelOf(irr::scene::ISceneNode* node)
    {
        return Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(NodeBoxCentre(*node),
                                                                                       controller.session.document.mainCamera);
    }

    // Vectors compare element by element, so the order here matters as much as the content.
    std::vector<irr::scene::ISceneNode*> Group() const { return {head, member}; }
};

TEST_F(NodeGroupInputTest, ClickOnAGroupedNodeSelectsTheGroupAndReportsItsHead)
{
    // The click lands on member, so head's flag and id below can only come through the group.
    const irr::core::position2di at = PixelOf(member);
    Click(at.X, at.Y);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(controller.session.selection.nodes, Group());
    EXPECT_EQ(quvavr::GetNodeSelected(head), 1);
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"event:command=ViewClick", "selection:sel=" + IdOf(head)}));

    // A node outside the group ends the group selection.
    const irr::core::position2di other = PixelOf(loner);
    Click(other.X, other.Y);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(controller.session.selection.node, loner);
    EXPECT_EQ(quvavr::GetNodeSelected(head), 0);
}

TEST_F(NodeGroupInputTest, DragMovesTheWholeGroup)
{
    const vector3df headStart = head->getPosition();
    const vector3df memberStart = member->getPosition();
    const irr::core::position2di at = PixelOf(member);
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, at.X, at.Y);
    Mouse(irr::EMIE_MOUSE_MOVED, at.X + 20, at.Y, true);
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, at.X + 20, at.Y);
    const vector3df moved = head->getPosition() - headStart;
    // Without this check, a drag that moved nothing would pass the next comparison, as both
    // offsets would be zero.
    EXPECT_GT(moved.getLength(), 0.1f);
    EXPECT_TRUE((member->getPosition() - memberStart).equals(moved, 1e-4f));
    EXPECT_TRUE(loner->getPosition().equals({0, 0, 0}));
}

TEST_F(NodeGroupInputTest, DeletingAGroupedNodeDissolvesItsGroupFirst)
{
    controller.session.selection.nodes = Group();
    DeleteSelection(controller.session);
    EXPECT_TRUE(controller.session.document.nodeGroupList.empty());
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{loner}));
    // Asserted because the two undo calls below rely on one entry for each deleted node; together
    // they bring the list from 1 back to 3.
    ASSERT_EQ(controller.session.undo.texts.size(), 2u);
    UndoLastOperation(controller.session);
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList.size(), 3u);
}

TEST_F(NodeGroupInputTest, F5SavesTheGroupOfTheMultiSelection)
{
    platform::ui::ScriptedUi scripted;
    const QString file = folder.filePath("head.grp");
    // The ungrouped node has to come first: once the group is saved, the file exists and its
    // absence can no longer be tested.
    controller.session.selection.nodes = {loner};
    Tap(irr::KEY_F5);
    EXPECT_FALSE(QFile::exists(file));

    controller.session.selection.nodes = Group();
    Tap(irr::KEY_F5);
    EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
