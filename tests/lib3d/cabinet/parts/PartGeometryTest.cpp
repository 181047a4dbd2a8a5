// A part's box: thin axis and production sizes, overlap within one cabinet, and fitting into
// the free space the scene reports (a formula survives a move of 1 mm or less).
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <array>

namespace lib3d {
namespace {

using tests::support::CabinetModelTest;

// Adds a panel to the group and names it. AddPanel takes the three sizes, then the position, and
// no name, so the name is set afterwards. It must be there before FitToSpace, where a back panel's
// name decides whether the height may grow. Callers use the pointer while the group lives and
// never delete it.
CPanelPart* AddBoard(CGuiGroup& group, const char* name, std::array<double, 3> size, std::array<double, 3> position)
{
    CPanelPart* board = group.AddPanel(size[0], size[1], size[2], position[0], position[1], position[2]);
    board->placement.ObjectName = name;
    return board;
}

TEST(PartGeometryTest, ThinAxisAndBoardSizes)
{
    struct Case {
        std::array<double, 3> size;
        double rotate;
        // Names the thickness axis: 1 for y, 2 for x, 3 for z, and 0 when none stands out. Equal x
        // and y sizes give 3 even for the 2000 high post, where z is the longest side. A cube
        // gives 0, and so does 5x18x5, whose x and z tie.
        int thinAxis;
        std::array<double, 3> grain;
        // Unlike the grain size, this ignores rotate. A flat board lists y before x, so 800x560x18
        // gives 560, 800, 18 at both 0 and 90 degrees, while its grain size starts with 800 until
        // the turn swaps the first two.
        std::array<double, 3> board;
    };
    const Case cases[] = {
        {{800, 18, 720}, 0, 1, {800, 720, 18}, {800, 720, 18}},       // back panel
        {{18, 560, 720}, 0, 2, {560, 720, 18}, {560, 720, 18}},       // side board
        {{800, 560, 18}, 0, 3, {800, 560, 18}, {560, 800, 18}},       // shelf
        {{800, 560, 18}, 90, 3, {560, 800, 18}, {560, 800, 18}},      // shelf, grain turned
        {{800, 560, 18}, 89.9, 3, {800, 560, 18}, {560, 800, 18}},    // only exactly 90 turns it
        {{600, 600, 2000}, 0, 3, {600, 600, 2000}, {600, 600, 2000}},  // post: equal width and depth
        {{600, 600, 600}, 0, 0, {600, 600, 600}, {600, 600, 600}},     // cube
        {{18, 18, 5}, 90, 3, {18, 18, 5}, {18, 18, 5}},
        {{5, 18, 18}, 0, 2, {18, 18, 5}, {18, 18, 5}},
        {{5, 18, 5}, 0, 0, {18, 5, 5}, {18, 5, 5}},                    // two equal smallest sizes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size[0] << "x" << c.size[1] << "x" << c.size[2] << " rotate "
                                        << c.rotate);
        CPanelPart board;
        board.placement.SizeX = c.size[0];
        board.placement.SizeY = c.size[1];
        board.placement.SizeZ = c.size[2];
        board.material.rotate = c.rotate;
        EXPECT_EQ(board.GetThinAxis(), c.thinAxis);
        EXPECT_EQ(board.GetGrainSize(), c.grain);
        EXPECT_EQ(board.GetBoardSize(), c.board);
    }
}

TEST(PartGeometryTest, PivotIsTheFootprintCentreExceptForHandles)
{
    // The pivot is half of SizeX and half of SizeY at z 0, so 400 by 20 gives (200, 10, 0). For
    // models the object name matters too: the same 100 by 30 model drops from (50, 15, 0) to the
    // origin once it carries a handle's name.
    CPanelPart panel;
    panel.placement.SizeX = 400;
    panel.placement.SizeY = 20;
    EXPECT_EQ(panel.GetPivotOffset(), (Vec3d{200, 10, 0}));
    CModelPart model;
    model.placement.SizeX = 100;
    model.placement.SizeY = 30;
    EXPECT_EQ(model.GetPivotOffset(), (Vec3d{50, 15, 0}));
    model.placement.ObjectName = "铝拉手";
    EXPECT_EQ(model.GetPivotOffset(), (Vec3d{}));
    EXPECT_EQ(CCabinetPart().GetPivotOffset(), (Vec3d{}));
}

// Boards of two bodies of one composition; the second body sits 0.1 mm into the first or
// exactly at its side.
TEST(PartGeometryTest, OverlapNeedsTheSameCabinetAndMoreThanASharedFace)
{
    struct Case {
        double gap;
        bool touching;
    };
    const Case cases[] = {{0.0, false}, {-0.1, true}, {0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        CGuiGroup composition;
        composition.placement.PositionX = 1000;
        CGuiGroup* left = composition.AddChild(std::make_unique<CGuiGroup>());
        CGuiGroup* right = composition.AddChild(std::make_unique<CGuiGroup>());
        // Positions are relative to the parent. The left body's board spans 482 to 500, so the
        // right body's board starts at its side plus the gap; with -0.1 the two share 0.1 mm. The
        // composition's own offset of 1000 moves both and must not matter.
        right->placement.PositionX = 500 + c.gap;
        CPanelPart* a = AddBoard(*left, "右侧板", {18, 560, 720}, {482, 0, 0});
        CPanelPart* b = AddBoard(*right, "左侧板", {18, 560, 720}, {0, 0, 0});
        EXPECT_EQ(a->IsTouching(*b), c.touching);
        EXPECT_EQ(b->IsTouching(*a), c.touching);
    }
    // Parts of different cabinets, and parts without a grandparent, never overlap.
    CGuiGroup one;
    CGuiGroup two;
    CGuiGroup* bodyOne = one.AddChild(std::make_unique<CGuiGroup>());
    CGuiGroup* bodyTwo = two.AddChild(std::make_unique<CGuiGroup>());
    CPanelPart* a = AddBoard(*bodyOne, "a", {100, 100, 100}, {0, 0, 0});
    CPanelPart* b = AddBoard(*bodyTwo, "b", {100, 100, 100}, {0, 0, 0});
    // Added straight to the cabinet, so its parent has no parent of its own. It fills the same 0
    // to 100 box as the other two, which leaves the missing grandparent as the reason for the
    // refusal.
    CPanelPart* loose = AddBoard(one, "c", {100, 100, 100}, {0, 0, 0});
    EXPECT_FALSE(a->IsTouching(*b));
    EXPECT_FALSE(a->IsTouching(*loose));
}

class FitToSpaceTest : public CabinetModelTest {};

TEST_F(FitToSpaceTest, FormulasSurviveSmallMovesAndModeZeroFollowsTheThinAxis)
{
    // Free space: top 700, bottom 20, x 18..782, y 0..560.
    scene.spaceLimits = std::vector<double>{700, 20, 18, 782, 0, 560};
    struct Case {
        const char* name;
        std::array<double, 3> size;
        std::array<double, 3> position;
        int alignY;
        int mode;
        std::array<double, 3> fittedSize;
        std::array<double, 3> fittedPosition;
        bool keepsFx;
        bool keepsFsx;
        bool keepsFy;
    };
    // A formula is dropped when its own value moves by more than 1 mm. Going from x 18.5 to 18 and
    // from width 764.5 to 764 is 0.5 each, so both x formulas stay; 20 to 18 and 762 to 764 is 2
    // each, so both go. With AlignY 1 the depth grows from 500 to 560, which clears fy and leaves
    // the x formulas alone.
    const Case cases[] = {
        {"shelf moved 0.5 mm keeps its formulas", {764.5, 500, 18}, {18.5, 10, 300}, 0, 0,
         {764, 500, 18}, {18, 10, 300}, true, true, true},
        {"shelf moved 2 mm loses them", {762, 500, 18}, {20, 10, 300}, 0, 0, {764, 500, 18}, {18, 10, 300}, false,
         false, true},
        {"shelf with AlignY 1 also takes the depth", {764, 500, 18}, {18, 10, 300}, 1, 0, {764, 560, 18},
         {18, 0, 300}, true, true, false},
        {"mode 1 clears both x formulas in any case", {764, 500, 18}, {18, 10, 300}, 0, 1, {764, 500, 18},
         {18, 10, 300}, false, false, true},
        {"mode 2 fits the depth", {764, 500, 18}, {18, 10, 300}, 0, 2, {764, 560, 18}, {18, 0, 300}, true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGuiGroup group;
        scene.Adopt(group);
        CPanelPart* shelf = AddBoard(group, "层板", c.size, c.position);
        // Each formula gets a non-empty text, so an empty one after the fit can only mean that
        // FitToSpace cleared it.
        shelf->fx = shelf->fsx = shelf->fy = shelf->fsy = "f";
        shelf->AlignY = c.alignY;
        shelf->FitToSpace(c.mode);
        const ObjectPlacement& p = shelf->placement;
        EXPECT_EQ((std::array<double, 3>{p.SizeX, p.SizeY, p.SizeZ}), c.fittedSize);
        EXPECT_EQ((std::array<double, 3>{p.PositionX, p.PositionY, p.PositionZ}), c.fittedPosition);
        EXPECT_EQ(!shelf->fx.empty(), c.keepsFx);
        EXPECT_EQ(!shelf->fsx.empty(), c.keepsFsx);
        EXPECT_EQ(!shelf->fy.empty(), c.keepsFy);
    }
}

TEST_F(FitToSpaceTest, BoardsStretchByTheirThinAxis)
{
    scene.spaceLimits = std::vector<double>{700, 20, 18, 782, 0, 560};
    CGuiGroup group;
    scene.Adopt(group);
    // Thin along y, so width and height are the sizes to stretch: 782 - 18 = 764 and 700 - 20 =
    // 680.
    CPanelPart* back = AddBoard(group, "背板", {700, 9, 600}, {50, 551, 40});
    back->FitToSpace(0);
    EXPECT_EQ(back->placement.SizeX, 764);
    EXPECT_EQ(back->placement.SizeZ, 680);  // the name allows the height

    // Same shape as the back panel under another name: the height stays at 600 until AlignZ is 1.
    CPanelPart* front = AddBoard(group, "面板", {700, 9, 600}, {50, 0, 40});
    front->FitToSpace(0);
    EXPECT_EQ(front->placement.SizeZ, 600);
    front->AlignZ = 1;
    front->FitToSpace(0);
    EXPECT_EQ(front->placement.SizeZ, 680);

    // A side board is thin along x and works the other way round: AlignZ 0 lets the height grow to
    // 680 and -1 holds it. The depth stays at 500 although 560 is free.
    CPanelPart* side = AddBoard(group, "中侧板", {18, 500, 600}, {300, 10, 40});
    side->AlignZ = -1;
    side->FitToSpace(0);
    EXPECT_EQ(side->placement.SizeZ, 600);
    side->AlignZ = 0;
    side->FitToSpace(0);
    EXPECT_EQ(side->placement.SizeZ, 680);
    EXPECT_EQ(side->placement.SizeY, 500);

    // Fewer than six limits, or none of them open, change nothing.
    scene.spaceLimits = std::vector<double>{700, 20, 18, 782, 0};
    // Moved away from 680 first, otherwise a fit that wrongly ran would leave the same value and
    // go unnoticed.
    side->placement.SizeZ = 100;
    side->FitToSpace(0);
    EXPECT_EQ(side->placement.SizeZ, 100);
    // Top and bottom are both 20, so there is no free height and mode 3 has to leave the 100
    // alone.
    scene.spaceLimits = std::vector<double>{20, 20, 18, 782, 0, 560};
    side->FitToSpace(3);
    EXPECT_EQ(side->placement.SizeZ, 100);
}

// Without a script the fake finds the free space between the boards that have nodes.
TEST_F(FitToSpaceTest, ProbesFindTheSpaceBetweenTheBoards)
{
    CGuiGroup composition;
    scene.Adopt(composition);
    CGuiGroup* body = composition.AddChild(std::make_unique<CGuiGroup>());
    body->placement.PositionX = 1000;
    AddBoard(*body, "左侧板", {18, 560, 720}, {0, 0, 0});
    AddBoard(*body, "右侧板", {18, 560, 720}, {782, 0, 0});
    AddBoard(*body, "顶板", {764, 560, 18}, {18, 0, 702});
    AddBoard(*body, "底板", {764, 560, 18}, {18, 0, 0});
    AddBoard(*body, "背板", {764, 9, 684}, {18, 560, 18});
    AddBoard(*body, "门板", {800, 18, 720}, {0, -18, 0});
    CPanelPart* shelf = AddBoard(*body, "层板", {300, 400, 18}, {100, 50, 300});
    // The boards get their nodes here, so the probing below depends on this call and on every
    // board being added before it.
    ASSERT_TRUE(body->AddToScene());

    std::vector<double> limits;
    // The limits come back as top, bottom, left, right, then the two y limits, in the body's own
    // coordinates: 18 and 782, not 1018 and 1782. They lie on the inner faces of the surrounding
    // boards, and the shelf's own box does not stop the probes.
    ASSERT_EQ(shelf->ProbeSpace(limits), 6);
    const double expected[] = {702, 18, 18, 782, 0, 560};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(limits[i], expected[i], 1e-3) << i;
    shelf->FitToSpace(0);
    EXPECT_NEAR(shelf->placement.SizeX, 764, 1e-3);
    EXPECT_NEAR(shelf->placement.PositionX, 18, 1e-3);
    EXPECT_EQ(shelf->placement.SizeY, 400);
}

}  // namespace
}  // namespace lib3d
