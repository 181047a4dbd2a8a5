// The house file read into the house records: every object kind, the values absent attributes
// give, the opening texts of the walls, and files that are refused without touching anything.
#include "lib3d/formats/HouseXml.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/formats/house/HouseFixture.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

// The tests load files into one house record and check the values, the messages, and that a
// refused file leaves the record of the last good load in place.
class HouseXmlReader : public testing::Test {
protected:
    std::string Write(std::string_view subPath, std::string_view text)
    {
        // The fixture declares GB2312, so the bytes must match it; names such as 墙1 come back only
        // if both the writing here and the reading convert properly.
        program.WriteGbkText(subPath, text);
        return program.Path().string() + std::string(subPath);
    }

    tests::support::TempProgramFolder program;
    // LoadHouseObjects isn't handed this object, yet its messages are recorded here.
    platform::ui::ScriptedUi ui;
    HouseFile house;
};

TEST_F(HouseXmlReader, FixtureGivesEveryRecord)
{
    ASSERT_EQ(LoadHouseObjects(house, Write("\\house.xml", test::HouseFixtureText())), 1);
    const HouseModel& m = house.model;
    EXPECT_EQ(m.wallLight, 150);
    ASSERT_EQ(m.walls.size(), 2u);
    ASSERT_EQ(m.floors.size(), 2u);
    ASSERT_EQ(m.doors.size(), 3u);  // "bad" has no `door` child
    ASSERT_EQ(m.windows.size(), 1u);
    ASSERT_EQ(m.balconies.size(), 2u);
    ASSERT_EQ(m.models.size(), 1u);

    const HouseWall& wall = m.walls[0];
    EXPECT_EQ(wall.placement.Id, "w1");
    EXPECT_EQ(wall.placement.ObjectName, "墙1");
    // The file says "Wall", so the class name is brought to small letters.
    EXPECT_EQ(wall.placement.ClassName, "wall");
    EXPECT_EQ(wall.thickness, 240);
    EXPECT_EQ(wall.linewidth, 0);  // absent: 0, not the construction value
    EXPECT_EQ(wall.sharewall, 2);
    EXPECT_EQ(wall.linecolor, (RgbColour{1, 2, 3}));
    EXPECT_EQ(wall.fillcolor, (RgbColour{255, 255, 255}));
    // The light is given once on objects and copied into each wall.
    EXPECT_EQ(wall.wallLight, 150);
    EXPECT_EQ(wall.shape.vertexCount, 4);
    ASSERT_EQ(wall.lines.size(), 2u);  // the item without a curve is left out
    EXPECT_EQ(wall.lines[0].data3D, "smaterial=face1");
    EXPECT_EQ(wall.lines[0].skirtboard.isExist, 1);
    EXPECT_EQ(wall.lines[0].skirtboard.height, 100);
    // visible is missing on the second item and reads as 0, so a face has to state that it is
    // visible.
    EXPECT_EQ(wall.lines[1].visible, 0);
    EXPECT_EQ(wall.lines[1].lineindex, 2);
    EXPECT_EQ(wall.lines[1].waistline.elev, 900);
    // The curve was given with two numbers per point; the missing z becomes 0.
    EXPECT_EQ(wall.lines[1].curve.points, (std::vector<Vec3d>{{0, 120, 0}, {4000, 120, 0}}));
    // The angle is in radians and comes from the end points: the wall runs straight along y, so it
    // is a quarter turn.
    EXPECT_DOUBLE_EQ(m.walls[1].placement.RotationZ, std::atan2(1000.0, 0.0));

    // inx is the middle of the hole along the face less the middle of the wall at 2000. For d1
    // that is (550 + 1450) / 2 - 2000 = -1000, for d2 3350 - 2000 = 1350. zpos is the rounded
    // elevation, so 900.4 gives 900 and 900.5 gives 901. Doors come first, then windows, then
    // balconies.
    EXPECT_EQ(wall.openings,
              "holeobj=d1,width=900,height=2000,xpos=0,ypos=0,zpos=0,inx=-1000,outx=-1000;"
              "holeobj=d2,width=800,height=2000,xpos=0,ypos=0,zpos=900,inx=1350,outx=1350;"
              "holeobj=win1,width=1200,height=1500,xpos=0,ypos=0,zpos=901,inx=100,outx=100;"
              "holeobj=b1,width=200,height=2400,xpos=0,ypos=0,zpos=0,inx=1900,outx=1900");
    EXPECT_EQ(m.walls[1].openings, "");  // one face: nothing to measure the balcony along

    const HouseFloor& floor = m.floors[0];
    EXPECT_EQ(floor.placement.SizeZ, 0);  // the house has no height
    EXPECT_EQ(floor.placement.SpareValue, 10);
    EXPECT_EQ(floor.thickness, 20);
    // The outline counts as closed although its last vertex doesn't repeat the first.
    EXPECT_EQ(floor.outline.closed, 1);
    EXPECT_EQ(floor.outline.vertexCount, 3);
    EXPECT_EQ(floor.material.pid3d, "M01");
    EXPECT_EQ(floor.material.color, (RgbColour{200, 100, 50}));
    EXPECT_EQ(floor.data3D, "smaterial=floor");
    EXPECT_EQ(m.floors[1].placement.SizeZ, 3000);

    struct DoorCase { const char* id; const char* product; double length; double elev; };
    // All three doors say 120 or less than their wall in the file, but d1 and d2 take the 240 of
    // wall w1. d3 names an unknown wall and falls back to 200. pid3D wins over pid3d, which is
    // used only when the first is absent.
    const DoorCase doors[] = {{"d1", "D01", 240, 0}, {"d2", "D02", 240, 900.4}, {"d3", "", 200, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(doors[i].id);
        EXPECT_EQ(m.doors[i].placement.Id, doors[i].id);
        EXPECT_EQ(m.doors[i].pid3D, doors[i].product);
        EXPECT_EQ(m.doors[i].placement.SizeY, doors[i].length);
        // The record keeps the exact elevation of 900.4; only the opening text rounds it.
        EXPECT_EQ(m.doors[i].placement.PositionZ, doors[i].elev);
    }
    const HouseOpeningItem& d1 = m.doors[0];
    EXPECT_EQ(d1.type, 3);
    EXPECT_EQ(d1.offset, 5);
    EXPECT_EQ(d1.mirror, 1);
    EXPECT_EQ(d1.openangle, 90);
    EXPECT_EQ(d1.placement.PositionX, 1000);
    EXPECT_EQ(d1.hole.center, (Vec3d{1000, 0, 0}));
    // The size is the door's width and height, 900 x 2000, not the distances between the hole's
    // points.
    EXPECT_EQ(d1.hole.size, (Vec3d{900, 2000, 0}));
    EXPECT_EQ(m.doors[2].hole.exists, 0);

    const HouseOpeningItem& window = m.windows[0];
    EXPECT_EQ(window.type, 0);  // absent
    // Unlike a door, the window keeps the length from the file and doesn't take the thickness of
    // its wall.
    EXPECT_EQ(window.placement.SizeY, 120);
    EXPECT_EQ(window.sill.has, 1);
    EXPECT_EQ(window.sill.thickness, 30);
    EXPECT_EQ(m.balconies[0].type, 2);

    const HouseModelItem& sofa = m.models[0];
    EXPECT_EQ(sofa.pid3D, "S01");
    EXPECT_EQ(sofa.placement.ObjectName, "沙发");
    EXPECT_EQ(sofa.placement.RotationZ, 1.5);
    EXPECT_EQ(sofa.placement.PositionX, 2000);
    // Only x and y are taken from position; its third number, 99, is ignored.
    EXPECT_EQ(sofa.placement.PositionY, 1500);
    EXPECT_EQ(sofa.placement.PositionZ, 300);  // z is the elevation
    EXPECT_EQ(sofa.data3D, "smaterial=sofa");
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(HouseXmlReader, RefusedFilesLeaveRecordsAndDocumentAsTheyWere)
{
    ASSERT_EQ(LoadHouseObjects(house, Write("\\house.xml", test::HouseFixtureText())), 1);
    // The address is kept to show later that a refused file didn't swap the document for a new
    // one.
    const pugi::xml_document* kept = &house.document->dom;
    struct Case { const char* name; const char* text; const char* message; };
    // A null text means the file is never written. The third file is well formed but has no
    // objects element, so it gets a different message from those that can't be parsed.
    const Case cases[] = {
        {"\\missing.xml", nullptr, "文件加载失败:"},
        {"\\damaged.xml", "<plan><objects><house></objects>", "文件加载失败:"},
        {"\\other.xml", "<plan><house/></plan>", "没找到objects"},
        {"\\empty.xml", "", "文件加载失败:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        const std::string path = c.text ? Write(c.name, c.text) : program.Path().string() + c.name;
        EXPECT_EQ(LoadHouseObjects(house, path), 0);
        ASSERT_EQ(ui.Records().size(), 1u);
        // rfind from position 0 tests whether the message starts with the expected text, so a path
        // behind it doesn't matter.
        EXPECT_EQ(ui.Records()[0].message.text.rfind(c.message, 0), 0u) << ui.Records()[0].message.text;
        EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
        EXPECT_EQ(house.model.walls.size(), 2u);
        EXPECT_EQ(house.model.wallLight, 150);
        EXPECT_EQ(&house.document->dom, kept);
    }

    // A second file replaces the lists completely; without m_walllight the light stays.
    ASSERT_EQ(LoadHouseObjects(house, Write("\\second.xml", "<objects><house><object class=\"model\" id=\"x\">"
                                                            "<model/></object></house></objects>")), 1);
    EXPECT_TRUE(house.model.walls.empty());
    EXPECT_EQ(house.model.models.size(), 1u);
    EXPECT_EQ(house.model.wallLight, 150);
}

TEST(HouseRecords, LookupsCopiesAndErasure)
{
    HouseModel m;
    HouseWall wall;
    wall.placement.Id = "w";
    wall.lines.resize(2);
    // The node belongs to a face and not to the wall's own record, so the search for a wall by
    // node 7 below finds nothing.
    wall.lines[1].node = NodeHandle{7};
    m.walls.push_back(wall);
    // The copy must own its lines: changing its text mustn't reach the wall in the model.
    HouseWall copy = m.walls[0];
    copy.lines[0].data3D = "changed";
    EXPECT_EQ(m.walls[0].lines[0].data3D, "");
    for (std::uint32_t i = 1; i <= 3; ++i) {
        HouseOpeningItem door = MakeHouseOpening("door");
        door.placement.Id = "d" + std::to_string(i);
        // The doors get the nodes 11, 12 and 13, so node and index can't be confused.
        door.node = NodeHandle{10 + i};
        m.doors.push_back(door);
    }
    // A new window starts with type 2, while a window read from a file without a type gets 0.
    EXPECT_EQ(MakeHouseOpening("window").type, 2);
    // The lookups return an index, so 0 is a hit and -1 means not found; a plain truth test would
    // get both wrong.
    EXPECT_EQ(FindWallById(m, "w"), 0);
    EXPECT_EQ(FindHouseObjectIndex(m, "door", "d2"), 1);
    // The class name is compared with its exact case here, unlike the class in a house file.
    EXPECT_EQ(FindHouseObjectIndex(m, "Door", "d2"), -1);
    EXPECT_EQ(FindHouseObjectIndex(m, "lamp", "d2"), -1);
    EXPECT_EQ(FindHouseObjectByNode(m, "wall", NodeHandle{7}), -1);
    EXPECT_EQ(FindHouseObjectByNode(m, "door", NodeHandle{13}), 2);
    EXPECT_EQ(FindHouseObjectByNode(m, "door", NodeHandle{}), -1);
    // Node 12 belongs to d2. The later records move up, so d3 goes from index 2 to 1 and indices
    // fetched before the call no longer hold.
    EraseHouseRecordOfNode(m, NodeHandle{12});
    ASSERT_EQ(m.doors.size(), 2u);
    EXPECT_EQ(m.doors[0].placement.Id, "d1");
    EXPECT_EQ(m.doors[1].placement.Id, "d3");
    EXPECT_EQ(m.doors[1].node, NodeHandle{13});
}

}  // namespace
}  // namespace lib3d
