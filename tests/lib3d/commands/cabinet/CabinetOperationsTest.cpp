// The small cabinet operations on a null-driver controller in the four-wall room with a wardrobe
// made by code: a composition moves to the millimetre, free or along its wall, and the models
// inside it once with it; boxes that only meet touch a cabinet; a column edging stands against
// the picked board, asks for an outer board only over a narrow board it overhangs, and an
// edging that replaces an edging ends up listed once.
#include "lib3d/commands/cabinet/CabinetOperations.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;
using platform::ui::Answer;

// The tests call MoveComposition, NodeTouchesGroup and PlaceColumnEdging directly, with a command
// context built in SetUp instead of a command id and text. Wardrobe builds and realises the
// cabinet and points the shared body and board members at its newest parts, so a test calls it
// before it uses them. Expected values are plan millimetres, turned into scene units with
// PlanToScene where a node's position is checked. An edging stays owned by the test while
// PlaceColumnEdging writes its placement, formulas and parent. The loops that build wardrobes
// delete the current one before the next case. The last two tests are plain arithmetic and need no
// fixture.
class CabinetOperationsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        host = std::make_unique<SessionCabinetHost>(controller.session);
        // Built from *host, so the host has to exist first. The empty braces leave the pick
        // function unset: these operations are handed their node as an argument and do not pick
        // one under the cursor.
        context = std::make_unique<CabinetCommandContext>(CabinetCommandContext{
            *host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false});
    }

    // A 1200 wide wardrobe at plan (1000, 500): a body with side boards `sideWidth` wide and a
    // middle board, realised.
    CComposeGroup& Wardrobe(double sideWidth = 18)
    {
        CComposeGroup& wardrobe = AddComposition();
        wardrobe.placement.PositionX = 1000;
        wardrobe.placement.PositionY = 500;
        body = &AddGroup(wardrobe, "柜体");
        body->placement.SizeX = 1200;
        left = &AddPart(*body, "左侧板", sideWidth, 600, 2400);
        right = &AddPart(*body, "右侧板", sideWidth, 600, 2400);
        // Keeps the right board's outer face at x 1200 for any side width: 18 gives 1182, 40 gives
        // 1160. The edging cases count on these numbers.
        right->placement.PositionX = 1200 - sideWidth;
        middle = &AddPart(*body, "中竖板", 18, 560, 2300);
        // (1200 - 18) / 2 = 591 puts the middle board in the centre. Its own x, z 50, depth 560
        // and height 2300 differ from the side boards' values, so a mix-up of boards shows in the
        // results.
        middle->placement.PositionX = 591;
        middle->placement.PositionZ = 50;
        // The answer is 1 because the composition holds one group. EXPECT is used since gtest's
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        EXPECT_EQ(Realiser().RealiseComposition(wardrobe, false), 1);
        return wardrobe;
    }

    // A free selectable model of box size 2 at a scene point, listed.
    irr::scene::ISceneNode* Model(const vector3df& at)
    {
        irr::scene::ISceneNode* node = Scene().addCubeSceneNode(2.0f, nullptr, 1, at);
        node->setName("椅子");
        // Irrlicht otherwise refreshes the absolute transform only when the scene is animated.
        // Without this call, a test that reads the box straight away would find the cube at the
        // origin.
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // A column edging trim, `width` wide, 30 deep, 2400 high, held by the test.
    static std::unique_ptr<CGuiGroup> Edging(double width)
    {
        auto trim = std::make_unique<CGuiGroup>();
        trim->GoodsType = "柱包边";
        trim->placement.SizeX = width;
        trim->placement.SizeY = 30;
        trim->placement.SizeZ = 2400;
        // H starts at the side boards' 2400, so a test on the 2300 high middle board can tell that
        // the placement rewrote it.
        trim->AddVar("H", "高度", "", 2400);
        return trim;
    }

    // Members are destroyed in reverse order, so the context goes before the host it was built
    // from.
    std::unique_ptr<SessionCabinetHost> host;
    std::unique_ptr<CabinetCommandContext> context;
    // Plain pointers into the wardrobe built last; the next Wardrobe call replaces all four.
    CGuiGroup* body = nullptr;
    CCabinetPart* left = nullptr;
    CCabinetPart* right = nullptr;
    CCabinetPart* middle = nullptr;
};

TEST_F(CabinetOperationsTest, FreeCompositionTakesEachGivenCoordinate)
{
    // An empty text keeps the old coordinate. Other texts are read as a leading whole number:
    // "7.9" gives 7, "1250mm" gives 1250, and "abc", with no digits, gives 0 instead of keeping
    // 1000.
    const struct {
        const char *x, *y, *z;
        Vec3d expected;
    } cases[] = {
        {"1250", "", "", {1250, 500, 0}},   {"", "300", "120", {1000, 300, 120}},
        {"", "", "", {1000, 500, 0}},       {"abc", "-40", "7.9", {0, -40, 7}},
        {"1250mm", "2x", "", {1250, 2, 0}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.x) + "," + tc.y + "," + tc.z);
        CComposeGroup& wardrobe = Wardrobe();
        // The wardrobe covers x 1000 to 2200, y 500 to 1100 and z 0 to 2400, so this point lies
        // well inside and the chair has to travel along.
        const vector3df centre = PlanToScene(1600, 800, 1200);  // inside the wardrobe
        irr::scene::ISceneNode* chair = Model(centre);
        const vector3df boardBefore = left->sceneNode->getAbsolutePosition();

        MoveComposition(*context, wardrobe, tc.x, tc.y, tc.z);
        const ObjectPlacement& p = wardrobe.placement;
        EXPECT_NEAR(p.PositionX, tc.expected.x, 1e-3);
        EXPECT_NEAR(p.PositionY, tc.expected.y, 1e-3);
        EXPECT_NEAR(p.PositionZ, tc.expected.z, 1e-3);
        // The difference of two mapped points is a pure shift, so an offset of the scene's origin
        // cancels out. The chair and the board must both have made exactly this shift; a chair
        // moved twice would be off by another move.
        const vector3df move = PlanToScene(p.PositionX, p.PositionY, p.PositionZ) - PlanToScene(1000, 500, 0);
        EXPECT_TRUE(chair->getPosition().equals(centre + move, 1e-4f));
        EXPECT_TRUE(left->sceneNode->getAbsolutePosition().equals(boardBefore + move, 1e-4f));
        (void)Realiser().DeleteComposition(wardrobe, false);
    }
}

TEST_F(CabinetOperationsTest, WallCompositionSlidesToTheMillimetreAndIgnoresY)
{
    CComposeGroup& wardrobe = Wardrobe();
    // Takes the first wall in the list, as the second condition fails once a wall is set. It is
    // set after realising, and from then on the move is expected to follow the wall.
    for (irr::scene::ISceneNode* node : controller.session.document.structureList)
        if (quvavr::GetNodeKind(node) == NodeKindWall && !wardrobe.wallNode)
            wardrobe.wallNode = node;
    ASSERT_NE(wardrobe.wallNode, nullptr);
    const auto at = [&](const char* x) {
        MoveComposition(*context, wardrobe, x, "", "");
        return PlanToScene(wardrobe.placement.PositionX, wardrobe.placement.PositionY, wardrobe.placement.PositionZ);
    };
    // 1300 comes before 1250 so that the last slide runs backwards: the result has to depend on
    // the given x and not on where the cabinet stood. The midpoint check works whichever way the
    // wall runs.
    const vector3df at1200 = at("1200");
    const vector3df at1300 = at("1300");
    const vector3df at1250 = at("1250");
    EXPECT_TRUE(at1250.equals((at1200 + at1300) / 2, 1e-4f)) << "1250 mm is not cut to 1200";
    // 50 mm at 0.01 scene units per millimetre is 0.5.
    EXPECT_NEAR(at1200.getDistanceFrom(at1250), 0.5f, 1e-5f);

    // y is not used on a wall; z lifts the cabinet and the chair inside it once.
    const vector3df centre = NodeBoxCentre(*left->sceneNode);
    // Added only after the slides, at the board's present centre, so the chair is inside the
    // cabinet where it now stands.
    irr::scene::ISceneNode* chair = Model(centre);
    const ObjectPlacement before = wardrobe.placement;
    MoveComposition(*context, wardrobe, "", "777", "300");
    EXPECT_EQ(wardrobe.placement.PositionX, before.PositionX);
    EXPECT_EQ(wardrobe.placement.PositionY, before.PositionY);
    EXPECT_EQ(wardrobe.placement.PositionZ, 300);
    // Plan z is the scene's Y axis, which is why the lift sits in the middle component.
    const float lift = static_cast<float>(300 - before.PositionZ) * 0.01f;
    EXPECT_TRUE(chair->getPosition().equals(centre + vector3df(0, lift, 0), 1e-4f));
}

TEST_F(CabinetOperationsTest, NodeTouchesGroupWhenBoxesMeet)
{
    // A group whose part node is a cube from -1 to 1; the node is a cube of size 2 beside it.
    CGuiGroup group;
    // A bare part with a hand-made node, without realising, so the group's extent is exactly this
    // one cube.
    auto& board = *group.AddChild(std::make_unique<CPanelPart>());
    board.sceneNode = Scene().addCubeSceneNode(2.0f);
    board.sceneNode->updateAbsolutePosition();
    // Both cubes reach 1 from their centre, so they meet when no axis is more than 2 apart. An
    // offset of exactly 2 counts as touching; 2.25 leaves a gap of 0.25 and does not, and one
    // separated axis is enough.
    const struct {
        vector3df at;
        bool touches;
    } cases[] = {
        {{2, 0, 0}, true},     // a shared face
        {{2, 2, 0}, true},     // a shared edge
        {{2, 2, 2}, true},     // a shared corner
        {{1, 0.5f, 0}, true},  // overlapping
        {{2.5f, 0, 0}, false}, {{0, 0, -2.25f}, false}, {{0, 3, 0}, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.at.X) + "," + std::to_string(tc.at.Y) + "," + std::to_string(tc.at.Z));
        irr::scene::ISceneNode* column = Scene().addCubeSceneNode(2.0f, nullptr, -1, tc.at);
        column->updateAbsolutePosition();
        EXPECT_EQ(NodeTouchesGroup(*column, group), tc.touches);
        column->remove();
    }
    // A group without parts has no box to meet, even for a node at the origin.
    CGuiGroup empty;
    EXPECT_FALSE(NodeTouchesGroup(*board.sceneNode, empty));
    board.sceneNode->remove();
    // Clears the part's pointer, since the node has just been removed from the scene and the group
    // still lives until the end of the test.
    board.sceneNode = nullptr;
}

TEST_F(CabinetOperationsTest, EdgingOnSideBoardsAsksOnlyOverANarrowOverhang)
{
    // On the left the trim ends flush with the board's inner face: 0 + 18 - 25 = -7. On the right
    // it starts at the board's x, 1182, and the outer board goes to 1182 + 25 - 18 = 1189, which
    // matches its formula for TR = 18: 1200 + 25 - 36. The 18/25 pair asks on the right but not on
    // the left. Where no board is added, outerX and outerFx are not checked.
    const struct {
        const char* board;
        double boardWidth;
        double trimWidth;
        Answer answer;  // Ok: no question expected
        double trimX;
        const char* trimFx;
        double outerX;  // the added board's x, when one is added
        const char* outerFx;
    } cases[] = {
        {"左侧板", 18, 25, Answer::Ok, -7, "", 0, ""},
        {"左侧板", 18, 40, Answer::Yes, -22, "", -22, ""},
        {"左侧板", 18, 40, Answer::No, -22, "", 0, ""},
        {"左侧板", 40, 60, Answer::Ok, -20, "", 0, ""},
        {"右侧板", 18, 25, Answer::Yes, 1182, "W-18", 1189, "W+25-2*TR"},
        {"右侧板", 40, 25, Answer::Ok, 1160, "W-40", 0, ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.board) + " " + std::to_string(tc.boardWidth) + "/" + std::to_string(tc.trimWidth));
        // Messages() is compared as a whole, so the records of earlier cases have to go first.
        ui.ClearRecords();
        CComposeGroup& wardrobe = Wardrobe(tc.boardWidth);
        CCabinetPart* board = tc.board == std::string("左侧板") ? left : right;
        // Moves the board off y 0 so that the trim's y, 10 + 600, proves that both the board's
        // position and its depth are counted.
        board->placement.PositionY = 10;
        const std::size_t parts = body->ChildCount();
        if (tc.answer != Answer::Ok)
            ui.AnswerMessageBox(tc.answer);
        std::unique_ptr<CGuiGroup> trim = Edging(tc.trimWidth);

        PlaceColumnEdging(*context, *trim, *body, board->sceneNode);
        EXPECT_EQ(Messages(), tc.answer == Answer::Ok ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"提示:是否加外侧板？"});
        EXPECT_EQ(trim->placement.PositionX, tc.trimX);
        EXPECT_EQ(trim->fx, tc.trimFx);
        EXPECT_EQ(trim->placement.PositionY, 10 + 600);  // in front of the board
        EXPECT_EQ(trim->placement.SizeZ, 2400);
        EXPECT_EQ(trim->parent, &wardrobe);
        if (tc.answer == Answer::Yes) {
            ASSERT_EQ(body->ChildCount(), parts + 1);
            // A new board is appended, so it sits at the index that was the child count before the
            // call.
            const CCabinetPart& outer = *body->Child(parts);
            EXPECT_EQ(outer.placement.ObjectName, tc.board);
            EXPECT_EQ(outer.placement.PositionX, tc.outerX);
            EXPECT_EQ(outer.fx, tc.outerFx);
            EXPECT_NE(outer.sceneNode, nullptr);
        } else {
            EXPECT_EQ(body->ChildCount(), parts);
        }
        // The trim's parent is the wardrobe although the wardrobe does not own it, so the trim is
        // released before that composition is deleted.
        trim.reset();
        (void)Realiser().DeleteComposition(wardrobe, false);
    }
}

TEST_F(CabinetOperationsTest, EdgingOnAnUprightBoardIsCentredOnIt)
{
    CComposeGroup& wardrobe = Wardrobe();
    // The trim's parent is the wardrobe, not the body, so the body's own offset has to be added to
    // the board's: x 591 + 100 and z 50 + 80.
    body->placement.PositionX = 100;
    body->placement.PositionZ = 80;
    std::unique_ptr<CGuiGroup> trim = Edging(40);
    // Preset formulas that placing must clear, or they would contradict the numbers taken from the
    // board.
    trim->fy = "D";
    trim->fz = "0";
    trim->fsz = "H";
    PlaceColumnEdging(*context, *trim, *body, middle->sceneNode);
    EXPECT_EQ(trim->placement.PositionX, 591 + 100 + (18 - 40) / 2.0);
    // 691 + (18 - 40) / 2 = 680: the 40 wide trim stands out 11 mm on either side of the board.
    // The formula is this plain number, not one that depends on W.
    EXPECT_EQ(trim->fx, "680");
    EXPECT_EQ(trim->fy, "");
    EXPECT_EQ(trim->fz, "");
    EXPECT_EQ(trim->fsz, "");
    double h = 0;
    ASSERT_TRUE(trim->GetVarValue("H", h));
    EXPECT_EQ(h, 2300);
    EXPECT_EQ(trim->placement.PositionY, 560);
    EXPECT_EQ(trim->placement.PositionZ, 50 + 80);
    EXPECT_EQ(trim->placement.SizeZ, 2300);
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(trim->parent, &wardrobe);
}

TEST_F(CabinetOperationsTest, EdgingOnAnEdgingReplacesItAndIsListedOnce)
{
    CComposeGroup& wardrobe = Wardrobe();
    CGuiGroup& old = AddGroup(wardrobe, "柱包边", "柱包边");
    AddPart(old, "包边板", 25, 30, 2400);
    // Numbers and formulas describe the same place, 1200 - 25 = 1175, and differ from the new
    // trim's defaults, so inherited values can be recognised.
    old.placement.PositionX = 1175;
    old.placement.PositionY = 600;
    old.placement.PositionZ = 100;
    old.placement.SizeX = 25;
    old.fx = "W-25";
    old.fy = "D";
    old.fz = "100";
    old.fsx = "25";
    old.fsy = "30";
    old.fsz = "H-100";
    ASSERT_NE(Realiser().RealiseCabinetGroup(old, false), nullptr);
    irr::scene::ISceneNode* picked = old.Child(0)->sceneNode;
    const std::size_t children = wardrobe.ChildCount();

    std::unique_ptr<CGuiGroup> trim = Edging(40);
    trim->AddVar("W", "宽度", "", 40);
    // Kept because the unique_ptr is empty once the trim is moved into the wardrobe below.
    CGuiGroup* placed = trim.get();
    PlaceColumnEdging(*context, *trim, old, picked);
    EXPECT_EQ(placed->placement.PositionX, 1175);
    EXPECT_EQ(placed->placement.PositionY, 600);
    EXPECT_EQ(placed->placement.PositionZ, 100);
    EXPECT_EQ((std::vector<std::string>{placed->fx, placed->fy, placed->fz, placed->fsx, placed->fsy, placed->fsz}),
              (std::vector<std::string>{"W-25", "D", "100", "25", "30", "H-100"}));
    double w = 0;
    ASSERT_TRUE(placed->GetVarValue("W", w));
    // The new trim came with 40 and takes over the replaced edging's width.
    EXPECT_EQ(w, 25);
    EXPECT_EQ(placed->parent, &wardrobe);
    // One child fewer shows that placing removes the old edging but does not attach the new one;
    // the caller does that. From here picked is only compared as an address, never followed.
    EXPECT_EQ(wardrobe.ChildCount(), children - 1) << "the old edging is gone";
    EXPECT_FALSE(Listed(controller.session.document.nodeList, picked));

    // The trim command attaches it as the composition's last child: once.
    wardrobe.AddChild(std::move(trim));
    // Had placing already attached the trim, this count would be 2.
    int listed = 0;
    for (std::size_t i = 0; i < wardrobe.ChildCount(); ++i)
        listed += wardrobe.Child(i) == placed ? 1 : 0;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(wardrobe.Child(wardrobe.ChildCount() - 1), placed);
}

TEST(Vec3dArithmetic, SumAndZero)
{
    Vec3d v = AddVec3d({1, -2, 3.5}, {0.5, 2, -1});
    // These sums are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(v, (Vec3d{1.5, 0, 2.5}));
    ZeroVec3d(v);
    EXPECT_EQ(v, Vec3d{});
}

TEST(ColumnRoomTest, ColumnAtAnEndGivesItsSideAndWidth)
{
    // The width is the distance from the near side to the column's centre plus half the column: 3
    // + 50 = 53, and on the right (1200 - 1190) + 50 = 60. The limits are exclusive: 55 is exactly
    // 50 + 5 and already counts as the middle, and 0 is not inside. Side 0 is left, 1 is right.
    const struct {
        double x;
        double column;
        std::optional<ColumnRoom> expected;
    } cases[] = {
        {3, 100, ColumnRoom{0, 53}},     // centre 3 mm inside the left side
        {54, 100, ColumnRoom{0, 104}},   // just within half the width plus 5 mm
        {55, 100, std::nullopt},         // the middle of a 1200 mm composition: neither end
        {0, 100, std::nullopt},          // on the left side itself: not inside
        {1190, 100, ColumnRoom{1, 60}},  // 10 mm inside the right side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const std::optional<ColumnRoom> room = ColumnRoomAtEnd(c.x, c.column, 1200);
        ASSERT_EQ(room.has_value(), c.expected.has_value());
        if (room) {
            EXPECT_EQ(room->side, c.expected->side);
            EXPECT_DOUBLE_EQ(room->width, c.expected->width);
        }
    }
}

}  // namespace
}  // namespace lib3d::test
