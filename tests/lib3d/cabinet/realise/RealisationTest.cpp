// Cabinet groups and compositions into the scene: node kinds and names, node groups and lists,
// undo entries, parts that get no node, nested groups, and the handle rule.
#include "CabinetTrees.h"

#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/realise/ShapeNodes.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d::test {
namespace {

using RealisationTest = CabinetTreeTest;

// Turns hand-built trees of compositions, groups and parts into scene nodes and checks the links
// this leaves: part to node, cabinet to node group, and the document's and cabinets' lists. The
// tests build the plan first, add the tree, and then call the realiser for one part, one cabinet
// group, one composition or all compositions. With a flag of true, realising a group or a
// composition leaves an undo text that begins with its command. Parts that can get no node are
// dropped or kept depending on the kind of their group.
TEST_F(RealisationTest, EachClassGetsItsNodeKindNameAndTheGroupsNodeGroup)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& group = AddGroup(composition, "左柜");
    CPanelPart& side = AddPart(group, "左侧板", 18, 580, 2400);
    CVbarPart& post = AddPart<CVbarPart>(group, "立柱", 30, 40, 2000);
    CHbarPart& rail = AddPart<CHbarPart>(group, "横梁", 564, 20, 40);
    CCornerPanelPart& corner = AddPart<CCornerPanelPart>(group, "转角板", 400, 400, 18);
    CModelPart& handle = AddModel(group, "拉手", BoxModel("handle.3ds"));

    CNodeGroup* nodeGroup = Realiser().RealiseCabinetGroup(group, true);
    ASSERT_NE(nodeGroup, nullptr);
    EXPECT_EQ(nodeGroup->name, "左柜");
    EXPECT_EQ(group.nodeGroup, nodeGroup);
    // The rows follow the order in which the parts were added, because row i is compared with the
    // node group's node i.
    const struct {
        CCabinetPart* part;
        int kind;
    } rows[] = {{&side, NodeKindCabinetBoard}, {&post, NodeKindCabinetBar}, {&rail, NodeKindCabinetBar},
                {&corner, NodeKindCabinetBoard}, {&handle, NodeKindModel}};
    ASSERT_EQ(nodeGroup->nodes.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].part->placement.ObjectName);
        irr::scene::ISceneNode* node = rows[i].part->sceneNode;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(nodeGroup->nodes[i], node);
        EXPECT_EQ(quvavr::GetNodeKind(node), rows[i].kind);
        EXPECT_TRUE(Listed(controller.session.document.nodeList, node));
        if (rows[i].kind != NodeKindModel) {
            EXPECT_EQ(std::string(node->getName()), rows[i].part->placement.ObjectName);
        }
        EXPECT_EQ(Realiser().FindPartOfNode(node), rows[i].part);
    }
    // A bar without a section is its width by depth rectangle swept up its height.
    const quvavr::ShapeRecord* bar = NodeShape(post.sceneNode);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->outline.size(), 4u);
    // The height of 2000 mm becomes 20 scene units, at 100 mm to the unit, along the scene's
    // upright Y axis.
    EXPECT_FLOAT_EQ(bar->vector.Y, 20.0f);
    EXPECT_EQ(Lists().cabinetGroups, std::vector<CGuiGroup*>{&group});
    ASSERT_FALSE(controller.session.undo.texts.empty());
    EXPECT_TRUE(controller.session.undo.texts.back().starts_with("command=CreateGuiGroup&handle="));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RealisationTest, PartsWithoutANodeLeaveAnOrdinaryGroupWithBoxesButStayQuietlyInARack)
{
    BuildPlan();
    struct Row {
        const char* kind;
        std::vector<std::string> messages;
        std::size_t children;
    };
    // Both groups start with three parts, of which only the first gets a node. The ordinary group
    // reports the missing file, then each failed part, and keeps one child; the rack says nothing
    // and keeps all three. The node group holds one node either way.
    const Row rows[] = {
        {"柜体", {"提示:/nowhere/无.3ds文件未找到.", "失败:抽屉拉手", "失败:大写板"}, 1},
        {"酒格架", {}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Messages of the row before would otherwise be counted in this row's list.
        ui.ClearRecords();
        CComposeGroup& composition = AddComposition();
        CGuiGroup& group = AddGroup(composition, "柜", row.kind);
        AddPart(group, "背板");
        AddModel(group, "抽屉拉手", "/nowhere/无.3ds");
        // The class name is overwritten after the part is added; written with a capital it gets no
        // node, so this part fails without any file being involved.
        AddPart(group, "大写板").placement.ClassName = "Panel";
        (void)Realiser().RealiseCabinetGroup(group, false);
        EXPECT_EQ(Messages(), row.messages);
        EXPECT_EQ(group.ChildCount(), row.children);
        ASSERT_NE(group.nodeGroup, nullptr);
        EXPECT_EQ(group.nodeGroup->nodes.size(), 1u);
    }
}

TEST_F(RealisationTest, ACompositionRealisesItsCabinetGroupsWithOneUndoEntry)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    for (const char* name : {"左柜", "中柜", "右柜"})
        AddPart(AddGroup(composition, name), "层板", 564, 560, 18);
    // This part hangs directly on the composition, outside any cabinet group, so it does not count
    // in the result of 3 below.
    AddPart<CLoftPart>(composition, "顶线", 1200, 20, 40);
    // The plan may have left undo texts of its own, so the test counts from here. One entry has to
    // cover all three cabinets, or a single undo would take back only part of the composition.
    const std::size_t undoBefore = controller.session.undo.texts.size();

    EXPECT_EQ(Realiser().RealiseComposition(composition, true), 3);
    ASSERT_EQ(controller.session.undo.texts.size(), undoBefore + 1);
    EXPECT_TRUE(controller.session.undo.texts.back().starts_with("command=CreateCompose&handle="));
    EXPECT_EQ(Lists().cabinetGroups.size(), 3u);
    EXPECT_EQ(controller.session.document.nodeGroupList.size(), 3u);
}

TEST_F(RealisationTest, ANestedGroupKeepsItsPartsAndTheirNodesJoinTheCabinetsNodeGroup)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& cabinet = AddGroup(composition, "柜");
    AddPart(cabinet, "顶板", 600, 580, 18);
    CGuiGroup& drawer = AddGroup(cabinet, "抽屉", "抽屉");
    CPanelPart& front = AddPart(drawer, "抽面", 560, 18, 200);

    CNodeGroup* nodeGroup = Realiser().RealiseCabinetGroup(cabinet, false);
    ASSERT_NE(nodeGroup, nullptr);
    // The two children are the board and the drawer group, while the two nodes further down are
    // the board and the drawer's front: a nested group has no node of its own.
    EXPECT_EQ(cabinet.ChildCount(), 2u);
    EXPECT_EQ(drawer.ChildCount(), 1u);
    ASSERT_NE(front.sceneNode, nullptr);
    EXPECT_EQ(nodeGroup->nodes.size(), 2u);
    EXPECT_TRUE(Listed(nodeGroup->nodes, front.sceneNode));
    // The search from a nested part's node ends at the outer cabinet, not at the drawer that holds
    // the part.
    EXPECT_EQ(Realiser().FindCabinetGroupOfNode(front.sceneNode), &cabinet);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RealisationTest, OnlyALongHandleOfAHingedDoorLiesTurned)
{
    BuildPlan();
    const std::string file = BoxModel("handle.3ds");
    const struct {
        // Both conditions are needed: a hinged door and a width above 150 mm. At exactly 150 the
        // handle stays upright, and so does one of 151 on the other kind of door.
        const char* doorKind;
        double width;
        float turn;
    } rows[] = {{"掩门", 151, 90}, {"掩门", 150, 0}, {"移门", 151, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.doorKind) + " " + std::to_string(row.width));
        CComposeGroup& composition = AddComposition();
        CModelPart& handle = AddModel(AddGroup(composition, "门", row.doorKind), "门拉手", file, row.width);
        // The node is made directly, without realising the group, so the turn has to come from
        // creation itself.
        irr::scene::ISceneNode* node = Realiser().CreatePartNode(handle, false);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getRotation().Z, row.turn);
        // A refresh of the door keeps the turn.
        Realiser().RefreshPartNode(handle, true);
        EXPECT_NEAR(node->getRotation().Z, row.turn, 1e-3f);
    }
}

TEST_F(RealisationTest, AllCompositionsBindToTheWallTheyFaceExceptACombination)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    // No realise call has been made in this test yet, so the binding to the wall was already done
    // while the plan was built.
    ASSERT_NE(wardrobe.wallNode, nullptr);
    EXPECT_EQ(quvavr::GetNodeKind(wardrobe.wallNode), NodeKindWall);
    EXPECT_GT(Lists().cabinetGroups.size(), 0u);

    CComposeGroup& combination = AddComposition("组合柜");
    // Any listed node will do as a marker, because only its identity is compared afterwards; a new
    // binding would put another node in its place.
    irr::scene::ISceneNode* kept = controller.session.document.nodeList.front();
    combination.wallNode = kept;
    Realiser().RealiseAllCompositions();
    EXPECT_EQ(combination.wallNode, kept);
}

}  // namespace
}  // namespace lib3d::test
