// A group's bay is the space between the boards around it, narrowed only by straight groups of
// several parts; trims have none. Fitting closes doors first, then resizes by kind: doors keep
// SD to inner boards, drawers lay out their racks even without room, a rack already of its bay's
// size is left alone, sliding doors to the top reach the rail of the top cabinet. A board moves
// to a distance from a side and refits what it holds.
#include "BayCabinet.h"

#include "lib3d/cabinet/realise/GroupBays.h"

#include <cmath>

namespace lib3d::test {
namespace {

void ExpectBay(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01) << "side " << i;
}

using GroupBaysTest = BayCabinetTest;

TEST_F(GroupBaysTest, BaysOfGroupsAndTrims)
{
    BuildCabinet();
    CGuiGroup& trim = Place(*cabinet, "角线", {0, 0, 2000}, {1000, 30, 80});
    Board(trim, "角线", {}, {1000, 30, 80});
    Realise(*cabinet);
    std::vector<double> bay;
    ASSERT_TRUE(GetGroupBay(Realiser(), *drawer, bay));  // its own bottom board is no side
    ExpectBay(bay, {1200, 18, 18, 491});
    ASSERT_TRUE(GetGroupBay(Realiser(), *leftShelf, bay));  // the body above narrows nothing
    ExpectBay(bay, {1982, 318, 18, 491});                    // the drawer below does

    for (const char* kind : {"角线", "柱头", "板包边"}) {
        SCOPED_TRACE(kind);
        trim.GoodsType = kind;
        bay = {7};
        EXPECT_FALSE(GetGroupBay(Realiser(), trim, bay));
        EXPECT_EQ(bay, std::vector<double>{7});
        EXPECT_EQ(GroupBayPositionText(Realiser(), trim), "");
        EXPECT_FALSE(FitGroupToBay(Realiser(), trim));
    }
}

TEST_F(GroupBaysTest, OnlyStraightGroupsOfSeveralPartsNarrowTheBay)
{
    struct Case {
        const char* what;
        double rotationX;
        int parts;
        bool narrows;
    };
    const Case cases[] = {
        {"two parts", 0, 2, true},
        {"tilted", 1, 2, false},
        {"one part", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildCabinet();
        // A box above the drawer whose parts start 20 mm above its own bottom.
        CGuiGroup& box = Place(*cabinet, "收纳盒", {18, 80, 780}, {473, 400, 200});
        box.RotationX = c.rotationX;
        for (int i = 0; i < c.parts; ++i)
            Board(box, "盒板", {0, 0, 20.0 + 100 * i}, {473, 400, 12});
        Realise(*cabinet);
        std::vector<double> bay;
        ASSERT_TRUE(GetGroupBay(Realiser(), *drawer, bay));
        if (c.narrows)
            EXPECT_NEAR(bay[BayTop], 780, 0.01);
        else
            EXPECT_GT(bay[BayTop], 790);
        (void)Realiser().DeleteComposition(*cabinet, false);
    }
}

TEST_F(GroupBaysTest, DistancesAndTheHostsText)
{
    BuildCabinet();
    Realise(*cabinet);
    const std::pair<int, double> sides[] = {{BayTop, 8.82}, {BayBottom, 0}, {BayLeft, 0}, {BayRight, 0},
                                            {4, -1}, {-1, -1}};
    for (const auto& [side, distance] : sides)
        EXPECT_NEAR(GroupBayDistance(Realiser(), *drawer, side), distance, 1e-6) << side;
    EXPECT_EQ(GroupBayPositionText(Realiser(), *drawer), "left=0&right=0&up=882&down=0&width=473&length=300");
}

TEST_F(GroupBaysTest, AnOpenHingedDoorIsClosedEvenWithoutABay)
{
    struct Case {
        int openDir;
        double x, y;
    };
    const double a = 30 * 3.14159 / 180;
    for (const Case& c : {Case{1, 100 + (std::cos(a) - 1) * 400, 500 + std::sin(a) * 400}, Case{0, 100, 500}}) {
        SCOPED_TRACE(c.openDir);
        CComposeGroup& alone = AddCabinet();
        auto& hinged = Place<CPivotDoor>(alone, "掩门", {100, 500, 0}, {400, 18, 1000});
        Board(hinged, "门板", {}, {400, 18, 1000});
        hinged.OpenDir = c.openDir;
        hinged.placement.RotationZ = 30;
        Realise(alone);
        EXPECT_FALSE(FitGroupToBay(Realiser(), hinged));
        EXPECT_EQ(hinged.placement.RotationZ, 0);
        EXPECT_NEAR(hinged.placement.PositionX, c.x, 1e-9);
        EXPECT_NEAR(hinged.placement.PositionY, c.y, 1e-9);
        (void)Realiser().DeleteComposition(alone, false);
    }
}

TEST_F(GroupBaysTest, AHingedDoorKeepsSdToInnerBoardsOnly)
{
    // Only a top and a bottom board: the sides of the bay are the composition's own.
    CComposeGroup& open = AddCabinet();
    CGuiGroup& frame = Place(open, "柜体", {}, {1000, 600, 2000});
    Board(frame, "顶板", {0, 0, 1982}, {1000, 600, 18});
    Board(frame, "底板", {0, 0, 0}, {1000, 600, 18});
    auto& hinged = Place<CPivotDoor>(open, "掩门", {200, 582, 300}, {400, 18, 1000});
    Board(hinged, "门板", {}, {400, 18, 1000});
    hinged.AlignX = 1;
    hinged.AlignZ = 1;
    hinged.AddVar("SD", "缝隙", "", 1);
    Realise(open);
    const float nodeY = hinged.Child(0)->sceneNode->getPosition().Y;
    ASSERT_TRUE(FitGroupToBay(Realiser(), hinged));
    const ObjectPlacement& p = hinged.placement;
    EXPECT_NEAR(p.SizeX, 998, 0.01);    // R - L - 2 SD
    EXPECT_NEAR(p.PositionX, 0, 0.01);  // L
    EXPECT_NEAR(p.SizeZ, 1962, 0.01);   // T - B less SD at each inner board
    EXPECT_NEAR(p.PositionZ, 19, 0.01);
    EXPECT_NEAR(hinged.Child(0)->sceneNode->getPosition().Y - nodeY, -2.81f, 1e-4);  // the nodes follow
}

TEST_F(GroupBaysTest, ADrawerLaysOutItsRackEvenInABayWithoutHeight)
{
    BuildCabinet();
    auto& grid = Place<CDrawerUnit>(*cabinet, "格子架抽屉", {18, 80, 18}, {473, 500, 300});
    grid.GoodsType = "抽屉";
    grid.AlignZ = 1;
    Board(grid, "格子架竖隔板", {200, 0, 12}, {18, 400, 100});
    Board(grid, "格子架横隔板", {0, 200, 12}, {400, 18, 100});
    // A group standing on the bay's bottom whose parts hang high above: the bay shrinks to
    // nothing.
    CGuiGroup& above = Place(*cabinet, "抽屉", {18, 80, 18}, {473, 400, 900});
    Board(above, "盒板", {0, 0, 700}, {473, 400, 12});
    Board(above, "盒板", {0, 0, 800}, {473, 400, 12});
    (void)cabinet->RemoveChild(drawer);  // the grid drawer takes the plain one's place
    drawer = nullptr;
    Realise(*cabinet);
    std::vector<double> bay;
    ASSERT_TRUE(GetGroupBay(Realiser(), grid, bay));
    EXPECT_NEAR(bay[BayTop], bay[BayBottom], 0.01);
    ASSERT_TRUE(FitGroupToBay(Realiser(), grid));
    EXPECT_EQ(grid.placement.SizeZ, 300);
    std::vector<CCabinetPart*> dividers;
    EXPECT_EQ(grid.CollectWidthDividers(dividers), 2);
}

TEST_F(GroupBaysTest, ARackOfItsBaysSizeIsLeftAlone)
{
    BuildCabinet();
    Realise(*cabinet);
    PartMaterial oak;
    oak.name = "橡木";
    rack->Child(0)->material = oak;
    const CCabinetPart* first = rack->Child(0);
    const std::size_t boards = rack->ChildCount();
    ASSERT_TRUE(FitGroupToBay(Realiser(), *rack));
    EXPECT_EQ(rack->Child(0), first);
    EXPECT_EQ(rack->ChildCount(), boards);

    // Shorter than its bay: a new lattice up to the top, in the old boards' material.
    rack->placement.SizeZ = 700;
    ASSERT_TRUE(FitGroupToBay(Realiser(), *rack));
    EXPECT_NEAR(rack->placement.SizeZ, 964, 0.01);
    EXPECT_NEAR(rack->placement.PositionZ, 1018, 0.01);
    ASSERT_GT(rack->ChildCount(), 0u);
    EXPECT_NE(rack->Child(0)->sceneNode, nullptr);
    EXPECT_EQ(rack->Child(rack->ChildCount() - 1)->material.name, "橡木");
}

TEST_F(GroupBaysTest, SlidingDoorsToTheTopReachTheTopCabinetsRail)
{
    struct Case {
        const char* what;
        bool railBoard;
        double height;
    };
    for (const Case& c : {Case{"rail board at 50", true, 50 + 2000 - 18}, Case{"unsettled", false, 582 - 18 + 2000 - 18}}) {
        SCOPED_TRACE(c.what);
        CComposeGroup& low = AddCabinet();
        low.DoorType = "移门到顶";
        AddBody(low);
        auto& sliding = Place<CSlidingDoor>(low, "移门", {18, 570, 18}, {500, 20, 1964});
        Board(sliding, "门芯", {}, {500, 20, 1964});
        sliding.fsz = "H";
        sliding.SetVarExp("H", "1964");
        CComposeGroup& top = AddCabinet("顶柜");
        top.DoorType = "移门到顶";
        top.placement.PositionZ = 2000;
        top.placement.SizeZ = 582;
        if (c.railBoard) {
            CGuiGroup& topBody = Place(top, "柜体", {}, {1000, 600, 582});
            Board(topBody, "导轨板", {0, 0, 50}, {1000, 600, 18});
        }
        Realise(low);
        if (c.railBoard)
            Realise(top);
        ASSERT_TRUE(FitGroupToBay(Realiser(), sliding));
        EXPECT_NEAR(sliding.placement.SizeZ, c.height, 0.01);
        EXPECT_NEAR(sliding.placement.PositionZ, 18, 0.01);
        EXPECT_EQ(sliding.fsz, "");
        double h = 0;
        EXPECT_TRUE(sliding.GetVarValue("H", h));
        EXPECT_NEAR(h, c.height, 0.01);
        EXPECT_EQ(sliding.GetVarExp("H"), "");
        (void)Realiser().DeleteComposition(top, false);
        (void)Realiser().DeleteComposition(low, false);
    }
}

TEST_F(GroupBaysTest, ABoardMovesFromASideAndRefitsWhatItHolds)
{
    BuildCabinet();
    // A box standing on the left shelf, to be stretched across the bay.
    CGuiGroup& box = Place(*cabinet, "格子", {68, 9, 1218}, {300, 191, 200});
    Board(box, "格板", {}, {300, 191, 200});
    box.AlignX = 1;
    Realise(*cabinet);

    // Side 5 moves nothing but refits the box.
    ASSERT_TRUE(SetBoardOffsetInBay(Realiser(), *leftShelf, 100, 5));
    EXPECT_EQ(leftShelf->placement.PositionZ, 1200);
    EXPECT_NEAR(box.placement.PositionX, 18, 0.01);
    EXPECT_NEAR(box.placement.SizeX, 473, 0.01);

    struct Case {
        int side;
        double x, z;
    };
    // From where it stands, the shelf's bay reaches from the drawer (318) to the top board
    // (1982), from the left side (18) to the middle board (491).
    const Case cases[] = {{OffsetFromBottom, 18, 618}, {OffsetFromTop, 18, 1982 - 300 - 18},
                          {OffsetFromLeft, 318, 1200}, {OffsetFromRight, 491 - 300 - 473, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        leftShelf->placement.PositionX = 18;
        leftShelf->placement.PositionZ = 1200;
        Realiser().UpdateGroupNodeTransforms(*leftShelf);
        ASSERT_TRUE(SetBoardOffsetInBay(Realiser(), *leftShelf, 300, c.side));
        EXPECT_NEAR(leftShelf->placement.PositionX, c.x, 0.01);
        EXPECT_NEAR(leftShelf->placement.PositionZ, c.z, 0.01);
    }
}

}  // namespace
}  // namespace lib3d::test
