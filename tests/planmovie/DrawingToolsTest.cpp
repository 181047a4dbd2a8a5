// Drawing tools driven by gestures in plan coordinates give the expected plan records: a chain
// closed with C joins every corner with mitred faces, the room side inside whichever way it was
// drawn; the enclosed region becomes a floor; typed pieces, splits, offsets and the three kinds of
// dimension; each gesture is one undo step, and what cannot be built says why and adds nothing.
#include "planmovie/model/PlanDimensions.h"
#include "planmovie/model/PlanWall.h"
#include "planmovie/model/WallEdits.h"
#include "planmovie/tools/ArcWallTool.h"
#include "planmovie/tools/DimensionTools.h"
#include "planmovie/tools/FloorTools.h"
#include "planmovie/tools/ToolHandler.h"
#include "planmovie/tools/WallChainTool.h"
#include "planmovie/tools/WallSplitTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace planmovie;

class DrawingToolsTest : public testing::Test {
protected:
    void SetUp() override { RegisterDrawingTools(registry, drawing); }

    void Click(PlanPoint at)
    {
        tools.Press({at});
        tools.Release({at});
    }
    void Chain(std::initializer_list<PlanPoint> points)
    {
        ASSERT_TRUE(tools.Choose(WallChainTool::ToolName));
        for (const PlanPoint& p : points)
            Click(p);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const PlanObject& object : document.Objects())
            texts.emplace_back(object.record.Text());
        return texts;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const ToolEvent& event : events)
            if (event.kind == ToolEventKind::Message)
                messages.push_back(event.text);
        return messages;
    }
    const protocol::PlanRecord& Record(std::size_t index) const { return document.Objects()[index].record; }
    std::string Faces(std::size_t index) const
    {
        const protocol::PlanRecord& r = Record(index);
        std::string text;
        for (const char* key : {"pl1x", "pl1y", "pr1x", "pr1y", "pl2x", "pl2y", "pr2x", "pr2y"})
            text.append(r.Value(key)).append(" ");
        return text;
    }

    PlanDocument document;
    UndoStack undo;
    Selection selection;
    std::vector<ToolEvent> events;
    ToolContext context{document, undo, selection, 1.0, [this](const ToolEvent& e) { events.push_back(e); }};
    ToolRegistry registry;
    DrawingContext drawing;
    ToolHandler tools{context, registry};
};

TEST_F(DrawingToolsTest, ClosedChainJoinsEveryCornerWithTheRoomInside)
{
    Chain({{0, 0}, {250, 0}, {250, 200}, {0, 200}});
    tools.Close();
    ASSERT_EQ(document.Objects().size(), 4u);
    EXPECT_EQ(Record(0).Text(),
              "name=自由墙#1&pl1x=-3&pl1y=-3&pr1x=253&pr1y=-3&pl2x=3&pl2y=3&pr2x=247&pr2y=3&xpos=125&ypos=0&rot=0"
              "&width=250&length=6&zheight=2800&zpos=0&joinl=自由墙#4&joinr=自由墙#2&xl=1&xr=1");
    // Each wall's room face (face 2) runs between the room's corners, its other face outside.
    const std::string faces[] = {"-3 -3 253 -3 3 3 247 3 ", "253 -3 253 203 247 3 247 197 ",
                                 "253 203 -3 203 247 197 3 197 ", "-3 203 -3 -3 3 197 3 3 "};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Faces(i), faces[i]);
        EXPECT_EQ(Record(i).Value("xl"), "1");
        EXPECT_EQ(Record(i).Value("xr"), "1");
    }
    EXPECT_EQ(tools.ActiveName(), WallChainTool::ToolName);  // C keeps the tool for the next chain

    // Drawn the other way round, the same walls.
    document.Clear();
    Chain({{0, 0}, {0, 200}, {250, 200}, {250, 0}, {0, 0}});  // a click on the first point closes too
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Faces(i), faces[(i + 1) % 4]) << i;  // turned round: it starts with the right wall

    // One chain, one step.
    document.Clear();
    undo.Clear();
    Chain({{0, 0}, {250, 0}, {250, 200}});
    tools.Escape();
    EXPECT_EQ(document.Objects().size(), 2u);
    EXPECT_EQ(events.back().kind, ToolEventKind::LineEnded);
    EXPECT_EQ(Record(0).Value("xl"), "");  // the chain's free ends keep their end pieces
    EXPECT_EQ(Record(1).Value("xr"), "");
    EXPECT_TRUE(undo.Undo(document));
    EXPECT_TRUE(document.Objects().empty());
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(DrawingToolsTest, DrawnSideKeepsTheClickedLineOnThatFace)
{
    struct Case {
        DrawSide side;
        const char* topWall;  // faces of the first wall
    };
    const Case cases[] = {
        {DrawSide::Right, "-6 -6 256 -6 0 0 250 0 "},
        {DrawSide::Centre, "-3 -3 253 -3 3 3 247 3 "},
        {DrawSide::Left, "0 0 250 0 6 6 244 6 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        document.Clear();
        drawing.parameters.drawSide = c.side;
        Chain({{0, 0}, {250, 0}, {250, 200}, {0, 200}});
        tools.Close();
        EXPECT_EQ(Faces(0), c.topWall);
        EXPECT_EQ(Record(0).Value("drawside"), c.side == DrawSide::Centre ? "" : c.side == DrawSide::Right ? "-1" : "1");
    }
}

TEST_F(DrawingToolsTest, AutoFloorFillsTheRegionTheWallsClose)
{
    Chain({{0, 0}, {250, 0}, {250, 200}, {0, 200}});
    tools.Close();
    drawing.parameters.colour = 0;  // the walls' black line colour is no floor colour
    ASSERT_TRUE(tools.Choose(AutoFloorTool::ToolName));
    Click({300, 100});  // outside every room
    EXPECT_EQ(Messages(), std::vector<std::string>{"点击处没有墙体围合的区域。"});
    Click({125, 100});
    ASSERT_EQ(document.Objects().size(), 6u);
    EXPECT_EQ(Record(4).Text(), "name=地面#1&array=3,3;247,3;247,197;3,197;A&area=47336&zpos=0&topzpos=2800&rname=");
    EXPECT_EQ(Record(5).Text(), "RoomSumArea=18.9344");
    EXPECT_EQ(events.back().kind, ToolEventKind::FloorAdded);
    EXPECT_EQ(events.back().id, document.Objects()[4].id);

    // A wall across the room splits the region: the new floor takes the half clicked from the
    // room's floor, which keeps the other half short of the wall; a floor made in that half too
    // leaves nothing of it, and the total counts each spot once.
    Chain({{125, 0}, {125, 200}});
    tools.Escape();
    ASSERT_TRUE(tools.Choose(AutoFloorTool::ToolName));
    const ObjectId whole = document.Objects()[4].id;
    Click({200, 100});
    EXPECT_EQ(document.Objects().back().record.Value("array"), "128,3;247,3;247,197;128,197;A");
    ASSERT_TRUE(document.Find(whole));
    EXPECT_EQ(document.Find(whole)->record.Value("area"), "23086");
    EXPECT_EQ(document.Find(whole)->shape.bounds.right, 122);
    EXPECT_EQ(Record(5).Value("RoomSumArea"), "18.4688");
    Click({60, 100});
    EXPECT_FALSE(document.Find(whole));
    std::vector<std::string> floors;
    for (const PlanObject& object : document.Objects())
        if (object.kind == PlanKind::Room)
            floors.emplace_back(object.record.Value("area"));
    EXPECT_EQ(floors, (std::vector<std::string>{"23086", "23086"}));
    // One undo brings the half back.
    ASSERT_TRUE(undo.Undo(document));
    ASSERT_TRUE(document.Find(whole));
    EXPECT_EQ(document.Find(whole)->record.Value("area"), "23086");
}

TEST_F(DrawingToolsTest, TypedPiecesDrawFromTheLastPoint)
{
    drawing.snapper.Settings().orthogonal = false;
    ASSERT_TRUE(tools.Choose(WallChainTool::ToolName));
    EXPECT_FALSE(tools.Active().TypedSegment(5000, 0));  // no start yet
    Click({0, 0});
    EXPECT_TRUE(tools.Active().TypedSegment(5000, 0));
    EXPECT_TRUE(tools.Active().TypedSegment(4000, 90, 240.0));  // and thicker from here on
    tools.Move({{150, 300}});
    EXPECT_NEAR(*tools.Active().SegmentAngle(), 135, 1e-9);
    EXPECT_TRUE(tools.Active().TypedSegment(5, 180));  // 5 mm: refused, said why
    EXPECT_EQ(Messages(), std::vector<std::string>{"墙体长度不能小于10毫米。"});
    tools.Escape();
    ASSERT_EQ(document.Objects().size(), 2u);
    EXPECT_EQ(Record(0).Value("width"), "250");
    EXPECT_EQ(Record(1).Value("xpos"), "250");
    EXPECT_EQ(Record(1).Value("width"), "200");
    EXPECT_EQ(Record(1).Value("length"), "12");

    ASSERT_TRUE(tools.Choose(FloorTool::ToolName));
    Click({0, 0});
    for (const auto& [length, angle] : {std::pair{5000.0, 0.0}, {4000.0, 90.0}, {5000.0, 180.0}})
        EXPECT_TRUE(tools.Active().TypedSegment(length, angle));
    tools.Escape();
    EXPECT_EQ(document.Objects()[2].record.Value("array"), "0,0;250,0;250,200;0,200;A");
}

TEST_F(DrawingToolsTest, SplitAndOffsetKeepTheWallsJoined)
{
    Chain({{0, 0}, {250, 0}, {250, 200}, {0, 200}});
    tools.Close();
    const ObjectId top = document.Objects()[0].id;
    const ObjectId right = document.Objects()[1].id;
    ASSERT_TRUE(tools.Choose(WallSplitTool::ToolName));
    Click({100, 1});
    ASSERT_EQ(document.Objects().size(), 5u);
    EXPECT_EQ(Record(0).Value("width"), "100");
    EXPECT_EQ(Record(0).Value("joinr"), "自由墙#5");
    EXPECT_EQ(Record(4).Value("joinl"), "自由墙#1");
    EXPECT_EQ(Record(4).Value("joinr"), "自由墙#2");
    EXPECT_EQ(Record(1).Value("joinl"), "自由墙#5");
    // At the cut the two pieces meet square, with no end piece between them.
    EXPECT_EQ(Faces(0), "-3 -3 100 -3 3 3 100 3 ");
    EXPECT_EQ(Faces(4), "100 -3 253 -3 100 3 247 3 ");
    EXPECT_EQ(Record(0).Value("xr"), "1");
    Click({2, 100});  // the left wall, halfway
    ASSERT_EQ(document.Objects().size(), 6u);
    Click({251, 1});
    EXPECT_EQ(Messages(), std::vector<std::string>{"拆分点离墙的端点不足10毫米。"});

    // The right wall moved 10 units out; its joined walls stretch to it.
    undo.Clear();
    PlanEdit edit(document, undo);
    std::string message;
    ASSERT_TRUE(OffsetWall(document, edit, right, -10, message)) << message;
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(Record(1).Value("xpos"), "260");
    EXPECT_EQ(Record(4).Value("pr1x"), "263");  // the top piece next to it
    EXPECT_EQ(Record(2).Value("pl2x"), "257");  // the bottom wall's room face
    EXPECT_EQ(document.Find(top)->record.Value("width"), "100");  // beyond the joined walls nothing moves
    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(Record(1).Value("xpos"), "250");
}

TEST_F(DrawingToolsTest, ThreeKindsOfDimension)
{
    ASSERT_TRUE(tools.Choose(DimensionTool::ToolName));
    Click({0, 0});
    Click({250, 0});
    Click({125, -20});
    ASSERT_EQ(document.Objects().size(), 1u);
    EXPECT_EQ(Record(0).Text(), "name=尺寸标注#1&array=0,0;250,0;A&dimoff=20");
    document.Clear();

    Chain({{0, 0}, {250, 0}, {250, 200}, {0, 200}});
    tools.Close();
    ASSERT_TRUE(tools.Choose(AutoFloorTool::ToolName));
    Click({125, 100});
    const ObjectId floor = document.Objects()[4].id;
    const std::size_t before = document.Objects().size();
    {
        PlanEdit edit(document, undo);
        EXPECT_EQ(AddRoomDimensions(document, edit, {floor}), 4);
        ASSERT_TRUE(edit.Commit());
    }
    EXPECT_EQ(document.Objects()[before].record.Text(), "name=尺寸标注#1&array=3,3;247,3;A&dimoff=-15");

    ASSERT_TRUE(tools.Choose(WallDimensionTool::ToolName));
    Click({125, -50});
    EXPECT_EQ(events.back().kind, ToolEventKind::AskSide);
    EXPECT_EQ(events.back().code, static_cast<int>(DimensionSide::Above));
    Click({-50, 100});
    EXPECT_EQ(events.back().code, static_cast<int>(DimensionSide::Left));
    struct Case {
        DimensionSide side;
        WallMeasure measure;
        const char* record;
    };
    const Case cases[] = {
        {DimensionSide::Above, WallMeasure::RoomFaces, "name=尺寸标注#5&array=3,-3;247,-3;A&dimoff=30"},
        {DimensionSide::Below, WallMeasure::Axes, "name=尺寸标注#6&array=0,203;250,203;A&dimoff=-30"},
        {DimensionSide::Left, WallMeasure::Axes, "name=尺寸标注#7&array=-3,0;-3,200;A&dimoff=-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        PlanEdit edit(document, undo);
        std::string message;
        ASSERT_TRUE(AddWallDimensions(document, edit, c.side, c.measure, message));
        ASSERT_TRUE(edit.Commit());
        EXPECT_EQ(document.Objects().back().record.Text(), c.record);
    }
}

TEST_F(DrawingToolsTest, SnappingPrefersEndsThenCentresThenEdgesThenTheGrid)
{
    Chain({{0, 0}, {200, 0}});
    tools.Escape();
    SnapSettings& settings = drawing.snapper.Settings();
    settings.orthogonal = false;
    struct Case {
        const char* what;
        PlanPoint raw;
        std::optional<PlanPoint> anchor;
        std::function<void(SnapSettings&)> change;
        PlanPoint expected;
        SnapKind kind;
    };
    const auto none = [](SnapSettings&) {};
    const Case cases[] = {
        {"end of the centre line", {196, 2}, {}, none, {200, 0}, SnapKind::End},
        {"centre", {104, 4}, {}, none, {100, 0}, SnapKind::Centre},
        {"edge", {63, 4}, {}, none, {63, 0}, SnapKind::Edge},
        {"grid beyond the catch distance", {63, 24}, {}, none, {60, 20}, SnapKind::Grid},
        {"no end snapping: the edge", {196, 2}, {}, [](SnapSettings& s) { s.end = false; }, {196, 0}, SnapKind::Edge},
        {"a wider catch", {63, 24}, {}, [](SnapSettings& s) { s.distance = 30; }, {63, 0}, SnapKind::Edge},
        {"orthogonal to the anchor", {147, 38}, PlanPoint{50, 50}, [](SnapSettings& s) { s.orthogonal = true; },
         {150, 50}, SnapKind::Orthogonal},
        {"the grid left of and above the origin", {-13, -24}, {}, none, {-10, -20}, SnapKind::Grid},
        {"outside the grid", {-1013, 24}, {}, none, {-1013, 24}, SnapKind::None},
        // Squared, a caught end or centre gives only its place along the line: the wall stays square.
        {"orthogonal, an end near", {198, 3}, PlanPoint{196, 60}, [](SnapSettings& s) { s.orthogonal = true; },
         {196, 0}, SnapKind::End},
        {"orthogonal, a centre near", {103, 38}, PlanPoint{50, 40}, [](SnapSettings& s) { s.orthogonal = true; s.distance = 40; },
         {100, 40}, SnapKind::Centre},
        {"orthogonal, aligned along the line only", {203, 57}, PlanPoint{150, 60},
         [](SnapSettings& s) { s.orthogonal = true; s.objects = true; s.grid = false; }, {200, 60}, SnapKind::Aligned},
        {"aligned with an end", {203, 57}, {}, [](SnapSettings& s) { s.objects = true; s.grid = false; },
         {200, 57}, SnapKind::Aligned},
        {"snapping off", {196, 2}, {}, [](SnapSettings& s) { s.enabled = false; }, {196, 2}, SnapKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnapSettings saved = settings;
        c.change(settings);
        const SnapResult result = drawing.snapper.Snap(document, c.raw, c.anchor);
        settings = saved;
        EXPECT_NEAR(result.point.x, c.expected.x, 1e-9);
        EXPECT_NEAR(result.point.y, c.expected.y, 1e-9);
        EXPECT_EQ(result.kind, c.kind);
    }
}

TEST_F(DrawingToolsTest, ArcWallsArePolylineWallsJoinedToTheirChain)
{
    ASSERT_TRUE(tools.Choose(ArcWallTool::ToolName));
    for (const PlanPoint p : {PlanPoint{0, 0}, PlanPoint{50, 50}, PlanPoint{100, 0}})
        Click(p);
    tools.Close();  // a straight wall back to the first point
    ASSERT_EQ(document.Objects().size(), 2u);
    const PlanObject& arc = document.Objects()[0];
    EXPECT_EQ(arc.Name(), "多义墙#1");
    EXPECT_EQ(arc.record.Value("joinl"), "自由墙#1");
    EXPECT_EQ(arc.record.Value("joinr"), "自由墙#1");
    EXPECT_EQ(Record(1).Value("xl"), "1");
    EXPECT_EQ(Record(1).Value("xr"), "1");
    const auto right = ReadPointList(arc.record.Value("Larray"));
    const auto left = ReadPointList(arc.record.Value("Rarray"));
    ASSERT_TRUE(right && left);
    EXPECT_EQ(right->size(), 19u);  // 180 degrees in pieces of 10
    EXPECT_EQ(left->size(), 19u);
    // The room face runs inside the arc, towards its centre (50, 0).
    EXPECT_NEAR(std::hypot((*right)[9].x - 50, (*right)[9].y), 47, 1e-6);
    EXPECT_NEAR(std::hypot((*left)[9].x - 50, (*left)[9].y), 53, 1e-6);
    const auto wall = ReadWall(arc);
    ASSERT_TRUE(wall && wall->Arc());
    EXPECT_NEAR(wall->middle->x, 50, 1e-6);
    EXPECT_NEAR(wall->middle->y, 50, 1e-6);
    EXPECT_NEAR(wall->Length(), 50 * std::numbers::pi, 1e-6);
}

}  // namespace
