// Edge banding of boards: a special edge of the settings decides first, thin boards get none,
// then each edge by the board's role and what the scene finds around it, side tops and bottoms
// against the height setting, and the edge at y = 0 against a neighbour or the wall the
// composition stands at.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

namespace lib3d {
namespace {

using Codes = std::vector<int>;

// The wall a composition stands at: only ever compared with null.
class BandingWallStandIn : public irr::scene::ISceneNode {
public:
    BandingWallStandIn() : ISceneNode(nullptr, nullptr) {}
    void render() override {}
    [[nodiscard]] const irr::core::aabbox3df& getBoundingBox() const override { return box; }

private:
    irr::core::aabbox3df box;
};

class EdgeBandingTest : public tests::support::CabinetModelTest {
protected:
    void SetUp() override { Production() = {}; }
    void TearDown() override { Production() = {}; }

    // A board of the cabinet at (x, y, z) with the size (sx, sy, sz); it gets a node when
    // `inScene`, so the neighbour probes see it.
    CPanelPart* AddBoard(CGuiGroup& cabinet, std::string name, std::array<double, 3> at, std::array<double, 3> size,
                         bool inScene = true)
    {
        scene.Adopt(cabinet);
        auto board = std::make_unique<CPanelPart>();
        ObjectPlacement& p = board->placement;
        p.ObjectName = std::move(name);
        p.PositionX = at[0];
        p.PositionY = at[1];
        p.PositionZ = at[2];
        p.SizeX = size[0];
        p.SizeY = size[1];
        p.SizeZ = size[2];
        CPanelPart* added = cabinet.AddChild(std::move(board));
        if (inScene) {
            EXPECT_TRUE(scene.SceneAddPart(*added));
        }
        return added;
    }

    static std::pair<int, Codes> BandingOf(const CCabinetPart& part)
    {
        Codes codes{7, 7};  // replaced in every case
        const int count = part.GetEdgeBanding(codes);
        return {count, codes};
    }
};

TEST_F(EdgeBandingTest, SpecialEdgesThenThinBoardsThenNoThinAxis)
{
    Production().SpecialEdges = {{"见光", "2211"}, {"见光板", "1111"}, {"异形", "2a1"}};
    CGuiGroup cabinet;
    const struct {
        const char* name;
        std::array<double, 3> size;
        int count;
        Codes codes;
    } cases[] = {
        {"背板", {800, 9, 2000}, 4, {0, 0, 0, 0}},         // 9 mm: no banding
        {"背板", {800, 9.1, 2000}, 4, {2, 2, 2, 2}},       // 9.1 mm: by its role, nothing around
        {"左见光板", {18, 500, 2000}, 4, {2, 2, 1, 1}},    // the first matching entry, any thickness
        {"见光薄板", {800, 5, 2000}, 4, {2, 2, 1, 1}},
        {"异形板", {800, 18, 300}, 3, {2, 0, 1}},          // one code per byte, a non-digit 0
        {"方块", {300, 300, 300}, 0, {}},                  // no thin axis
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size[1]));
        const CPanelPart* board = AddBoard(cabinet, c.name, {0, 0, 0}, c.size, false);
        EXPECT_EQ(BandingOf(*board), std::make_pair(c.count, c.codes));
    }
    EXPECT_EQ(FindSpecialEdge("左见光板"), 0);
    EXPECT_EQ(FindSpecialEdge("侧板"), -1);
}

TEST_F(EdgeBandingTest, FrontBoardsByRoleAndNeighbours)
{
    // A board standing across the depth, with a shelf above it and a side beyond x = 0.
    CGuiGroup cabinet;
    AddBoard(cabinet, "顶板", {-100, -100, 600}, {800, 200, 18});
    AddBoard(cabinet, "左侧板", {-18, -100, -100}, {18, 200, 800});
    const struct {
        const char* name;
        Codes codes;  // top, x = SizeX, bottom, x = 0 for the first two; else x = SizeX, top, x = 0, bottom
    } cases[] = {
        {"门面板", {1, 2, 2, 1}},
        {"踢脚面板", {1, 2, 2, 1}},  // 面板 wins
        {"踢脚", {1, 2, 2, 0}},
        {"抽前板", {1, 2, 2, 0}},
        {"抽后板", {1, 2, 2, 0}},
        {"背板", {2, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPanelPart* board = AddBoard(cabinet, c.name, {0, 0, 0}, {600, 18, 600}, false);
        EXPECT_EQ(BandingOf(*board), std::make_pair(4, c.codes));
    }
}

TEST_F(EdgeBandingTest, SideBoardTopAndBottomAgainstTheHeightSetting)
{
    CGuiGroup cabinet;
    const struct {
        double z, height, threeZpos;
        bool shelfAbove;
        Codes codes;  // y = SizeY, top, y = 0, bottom
    } cases[] = {
        {0, 1700, 1600, false, {2, 1, 2, 1}},
        {0, 1500, 1600, false, {2, 2, 2, 1}},
        {0, 1500, 1600, true, {2, 1, 2, 1}},
        {0, 1700, 1800, false, {2, 2, 2, 1}},
        {1601, 400, 1600, false, {2, 1, 2, 2}},  // a bottom above the setting is banded thick
        {1599, 400, 1600, false, {2, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.z) + "+" + std::to_string(c.height) + " against " + std::to_string(c.threeZpos));
        Production().ThreeZpos = c.threeZpos;
        cabinet.DeleteChildren();
        if (c.shelfAbove)
            AddBoard(cabinet, "顶板", {-100, -100, c.z + c.height}, {400, 800, 18});
        const CPanelPart* side = AddBoard(cabinet, "侧板", {0, 0, c.z}, {18, 500, c.height}, false);
        EXPECT_EQ(BandingOf(*side), std::make_pair(4, c.codes));
    }
}

TEST_F(EdgeBandingTest, EdgeAtTheFrontFaceOfTheWallOrANeighbour)
{
    BandingWallStandIn wall;
    const struct {
        const char* what;
        bool composition;
        bool wallNode;
        bool boardBehind;
        int wallCode;
    } cases[] = {
        {"free-standing composition", true, false, false, 2},
        {"composition at a wall", true, true, false, 1},
        {"a board beyond y = 0", true, false, true, 1},
        {"grandparent not a composition", false, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGuiGroup> holder =
            c.composition ? std::make_unique<CComposeGroup>() : std::make_unique<CGuiGroup>();
        holder->wallNode = c.wallNode ? &wall : nullptr;
        CGuiGroup* cabinet = holder->AddChild(std::make_unique<CGuiGroup>());
        if (c.boardBehind)
            AddBoard(*cabinet, "背板", {-100, -30, 0}, {1000, 18, 2000});
        AddBoard(*cabinet, "左侧板", {-18, 0, 0}, {18, 500, 2000});
        const CPanelPart* shelf = AddBoard(*cabinet, "层板", {0, 0, 1000}, {800, 500, 18}, false);
        const CPanelPart* side = AddBoard(*cabinet, "中侧板", {400, 0, 1100}, {18, 500, 300}, false);
        // A shelf: y = SizeY, x = SizeX, y = 0, x = 0 (the left side beyond it).
        EXPECT_EQ(BandingOf(*shelf), std::make_pair(4, Codes{2, 2, c.wallCode, 1}));
        EXPECT_EQ(BandingOf(*side).second[2], c.wallCode);
        cabinet->DeleteChildren();  // the fake forgets nodes of destroyed parts by id anyway
    }

    // A board straight in a cabinet has no grandparent, and so no wall.
    CGuiGroup cabinet;
    cabinet.wallNode = &wall;
    const CPanelPart* shelf = AddBoard(cabinet, "层板", {0, 0, 1000}, {800, 500, 18}, false);
    EXPECT_EQ(BandingOf(*shelf), std::make_pair(4, Codes{2, 2, 2, 2}));
}

}  // namespace
}  // namespace lib3d
