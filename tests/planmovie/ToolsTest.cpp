// Tools driven by gestures in plan coordinates, without a window: a click picks the top object,
// a drag moves the selection as one undo step, a rectangle selects what lies wholly inside it;
// Esc hands a rectangle tool back to the selection tool and says so; the host's cancel keeps the
// tool but ends its gesture; tools are chosen by name and new ones register.
#include "planmovie/tools/RectangleTools.h"
#include "planmovie/tools/SelectTool.h"
#include "planmovie/tools/ToolHandler.h"

#include <gtest/gtest.h>

namespace {

using namespace planmovie;

class ToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(document.Load("name=地面#1&array=0,0;100,0;100,100;0,100;A!"
                                  "name=方柱#1&xpos=20&ypos=20&width=10&length=10!"
                                  "name=自由墙#1&pl1x=0&pl1y=-5&pr1x=100&pr1y=-5&pl2x=0&pl2y=0&pr2x=100&pr2y=0!",
                                  error))
            << error;
    }
    ObjectId IdAt(std::size_t index) const { return document.Objects()[index].id; }
    void Drag(PlanPoint from, PlanPoint to)
    {
        tools.Press({from});
        tools.Move({{(from.x + to.x) / 2, (from.y + to.y) / 2}});
        tools.Move({to});
        tools.Release({to});
    }

    PlanDocument document;
    UndoStack undo;
    Selection selection;
    std::vector<ToolEventKind> events;
    ToolContext context{document, undo, selection, 1.0, [this](const ToolEvent& e) { events.push_back(e.kind); }};
    ToolRegistry registry;
    ToolHandler tools{context, registry};
};

TEST_F(ToolsTest, ClickPicksTheTopObject)
{
    struct Case {
        PlanPoint at;
        bool shift;
        std::vector<std::size_t> selected;
    };
    const Case script[] = {
        {{50, 50}, false, {0}},        // the room
        {{21, 22}, false, {1}},        // the column over it
        {{50, -2.5}, true, {1, 2}},    // Shift adds the wall
        {{50, 100.8}, false, {0}},     // within the tolerance of the room's edge
        {{300, 300}, false, {}},       // nothing there
    };
    for (const Case& c : script) {
        SCOPED_TRACE(c.at.x);
        tools.Press({c.at, c.shift});
        tools.Release({c.at, c.shift});
        std::vector<ObjectId> expected;
        for (const std::size_t i : c.selected)
            expected.push_back(IdAt(i));
        EXPECT_EQ(selection.Ids(), expected);
    }
    EXPECT_FALSE(undo.CanUndo());  // clicks edit nothing
}

TEST_F(ToolsTest, DragMovesTheSelectionAsOneStep)
{
    const std::string before = document.Text();
    tools.Press({{20, 20}});
    tools.Release({{20, 20}});
    tools.Press({{50, -2}, true});
    tools.Release({{50, -2}, true});
    Drag({20, 20}, {30, 25});
    EXPECT_EQ(document.Objects()[1].record.Text(), "name=方柱#1&xpos=30&ypos=25&width=10&length=10");
    EXPECT_EQ(document.Objects()[2].record.Value("pl2y"), "5");
    EXPECT_EQ(document.Objects()[0].record.Text(), "name=地面#1&array=0,0;100,0;100,100;0,100;A");
    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(document.Text(), before);
    EXPECT_FALSE(undo.CanUndo());

    // A jitter within the tolerance is a click, not a move.
    Drag({20, 20}, {20.5, 20});
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(ToolsTest, RectangleToolsSpanAndGiveWay)
{
    ASSERT_TRUE(tools.Choose(WindowSelectTool::ToolName));
    EXPECT_EQ(tools.ActiveName(), "窗选物体");
    Drag({-1, -10}, {101, 40});
    EXPECT_EQ(selection.Ids(), (std::vector<ObjectId>{IdAt(1), IdAt(2)}));

    // The host's cancel ends the gesture, the tool stays.
    tools.Press({{0, 0}});
    tools.Cancel();
    tools.Release({{200, 200}});
    EXPECT_EQ(selection.Ids(), (std::vector<ObjectId>{IdAt(1), IdAt(2)}));
    EXPECT_EQ(tools.ActiveName(), "窗选物体");

    tools.Escape();
    EXPECT_EQ(tools.ActiveName(), SelectTool::ToolName);
    EXPECT_EQ(events, (std::vector<ToolEventKind>{ToolEventKind::SelectionChanged, ToolEventKind::ToolReleased}));

    // Esc in the selection tool only clears the selection, and tells so.
    tools.Escape();
    EXPECT_TRUE(selection.Empty());
    EXPECT_EQ(tools.ActiveName(), SelectTool::ToolName);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), ToolEventKind::SelectionChanged);

    ASSERT_TRUE(tools.Choose(ZoomWindowTool::ToolName));
    Drag({0, 0}, {10, 5});
    EXPECT_EQ(events.back(), ToolEventKind::ZoomTo);
}

TEST_F(ToolsTest, ToolsAreChosenByNameAndNewOnesRegister)
{
    EXPECT_FALSE(tools.Choose("多义线"));
    EXPECT_EQ(tools.ActiveName(), SelectTool::ToolName);

    struct LineTool final : PlanTool {
        using PlanTool::PlanTool;
        std::string_view Name() const override { return "多义线"; }
        bool Escape() override
        {
            Raise({ToolEventKind::LineEnded});
            return true;
        }
    };
    registry.Register("多义线", [](ToolContext& c) { return std::make_unique<LineTool>(c); });
    ASSERT_TRUE(tools.Choose("多义线"));
    tools.Escape();
    EXPECT_EQ(events, std::vector<ToolEventKind>{ToolEventKind::LineEnded});
    EXPECT_EQ(tools.ActiveName(), SelectTool::ToolName);
}

}  // namespace
