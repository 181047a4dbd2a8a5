// Compositions among their neighbours: nearness, snapping beside or onto another, refitting,
// the shelf at a hinge and the top cabinet above; shelves, one-board groups and door insets.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;
using tests::support::ComposeVar;

// A composition of w × d × h at (x, y, z) with a body of the same size holding `boards`.
std::unique_ptr<CComposeGroup> MakePlacedComposition(double w, double d, double h, double x = 0, double y = 0,
                                                     double z = 0)
{
    auto c = std::make_unique<CComposeGroup>();
    c->placement.ObjectName = "衣柜";
    c->variables = {ComposeVar("W", w), ComposeVar("D", d), ComposeVar("H", h)};
    // W, D and H must be in the list before this call, because the composition's own size is taken
    // from them.
    c->SyncSizeFromVariables();
    c->placement.PositionX = x;
    c->placement.PositionY = y;
    c->placement.PositionZ = z;
    // The body goes in first and so is child 0, which BodyOf relies on. Groups that a test adds
    // later start at index 1. The composition owns the body, and the raw pointer stays usable only
    // as long as the composition lives.
    CGuiGroup* body = c->AddChild(std::make_unique<CGuiGroup>());
    body->GoodsType = "柜体";
    body->placement.ObjectName = "柜体";
    body->placement.SizeX = w;
    body->placement.SizeY = d;
    body->placement.SizeZ = h;
    return c;
}

// Holds only for a composition whose first child is a group, as MakePlacedComposition builds it.
// The composition comes in as const, but the body returned can still be changed, and the tests use
// this to move it or change its kind.
CGuiGroup& BodyOf(const CComposeGroup& c)
{
    return *AsGroup(c.Child(0));
}

using ComposePlacementTest = CabinetModelTest;

TEST_F(ComposePlacementTest, NearMeansOverlappingOrWithinTheToleranceOfTheFootprint)
{
    const auto other = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    // Each edge is tried with a gap one unit under and one over the tolerance of 10, except that
    // the far y edge has only a miss. At x -1009 the 1000 wide cabinet ends at -9, a gap of 9,
    // which is near; at -1011 the gap is 11. Along y the depth of 400 does the same: -409 ends at
    // -9. At x 500 the footprints overlap outright.
    const struct {
        double x, y;
        bool near;
    } cases[] = {
        {-1009, 0, true},  {-1011, 0, false}, {2009, 0, true}, {2011, 0, false},
        {0, -409, true},   {0, -411, false},  {500, 0, true},  {0, 611, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const auto mine = scene.Adopted(MakePlacedComposition(1000, 400, 2000, c.x, c.y));
        EXPECT_EQ(mine->IsNear(*other, 10.0), c.near);
    }
}

TEST_F(ComposePlacementTest, SnappingSideBySideOrStackedPicksTheNearerEdge)
{
    const auto other = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    // Beside the other, the centres decide. From x 300 the centre is 800, left of the other's
    // middle at 1000, so the cabinet goes to 0 - 1000 = -1000; from 1200 the centre is 1700 and it
    // goes to 2000. Depth works alike: y 40 puts the centre at 240, before 300, so the edges at y
    // 0 line up, while y 300 puts it at 500 and the far edges line up at 600 - 400 = 200.
    const struct {
        const char* label;
        double x, y, z;
        bool onWall;
        double wantX, wantY;
    } cases[] = {
        {"beside, left half", 300, 40, 0, false, -1000, 0},
        {"beside, right half", 1200, 40, 0, false, 2000, 0},
        {"beside, centre behind the middle", 300, 300, 0, false, -1000, 200},
        {"on a wall keeps its depth", -1050, 40, 0, true, -1000, 40},
        {"above, clear to the left", -100, 0, 2400, false, -1000, 0},
        {"above, left edges", 100, 0, 2400, false, 0, 0},
        {"above, right edges", 1400, 0, 2400, false, 1000, 0},
        {"above, clear to the right", 1500, 0, 2400, false, 2000, 0},
    };
    // In the stacked rows the possible x results are -1000, 0, 1000 and 2000. They are not simply
    // the closest value: -100 goes to -1000 although 0 is closer, and 1500, equally far from 1000
    // and 2000, goes to 2000. Keep these rows when changing the thresholds.
    int wall = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto mine = scene.Adopted(MakePlacedComposition(1000, 400, 2000, c.x, c.y, c.z));
        if (c.onWall)
            mine->wallNode = reinterpret_cast<irr::scene::ISceneNode*>(&wall);
        mine->SnapBeside(*other);
        EXPECT_NEAR(mine->placement.PositionX, c.wantX, 1e-3);
        EXPECT_NEAR(mine->placement.PositionY, c.wantY, 1e-3);
        // Snapping moves the cabinet in plan only, so the height it started at must survive, on
        // the floor as well as at 2400.
        EXPECT_NEAR(mine->placement.PositionZ, c.z, 1e-3);
    }
}

TEST_F(ComposePlacementTest, SnappingTakesTheOthersTurn)
{
    auto other = scene.Adopted(MakePlacedComposition(2000, 600, 2400, 1000, 1000));
    other->placement.RotationZ = 90;
    // Left of the other in its own turned frame: a point of its local -x.
    const Vec3d start = other->LocalToWorld({-1100, 0, 0});
    // Both cabinets are 600 deep, so lining up either the near or the far edges gives local y 0.
    // The test therefore depends on the turn and the side, not on the choice of depth edge.
    auto mine = scene.Adopted(MakePlacedComposition(1000, 600, 2000, start.x, start.y));
    mine->SnapBeside(*other);
    EXPECT_EQ(mine->placement.RotationZ, 90);
    // The snapped origin is taken back into the other's frame, where the expected place is one own
    // width to the left, -1000, whatever the turn is in world coordinates.
    const Vec3d local = other->WorldToLocal(mine->LocalToWorld({}));
    EXPECT_NEAR(local.x, -1000, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(ComposePlacementTest, RefittingFitsDividersAfterTheOtherCabinets)
{
    auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    const Vec3d at{1000, 0, 0};
    // The divider is added before the drawer and the shelf on purpose: fitting in plain child
    // order would put it first, and the expected list has it last.
    c->AddBoardGroup("中竖板", "中竖板", at, {18, 580, 2000});
    CGuiGroup* drawer = c->AddChild(std::make_unique<CGuiGroup>());
    drawer->placement.ObjectName = "抽屉";
    drawer->GoodsType = "抽屉";
    c->AddBoardGroup("层板", "层板", {18, 0, 1000}, {982, 580, 18});
    c->RefitBoards(1);
    std::vector<std::string> fits;
    // The scene records other calls too, so only the fit entries are kept, in the order they were
    // made. The body is not among them at level 1.
    std::copy_if(scene.calls.begin(), scene.calls.end(), std::back_inserter(fits),
                 [](const std::string& call) { return call.starts_with("fit "); });
    EXPECT_EQ(fits, (std::vector<std::string>{"fit 抽屉", "fit 层板", "fit 中竖板"}));
}

TEST_F(ComposePlacementTest, RefittingAtLevelZeroAlsoStretchesTheBodyBoards)
{
    // Each level gets a fresh composition, since a refit at level 0 changes the boards and would
    // spoil a second run.
    for (const int level : {1, 0}) {
        SCOPED_TRACE(level);
        auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
        CGuiGroup& body = BodyOf(*c);
        AddNamedPanel(body, "左侧板", 18, 600, 2400, 0, 0, 0);
        CPanelPart* shelf = AddNamedPanel(body, "层板", 1000, 580, 18, 10, 0, 1000);  // into the side
        CModelPart* model = body.AddChild(std::make_unique<CModelPart>());  // flat, but no board
        model->placement.SizeX = model->placement.SizeY = 100;
        model->placement.SizeZ = 10;
        model->placement.PositionX = 500;
        CGuiGroup* drawer = c->AddChild(std::make_unique<CGuiGroup>());
        drawer->GoodsType = "抽屉";
        CPanelPart* drawerBottom = AddNamedPanel(*drawer, "抽底", 500, 500, 18, 100, 0, 0);
        // The third and fourth limits, 18 and 1982, are the ones the shelf is stretched to at
        // level 0: x becomes 18 and the width 1982 - 18 = 1964. At level 1 it keeps x 10 and width
        // 1000, still 8 into the side board.
        scene.spaceLimits = std::vector<double>{2382, 0, 18, 1982, 0, 600};
        c->RefitBoards(level);
        EXPECT_EQ(shelf->placement.PositionX, level == 0 ? 18 : 10);
        EXPECT_EQ(shelf->placement.SizeX, level == 0 ? 1964 : 1000);
        // The model part and the drawer's bottom must stay put at both levels: one is flat but not
        // a panel, the other is a panel but belongs to a drawer and not to the body.
        EXPECT_EQ(model->placement.PositionX, 500);
        EXPECT_EQ(drawerBottom->placement.PositionX, 100);
    }
}

TEST_F(ComposePlacementTest, TheBaseHeightIsTheBodysOnly)
{
    auto body = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    BodyOf(*body).placement.PositionZ = 100;
    EXPECT_EQ(body->GetBodyBaseHeight(), 100);

    auto accessory = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    // Only the kind changes here; the child is still named 柜体. The result of 0 shows that the
    // kind, not the name, marks a body.
    BodyOf(*accessory).GoodsType = "挂衣杆";
    BodyOf(*accessory).placement.PositionZ = 100;
    EXPECT_EQ(accessory->GetBodyBaseHeight(), 0);

    // With no children at all the height is 0, so callers need no check of their own.
    CComposeGroup empty;
    EXPECT_EQ(empty.GetBodyBaseHeight(), 0);
}

TEST_F(ComposePlacementTest, TheShelfAtAPointLiesWithinOneThicknessOfItsMiddle)
{
    auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400, 3000, 500));
    AddNamedPanel(BodyOf(*c), "左侧板", 18, 600, 2400, 0, 0, 0);
    CPanelPart* shelf = AddNamedPanel(BodyOf(*c), "层板", 1964, 580, 18, 18, 0, 1000);
    // The shelf fills z 1000 to 1018, so its middle is 1009 and one thickness either way reaches
    // from 991 to 1027: 992 and 1026 hit, 990 and 1028 miss. Along x it runs from 18 to 1982 with
    // the far end included, so 1982 hits while 17 and 1983 miss.
    const struct {
        double x, z;
        bool found;
    } cases[] = {{500, 992, true}, {500, 1026, true}, {500, 990, false}, {500, 1028, false},
                 {17, 1009, false}, {1982, 1009, true}, {1983, 1009, false}};
    for (const auto& p : cases) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.z);
        // The point is given in world coordinates. The composition stands at (3000, 500), so y 800
        // is 300 deep in the shelf, and z needs no shift because the composition is on the floor.
        const CCabinetPart* found = c->FindShelfAt({3000 + p.x, 800, p.z});
        EXPECT_EQ(found, p.found ? shelf : nullptr);
    }
    // A single-board shelf group counts as well; a loose board of another kind does not.
    CGuiGroup* single = c->AddBoardGroup("层板", "层板", {18, 0, 1500}, {1964, 580, 18});
    // The result is the board inside the group, not the group itself. Its middle is 1500 + 9 =
    // 1509.
    EXPECT_EQ(c->FindShelfAt({3500, 800, 1509}), single->Child(0));
    CGuiGroup* drawer = c->AddChild(std::make_unique<CGuiGroup>());
    drawer->GoodsType = "抽屉";
    AddNamedPanel(*drawer, "抽底", 500, 500, 18, 0, 0, 0);
    AddNamedPanel(*drawer, "抽面", 500, 18, 200, 0, 0, 0);
    drawer->placement.PositionZ = 300;
    // The point lies right at the middle of the drawer's bottom, 300 + 9, and within its width and
    // depth, so only what the board is can rule it out. The drawer holds two boards and is no
    // single-board group.
    EXPECT_EQ(c->FindShelfAt({3100, 800, 309}), nullptr);
}

TEST_F(ComposePlacementTest, TheTopCabinetAboveMatchesWithinOneMillimetreAndOneDegree)
{
    // Each failing row breaks one condition and keeps the rest exact, so a failure points at the
    // rule that changed. Offsets of 0.5 pass and 1.5 fail; a turn of 0.5 passes and 2 fails. The x
    // values are relative to the wardrobe at 500, and z 2400 is the wardrobe's top.
    const struct {
        const char* label;
        const char* kind;
        const char* doors;
        double width, x, z, turn;
        bool found;
    } cases[] = {
        {"exact", "顶柜", "移门到顶", 2000, 0, 2400, 0, true},
        {"within tolerances", "顶柜", "移门到顶", 2000.5, 0.5, 2399.5, 0.5, true},
        {"width off", "顶柜", "移门到顶", 2001.5, 0, 2400, 0, false},
        {"shifted", "顶柜", "移门到顶", 2000, 1.5, 2400, 0, false},
        {"too low", "顶柜", "移门到顶", 2000, 0, 2398.5, 0, false},
        {"turned", "顶柜", "移门到顶", 2000, 0, 2400, 2, false},
        {"other kind", "衣柜", "移门到顶", 2000, 0, 2400, 0, false},
        {"other doors", "顶柜", "掩门", 2000, 0, 2400, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto wardrobe = scene.Adopted(MakePlacedComposition(2000, 600, 2400, 500, 0, 0));
        auto top = scene.Adopted(MakePlacedComposition(c.width, 600, 400, 500 + c.x, 0, c.z));
        top->GoodsType = c.kind;
        top->DoorType = c.doors;
        top->placement.RotationZ = c.turn;
        // The search goes through this list, which includes the searching cabinet itself; the
        // second expectation shows that the top cabinet does not find itself.
        scene.compositions = {wardrobe.get(), top.get()};
        EXPECT_EQ(wardrobe->FindTopCabinetAbove(), c.found ? top.get() : nullptr);
        EXPECT_EQ(top->FindTopCabinetAbove(), nullptr);
        // The list holds plain pointers, and both cabinets are destroyed at the end of each round,
        // so it has to be emptied first.
        scene.compositions.clear();
    }
}

TEST_F(ComposePlacementTest, ABoardGroupHoldsOneBoardSizedByItsVariables)
{
    auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    c->material.name = "白橡";
    CGuiGroup* group = c->AddBoardGroup("层板", "层板", {18, 18, 1000}, {964, 560, 25});
    ASSERT_EQ(c->ChildCount(), 2u);
    EXPECT_EQ(c->Child(1), group);
    EXPECT_EQ(group->parent, c.get());
    EXPECT_EQ(group->GoodsType, "层板");
    EXPECT_EQ(group->GroupType, 2);
    EXPECT_EQ(group->placement.PositionZ, 1000);
    // The second group has another position but equal variables, so the position is not part of
    // them. This call also adds a third child to the composition, so check the child count before
    // it.
    EXPECT_EQ(group->GetVarsText(""), c->AddBoardGroup("层板", "层板", {}, {964, 560, 25})->GetVarsText(""));
    ASSERT_EQ(group->variables.size(), 3u);
    EXPECT_EQ(group->variables[0].Name, "宽度");
    EXPECT_EQ(group->variables[1].NickName, "H");
    // The variables run width, height, depth, while the size argument runs width, depth,
    // thickness. The 560 given second is therefore found at index 2.
    EXPECT_EQ(group->variables[2].Value, 560);
    ASSERT_EQ(group->ChildCount(), 1u);
    const CCabinetPart& board = *group->Child(0);
    EXPECT_EQ(board.placement.ClassName, "panel");
    EXPECT_EQ(board.placement.SizeX, 964);
    EXPECT_EQ(board.placement.SizeY, 560);
    EXPECT_EQ(board.placement.SizeZ, 25);
    // The group carries the position and its board sits at the group's origin; putting it on both
    // would shift the board twice.
    EXPECT_EQ(board.placement.PositionX, 0);
    EXPECT_EQ(board.fsy, "D");
    EXPECT_EQ(board.material.name, "白橡");
    EXPECT_TRUE(group->IsSingleBoardGroup());
}

TEST_F(ComposePlacementTest, ShelvesGoBetweenEachPairOfSideBoards)
{
    auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    c->variables.push_back(ComposeVar("BD", 20));
    CGuiGroup& body = BodyOf(*c);
    AddNamedPanel(body, "左侧板", 18, 600, 2400, 0, 0, 0);
    AddNamedPanel(body, "右侧板", 18, 600, 2400, 1982, 0, 0);
    // The divider is added last but stands between the two sides, so bays must be formed by
    // position and not by child order. They run from 18 to 900, width 882, and from 918 to 1982,
    // width 1064.
    AddNamedPanel(body, "中竖板", 18, 580, 2364, 900, 0, 18);
    EXPECT_EQ(c->AddShelvesBetweenSideBoards(1200, 560, 18), 2);
    ASSERT_EQ(c->ChildCount(), 3u);
    const ObjectPlacement& left = c->Child(1)->placement;
    const ObjectPlacement& right = c->Child(2)->placement;
    EXPECT_EQ(left.PositionX, 18);
    EXPECT_EQ(left.SizeX, 882);
    // The depth position comes from the BD variable set above.
    EXPECT_EQ(left.PositionY, 20);
    EXPECT_EQ(left.PositionZ, 1200);
    EXPECT_EQ(right.PositionX, 918);
    EXPECT_EQ(right.SizeX, 1064);
    EXPECT_EQ(right.SizeY, 560);

    auto one = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    AddNamedPanel(BodyOf(*one), "左侧板", 18, 600, 2400, 0, 0, 0);
    AddNamedPanel(BodyOf(*one), "右侧板", 18, 600, 1000, 1982, 0, 0);  // ends below the height
    // At height 1200 only the left side board is still there, and one board makes no bay, so
    // nothing is added.
    EXPECT_EQ(one->AddShelvesBetweenSideBoards(1200, 560, 18), 0);
    EXPECT_EQ(one->ChildCount(), 1u);
}

TEST_F(ComposePlacementTest, ADoorInsetShortensTheBoardsBehindTheDoorOnce)
{
    auto c = scene.Adopted(MakePlacedComposition(2000, 600, 2400));
    c->variables.push_back(ComposeVar("DH", 100));
    CGuiGroup& body = BodyOf(*c);
    CPanelPart* side = AddNamedPanel(body, "左侧板", 18, 600, 2400, 0, 0, 0);
    CPanelPart* top = AddNamedPanel(body, "顶板", 1964, 600, 18, 18, 0, 2382);
    CPanelPart* shelf = AddNamedPanel(body, "层板", 1964, 600, 18, 18, 0, 1000);
    CPanelPart* formed = AddNamedPanel(body, "中竖板", 18, 600, 2364, 900, 0, 18);
    formed->fsy = "D";
    CPanelPart* low = AddNamedPanel(body, "底衬", 1964, 600, 50, 18, 0, 0);  // below DH
    CPanelPart* shallow = AddNamedPanel(body, "层板", 1964, 300, 18, 18, 0, 1500);
    CGuiGroup* single = c->AddBoardGroup("层板", "层板", {18, 0, 800}, {1964, 600, 18});
    c->EvaluateFormulas();

    c->ApplyDoorInset(18);
    // FindVar gives an index that is negative when the name is missing. The assertion has to come
    // before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(c->FindVar("PD"), 0);
    const TemplateVar& pd = c->variables[static_cast<std::size_t>(c->FindVar("PD"))];
    EXPECT_EQ(pd.Name, "掩门缩进");
    EXPECT_EQ(pd.Selects, "0|18");
    EXPECT_EQ(shelf->placement.SizeY, 582);
    // A plain number and a formula are both extended with -PD: 600 becomes 600-PD and D becomes
    // D-PD. With PD at 18 both boards end up 582 deep.
    EXPECT_EQ(shelf->fsy, "600-PD");
    EXPECT_EQ(formed->fsy, "D-PD");
    EXPECT_EQ(formed->placement.SizeY, 582);
    EXPECT_EQ(side->placement.SizeY, 600);
    EXPECT_EQ(top->placement.SizeY, 600);
    EXPECT_EQ(low->placement.SizeY, 600);
    EXPECT_EQ(shallow->placement.SizeY, 300);
    EXPECT_EQ(single->placement.SizeY, 582);
    // The group's depth formula and its D variable have to carry the same text, because the board
    // inside takes its depth from D.
    EXPECT_EQ(single->GetVarExp("D"), single->fsy);
    EXPECT_EQ(single->fsy, "600-PD");

    // A second call changes only the value of PD. The formulas must not gain another -PD, and the
    // depth is counted from the full 600 again: 600 - 25 = 575, not 582 - 25. The choices offered
    // stay those of the first call.
    c->ApplyDoorInset(25);
    EXPECT_EQ(c->variables[static_cast<std::size_t>(c->FindVar("PD"))].Value, 25);
    EXPECT_EQ(c->variables[static_cast<std::size_t>(c->FindVar("PD"))].Selects, "0|18");
    EXPECT_EQ(shelf->fsy, "600-PD");
    EXPECT_EQ(shelf->placement.SizeY, 575);
    EXPECT_EQ(formed->placement.SizeY, 575);
}

TEST_F(ComposePlacementTest, AFlatCopyHoldsEveryPartAtFixedNumbers)
{
    CGuiGroup cabinet;
    cabinet.placement.ObjectName = "书柜";
    cabinet.GoodsType = "柜体";
    cabinet.AlignX = 1;
    cabinet.placement.SizeX = 800;
    cabinet.placement.SizeY = 400;
    cabinet.placement.SizeZ = 2000;
    cabinet.placement.PositionX = 100;
    cabinet.placement.PositionZ = 50;
    cabinet.variables = {ComposeVar("W", 800), ComposeVar("H", 2000)};
    CPanelPart* side = AddNamedPanel(cabinet, "左侧板", 18, 400, 2000, 0, 0, 0);
    // The cabinet's variables include neither BT nor L, so the numbers in the copy have to come
    // from the current sizes and places, not from working out these formulas.
    side->fsx = "BT";
    CGuiGroup* drawer = cabinet.AddChild(std::make_unique<CGuiGroup>());
    drawer->placement.PositionX = 200;
    drawer->placement.PositionY = 10;
    drawer->placement.PositionZ = 300;
    AddNamedPanel(*drawer, "抽面", 400, 18, 200.5, 5, 0, 0)->fx = "L";

    const std::unique_ptr<CGuiGroup> flat = cabinet.MakeFlatCopy();
    EXPECT_EQ(flat->placement.ObjectName, "书柜");
    EXPECT_EQ(flat->GoodsType, "柜体");
    EXPECT_EQ(flat->AlignX, 0);
    EXPECT_EQ(flat->placement.SizeZ, 2000);
    EXPECT_EQ(flat->GetVarsText(""), cabinet.GetVarsText(""));
    // The drawer group is dissolved and its front becomes a direct child, so the two children are
    // the side board and the front.
    ASSERT_EQ(flat->ChildCount(), 2u);
    const CCabinetPart& flatSide = *flat->Child(0);
    EXPECT_EQ(flatSide.parent, flat.get());
    EXPECT_EQ(flatSide.placement.PositionX, 100);
    EXPECT_EQ(flatSide.fx, "100");
    EXPECT_EQ(flatSide.fz, "50");
    EXPECT_EQ(flatSide.fsx, "18");
    const CCabinetPart& front = *flat->Child(1);
    EXPECT_EQ(front.placement.ObjectName, "抽面");
    // Positions add up along the parents, the cabinet's own included: x is 100 + 200 + 5 = 305, y
    // is 0 + 10 + 0 = 10 and z is 50 + 300 + 0 = 350. Whole numbers are written without decimals,
    // while 200.5 keeps its fraction.
    EXPECT_EQ(front.fx, "305");
    EXPECT_EQ(front.fy, "10");
    EXPECT_EQ(front.fz, "350");
    EXPECT_EQ(front.fsz, "200.5");
    // The original keeps its formulas and places.
    EXPECT_EQ(side->fsx, "BT");
    EXPECT_EQ(side->placement.PositionX, 0);
    EXPECT_EQ(cabinet.ChildCount(), 2u);
}

}  // namespace
}  // namespace lib3d
