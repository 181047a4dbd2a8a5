// A board's neighbours are the nearest boards around its middle, other groups' doors left out;
// its joins are the boards its faces touch within 0.1 mm, only across the faces its thickness
// allows, and a corner board keeps only the horizontal joins on its own faces.
#include "BayCabinet.h"

#include "lib3d/cabinet/realise/NeighbourParts.h"
#include "lib3d/cabinet/realise/PartProbes.h"

namespace lib3d::test {
namespace {

std::vector<std::string> Names(const std::vector<CCabinetPart*>& parts)
{
    std::vector<std::string> names;
    for (const CCabinetPart* part : parts)
        names.push_back(part ? part->placement.ObjectName : "");
    return names;
}

using NeighbourPartsTest = BayCabinetTest;

TEST_F(NeighbourPartsTest, NeighboursLeaveOutOtherGroupsDoors)
{
    BuildCabinet();
    Realise(*cabinet);
    std::vector<CCabinetPart*> parts{nullptr};
    EXPECT_EQ(FindNeighbourParts(Realiser(), *rightShelf->Child(0), parts), 5);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_NE(parts[ProbeUp], nullptr);  // a board of the rack standing on it
    const std::vector<std::string> names = Names(parts);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
              (std::vector<std::string>{"底板", "中竖板", "右侧板", "背板", ""}));

    // Asked from the door itself, its own parts count.
    EXPECT_GE(FindNeighbourParts(Realiser(), *door->Child(0), parts), 1);
    EXPECT_EQ(Names(parts)[ProbeFront], "门芯");
}

class JoinedPartsTest : public BayCabinetTest {
protected:
    // A body of two sides under a top, and a board named `name` between the sides `gap` mm short
    // of each, with an upright standing on its middle.
    CCabinetPart& Build(std::string_view name, double gap)
    {
        CComposeGroup& composition = AddCabinet();
        CGuiGroup& group = Place(composition, "柜体", {}, {1000, 600, 2000});
        Board(group, "顶板", {0, 0, 1982}, {1000, 600, 18});
        Board(group, "左侧板", {0, 0, 0}, {18, 600, 1982});
        Board(group, "右侧板", {982, 0, 0}, {18, 600, 1982});
        // Across the sides' middle height, so that a side's probe meets the board's end.
        CCabinetPart& board = Board(group, name, {18 + gap, 0, 985}, {964 - 2 * gap, 500, 18});
        Board(group, "立板", {491, 0, 1003}, {18, 500, 979});
        Realise(composition);
        return board;
    }
};

TEST_F(JoinedPartsTest, JoinsWithinATenthOfAMillimetreAcrossTheFacesTheThicknessAllows)
{
    struct Case {
        const char* name;
        double gap;
        int joined;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // A shelf never joins what stands on it; it joins the sides it reaches.
        {"层板", 0.05, 2, {"", "", "左侧板", "右侧板", "", ""}},
        {"层板", 0.2, 0, {"", "", "", "", "", ""}},
        // The word at the start names a side board of a corner cabinet, no corner board.
        {"转角柜侧板", 0.2, 0, {"", "", "", "", "", ""}},
        // A corner board drops the horizontal hits off its faces.
        {"左转角板", 0.05, 2, {"", "", "左侧板", "右侧板", "", ""}},
        {"左转角板", 0.2, 0, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.gap));
        CCabinetPart& board = Build(c.name, c.gap);
        std::vector<CCabinetPart*> parts;
        EXPECT_EQ(FindJoinedParts(Realiser(), board, parts), c.joined);
        EXPECT_EQ(Names(parts), c.names);
        (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
    }
}

TEST_F(JoinedPartsTest, ASideBoardJoinsTheTopButNothingBesideIt)
{
    CCabinetPart& board = Build("层板", 0);
    CCabinetPart& side = *board.parent->Child(1);
    std::vector<CCabinetPart*> parts;
    EXPECT_EQ(FindJoinedParts(Realiser(), side, parts), 1);
    EXPECT_EQ(Names(parts), (std::vector<std::string>{"顶板", "", "", "", "", ""}));
}

TEST_F(JoinedPartsTest, NothingElseVisibleGivesSixNulls)
{
    CCabinetPart& board = Build("层板", 0);
    const CGuiGroup& group = *board.parent;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        if (group.Child(i) != &board)
            controller.session.SetNodeHidden(group.Child(i)->sceneNode, true);
    std::vector<CCabinetPart*> parts{&board};
    EXPECT_EQ(FindJoinedParts(Realiser(), board, parts), 0);
    EXPECT_EQ(parts, std::vector<CCabinetPart*>(6, nullptr));
    parts = {&board};
    EXPECT_EQ(FindNeighbourParts(Realiser(), board, parts), 0);
    EXPECT_EQ(parts, std::vector<CCabinetPart*>(6, nullptr));
}

}  // namespace
}  // namespace lib3d::test
