// Trim lines in a composition take their path from its boards, its outline box and column
// caps, or its corner variables; the build remembers it (and widens outline-box trims), the
// change test compares against what was remembered. Column pieces are found by half.
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/compose/ComposeTrimPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lib3d {
namespace trim_path_tests {

using Path = std::vector<Vec3d>;

Path FlatPath(std::initializer_list<std::pair<double, double>> points)
{
    Path path;
    for (const auto& [x, y] : points)
        path.push_back({x, y, 0.0});
    return path;
}

std::string PathText(const Path& path)
{
    std::ostringstream text;
    for (const Vec3d& p : path)
        text << '(' << p.x << ',' << p.y << ',' << p.z << ") ";
    return text.str();
}

void PlaceAt(CCabinetPart& part, double x, double y, double sizeX, double sizeY)
{
    part.placement.PositionX = x;
    part.placement.PositionY = y;
    part.placement.SizeX = sizeX;
    part.placement.SizeY = sizeY;
}

// An inline outline of the given points (no rounding).
Shape OutlineShape(std::initializer_list<std::pair<double, double>> points)
{
    Shape shape;
    for (const auto& [x, y] : points) {
        ShapeVertex v;
        v.x = x;
        v.y = y;
        shape.push_back(v);
    }
    return shape;
}

// A 1000 x 800 L-shaped section: (0,0) (1000,0) (1000,800) (400,800) (400,300) (0,300).
CVbarPart& AddLBar(CGuiGroup& group, std::string_view name, double x, double y)
{
    auto* bar = group.AddChild(std::make_unique<CVbarPart>());
    bar->placement.ObjectName = std::string(name);
    PlaceAt(*bar, x, y, 1000, 800);
    bar->placement.SizeZ = 18;
    bar->shapedata = OutlineShape({{0, 0}, {1000, 0}, {1000, 800}, {400, 800}, {400, 300}, {0, 300}});
    return *bar;
}

// A composition W 2000, D 600 with a trim group (kind 角线) holding one trim.
class ComposeTrimPathTest : public testing::Test {
public:
    void MakeComposition(std::string_view kind, std::string_view name, std::string_view trimName = "顶角线",
                         int pathType = 0)
    {
        compose = std::make_unique<CComposeGroup>();
        compose->GoodsType = std::string(kind);
        compose->placement.ObjectName = std::string(name);
        PlaceAt(*compose, 0, 0, 2000, 600);
        trimGroup = compose->AddChild(std::make_unique<CGuiGroup>());
        trimGroup->GoodsType = "角线";
        trimGroup->placement.ObjectName = std::string(trimName);
        PlaceAt(*trimGroup, 0, 0, 30, 30);
        trim = trimGroup->AddChild(std::make_unique<CLoftPart>());
        trim->placement.ObjectName = std::string(trimName);
        PlaceAt(*trim, 0, 0, 30, 30);
        trim->placement.SizeZ = 80;
        trim->sectfile = "\\定制产品\\角线\\冠线.xml";
        trim->PathType = pathType;
    }

    CGuiGroup& AddCabinet(std::string_view kind, std::string_view name, double x, double y = 0, double sizeX = 100,
                          double sizeY = 100)
    {
        auto* cabinet = compose->AddChild(std::make_unique<CGuiGroup>());
        cabinet->GoodsType = std::string(kind);
        cabinet->placement.ObjectName = std::string(name);
        PlaceAt(*cabinet, x, y, sizeX, sizeY);
        return *cabinet;
    }

    Path Build()
    {
        Path path;
        EXPECT_TRUE(BuildComposeTrimPath(*trim, path));
        return path;
    }

    std::unique_ptr<CComposeGroup> compose;
    CGuiGroup* trimGroup = nullptr;
    CLoftPart* trim = nullptr;
};

TEST_F(ComposeTrimPathTest, TrimsOutsideACompositionAreLeftAlone)
{
    // The group alone, the group in a plain group, the group in a group only named like one.
    const std::vector<std::function<std::unique_ptr<CGuiGroup>(std::unique_ptr<CGuiGroup>)>> settings = {
        [](std::unique_ptr<CGuiGroup> group) { return group; },
        [](std::unique_ptr<CGuiGroup> group) {
            auto root = std::make_unique<CGuiGroup>();
            root->AddChild(std::move(group));
            return root;
        },
        [](std::unique_ptr<CGuiGroup> group) {
            auto root = std::make_unique<CGuiGroup>();
            root->placement.ClassName = "ComposeGroup";
            root->AddChild(std::move(group));
            return root;
        },
    };
    for (std::size_t i = 0; i < settings.size(); ++i) {
        SCOPED_TRACE(i);
        auto group = std::make_unique<CGuiGroup>();
        group->GoodsType = "角线";
        PlaceAt(*group, 0, 0, 30, 30);
        auto* loft = group->AddChild(std::make_unique<CLoftPart>());
        loft->placement.ObjectName = "顶角线";
        PlaceAt(*loft, 0, 0, 30, 30);
        loft->sectwidth = 1;  // differs from size y: the change test would say so inside one
        const std::unique_ptr<CGuiGroup> root = settings[i](std::move(group));
        Path path = FlatPath({{7, 7}});
        EXPECT_FALSE(BuildComposeTrimPath(*loft, path));
        EXPECT_FALSE(ComputeComposeTrimPath(*loft, path));
        EXPECT_FALSE(ComposeTrimPathChanged(*loft));
        EXPECT_EQ(path, FlatPath({{7, 7}}));
        EXPECT_TRUE(loft->PathPoints.empty());
        EXPECT_EQ(loft->PathSectFile, "");
        EXPECT_EQ(loft->placement.SizeX, 30);
    }
    // A loose trim has no group at all.
    CLoftPart loose;
    Path path;
    EXPECT_FALSE(BuildComposeTrimPath(loose, path));
    EXPECT_FALSE(ComposeTrimPathChanged(loose));
}

TEST_F(ComposeTrimPathTest, OutlineBoxFollowsThePathTypeAndSetsTheLength)
{
    const struct {
        int pathType;
        Path path;
        double length;
    } cases[] = {
        {0, FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}), 3200},
        {3, FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}), 5200},  // measured closed
        {1, FlatPath({{0, 0}, {0, 600}, {2000, 600}}), 2600},
        {2, FlatPath({{0, 600}, {2000, 600}, {2000, 0}}), 2600},
        {4, FlatPath({{0, 600}, {2000, 600}}), 2000},
        {5, FlatPath({{2000, 0}, {0, 0}}), 2000},
        {6, {}, 0},
        {-1, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathType);
        MakeComposition("整体衣柜", "衣柜", "顶角线", c.pathType);
        trim->PathPoints = FlatPath({{1, 1}});  // an earlier path is replaced, even by none
        const Path path = Build();
        EXPECT_EQ(path, c.path) << PathText(path);
        EXPECT_EQ(trim->PathPoints, c.path);
        EXPECT_EQ(trim->PathSectFile, trim->sectfile);
        EXPECT_EQ(trim->placement.SizeX, c.length);
        EXPECT_EQ(trimGroup->placement.SizeX, c.length);
    }
}

TEST_F(ComposeTrimPathTest, OnlyTheOutlineBoxRuleWidensTheTrimAndItsCornerLineGroup)
{
    // A group of another kind keeps its width under the outline box.
    MakeComposition("护墙板", "护墙板");
    trimGroup->GoodsType = "线条";
    Build();
    EXPECT_EQ(trim->placement.SizeX, 3200);
    EXPECT_EQ(trimGroup->placement.SizeX, 30);

    // A desk top board path leaves both sizes alone.
    MakeComposition("书桌", "书桌");
    CGuiGroup& desk = AddCabinet("柜体", "桌", 0);
    auto* top = desk.AddChild(std::make_unique<CLArcPanelPart>());
    top->Outline = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}};
    Build();
    EXPECT_EQ(trim->placement.SizeX, 30);
    EXPECT_EQ(trimGroup->placement.SizeX, 30);

    // The remembered path is untouched by a computation.
    Path path;
    trim->PathPoints.clear();
    EXPECT_TRUE(ComputeComposeTrimPath(*trim, path));
    EXPECT_EQ(path.size(), 3u);
    EXPECT_TRUE(trim->PathPoints.empty());
}

TEST_F(ComposeTrimPathTest, ColumnCapsNotchThePathOrOnlyWidenIt)
{
    // Left cap 上柱头 x -50 w 100, reach 0 + 80; right cap a side column x 1950 w 100, reach
    // 10 + 70: S -50, E 2050.
    const auto withCaps = [this](int careZhu, bool left, bool right) {
        MakeComposition("整体衣柜", "衣柜", "顶角线", 1);
        trim->CareZhu = careZhu;
        if (left)
            AddCabinet("柱头", "上柱头", -50, 0, 100, 80);
        if (right)
            AddCabinet("侧饰柱", "柱", 1950, 10, 100, 70);
        return Build();
    };
    EXPECT_EQ(withCaps(1, true, true), FlatPath({{-50, 0},
                                                 {-50, 80},
                                                 {50, 80},
                                                 {50, 600},
                                                 {1950, 600},
                                                 {1950, 80},
                                                 {2050, 80},
                                                 {2050, 0}}));
    EXPECT_EQ(withCaps(1, true, false), FlatPath({{-50, 0}, {-50, 80}, {50, 80}, {50, 600}, {2000, 600}, {2000, 0}}));
    EXPECT_EQ(withCaps(1, false, true), FlatPath({{0, 0}, {0, 600}, {1950, 600}, {1950, 80}, {2050, 80}, {2050, 0}}));
    // CareZhu 0: the PathType path (1 here), over the caps' span.
    EXPECT_EQ(withCaps(0, true, true), FlatPath({{-50, 0}, {-50, 600}, {2050, 600}}));
    EXPECT_EQ(trim->placement.SizeX, 600 + 2100);
}

TEST_F(ComposeTrimPathTest, CapsAndCasingsSetTheEnds)
{
    const struct {
        const char* trimName;
        const char* capName;
        double capX;
        double edgingX;  // a left casing of width 40
        Path path;
    } cases[] = {
        // A skirting line follows the lower caps only.
        {"贴脚线", "下柱头", -20, -30, FlatPath({{-20, 0}, {-20, 100}, {80, 100}, {80, 600}, {2000, 600}, {2000, 0}})},
        {"贴脚线", "上柱头", -20, -30, FlatPath({{-30, 0}, {-30, 600}, {2000, 600}, {2000, 0}})},
        // A casing that does not reach beyond the end leaves it.
        {"贴脚线", "上柱头", -20, 10, FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}})},
        // Another trim follows no cap, but a casing still sets its end.
        {"腰线", "上柱头", -20, -30, FlatPath({{-30, 0}, {-30, 600}, {2000, 600}, {2000, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.trimName) + c.capName);
        MakeComposition("整体衣柜", "衣柜", c.trimName);
        AddCabinet("柜头", c.capName, c.capX);
        AddCabinet("柱包边", "包边", c.edgingX, 0, 40, 50);
        EXPECT_EQ(Build(), c.path);
    }
    // On the right the casing counts when its far end passes W.
    MakeComposition("整体衣柜", "衣柜", "贴脚线");
    AddCabinet("柱包边", "包边", 1990, 0, 40, 50);
    EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2030, 600}, {2030, 0}}));
    MakeComposition("整体衣柜", "衣柜", "贴脚线");
    AddCabinet("柱包边", "包边", 1950, 0, 40, 50);
    EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
}

TEST_F(ComposeTrimPathTest, ColumnPiecesAreFoundByHalf)
{
    MakeComposition("整体衣柜", "衣柜");
    CGuiGroup& middle = AddCabinet("侧饰柱", "上柱头", 1000);  // exactly W/2: in neither half
    CGuiGroup& leftEdging = AddCabinet("柱包边", "包边", 999);
    CGuiGroup& rightEdging = AddCabinet("柱包边", "包边", 1001);
    CGuiGroup& leftColumn = AddCabinet("侧饰柱", "柱", 0);
    CGuiGroup& rightColumn = AddCabinet("侧饰柱", "柱", 1900);
    CGuiGroup& leftLower = AddCabinet("柱头", "下柱头", -10);
    (void)middle;
    EXPECT_EQ(compose->FindLeftColumnEdging(), &leftEdging);
    EXPECT_EQ(compose->FindRightColumnEdging(), &rightEdging);
    EXPECT_EQ(compose->FindLeftSideColumn(), &leftColumn);
    EXPECT_EQ(compose->FindRightSideColumn(), &rightColumn);
    // A side column is a cap of either kind, unless the composition is one itself.
    EXPECT_EQ(compose->FindLeftUpperColumnCap(), &leftColumn);
    EXPECT_EQ(compose->FindRightUpperColumnCap(), &rightColumn);
    EXPECT_EQ(compose->FindLeftLowerColumnCap(), &leftColumn);
    EXPECT_EQ(compose->FindRightLowerColumnCap(), &rightColumn);
    compose->GoodsType = "侧饰柱";
    EXPECT_EQ(compose->FindLeftUpperColumnCap(), nullptr);
    EXPECT_EQ(compose->FindRightUpperColumnCap(), nullptr);
    EXPECT_EQ(compose->FindLeftLowerColumnCap(), &leftLower);
    EXPECT_EQ(compose->FindRightLowerColumnCap(), nullptr);

    CComposeGroup empty;
    EXPECT_EQ(empty.FindLeftColumnEdging(), nullptr);
    EXPECT_EQ(empty.FindRightUpperColumnCap(), nullptr);
}

TEST_F(ComposeTrimPathTest, CornerBoardGivesFiveCornersBySide)
{
    for (const char* side : {"right", "left", "top"}) {
        SCOPED_TRACE(side);
        MakeComposition("转角柜", "转角柜");
        CGuiGroup& body = AddCabinet("柜体", "柜体", 500, 0);
        auto* corner = body.AddChild(std::make_unique<CCornerPanelPart>());
        corner->Side = side;
        PlaceAt(*corner, 100, 20, 1000, 600);
        corner->placement.PositionZ = 700;  // heights stay the board's own
        corner->BuildOutline();
        for (Vec3d& c : corner->Corners)
            c.z = 5;
        // Pivot (500, 300) plus position (100, 20); the cabinet's position is not added.
        const auto at = [&](std::size_t i) {
            return Vec3d{600 + corner->Corners[i].x, 320 + corner->Corners[i].y, 5};
        };
        const Path expected = std::string(side) == "right"  ? Path{at(5), at(4), at(3), at(2), at(1)}
                              : std::string(side) == "left" ? Path{at(0), at(5), at(4), at(3), at(2)}
                                                            : Path{};
        EXPECT_EQ(Build(), expected);
        EXPECT_EQ(trim->PathPoints, expected);
        EXPECT_EQ(trim->placement.SizeX, 30);
    }
}

TEST_F(ComposeTrimPathTest, TopCabinetsTakeTheCornerRuleOnlyWhenNamedSo)
{
    for (const char* name : {"顶柜", "转角顶柜"}) {
        SCOPED_TRACE(name);
        MakeComposition("顶柜", name);
        compose->AddVar("TLW", "左宽", "", 300);
        compose->AddVar("TRW", "右宽", "", 400);
        const Path path = Build();
        if (std::string(name) == "顶柜")
            EXPECT_EQ(path, FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
        else
            EXPECT_EQ(path, FlatPath({{0, 600}, {300, 600}, {300, 400}, {2000, 400}, {2000, 0}}));
    }
}

TEST_F(ComposeTrimPathTest, CornerWithoutBoardsOrVariablesFallsBackToTheOutlineBox)
{
    MakeComposition("转角柜", "圆弧转角柜");
    compose->AddVar("TLW", "左宽", "", 300);  // TRW missing
    AddCabinet("柜体", "柜体", 0).AddChild(std::make_unique<CVbarPart>())->placement.ObjectName = "侧板";
    EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
    EXPECT_EQ(trim->placement.SizeX, 3200);
    EXPECT_EQ(trimGroup->placement.SizeX, 3200);
}

TEST_F(ComposeTrimPathTest, CornerVariablesDrawTheLegsAndSetTheSide)
{
    // L = 300, R = 400, W 2000, D 600.
    const struct {
        const char* name;
        int pathType;
        Path path;
        int side;
    } cases[] = {
        {"转角柜右", 1, FlatPath({{0, 0}, {0, 300}, {1600, 300}, {1600, 600}}), -1},
        {"转角柜右", 2, FlatPath({{0, 300}, {1600, 300}, {1600, 600}, {2000, 600}}), -1},
        {"转角柜右", 4, FlatPath({{0, 300}, {1600, 300}, {1600, 600}}), 1},
        {"转角柜右", 0, FlatPath({{0, 0}, {0, 300}, {1600, 300}, {1600, 600}, {2000, 600}}), -1},
        {"转角柜", 1, FlatPath({{0, 600}, {300, 600}, {300, 400}, {2000, 400}}), -1},
        {"转角柜", 2, FlatPath({{300, 600}, {300, 400}, {2000, 400}, {2000, 0}}), -1},
        {"转角柜", 4, FlatPath({{300, 600}, {300, 400}, {2000, 400}}), 1},
        {"转角柜", 3, FlatPath({{0, 600}, {300, 600}, {300, 400}, {2000, 400}, {2000, 0}}), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + std::to_string(c.pathType));
        MakeComposition("转角柜", c.name, "顶角线", c.pathType);
        compose->AddVar("TLW", "左宽", "", 300);
        compose->AddVar("TRW", "右宽", "", 400);
        trim->Side = 7;
        Path path;
        EXPECT_TRUE(ComputeComposeTrimPath(*trim, path));  // sets Side too
        EXPECT_EQ(path, c.path) << PathText(path);
        EXPECT_EQ(trim->Side, c.side);
        EXPECT_TRUE(trim->PathPoints.empty());
        EXPECT_EQ(Build(), c.path);
        EXPECT_EQ(trim->placement.SizeX, 30);
    }
}

TEST_F(ComposeTrimPathTest, ArcCornerFollowsTheBottomOrTopBarSnappedToTheBox)
{
    // The L bar sits in a cabinet at (100, 50): its points 1..5 land at (1100,50) (1100,850)
    // (500,850) (500,350) (100,350) before snapping to W 2000, D 600.
    const struct {
        const char* name;
        const char* trimName;
        const char* barName;
        Path path;
    } cases[] = {
        {"圆弧转角柜", "顶角线", "顶板", FlatPath({{2000, 0}, {2000, 600}, {500, 600}, {500, 350}, {0, 350}})},
        {"圆弧转角柜右", "贴脚线", "底板",
         FlatPath({{2000, 600}, {500, 600}, {500, 350}, {0, 350}, {0, 0}})},
        // A crown line does not follow a bottom board.
        {"圆弧转角柜", "顶角线", "底板", FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.trimName + c.barName);
        MakeComposition("转角柜", c.name, c.trimName);
        CGuiGroup& body = AddCabinet("柜体", "柜体", 100, 50);
        AddLBar(body, std::string("左") + c.barName, 0, 0);
        EXPECT_EQ(Build(), c.path);
    }
}

TEST_F(ComposeTrimPathTest, ArcRuleFollowsTheArcBoardOfTheTrimsOwnGroup)
{
    for (const auto& [sizeX, sizeY, count] : {std::tuple{800.0, 600.0, 18u}, std::tuple{600.0, 600.0, 17u}}) {
        SCOPED_TRACE(sizeX);
        MakeComposition("整体衣柜", "圆弧衣柜");
        auto* arc = trimGroup->AddChild(std::make_unique<CArcPanelPart>());
        PlaceAt(*arc, 10, 20, sizeX, sizeY);
        arc->BuildOutline();
        const Path path = Build();
        ASSERT_EQ(path.size(), count);
        const Vec3d base{10 + sizeX / 2, 20 + sizeY / 2, 0};
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(path[i], (Vec3d{base.x + arc->Outline[i + 1].x, base.y + arc->Outline[i + 1].y, 0}));
        EXPECT_EQ(trim->placement.SizeX, 30);
    }
    // An outline built when the board was narrower has no point 18: the path stops at 17.
    MakeComposition("圆弧柜", "柜");
    auto* arc = trimGroup->AddChild(std::make_unique<CArcPanelPart>());
    PlaceAt(*arc, 0, 0, 600, 600);
    arc->BuildOutline();
    arc->placement.SizeX = 800;
    EXPECT_EQ(Build().size(), 17u);
}

TEST_F(ComposeTrimPathTest, ArcRuleFallsBackToItsGroupsBarThenTheBox)
{
    // The bar lies in the trim's group at (10, 20): its own position only, no snapping.
    MakeComposition("圆弧柜", "圆弧柜左", "贴脚线");
    AddLBar(*trimGroup, "底板", 10, 20);
    EXPECT_EQ(Build(), FlatPath({{1010, 820}, {410, 820}, {410, 320}, {10, 320}, {10, 20}}));
    MakeComposition("圆弧柜", "圆弧柜", "贴脚线");
    AddLBar(*trimGroup, "底板", 10, 20);
    EXPECT_EQ(Build(), FlatPath({{1010, 20}, {1010, 820}, {410, 820}, {410, 320}, {10, 320}}));

    // Boards of other cabinets are not the trim's.
    MakeComposition("圆弧柜", "圆弧柜", "贴脚线");
    CGuiGroup& body = AddCabinet("柜体", "柜体", 0);
    AddLBar(body, "底板", 0, 0);
    auto* arc = body.AddChild(std::make_unique<CArcPanelPart>());
    PlaceAt(*arc, 0, 0, 800, 600);
    arc->BuildOutline();
    EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
}

TEST_F(ComposeTrimPathTest, DeskRuleFollowsTheDeskTop)
{
    // The L-shaped top lies in a drawer group of a cabinet at (300, 40): the drawer's position
    // (5, 6) is added once, the cabinet's not.
    MakeComposition("组合柜", "书桌组合");
    CGuiGroup& desk = AddCabinet("柜体", "桌", 300, 40);
    auto* drawer = desk.AddChild(std::make_unique<CGuiGroup>());
    PlaceAt(*drawer, 5, 6, 10, 10);
    auto* top = drawer->AddChild(std::make_unique<CLArcPanelPart>());
    PlaceAt(*top, 100, 200, 1000, 500);
    top->Outline = {{0, 0, 9}, {1000, 0, 9}, {1000, 500, 9}};
    AddLBar(desk, "桌面板", 0, 0);
    EXPECT_EQ(Build(), FlatPath({{105, 206}, {1105, 206}, {1105, 706}}));

    // Without one, the desk-top bar with all its points; without that, the box.
    MakeComposition("书桌", "书桌");
    AddLBar(AddCabinet("柜体", "桌", 300, 40), "桌面板", 5, 5);
    EXPECT_EQ(Build(), FlatPath({{305, 45}, {1305, 45}, {1305, 845}, {705, 845}, {705, 345}, {305, 345}}));
    MakeComposition("书桌", "书桌");
    AddLBar(AddCabinet("柜体", "桌", 300, 40), "侧板", 5, 5);
    EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
}

TEST_F(ComposeTrimPathTest, ChamferRuleFollowsTheShapedBottomBoard)
{
    // The bar's points 0..5 in the trim's group at (0, 0): (0,0) (1000,0) (1000,800) (400,800)
    // (400,300) (0,300).
    const struct {
        const char* kind;
        const char* name;
        Path path;
    } cases[] = {
        {"切角柜", "切角柜右", FlatPath({{1000, 0}, {1000, 800}, {400, 800}, {400, 300}, {0, 300}})},
        // Left: from point 2, point 0 to close, and point 0 once more.
        {"切角柜", "切角柜左", FlatPath({{1000, 800}, {400, 800}, {400, 300}, {0, 300}, {0, 0}, {0, 0}})},
        // A full-arc kind closes once, and once more on the left (a name with 圆弧 would
        // take the arc rule first).
        {"全圆弧柜", "衣柜", FlatPath({{1000, 0}, {1000, 800}, {400, 800}, {400, 300}, {0, 300}, {0, 0}})},
        {"全圆弧柜", "衣柜左", FlatPath({{1000, 0}, {1000, 800}, {400, 800}, {400, 300}, {0, 300}, {0, 0}, {0, 0}})},
        // Chosen by the name as well.
        {"整体衣柜", "切角衣柜", FlatPath({{1000, 0}, {1000, 800}, {400, 800}, {400, 300}, {0, 300}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeComposition(c.kind, c.name, "贴脚线");
        AddLBar(*trimGroup, "底板", 0, 0);
        const Path path = Build();
        EXPECT_EQ(path, c.path) << PathText(path);
    }
}

TEST_F(ComposeTrimPathTest, ChamferRuleSkipsRepeatedOrPlainBoards)
{
    const std::vector<std::function<void(CVbarPart&)>> spoilers = {
        [](CVbarPart& bar) { bar.shapewidth = 50; },
        [](CVbarPart& bar) { bar.shapedata.resize(1); },
        [](CVbarPart& bar) { bar.placement.ObjectName = "顶板"; },
    };
    for (std::size_t i = 0; i < spoilers.size(); ++i) {
        SCOPED_TRACE(i);
        MakeComposition("切角柜", "切角柜", "贴脚线");
        spoilers[i](AddLBar(*trimGroup, "底板", 0, 0));
        EXPECT_EQ(Build(), FlatPath({{0, 0}, {0, 600}, {2000, 600}, {2000, 0}}));
    }
}

TEST_F(ComposeTrimPathTest, ChangeTestComparesPathSizeAndSection)
{
    const struct {
        const char* what;
        std::function<void(ComposeTrimPathTest&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](ComposeTrimPathTest&) {}, false},
        {"count", [](ComposeTrimPathTest& t) { t.trim->PathType = 1; }, true},
        {"point", [](ComposeTrimPathTest& t) { t.compose->placement.SizeY = 601; }, true},
        {"z of a point", [](ComposeTrimPathTest& t) { t.trim->PathPoints[2].z = 1e-9; }, true},
        {"size y", [](ComposeTrimPathTest& t) { t.trim->placement.SizeY = 31; }, true},
        {"size z", [](ComposeTrimPathTest& t) { t.trim->placement.SizeZ = 81; }, true},
        {"section", [](ComposeTrimPathTest& t) { t.trim->sectfile = "\\定制产品\\角线\\别的.xml"; }, true},
        // Width and position are not compared; a closed path measures the same points.
        {"width", [](ComposeTrimPathTest& t) { t.trim->placement.SizeX = 1; }, false},
        {"closed", [](ComposeTrimPathTest& t) { t.trim->PathType = 3; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeComposition("整体衣柜", "衣柜");
        Build();
        trim->sectwidth = trim->placement.SizeY;  // as the sweep build records them
        trim->sectheight = trim->placement.SizeZ;
        c.change(*this);
        EXPECT_EQ(ComposeTrimPathChanged(*trim), c.changed);
    }
}

}  // namespace trim_path_tests
}  // namespace lib3d
