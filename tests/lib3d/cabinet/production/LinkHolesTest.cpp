// Connector holes, hinge cups and grooves drilled into boards laid out by code: every hole
// lands in the board it is drilled into, named and sized by its kind, at the place the
// connector's point gives in that board's own frame.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/PartDrilling.h"
#include "lib3d/cabinet/parts/HoleRecord.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;

constexpr double kNear = 1e-3;  // the part frames go through float matrices

// A hole as the tests compare it: kind name and size, place on a face.
struct HoleSpot {
    std::string name;
    double diameter;
    double depth;
    double x;
    double y;
    int face;
};

HoleSpot Spot(const HoleRecord& hole)
{
    return {hole.Name, hole.Diameter, hole.Depth, hole.X, hole.Y, hole.Face};
}

std::vector<HoleSpot> Spots(const std::vector<std::unique_ptr<HoleRecord>>& holes)
{
    std::vector<HoleSpot> spots;
    for (const auto& hole : holes)
        spots.push_back(Spot(*hole));
    return spots;
}

std::vector<HoleSpot> Spots(const std::vector<HoleRecord>& holes)
{
    std::vector<HoleSpot> spots;
    for (const HoleRecord& hole : holes)
        spots.push_back(Spot(hole));
    return spots;
}

void ExpectSpots(const std::vector<HoleSpot>& got, const std::vector<HoleSpot>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("hole #" + std::to_string(i) + " " + want[i].name);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].diameter, want[i].diameter);
        EXPECT_EQ(got[i].depth, want[i].depth);
        EXPECT_NEAR(got[i].x, want[i].x, kNear);
        EXPECT_NEAR(got[i].y, want[i].y, kNear);
        EXPECT_EQ(got[i].face, want[i].face);
    }
}

// Every hole of the board names the board and the connector that made it.
void ExpectOwnedBy(const CCabinetPart& board, const CLink& link)
{
    for (const auto& hole : board.Holes) {
        EXPECT_EQ(hole->Part, &board);
        EXPECT_EQ(hole->Link.lock().get(), &link);
    }
}

// A composition at the room's origin with one carcass ("柜体") at its origin, so that board
// positions are room positions.
struct Carcass {
    std::unique_ptr<CComposeGroup> composition = std::make_unique<CComposeGroup>();
    CGuiGroup* body = nullptr;

    explicit Carcass(CabinetModelState& state)
    {
        composition->BindModel(&state);
        composition->placement.ObjectName = "衣柜";
        body = composition->AddChild(std::make_unique<CGuiGroup>());
        body->GoodsType = "柜体";
        body->placement.ObjectName = "柜体";
    }

    CPanelPart* Board(const char* name, std::array<double, 3> size, std::array<double, 3> at)
    {
        return AddNamedPanel(*body, name, size[0], size[1], size[2], at[0], at[1], at[2]);
    }
};

// A connector made as the hardware generation makes it: owned by its board, then drilled.
struct Connection {
    std::shared_ptr<CLink> link;
    int made = 0;
};

Connection Connect(CCabinetPart& own, CCabinetPart* other, const char* name, int face, double x, double y,
                   int faceSide = 0)
{
    Connection c{std::make_shared<CLink>()};
    c.link->Name = name;
    c.link->Part = &own;
    c.link->Other = other;
    c.link->Face = face;
    c.link->X = x;
    c.link->Y = y;
    c.link->FaceSide = faceSide;
    own.Links.push_back(c.link);
    c.made = c.link->MakeHoles();
    return c;
}

class LinkHolesTest : public CabinetModelTest {};

// ---- Cam-and-rod fittings.

TEST_F(LinkHolesTest, CamFittingTakesTheHeavyKindsFromFiftyMillimetres)
{
    // A shelf t thick at height 300 against the left side board; the connector sits on the
    // shelf's x = 0 edge 250 deep, 9 up, its cam on the lower face. In the side board that
    // point is (18, 250, 309): the side's face 1, 309 up, 250 deep.
    Production().CamOffset = 30;  // the heavy fitting keeps its own 35
    struct Case {
        double thickness;
        const char* name;
        HoleSpot rod;
        HoleSpot cam;
        HoleSpot neighbour;
    };
    const Case cases[] = {
        {50, "强力连接件", {"连杆水平孔LJ1", 9, 35, 250, 9, 2}, {"大柄孔LJ1", 25, 15, 35, 250, 1},
         {"螺母孔LJ1", 10, 13, 309, 250, 1}},
        {49.9, "三合一", {"连杆水平孔", 8, 30, 250, 9, 2}, {"大柄孔", 15, 14, 30, 250, 1},
         {"胶粒孔", 10, 13, 309, 250, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        Carcass carcass(scene.state);
        CPanelPart* side = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
        CPanelPart* shelf = carcass.Board("层板", {600, 500, c.thickness}, {18, 0, 300});
        const Connection made = Connect(*shelf, side, "三合一", 2, 250, 9, 1);

        EXPECT_EQ(made.link->Name, c.name);
        EXPECT_EQ(made.made, 3);
        ExpectSpots(Spots(shelf->Holes), {c.rod, c.cam});
        ExpectSpots(Spots(side->Holes), {c.neighbour});
        ExpectSpots(Spots(made.link->OwnHoles), {c.rod, c.cam, c.neighbour});
        ExpectOwnedBy(*shelf, *made.link);
        ExpectOwnedBy(*side, *made.link);
    }
}

TEST_F(LinkHolesTest, CamSitsTheOffsetInFromTheConnectorsEdge)
{
    // A 600 x 500 shelf: x runs across faces 2 and 3, y across faces 4 and 5. Without a
    // neighbour only the shelf is drilled.
    struct Case {
        int face;
        double camX;
        double camY;
    };
    const Case cases[] = {{2, 25.5, 100}, {3, 574.5, 100}, {4, 100, 25.5}, {5, 100, 474.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Carcass carcass(scene.state);
        CPanelPart* shelf = carcass.Board("层板", {600, 500, 18}, {18, 0, 300});
        const Connection made = Connect(*shelf, nullptr, "三合一", c.face, 100, 9, 0);
        EXPECT_EQ(made.made, 2);
        ExpectSpots(Spots(shelf->Holes),
                    {{"连杆水平孔", 8, 30, 100, 9, c.face}, {"大柄孔", 15, 14, c.camX, c.camY, 0}});
    }
}

TEST_F(LinkHolesTest, BoardsInLineShareADoubleEndedRod)
{
    // The neighbour takes the rod's other end on its facing edge, at the same place along
    // the joint, and a cam of its own; neither is the connector's to show, and no insert is
    // drilled anywhere.
    struct Case {
        const char* what;
        std::array<double, 3> ownSize, ownAt, otherSize, otherAt;
        int face;
        double x;
        int faceSide;
        std::vector<HoleSpot> own;
        std::vector<HoleSpot> other;
    };
    const Case cases[] = {
        {"shelves end to end",
         {600, 500, 18}, {18, 0, 300}, {400, 500, 18}, {618, 0, 300}, 3, 250, 1,
         {{"连杆水平孔", 8, 30, 250, 9, 3}, {"大柄孔", 15, 14, 574.5, 250, 1}},
         {{"连杆水平孔", 8, 30, 250, 9, 2}, {"大柄孔", 15, 14, 25.5, 250, 1}}},
        {"heavy shelves end to end",
         {600, 500, 50}, {18, 0, 300}, {400, 500, 50}, {618, 0, 300}, 3, 250, 1,
         {{"连杆水平孔LJ1", 9, 35, 250, 9, 3}, {"大柄孔LJ1", 25, 15, 565, 250, 1}},
         {{"连杆水平孔LJ1", 9, 35, 250, 9, 2}, {"大柄孔LJ1", 25, 15, 35, 250, 1}}},
        {"shelves front to back",
         {600, 500, 18}, {18, 0, 300}, {600, 300, 18}, {18, 500, 300}, 5, 200, 0,
         {{"连杆水平孔", 8, 30, 200, 9, 5}, {"大柄孔", 15, 14, 200, 474.5, 0}},
         {{"连杆水平孔", 8, 30, 200, 9, 4}, {"大柄孔", 15, 14, 200, 25.5, 0}}},
        {"side boards stacked",
         {18, 500, 720}, {0, 0, 0}, {18, 500, 600}, {0, 0, 720}, 3, 250, 1,
         {{"连杆水平孔", 8, 30, 250, 9, 3}, {"大柄孔", 15, 14, 694.5, 250, 1}},
         {{"连杆水平孔", 8, 30, 250, 9, 2}, {"大柄孔", 15, 14, 25.5, 250, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carcass carcass(scene.state);
        CPanelPart* own = carcass.Board("层板", c.ownSize, c.ownAt);
        CPanelPart* other = carcass.Board("层板", c.otherSize, c.otherAt);
        const Connection made = Connect(*own, other, "三合一", c.face, c.x, 9, c.faceSide);

        EXPECT_EQ(made.link->Name, "双头连杆");
        EXPECT_EQ(made.made, 2);
        ExpectSpots(Spots(own->Holes), c.own);
        ExpectSpots(Spots(other->Holes), c.other);
        ExpectSpots(Spots(made.link->OwnHoles), c.own);
        ExpectOwnedBy(*other, *made.link);
        // The neighbour's own rule sets see the rod and skip this joint.
        EXPECT_EQ(CountLinkRods(*other, *own), 2);
    }
}

// ---- Dowels, shelf supports, two-in-one fittings, hinge cups.

TEST_F(LinkHolesTest, DowelDrillsTheNeighboursEdgeOrFace)
{
    struct Case {
        const char* what;
        int face;
        std::vector<HoleSpot> neighbour;
    };
    const Case cases[] = {
        {"into the side board's face", 2, {{"木榫垂直孔", 8, 13, 309, 250, 1}}},
        {"into the end of a shelf in line", 3, {{"木榫水平孔", 8, 30, 250, 9, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carcass carcass(scene.state);
        CPanelPart* side = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
        CPanelPart* shelf = carcass.Board("层板", {600, 500, 18}, {18, 0, 300});
        CPanelPart* next = carcass.Board("层板", {400, 500, 18}, {618, 0, 300});
        CPanelPart* neighbour = c.face == 2 ? side : next;
        const Connection made = Connect(*shelf, neighbour, "木榫", c.face, 250, 9);

        EXPECT_EQ(made.link->Name, "木榫");
        const HoleSpot own{"木榫水平孔", 8, 30, 250, 9, c.face};
        ExpectSpots(Spots(shelf->Holes), {own});
        ExpectSpots(Spots(neighbour->Holes), c.neighbour);
        ExpectSpots(Spots(made.link->OwnHoles), {own, c.neighbour.front()});
    }
}

TEST_F(LinkHolesTest, ShelfSupportDrillsThreePinHolesInTheSideBoardOnly)
{
    // The shelf's underside is at 302.5 and the support sits 2.5 below it: the pins go in at
    // 300 and one pin spacing (64) either side, on the face towards the shelf.
    struct Case {
        const char* what;
        int face;
        int sideFace;
    };
    const Case cases[] = {{"left side board", 2, 1}, {"right side board", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carcass carcass(scene.state);
        CPanelPart* left = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
        CPanelPart* right = carcass.Board("右侧板", {18, 500, 720}, {618, 0, 0});
        CPanelPart* shelf = carcass.Board("活动层板", {600, 500, 18}, {18, 0, 302.5});
        CPanelPart* side = c.face == 2 ? left : right;
        const Connection made = Connect(*shelf, side, "层板托", c.face, 250, -2.5);

        const std::vector<HoleSpot> pins = {{"活层孔", 6, 12, 300, 250, c.sideFace},
                                            {"活层孔", 6, 12, 236, 250, c.sideFace},
                                            {"活层孔", 6, 12, 364, 250, c.sideFace}};
        EXPECT_EQ(made.made, 3);
        EXPECT_TRUE(shelf->Holes.empty());
        ExpectSpots(Spots(side->Holes), pins);
        ExpectSpots(Spots(made.link->OwnHoles), pins);
    }
}

TEST_F(LinkHolesTest, TwoInOneFittingDrillsACamAndASystemHole)
{
    // The cam goes 9 (the kind's offset) in from the edge on face 1; a back panel takes the
    // system hole at its own x and height.
    struct Case {
        const char* what;
        int face;
        double x;
        HoleSpot cam;
        HoleSpot neighbour;
    };
    const Case cases[] = {
        {"into a side board", 2, 250, {"大柄孔", 20, 14, 9, 250, 1}, {"系统孔", 5, 5, 309, 250, 1}},
        {"into a back panel", 5, 200, {"大柄孔", 20, 14, 200, 491, 1}, {"系统孔", 5, 5, 200, 309, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carcass carcass(scene.state);
        CPanelPart* side = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
        CPanelPart* back = carcass.Board("背板", {600, 9, 720}, {18, 500, 0});
        CPanelPart* shelf = carcass.Board("层板", {600, 500, 18}, {18, 0, 300});
        CPanelPart* neighbour = c.face == 2 ? side : back;
        const Connection made = Connect(*shelf, neighbour, "二合一", c.face, c.x, 9);

        ExpectSpots(Spots(shelf->Holes), {c.cam});
        ExpectSpots(Spots(neighbour->Holes), {c.neighbour});
        EXPECT_EQ(made.made, 2);
    }
}

TEST_F(LinkHolesTest, HingeCupGoesInTheOwnBoardAndUnknownKindsDrillNothing)
{
    Carcass carcass(scene.state);
    CPanelPart* door = carcass.Board("门板", {600, 18, 2000}, {0, -18, 0});
    const Connection hinge = Connect(*door, nullptr, "门铰", 1, 100, 22.5);
    EXPECT_EQ(hinge.made, 1);
    ExpectSpots(Spots(door->Holes), {{"门铰孔", 35, 13, 100, 22.5, 1}});

    CPanelPart* side = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
    CPanelPart* shelf = carcass.Board("层板", {600, 500, 18}, {18, 0, 300});
    const Connection other = Connect(*shelf, side, "拉手", 2, 250, 9);
    EXPECT_EQ(other.made, 0);
    EXPECT_TRUE(shelf->Holes.empty());
    EXPECT_TRUE(side->Holes.empty());
}

// ---- Door hinges.

LineRuleSet HingeRules()
{
    // 100 from either end of the hinged length.
    LineRule rule;
    rule.First = 100;
    rule.Last = 100;
    rule.Intervals = 2;
    rule.Action = "100:1:100";
    return {"门板", "门铰", "", {rule}};
}

// A door board 600 wide, 18 thick, `height` high in a door group standing in front of a
// carcass at the room's origin.
template <class Door>
CPanelPart* AddDoor(CGuiGroup* holder, std::unique_ptr<Door>& loose, const char* kind, double width, double height)
{
    auto door = std::make_unique<Door>();
    door->GoodsType = kind;
    door->placement.ObjectName = kind;
    door->placement.PositionY = -18;
    Door* placed = door.get();
    if (holder != nullptr)
        holder->AddChild(std::move(door));
    else
        loose = std::move(door);
    return AddNamedPanel(*placed, "门板", width, 18, height, 0, 0, 0);
}

TEST_F(LinkHolesTest, HingedDoorHingesFollowTheOpeningSideAndClearFixedShelves)
{
    // Cups 35 across, 5 from the edge: centres 22.5 in from the hinged edge. A hinge at the
    // height of a fixed shelf moves twice the shelf's thickness (36) towards the middle.
    struct Case {
        const char* what;
        int openDir;
        bool shelves;
        double y;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {"opens left", 0, false, 22.5, {100, 1900}},
        {"opens right", 1, false, 577.5, {100, 1900}},
        {"hinges at fixed shelves", 0, true, 22.5, {136, 1864}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carcass carcass(scene.state);
        if (c.shelves) {
            carcass.Board("层板", {564, 500, 18}, {18, 0, 90});
            carcass.Board("层板", {564, 500, 18}, {18, 0, 1890});
        }
        std::unique_ptr<CPivotDoor> unused;
        CPanelPart* board = AddDoor(carcass.composition.get(), unused, "掩门", 600, 2000);
        static_cast<CPivotDoor*>(board->parent)->OpenDir = c.openDir;

        ASSERT_EQ(MakeDoorHinges(*board, HingeRules()), 2);
        std::vector<HoleSpot> cups;
        for (std::size_t i = 0; i < board->Links.size(); ++i) {
            const CLink& hinge = *board->Links[i];
            EXPECT_EQ(hinge.Name, "门铰");
            EXPECT_EQ(hinge.Face, 1);
            EXPECT_EQ(hinge.RotY, 90);
            EXPECT_EQ(hinge.Other, nullptr);
            EXPECT_NEAR(hinge.X, c.xs[i], kNear);
            EXPECT_EQ(hinge.Y, c.y);
            cups.push_back({"门铰孔", 35, 13, c.xs[i], c.y, 1});
        }
        ExpectSpots(Spots(board->Holes), cups);
    }
}

TEST_F(LinkHolesTest, FlapHingesRunAlongTheWidth)
{
    for (const char* kind : {"上翻门", "下翻门"}) {
        SCOPED_TRACE(kind);
        Carcass carcass(scene.state);
        std::unique_ptr<CGuiGroup> unused;
        CPanelPart* board = AddDoor(carcass.composition.get(), unused, kind, 800, 400);

        ASSERT_EQ(MakeDoorHinges(*board, HingeRules()), 2);
        for (const auto& hinge : board->Links) {
            EXPECT_EQ(hinge->Face, 0);
            EXPECT_EQ(hinge->RotX, -90);
        }
        ExpectSpots(Spots(board->Holes), {{"门铰孔", 35, 13, 22.5, 100, 0}, {"门铰孔", 35, 13, 22.5, 700, 0}});
    }
}

TEST_F(LinkHolesTest, DoorOutsideACompositionGetsHingesWithoutShelfShift)
{
    // A plain group holding a carcass shelf at the hinge height is no composition: nothing
    // to look the shelf up in, so the hinges stay where the rule puts them.
    CGuiGroup holder;
    auto* body = holder.AddChild(std::make_unique<CGuiGroup>());
    body->GoodsType = "柜体";
    AddNamedPanel(*body, "层板", 564, 500, 18, 18, 0, 90);
    std::unique_ptr<CPivotDoor> unused;
    CPanelPart* held = AddDoor(&holder, unused, "掩门", 600, 2000);

    std::unique_ptr<CPivotDoor> loose;
    CPanelPart* alone = AddDoor<CPivotDoor>(nullptr, loose, "掩门", 600, 2000);

    for (CPanelPart* board : {held, alone}) {
        ASSERT_EQ(MakeDoorHinges(*board, HingeRules()), 2);
        EXPECT_EQ(board->Links[0]->X, 100);
        EXPECT_EQ(board->Links[1]->X, 1900);
    }
}

TEST_F(LinkHolesTest, OnlyDoorFacesOfDoorGroupsGetHinges)
{
    struct Case {
        const char* kind;
        std::array<double, 3> size;
    };
    const Case cases[] = {
        {"柜体", {600, 18, 2000}},  // a front board of a carcass
        {"移门", {600, 18, 2000}},  // sliding doors hang on tracks
        {"掩门", {18, 600, 2000}},  // not lying across the depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Carcass carcass(scene.state);
        auto* group = carcass.composition->AddChild(std::make_unique<CGuiGroup>());
        group->GoodsType = c.kind;
        CPanelPart* board = AddNamedPanel(*group, "门板", c.size[0], c.size[1], c.size[2], 0, 0, 0);
        EXPECT_EQ(MakeDoorHinges(*board, HingeRules()), 0);
        EXPECT_TRUE(board->Links.empty());
        EXPECT_TRUE(board->Holes.empty());
    }
}

// ---- Grooves.

LineRuleSet GrooveRules(const char* panel, double minDis)
{
    // The inline rule of thin back panels and drawer bottoms: 1 wider than the board, 8 deep.
    LineRule rule;
    rule.Lower = 0;
    rule.Upper = 9;
    rule.Last = 1;
    rule.First = minDis;
    rule.Module = 8;
    return {panel, "开槽", "", {rule}};
}

// A groove as cut: in which board, where its centre and ends are.
struct GrooveCut {
    const CCabinetPart* board;
    int linkFace;
    double x, y;
    int face;
    double xa, ya, xe, ye, length;
};

void ExpectGrooves(const CCabinetPart& board, const std::vector<GrooveCut>& want)
{
    ASSERT_EQ(board.Links.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("groove #" + std::to_string(i));
        const auto* link = dynamic_cast<const CGrooveLink*>(board.Links[i].get());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Name, "开槽");
        EXPECT_EQ(link->Other, want[i].board);
        EXPECT_EQ(link->Face, want[i].linkFace);
        ASSERT_EQ(link->OwnHoles.size(), 1u);
        ASSERT_EQ(want[i].board->Holes.size(), 1u);
        const HoleRecord& cut = *want[i].board->Holes.front();
        EXPECT_EQ(cut.Part, want[i].board);
        EXPECT_EQ(cut.Link.lock().get(), link);
        EXPECT_EQ(cut.Name, "开槽");
        EXPECT_EQ(cut.Diameter, 10);  // 9 thick + 1
        EXPECT_EQ(cut.Width, 10);
        EXPECT_EQ(cut.Depth, 8);
        EXPECT_EQ(cut.KindOffset, 0);
        EXPECT_NEAR(cut.X, want[i].x, kNear);
        EXPECT_NEAR(cut.Y, want[i].y, kNear);
        EXPECT_EQ(cut.Face, want[i].face);
        EXPECT_NEAR(cut.XA, want[i].xa, kNear);
        EXPECT_NEAR(cut.YA, want[i].ya, kNear);
        EXPECT_NEAR(cut.XE, want[i].xe, kNear);
        EXPECT_NEAR(cut.YE, want[i].ye, kNear);
        EXPECT_NEAR(cut.Length, want[i].length, kNear);
        EXPECT_NEAR(link->OwnHoles.front().XE, cut.XE, kNear);
    }
}

TEST_F(LinkHolesTest, BackPanelIsGroovedIntoTheBoardsAroundIt)
{
    // A 9 mm back 480 deep in a carcass 600 x 500 x 720: grooves below, above, left, right,
    // centred half a groove width off the back's middle plane (484.5 + 0.5).
    Carcass carcass(scene.state);
    CPanelPart* left = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
    CPanelPart* right = carcass.Board("右侧板", {18, 500, 720}, {582, 0, 0});
    CPanelPart* bottom = carcass.Board("底板", {564, 500, 18}, {18, 0, 0});
    CPanelPart* top = carcass.Board("顶板", {564, 500, 18}, {18, 0, 702});
    CPanelPart* back = carcass.Board("背板", {564, 9, 684}, {18, 480, 18});
    ASSERT_TRUE(carcass.composition->AddToScene());

    EXPECT_EQ(MakeGrooveLinks(*back, GrooveRules("背板", 10)), 4);
    ExpectGrooves(*back, {
                             {bottom, 2, 282, 485, 0, 0, 485, 564, 485, 564},
                             {top, 3, 282, 485, 1, 0, 485, 564, 485, 564},
                             {left, 4, 360, 485, 1, 18, 485, 702, 485, 684},
                             {right, 5, 360, 485, 0, 18, 485, 702, 485, 684},
                         });
}

TEST_F(LinkHolesTest, DrawerBottomIsGroovedIntoItsFourSides)
{
    // A drawer box 400 x 400 x 150 of 12 mm boards; the 9 mm bottom lies 10 up. Grooves run
    // along the sides' depth and the front's and back's width, 15 up (14.5 + 0.5).
    Carcass carcass(scene.state);
    CPanelPart* left = carcass.Board("左侧板", {12, 400, 150}, {0, 0, 0});
    CPanelPart* right = carcass.Board("右侧板", {12, 400, 150}, {388, 0, 0});
    CPanelPart* front = carcass.Board("前板", {376, 12, 150}, {12, 0, 0});
    CPanelPart* rear = carcass.Board("后板", {376, 12, 150}, {12, 388, 0});
    CPanelPart* bottom = carcass.Board("抽底", {376, 376, 9}, {12, 12, 10});
    ASSERT_TRUE(carcass.composition->AddToScene());

    EXPECT_EQ(MakeGrooveLinks(*bottom, GrooveRules("抽底", 10)), 4);
    ExpectGrooves(*bottom, {
                               {left, 2, 15, 200, 1, 15, 12, 15, 388, 376},
                               {right, 3, 15, 200, 0, 15, 12, 15, 388, 376},
                               {front, 4, 15, 188, 1, 15, 0, 15, 376, 376},
                               {rear, 5, 15, 188, 0, 15, 0, 15, 376, 376},
                           });
}

TEST_F(LinkHolesTest, GrooveEndsNearTheEdgesRunOutAndMiddlePartitionsTakeShallowGrooves)
{
    // The back spans 5 to 712 of the side's 720: its groove starts 5 from one edge and ends
    // 8 from the other.
    struct Case {
        const char* side;
        double minDis;
        double start, end;
        double depth;
    };
    const Case cases[] = {
        {"左侧板", 4, 5, 712, 8},
        {"左侧板", 6, 0, 712, 8},  // the start only
        {"左侧板", 10, 0, 720, 8},
        {"中侧板", 4, 5, 712, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + std::to_string(c.minDis));
        Carcass carcass(scene.state);
        CPanelPart* side = carcass.Board(c.side, {18, 500, 720}, {0, 0, 0});
        CPanelPart* back = carcass.Board("背板", {564, 9, 707}, {18, 480, 5});
        ASSERT_TRUE(carcass.composition->AddToScene());

        ASSERT_EQ(MakeGrooveLinks(*back, GrooveRules("背板", c.minDis)), 1);
        ASSERT_EQ(side->Holes.size(), 1u);
        const HoleRecord& cut = *side->Holes.front();
        EXPECT_NEAR(cut.XA, c.start, kNear);
        EXPECT_NEAR(cut.XE, c.end, kNear);
        EXPECT_NEAR(cut.Length, c.end - c.start, kNear);
        EXPECT_EQ(cut.Depth, c.depth);
        const auto& link = static_cast<const CGrooveLink&>(*back->Links.front());
        EXPECT_EQ(link.Length, 707);
        EXPECT_EQ(link.MinDis, c.minDis);
    }
}

TEST_F(LinkHolesTest, NoGrooveWithoutRuleOrForAnExcludedOrUnsuitedNeighbour)
{
    Carcass carcass(scene.state);
    CPanelPart* side = carcass.Board("左侧板", {18, 500, 720}, {0, 0, 0});
    CPanelPart* back = carcass.Board("背板", {564, 9, 707}, {18, 480, 5});
    // Short of the back, so the shelf's only neighbours are the side and the next shelf.
    CPanelPart* shelf = carcass.Board("层板", {564, 470, 9}, {18, 0, 300});
    CPanelPart* next = carcass.Board("层板", {400, 470, 18}, {582, 0, 291});
    ASSERT_TRUE(carcass.composition->AddToScene());

    EXPECT_EQ(MakeGrooveLinks(*back, {"背板", "开槽", "", {}}), 0);
    EXPECT_EQ(MakeGrooveLinks(*side, GrooveRules("背板", 10)), 0);  // standing sideways
    Production().ExPanels = {"侧板"};
    EXPECT_EQ(MakeGrooveLinks(*back, GrooveRules("背板", 10)), 0);
    Production().ExPanels.clear();
    EXPECT_TRUE(back->Links.empty());
    EXPECT_TRUE(side->Links.empty());

    // Two horizontal boards side by side: the joint gets its connector but no groove.
    EXPECT_EQ(MakeGrooveLinks(*shelf, GrooveRules("背板", 10)), 2);
    ASSERT_EQ(shelf->Links.size(), 2u);
    EXPECT_EQ(shelf->Links[1]->Other, next);
    EXPECT_TRUE(shelf->Links[1]->OwnHoles.empty());
    EXPECT_TRUE(next->Holes.empty());
    EXPECT_EQ(side->Holes.size(), 1u);  // the one groove, from the shelf's x = 0 edge
}

}  // namespace
}  // namespace lib3d
