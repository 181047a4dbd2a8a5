// Valances hold as many equal panels as their width calls for, made and dropped through the
// scene; the boards' neighbour collectors pick the siblings that move with a board.
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::CabinetModelTest;

// Checks how a valance is split into equal panels and which siblings a board collects. Panel is a
// snapshot of a child's place and width along x with the formulas behind them, and Panels takes
// one per child in child order, so whole layouts compare in one step. The splitting tests adopt
// their group into the fixture's fake scene first, which records the adds, deletes and refreshes
// it is asked for. The collector test needs no scene, as it works from the placements and kinds of
// a group's children.
struct Panel {
    double positionX;
    double sizeX;
    std::string fx;
    std::string fsx;
    friend bool operator==(const Panel&, const Panel&) = default;
    // Lets GoogleTest print a mismatch in readable form, for example 500/500/1*W/3/W/3 for the
    // middle of three panels.
    friend std::ostream& operator<<(std::ostream& out, const Panel& p)
    {
        return out << p.positionX << "/" << p.sizeX << "/" << p.fx << "/" << p.fsx;
    }
};

// Copies the values out, so a snapshot does not follow later changes to the group.
std::vector<Panel> Panels(const CGuiGroup& group)
{
    std::vector<Panel> panels;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        const CCabinetPart& p = *group.Child(i);
        panels.push_back({p.placement.PositionX, p.placement.SizeX, p.fx, p.fsx});
    }
    return panels;
}

class ValanceTest : public CabinetModelTest {};

TEST_F(ValanceTest, PanelsFollowTheWidth)
{
    struct Case {
        const char* name;
        // Used as both the name and the goods type; the name is what shows up in the refresh call.
        const char* kind;
        double width;
        int panels;
        std::vector<Panel> expected;
        // The exact sequence the scene must see, with the refresh after the adds or deletes.
        std::vector<std::string> calls;
    };
    // A changed count rewrites places and formulas: 1500 over three gives panels of 500 at 0, 500
    // and 1000. A count that already fits leaves the panels and their empty formulas as they are
    // and just refreshes. A single survivor gets "0" and "W", so it spans the whole width.
    const Case cases[] = {
        {"1500 with one panel becomes three", "帘头", 1500, 1,
         {{0, 500, "0*W/3", "W/3"}, {500, 500, "1*W/3", "W/3"}, {1000, 500, "2*W/3", "W/3"}},
         {"add 帘板", "add 帘板", "refreshgroup 帘头"}},
        {"1500 with three panels keeps them", "帘头", 1500, 3,
         {{0, 500, "", ""}, {0, 500, "", ""}, {0, 500, "", ""}}, {"refreshgroup 帘头"}},
        {"500 with three panels keeps the first", "帘头", 500, 3, {{0, 500, "0", "W"}},
         {"delete 帘板", "delete 帘板", "refreshgroup 帘头"}},
        {"500 with one panel is only rebuilt", "帘头", 500, 1, {{0, 500, "", ""}}, {"refreshgroup 帘头"}},
        {"7001 takes seven", "帘头", 7001, 7, std::vector<Panel>(7, {0, 500, "", ""}), {"refreshgroup 帘头"}},
        {"another kind is left alone", "门头", 1500, 1, {{0, 500, "", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is shared by the cases, so the calls of the one before must go. Adopting and
        // adding panels record nothing, as the last case shows with its empty list.
        scene.calls.clear();
        CGuiGroup valance;
        scene.Adopt(valance);
        valance.placement.ObjectName = c.kind;
        valance.GoodsType = c.kind;
        valance.placement.SizeX = c.width;
        for (int i = 0; i < c.panels; ++i)
            valance.AddPanel(500, 18, 200, 0, 0, 0)->placement.ObjectName = "帘板";
        valance.RebuildValance();
        EXPECT_EQ(Panels(valance), c.expected);
        EXPECT_EQ(scene.calls, c.calls);
        // Copies made by the split must point back to this valance, not just sit in its child
        // list.
        for (std::size_t i = 0; i < valance.ChildCount(); ++i)
            EXPECT_EQ(valance.Child(i)->parent, &valance);
    }
}

TEST_F(ValanceTest, SplittingStopsWhereThereIsNothingToSplit)
{
    CGuiGroup group;
    scene.Adopt(group);
    group.placement.SizeX = 900;
    group.SplitIntoEqualParts(3);  // no part to copy
    EXPECT_EQ(group.ChildCount(), 0u);
    group.AddPanel(900, 18, 100, 0, 0, 0);
    // Counts of zero or less change nothing: the panel keeps its 900 and its empty formulas.
    group.SplitIntoEqualParts(0);
    group.SplitIntoEqualParts(-2);
    EXPECT_EQ(Panels(group), (std::vector<Panel>{{0, 900, "", ""}}));

    // A copy that gets no node is dropped; the split ends with what it has.
    scene.refuseAdd = [](const CCabinetPart&) { return true; };
    // The first panel is already fitted to two parts when the copy is refused, so it stays at 900
    // / 2 = 450 with the formulas for two.
    group.SplitIntoEqualParts(2);
    EXPECT_EQ(Panels(group), (std::vector<Panel>{{0, 450, "0*W/2", "W/2"}}));
}

TEST(SiblingCollectorsTest, BoardsCollectTheGroupsTheyCarryOrBound)
{
    CGuiGroup body;
    // The body owns the new group and the returned pointer is borrowed. Places and sizes are given
    // along x and z only.
    auto addGroup = [&body](const char* name, const char* kind, double x, double z, double w, double h) {
        CGuiGroup* group = body.AddChild(std::make_unique<CGuiGroup>());
        group->placement.ObjectName = name;
        group->GoodsType = kind;
        group->placement.PositionX = x;
        group->placement.PositionZ = z;
        group->placement.SizeX = w;
        group->placement.SizeZ = h;
        return group;
    };
    // The shelf spans x 0 to 800, with its underside at z 1000 and its top at 1018.
    CGuiGroup* shelf = addGroup("层板", "层板", 0, 1000, 800, 18);
    addGroup("上格", "抽屉", 0, 1018, 800, 300);     // stands on the shelf's top
    addGroup("下格", "抽屉", 100, 700, 600, 300);    // its top exactly on the shelf's underside
    addGroup("酒架", "酒格架", 100, 700, 600, 300);  // racks never move with a board
    addGroup("宽格", "抽屉", -10, 700, 900, 300);    // wider than the shelf
    // The divider spans x 400 to 418 and reaches z 1000, so it touches the shelf from below.
    CGuiGroup* divider = addGroup("中竖板", "中竖板", 400, 0, 18, 1000);
    addGroup("左格", "抽屉", 0, 0, 400, 1000);
    addGroup("右格", "抽屉", 418, 0, 382, 900);

    auto names = [](const std::vector<CCabinetPart*>& parts) {
        std::vector<std::string> out;
        for (const CCabinetPart* part : parts)
            out.push_back(part->placement.ObjectName);
        return out;
    };
    // One list serves each call, which works because a collector clears it first.
    std::vector<CCabinetPart*> found;
    ASSERT_TRUE(shelf->CollectSiblingsAbove(found));
    EXPECT_EQ(names(found), (std::vector<std::string>{"上格"}));
    ASSERT_TRUE(shelf->CollectSiblingsBelow(found));
    // The boxes ending at z 1000 within the shelf's width count, the divider among them. The
    // right-hand box ends at 900 and is out.
    EXPECT_EQ(names(found), (std::vector<std::string>{"下格", "中竖板", "左格"}));
    ASSERT_TRUE(divider->CollectSiblingsLeft(found));
    EXPECT_EQ(names(found), (std::vector<std::string>{"左格"}));
    // The right-hand box starts at 418, the divider's far face, and counts although it is 100
    // shorter than the divider.
    ASSERT_TRUE(divider->CollectSiblingsRight(found));
    EXPECT_EQ(names(found), (std::vector<std::string>{"右格"}));
    // The body has no parent, hence no siblings: the call reports false and also drops the result
    // of the call before.
    EXPECT_FALSE(body.CollectSiblingsAbove(found));
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace lib3d
