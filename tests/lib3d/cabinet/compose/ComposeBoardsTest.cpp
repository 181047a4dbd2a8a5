// Board operations on whole compositions: filler boards against the walls, panels cut per
// space and at gaps, cut-backs round columns and beams, wall boards under trims, merges.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;
using tests::support::ComposeVar;
using tests::support::MakeTestWardrobe;
using tests::support::TestWardrobe;

// Exercises the operations that add, cut or join boards across a whole composition, mostly on a
// small wardrobe with two side boards, a top and a back. A test builds the wardrobe on the fake
// scene, sets what the operation depends on, such as the wall span or extra boards, runs it, and
// then picks the resulting boards by exact name from the nested parts. The scene's call log and
// its list of parts with nodes show whether the model and the scene still agree. Both belong to
// the fixture, so tests that loop over cases clear the log where they count calls.
std::vector<CCabinetPart*> PartsNamed(const CGuiGroup& group, const std::string& name)
{
    std::vector<CCabinetPart*> parts;
    group.CollectParts(parts, "");
    std::erase_if(parts, [&](const CCabinetPart* part) { return part->placement.ObjectName != name; });
    return parts;
}

using ComposeBoardsTest = CabinetModelTest;

// ---- Filler boards.

struct ClosingCase {
    const char* label;
    // 0 closes top, left and right, 1 the top, 2 the left and 3 the right.
    int side;
    // These are positions in the wardrobe's frame and not gap widths. For a wardrobe 1800 wide,
    // left -60 is a gap of 60 and right 1900 a gap of 100.
    std::vector<double> span;                 // top, bottom, left, right
    std::vector<std::array<double, 4>> want;  // size x, size z, position x, position z
};

// A gap has to be wider than the 18 of a board to be closed, and a side gap is closed up to and
// including 100. So 18 and 101 stay open while 60 and 100 are filled. The side boards run up to
// the top of the span, 2418 in the first case, and not just to the wardrobe's 2400.
TEST_F(ComposeBoardsTest, ClosingBoardsFillOnlyGapsThickerThanABoardAndSideGapsUpTo100)
{
    const std::vector<ClosingCase> cases = {
        {"top gap of 18 stays open, 60 and exactly 100 closed", 0, {2418, 0, -60, 1900},
         {{60, 2418, -60, 0}, {100, 2418, 1800, 0}}},
        {"left gap of one board stays open", 0, {2400, 0, -18, 1800}, {}},
        {"left gap over 100 stays open", 0, {2400, 0, -101, 1901}, {}},
        {"top gap over a board is closed", 0, {2500, 0, 0, 1800}, {{1800, 100, 0, 2400}}},
        {"left only", 2, {2500, 0, -60, 1900}, {{60, 2500, -60, 0}}},
        {"right only", 3, {2500, 0, -60, 1900}, {{100, 2500, 1800, 0}}},
        {"top only", 1, {2500, 0, -60, 1900}, {{1800, 100, 0, 2400}}},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new wardrobe for each case keeps the boards of the case before out of the count.
        TestWardrobe wardrobe = MakeTestWardrobe(scene.state, 1800, 600, 2400);
        scene.wallSpan = c.span;
        wardrobe.composition->AddClosingBoards(c.side);
        const std::vector<CCabinetPart*> boards = PartsNamed(*wardrobe.body, "收口板");
        ASSERT_EQ(boards.size(), c.want.size());
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const ObjectPlacement& p = boards[i]->placement;
            EXPECT_EQ(p.SizeX, c.want[i][0]);
            EXPECT_EQ(p.SizeY, 18);
            EXPECT_EQ(p.SizeZ, c.want[i][1]);
            EXPECT_EQ(p.PositionX, c.want[i][2]);
            // The depth of 600 less the board's 18.
            EXPECT_EQ(p.PositionY, 582);
            EXPECT_EQ(p.PositionZ, c.want[i][3]);
        }
        // The wardrobe itself was never put into the scene, so the filler boards are the only
        // parts with nodes.
        EXPECT_EQ(scene.PartsWithNodes().size(), c.want.size());
        scene.calls.clear();
    }
}

// Closing again first removes the boards of the run before, in the model and in the scene. Two
// runs with two boards each give four adds and two deletes, and two boards remain.
TEST_F(ComposeBoardsTest, ASecondClosingReplacesTheFirstBoards)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state, 1800, 600, 2400);
    wardrobe.composition->material.name = "白橡";
    scene.wallSpan = {2418, 0, -60, 1900};
    wardrobe.composition->AddClosingBoards(0);
    wardrobe.composition->AddClosingBoards(0);
    const std::vector<CCabinetPart*> boards = PartsNamed(*wardrobe.body, "收口板");
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0]->material.name, "白橡");
    EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "delete 收口板"), 2);
    EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "add 收口板"), 4);
    EXPECT_EQ(scene.PartsWithNodes().size(), 2u);
}

// Both conditions are tried in turn: first no wall span has been set, then the span is there but
// the cabinet's kind is no longer that of a body. The first part relies on running before wallSpan
// is filled.
TEST_F(ComposeBoardsTest, ClosingNeedsAWallSpanAndABodyFirst)
{
    TestWardrobe noSpan = MakeTestWardrobe(scene.state, 1800, 600, 2400);
    noSpan.composition->AddClosingBoards(0);
    EXPECT_TRUE(PartsNamed(*noSpan.body, "收口板").empty());

    TestWardrobe notBody = MakeTestWardrobe(scene.state, 1800, 600, 2400);
    notBody.body->GoodsType = "抽屉";
    scene.wallSpan = {2500, 0, -60, 1900};
    notBody.composition->AddClosingBoards(0);
    EXPECT_TRUE(PartsNamed(*notBody.body, "收口板").empty());
    EXPECT_TRUE(scene.calls.empty());
}

// ---- A panel cut into one piece per space.

TEST_F(ComposeBoardsTest, APanelWithoutDividersSpansBetweenTheEndBoards)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    // The width of 2000 less 18 on each side leaves 1964. The formulas are written along with the
    // numbers, so the panel follows a later change of width.
    wardrobe.composition->SplitPanelAtSpaces("背板");
    const std::vector<CCabinetPart*> backs = PartsNamed(*wardrobe.body, "背板");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]->placement.PositionX, 18);
    EXPECT_EQ(backs[0]->fx, "TL");
    EXPECT_EQ(backs[0]->placement.SizeX, 1964);
    EXPECT_EQ(backs[0]->fsx, "W-TL-TR");
}

// A variable with option 2 makes a divider space, and its two side boards are known by their width
// formulas, such as S1 and S1+0. The cut falls on the second of them, at 618 and 1218. S3 has
// option 0, so its boards cut nothing.
TEST_F(ComposeBoardsTest, APanelIsCutAtTheSecondSideBoardOfEachDividerSpace)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    CComposeGroup& c = *wardrobe.composition;
    // With TL at 20 the first piece starts at 20, which shows that the start comes from the
    // variable and not from the side board's thickness of 18.
    c.variables.push_back(ComposeVar("TL", 20));
    c.variables.push_back(ComposeVar("S1", 600, "2"));
    c.variables.push_back(ComposeVar("S2", 600, "2"));
    c.variables.push_back(ComposeVar("S3", 600, "0"));  // not a divider space
    const struct {
        const char* fsx;
        double x;
        const char* fx;
    } sides[] = {{"S1", 600, "A"}, {"S1+0", 618, "B"}, {"S2", 1200, "C"}, {"S2+0", 1218, "E"}, {"S3", 1500, "F"},
                 {"S3+0", 1518, "G"}};
    for (const auto& side : sides) {
        CPanelPart* board = AddNamedPanel(*wardrobe.body, "中侧板", 18, 580, 2364, side.x, 0, 18);
        board->fsx = side.fsx;
        board->fx = side.fx;
    }
    c.SplitPanelAtSpaces("背板");
    c.SplitPanelAtSpaces("背板");  // the pieces of the first cut go first

    const std::vector<CCabinetPart*> backs = PartsNamed(*wardrobe.body, "背板");
    ASSERT_EQ(backs.size(), 3u);
    // Each piece runs from one cut to the next: 20 + 598 = 618, 618 + 600 = 1218 and 1218 + 764 =
    // 1982, which is W - TR. The width formula is the next cut's position formula less the piece's
    // own.
    const struct {
        double x, width;
        const char *fx, *fsx;
    } want[] = {{20, 598, "TL", "B-TL"}, {618, 600, "B", "E-(B)"}, {1218, 764, "E", "W-TR-(E)"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backs[i]->placement.PositionX, want[i].x);
        EXPECT_EQ(backs[i]->placement.SizeX, want[i].width);
        EXPECT_EQ(backs[i]->fx, want[i].fx);
        EXPECT_EQ(backs[i]->fsx, want[i].fsx);
    }
    std::vector<CCabinetPart*> dividers;
    // S1 and S2 are counted and S3 is not.
    EXPECT_EQ(c.ListSpaceDividers(dividers), 2);
    std::vector<CCabinetPart*> s1;
    EXPECT_EQ(c.FindSpaceSideBoards("S1", s1), 2);
    // An unknown space also empties the list, which still held the two boards of S1.
    EXPECT_EQ(c.FindSpaceSideBoards("S9", s1), 0);
    EXPECT_TRUE(s1.empty());
}

// A name that matches nothing and a name borne by a group instead of a panel are both ignored. The
// count of 5 is the four boards and the drawer added here.
TEST_F(ComposeBoardsTest, CuttingANameWithoutAPanelDoesNothing)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    wardrobe.body->AddChild(std::make_unique<CGuiGroup>())->placement.ObjectName = "抽屉";
    wardrobe.composition->SplitPanelAtSpaces("没有");
    wardrobe.composition->SplitPanelAtSpaces("抽屉");
    EXPECT_EQ(wardrobe.body->ChildCount(), 5u);
    EXPECT_TRUE(scene.calls.empty());
}

// ---- Panels split at a gap or round a part.

TEST_F(ComposeBoardsTest, PanelsSplitOnlyWhenTheGapLiesStrictlyInside)
{
    // The top runs from 18 to 1982. A gap at 18 touches its start and one at 1946 ends at 1946 +
    // 36 = 1982, so neither leaves a piece on both sides and the board stays whole.
    const struct {
        const char* label;
        double bodyX, gapX, gapWidth;
        const char* except;
        // The left piece ends where the gap starts: 500 - 18 = 482, or 500 - 100 - 18 = 382 when
        // the body has moved by 100.
        double leftWidth;  // 0: not split
    } cases[] = {
        {"inside", 0, 500, 36, "", 482},
        {"exactly at the start", 0, 18, 36, "", 0},
        {"exactly at the end", 0, 1946, 36, "", 0},
        {"excepted by name", 0, 500, 36, "顶", 0},
        {"body moved along", 100, 500, 36, "", 382},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
        wardrobe.body->placement.PositionX = c.bodyX;
        wardrobe.composition->SplitPanelsAtGap(c.gapX, c.gapWidth, c.except);
        const std::vector<CCabinetPart*> tops = PartsNamed(*wardrobe.body, "顶板");
        if (c.leftWidth == 0) {
            EXPECT_EQ(tops.size(), 1u);
            continue;
        }
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_EQ(tops[0]->placement.SizeX, c.leftWidth);
        // The gap is given in the composition's frame and the boards lie in the body's, so the
        // body's offset is taken off: 500 + 36 - 100 = 436 in the moved case.
        EXPECT_EQ(tops[1]->placement.PositionX, c.gapX + c.gapWidth - c.bodyX);
        // The right piece keeps the far edge of the uncut board.
        EXPECT_EQ(tops[1]->placement.PositionX + tops[1]->placement.SizeX, 1982);
        // The board that stays in the model was shortened, so the scene has to redraw it.
        EXPECT_NE(std::find(scene.calls.begin(), scene.calls.end(), "refresh 顶板"), scene.calls.end());
    }
}

// A board is split where the given part runs into it, leaving out the part's own width: the
// upright covers 1000 to 1018, so the top becomes a piece from 18 to 1000 and one from 1018 on.
TEST_F(ComposeBoardsTest, PanelsSplitAroundATouchingPartButNotTrackBoards)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    wardrobe.composition->material.name = "胡桃";
    // This board overlaps the upright in all three directions and would be split if track boards
    // were not left out.
    AddNamedPanel(*wardrobe.body, "轨道板", 1964, 100, 18, 18, 0, 2364)->material.name = "轨道";
    CPanelPart* upright = AddNamedPanel(*wardrobe.body, "中竖板", 18, 500, 2372, 1000, 0, 18);  // into the top
    // A strip behind the upright that it does not reach.
    AddNamedPanel(*wardrobe.body, "层板", 1964, 60, 18, 18, 520, 1000);
    // A material unlike the composition's shows that the new piece takes its material from the
    // board it was cut from.
    wardrobe.body->Child(2)->material.name = "顶";
    wardrobe.composition->SplitPanelsAroundPart(*upright);

    const std::vector<CCabinetPart*> tops = PartsNamed(*wardrobe.body, "顶板");
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0]->placement.SizeX, 982);
    EXPECT_EQ(tops[1]->placement.PositionX, 1018);
    EXPECT_EQ(tops[1]->material.name, "顶");
    EXPECT_EQ(PartsNamed(*wardrobe.body, "轨道板").size(), 1u);
    EXPECT_EQ(PartsNamed(*wardrobe.body, "层板").size(), 1u);
}

// ---- Columns and beams.

TEST_F(ComposeBoardsTest, AColumnCutsTheBoardsBackAndIsClosedOff)
{
    const struct {
        // 0 puts the column on the left and 1 on the right.
        int side;
        // On the right both boards start at 1982 - 300 = 1682. On the left the back starts at 18
        // and ends at 318, and the upright of 18 starts at 300 so that it ends there too.
        double backX, uprightX;
        const char* cutSide;    // the end board that loses the column's depth
        const char* untouched;  // the other end board
    } cases[] = {{0, 18, 300, "左侧板", "右侧板"}, {1, 1682, 1682, "右侧板", "左侧板"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // The delete count at the end of the loop is meant for one case.
        scene.calls.clear();
        TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
        wardrobe.composition->EncloseColumn(c.side, 300, 200);
        CGuiGroup& body = *wardrobe.body;

        const CCabinetPart* cut = PartsNamed(body, c.cutSide).at(0);
        // The column's depth of 200 is taken off at the low y side: the end board starts at 200
        // and keeps 600 - 200 = 400.
        EXPECT_EQ(cut->placement.PositionY, 200);
        EXPECT_EQ(cut->placement.SizeY, 400);
        EXPECT_EQ(PartsNamed(body, c.untouched).at(0)->placement.SizeY, 600);
        EXPECT_EQ(PartsNamed(body, "背板").at(0)->placement.SizeX, 1964);
        // The top becomes a shaped board in its place.
        const CCabinetPart* top = PartsNamed(body, "顶板").at(0);
        EXPECT_EQ(top->placement.ClassName, "vbar");
        EXPECT_EQ(top->AlignX, -1);
        // The shaped board takes the slot of the old top, so the order of the children does not
        // change.
        EXPECT_EQ(body.IndexOfChild(top), 2);

        const CCabinetPart* back = PartsNamed(body, "中背板").at(0);
        EXPECT_EQ(back->placement.SizeX, 300);
        EXPECT_EQ(back->placement.SizeZ, 2400);
        EXPECT_EQ(back->placement.PositionX, c.backX);
        EXPECT_EQ(back->placement.PositionY, 200);
        EXPECT_EQ(back->AlignX, -1);
        const CCabinetPart* upright = PartsNamed(body, "中竖板").at(0);
        EXPECT_EQ(upright->placement.SizeY, 200);
        EXPECT_EQ(upright->placement.PositionX, c.uprightX);
        EXPECT_EQ(upright->AlignY, -1);
        // Enclosing also sets the composition's own MoveType, which the call with an invalid side
        // below leaves at 0.
        EXPECT_EQ(wardrobe.composition->MoveType, -1);
        EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "delete 顶板"), 1);
    }
}

// A side other than 0 and 1 has to return before anything is changed, including MoveType and the
// scene.
TEST_F(ComposeBoardsTest, AColumnOnNeitherSideChangesNothing)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    wardrobe.composition->EncloseColumn(2, 300, 200);
    EXPECT_EQ(wardrobe.body->ChildCount(), 4u);
    EXPECT_EQ(PartsNamed(*wardrobe.body, "左侧板").at(0)->placement.SizeY, 600);
    EXPECT_EQ(wardrobe.composition->MoveType, 0);
    EXPECT_TRUE(scene.calls.empty());
}

// The beam is 300 deep and 200 high. Its back stands at y 300, and the shelf reaches 300 deep to
// meet it. Both start at 2400 - 18 - 200 = 2182, measured down from the underside of the top
// board.
TEST_F(ComposeBoardsTest, ABeamCutsTheTopBackAndAddsABackAndAShelfUnderIt)
{
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state);
    wardrobe.composition->material.name = "白橡";
    wardrobe.composition->EncloseBeam(300, 200);
    CGuiGroup& body = *wardrobe.body;
    const CCabinetPart* back = PartsNamed(body, "中背板").at(0);
    EXPECT_EQ(back->placement.PositionY, 300);
    EXPECT_EQ(back->placement.PositionZ, 2182);
    EXPECT_EQ(back->placement.SizeZ, 200);
    EXPECT_EQ(back->AlignZ, -1);
    const CCabinetPart* shelf = PartsNamed(body, "中横板").at(0);
    EXPECT_EQ(shelf->placement.PositionZ, 2182);
    EXPECT_EQ(shelf->placement.SizeY, 300);
    EXPECT_EQ(shelf->placement.SizeZ, 18);
    EXPECT_EQ(shelf->material.rotate, 90);
    EXPECT_EQ(shelf->material.name, "白橡");
    EXPECT_EQ(shelf->AlignY, -1);
    EXPECT_EQ(wardrobe.composition->MoveType, -1);
    // The back panel lies behind the beam's depth and stays whole.
    EXPECT_EQ(PartsNamed(body, "背板").at(0)->placement.SizeZ, 2364);
}

// When the scene does not take a board, the board must not stay in the model, and the operation
// still carries on with the next one. This is tried for a beam, a column and filler boards.
TEST_F(ComposeBoardsTest, ABoardTheSceneRefusesIsDroppedAndTheRestGoOn)
{
    scene.refuseAdd = [](const CCabinetPart& part) { return part.placement.ObjectName == "中背板"; };
    TestWardrobe beam = MakeTestWardrobe(scene.state);
    beam.composition->EncloseBeam(300, 200);
    EXPECT_TRUE(PartsNamed(*beam.body, "中背板").empty());
    EXPECT_EQ(PartsNamed(*beam.body, "中横板").size(), 1u);

    TestWardrobe column = MakeTestWardrobe(scene.state);
    column.composition->EncloseColumn(1, 300, 200);
    EXPECT_TRUE(PartsNamed(*column.body, "中背板").empty());
    EXPECT_EQ(PartsNamed(*column.body, "中竖板").at(0)->AlignY, -1);

    // Refuses just the left filler board, which lies at -60; the right one at 1800 is still added.
    scene.refuseAdd = [](const CCabinetPart& part) { return part.placement.PositionX < 0; };
    TestWardrobe closed = MakeTestWardrobe(scene.state, 1800, 600, 2400);
    scene.wallSpan = {2418, 0, -60, 1900};
    closed.composition->AddClosingBoards(0);
    const std::vector<CCabinetPart*> boards = PartsNamed(*closed.body, "收口板");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->placement.PositionX, 1800);
}

// ---- Wall boards under a ceiling and trims.

struct WallBoards {
    // Owns the four groups below, which are plain pointers into its children. They are valid as
    // long as the panelling lives and the child has not been removed.
    std::unique_ptr<CComposeGroup> panelling = std::make_unique<CComposeGroup>();
    CGuiGroup* lower = nullptr;
    CGuiGroup* upper = nullptr;
    CGuiGroup* crown = nullptr;
    CGuiGroup* lintel = nullptr;
};

// Gives the group height formulas in both fsz and the H variable, and a formula for its z, so that
// a test can see which of them a fitting clears. The line that sets Exp relies on H being second
// in the list.
CGuiGroup* AddWallBoard(CComposeGroup& panelling, const char* name, const char* kind, double z, double h)
{
    CGuiGroup* group = panelling.AddChild(std::make_unique<CGuiGroup>());
    group->placement.ObjectName = name;
    group->GoodsType = kind;
    group->placement.SizeX = 500;
    group->placement.SizeY = 20;
    group->placement.SizeZ = h;
    group->placement.PositionZ = z;
    group->fsz = "H";
    group->fz = "0";
    group->variables = {ComposeVar("W", 500), ComposeVar("H", h), ComposeVar("D", 20)};
    group->variables[1].Exp = "H";
    return group;
}

// The wall is 2600 high: the lower board covers 0 to 1000 and the upper 1100 to 2600. The crown
// and the lintel both end at 2600. The size is synchronised after the variables are set because it
// is read from them.
WallBoards MakeWallBoards()
{
    WallBoards wall;
    CComposeGroup& p = *wall.panelling;
    p.GoodsType = "护墙板";
    p.variables = {ComposeVar("W", 500), ComposeVar("D", 20), ComposeVar("H", 2600)};
    p.SyncSizeFromVariables();
    wall.lower = AddWallBoard(p, "下墙板", "护墙板", 0, 1000);
    wall.upper = AddWallBoard(p, "上墙板", "护墙板", 1100, 1500);
    wall.crown = AddWallBoard(p, "顶角线", "角线", 2500, 100);
    wall.lintel = AddWallBoard(p, "楣板", "楣板", 2450, 150);
    return wall;
}

// With side -1 the first argument is the new overall height. Going from 2600 to 2400 moves crown
// and lintel down by 200 and shortens the upper board to 2400 - 1100 = 1300. The lower board does
// not reach that high and keeps its size.
TEST_F(ComposeBoardsTest, WallBoardsFitUnderACeiling)
{
    WallBoards wall = MakeWallBoards();
    wall.panelling->FitWallBoardsToTrim(2400, -1);
    double h = 0;
    ASSERT_TRUE(wall.panelling->GetVarValue("H", h));
    EXPECT_EQ(h, 2400);
    EXPECT_EQ(wall.panelling->placement.SizeZ, 2400);
    EXPECT_EQ(wall.crown->placement.PositionZ, 2300);
    EXPECT_EQ(wall.lintel->placement.PositionZ, 2250);
    EXPECT_EQ(wall.upper->placement.SizeZ, 1300);
    // The height no longer follows H, so the formulas are cleared; left in place, the next
    // evaluation would work the height out from them again.
    EXPECT_EQ(wall.upper->fsz, "");
    EXPECT_EQ(wall.upper->GetVarExp("H"), "");
    EXPECT_EQ(wall.lower->placement.SizeZ, 1000);
}

TEST_F(ComposeBoardsTest, WallBoardsMeetATopOrBottomTrim)
{
    WallBoards top = MakeWallBoards();
    // RemoveChild hands the group to the caller, and reset destroys it at once. Without a lintel
    // it is the upper board that meets the trim.
    top.panelling->RemoveChild(top.lintel).reset();
    top.panelling->FitWallBoardsToTrim(60, 0);  // upper boards end 10 mm inside the trim
    // The trim starts at 2600 - 60 = 2540, the board ends 10 further at 2550, and 2550 - 1100 =
    // 1450.
    EXPECT_EQ(top.upper->placement.SizeZ, 1450);
    EXPECT_EQ(top.upper->GetVarExp("H"), "");

    WallBoards lintel = MakeWallBoards();
    lintel.panelling->FitWallBoardsToTrim(60, 0);
    // A lintel is moved and not cut: its top goes to 2550, so with its height of 150 it starts at
    // 2400.
    EXPECT_EQ(lintel.lintel->placement.PositionZ, 2400);

    const struct {
        double size, z, height;
    } bottoms[] = {{80, 70, 930}, {10, 0, 1000}};
    for (const auto& b : bottoms) {
        SCOPED_TRACE(b.size);
        WallBoards wall = MakeWallBoards();
        wall.panelling->FitWallBoardsToTrim(b.size, 1);
        EXPECT_EQ(wall.lower->placement.PositionZ, b.z);
        EXPECT_EQ(wall.lower->placement.SizeZ, b.height);
        EXPECT_EQ(wall.lower->fz, b.size == 10 ? "0" : "");
        EXPECT_EQ(wall.upper->placement.PositionZ, 1100);
    }
}

// ---- Two compositions.

TEST_F(ComposeBoardsTest, CompositionsOverlapOnlyWithVolume)
{
    TestWardrobe a = MakeTestWardrobe(scene.state);
    const struct {
        double x, y, z;
        bool overlaps;
    } cases[] = {{1999, 0, 0, true}, {2000, 0, 0, false}, {0, 600, 0, false}, {0, 0, 2400, false}, {-500, -300, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        TestWardrobe b = MakeTestWardrobe(scene.state);
        b.composition->placement.PositionX = c.x;
        b.composition->placement.PositionY = c.y;
        b.composition->placement.PositionZ = c.z;
        EXPECT_EQ(a.composition->OverlapsComposition(*b.composition), c.overlaps);
        EXPECT_EQ(b.composition->OverlapsComposition(*a.composition), c.overlaps);
    }
}

// The second wardrobe's boards join the first body, moved by its offset of 2000, and its drawer
// becomes a child of the merged composition at 2000 + 100 = 2100. The width is 2000 + 1000 and the
// height the larger of the two. Formulas such as H and TL are cleared in the copy.
TEST_F(ComposeBoardsTest, AMergedCopyJoinsTheBodiesAndWidens)
{
    TestWardrobe a = MakeTestWardrobe(scene.state);
    TestWardrobe b = MakeTestWardrobe(scene.state, 1000, 600, 2600);
    b.composition->placement.PositionX = 2000;
    CGuiGroup* drawer = b.composition->AddChild(std::make_unique<CGuiGroup>());
    drawer->placement.ObjectName = "抽屉";
    drawer->placement.PositionX = 100;
    drawer->fx = "TL";
    a.body->Child(0)->fsz = "H";

    std::unique_ptr<CComposeGroup> merged = a.composition->MergedCopy(*b.composition);
    ASSERT_EQ(merged->ChildCount(), 2u);
    const CGuiGroup& body = *AsGroup(merged->Child(0));
    ASSERT_EQ(body.ChildCount(), 8u);
    // The first four boards are the body's own, so index 4 is the first one taken from the second
    // wardrobe.
    EXPECT_EQ(body.Child(4)->placement.ObjectName, "左侧板");
    EXPECT_NEAR(body.Child(4)->placement.PositionX, 2000, 1e-3);
    EXPECT_EQ(body.Child(0)->fsz, "");
    EXPECT_NEAR(merged->Child(1)->placement.PositionX, 2100, 1e-3);
    EXPECT_EQ(merged->Child(1)->parent, merged.get());
    EXPECT_EQ(merged->Child(1)->fx, "");
    EXPECT_EQ(merged->placement.SizeX, 3000);
    EXPECT_EQ(merged->placement.SizeZ, 2600);
    double w = 0;
    ASSERT_TRUE(merged->GetVarValue("W", w));
    EXPECT_EQ(w, 3000);
    // Both originals stay as they were.
    EXPECT_EQ(a.body->ChildCount(), 4u);
    EXPECT_EQ(a.composition->placement.SizeX, 2000);
    EXPECT_EQ(a.body->Child(0)->fsz, "H");
    EXPECT_EQ(b.composition->ChildCount(), 2u);
    EXPECT_EQ(drawer->fx, "TL");
}

// With another kind the bodies are not joined: the second cabinet is added whole as a child of its
// own and put into the scene.
TEST_F(ComposeBoardsTest, MergingOtherKindsKeepsEveryCabinetApart)
{
    TestWardrobe a = MakeTestWardrobe(scene.state);
    TestWardrobe b = MakeTestWardrobe(scene.state, 1000, 600, 2600);
    b.composition->GoodsType = "顶柜";
    b.composition->placement.PositionX = 2000;
    a.composition->MergeComposition(*b.composition);
    ASSERT_EQ(a.composition->ChildCount(), 2u);
    EXPECT_EQ(a.body->ChildCount(), 4u);
    EXPECT_NEAR(a.composition->Child(1)->placement.PositionX, 2000, 1e-3);
    EXPECT_EQ(a.composition->placement.SizeX, 3000);
    EXPECT_EQ(a.composition->placement.SizeZ, 2400);  // only the width follows
    EXPECT_NE(std::find(scene.calls.begin(), scene.calls.end(), "realise 柜体"), scene.calls.end());
}

// With the same kind, copies of the boards go into this body, and the other composition keeps its
// own four.
TEST_F(ComposeBoardsTest, MergingTheSameKindJoinsIntoThisBody)
{
    TestWardrobe a = MakeTestWardrobe(scene.state);
    TestWardrobe b = MakeTestWardrobe(scene.state, 1000, 600, 2400);
    b.composition->placement.PositionX = 2000;
    a.composition->MergeComposition(*b.composition);
    EXPECT_EQ(a.composition->ChildCount(), 1u);
    ASSERT_EQ(a.body->ChildCount(), 8u);
    // Child 5 is the second wardrobe's right side board: 1000 - 18 = 982, moved by 2000.
    EXPECT_NEAR(a.body->Child(5)->placement.PositionX, 2982, 1e-3);
    // The body was not in the scene before, so just the four boards taken over have nodes.
    EXPECT_EQ(scene.PartsWithNodes().size(), 4u);
    EXPECT_EQ(b.body->ChildCount(), 4u);
}

}  // namespace
}  // namespace lib3d
