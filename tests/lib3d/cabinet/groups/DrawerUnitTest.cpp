// A drawer in a scripted bay: its rail and depth from the room in its cabinet, its front
// fitted with the cover modes and gaps, and the dividers and tubes of its inner racks spread
// over the room its rails leave.
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lib3d {
namespace {

using tests::support::CabinetModelTest;
using tests::support::TempProgramFolder;

// The group keeps the board and the caller gets a plain pointer to it, handy for setting formulas
// in the same statement. The pointer must not be used once the child or its drawer is deleted.
CPanelPart* AddDrawerTestBoard(CGuiGroup& group, std::string name, double sx, double sy, double sz, double px,
                               double py, double pz)
{
    CPanelPart* board = group.AddPanel(sx, sy, sz, px, py, pz);
    board->placement.ObjectName = std::move(name);
    return board;
}

// Builds a rail list in the order given, without sorting. Type 1 rails are 12 wide and other types
// 5, so a rail copied from the wrong list would differ in width as well as in name. The name
// carries the length cut to a whole number.
std::vector<DrawerRail> TypedRails(std::int32_t type, std::initializer_list<double> lengths)
{
    std::vector<DrawerRail> rails;
    const double width = type == 1 ? 12.0 : 5.0;
    for (const double length : lengths)
        rails.push_back({"轨" + std::to_string(static_cast<int>(length)), type, length, width, {}, {}});
    return rails;
}

std::vector<double> DrawerTestPositionsX(const std::vector<CCabinetPart*>& parts)
{
    std::vector<double> xs;
    for (const CCabinetPart* part : parts)
        xs.push_back(part->placement.PositionX);
    return xs;
}

// Counts exact matches of the whole log entry, verb and object name together, so a call on a part
// with a longer name is not counted.
std::size_t CountDrawerTestCalls(const std::vector<std::string>& calls, std::string_view call)
{
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// A body 536 wide and 560 deep inside a room group, with a bay from 600 to 800 high between
// 18 mm boards whose fronts are at y 560.
class DrawerUnitTest : public CabinetModelTest {
protected:
    // The rail lists behind DrawerRails() are shared by the whole test program, so they are
    // emptied here and again in the destructor. Empty lists are also what makes a fit fall back on
    // the built-in rails, which several tests depend on.
    DrawerUnitTest()
    {
        DrawerRails() = {};
        scene.Adopt(room);
        auto body = std::make_unique<CGuiGroup>();
        body->GoodsType = "柜体";
        body->placement.ObjectName = "柜体";
        body->placement.SizeX = 536;
        body->placement.SizeY = 560;
        body->placement.SizeZ = 2000;
        cabinet = room.AddChild(std::move(body));
        // The boards enclose the bay exactly: the bottom board starts at 582 and is 18 thick, so
        // its upper face is at 600, and the top board's underside is at 800. The sides leave x 18
        // to 518, which is 500 of the body's 536.
        top = AddDrawerTestBoard(*cabinet, "层板", 500, 560, 18, 18, 0, 800);
        bottom = AddDrawerTestBoard(*cabinet, "底板", 500, 560, 18, 18, 0, 582);
        left = AddDrawerTestBoard(*cabinet, "左侧板", 18, 560, 2000, 0, 0, 0);
        right = AddDrawerTestBoard(*cabinet, "右侧板", 18, 560, 2000, 518, 0, 0);
    }
    ~DrawerUnitTest() override { DrawerRails() = {}; }

    // Sets the bay that the fake scene will report. Until this is called a fit finds no bay, and
    // the depth test relies on that.
    void ScriptBay(double bayTop)
    {
        // The order is top, bottom, left, right, both for the limits and for the boards. A
        // different bayTop changes the reported limit while the top board itself stays at 800.
        scene.groupBay = {bayTop, 600, 18, 518};
        scene.bayBoards = {top, bottom, left, right};
    }

    // A drawer 500 × depth × 200 at height 600, its front a panel that follows its size.
    CDrawerUnit& AddDrawer(std::string name = "抽屉", double depth = 418)
    {
        auto unit = std::make_unique<CDrawerUnit>();
        unit->placement.ObjectName = std::move(name);
        unit->placement.SizeX = 500;
        unit->placement.SizeY = depth;
        unit->placement.SizeZ = 200;
        unit->placement.PositionX = 18;
        unit->placement.PositionZ = 600;
        CDrawerUnit& drawer = *cabinet->AddChild(std::move(unit));
        // The front is added first, so it is child 0; the tests fetch it by that index and append
        // their own parts after it.
        CPanelPart* front = AddDrawerTestBoard(drawer, "面板", 500, 18, 200, 0, 0, 0);
        // These formulas and the alignment tie the front to the drawer's size. A fit has to clear
        // them, or the next evaluation would write the full width and height over the fitted ones.
        front->fsx = "W";
        front->fsz = "H";
        front->AlignX = 1;
        return drawer;
    }

    TempProgramFolder folder;  // no fittings file
    // The room is a member and the bodies, boards and drawers hang below it, so the pointers that
    // follow stay valid for as long as those children are not deleted.
    CGuiGroup room;
    CGuiGroup* cabinet = nullptr;
    CPanelPart* top = nullptr;
    CPanelPart* bottom = nullptr;
    CPanelPart* left = nullptr;
    CPanelPart* right = nullptr;
};

// Checks the depth half of a fit on its own: which rail is chosen, the depth that follows from it
// and where the drawer then stands.
TEST_F(DrawerUnitTest, TakesTheLongestRailTheCabinetHasRoomFor)
{
    // GD keeps the drawer 20 behind the body's front edge, so its own front end is expected at y
    // 540.
    cabinet->SetVarValue("GD", 20);  // room for the box: 540 less MD 18 = 522
    // A refitted drawer is its rail's length plus 18 deep, and it stands at 540 less its depth: a
    // 500 rail gives 518 and y 22. When no rail fits, or the type has no list, the new drawer's
    // length of 400 stays and still sets the depth, 418. A drawer that already fits keeps its 300
    // depth and 400 rail but moves to y 240. With a position of 300 the room shrinks to 222, so
    // 200 is taken and 250 is not.
    const struct {
        const char* what;
        std::vector<DrawerRail> three;
        std::vector<DrawerRail> bottom;
        std::int32_t type;
        double depth, positionY;
        double railLength, wantDepth, wantY;
    } cases[] = {
        {"longest fitting", TypedRails(1, {250, 300, 350, 400, 450, 500}), {}, 1, 900, 0, 500, 518, 22},
        {"none short enough", TypedRails(1, {600, 700}), TypedRails(2, {300}), 1, 900, 0, 400, 418, 122},
        {"bottom-mount list", TypedRails(1, {300}), TypedRails(2, {250, 520, 300}), 2, 900, 0, 300, 318, 222},
        {"unknown type", TypedRails(1, {300}), TypedRails(2, {300}), 3, 900, 0, 400, 418, 122},
        {"built-ins without the file", {}, {}, 1, 900, 0, 450, 468, 72},
        {"already fits", TypedRails(1, {300}), TypedRails(2, {300}), 1, 300, 100, 400, 300, 240},
        {"room less the position", TypedRails(1, {200, 250}), TypedRails(2, {300}), 1, 300, 300, 200, 218, 322},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are replaced for each case, since a built-in set loaded by one case would
        // otherwise remain for the next. The case with two empty lists is the one that brings in
        // the built-ins.
        DrawerRails().ThreeSectionRails = c.three;
        DrawerRails().BottomMountRails = c.bottom;
        CDrawerUnit& drawer = AddDrawer("抽屉", c.depth);
        drawer.placement.PositionY = c.positionY;
        drawer.Rail.type = c.type;

        // The result is false for lack of a bay, yet rail, depth and position are already settled
        // by then: depth fitting comes before the bay is needed.
        EXPECT_FALSE(drawer.FitToBay());  // no bay scripted
        EXPECT_EQ(drawer.Rail.length, c.railLength);
        EXPECT_EQ(drawer.placement.SizeY, c.wantDepth);
        EXPECT_EQ(drawer.placement.PositionY, c.wantY);
        // A changed depth must also reach the variable D, because formulas read D and not the
        // placement. The case that keeps its depth makes no claim about D.
        if (c.wantDepth != c.depth) {
            double d = 0;
            EXPECT_TRUE(drawer.GetVarValue("D", d));
            EXPECT_EQ(d, c.wantDepth);
        }
        // Each case starts from a new drawer, so the rail length of 400 that some rows expect is
        // the untouched initial one.
        cabinet->DeleteChild(&drawer);
    }
}

// Guards against copying the length alone: name, type and the 13.5 width must come along, since
// the rack layouts subtract the rail width on both sides.
TEST_F(DrawerUnitTest, TheBuiltInRailIsCopiedWhole)
{
    CDrawerUnit& drawer = AddDrawer("抽屉", 900);
    (void)drawer.FitToBay();
    EXPECT_EQ(drawer.Rail, (DrawerRail{"三节导轨450mm", 1, 450, 13.5, {}, {}}));
    // Loading fills both lists at once, although this drawer took its rail from the three-section
    // one.
    EXPECT_EQ(DrawerRails().BottomMountRails.size(), 5u);
}

TEST_F(DrawerUnitTest, FitsTheFrontWithCoversAndGaps)
{
    // The bay is 500 × 200 (two drawer heights when 400 high); covered body boards push the
    // box forward so that the 18 mm front clears their fronts at 560.
    const struct {
        const char* what;
        // As the rows use them, 0 is inset, 1 covers half of the board's thickness and 2 covers
        // the whole of it.
        std::int32_t up, down, left, right;
        double bayTop;
        bool boardAboveInDrawer;
        // Upwards, half down starts at -9 + 2 = -7 and whole up ends at 200 + 18 - 2 = 216, so the
        // height is 223. In a bay two drawers high the front keeps its 196 and merely shifts down
        // to -7. Under another drawer's board the cover up is not applied: the front ends at 199,
        // a gap of 1. drawerY is 560 - 418 = 142 when inset and 18 more when a body board is
        // covered.
        double x, width, z, height, drawerY;
    } cases[] = {
        {"inset", 0, 0, 0, 0, 800, false, 2, 496, 2, 196, 142},
        {"half left, whole right", 0, 0, 1, 2, 800, false, -8, 524, 2, 196, 160},
        {"one height: taller", 2, 1, 0, 0, 800, false, 2, 496, -7, 223, 160},
        {"two heights: shifted down", 2, 1, 0, 0, 1000, false, 2, 496, -7, 196, 160},
        {"board above in a drawer", 2, 0, 0, 0, 800, true, 2, 496, 2, 197, 142},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawerUnit& drawer = AddDrawer();
        drawer.CoverUp = c.up;
        drawer.CoverDown = c.down;
        drawer.CoverLeft = c.left;
        drawer.CoverRight = c.right;
        ScriptBay(c.bayTop);
        CDrawerUnit* upper = nullptr;
        if (c.boardAboveInDrawer) {
            upper = cabinet->AddChild(std::make_unique<CDrawerUnit>());
            // Entry 0 is the board above. Its parent is now a drawer instead of the body, which is
            // what the case is about. This must follow ScriptBay, which fills the entries afresh.
            scene.bayBoards[0] = AddDrawerTestBoard(*upper, "抽底板", 500, 400, 18, 0, 0, 0);
        }
        // The drawer gets formulas for its own y position and depth, so the check below can show
        // that a fit removes them; left in place, they would put y back to 0 at the next
        // evaluation.
        drawer.fy = "0";
        drawer.fsy = "D";
        scene.calls.clear();

        ASSERT_TRUE(drawer.FitToBay());
        const CCabinetPart& front = *drawer.Child(0);
        EXPECT_EQ(front.placement.PositionX, c.x);
        EXPECT_EQ(front.placement.SizeX, c.width);
        EXPECT_EQ(front.placement.PositionZ, c.z);
        EXPECT_EQ(front.placement.SizeZ, c.height);
        EXPECT_EQ(drawer.placement.PositionY, c.drawerY);
        // Sizes are plain numbers from here on: both formulas are gone and the alignment has been
        // switched off, so the front no longer follows the drawer.
        EXPECT_TRUE(front.fsx.empty() && front.fsz.empty());
        EXPECT_EQ(front.AlignX, -1);
        EXPECT_TRUE(drawer.fy.empty() && drawer.fsy.empty());
        // The refresh has to be the last scene call, otherwise what is shown would miss changes
        // made after it.
        EXPECT_EQ(scene.calls.back(), "refreshgroup 抽屉");
        cabinet->DeleteChild(&drawer);
        // The upper drawer owns the board scripted as the bay's top, so it is kept until the fit
        // has been checked.
        if (upper)
            cabinet->DeleteChild(upper);
    }
}

// With a frame present, the frame receives the rectangle that a plain front would get, and the
// front shrinks to the opening within it.
TEST_F(DrawerUnitTest, AFrontFrameTakesTheFrontsPlaceAndHoldsItInside)
{
    CDrawerUnit& drawer = AddDrawer();
    auto frame = std::make_unique<CLoftFramePart>();
    frame->placement.ObjectName = "门边框";
    frame->placement.SizeY = 22;
    // The frame is deliberately thicker than the 18 mm front, so the drawer's y position shows
    // which of the two thicknesses was used.
    frame->sw = 20;
    drawer.AddChild(std::move(frame));
    drawer.CoverLeft = 2;
    ScriptBay(800);

    ASSERT_TRUE(drawer.FitToBay());
    const ObjectPlacement& f = drawer.Child(0)->placement;
    const ObjectPlacement& r = drawer.Child(1)->placement;
    // The frame covers the left board whole, from -18 + 2 = -16, and ends 2 short of the bay's
    // right side at 498, hence 514 wide.
    EXPECT_EQ((std::array{r.PositionX, r.SizeX, r.PositionZ, r.SizeZ}), (std::array{-16.0, 514.0, 2.0, 196.0}));
    // The front lies one frame width of 20 inside on each side: -16 + 20 = 4, 514 - 40 = 474, 2 +
    // 20 = 22 and 196 - 40 = 156.
    EXPECT_EQ((std::array{f.PositionX, f.SizeX, f.PositionZ, f.SizeZ}), (std::array{4.0, 474.0, 22.0, 156.0}));
    EXPECT_EQ(drawer.placement.PositionY, 560 + 22 - 418);  // clear of the side board by the frame
}

// A refusal concerns the front only. Each case spoils one precondition of an otherwise complete
// setup, so a false result can be put down to that one thing.
TEST_F(DrawerUnitTest, RefusesWhatItCannotFit)
{
    const struct {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which is why scene and
        // drawer are passed in as arguments.
        void (*arrange)(tests::support::FakeCabinetScene&, CDrawerUnit&);
    } cases[] = {
        {"no bay", [](tests::support::FakeCabinetScene& s, CDrawerUnit&) { s.groupBay.clear(); }},
        {"three board entries", [](tests::support::FakeCabinetScene& s, CDrawerUnit&) { s.bayBoards.pop_back(); }},
        {"bay wider than W allows",
         [](tests::support::FakeCabinetScene&, CDrawerUnit& d) {
             // The sixth field is the upper limit. The bay is 500 wide, so half a millimetre less
             // is enough for a refusal.
             d.variables.push_back({"W", "宽", "", 500, "", "499.5", "", ""});
         }},
        {"no front",
         [](tests::support::FakeCabinetScene&, CDrawerUnit& d) { d.Child(0)->placement.ObjectName = "抽底板"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawerUnit& drawer = AddDrawer();
        ScriptBay(800);
        // The arranging step runs after ScriptBay, because two of the cases take away part of what
        // ScriptBay has just set.
        c.arrange(scene, drawer);
        EXPECT_FALSE(drawer.FitToBay());
        EXPECT_EQ(drawer.placement.PositionY, 142);  // placed in depth all the same
        cabinet->DeleteChild(&drawer);
    }

    // A drawer that belongs to no cabinet is left as it is.
    DrawerRails() = {};
    // The rail lists were emptied just above, so finding them still empty at the end shows that
    // the fit gives up before it loads the built-ins.
    CDrawerUnit loose;
    loose.placement.SizeY = 900;
    scene.calls.clear();
    EXPECT_FALSE(loose.FitToBay());
    EXPECT_EQ(loose.placement.SizeY, 900);
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(DrawerRails().ThreeSectionRails.empty());
}

// A name alone is not enough: the parts below carry misleading names, so the class has to decide
// as well.
TEST_F(DrawerUnitTest, FrontFrameAndHandlesAreFoundByNameAndClass)
{
    CDrawerUnit& drawer = AddDrawer();
    AddDrawerTestBoard(drawer, "拉手板", 100, 10, 10, 0, 0, 0);  // a board, not a model
    auto model = std::make_unique<CModelPart>();
    model->placement.ObjectName = "圆拉手";
    drawer.AddChild(std::move(model));
    auto frame = std::make_unique<CLoftFramePart>();
    frame->placement.ObjectName = "边框拉手";  // a frame, not a model
    frame->fsx = "W";
    drawer.AddChild(std::move(frame));
    EXPECT_EQ(drawer.GetFrame(), drawer.Child(3));
    // GetFrame is more than a lookup: it also clears the width formula of the frame it finds.
    EXPECT_TRUE(drawer.Child(3)->fsx.empty());
    // The list starts with an unrelated part to show that CollectHandles replaces the contents and
    // does not append to them.
    std::vector<CCabinetPart*> handles{drawer.Child(0)};
    EXPECT_EQ(drawer.CollectHandles(handles), 1);
    EXPECT_EQ(handles, (std::vector{drawer.Child(2)}));

    // Equal lower and upper limits fix the height. A new drawer has no variables, so this one is
    // at index 0.
    drawer.variables.push_back({"H", "高", "", 200, "200", "200", "", ""});
    EXPECT_TRUE(drawer.IsHeightFixed());
    // With the limits cleared the height is free again, though the value is still 200: the answer
    // comes from the limits, not from the value.
    drawer.variables[0].Min = "";
    drawer.variables[0].Max = "";
    EXPECT_FALSE(drawer.IsHeightFixed());
    // The box is as wide as the drawer but 18 less deep and 50 less high than its 418 and 200.
    EXPECT_EQ(drawer.GetBoxSize(), (Vec3d{500, 400, 150}));
}

// A grid-rack drawer with three dividers across the width and one across the depth.
CDrawerUnit& AddDrawerTestGridDividers(CDrawerUnit& drawer)
{
    // Starting with three dividers lets the cases below need one more, one fewer or the same
    // number. The formulas are planted so that the test can see them removed.
    for (int i = 0; i < 3; ++i)
        AddDrawerTestBoard(drawer, "格子架竖隔板", 18, 300, 100, 0, 0, 0)->fx = "W/2";
    AddDrawerTestBoard(drawer, "格子架横隔板", 400, 18, 100, 0, 0, 0)->fy = "D/2";
    AddDrawerTestBoard(drawer, "格子架横隔板", 18, 300, 100, 0, 0, 0);  // thin across x: not a depth divider
    return drawer;
}

TEST_F(DrawerUnitTest, GridRackDividersFollowTheInnerWidthAndDepth)
{
    // c is the width less two 13.5 rails and two 18 mm sides; n dividers are centred at equal
    // steps of c / (n + 1). For 627 that is 564 / 4 = 141, starting from the inner side at 31.5,
    // less 9 for half a board: 163.5 first, then 304.5 and 445.5.
    const struct {
        double width, depth;
        std::size_t across, along;
        std::vector<double> xs;
    } cases[] = {
        // c = 700 - 27 - 36 = 637: four; d = 382: two.
        {700, 418, 4, 2, {(700 - 637) / 2.0 - 9 + 637 / 5.0, (700 - 637) / 2.0 - 9 + 2 * 637 / 5.0,
                          (700 - 637) / 2.0 - 9 + 3 * 637 / 5.0, (700 - 637) / 2.0 - 9 + 4 * 637 / 5.0}},
        // c = 500: two; d = 350: one.
        {563, 386, 2, 1, {31.5 - 9 + 500 / 3.0, 31.5 - 9 + 1000 / 3.0}},
        // c = 564: three; d = 701: three.
        {627, 737, 3, 3, {31.5 - 9 + 141, 31.5 - 9 + 282, 31.5 - 9 + 423}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CDrawerUnit& drawer = AddDrawerTestGridDividers(AddDrawer("格子架抽屉", c.depth));
        drawer.placement.SizeX = c.width;
        scene.calls.clear();

        ASSERT_TRUE(drawer.LayoutGridRack());
        std::vector<CCabinetPart*> across;
        std::vector<CCabinetPart*> along;
        // The lists are collected after the layout, so they include dividers it added and exclude
        // those it deleted.
        ASSERT_EQ(drawer.CollectWidthDividers(across), static_cast<int>(c.across));
        ASSERT_EQ(drawer.CollectDepthDividers(along), static_cast<int>(c.along));
        const std::vector<double> xs = DrawerTestPositionsX(across);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-9);
        // The depth loses 18 at each end but no rail width. For a depth of 386, d is 350 and the
        // single divider stands at 9 + 175 = 184, its centre at 193, half the depth.
        const double d = c.depth - 36;
        for (std::size_t i = 0; i < along.size(); ++i) {
            EXPECT_NEAR(along[i]->placement.PositionY,
                        18 - 9 + d * static_cast<double>(i + 1) / static_cast<double>(c.along + 1), 1e-9);
            EXPECT_TRUE(along[i]->fy.empty());
        }
        // Added dividers must be free of formulas too, or the next evaluation would pull them back
        // to the middle.
        EXPECT_TRUE(std::all_of(across.begin(), across.end(), [](auto* p) { return p->fx.empty(); }));
        // Existing dividers are reused and just the difference is added or deleted: four wanted
        // means one added, two wanted means one deleted.
        EXPECT_EQ(CountDrawerTestCalls(scene.calls, "add 格子架竖隔板"), c.across > 3 ? c.across - 3 : 0);
        EXPECT_EQ(CountDrawerTestCalls(scene.calls, "delete 格子架竖隔板"), c.across < 3 ? 3 - c.across : 0);
        EXPECT_EQ(CountDrawerTestCalls(scene.calls, "add 格子架横隔板"), c.along - 1);
        cabinet->DeleteChild(&drawer);
    }
}

// Both requirements are checked before anything moves: the second drawer has the right name but no
// depth divider, and its one divider stays at 7 without a scene call.
TEST_F(DrawerUnitTest, GridRackNeedsItsNameAndBothDividers)
{
    CDrawerUnit& plain = AddDrawerTestGridDividers(AddDrawer("抽屉"));
    EXPECT_FALSE(plain.LayoutGridRack());
    CDrawerUnit& lacking = AddDrawer("格子架抽屉");
    AddDrawerTestBoard(lacking, "格子架竖隔板", 18, 300, 100, 7, 0, 0);
    scene.calls.clear();
    EXPECT_FALSE(lacking.LayoutGridRack());
    EXPECT_EQ(lacking.Child(1)->placement.PositionX, 7);
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(DrawerUnitTest, TrouserRackTubesAreCentred64Apart)
{
    // The counts match L / 64 cut toward zero, plus one: 336 gives 6 and 236 gives 4. The last two
    // rows mark the edge, as -63 is cut to 0 and leaves one tube while -64 gives -1 and leaves
    // none. L is the inner width less 100, or less 200 with bottom-mount rails.
    const struct {
        const char* what;
        std::int32_t railType;
        double railWidth, inner;
        std::size_t tubes;
        double support;
    } cases[] = {
        {"three-section", 1, 13.5, 436, 6, 0},   // L 336
        {"bottom-mount", 2, 5.5, 436, 4, 80},    // L 236
        {"one tube", 1, 13.5, 37, 1, 0},         // L -63
        {"too narrow", 1, 13.5, 36, 0, 0},       // L -64
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawerUnit& drawer = AddDrawer("裤架抽屉");
        drawer.Rail.type = c.railType;
        drawer.Rail.width = c.railWidth;
        // Works back from the inner width to the drawer's: 436 + 27 + 36 = 499 for the first row.
        drawer.placement.SizeX = c.inner + 2 * c.railWidth + 36;
        // Two differently named tubes are counted alike. They are 10 wide, which is where the 5 in
        // the expected position comes from.
        AddDrawerTestBoard(drawer, "钢管", 10, 400, 10, 0, 0, 0)->fx = "W/2";
        AddDrawerTestBoard(drawer, "裤管", 10, 400, 10, 0, 0, 0);
        // The support starts with no width and is to become 80 wide under bottom-mount rails; with
        // three-section rails it stays at 0.
        CPanelPart* support = AddDrawerTestBoard(drawer, "左支撑板", 0, 300, 18, 0, 0, 0);  // hidden before

        ASSERT_TRUE(drawer.LayoutTrouserRack());
        std::vector<CCabinetPart*> tubes;
        ASSERT_EQ(drawer.CollectTubes(tubes), static_cast<int>(c.tubes));
        // The count is converted before subtracting, since an unsigned zero less one would wrap
        // round. Six tubes span 320, so in a drawer of 499 the first starts at 84.5 and the last
        // ends 84.5 from the other side.
        const double span = 64.0 * (static_cast<double>(c.tubes) - 1);
        for (std::size_t i = 0; i < tubes.size(); ++i) {
            const double x = (drawer.placement.SizeX - span) / 2 - 5 + 64.0 * static_cast<double>(i);
            EXPECT_EQ(tubes[i]->placement.PositionX, x);
            EXPECT_TRUE(tubes[i]->fx.empty());
        }
        EXPECT_EQ(support->placement.SizeX, c.support);
        EXPECT_FALSE(drawer.LayoutGridRack());
        cabinet->DeleteChild(&drawer);
    }
}

TEST_F(DrawerUnitTest, ACopyKeepsCoversRailPartsAndVariables)
{
    CDrawerUnit& drawer = AddDrawer();
    drawer.CoverUp = 1;
    drawer.CoverRight = 2;
    // The last two fields are filled in as well, so the comparison below would notice a copy that
    // drops them.
    drawer.Rail = {"托底", 2, 350, 5.5, "C1", "C2"};
    drawer.SetVarValue("MD", 20);
    const std::unique_ptr<CGuiGroup> copy = drawer.CloneGroup();
    // CloneGroup returns the base type; the cast shows that the copy is still a drawer and not a
    // plain group.
    const auto* twin = dynamic_cast<const CDrawerUnit*>(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ((std::array{twin->CoverUp, twin->CoverDown, twin->CoverLeft, twin->CoverRight}),
              (std::array{1, 0, 0, 2}));
    EXPECT_EQ(twin->Rail, drawer.Rail);
    ASSERT_EQ(twin->ChildCount(), 1u);
    // A copied part must point to its new group, not back to the drawer it was copied from.
    EXPECT_EQ(twin->Child(0)->parent, twin);
    EXPECT_EQ(twin->FindVar("MD"), 0);
}

}  // namespace
}  // namespace lib3d
