// Wine racks lay out square or diagonal lattices for their size, stretch square cells to whole
// rows, leave out diagonal stubs, lay out nothing for other kinds or a pitch of nothing, and
// replace realised boards with their nodes. Formulas stop at the first realised board.
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

using tests::support::CabinetModelTest;

// Gives a non-null node pointer for code that just tests whether a board has one. It points to an
// int, so it must never be used as a node and has to be taken off before the boards are destroyed.
irr::scene::ISceneNode* RackTestNode()
{
    static int marker;
    return reinterpret_cast<irr::scene::ISceneNode*>(&marker);
}

// With the default cell of 100 and thickness of 9 the square pitch is 109. The rack has no
// variables and belongs to no scene until the caller adopts it.
std::unique_ptr<CWineRack> MakeRack(double width, double height, int ceilType = 0, double ceilSize = 100,
                                    double thick = 9)
{
    auto rack = std::make_unique<CWineRack>();
    rack->placement.ObjectName = "酒格架";
    rack->placement.SizeX = width;
    rack->placement.SizeY = 300;
    rack->placement.SizeZ = height;
    rack->CeilType = ceilType;
    rack->CeilSize = ceilSize;
    rack->Thick = thick;
    return rack;
}

// Positions of the square grid's boards: vertical ones by x, horizontal ones by z.
void SplitSquareBoards(const CWineRack& rack, std::vector<double>& xs, std::vector<double>& zs)
{
    // Sorts the boards by shape: one thickness wide, full height and starting at the bottom is
    // vertical. Anything else has to pass as a horizontal board of full width, so a misshapen one
    // fails here.
    for (std::size_t i = 0; i < rack.ChildCount(); ++i) {
        const CCabinetPart& board = *rack.Child(i);
        const ObjectPlacement& p = board.placement;
        EXPECT_EQ(p.ClassName, "panel");
        EXPECT_EQ(p.ObjectName, "格板");
        EXPECT_EQ(board.parent, &rack);
        EXPECT_EQ(p.SizeY, 300);
        EXPECT_EQ(p.PositionY, 0);
        if (p.SizeX == rack.Thick && p.SizeZ == rack.placement.SizeZ && p.PositionZ == 0) {
            xs.push_back(p.PositionX);
        } else {
            EXPECT_EQ(p.SizeX, rack.placement.SizeX);
            EXPECT_EQ(p.SizeZ, rack.Thick);
            EXPECT_EQ(p.PositionX, 0);
            zs.push_back(p.PositionZ);
        }
    }
}

TEST_F(CabinetModelTest, WineRackSquareGridsFillTheBoxInWholeCells)
{
    struct Case {
        const char* name;
        double width, height;
        std::vector<double> xs, zs;
        double ceilSize;  // after the layout
    };
    // 545 is five pitches of 109, and the board that would end flush at 536 + 9 is left out. At
    // 590 the five rows are stretched to 590 / 5 = 118, so the cell becomes 109 and the columns
    // widen with it. At 600 the cell would have to be 111, so the pitch stays and a board at 536
    // leaves a smaller row on top. A height of 100 holds no whole row and gives no horizontal
    // board.
    const Case cases[] = {
        {"whole pitches", 545, 545, {100, 209, 318, 427}, {100, 209, 318, 427}, 100},
        {"rows too high to stretch", 545, 600, {100, 209, 318, 427}, {100, 209, 318, 427, 536}, 100},
        {"rows stretched", 545, 590, {109, 227, 345, 463}, {109, 227, 345, 463}, 109},
        {"lower than a pitch", 545, 100, {100, 209, 318, 427}, {}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rack = scene.Adopted(MakeRack(c.width, c.height));
        rack->LayoutGrid();
        std::vector<double> xs;
        std::vector<double> zs;
        SplitSquareBoards(*rack, xs, zs);
        // The positions are whole numbers, so they are compared exactly, and in the order in which
        // the boards were added.
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(zs, c.zs);
        // Stretching is written back to the rack's own cell size; the other cases must leave it at
        // 100.
        EXPECT_EQ(rack->CeilSize, c.ceilSize);
    }
}

TEST_F(CabinetModelTest, WineRackDiagonalLatticesLeaveOutStubs)
{
    // x and z are the lower end of a board, where it meets the bottom or a side. Rising boards
    // have rotation 45 and those leaning the other way -45.
    struct Board {
        double x, z, length, rotation;
    };
    const double r = std::sqrt(2.0);
    struct Case {
        const char* name;
        double width, height;
        std::vector<Board> boards;
    };
    // 100 mm cells give a pitch of 141.4 along the edges; two rows of it are stretched to 150.
    const Case cases[] = {
        {"wider than high",
         302,
         300,
         {{0, 0, 300 * r, 45},  // the stub rising at x 300 is 2.8 mm long; the one at z 300 none
          {150, 0, 152 * r, 45},
          {0, 150, 150 * r, 45},
          {150, 0, 150 * r, -45},
          {300, 0, 300 * r, -45},
          {302, 148, 152 * r, -45}}},
        {"higher than wide",
         150,
         300,
         {{0, 0, 150 * r, 45}, {0, 150, 150 * r, 45}, {150, 0, 150 * r, -45}, {150, 150, 150 * r, -45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rack = scene.Adopted(MakeRack(c.width, c.height, 1));
        rack->LayoutGrid();
        ASSERT_EQ(rack->ChildCount(), c.boards.size());
        for (std::size_t i = 0; i < c.boards.size(); ++i) {
            SCOPED_TRACE(i);
            const CCabinetPart& board = *rack->Child(i);
            const ObjectPlacement& p = board.placement;
            EXPECT_NEAR(p.PositionX, c.boards[i].x, 1e-9);
            EXPECT_NEAR(p.PositionZ, c.boards[i].z, 1e-9);
            // The length is in the height field and the thickness in the width field; the rotation
            // about y turns the upright board into a diagonal.
            EXPECT_NEAR(p.SizeZ, c.boards[i].length, 1e-9);
            EXPECT_EQ(board.RotationY, c.boards[i].rotation);
            EXPECT_EQ(p.SizeX, 9);
            EXPECT_EQ(p.SizeY, 300);
            // A layout on its own gives boards without nodes; realising them is left to
            // RebuildGrid.
            EXPECT_EQ(board.sceneNode, nullptr);
        }
        // Unlike the square grid, the diagonal one does not write its stretched step back to the
        // cell size.
        EXPECT_EQ(rack->CeilSize, 100);
    }
}

TEST_F(CabinetModelTest, WineRackWithoutALatticeRemovesItsRealisedBoards)
{
    struct Case {
        const char* name;
        int ceilType;
        double ceilSize, thick;
    };
    // The square pitch is cell plus thickness, so -20 + 9 is still below zero. The diagonal pitch
    // comes from the cell alone, which is why a cell of 0 gives no lattice there in spite of a
    // thickness of 9.
    const Case cases[] = {
        {"another kind", 2, 100, 9},
        {"square, no pitch", 0, 0, 0},
        {"square, pitch below nothing", 0, -20, 9},
        {"diagonal, no cell", 1, 0, 9},
        {"diagonal, cell below nothing", 1, -5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rack = scene.Adopted(MakeRack(545, 545));
        // A full grid of four boards each way is built and realised first, so that there are nodes
        // to be removed.
        rack->RebuildGrid();
        ASSERT_EQ(rack->ChildCount(), 8u);
        ASSERT_EQ(scene.PartsWithNodes().size(), 8u);
        scene.calls.clear();
        rack->CeilType = c.ceilType;
        rack->CeilSize = c.ceilSize;
        rack->Thick = c.thick;
        rack->LayoutGrid();
        EXPECT_EQ(rack->ChildCount(), 0u);
        // The old boards go even though nothing replaces them, and there is no other scene call.
        EXPECT_EQ(scene.calls, std::vector<std::string>(8, "delete 格板"));
        EXPECT_TRUE(scene.PartsWithNodes().empty());
    }
}

TEST_F(CabinetModelTest, WineRackRebuildReplacesTheBoardsAndRealisesTheNewOnes)
{
    const auto rack = scene.Adopted(MakeRack(545, 545));
    rack->RebuildGrid();
    EXPECT_EQ(scene.calls.back(), "realise 酒格架");
    scene.calls.clear();
    // 300 holds two whole pitches of 109, with boards at 100 and 209. Filling the height with two
    // rows would need cells of 141, so they are not stretched.
    rack->placement.SizeZ = 300;  // two rows fit: 4 vertical and 2 horizontal boards
    rack->RebuildGrid();
    // The eight removals come before the realising, which is asked for once on the rack and not
    // board by board.
    std::vector<std::string> expected(8, "delete 格板");
    expected.push_back("realise 酒格架");
    EXPECT_EQ(scene.calls, expected);
    ASSERT_EQ(rack->ChildCount(), 6u);
    const std::vector<CCabinetPart*> realised = scene.PartsWithNodes();
    ASSERT_EQ(realised.size(), 6u);
    for (std::size_t i = 0; i < realised.size(); ++i)
        EXPECT_EQ(realised[i], rack->Child(i));
}

TEST_F(CabinetModelTest, WineRackFormulasStopAtTheFirstRealisedBoard)
{
    auto rack = scene.Adopted(MakeRack(545, 545));
    rack->AddVar("W", "宽度", "", 600);
    rack->AddVar("H", "高度", "", 400);
    rack->AddVar("D", "深度", "", 250);
    // The three boards stand before, at and after the realised one, and have the same formulas, so
    // only their place in the order can make a difference.
    const char* names[] = {"新板", "已显示", "其后"};
    for (const char* name : names) {
        CPanelPart* board = rack->AddPanel(9, 250, 400, 0, 0, 0);
        board->placement.ObjectName = name;
        board->fsx = "W/2";
        board->fz = "H-9";
    }
    // The marker alone makes the middle board count as realised.
    rack->Child(1)->sceneNode = RackTestNode();
    rack->EvaluateFormulas();
    EXPECT_EQ(rack->placement.SizeX, 600);
    EXPECT_EQ(rack->placement.SizeY, 250);
    EXPECT_EQ(rack->placement.SizeZ, 400);
    // The first board is evaluated with the rack's new values: 600 / 2 = 300 and 400 - 9 = 391.
    EXPECT_EQ(rack->Child(0)->placement.SizeX, 300);
    EXPECT_EQ(rack->Child(0)->placement.PositionZ, 391);
    // The third board has no node and is still left alone: evaluation ends at the first realised
    // board and does not skip past it.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(rack->Child(i)->placement.SizeX, 9);
        EXPECT_EQ(rack->Child(i)->placement.PositionZ, 0);
    }
    // The marker comes off before the rebuild, which removes the old boards along with their
    // nodes.
    rack->Child(1)->sceneNode = nullptr;

    // After a rebuild every board is realised: a new size reaches the rack, not its boards.
    rack->RebuildGrid();
    // The check looks at sceneNode, so the boards listed as realised are given the marker there.
    for (CCabinetPart* part : scene.PartsWithNodes())
        part->sceneNode = RackTestNode();
    std::vector<ObjectPlacement> before;
    for (std::size_t i = 0; i < rack->ChildCount(); ++i)
        before.push_back(rack->Child(i)->placement);
    // 900 would allow more columns, but evaluating changes the rack's size alone; its boards wait
    // for the next rebuild.
    rack->SetVarValue("W", 900);
    rack->EvaluateFormulas();
    EXPECT_EQ(rack->placement.SizeX, 900);
    for (std::size_t i = 0; i < rack->ChildCount(); ++i)
        EXPECT_EQ(rack->Child(i)->placement, before[i]);
    // The boards must not reach their destruction with a pointer that is no real node.
    for (std::size_t i = 0; i < rack->ChildCount(); ++i)
        rack->Child(i)->sceneNode = nullptr;
}

}  // namespace
}  // namespace lib3d
