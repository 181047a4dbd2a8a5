// Deleting cabinets from the selection and taking it back: the body's node takes the whole
// wardrobe with the models standing inside it, and two undos bring back first the wardrobe,
// then the models; any other cabinet group goes alone and comes back where it stood, turned
// with its wardrobe, also when one of its nodes alone was selected; a deleted group whose
// wardrobe is gone stays gone. "脱离墙面" unbinds the body's wardrobe from its wall.
#include "CabinetTrees.h"

#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/records/TextMatch.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// The deletion tests build a plan with one wardrobe, select a group's nodes through the session,
// delete and undo, and compare counts taken before with those after. A deletion pushes its text on
// the undo stack and undo takes the last one first, so the order of pushing fixes the order of
// recovery. A deleted single group waits in deletedCabinetGroups until its undo, which puts it
// back into its wardrobe if that still exists. Places and CountNamed read the scene back to show
// that nodes returned, not just records.
class CabinetDeletionTest : public CabinetTreeTest {
protected:
    CComposeGroup& Wardrobe(double rot = 0)
    {
        BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0, 1200, 600, 2400, rot));
        EXPECT_EQ(Lists().compositions.size(), 1u);
        return *Lists().compositions.front();
    }

    static CGuiGroup* GroupOfKind(const CComposeGroup& composition, std::string_view kind)
    {
        for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
            CGuiGroup* group = AsGroup(composition.Child(i));
            // Only direct children are searched, and a group without a node group is passed over
            // because the callers dereference nodeGroup to select it.
            if (group && group->GoodsType == kind && group->nodeGroup)
                return group;
        }
        return nullptr;
    }

    // A model of the scene standing in the middle of the wardrobe's lower half.
    irr::scene::ISceneNode* AddChair(const CComposeGroup& composition)
    {
        const Vec3d at = composition.LocalToWorld({600, 300, 500});
        // At 100 mm to the unit the box is 200 mm wide each way: x 500 to 700, y 200 to 400 and z
        // 400 to 600 in the wardrobe, well inside its 1200 by 600 by 2400.
        const vector3df centre = PlanToScene(at.x, at.y, at.z);
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), centre - vector3df(1), centre + vector3df(1));
        irr::scene::ISceneNode* chair = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        chair->setName("餐椅.3ds");
        chair->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(chair);
        return chair;
    }

    int CountNamed(const char* name) const
    {
        int count = 0;
        // Names are compared, not pointers, so a chair that undo loads as a new node still counts.
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            count += std::string_view(node->getName()) == name ? 1 : 0;
        return count;
    }

    static std::vector<vector3df> Places(const CGuiGroup& group)
    {
        std::vector<irr::scene::ISceneNode*> nodes;
        group.CollectNodeRefs(nodes);
        std::vector<vector3df> places;
        for (irr::scene::ISceneNode* node : nodes) {
            // No frame is drawn here to refresh absolute positions, so each is updated before it
            // is read. Every node adds two entries, position at the even index and rotation at the
            // odd one.
            node->updateAbsolutePosition();
            places.push_back(node->getAbsolutePosition());
            places.push_back(node->getRotation());
        }
        return places;
    }
};

TEST_F(CabinetDeletionTest, TheBodyTakesTheWardrobeAndItsModelsAndTwoUndosBringThemBack)
{
    CComposeGroup& wardrobe = Wardrobe();
    CGuiGroup* body = GroupOfKind(wardrobe, "柜体");
    ASSERT_NE(body, nullptr);
    (void)AddChair(wardrobe);
    const std::size_t nodes = controller.session.document.nodeList.size();
    const std::size_t texts = controller.session.undo.texts.size();
    ASSERT_GT(controller.session.SelectNodeGroup(*body->nodeGroup), 0);

    DeleteSelection(controller.session);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_TRUE(Lists().compositions.empty());
    EXPECT_EQ(CountNamed("餐椅.3ds"), 0);
    // The models' text goes on the stack before the wardrobe's, which is why the first undo brings
    // back the wardrobe and the second the chair.
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 2);
    EXPECT_TRUE(controller.session.undo.texts[texts].starts_with("command=DeleteObjs&ObjDatas=filename=餐椅.3ds$"));
    EXPECT_EQ(controller.session.undo.texts[texts + 1], "command=DeleteCompose&qv2dname=衣柜1");

    UndoLastOperation(controller.session);  // the wardrobe
    ASSERT_EQ(Lists().compositions.size(), 1u);
    // The same object returns, not a rebuilt copy, so the reference taken before the deletion can
    // be used again below.
    EXPECT_EQ(Lists().compositions.front().get(), &wardrobe);
    EXPECT_EQ(CountNamed("餐椅.3ds"), 0);
    UndoLastOperation(controller.session);  // the chair
    EXPECT_EQ(CountNamed("餐椅.3ds"), 1);
    EXPECT_EQ(controller.session.document.nodeList.size(), nodes);
    EXPECT_EQ(controller.session.undo.texts.size(), texts);
    std::vector<irr::scene::ISceneNode*> inside;
    // Finding the chair among the models inside shows that it came back in its place and not
    // merely on the list.
    Realiser().ListModelsInsideGroup(wardrobe, inside);
    EXPECT_EQ(inside.size(), 1u);
}

TEST_F(CabinetDeletionTest, ADrawerOfATurnedWardrobeGoesAloneAndComesBackWhereItStood)
{
    // With the wardrobe unturned, an undo that ignored its rotation would still pass; the 90
    // degree round catches that.
    for (const double rot : {0.0, 90.0}) {
        SCOPED_TRACE(rot);
        CComposeGroup& wardrobe = Wardrobe(rot);
        CGuiGroup* drawer = GroupOfKind(wardrobe, "抽屉");
        ASSERT_NE(drawer, nullptr);
        const std::vector<vector3df> before = Places(*drawer);
        ASSERT_FALSE(before.empty());
        const std::size_t children = wardrobe.ChildCount();
        const std::size_t cabinets = Lists().cabinetGroups.size();
        const std::size_t nodes = controller.session.document.nodeList.size();
        ASSERT_GT(controller.session.SelectNodeGroup(*drawer->nodeGroup), 0);

        DeleteSelection(controller.session);
        EXPECT_EQ(wardrobe.ChildCount(), children - 1);
        EXPECT_EQ(Lists().cabinetGroups.size(), cabinets - 1);
        EXPECT_EQ(Lists().compositions.size(), 1u);
        EXPECT_EQ(Lists().deletedCabinetGroups.size(), 1u);
        EXPECT_EQ(controller.session.undo.texts.back(), "command=DeleteGuiGroup");

        UndoLastOperation(controller.session);
        EXPECT_TRUE(Lists().deletedCabinetGroups.empty());
        EXPECT_EQ(wardrobe.ChildCount(), children);
        EXPECT_EQ(Lists().cabinetGroups.size(), cabinets);
        EXPECT_EQ(controller.session.document.nodeList.size(), nodes);
        // The restored group is looked for at the end of the children: deletion leaves children -
        // 1 of them and undo appends it there, whatever its index was before.
        CGuiGroup* back = AsGroup(wardrobe.Child(children - 1));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GoodsType, "抽屉");
        const std::vector<vector3df> after = Places(*back);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i].equals(before[i], 1e-3f)) << i;
    }
}

TEST_F(CabinetDeletionTest, ACabinetNodeSelectedAloneTakesItsCabinetWithIt)
{
    CComposeGroup& wardrobe = Wardrobe();
    CGuiGroup* drawer = GroupOfKind(wardrobe, "抽屉");
    ASSERT_NE(drawer, nullptr);
    const std::size_t children = wardrobe.ChildCount();
    // The multiple selection is emptied so that the command has just the single selected node to
    // go by.
    controller.session.selection.nodes.clear();
    controller.session.SetSelectedNode(drawer->nodeGroup->nodes.front());

    EXPECT_TRUE(controller.SceneCommand(4107, ""));
    EXPECT_EQ(wardrobe.ChildCount(), children - 1);
    EXPECT_EQ(controller.session.undo.texts.back(), "command=DeleteGuiGroup");
    EXPECT_EQ(controller.session.selection.node, nullptr);
}

TEST_F(CabinetDeletionTest, ADeletedGroupWhoseWardrobeIsGoneStaysGone)
{
    CComposeGroup& wardrobe = Wardrobe();
    ASSERT_GT(controller.session.SelectNodeGroup(*GroupOfKind(wardrobe, "抽屉")->nodeGroup), 0);
    DeleteSelection(controller.session);
    const std::size_t texts = controller.session.undo.texts.size();
    // DeleteComposition hands over ownership, and the wardrobe is destroyed when this if ends, so
    // the reference to it must not be used afterwards.
    if (std::unique_ptr<CComposeGroup> gone = Realiser().DeleteComposition(wardrobe, false))
        gone->DeleteChildren();

    UndoLastOperation(controller.session);
    // An undo that can restore nothing still uses up its text; left on the stack, it would block
    // the older ones.
    EXPECT_EQ(controller.session.undo.texts.size(), texts - 1);
    EXPECT_TRUE(Lists().deletedCabinetGroups.empty());
    EXPECT_TRUE(Lists().cabinetGroups.empty());
    // Nothing left to bring back: the text goes all the same.
    controller.session.undo.texts.push_back("command=DeleteGuiGroup");
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.undo.texts.size(), texts - 1);
}

TEST_F(CabinetDeletionTest, LeavingTheWallIsOfferedOnABodyBoundToAWallAndUnbindsIt)
{
    CComposeGroup& wardrobe = Wardrobe();
    ASSERT_NE(wardrobe.wallNode, nullptr);
    CGuiGroup* body = GroupOfKind(wardrobe, "柜体");
    CGuiGroup* door = GroupOfKind(wardrobe, "移门");
    ASSERT_TRUE(body && door);
    // The door belongs to the same bound wardrobe yet gives null; of the two, only the body's node
    // leads to the composition.
    EXPECT_EQ(Realiser().FindWallBoundBody(door->nodeGroup->nodes.front()), nullptr);
    EXPECT_EQ(Realiser().FindWallBoundBody(body->nodeGroup->nodes.front()), &wardrobe);

    (void)controller.session.SelectNodeGroup(*body->nodeGroup);
    controller.ViewMenuCommand(52785);
    EXPECT_EQ(wardrobe.wallNode, nullptr);
    EXPECT_EQ(Realiser().FindWallBoundBody(body->nodeGroup->nodes.front()), nullptr);
    // Nothing selected: nothing to unbind.
    controller.session.selection.nodes.clear();
    controller.ViewMenuCommand(52785);
}

}  // namespace
}  // namespace lib3d::test
