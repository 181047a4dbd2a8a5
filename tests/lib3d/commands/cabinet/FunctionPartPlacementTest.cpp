// Function parts placed in the bay they were dropped in: a shelf between every pair of uprights
// with the back panel's depth formulas, alignment across the bay, a rail held to its minimum
// width, no bay at all, and a row of drawers that stops below the composition's top.
#include "FunctionPartFixture.h"

#include "lib3d/commands/cabinet/FunctionPartPlacement.h"

namespace lib3d::test {
namespace {

using FunctionPartPlacementTest = FunctionPartTest;

TEST_F(FunctionPartPlacementTest, AShelfGoesIntoEverySpaceBetweenUprightsWithTheBackPanelsFormulas)
{
    // The backY, fy and fsy values are put on the back panel before the drop. The shelfFy and
    // shelfFsy values are the formulas each new shelf must then carry.
    struct Case {
        const char* what;
        double backY;
        const char* fy;
        const char* fsy;
        const char* shelfFy;
        const char* shelfFsy;
    };
    const Case cases[] = {
        {"back panel at the back", 0, "", "", "9", "D-BD-GD"},
        {"back panel forward", 18, "BD", "T", "BD+T", "D-GD-(BD+T)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its plan and cabinet anew, so the shelves and the moved panel of the
        // case before cannot count here. The panel is looked up again for the same reason.
        Lists().compositions.clear();
        BuildPlan();
        BuildCabinet();
        CCabinetPart& back = *body->FindPartByName("背板");
        back.placement.PositionY = c.backY;
        back.fy = c.fy;
        back.fsy = c.fsy;
        Realise(*cabinet);
        // The cabinet may hold shelves of its own, so the test checks the increase rather than the
        // total.
        const std::size_t before = OfKind(*cabinet, "层板").size();

        // The drop point x 250 lies in the left bay only, yet both bays must get a shelf. The
        // template's 300 by 300 gives way to the bay's width and depth.
        ASSERT_TRUE(Insert(back, Template({"层板", 300, 18, 300}), {250, c.backY + 9, 1500}));
        std::vector<CGuiGroup*> shelves;
        // The drop height of 1500 tells the new shelves from those already there.
        for (CGuiGroup* shelf : OfKind(*cabinet, "层板"))
            if (shelf->placement.PositionZ == 1500)
                shelves.push_back(shelf);
        ASSERT_EQ(shelves.size(), 2u);
        EXPECT_EQ(OfKind(*cabinet, "层板").size(), before + 2);
        // The left bay runs from 18 to 491, the middle upright fills 491 to 509, and the right bay
        // runs from 509 to 982.
        const double lefts[] = {18, 509};
        for (std::size_t i = 0; i < 2; ++i) {
            const CGuiGroup& shelf = *shelves[i];
            EXPECT_NEAR(shelf.placement.PositionX, lefts[i], 0.01);
            EXPECT_NEAR(shelf.placement.SizeX, 473, 0.01);
            EXPECT_NEAR(shelf.placement.PositionY, c.backY + 9, 0.01);
            // With the panel at 0 the depth is 591; with it at 18 the shelf starts at 27 and is
            // 573 deep.
            EXPECT_NEAR(shelf.placement.SizeY, 600 - c.backY - 9, 0.01);
            EXPECT_EQ(shelf.fy, c.shelfFy);
            EXPECT_EQ(shelf.fsy, c.shelfFsy);
            // No realise call follows the drop, so the insertion itself must have built the
            // board's node.
            EXPECT_NE(shelf.Child(0)->sceneNode, nullptr);
        }
    }
}

TEST_F(FunctionPartPlacementTest, AlignmentPlacesThePartAcrossTheBay)
{
    struct Case {
        int alignX;
        double x;
    };
    // The bay is 18 to 491 and the part 100 wide: 3 centres it at 204.5, 2 puts it against the
    // left side, 4 against the right at 491 - 100, and 20 sets it 20 in from the left.
    const Case cases[] = {{3, (18 + 491) / 2.0 - 50}, {20, 38}, {2, 18}, {4, 391}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignX);
        Lists().compositions.clear();
        BuildPlan();
        BuildCabinet();
        Realise(*cabinet);
        CCabinetPart& back = *body->FindPartByName("背板");
        const std::string path =
            Template({"挂件", 100, 50, 100, "挂件", "AlignX=\"" + std::to_string(c.alignX) + "\" AlignZ=\"4\""});

        ASSERT_TRUE(Insert(back, path, {250, 9, 1500}));
        const CGuiGroup& part = *OfKind(*cabinet, "挂件").front();
        EXPECT_NEAR(part.placement.PositionX, c.x, 0.01);
        EXPECT_NEAR(part.placement.PositionZ, 1982 - 50, 0.01);  // AlignZ 4: under the top
        EXPECT_EQ(part.fsy, "");                                 // an AlignZ empties the depth formulas
    }
}

TEST_F(FunctionPartPlacementTest, ARailInANarrowBayIsHeldToItsMinimumWidth)
{
    BuildCabinet();
    // This upright ends at 241, which leaves a bay of 250 up to 491, narrower than the rail's
    // minimum of 300. The drop at x 300 falls into it.
    CGuiGroup& upright = Place(*cabinet, "中竖板", {223, 9, 18}, {18, 591, 1964});
    Board(upright, "中竖板", {}, {18, 591, 1964});
    Realise(*cabinet);
    CCabinetPart& back = *body->FindPartByName("背板");

    ASSERT_TRUE(Insert(back, Template({"衣通", 500, 30, 30, "衣通", "", "Min=\"300\" Max=\"\""}), {300, 9, 1500}));
    const CGuiGroup& rail = *OfKind(*cabinet, "衣通").front();
    EXPECT_EQ(Messages(), std::vector<std::string>{"提示:宽度值按最小值300处理"});
    // The minimum wins over the bay: starting at 241, the rail ends at 541, past the upright at
    // 491.
    EXPECT_NEAR(rail.placement.SizeX, 300, 0.01);
    EXPECT_NEAR(rail.placement.PositionX, 241, 0.01);
    EXPECT_NEAR(rail.placement.PositionY, 18 + (600 - 18) / 2.0, 0.01);  // BD + half the free depth
}

TEST_F(FunctionPartPlacementTest, WithoutABayThePartGoesAndTheUserIsTold)
{
    BuildCabinet();
    Realise(*cabinet);
    CCabinetPart& back = *body->FindPartByName("背板");
    const std::size_t before = cabinet->ChildCount();
    // Dropped outside the composition's box: no board lies around the point.
    EXPECT_FALSE(Insert(back, Template({"挂件", 100, 50, 100}), {250, 9, 2500}));
    // A refused part must not stay behind as a child of the cabinet.
    EXPECT_EQ(cabinet->ChildCount(), before);
    EXPECT_EQ(Messages(), std::vector<std::string>{"提示:未找到周围物体。"});
}

TEST_F(FunctionPartPlacementTest, ARowOfDrawersStopsBeforeTheTop)
{
    cabinet = &AddCabinet();
    cabinet->placement.SizeZ = 700;
    // The drawer reaches from y 80 to 580, with its front board in the last 18.
    CDrawerUnit& first = Place<CDrawerUnit>(*cabinet, "抽屉", {18, 80, 150}, {473, 500, 200});
    Board(first, "面板", {0, 482, 0}, {473, 18, 200});
    // The variable starts at 0, so the 12 read back below can only come from the answer's rail
    // width.
    first.AddVar("TW", "轨道宽", "", 0);
    Realise(*cabinet);
    DrawerRowAnswer answer;
    answer.count = 4;
    answer.rail.width = 12;
    answer.rail.length = 450;
    answer.coverLeft = 2;

    // The count includes the drawer already there. Starts fall at 150, 350 and 550; a fourth would
    // start at 750, above the cabinet's 700.
    EXPECT_EQ(StackDrawerRow(*context, first, answer, 18, 664), 3);  // 150 + 3 x 200 reaches 750
    const std::vector<CGuiGroup*> drawers = OfKind(*cabinet, "抽屉");
    ASSERT_EQ(drawers.size(), 3u);
    for (std::size_t i = 0; i < drawers.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = dynamic_cast<const CDrawerUnit&>(*drawers[i]);
        EXPECT_NEAR(row.placement.PositionZ, 150 + 200.0 * i, 0.01);
        EXPECT_NEAR(row.placement.SizeY, 18 + 450, 0.01);                // MD + the rail
        // The depth shrinks from 500 to 468, so the drawer's back edge moves from 80 to 112.
        EXPECT_NEAR(row.placement.PositionY + row.placement.SizeY, 580, 0.01);  // the front stays
        EXPECT_EQ(row.CoverLeft, 2);
        EXPECT_NEAR(row.Rail.length, 450, 0.01);
        double width = 0;
        EXPECT_TRUE(row.GetVarValue("TW", width));
        EXPECT_NEAR(width, 12, 0.01);
    }
}

}  // namespace
}  // namespace lib3d::test
