// Connectors on the boards of a carcass in the fake scene. Invariant: a board takes connectors
// only on faces whose touching neighbour is thick enough, each connector's point lies (within
// 1 mm) in its board and its neighbour, and regenerating a scene's drilling never keeps or
// doubles an earlier generation.
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/production/ConnectorModels.h"
#include "lib3d/cabinet/production/PartDrilling.h"
#include "platform/text/Numbers.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using lib3d::CCabinetPart;
using lib3d::CLink;
using lib3d::CPanelPart;
using lib3d::LineRule;
using lib3d::LineRuleSet;
using lib3d::Production;
using tests::support::AddNamedPanel;
using tests::support::MakeTestWardrobe;
using tests::support::TestWardrobe;

// A rule for every length from an action line such as "37:1:37": first and last tokens as
// numbers, one interval per ":".
LineRule ActionLine(const std::string& action)
{
    LineRule rule;
    rule.Action = action;
    rule.First = platform::text::ParseDouble(action.substr(0, action.find(':')));
    rule.Last = platform::text::ParseDouble(action.substr(action.rfind(':') + 1));
    rule.Intervals = static_cast<int>(std::count(action.begin(), action.end(), ':'));
    return rule;
}

LineRuleSet RuleSet(const char* panelType, const char* linkType, std::initializer_list<const char*> actions)
{
    LineRuleSet set;
    set.PanelType = panelType;
    set.LinkType = linkType;
    for (const char* action : actions)
        set.Rules.push_back(ActionLine(action));
    return set;
}

std::vector<int> FacesOf(const CCabinetPart& part)
{
    std::vector<int> faces;
    for (const auto& link : part.Links)
        faces.push_back(link->Face);
    return faces;
}

// A 1000 x 600 x 2400 wardrobe (sides 18 mm at x 0 and 982) and a shelf between its sides,
// 500 deep from y 50, its origin 800 up. Boards are added before Realise.
class HardwareTest : public tests::support::CabinetModelTest {
protected:
    TestWardrobe wardrobe = MakeTestWardrobe(scene.state, 1000, 600, 2400);
    CPanelPart* shelf = AddBoard("层板", 964, 500, 18, 18, 50, 800);

    CPanelPart* AddBoard(const char* name, double sx, double sy, double sz, double px, double py, double pz)
    {
        return AddNamedPanel(*wardrobe.body, name, sx, sy, sz, px, py, pz);
    }
    CCabinetPart* Board(const char* name) const { return wardrobe.body->FindPartByName(name); }
    // Gives every board its node, so that the scene finds the joins.
    void Realise() { ASSERT_TRUE(wardrobe.composition->AddToScene()); }
};

struct ShelfJoinCase {
    const char* label;
    const char* shelfName;
    double leftThick;  // 0: no left side
    double rightThick;
    double backThick;   // a board ending at the shelf's y = 0 face; 0: none
    double frontThick;  // a board starting at its y = sy face
    std::vector<int> faces;
};

TEST_F(HardwareTest, ShelfTakesConnectorsWhereAThickEnoughBoardTouches)
{
    const ShelfJoinCase cases[] = {
        {"two sides", "层板", 18, 18, 0, 0, {2, 3}},
        {"two ends already: nothing at y = 0", "层板", 18, 18, 18, 0, {2, 3}},
        {"one side missing: y = 0 too", "层板", 18, 0, 18, 0, {2, 4}},
        {"corner shelves always at y = 0", "转角层板", 18, 18, 18, 0, {2, 3, 4}},
        {"round shelves always at y = 0", "圆弧层板", 18, 18, 18, 0, {2, 3, 4}},
        {"a board at y = sy always", "层板", 18, 18, 0, 18, {2, 3, 5}},
        {"10 mm side ignored", "层板", 10, 18, 0, 0, {3}},
        {"10.01 mm side used", "层板", 10.01, 18, 0, 0, {2, 3}},
        {"10 mm board at y = 0 ignored", "层板", 18, 0, 10, 0, {2}},
        {"10.01 mm board at y = 0 used", "层板", 18, 0, 10.01, 0, {2, 4}},
        {"10 mm board at y = sy ignored", "层板", 18, 18, 0, 10, {2, 3}},
        {"10.01 mm board at y = sy used", "层板", 18, 18, 0, 10.01, {2, 3, 5}},
    };
    const std::map<int, double> turn = {{2, 0}, {3, 180}, {4, 90}, {5, -90}};
    const std::map<int, double> along = {{2, 250}, {3, 250}, {4, 482}, {5, 482}};
    for (const ShelfJoinCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestWardrobe carcass = MakeTestWardrobe(scene.state, 1000, 600, 2400);
        lib3d::CGuiGroup& body = *carcass.body;
        CCabinetPart* left = body.FindPartByName("左侧板");
        CCabinetPart* right = body.FindPartByName("右侧板");
        if (c.leftThick == 0) {
            (void)body.RemoveChild(left);
        } else {
            left->placement.SizeX = c.leftThick;
            left->placement.PositionX = 18 - c.leftThick;
        }
        if (c.rightThick == 0)
            (void)body.RemoveChild(right);
        else
            right->placement.SizeX = c.rightThick;
        CPanelPart* board = AddNamedPanel(body, c.shelfName, 964, 500, 18, 18, 50, 800);
        if (c.backThick > 0)
            AddNamedPanel(body, "后挡板", 964, c.backThick, 100, 18, 50 - c.backThick, 760);
        if (c.frontThick > 0)
            AddNamedPanel(body, "前挡板", 964, c.frontThick, 100, 18, 550, 760);
        ASSERT_TRUE(carcass.composition->AddToScene());
        Production().LineSets = {RuleSet(c.shelfName, "三合一", {"1:1"})};

        EXPECT_EQ(MakeHardware(*board, Production().LineSets.front()), static_cast<int>(c.faces.size()));
        EXPECT_EQ(FacesOf(*board), c.faces);
        for (const auto& link : board->Links) {
            EXPECT_EQ(link->Name, "三合一");
            EXPECT_EQ(link->Part, board);
            ASSERT_NE(link->Other, nullptr);
            EXPECT_DOUBLE_EQ(link->X, along.at(link->Face)) << "face " << link->Face;
            EXPECT_DOUBLE_EQ(link->RotZ, turn.at(link->Face)) << "face " << link->Face;
        }
        if (!board->Links.empty() && board->Links.front()->Face == 2) {
            EXPECT_EQ(board->Links.front()->Other, body.FindPartByName("左侧板"));
        }
    }
}

TEST_F(HardwareTest, ShelfTurnsItsFittingsOverFromThreeZposUp)
{
    shelf->placement.SizeZ = 25;  // so that thick - 9 and 9 differ
    Realise();
    const double origin = shelf->LocalToWorld({0, 0, 0}).z;
    struct Case {
        double threeZpos;
        double y;
        int faceSide;
    };
    const Case cases[] = {{origin, 16, 0}, {origin + 1, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threeZpos);
        Production().ThreeZpos = c.threeZpos;
        ClearDrilling(*shelf);
        ASSERT_EQ(MakeHardware(*shelf, RuleSet("层板", "三合一", {"1:1"})), 2);
        for (const auto& link : shelf->Links) {
            EXPECT_DOUBLE_EQ(link->Y, c.y);
            EXPECT_EQ(link->FaceSide, c.faceSide);
        }
    }
}

TEST_F(HardwareTest, ShelfSupportHangsBelowTheShelfAndIsKept)
{
    Realise();
    ASSERT_EQ(MakeHardware(*shelf, RuleSet("层板", "层板托", {"1:1"})), 2);
    for (const auto& link : shelf->Links)
        EXPECT_DOUBLE_EQ(link->Y, -2.5);
}

TEST_F(HardwareTest, SideBoardTurnsItsFittingsOverInTheRightHalf)
{
    AddBoard("底板", 964, 600, 18, 18, 0, 0);
    CPanelPart* divider = AddBoard("中侧板", 18, 600, 2364, 0, 0, 18);
    Realise();
    Production().RodOffset = 5;
    struct Case {
        double x;
        double y;
        int faceSide;
    };
    // The composition is 1000 wide: its middle is 500.
    const Case cases[] = {{500, 5, 1}, {500.5, 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        divider->placement.PositionX = c.x;
        ClearDrilling(*divider);
        ASSERT_EQ(MakeHardware(*divider, RuleSet("中侧板", "三合一", {"1:1"})), 2);
        EXPECT_EQ(FacesOf(*divider), (std::vector<int>{2, 3}));
        EXPECT_EQ(divider->Links[0]->Other, Board("底板"));
        EXPECT_EQ(divider->Links[1]->Other, Board("顶板"));
        for (const auto& link : divider->Links) {
            EXPECT_DOUBLE_EQ(link->Y, c.y);
            EXPECT_EQ(link->FaceSide, c.faceSide);
        }
    }
}

TEST_F(HardwareTest, ShelfSkipsAJointTheNeighbourAlreadyRodded)
{
    // Two shelves end to end, and a board ending at their y = 0 face.
    (void)wardrobe.body->RemoveChild(shelf);
    CPanelPart* near = AddBoard("层板甲", 482, 500, 18, 18, 50, 800);
    CPanelPart* far = AddBoard("层板乙", 482, 500, 18, 500, 50, 800);
    AddBoard("后挡板", 964, 18, 100, 18, 32, 760);
    Realise();
    const LineRuleSet set = RuleSet("default", "三合一", {"1:1"});
    ASSERT_EQ(MakeHardware(*near, set), 2);
    ASSERT_EQ(near->Links[1]->Other, far);
    struct Case {
        const char* label;
        bool rodded;
        std::vector<int> faces;
    };
    // The rodded end still counts as an end, so the y = 0 joint stays bare.
    const Case cases[] = {{"plain joint", false, {2, 3}}, {"rodded joint", true, {3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ClearDrilling(*far);
        if (c.rodded) {
            // As the double-ended rod of the near shelf's connector drills it.
            const std::shared_ptr<CLink>& rod = near->Links[1];
            rod->Name = "双头连杆";
            auto hole = std::make_unique<lib3d::HoleRecord>();
            hole->Name = "连杆水平孔";
            hole->Face = 2;
            hole->Part = far;
            hole->Link = rod;
            far->Holes.push_back(std::move(hole));
        }
        (void)MakeHardware(*far, set);
        EXPECT_EQ(FacesOf(*far), c.faces);
    }
}

TEST_F(HardwareTest, ConnectorPointMayStandOneMillimetreOutside)
{
    Realise();
    struct Case {
        double rodOffset;
        double threeZpos;  // above the shelf: Y = rodOffset; at its foot: Y = 18 - rodOffset
        bool kept;
    };
    const Case cases[] = {
        {19, 1600, true},     // 1 mm above the 18 mm shelf
        {19.01, 1600, false},
        {19, 0, true},        // 1 mm below it
        {19.01, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rodOffset << " / " << c.threeZpos);
        Production().RodOffset = c.rodOffset;
        Production().ThreeZpos = c.threeZpos;
        ClearDrilling(*shelf);
        EXPECT_EQ(MakeHardware(*shelf, RuleSet("层板", "三合一", {"1:1"})), c.kept ? 2 : 0);
        EXPECT_EQ(shelf->Links.size(), c.kept ? 2u : 0u);
    }
}

TEST_F(HardwareTest, ProfileBarNeighbourTakesConnectorsOnlyInsideItsOutline)
{
    // The right side as a profile bar of the same box.
    CCabinetPart* oldRight = Board("右侧板");
    auto bar = std::make_unique<lib3d::CVbarPart>();
    bar->placement = oldRight->placement;
    bar->placement.ClassName = "vbar";
    (void)wardrobe.body->RemoveChild(oldRight);
    lib3d::CVbarPart* right = wardrobe.body->AddChild(std::move(bar));
    Realise();
    const auto rectangle = [](double x0, double y0, double x1, double y1) {
        lib3d::Shape shape(4);
        shape[0].x = x0, shape[0].y = y0;
        shape[1].x = x1, shape[1].y = y0;
        shape[2].x = x1, shape[2].y = y1;
        shape[3].x = x0, shape[3].y = y1;
        return shape;
    };
    struct Case {
        const char* label;
        const char* sectfile;
        lib3d::Shape outline;
        std::vector<int> faces;
    };
    // The face-3 connector meets the bar at (0, 300) of its section.
    const Case cases[] = {
        {"outline round the point", "", rectangle(-1, 0, 18, 600), {2, 3}},
        {"outline in front of it", "", rectangle(-1, 0, 18, 200), {2}},
        {"section file", "柱.xml", rectangle(-1, 0, 18, 600), {2}},
        {"no outline", "", {}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        right->sectfile = c.sectfile;
        right->shapedata = c.outline;
        ClearDrilling(*shelf);
        (void)MakeHardware(*shelf, RuleSet("层板", "三合一", {"1:1"}));
        EXPECT_EQ(FacesOf(*shelf), c.faces);
    }
}

TEST_F(HardwareTest, ShapedShelfKeepsOnlyConnectorsOnItsOutlineEdge)
{
    // The shelf as a shaped board whose outline may stop short of its box's x = sx face.
    auto bar = std::make_unique<lib3d::CVbarPart>();
    bar->placement = shelf->placement;
    bar->placement.ClassName = "vbar";
    (void)wardrobe.body->RemoveChild(shelf);
    lib3d::CVbarPart* shaped = wardrobe.body->AddChild(std::move(bar));
    Realise();
    struct Case {
        double outlineEnd;
        std::vector<int> faces;
    };
    const Case cases[] = {{964, {2, 3}}, {900, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlineEnd);
        shaped->shapedata.assign(4, {});
        shaped->shapedata[1].x = c.outlineEnd;
        shaped->shapedata[2].x = c.outlineEnd;
        shaped->shapedata[2].y = 500;
        shaped->shapedata[3].y = 500;
        ClearDrilling(*shaped);
        (void)MakeHardware(*shaped, RuleSet("层板", "三合一", {"1:1"}));
        EXPECT_EQ(FacesOf(*shaped), c.faces);
    }
}

TEST_F(HardwareTest, CornerShelfMeasuresItsJointsAlongItsOutline)
{
    // A shaped shelf cut back at its left front: its x = 0 edge is 200 long and its y = sy edge
    // runs from x 964 to 600 only.
    auto bar = std::make_unique<lib3d::CVbarPart>();
    bar->placement = shelf->placement;
    bar->placement.ClassName = "vbar";
    (void)wardrobe.body->RemoveChild(shelf);
    lib3d::CVbarPart* shaped = wardrobe.body->AddChild(std::move(bar));
    const double outline[][2] = {{0, 0}, {964, 0}, {964, 500}, {600, 500}, {0, 200}};
    for (const auto& [x, y] : outline) {
        lib3d::ShapeVertex point;
        point.x = x;
        point.y = y;
        shaped->shapedata.push_back(point);
    }
    AddBoard("前挡板", 964, 18, 100, 18, 550, 760);
    Realise();
    struct Case {
        const char* composition;
        std::vector<std::pair<int, double>> links;  // face, X
    };
    // Plain boxes put the x = 0 and y = sy joints off the outline, where they are dropped.
    const Case cases[] = {
        {"右转角衣柜", {{2, 100}, {3, 250}, {5, 782}}},
        {"衣柜", {{3, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.composition);
        wardrobe.composition->placement.ObjectName = c.composition;
        ClearDrilling(*shaped);
        (void)MakeHardware(*shaped, RuleSet("层板", "三合一", {"1:1"}));
        std::vector<std::pair<int, double>> links;
        for (const auto& link : shaped->Links)
            links.emplace_back(link->Face, link->X);
        EXPECT_EQ(links, c.links);
    }
}

TEST_F(HardwareTest, DowelOnACamFittingMovesAlongOrIsGivenUp)
{
    // A board standing across the depth between the sides: its joints run up its 400 mm height.
    CPanelPart* rail = AddBoard("横隔板", 964, 18, 400, 18, 300, 1000);
    Realise();
    // Positions 37 and 352 (= 400 - 48) on both faces; a dowel moved 32 must stay below
    // 400 - 16 on face 4 and 400 - 14 on face 5.
    ASSERT_EQ(MakeHardware(*rail, RuleSet("横隔板", "三合一", {"48:1:37"})), 4);
    ASSERT_EQ(MakeHardware(*rail, RuleSet("横隔板", "木榫", {"48:1:37"})), 3);
    std::vector<std::pair<int, double>> dowels;
    for (const auto& link : rail->Links) {
        if (link->Name == "木榫")
            dowels.emplace_back(link->Face, link->X);
    }
    EXPECT_EQ(dowels, (std::vector<std::pair<int, double>>{{4, 69}, {5, 69}, {5, 384}}));

    // Without a cam fitting beside them dowels stay where the rule puts them.
    ClearDrilling(*rail);
    ASSERT_EQ(MakeHardware(*rail, RuleSet("横隔板", "木榫", {"48:1:37"})), 4);
    EXPECT_DOUBLE_EQ(rail->Links.back()->X, 352);
}

TEST_F(HardwareTest, ExcludedPanelHasNoRuleSetsAndIsNoNeighbour)
{
    AddBoard("前挡板", 964, 18, 100, 18, 550, 760);
    Realise();
    Production().ExPanels = {"挡板"};
    Production().LineSets = {RuleSet("default", "三合一", {"1:1"}), RuleSet("前挡板", "三合一", {"1:1"})};
    EXPECT_EQ(SelectLineSets(*Board("前挡板")), 0);
    EXPECT_TRUE(Board("前挡板")->LineSetsOfPart.empty());
    EXPECT_EQ(RebuildDrilling(*shelf), 2);
    EXPECT_EQ(FacesOf(*shelf), (std::vector<int>{2, 3}));
}

TEST_F(HardwareTest, RuleSetsByNameThenContainedNameThenDefault)
{
    LineRuleSet backGroove = RuleSet("背板", "开槽", {"1:1"});
    backGroove.Rules.front().Lower = 5;
    backGroove.Rules.front().Upper = 12;
    Production().LineSets = {
        RuleSet("侧板", "三合一", {"1:1"}),   // 0
        RuleSet("层板", "三合一", {"1:1"}),   // 1
        RuleSet("层板", "木榫", {"1:1"}),     // 2
        RuleSet("default", "三合一", {"1:1"}),  // 3
        RuleSet("背板", "三合一", {"1:1"}),   // 4
        backGroove,                            // 5
    };
    struct Case {
        const char* name;
        double thick;
        std::vector<int> sets;
    };
    const Case cases[] = {
        {"层板", 18, {1, 2}},
        {"活动层板", 18, {1, 2}},  // the first type its name contains
        {"顶板", 18, {3}},
        {"顶板", 11.996, {3}},     // counts as 12
        {"顶板", 11.5, {}},        // counts as 11: too thin for the default
        {"背板", 17.999, {4}},     // counts as 18
        {"背板", 17.5, {3}},       // counts as 17: neither back set, so the default
        {"背板", 9, {5}},          // a groove for thin backs only
        {"抽底背板", 9, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.thick);
        CPanelPart board;
        board.placement.ObjectName = c.name;
        board.placement.SizeX = 900;
        board.placement.SizeY = 500;
        board.placement.SizeZ = c.thick;
        EXPECT_EQ(SelectLineSets(board), static_cast<int>(c.sets.size()));
        ASSERT_EQ(board.LineSetsOfPart.size(), c.sets.size());
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            const LineRuleSet& expected = Production().LineSets[static_cast<std::size_t>(c.sets[i])];
            EXPECT_EQ(board.LineSetsOfPart[i].PanelType, expected.PanelType) << i;
            EXPECT_EQ(board.LineSetsOfPart[i].LinkType, expected.LinkType) << i;
        }
    }
}

TEST_F(HardwareTest, RebuildWithoutClearDoublesRedrillDoesNot)
{
    Realise();
    Production().LineSets = {RuleSet("层板", "三合一", {"1:1"})};
    EXPECT_EQ(RebuildDrilling(*shelf), 2);
    EXPECT_EQ(RebuildDrilling(*shelf), 4);

    RedrillBoards(*wardrobe.body);
    EXPECT_EQ(shelf->Links.size(), 2u);
    EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "destroylink 三合一"), 4);
    RedrillBoards(*wardrobe.body);
    EXPECT_EQ(shelf->Links.size(), 2u);
}

TEST(CountGlueHoles, PairsInsertsOnOppositeFacesAtTheSameRoundedPlace)
{
    struct Case {
        double secondX;
        int secondFace;
        int pairs;
    };
    const Case cases[] = {{99.6, 1, 1}, {100.6, 1, 0}, {99.6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondX);
        CPanelPart board;
        board.placement.SizeX = 500;
        board.placement.SizeY = 400;
        board.placement.SizeZ = 18;
        for (const auto& [x, face] : {std::pair{100.4, 0}, std::pair{c.secondX, c.secondFace}}) {
            auto hole = std::make_unique<lib3d::HoleRecord>();
            hole->Name = "胶粒孔";
            hole->X = x;
            hole->Y = 50;
            hole->Face = face;
            hole->Part = &board;
            board.Holes.push_back(std::move(hole));
        }
        EXPECT_EQ(CountGlueHoles(board), c.pairs);
    }
}

// A board that notes in the scene's call list when its drilling looks for its neighbours: the
// first step of a rebuild, after the connectors a clear destroys.
class RecordingBoard : public CPanelPart {
public:
    explicit RecordingBoard(std::vector<std::string>& log) : log(log) {}
    int FindCornerJoins(std::vector<CCabinetPart*>& parts) const override
    {
        log.push_back("rebuild " + placement.ObjectName);
        return CPanelPart::FindCornerJoins(parts);
    }

private:
    std::vector<std::string>& log;
};

class ConnectorModelsTest : public tests::support::CabinetModelTest {
protected:
    TestWardrobe first = MakeTestWardrobe(scene.state, 1000, 600, 2400);
    TestWardrobe second = MakeTestWardrobe(scene.state, 800, 600, 2400);

    void AddRecordingShelf(TestWardrobe& wardrobe, const char* name, double width)
    {
        auto board = std::make_unique<RecordingBoard>(scene.calls);
        board->placement.ObjectName = name;
        board->placement.SizeX = width - 36;
        board->placement.SizeY = 500;
        board->placement.SizeZ = 18;
        board->placement.PositionX = 18;
        board->placement.PositionZ = 800;
        wardrobe.body->AddChild(std::move(board));
    }
    // The calls of the drilling and showing, in order.
    [[nodiscard]] std::vector<std::string> DrillingCalls() const
    {
        std::vector<std::string> calls;
        std::copy_if(scene.calls.begin(), scene.calls.end(), std::back_inserter(calls), [](const std::string& call) {
            return call.starts_with("destroylink") || call.starts_with("rebuild") || call.starts_with("showlink");
        });
        return calls;
    }
};

TEST_F(ConnectorModelsTest, ClearsEveryCompositionBeforeRebuildingAndShowsEachConnector)
{
    AddRecordingShelf(first, "层板甲", 1000);
    AddRecordingShelf(second, "层板乙", 800);
    second.composition->placement.PositionX = 3000;
    ASSERT_TRUE(first.composition->AddToScene());
    ASSERT_TRUE(second.composition->AddToScene());
    scene.compositions = {first.composition.get(), second.composition.get()};
    // Each top and each shelf joins two sides.
    Production().LineSets = {RuleSet("default", "三合一", {"1:1"})};
    const std::vector<std::string> shown(8, "showlink 三合一");
    const std::vector<std::string> destroyed(8, "destroylink 三合一");
    const std::vector<std::string> rebuilt = {"rebuild 层板甲", "rebuild 层板乙"};
    const auto sequence = [](std::initializer_list<const std::vector<std::string>*> pieces) {
        std::vector<std::string> joined;
        for (const std::vector<std::string>* piece : pieces)
            joined.insert(joined.end(), piece->begin(), piece->end());
        return joined;
    };

    // Every connector of both compositions goes before any board looks for its neighbours
    // again; the first run has none to drop.
    scene.calls.clear();
    lib3d::ShowConnectorModels(scene.state, true);
    EXPECT_EQ(DrillingCalls(), sequence({&rebuilt, &shown}));
    scene.calls.clear();
    lib3d::ShowConnectorModels(scene.state, true);
    EXPECT_EQ(DrillingCalls(), sequence({&destroyed, &rebuilt, &shown}));

    scene.calls.clear();
    lib3d::ShowConnectorModels(scene.state, false);
    EXPECT_EQ(DrillingCalls(), sequence({&destroyed, &rebuilt}));
    EXPECT_EQ(first.body->FindPartByName("层板甲")->Links.size(), 2u);
}

TEST_F(ConnectorModelsTest, ACompositionCollectsTheModelsOfItsShownConnectors)
{
    AddRecordingShelf(first, "层板甲", 1000);
    ASSERT_TRUE(first.composition->AddToScene());
    scene.compositions = {first.composition.get()};
    Production().LineSets = {RuleSet("default", "三合一", {"1:1"})};
    std::vector<irr::scene::ISceneNode*> nodes{nullptr};

    lib3d::ShowConnectorModels(scene.state, true);
    CollectConnectorModelNodes(*first.composition, nodes);
    EXPECT_EQ(nodes.size(), 4u);  // the top's and the shelf's two ends
    lib3d::ShowConnectorModels(scene.state, false);
    CollectConnectorModelNodes(*first.composition, nodes);
    EXPECT_TRUE(nodes.empty());
}

}  // namespace
