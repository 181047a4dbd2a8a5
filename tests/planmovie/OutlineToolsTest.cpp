// The outline tools driven by gestures give the expected records: ceilings and platforms as areas,
// openings cut into the slab around them, lines and pipes with arc pieces written as points,
// circular ceilings and circular openings; each outline one undo step, and what the 3D side would
// drop is refused with a message. The outline dialog's edits (closing, kind, vertices, direction
// lines, sections) change only what they name.
#include "planmovie/model/PlanOutlines.h"
#include "planmovie/tools/OutlineTools.h"
#include "planmovie/tools/ToolHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace planmovie;

// A gesture: a click, or one of the keys A, L, C and Esc.
struct Step {
    enum Kind { Click, ArcKey, LineKey, CloseKey, EscKey } kind;
    // Read for a Click only; the key steps leave it at its default.
    PlanPoint at{};
};

Step At(double x, double y)
{
    return {Step::Click, {x, y}};
}
constexpr Step A{Step::ArcKey}, L{Step::LineKey}, C{Step::CloseKey}, Esc{Step::EscKey};

// The tools run here without a window: Draw turns steps into calls on the handler, and the tests
// read back the record text, the undo stack and the events gathered on the way. Coordinates are
// plan units of 20 mm, so 100 is 2000 mm.
class OutlineToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The registry is still empty when the members are built and gets its tools here. They
        // work from drawing, so a test that changes drawing.parameters between two calls of Draw
        // changes what the next outline becomes.
        RegisterDrawingTools(registry, drawing);
        // A snapped click could land off the coordinates that the expected records spell out.
        drawing.snapper.Settings().enabled = false;
        drawing.parameters.wallThickness = 2;
    }
    void Draw(std::string_view tool, const std::vector<Step>& steps)
    {
        // A failed assertion returns from Draw alone: the steps are skipped, but the calling test
        // runs on.
        ASSERT_TRUE(tools.Choose(tool));
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Click: tools.Press({step.at}); tools.Release({step.at}); break;
            // A and L go straight to the active tool, while C and Esc pass through the handler.
            case Step::ArcKey: tools.Active().SetArcs(true); break;
            case Step::LineKey: tools.Active().SetArcs(false); break;
            case Step::CloseKey: tools.Close(); break;
            case Step::EscKey: tools.Escape(); break;
            }
        }
    }
    // The fifth click repeats the first point and so closes the outline. Kind 1 stays set
    // afterwards, so a test that next needs another kind must set it.
    void Ceiling()  // 2000 x 1600 mm
    {
        drawing.parameters.outlineKind = 1;
        Draw(CeilingTool::ToolName, {At(0, 0), At(100, 0), At(100, 80), At(0, 80), At(0, 0)});
    }
    // The texts come in order of arrival, counted from the last events.clear(), so a test that
    // counts messages clears the events first.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const ToolEvent& event : events)
            if (event.kind == ToolEventKind::Message)
                messages.push_back(event.text);
        return messages;
    }
    // The index is not checked, so assert the number of objects first where it is in doubt.
    const protocol::PlanRecord& Record(std::size_t index) const { return document.Objects()[index].record; }

    PlanDocument document;
    UndoStack undo;
    Selection selection;
    std::vector<ToolEvent> events;
    // Members are built in the order they are declared, so the document, undo stack, selection and
    // events must stay above the context, and the context and registry above the handler.
    ToolContext context{document, undo, selection, 1.0, [this](const ToolEvent& e) { events.push_back(e); }};
    ToolRegistry registry;
    DrawingContext drawing;
    ToolHandler tools{context, registry};
};

TEST_F(OutlineToolsTest, GesturesWriteTheirRecords)
{
    struct Case {
        const char* what;
        std::string_view tool;
        int kind;                              // DrawSplineType
        // May be empty, which keeps the default parameters; the loop tests for that, since calling
        // an empty std::function throws.
        std::function<void(DrawingParameters&)> parameters;
        std::vector<Step> steps;
        std::string record;
    };
    const auto platform = [](DrawingParameters& p) {
        p.outlineBase = 0;
        p.outlineHeight = 100;
        p.colour = 0xcccccc;
    };
    // Thickness is given in mm and written in plan units, 32 / 20 = 1.6, while base and height are
    // written as given. The colour 0x0000ff comes out as 16711680, which is 0xff0000: red and blue
    // change places. The platform's grey could not show that.
    const auto pipe = [](DrawingParameters& p) {
        p.wallThickness = 32;
        p.outlineBase = 45;
        p.outlineHeight = 32;
        p.colour = 0x0000ff;
    };
    // A closed outline does not repeat its first point: five clicks give four points and closed=1.
    // The area keeps the sign of its direction. For 0,0;0,50;60,50 the cross products are 0, -3000
    // and 0, half of which is -1500, whereas the ceiling, drawn the other way round, has 8000.
    const Case cases[] = {
        {"ceiling closed on its first point", CeilingTool::ToolName, 1, {},
         {At(0, 0), At(100, 0), At(100, 80), At(0, 80), At(0, 0)},
         "name=实多义线#1&array=0,0;100,0;100,80;0,80;A&type=1&closed=1&area=8000&zpos=2600&zheight=200"},
        {"platform ended with Esc, anticlockwise", CeilingTool::ToolName, 2, platform,
         {At(0, 0), At(0, 50), At(60, 50), Esc},
         "name=实多义线#1&array=0,0;0,50;60,50;A&type=2&closed=1&area=-1500&zpos=0&zheight=100&col=13421772"},
        {"open line ended with Esc", LineTool::ToolName, 0, {}, {At(0, 0), At(50, 0), At(50, 30), Esc},
         "name=多义线#1&array=0,0;50,0;50,30;A&type=0&closed=0&thick=0.1"},
        {"line closed with C", LineTool::ToolName, 0, {}, {At(0, 0), At(50, 0), At(50, 30), C},
         "name=多义线#1&array=0,0;50,0;50,30;A&type=0&closed=1&thick=0.1"},
        {"pipe", PipeTool::ToolName, 6, pipe, {At(0, 0), At(200, 0), At(200, 100), Esc},
         "name=多义线管道#1&array=0,0;200,0;200,100;A&type=6&closed=0&zpos=45&zheight=32&thick=1.6&col=16711680"},
        {"circular ceiling", CircleTool::ToolName, 1, {}, {At(50, 40), At(80, 40)},
         "name=圆形吊顶#1&xpos=50&ypos=40&radius=30&width=60&length=60&zpos=2600&zheight=200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are emptied so that each case starts again at #1 and the undo check below sees this
        // case's steps alone.
        document.Clear();
        undo.Clear();
        drawing.parameters = {};
        drawing.parameters.wallThickness = 2;
        drawing.parameters.outlineKind = c.kind;
        // Applied last, so that a case can override the values above, as the pipe does with its
        // thickness of 32.
        if (c.parameters)
            c.parameters(drawing.parameters);
        Draw(c.tool, c.steps);
        ASSERT_EQ(document.Objects().size(), 1u);
        EXPECT_EQ(Record(0).Text(), c.record);
        EXPECT_TRUE(undo.Undo(document));  // one step
        EXPECT_TRUE(document.Objects().empty());
        EXPECT_FALSE(undo.CanUndo());
    }
}

TEST_F(OutlineToolsTest, ArcPiecesAreWrittenAsPointsOnTheArc)
{
    ASSERT_TRUE(drawing.snapper.Settings().orthogonal);  // arc points are not squared
    Draw(LineTool::ToolName, {At(0, 0), At(100, 0), A, At(150, 50), At(100, 100), L, At(0, 100), Esc});
    ASSERT_EQ(document.Objects().size(), 1u);
    const auto points = ReadPointList(Record(0).Value("array"));
    ASSERT_TRUE(points);
    // The five points clicked would be the whole list if the arc were left as corners; more than
    // six shows that it was divided.
    ASSERT_GT(points->size(), 6u);
    EXPECT_EQ(points->front(), (PlanPoint{0, 0}));
    EXPECT_EQ((*points)[1], (PlanPoint{100, 0}));
    EXPECT_EQ(points->back(), (PlanPoint{0, 100}));
    EXPECT_EQ((*points)[points->size() - 2], (PlanPoint{100, 100}));
    // The arc starts at 100,0, passes 150,50 and ends at 100,100, so its centre is 100,50 and its
    // radius 50. The distance alone would also accept the left half of that circle; x of at least
    // 100 rules it out, and one point must fall on the middle click itself.
    bool passesMiddle = false;
    for (std::size_t i = 1; i + 1 < points->size(); ++i) {
        const PlanPoint p = (*points)[i];
        EXPECT_NEAR(std::hypot(p.x - 100, p.y - 50), 50, 1e-3) << i;  // on the arc through (150, 50)
        EXPECT_GE(p.x, 100 - 1e-9);
        passesMiddle = passesMiddle || std::hypot(p.x - 150, p.y - 50) < 1e-3;
    }
    EXPECT_TRUE(passesMiddle);

    // L while the arc's end is awaited makes its point a corner.
    document.Clear();
    // These segments run aslant, 0,0 to 30,10 to 60,0, and squaring would move their ends.
    drawing.snapper.Settings().orthogonal = false;
    Draw(LineTool::ToolName, {At(0, 0), A, At(30, 10), L, At(60, 0), Esc});
    EXPECT_EQ(Record(0).Value("array"), "0,0;30,10;60,0;A");
}

TEST_F(OutlineToolsTest, OpeningsAreCutIntoTheSlabAroundThem)
{
    Ceiling();
    Draw(OpeningTool::ToolName, {At(20, 20), At(40, 20), At(40, 40), At(20, 40), C});
    // With kind 1, left by Ceiling, the circle would become a ceiling of its own instead of an
    // opening.
    drawing.parameters.outlineKind = 3;
    Draw(CircleTool::ToolName, {At(70, 40), At(80, 40)});
    // The openings are no objects of their own: they live in the slab's holestr, one point list
    // each with a $ between them.
    ASSERT_EQ(document.Objects().size(), 1u);
    const std::string holes(Record(0).Value("holestr"));
    // The circle's list starts at the click that set its radius, 70 + 10 = 80.
    ASSERT_TRUE(holes.starts_with("20,20;40,20;40,40;20,40;A$80,40;")) << holes;
    const auto circle = ReadPointList(holes.substr(holes.find('$') + 1));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->size(), 48u);
    // The shape kept beside the record must follow it, or the two would disagree about the holes.
    EXPECT_EQ(document.Objects()[0].shape.holes.size(), 2u);
    EXPECT_TRUE(undo.Undo(document));  // each opening one step
    EXPECT_EQ(Record(0).Value("holestr"), "20,20;40,20;40,40;20,40;A");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OutlineToolsTest, WhatCannotBeBuiltIsRefusedWithAMessage)
{
    const std::pair<std::string_view, std::vector<Step>> refused[] = {
        {CeilingTool::ToolName, {At(0, 0), At(100, 0), Esc}},               // two points
        {CeilingTool::ToolName, {At(0, 0), At(1, 0), At(1, 1), Esc}},       // half a square unit
        {OpeningTool::ToolName, {At(0, 0), At(20, 0), At(20, 20), Esc}},    // no slab around it
        {CircleTool::ToolName, {At(0, 0), At(0.5, 0)}},                     // too small
    };
    for (const auto& [tool, steps] : refused) {
        SCOPED_TRACE(tool);
        // Cleared for each case, so that exactly one message per refusal is counted.
        events.clear();
        Draw(tool, steps);
        EXPECT_TRUE(document.Objects().empty());
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_FALSE(undo.CanUndo());
    }
    // An opening half outside its ceiling cuts nothing.
    Ceiling();
    events.clear();
    // The slab ends at x = 100 and the opening reaches 120. The ceiling stays as it was and the
    // refusal gives one message.
    Draw(OpeningTool::ToolName, {At(90, 10), At(120, 10), At(120, 30), Esc});
    EXPECT_FALSE(Record(0).Has("holestr"));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(OutlineToolsTest, DialogEditsChangeOnlyWhatTheyName)
{
    Draw(LineTool::ToolName, {At(0, 0), At(100, 0), At(100, 80), Esc});
    const ObjectId line = document.Objects()[0].id;
    std::string message;
    // The vertex index counts from 0, false picks y, and the value is in mm: 1000 / 20 = 50.
    EXPECT_TRUE(SetOutlineVertex(document, undo, line, 2, false, 1000, message));  // y of the third, mm
    EXPECT_EQ(Record(0).Value("array"), "0,0;100,0;100,50;A");
    EXPECT_TRUE(SetOutlineClosed(document, undo, line, true, message));
    EXPECT_EQ(Record(0).Value("closed"), "1");
    EXPECT_TRUE(ToggleArrow(document, undo, line));
    EXPECT_EQ(Record(0).Value("arrow"), "1");
    // The dialog's kind numbers are not the record's type: 2 here is written as type=1. The new
    // kind also adds the area, 100 * 50 / 2 = 2500, and the heights.
    EXPECT_TRUE(SetOutlineKind(document, undo, line, 2, message));  // 吊顶藻井: a ceiling
    EXPECT_EQ(Record(0).Text(),
              "name=多义线#1&array=0,0;100,0;100,50;A&type=1&closed=1&thick=0.1&arrow=1&area=2500&zpos=2600&zheight=200");
    EXPECT_FALSE(SetOutlineVertex(document, undo, line, 2, false, 0, message));  // would be no area
    EXPECT_FALSE(message.empty());
    // The outline has three vertices, so index 7 is refused.
    EXPECT_FALSE(SetOutlineVertex(document, undo, line, 7, true, 0, message));
    EXPECT_FALSE(SetOutlineClosed(document, undo, line, false, message));  // a ceiling stays closed

    // Sections: set, refused when a size is no number, taken off.
    EXPECT_TRUE(SetSection(document, undo, line, "sectfile=C:\\sects\\a.xml&sectw=80&secth=60&light=1", message));
    EXPECT_TRUE(Record(0).Text().ends_with("&sectfile=C:\\sects\\a.xml&sectw=80&secth=60&light=1"));
    EXPECT_FALSE(SetSection(document, undo, line, "sectfile=b.xml&sectw=abc&secth=60", message));
    // A refused section is dropped as a whole: the valid file name beside the bad width is not
    // taken over either.
    EXPECT_EQ(Record(0).Value("sectfile"), "C:\\sects\\a.xml");
    // An empty file name takes off the whole section, light included, not just the file key.
    EXPECT_TRUE(SetSection(document, undo, line, "sectfile=", message));
    EXPECT_FALSE(Record(0).Has("sectfile"));
    EXPECT_FALSE(Record(0).Has("light"));

    // Kind 3: the outline becomes an opening of the ceiling around it, in one step.
    Ceiling();
    // Two ceilings stand here now, the triangle edited above and the new rectangle. The triangle's
    // slanted edge is y = x / 2, so 10,10 lies outside it and only the rectangle can take the
    // opening. It is also the last object once the outline is gone.
    Draw(LineTool::ToolName, {At(10, 10), At(30, 10), At(30, 30), C});
    const std::size_t before = document.Objects().size();
    const ObjectId inner = document.Objects().back().id;
    EXPECT_FALSE(SetOutlineKind(document, undo, inner, 4, message));  // no platform around it
    EXPECT_TRUE(SetOutlineKind(document, undo, inner, 3, message));
    EXPECT_EQ(document.Objects().size(), before - 1);
    EXPECT_EQ(document.Objects().back().record.Value("holestr"), "10,10;30,10;30,30;A");
    // One undo must bring back the outline; two separate steps would leave the count one short.
    EXPECT_TRUE(undo.Undo(document));
    EXPECT_EQ(document.Objects().size(), before);
}

}  // namespace
