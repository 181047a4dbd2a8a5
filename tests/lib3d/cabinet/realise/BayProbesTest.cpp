// The probes find the boards around a point only inside the composition, never those of the
// group asked about; open sides take the composition's bounds (its base height below); group
// bays stop only at the body and profile boards; a part's free space is probed from its top front
// edge, 1 mm inside an end near the composition's sides, and meets only what lies ahead of it.
#include "BayCabinet.h"

#include "lib3d/cabinet/realise/PartProbes.h"

namespace lib3d::test {
namespace {

using BayProbesTest = BayCabinetTest;

CCabinetPart* PartOf(CabinetRealiser& realiser, irr::scene::ISceneNode* node)
{
    return node ? realiser.FindPartOfNode(node) : nullptr;
}

std::vector<std::string> NamesOf(CabinetRealiser& realiser, const std::vector<irr::scene::ISceneNode*>& nodes)
{
    std::vector<std::string> names;
    for (irr::scene::ISceneNode* node : nodes) {
        const CCabinetPart* part = PartOf(realiser, node);
        names.push_back(part ? part->placement.ObjectName : node ? "?" : "");
    }
    return names;
}

void ExpectLimits(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01) << "limit " << i;
}

TEST_F(BayProbesTest, BayBoardsAroundAPointInsideTheComposition)
{
    BuildCabinet();
    Realise(*cabinet);
    struct Case {
        const char* what;
        Vec3d point;
        const CGuiGroup* ignored;
        int hits;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"left bay", {250, 300, 800}, nullptr, 5, {"层板", "抽底板", "左侧板", "中竖板", "背板", ""}},
        {"its shelf ignored", {250, 300, 800}, leftShelf, 5, {"顶板", "抽底板", "左侧板", "中竖板", "背板", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<irr::scene::ISceneNode*> nodes;
        EXPECT_EQ(ProbeBayBoards(Realiser(), At(*cabinet, c.point), *cabinet, nodes, c.ignored), c.hits);
        EXPECT_EQ(NamesOf(Realiser(), nodes), c.names);
    }

    // The outer faces count as inside; past them the list is left as it was.
    for (const double x : {0.0, 1000.0}) {
        std::vector<irr::scene::ISceneNode*> nodes;
        EXPECT_GT(ProbeBayBoards(Realiser(), At(*cabinet, {x, 300, 800}), *cabinet, nodes, nullptr), 0) << x;
    }
    std::vector<irr::scene::ISceneNode*> kept{body->Child(0)->sceneNode};
    EXPECT_EQ(ProbeBayBoards(Realiser(), At(*cabinet, {-1, 300, 800}), *cabinet, kept, nullptr), 0);
    EXPECT_EQ(kept.size(), 1u);
    std::vector<double> extents{7};
    EXPECT_EQ(ProbeBayExtents(Realiser(), At(*cabinet, {250, 601, 800}), *cabinet, extents, nullptr), 0);
    EXPECT_EQ(extents, std::vector<double>{7});
}

TEST_F(BayProbesTest, BayExtentsTakeTheBoundsOfAnOpenBay)
{
    BuildCabinet();
    Realise(*cabinet);
    std::vector<double> extents;
    EXPECT_EQ(ProbeBayExtents(Realiser(), At(*cabinet, {250, 300, 800}), *cabinet, extents, nullptr), 4);
    ExpectLimits(extents, {1200, 30, 18, 491});

    // Only side boards: up and down are open, to the height and the body's base height; a
    // composition whose first child is no body has base height 0.
    struct Case {
        const char* what;
        bool bodyFirst;
        double bottom;
    };
    for (const Case& c : {Case{"body first", true, 100}, Case{"shelf first", false, 0}}) {
        SCOPED_TRACE(c.what);
        CComposeGroup& open = AddCabinet();
        if (!c.bodyFirst)
            Board(Place(open, "层板", {18, 0, 1500}, {100, 500, 18}), "层板", {}, {100, 500, 18});
        CGuiGroup& sides = Place(open, "柜体", {0, 0, 100}, {1000, 600, 1900});
        Board(sides, "左侧板", {}, {18, 600, 1900});
        Board(sides, "右侧板", {982, 0, 0}, {18, 600, 1900});
        Realise(open);
        EXPECT_EQ(ProbeBayExtents(Realiser(), At(open, {500, 300, 700}), open, extents, nullptr), 4);
        ExpectLimits(extents, {2000, c.bottom, 18, 982});
        (void)Realiser().DeleteComposition(open, false);
    }
}

TEST_F(BayProbesTest, GroupBaysStopOnlyAtTheBody)
{
    BuildCabinet();
    Realise(*cabinet);
    // The drawer's shelf and middle board, and the right shelf's door in front, are no sides.
    for (const CGuiGroup* group : {static_cast<CGuiGroup*>(drawer), rightShelf}) {
        SCOPED_TRACE(group->placement.ObjectName);
        std::vector<double> limits;
        EXPECT_EQ(FindGroupBay(Realiser(), *group, limits), 6);
        ExpectLimits(limits, {1982, 18, 18, 982, 9, 600});
    }
    std::vector<double> limits;
    EXPECT_EQ(FindBayAtPoint(Realiser(), At(*cabinet, {700, 300, 500}), *cabinet, limits), 6);
    ExpectLimits(limits, {1982, 18, 18, 982, 9, 600});

    // A cabinet without a body has nothing to stop the probes: the limits are left alone.
    CComposeGroup& bare = AddCabinet();
    CGuiGroup& shelf = Place(bare, "层板", {18, 0, 1500}, {964, 500, 18});
    Board(shelf, "层板", {}, {964, 500, 18});
    Realise(bare);
    limits = {7};
    EXPECT_EQ(FindGroupBay(Realiser(), shelf, limits), 0);
    EXPECT_EQ(limits, std::vector<double>{7});
}

class PartSpaceTest : public BayCabinetTest {
protected:
    // A group filling the composition with the part, and a small block above the part's top
    // front edge at x `blockX`.
    CCabinetPart& Build(double partX, double partWidth, double blockX)
    {
        CComposeGroup& composition = AddCabinet();
        CGuiGroup& group = Place(composition, "柜体", {}, {1000, 600, 2000});
        CCabinetPart& part = Board(group, "层板", {partX, 0, 500}, {partWidth, 500, 18});
        Board(group, "挡块", {blockX - 5, 490, 1500}, {10, 20, 10});
        Realise(composition);
        return part;
    }
};

TEST_F(PartSpaceTest, ProbesStartAtTheTopFrontEdgeOneMillimetreInsideAnEndNearTheSides)
{
    struct Case {
        const char* what;
        double partX, width, start;
    };
    const Case cases[] = {
        {"50 mm from the left", 50, 400, 51},
        {"in the middle", 300, 400, 500},
        {"near the right", 650, 300, 949},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const double blockX : {c.start, c.partX + c.width / 2 + 20}) {
            CCabinetPart& part = Build(c.partX, c.width, blockX);
            std::vector<double> limits;
            ASSERT_EQ(ProbePartSpaceLimits(Realiser(), part, limits), 6);
            EXPECT_NEAR(limits[ProbeUp], blockX == c.start ? 1500 : 2000, 0.01) << "block at " << blockX;
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        }
    }
}

TEST_F(PartSpaceTest, OpenSpaceGivesTheGroupsBoundsAndNoOtherNodeNothing)
{
    CCabinetPart& part = Build(300, 400, 20);
    std::vector<double> limits;
    ASSERT_EQ(ProbePartSpaceLimits(Realiser(), part, limits), 6);
    ExpectLimits(limits, {2000, 0, 0, 1000, 0, 600});

    // The block hidden: no candidate, the limits untouched; a part without a node is not probed.
    controller.session.SetNodeHidden(part.parent->Child(1)->sceneNode, true);
    limits = {7};
    EXPECT_EQ(ProbePartSpaceLimits(Realiser(), part, limits), 0);
    EXPECT_EQ(limits, std::vector<double>{7});
    controller.session.SetNodeHidden(part.parent->Child(1)->sceneNode, false);
    CPanelPart loose;
    loose.parent = part.parent;
    EXPECT_EQ(ProbePartSpaceLimits(Realiser(), loose, limits), 0);
    loose.parent = nullptr;
}

TEST_F(PartSpaceTest, TheBundledWardrobesFullHeightBoardsFindTheBoardsBesideThemNotThoseBehind)
{
    // The middle side board stands under the top board: its probes start on the top board's
    // underside, whose far end lies behind them.
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 2000, 0, 1800));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const CGuiGroup* body = AsGroup(Lists().compositions.front()->Child(0));
    ASSERT_NE(body, nullptr);
    struct Case {
        const char* board;
        std::vector<double> limits;
    };
    const Case cases[] = {
        {"中侧板", {2400, 98, 18, 1782, 9, 600}},
        {"左侧板", {2400, 0, 0, 18, 0, 600}},
        {"右侧板", {2400, 0, 1782, 1800, 0, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const CCabinetPart* board = body->FindPartByName(c.board);
        ASSERT_NE(board, nullptr);
        std::vector<double> limits;
        ASSERT_EQ(ProbePartSpaceLimits(Realiser(), *board, limits), 6);
        ExpectLimits(limits, c.limits);
    }
}

}  // namespace
}  // namespace lib3d::test
