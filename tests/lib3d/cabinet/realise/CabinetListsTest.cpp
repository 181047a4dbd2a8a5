// The cabinet lists: look-ups from nodes, deleting compositions and cabinet groups with their
// undo texts and taking them back, dissolving a cabinet's node group, and clearing every
// cabinet of a scene.
#include "CabinetTrees.h"

#include "lib3d/commands/selection/Undo.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeGroups.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

#include <algorithm>
#include <utility>

namespace lib3d::test {
namespace {

using CabinetListsTest = CabinetTreeTest;

// The board, its group and their scene node stay alive and linked throughout. Taking the one entry
// off `compositions` is enough to turn both look-ups to null, so they depend on the list and not
// on the tree alone.
TEST_F(CabinetListsTest, ANodeBelongsToACabinetOnlyWhileItsCompositionIsListed)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& group = AddGroup(composition, "柜");
    CPanelPart& board = AddPart(group, "顶板");
    ASSERT_NE(Realiser().RealiseCabinetGroup(group, false), nullptr);
    EXPECT_EQ(Realiser().FindPartOfNode(board.sceneNode), &board);

    // The composition is taken off the list (its tree stays with the test).
    std::unique_ptr<CComposeGroup> taken = std::move(Lists().compositions.back());
    // The move leaves a null pointer in the last slot; popping it keeps an empty entry from
    // staying in the list while the look-ups run.
    Lists().compositions.pop_back();
    EXPECT_EQ(Realiser().FindCabinetGroupOfNode(board.sceneNode), nullptr);
    EXPECT_EQ(Realiser().FindPartOfNode(board.sceneNode), nullptr);
    // Ownership returns to the list. Left in `taken`, the tree would be destroyed at the end of
    // this body, before the fixture's TearDown runs.
    Lists().compositions.push_back(std::move(taken));
}

// One part sits directly in the cabinet and one in a nested drawer group, so clearing the pointers
// has to reach parts at both depths.
TEST_F(CabinetListsTest, ANodeTheControllerRemovesIsForgottenByItsPart)
{
    BuildPlan();
    CGuiGroup& cabinet = AddGroup(AddComposition(), "柜");
    CPanelPart& top = AddPart(cabinet, "顶板");
    CPanelPart& front = AddPart(AddGroup(cabinet, "抽屉", "抽屉"), "抽面");
    ASSERT_NE(Realiser().RealiseCabinetGroup(cabinet, false), nullptr);

    controller.session.UnregisterNode(top.sceneNode);
    controller.session.UnregisterNode(front.sceneNode);
    EXPECT_EQ(top.sceneNode, nullptr);
    EXPECT_EQ(front.sceneNode, nullptr);
    // Walks over the tree pass the parts by.
    Realiser().RefreshGroupNodes(cabinet);
    // No expectation follows these calls. What counts is that they return while both parts have a
    // null `sceneNode`, which is a state each walk over the tree has to accept.
    Realiser().SyncPartMaterialsFromNodes(cabinet);
    Realiser().ApplyGroupMaterial(cabinet, false);
}

// The undo stack is read from its end because building the plan may have left texts of its own.
// The count is taken after the deletion, so n - 2 and n - 1 are the two newest entries.
TEST_F(CabinetListsTest, DeletingACompositionWithUndoLeavesItsTwoTextsAndKeepsItForUndo)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    std::vector<irr::scene::ISceneNode*> nodes;
    // Collected before the deletion, and used afterwards just as addresses to look for in the node
    // list.
    wardrobe.CollectNodeRefs(nodes);
    ASSERT_FALSE(nodes.empty());
    const std::size_t groupsBefore = controller.session.document.nodeGroupList.size();

    // With undo asked for, the caller gets null instead of the tree, which goes to
    // `detachedCompositions`, as checked below.
    EXPECT_EQ(Realiser().DeleteComposition(wardrobe, true), nullptr);
    ASSERT_GE(controller.session.undo.texts.size(), 2u);
    const std::size_t n = controller.session.undo.texts.size();
    // The order matters: undo takes the newest text first, so the composition comes back before
    // its free models. The object list is empty because no free model belongs to this wardrobe.
    EXPECT_EQ(controller.session.undo.texts[n - 2], "command=DeleteObjs&ObjDatas=");
    EXPECT_EQ(controller.session.undo.texts[n - 1], "command=DeleteCompose&qv2dname=衣柜1");
    EXPECT_TRUE(Lists().compositions.empty());
    EXPECT_TRUE(Lists().cabinetGroups.empty());
    ASSERT_EQ(Lists().detachedCompositions.size(), 1u);
    EXPECT_LT(controller.session.document.nodeGroupList.size(), groupsBefore);
    for (irr::scene::ISceneNode* node : nodes)
        EXPECT_FALSE(Listed(controller.session.document.nodeList, node));
}

// The dissolve goes through the host's command on a selection and not through the realiser, so
// this also covers the link from a node group back to its cabinet group.
TEST_F(CabinetListsTest, DissolvingACabinetsNodeGroupDeletesTheCabinetGroupAndKeepsTheNodes)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& left = AddGroup(composition, "左柜");
    AddPart(left, "左侧板");
    AddPart(left, "右侧板");
    AddPart(AddGroup(composition, "右柜"), "层板");
    // The result counts the cabinet groups realised: 左柜 and 右柜 make 2.
    ASSERT_EQ(Realiser().RealiseComposition(composition, false), 2);
    // A copy, because the node group that holds this list is about to be dissolved.
    const std::vector<irr::scene::ISceneNode*> nodes = left.nodeGroup->nodes;
    controller.session.selection.nodes = nodes;

    EXPECT_TRUE(controller.SceneCommand(5121, ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"软件提示:左柜 组已被解散。"});
    // Just 右柜 is left in the composition, so the checks go on with the copied nodes and no longer
    // touch `left`.
    EXPECT_EQ(composition.ChildCount(), 1u);
    EXPECT_EQ(Lists().cabinetGroups.size(), 1u);
    for (irr::scene::ISceneNode* node : nodes) {
        EXPECT_TRUE(Listed(controller.session.document.nodeList, node));
        // A negative index means that no node group holds the node, while the line above shows
        // that it is still in the scene's list.
        EXPECT_LT(FindNodeGroupIndex(controller.session.document.nodeGroupList, node), 0);
    }
}

TEST_F(CabinetListsTest, DeletingAGroupTakesTheNodesOfItsNestedGroupsToo)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& cabinet = AddGroup(composition, "柜");
    AddPart(cabinet, "顶板");
    CPanelPart& front = AddPart(AddGroup(cabinet, "抽屉", "抽屉"), "抽面");
    ASSERT_NE(Realiser().RealiseCabinetGroup(cabinet, false), nullptr);
    // Saved first, since `front` belongs to the tree that the deletion takes out of the
    // composition.
    irr::scene::ISceneNode* nested = front.sceneNode;

    Realiser().DeleteCabinetGroup(cabinet);
    EXPECT_EQ(composition.ChildCount(), 0u);
    EXPECT_TRUE(Lists().cabinetGroups.empty());
    EXPECT_FALSE(Listed(controller.session.document.nodeList, nested));
}

// Two wardrobes make the position visible: the first one is deleted, and after undo it stands
// behind the other instead of in its old place.
TEST_F(CabinetListsTest, UndoBringsADeletedCompositionBackRealisedAtTheEndOfTheList)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0) + tests::support::WardrobeRecord("衣柜2", 2500, 0));
    ASSERT_EQ(Lists().compositions.size(), 2u);
    // The address is kept to show that undo returns the same object and not a rebuilt copy.
    CComposeGroup* first = Lists().compositions.front().get();
    const std::size_t groups = controller.session.document.nodeGroupList.size();
    const std::size_t cabinets = Lists().cabinetGroups.size();
    const std::size_t texts = controller.session.undo.texts.size();
    (void)Realiser().DeleteComposition(*first, true);

    UndoLastOperation(controller.session);  // the composition
    ASSERT_EQ(Lists().compositions.size(), 2u);
    EXPECT_EQ(Lists().compositions.back().get(), first);
    EXPECT_TRUE(Lists().detachedCompositions.empty());
    EXPECT_EQ(Lists().cabinetGroups.size(), cabinets);
    EXPECT_EQ(controller.session.document.nodeGroupList.size(), groups);
    // The nodes are collected anew after the undo, as the composition has been realised again and
    // nodes noted earlier might not be the ones in use.
    std::vector<irr::scene::ISceneNode*> nodes;
    first->CollectNodeRefs(nodes);
    ASSERT_FALSE(nodes.empty());
    for (irr::scene::ISceneNode* node : nodes)
        EXPECT_TRUE(Listed(controller.session.document.nodeList, node));
    // The look-up gives the cabinet group and not the composition, so the composition is reached
    // through `parent`.
    EXPECT_EQ(Realiser().FindCabinetGroupOfNode(nodes.front())->parent, first);

    UndoLastOperation(controller.session);  // its free models: none were named
    EXPECT_EQ(controller.session.undo.texts.size(), texts);
    // A deletion text with no detached composition behind it: undo drops the text and leaves the
    // two compositions alone.
    controller.session.undo.texts.push_back("command=DeleteCompose&qv2dname=衣柜1");
    UndoLastOperation(controller.session);  // nothing left to bring back
    EXPECT_EQ(Lists().compositions.size(), 2u);
    EXPECT_EQ(controller.session.undo.texts.size(), texts);
}

// The shelf group is added after the composition was realised, so it is realised on its own and
// has its own undo text. Undo then works in steps: the first takes away just the shelves, the
// second the whole composition.
TEST_F(CabinetListsTest, UndoOfARealisationTakesTheGroupOrTheCompositionAway)
{
    CComposeGroup& composition = AddComposition();
    AddPart(AddGroup(composition, "柜体"), "侧板", 18, 600, 2400);
    ASSERT_EQ(Realiser().RealiseComposition(composition, true), 1);
    CGuiGroup& shelves = AddGroup(composition, "层板组", "层板");
    AddPart(shelves, "层板");
    ASSERT_TRUE(Realiser().RealiseCabinetGroup(shelves, true));
    irr::scene::ISceneNode* shelf = shelves.Child(0)->sceneNode;
    ASSERT_NE(shelf, nullptr);
    std::vector<irr::scene::ISceneNode*> nodes;
    composition.CollectNodeRefs(nodes);
    const std::size_t texts = controller.session.undo.texts.size();
    ASSERT_GE(texts, 2u);

    // A handle that names no cabinet of this scene changes nothing; the text goes all the same.
    for (const char* stale : {"command=CreateGuiGroup&handle=999999", "command=CreateCompose&handle=0"}) {
        // The stale text lies on top of the two real ones, so undo meets it first. A count back at
        // `texts` shows that it went alone and the real entries are still there for the steps
        // below.
        controller.session.undo.texts.push_back(stale);
        UndoLastOperation(controller.session);
        EXPECT_EQ(controller.session.undo.texts.size(), texts);
        EXPECT_EQ(Lists().cabinetGroups.size(), 2u);
    }

    UndoLastOperation(controller.session);  // the shelf group
    EXPECT_EQ(composition.ChildCount(), 1u);
    EXPECT_EQ(Lists().cabinetGroups.size(), 1u);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, shelf));

    UndoLastOperation(controller.session);  // the composition
    EXPECT_TRUE(Lists().compositions.empty());
    EXPECT_TRUE(Lists().cabinetGroups.empty());
    for (irr::scene::ISceneNode* node : nodes)
        EXPECT_FALSE(Listed(controller.session.document.nodeList, node));
    // Each of the two real undo steps used up one text.
    EXPECT_EQ(controller.session.undo.texts.size(), texts - 2);
}

TEST_F(CabinetListsTest, ClearingTwiceEmptiesEveryListAndDestroysEachTreeOnce)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0) + tests::support::WardrobeRecord("衣柜2", 2500, 0));
    ASSERT_EQ(Lists().compositions.size(), 2u);
    (void)Realiser().DeleteComposition(*Lists().compositions.back(), true);
    // The clone fills `deletedCabinetGroups`, so that each list checked below holds something
    // before the first pass. It has to be a clone, because the composition still owns the group
    // itself.
    CGuiGroup& first = *AsGroup(Lists().compositions.front()->Child(0));
    Lists().deletedCabinetGroups.push_back(first.CloneGroup());
    // Set to a non-zero value so that the reset to 0 can be seen.
    controller.session.cabinetState.changed = 1;

    // The second pass meets lists that are already empty. It would trip over a tree or pointer
    // that the first pass had freed but left listed.
    for (int pass = 0; pass < 2; ++pass) {
        Realiser().ClearCabinetScene();
        EXPECT_TRUE(Lists().compositions.empty());
        EXPECT_TRUE(Lists().cabinetGroups.empty());
        EXPECT_TRUE(Lists().detachedCompositions.empty());
        EXPECT_TRUE(Lists().deletedCabinetGroups.empty());
        EXPECT_TRUE(controller.session.document.nodeGroupList.empty());
        EXPECT_EQ(controller.session.cabinetState.changed, 0);
    }
}

// The first group holding the node and its first place there, by a walk over every group.
std::pair<int, int> ScannedSlot(const NodeGroupList& groups, const irr::scene::ISceneNode* node)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const NodeGroupMembers& members = groups[i]->nodes;
        // `std::find` stops at the first match, so a member listed twice answers with its earlier
        // place.
        if (const auto at = std::find(members.begin(), members.end(), node); at != members.end())
            return {static_cast<int>(i), static_cast<int>(at - members.begin())};
    }
    // The same pair that the comparison below builds for a node in no group.
    return {-1, -1};
}

// After each kind of change to the groups, the look-ups are compared with a plain scan for every
// node in `seen`. An edit that left the look-ups out of date shows up at the step that caused it,
// named by the trace.
TEST_F(CabinetListsTest, GroupLookupsAgreeWithAScanThroughEditsDeletionsAndUndo)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0) + tests::support::WardrobeRecord("衣柜2", 2500, 0));
    ASSERT_EQ(Lists().compositions.size(), 2u);
    NodeGroupList& groups = controller.session.document.nodeGroupList;
    std::vector<irr::scene::ISceneNode*> seen;
    Lists().compositions[0]->CollectNodeRefs(seen);
    // Taken now, before the next CollectNodeRefs call changes `seen`.
    const std::vector<irr::scene::ISceneNode*> parts{seen.front(), seen.back()};
    Lists().compositions[1]->CollectNodeRefs(seen);
    ASSERT_GT(seen.size(), 4u);
    // Each model also goes into `seen`, so the later comparisons include it, whether it is in a
    // group or not.
    const auto model = [&] {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        quvavr::SetNodeKind(node, 0);
        controller.session.document.nodeList.push_back(node);
        seen.push_back(node);
        return node;
    };
    const std::vector<irr::scene::ISceneNode*> sofa{model(), model(), model()};
    controller.session.selection.nodes = sofa;
    // Command 5120 groups the selected nodes under the given name; the new group is read below as
    // the last of the list.
    ASSERT_TRUE(controller.SceneCommand(5120, "沙发组"));
    // These two are made after the grouping and start in no group, so the comparison covers the
    // not-found answer from the first step on.
    irr::scene::ISceneNode* spare = model();
    irr::scene::ISceneNode* extra = model();

    const auto expectAgreement = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const irr::scene::ISceneNode* node : seen) {
            int position = -1;
            const int group = FindNodeGroupSlot(groups, node, position);
            const std::pair<int, int> scanned = ScannedSlot(groups, node);
            // The place counts just when a group was found; otherwise -1 stands in for it, to
            // match the scan's answer.
            EXPECT_EQ(std::make_pair(group, group >= 0 ? position : -1), scanned);
            EXPECT_EQ(FindNodeGroupIndex(groups, node), scanned.first);
        }
    };
    expectAgreement("built and grouped");

    controller.session.UnregisterNode(sofa[1]);
    controller.session.UnregisterNodes(parts);
    expectAgreement("nodes removed");

    CNodeGroup& user = *groups.back();
    // After the removal of sofa[1] the group holds {sofa0, sofa2}. The insert gives {spare, sofa0,
    // sofa2}, Set(1) gives {spare, extra, sofa2}, Replace gives {spare, extra, sofa0}, and the
    // push doubles sofa0.
    user.nodes.insert(user.nodes.begin(), spare);
    user.nodes.Set(1, extra);
    user.nodes.Replace(sofa[2], sofa[0]);
    user.nodes.push_back(sofa[0]);
    EXPECT_EQ(user.nodes, (std::vector<irr::scene::ISceneNode*>{spare, extra, sofa[0], sofa[0]}));
    expectAgreement("members edited");
    // Erase takes out both places of the node and returns how many there were, leaving {spare,
    // extra}.
    EXPECT_EQ(user.nodes.Erase(sofa[0]), 2u);
    expectAgreement("a doubled member erased");

    (void)Realiser().DeleteComposition(*Lists().compositions.front(), true);
    expectAgreement("a composition deleted");
    UndoLastOperation(controller.session);
    expectAgreement("the composition back");

    // A group out of the list changes nothing there; back in, its members count again (the
    // spare node then stands in two groups, and the first one answers).
    std::unique_ptr<CNodeGroup> taken = groups.Remove(groups[0].get());
    ASSERT_TRUE(taken);
    expectAgreement("a group taken out");
    // Added while the group is outside the list, so the insertion below has to bring in a member
    // that was not there when the group was removed.
    taken->nodes.push_back(spare);
    groups.insert(groups.begin() + 1, std::move(taken));
    expectAgreement("the group back in second place");

    // `extra` is in the user's group, so that one is dissolved, and `spare` stays in the
    // reinserted group alone.
    controller.session.selection.nodes = {extra};
    ASSERT_TRUE(controller.SceneCommand(5121, ""));
    expectAgreement("a group dissolved");
    // With the group list emptied, each node in `seen` has to answer -1.
    Realiser().ClearCabinetScene();
    expectAgreement("every group gone");
}

}  // namespace
}  // namespace lib3d::test
