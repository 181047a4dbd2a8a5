// Frame boards lay out bars and centre panels by number and by formula: the formulas give back
// the numbers and follow a resize; the row rule, both bar orders and the panels' grain; missing
// sections leave the board as it was; former children go with their nodes.
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "platform/fs/ProgramFolder.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

class FrameBoardTest : public tests::support::CabinetModelTest {
protected:
    // A layout needs both section files. Tests that expect a refusal therefore name a different
    // file or none, while these two exist in each test.
    void SetUp() override
    {
        folder.WriteBytes("\\定制产品\\型材\\横框.xml", "<section/>");
        folder.WriteBytes("\\定制产品\\型材\\竖框.xml", "<section/>");
    }

    // A board of the given size with the variables its formulas read.
    static std::unique_ptr<CFrameBoardGroup> MakeFrameBoard(double width, double height, int through = 0)
    {
        // The bars are 70 wide both ways. The order of the variables matters to one test, which
        // expects VW at index 3 after a layout. The cell sizes keep their initial values unless a
        // test sets them.
        auto board = std::make_unique<CFrameBoardGroup>();
        board->placement.ObjectName = "框式板";
        board->placement.SizeX = width;
        board->placement.SizeY = 18;
        board->placement.SizeZ = height;
        board->AddVar("W", "宽度", "", width);
        board->AddVar("H", "高度", "", height);
        board->AddVar("D", "深度", "", 18);
        board->AddVar("VW", "竖框宽", "", 70);
        board->AddVar("MH", "横框高", "", 70);
        board->FrameSectX = "横框.xml";
        board->FrameSectY = "竖框.xml";
        board->HorizontalThrough = through;
        return board;
    }

    // Looks at direct children only and compares the class name exactly.
    static int CountClass(const CGuiGroup& group, const std::string& className)
    {
        int count = 0;
        for (std::size_t i = 0; i < group.ChildCount(); ++i)
            count += group.Child(i)->placement.ClassName == className ? 1 : 0;
        return count;
    }

    tests::support::TempProgramFolder folder;
};

// One expected child. Its y position, depth and depth formula are the same for the whole board, so
// they are checked in the loop and not listed here.
struct FrameChild {
    const char* className;
    const char* name;
    double x, z, sizeX, sizeZ;
    const char* fx;
    const char* fz;
    const char* fsx;
    const char* fsz;
};

// Each number is paired with the formula that should yield it, then the formulas are evaluated to
// prove that the two agree.
TEST_F(FrameBoardTest, WorkedExamplePlacesEveryChildByNumberAndFormula)
{
    const auto board = MakeFrameBoard(500, 2000);
    ASSERT_TRUE(board->LayoutFrame());

    // Both formulas take the bars off the full size and divide by the number of cells: (500 - 140)
    // / 1 = 360 wide, and (2000 - 280) / 3, about 573.33, high.
    const char* fw = "(W-VW*2)/1";
    const char* fh = "(H-MH*4)/3";
    const double ch = (2000.0 - 280) / 3;
    // Through bars come first, then the pieces between them, then the panels, each from the bottom
    // up. A position is the step, bar plus cell, times the index, with one bar added in front for
    // parts that begin behind a bar. The first through bar stands at 0 and has no formula, while
    // pieces in the first column keep their product with 0.
    const FrameChild expected[] = {
        {"vbar", "竖框", 0, 0, 70, 2000, "", "", "VW", "H"},
        {"vbar", "竖框", 430, 0, 70, 2000, "(VW+(W-VW*2)/1)*1", "", "VW", "H"},
        {"hbar", "横框", 70, 0, 360, 70, "VW+(VW+(W-VW*2)/1)*0", "(MH+(H-MH*4)/3)*0", fw, "MH"},
        {"hbar", "横框", 70, ch + 70, 360, 70, "VW+(VW+(W-VW*2)/1)*0", "(MH+(H-MH*4)/3)*1", fw, "MH"},
        {"hbar", "横框", 70, 2 * (ch + 70), 360, 70, "VW+(VW+(W-VW*2)/1)*0", "(MH+(H-MH*4)/3)*2", fw, "MH"},
        {"hbar", "横框", 70, 1930, 360, 70, "VW+(VW+(W-VW*2)/1)*0", "(MH+(H-MH*4)/3)*3", fw, "MH"},
        {"panel", "芯板", 70, 70, 360, ch, "VW+(VW+(W-VW*2)/1)*0", "MH+(MH+(H-MH*4)/3)*0", fw, fh},
        {"panel", "芯板", 70, ch + 140, 360, ch, "VW+(VW+(W-VW*2)/1)*0", "MH+(MH+(H-MH*4)/3)*1", fw, fh},
        {"panel", "芯板", 70, 2 * ch + 210, 360, ch, "VW+(VW+(W-VW*2)/1)*0", "MH+(MH+(H-MH*4)/3)*2", fw, fh},
    };
    // Stops the test on a wrong count, since the loop below indexes the children by the expected
    // table.
    ASSERT_EQ(board->ChildCount(), std::size(expected));
    const std::string horizontalSection = platform::fs::ProgramPath("\\定制产品\\型材\\横框.xml");
    const std::string verticalSection = platform::fs::ProgramPath("\\定制产品\\型材\\竖框.xml");
    // The layout replaces the bare file names with full paths in the board itself, and the bars
    // receive those same paths.
    EXPECT_EQ(board->FrameSectX, horizontalSection);
    EXPECT_EQ(board->FrameSectY, verticalSection);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const FrameChild& e = expected[i];
        const CCabinetPart& child = *board->Child(i);
        const ObjectPlacement& p = child.placement;
        EXPECT_EQ(p.ClassName, e.className);
        EXPECT_EQ(p.ObjectName, e.name);
        EXPECT_NEAR(p.PositionX, e.x, 1e-9);
        EXPECT_NEAR(p.PositionZ, e.z, 1e-9);
        EXPECT_EQ(p.PositionY, 0);
        EXPECT_NEAR(p.SizeX, e.sizeX, 1e-9);
        EXPECT_EQ(p.SizeY, 18);
        EXPECT_NEAR(p.SizeZ, e.sizeZ, 1e-9);
        EXPECT_EQ(child.fx, e.fx);
        EXPECT_EQ(child.fz, e.fz);
        EXPECT_EQ(child.fsx, e.fsx);
        EXPECT_EQ(child.fsy, "D");
        EXPECT_EQ(child.fsz, e.fsz);
        EXPECT_EQ(child.parent, board.get());
        EXPECT_EQ(child.material.rotate, 0);
        // Upright bars take their profile from FrameSectY and level bars from FrameSectX; swapping
        // them would leave sizes and positions looking right.
        if (const auto* bar = dynamic_cast<const CVbarPart*>(&child)) {
            EXPECT_EQ(bar->sectfile, verticalSection);
        }
        if (const auto* bar = dynamic_cast<const CHbarPart*>(&child)) {
            EXPECT_EQ(bar->sectfile, horizontalSection);
        }
    }

    // The formulas give back the numbers placed, then carry the grid through a resize.
    std::vector<ObjectPlacement> placed;
    // The placements are kept before evaluation, because evaluating overwrites them. The
    // comparison allows 1e-9 since a third of 1720 is not exact in binary.
    for (std::size_t i = 0; i < board->ChildCount(); ++i)
        placed.push_back(board->Child(i)->placement);
    board->EvaluateFormulas();
    for (std::size_t i = 0; i < board->ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const ObjectPlacement& p = board->Child(i)->placement;
        EXPECT_NEAR(p.PositionX, placed[i].PositionX, 1e-9);
        EXPECT_NEAR(p.PositionZ, placed[i].PositionZ, 1e-9);
        EXPECT_NEAR(p.SizeX, placed[i].SizeX, 1e-9);
        EXPECT_NEAR(p.SizeZ, placed[i].SizeZ, 1e-9);
    }
    // After widening to 800 the cell is 800 - 140 = 660 and the second upright stands at 70 + 660
    // = 730. Child 6 is the first panel, after two uprights and four level bars.
    board->SetVarValue("W", 800);
    board->EvaluateFormulas();
    EXPECT_EQ(board->Child(1)->placement.PositionX, 730);
    EXPECT_EQ(board->Child(6)->placement.SizeX, 660);
}

// Rows and columns do not follow the same rule at an exact double: 1200 in cells of 600 gives two
// columns, but 2000 in cells of 1000 gives three rows.
TEST_F(FrameBoardTest, RowsAndColumnsFollowTheCellSizes)
{
    struct Case {
        double width, height, cellWidth, cellHeight;
        int columns, rows;
    };
    // The other rows round up: 1300 / 600 needs three columns and 1500 / 1000 needs two rows. A
    // cell width of 0 must not be divided by, and it falls back to one column.
    const Case cases[] = {
        {500, 2000, 600, 1000, 1, 3},  // exactly two cells high: three rows
        {500, 2010, 600, 1000, 1, 3},  // just over two: three by rounding up
        {500, 1500, 600, 1000, 1, 2},  // one and a half: two
        {500, 1000, 600, 1000, 1, 1},
        {1300, 1000, 600, 1000, 3, 1},
        {1200, 1000, 600, 1000, 2, 1},
        {500, 1000, 0, 1000, 1, 1},  // a template without a usable cell width: one column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " cells " << c.cellWidth);
        const auto board = MakeFrameBoard(c.width, c.height);
        board->CellWidth = c.cellWidth;
        board->CellHeight = c.cellHeight;
        ASSERT_TRUE(board->LayoutFrame());
        // Uprights run through here, so there is one more than there are columns, and the level
        // bars are pieces repeated in each column. For three columns and one row that makes 4
        // uprights, 6 pieces and 3 panels.
        EXPECT_EQ(CountClass(*board, "vbar"), c.columns + 1);
        EXPECT_EQ(CountClass(*board, "hbar"), c.columns * (c.rows + 1));
        EXPECT_EQ(CountClass(*board, "panel"), c.columns * c.rows);
        // The cell size that results is what remains after the bars, not the size asked for: 1300
        // in three columns leaves (1300 - 280) / 3 = 340.
        const double cellWidth = (c.width - (c.columns + 1) * 70.0) / c.columns;
        const double cellHeight = (c.height - (c.rows + 1) * 70.0) / c.rows;
        // Panels are added last, so the final child is the one in the last column and top row. Its
        // far edges plus one closing bar must meet the board's edges, which shows that no rounding
        // is left over.
        const CCabinetPart& lastPanel = *board->Child(board->ChildCount() - 1);
        EXPECT_NEAR(lastPanel.placement.SizeX, cellWidth, 1e-9);
        EXPECT_NEAR(lastPanel.placement.SizeZ, cellHeight, 1e-9);
        EXPECT_NEAR(lastPanel.placement.PositionX + cellWidth + 70, c.width, 1e-9);
        EXPECT_NEAR(lastPanel.placement.PositionZ + cellHeight + 70, c.height, 1e-9);
    }
}

TEST_F(FrameBoardTest, TheFlagChoosesWhichBarsRunThroughAndTheGrain)
{
    struct Case {
        int through;
        double rotate;
    };
    // 0 lets the uprights run through. Both 1 and 2 let the level bars run through, and they
    // differ in the grain alone: 1 turns the panels by 90 and 2 leaves them.
    const Case cases[] = {{0, 0}, {1, 90}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.through);
        // 1300 wide in 600 cells: three columns; 2000 high in 1200 cells: three rows.
        const auto board = MakeFrameBoard(1300, 2000, c.through);
        ASSERT_TRUE(board->LayoutFrame());
        int fullHeight = 0;
        int fullWidth = 0;
        for (std::size_t i = 0; i < board->ChildCount(); ++i) {
            const CCabinetPart& child = *board->Child(i);
            // A through bar is told by its full size together with the plain formula, so a bar
            // that merely happens to have the right length does not count.
            if (child.placement.ClassName == "vbar" && child.placement.SizeZ == 2000 && child.fsz == "H")
                ++fullHeight;
            if (child.placement.ClassName == "hbar" && child.placement.SizeX == 1300 && child.fsx == "W")
                ++fullWidth;
            if (child.placement.ClassName == "panel") {
                EXPECT_EQ(child.material.rotate, c.rotate);
            }
        }
        EXPECT_EQ(CountClass(*board, "panel"), 9);
        if (c.through == 0) {
            // Three columns and three rows need four through bars either way, and twelve pieces to
            // fill the three gaps at four bar positions.
            EXPECT_EQ(fullHeight, 4);
            EXPECT_EQ(fullWidth, 0);
            EXPECT_EQ(CountClass(*board, "hbar"), 3 * 4);
        } else {
            EXPECT_EQ(fullWidth, 4);
            EXPECT_EQ(fullHeight, 0);
            EXPECT_EQ(CountClass(*board, "vbar"), 4 * 3);
            // The pieces between the through bars: first column, second row.
            const CCabinetPart& piece = *board->Child(4 + 1);
            // Here an upright is the piece, so its x has no leading bar width, while its z starts
            // behind the bottom bar.
            EXPECT_EQ(piece.fx, "(VW+(W-VW*4)/3)*0");
            EXPECT_EQ(piece.fz, "MH+(MH+(H-MH*4)/3)*1");
            EXPECT_EQ(piece.fsz, "(H-MH*4)/3");
            EXPECT_NEAR(piece.placement.PositionZ, 70 + (2000.0 - 280) / 3 + 70, 1e-9);
            EXPECT_EQ(board->Child(0)->fz, "");
            EXPECT_EQ(board->Child(1)->fz, "(MH+(H-MH*4)/3)*1");
        }
    }
}

TEST_F(FrameBoardTest, AMissingSectionLeavesTheBoardAsItWas)
{
    struct Case {
        const char* sectX;
        const char* sectY;
    };
    // Each name is checked, not just the first. An empty name and a name that climbs out of the
    // folder are refused like a missing file.
    const Case cases[] = {{"横框.xml", "无.xml"}, {"无.xml", "竖框.xml"}, {"横框.xml", ""}, {"..\\横框.xml", "竖框.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sectX) + " " + c.sectY);
        const auto board = MakeFrameBoard(500, 2000);
        board->FrameSectX = c.sectX;
        board->FrameSectY = c.sectY;
        board->AddPanel(500, 18, 2000, 0, 0, 0)->placement.ObjectName = "模板板";
        // The old panel is realised so that removing it would show up as a scene call; the log is
        // cleared afterwards to leave out the realising itself.
        ASSERT_TRUE(board->AddToScene());
        scene.calls.clear();
        // Both sections are looked up before any child is removed, so a refusal costs the board
        // nothing.
        EXPECT_FALSE(board->LayoutFrame());
        ASSERT_EQ(board->ChildCount(), 1u);
        EXPECT_EQ(board->Child(0)->placement.ObjectName, "模板板");
        EXPECT_TRUE(scene.calls.empty());
    }
}

TEST_F(FrameBoardTest, TheTemplatePartsGoWithTheirNodes)
{
    const auto board = scene.Adopted(MakeFrameBoard(500, 2000));
    // Two parts are used so that the order of removal can be seen: the expected log runs from the
    // last child back to the first.
    board->AddPanel(500, 18, 2000, 0, 0, 0)->placement.ObjectName = "模板板";
    board->AddPanel(500, 18, 100, 0, 0, 0)->placement.ObjectName = "模板条";
    ASSERT_TRUE(board->AddToScene());
    scene.calls.clear();
    ASSERT_TRUE(board->LayoutFrame());
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"delete 模板条", "delete 模板板"}));
    // The new bars and panels have no nodes yet, because laying out does not realise them; that
    // takes a separate step.
    EXPECT_TRUE(scene.PartsWithNodes().empty());
    EXPECT_EQ(board->ChildCount(), 9u);
    // The variables survive the exchange of children, and the new formulas depend on them.
    EXPECT_EQ(board->FindVar("VW"), 3);

    // A second layout replaces the grid rather than adding to it.
    ASSERT_TRUE(board->LayoutFrame());
    // The section names already hold full paths from the first run, so the second run also shows
    // that the lookup accepts them.
    EXPECT_EQ(board->ChildCount(), 9u);
}

}  // namespace
}  // namespace lib3d
