// Connector models on the null-driver room: one node per connector from the program folder's
// connector models, at its hole through the part's frames and turned with them; none without a
// composition or a model; the node leaves with the drilling or, deleted by the user, is forgotten.
#include "CabinetTrees.h"

#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d::test {
namespace {

// Every test starts from one realised board inside a turned composition and hangs connectors on it
// with AddLink. It then calls the realiser directly and checks two records that must agree: the
// connector's ModelNode and the document's nodeList. List sizes are compared with a count taken
// earlier in the same test, so nodes from the plan and the board don't matter.
class ConnectorNodesTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        CComposeGroup& composition = AddComposition();
        // Each level gets its own offset, 500 along x, 80 up and 100 along x, plus a quarter turn,
        // so a hole position that skips one of the frames comes out wrong.
        composition.placement.PositionX = 500;
        composition.placement.RotationZ = 90;
        CGuiGroup& body = AddGroup(composition, "柜体");
        body.placement.PositionZ = 80;
        board = &AddPart(body, "左侧板", 18, 600, 2000);
        board->placement.PositionX = 100;
        ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);
    }

    // The part's Links list keeps the connector alive, so the returned reference holds only while
    // the entry stays there. Part is a plain back pointer, so the part must outlive the connector.
    CLink& AddLink(CCabinetPart& part, std::string name, double x, int face)
    {
        auto link = std::make_shared<CLink>();
        link->Name = std::move(name);
        link->Part = &part;
        link->X = x;
        link->Face = face;
        part.Links.push_back(link);
        return *link;
    }

    CPanelPart* board = nullptr;
};

TEST_F(ConnectorNodesTest, EachConnectorGetsItsModelAtItsHoleTurnedWithItsPart)
{
    CLink& cam = AddLink(*board, "三合一", 50, 4);
    CLink& dowel = AddLink(*board, "木榫", 1950, 5);
    cam.RotZ = 30;
    cam.RotX = 10;
    const std::size_t before = controller.session.document.nodeList.size();

    for (CLink* link : {&cam, &dowel})
        Realiser().SceneShowConnector(*link);
    ASSERT_EQ(controller.session.document.nodeList.size(), before + 2);
    for (CLink* link : {&cam, &dowel}) {
        SCOPED_TRACE(link->Name);
        ASSERT_NE(link->ModelNode, nullptr);
        EXPECT_TRUE(Listed(controller.session.document.nodeList, link->ModelNode));
        EXPECT_NE(std::string(link->ModelNode->getName()).find("连接件"), std::string::npos);
        // The expected point is computed from the hole in the board's frame. At 100 mm to a scene
        // unit, the tolerance of 1e-4 is 0.01 mm.
        const irr::core::vector3df at = PartFrameToWorld(*board, link->GetHolePosition());
        EXPECT_TRUE(link->ModelNode->getPosition().equals(at, 1e-4f));
    }
    // The composition's 90 degrees and the connector's own turn.
    EXPECT_TRUE(cam.ModelNode->getRotation().equals({10, 120, 0}));
    // Plan turns about z appear as scene turns about y: 90 + 30 = 120 for the cam, whose RotX of
    // 10 stays on x, and 90 + 0 for the dowel.
    EXPECT_TRUE(dowel.ModelNode->getRotation().equals({0, 90, 0}));
    // Showing connectors must not select their nodes.
    EXPECT_EQ(controller.session.selection.node, nullptr);

    // Shown once only.
    Realiser().SceneShowConnector(cam);
    EXPECT_EQ(controller.session.document.nodeList.size(), before + 2);
}

TEST_F(ConnectorNodesTest, NoCompositionOrNoModelFileGivesNoNodeAndNoMessage)
{
    CPanelPart loose;
    loose.placement.SizeX = 18;
    CLink& orphan = AddLink(loose, "三合一", 50, 4);
    // This one hangs on the realised board, so the missing model is the only reason it gets no
    // node.
    CLink& unknown = AddLink(*board, "无此连接件", 50, 4);
    const std::size_t before = controller.session.document.nodeList.size();

    Realiser().SceneShowConnector(orphan);
    Realiser().SceneShowConnector(unknown);
    EXPECT_EQ(orphan.ModelNode, nullptr);
    EXPECT_EQ(unknown.ModelNode, nullptr);
    EXPECT_EQ(controller.session.document.nodeList.size(), before);
    EXPECT_TRUE(Messages().empty());
    // Drops the connector while the part it points back to still exists; orphan is dangling from
    // here on.
    loose.Links.clear();
}

TEST_F(ConnectorNodesTest, TheNodeLeavesWithTheDrillingAndIsForgottenWhenDeletedElsewhere)
{
    CLink& kept = AddLink(*board, "三合一", 50, 4);
    CLink& deleted = AddLink(*board, "层板托", 500, 0);
    Realiser().SceneShowConnector(kept);
    Realiser().SceneShowConnector(deleted);
    const std::size_t shown = controller.session.document.nodeList.size();

    // Removes the node without going through the realiser. ModelNode must become null, or the
    // destroy call below would work on a node that has already left.
    controller.session.UnregisterNode(deleted.ModelNode);
    EXPECT_EQ(deleted.ModelNode, nullptr);
    Realiser().SceneDestroyConnector(kept);
    Realiser().SceneDestroyConnector(deleted);
    EXPECT_EQ(kept.ModelNode, nullptr);
    // One node left by UnregisterNode and one by SceneDestroyConnector; destroying the forgotten
    // connector removes nothing more.
    EXPECT_EQ(controller.session.document.nodeList.size(), shown - 2);
}

}  // namespace
}  // namespace lib3d::test
