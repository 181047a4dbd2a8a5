// Doors and windows in walls: an element named as one is placed on the nearest straight wall's
// centre line, turned to the side the pointer is on, and kept inside the wall; its wall's hole
// text lists it in mm from the centre line's and each face's middle (the sample flat's own hole
// texts agree); dragged across the wall it turns round, dragged away it leaves the list. The door
// and window dialog's record and answer round-trip, one undo step each.
#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/PlanText.h"
#include "planmovie/model/WallOpenings.h"
#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlacePartTool.h"
#include "planmovie/tools/SelectTool.h"
#include "planmovie/tools/ToolHandler.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using namespace planmovie;

// A wall along +x, 6 units thick: face 2 (its room face) at y = 3, face 1 at y = -3, face 1
// starting 6 units earlier as a mitred corner leaves it, so that its centre line runs from
// x = -3 to 200 (middle 98.5) and the faces' middles are at 100 and 97.
const std::string Wall = "name=自由墙#1&pl1x=-6&pl1y=-3&pr1x=200&pr1y=-3&pl2x=0&pl2y=3&pr2x=200&pr2y=3&xpos=100"
                         "&ypos=0&rot=0&width=200&length=6&zheight=2800&zpos=0!";
const std::string Door = "name1=木门&width1=45&length1=10&zheight1=2100&file1=C:\\prog\\elements\\buildings\\木门\\木门"
                         "&xpos1=0&ypos1=0&rot1=0&zpos1=0";

class WallOpeningsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterDrawingTools(registry, drawing);
        std::string error;
        ASSERT_TRUE(document.Load(Wall, error)) << error;
    }
    const PlanObject& At(std::size_t index) const { return document.Objects()[index]; }
    std::string Value(std::size_t index, std::string_view key) const { return std::string(At(index).record.Value(key)); }
    void PlaceDoor(PlanPoint at)
    {
        std::string message;
        drawing.part = ReadPartRecord(Door, message);
        ASSERT_TRUE(drawing.part) << message;
        ASSERT_TRUE(tools.Choose(PlacePartTool::ToolName));
        tools.Move({at});
        tools.Press({at});
        tools.ReleaseTool();
    }
    void Drag(PlanPoint from, PlanPoint to)
    {
        tools.Press({from});
        tools.Move({to});
        tools.Release({to});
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

TEST_F(WallOpeningsTest, DoorKeepsToItsWallAndTheWallListsIt)
{
    PlaceDoor({60, 8});
    ASSERT_EQ(document.Objects().size(), 2u);
    EXPECT_EQ(At(1).record.Text(), "name=木门#1&file=C:\\prog\\elements\\buildings\\木门\\木门&xpos=60&ypos=0&width=45"
                                   "&length=6&zheight=2100&zpos=0&rot=0");
    EXPECT_EQ(Value(0, "holedata"), "height=2100,width=900,xpos=-770,inx=-800,outx=-740,zpos=0,qv2dname=木门#1");
    EXPECT_EQ(events.back().kind, ToolEventKind::PartPlaced);
    EXPECT_EQ(events.back().id, At(1).id);

    struct Step {
        const char* what;
        PlanPoint from, to;
        std::string xpos, ypos, rot, holes;
    };
    const Step steps[] = {
        {"across the wall it turns round", {60, 1}, {80, -9}, "80", "0", "180",
         "height=2100,width=900,xpos=-370,inx=-400,outx=-340,zpos=0,qv2dname=木门#1"},
        {"near the wall's end it stays inside", {80, 1}, {5, -2}, "19.5", "0", "180",
         "height=2100,width=900,xpos=-1580,inx=-1610,outx=-1550,zpos=0,qv2dname=木门#1"},
        {"far from the wall it leaves the list", {19.5, 1}, {19.5, 101}, "19.5", "100", "180", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string before = document.Text();
        Drag(step.from, step.to);
        EXPECT_EQ(Value(1, "xpos"), step.xpos);
        EXPECT_EQ(Value(1, "ypos"), step.ypos);
        EXPECT_EQ(Value(1, "rot"), step.rot);
        EXPECT_EQ(Value(0, "holedata"), step.holes);
        EXPECT_EQ(At(0).record.Has("holedata"), !step.holes.empty());
        // One step each, the wall's list with it.
        ASSERT_TRUE(undo.Undo(document));
        EXPECT_EQ(document.Text(), before);
        ASSERT_TRUE(undo.Redo(document));
    }
}

TEST_F(WallOpeningsTest, HoleTextsAgreeWithTheSampleFlat)
{
    std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    ASSERT_TRUE(document.Load(text.str(), error)) << error;
    int walls = 0;
    for (const PlanObject& wall : document.Objects()) {
        if (!wall.record.Has("holedata"))
            continue;
        ++walls;
        SCOPED_TRACE(std::string(wall.PlanName()));
        // The sample writes xpos 0 throughout; every other pair must come out the same.
        const auto withoutXpos = [](std::string_view holes) {
            std::string out;
            std::size_t at = 0;
            while (at <= holes.size()) {
                std::size_t end = holes.find_first_of(",;", at);
                if (end == std::string_view::npos)
                    end = holes.size();
                const std::string_view pair = holes.substr(at, end - at);
                if (!pair.starts_with("xpos="))
                    out += std::string(pair) + (end < holes.size() ? std::string(1, holes[end]) : "");
                at = end + 1;
            }
            return out;
        };
        EXPECT_EQ(withoutXpos(WallHoleText(document, wall)), withoutXpos(wall.record.Value("holedata")));
    }
    EXPECT_EQ(walls, 4);
}

TEST_F(WallOpeningsTest, IndexedHostsAgreeWithTheScanOfEveryWall)
{
    std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    ASSERT_TRUE(document.Load(text.str(), error)) << error;
    const OpeningHosts hosts(document);
    int hosted = 0;
    for (const PlanObject& object : document.Objects()) {
        SCOPED_TRACE(std::string(object.PlanName()));
        EXPECT_EQ(hosts.HostWall(object), HostWall(document, object));
        hosted += HostWall(document, object) ? 1 : 0;
    }
    EXPECT_GT(hosted, 0);
}

TEST_F(WallOpeningsTest, DialogRecordAndAnswersRoundTrip)
{
    PlaceDoor({60, 8});
    const PlanObject& door = At(1);
    EXPECT_EQ(OpeningDialogRecord(document, door), "target=木门#1&width=900&height=2100&zpos=0&hasbt=0&btheight=20"
                                                   "&hasframe=0&framewidth=100&disleft=810&disright=2350");
    struct Case {
        const char* what;
        std::string answer;
        bool applied;
        std::string xpos, width, zheight, btheight, framewidth;
    };
    const Case cases[] = {
        {"width changed: no target, a sill, a casing and 200 mm further from the left", "width=1000&height=2000&zpos=0"
         "&hasbt=1&btheight=20&hasframe=1&framewidth=60&disleft=200", true, "70", "50", "2000", "20", "60"},
        {"the right end 200 mm nearer", "target=木门#1&height=2100&zpos=0&hasbt=0&hasframe=0&disright=-200", true, "70",
         "45", "2100", "", ""},
        {"a distance beyond the wall's end keeps it inside", "target=木门#1&height=2100&zpos=0&hasbt=0&hasframe=0"
         "&disleft=-9000", true, "19.5", "45", "2100", "", ""},
        {"a width that is not a number", "width=9x9&height=2100&zpos=0&hasbt=0&hasframe=0", false, "60", "45", "2100",
         "", ""},
        {"a width of nothing", "width=0&height=2100&zpos=0&hasbt=0&hasframe=0", false, "60", "45", "2100", "", ""},
        {"a huge height", "target=木门#1&height=1e300&zpos=0&hasbt=0&hasframe=0", false, "60", "45", "2100", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = document.Text();
        std::string message;
        EXPECT_EQ(ApplyOpeningAnswer(document, undo, door.id, c.answer, message), c.applied) << message;
        const PlanObject& now = *document.Find(door.id);
        EXPECT_EQ(now.record.Value("xpos"), c.xpos);
        EXPECT_EQ(now.record.Value("width"), c.width);
        EXPECT_EQ(now.record.Value("zheight"), c.zheight);
        EXPECT_EQ(now.record.Value("btheight"), c.btheight);
        EXPECT_EQ(now.record.Value("framewidth"), c.framewidth);
        if (!c.applied) {
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(document.Text(), before);
            continue;
        }
        // The wall follows; one undo step brings back both.
        EXPECT_EQ(Value(0, "holedata"), WallHoleText(document, At(0)));
        ASSERT_TRUE(undo.Undo(document));
        EXPECT_EQ(document.Text(), before);
    }
}

TEST_F(WallOpeningsTest, ADeletedWallTakesItsOpeningsInOneUndoStep)
{
    PlaceDoor({60, 8});
    PlaceDoor({60, 80});  // too far from the wall: stands on its own
    ASSERT_EQ(document.Objects().size(), 3u);
    ASSERT_TRUE(HostWall(document, At(1)));
    ASSERT_FALSE(HostWall(document, At(2)));
    const std::string before = document.Text();

    DeleteObjects(document, undo, {At(0).id});
    ASSERT_EQ(document.Objects().size(), 1u);
    EXPECT_EQ(At(0).Name(), "木门#2");
    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(document.Text(), before);

    // A door alone goes alone, and its wall forgets it.
    DeleteObjects(document, undo, {At(1).id});
    ASSERT_EQ(document.Objects().size(), 2u);
    EXPECT_EQ(Value(0, "holedata"), "");
}

// Rows of straight walls with a door in each, `cells` of both: 2 objects a cell.
std::string RowsOfDoors(int cells)
{
    std::string text;
    for (int i = 0; i < cells; ++i) {
        const int x = (i % 50) * 300;
        const int y = (i / 50) * 200;
        const auto n = [](double v) { return platform::text::FormatGeneral(v); };
        text += "name=自由墙#" + n(i + 1) + "&pl1x=" + n(x - 6) + "&pl1y=" + n(y - 3) + "&pr1x=" + n(x + 200)
                + "&pr1y=" + n(y - 3) + "&pl2x=" + n(x) + "&pl2y=" + n(y + 3) + "&pr2x=" + n(x + 200) + "&pr2y="
                + n(y + 3) + "&xpos=" + n(x + 100) + "&ypos=" + n(y) + "&rot=0&width=200&length=6&zheight=2800&zpos=0!";
        text += "name=木门#" + n(i + 1) + "&file=C:\\prog\\elements\\buildings\\木门\\木门&xpos=" + n(x + 60)
                + "&ypos=" + n(y) + "&width=45&length=6&zheight=2100&zpos=0&rot=0!";
    }
    return text;
}

// Finding the walls of a plan's openings grows with the plan, not with its square: the walls
// are indexed once per edit, not scanned for every opening.
TEST(WallOpeningsScale, HostsAreLookedUpNotScannedFor)
{
    std::size_t work[2] = {};
    const int sizes[] = {750, 3000};  // 1,500 and 6,000 objects
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(sizes[k]);
        PlanDocument document;
        UndoStack undo;
        std::string error;
        ASSERT_TRUE(document.Load(RowsOfDoors(sizes[k]), error)) << error;
        const std::size_t before = OpeningHosts::WallTests();
        {
            PlanEdit edit(document, undo);
            RefreshWallHoles(document, edit, {});
            ASSERT_TRUE(edit.Commit());
        }
        std::vector<ObjectId> doors;
        for (const PlanObject& object : document.Objects())
            if (IsOpening(object))
                doors.push_back(object.id);
        const std::vector<ObjectId> copies = CopyObjects(document, undo, doors, {0, 0});
        DeleteObjects(document, undo, {document.Objects()[0].id});
        work[k] = OpeningHosts::WallTests() - before;

        // Every wall lists its door and the copy set beside it; the deleted wall took its door.
        EXPECT_EQ(copies.size(), doors.size());
        EXPECT_EQ(document.Objects().size(), 3u * static_cast<std::size_t>(sizes[k]) - 3);
        EXPECT_NE(document.Objects()[0].record.Value("holedata").find("qv2dname=木门#"), std::string_view::npos);
    }
    std::printf("walls tested: %zu for 1,500 objects, %zu for 6,000\n", work[0], work[1]);
    EXPECT_LE(work[1], work[0] * 6);  // four times the plan; a scan would be sixteen
}

}  // namespace
