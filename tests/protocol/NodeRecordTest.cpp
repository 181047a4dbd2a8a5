// A scene object's record and a room's floor record, each declared once as rows: every field comes
// back as it went, and the texts the programs have always written come out byte for byte.
#include "protocol/NodeRecord.h"
#include "protocol/RoomRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace protocol;

// Takes scene node and room records through their row tables to text and back. WriteRows makes a
// text from a record, PlanRecord::Parse and ReadRows turn it back, and StoreRows writes a chosen
// set of rows into a text that already holds pairs. The node tests mostly start from Placed(), and
// Placement spells its seven numbers with six decimals, so a change to one needs the same change
// to the other.
constexpr const char* Placement =
    "&xpos=-5.000000&ypos=10.000000&zpos=50.000000&rot=-90.000000&width=5.000000&length=15.000000&height=200.000000";

// Members not set here write no pair. In the text elevation stands as zpos and rotation as rot, so
// 50 and -90 become zpos=50.000000 and rot=-90.000000.
NodeRecord Placed()
{
    NodeRecord node;
    node.x = -5;
    node.y = 10;
    node.elevation = 50;
    node.rotation = -90;
    node.width = 5;
    node.length = 15;
    node.height = 200;
    return node;
}

TEST(NodeRecord, EveryFieldComesBackThroughEachOrder)
{
    NodeRecord node = Placed();
    node.planName = "沙发";
    node.model = "C:\\models\\柜子.3ds";
    node.nodeId = "77";
    node.info = "PartsName=柜,PartsNumber=G1";
    node.nodeType = std::string(CeilingModuleNode);
    node.vemoNumber = "V7";
    // 100.25 is exact in binary and fits six significant digits, so even Short6 gives the same
    // double back; 1/3 would return as 0.333333 and fail the comparison.
    node.x = 100.25;
    node.flipped = true;
    node.group = 3;
    node.groupHead = true;
    node.picture = "C:\\models\\柜子.png";
    node.pictureWidth = 64;
    node.pictureHeight = 32;
    // The value may hold commas, semicolons and "$", but an "&" here would end the pair early.
    node.block = "0,0;1,0;1,1$0,1;1,0";
    node.objectName = "衣柜1";
    node.templateName = "平开门衣柜";
    node.wallNodeId = 12;
    node.xmlFile = "C:\\prog\\tempxml\\衣柜1.xml";
    for (const NumberStyle style : {NumberStyle::General, NumberStyle::Fixed6, NumberStyle::Short6}) {
        const std::string text = WriteRows(node, NodeRows(), style);
        EXPECT_EQ(ReadRows(PlanRecord::Parse(text), NodeRows()), node) << text;
    }

    // A composition carries its own fields only; an empty pair stays a present member.
    NodeRecord composition = Placed();
    composition.nodeType = std::string(CompositionNode);
    composition.nodeId = "5";
    composition.planName = "";
    composition.objectName = "衣柜1";
    composition.templateName = "";
    composition.wallNodeId = 0;
    composition.xmlFile = "x.xml";
    // Written by CompositionRows but read by NodeRows, so NodeRows must know each key set here,
    // and reading must not depend on the order of the pairs.
    const std::string text = WriteRows(composition, CompositionRows(), NumberStyle::Short6);
    EXPECT_EQ(ReadRows(PlanRecord::Parse(text), NodeRows()), composition) << text;
}

TEST(NodeRecord, TextsAsTheProgramsWriteThem)
{
    // Each case gets its own copy of Placed(), so a fill names only the members that its text
    // shows beside the placement.
    const auto node = [](auto fill) {
        NodeRecord record = Placed();
        fill(record);
        return record;
    };
    const struct {
        NodeRecord record;
        std::span<const RecordRow<NodeRecord>> rows;
        NumberStyle style;
        std::string text;
    } cases[] = {
        {node([](NodeRecord& r) {
             r.planName = "墙1";
             r.vemoNumber = "V7";
         }),
         NodeRows(), NumberStyle::Fixed6, std::string("qv2dname=墙1&VemoNum=V7") + Placement},
        {node([](NodeRecord& r) {
             r.model = "\\doors\\门.3ds";
             r.nodeId = "7";
             r.info = "Name=门,Price=12";
             r.flipped = true;
         }),
         NodeRows(), NumberStyle::Fixed6, std::string("filename=\\doors\\门.3ds&NodeID=7&info=Name=门,Price=12") + Placement + "&flip=1"},
        {node([](NodeRecord& r) {
             r.model = "m.3ds";
             r.nodeId = "8";
             r.info = "a=1";
             r.nodeType = std::string(CeilingModuleNode);
             // Group 0 is a value and is written as groupid=0, whereas a flag that is not set
             // leaves its pair out: this text has no flip.
             r.group = 0;
             r.groupHead = true;
         }),
         NodeRows(), NumberStyle::Fixed6,
         std::string("filename=m.3ds&NodeID=8&info=a=1&NodeType=VombObj") + Placement + "&groupid=0&ghead=1"},
        // The Transform event's pairs.
        {node([](NodeRecord& r) { r.planName = "卧室门"; }), NodeRows(), NumberStyle::Fixed6,
         std::string("qv2dname=卧室门") + Placement},
        {node([](NodeRecord& r) {
             r.nodeType = std::string(CompositionNode);
             r.nodeId = "5";
             r.planName = "衣柜1";
             r.objectName = "衣柜";
             r.templateName = "T1";
             // Short6 keeps six significant digits and drops trailing zeros: 1/3 becomes 0.333333
             // and 2400 stays 2400, where Fixed6 would give 2400.000000.
             r.x = 1.0 / 3.0;
             r.height = 2400;
             r.wallNodeId = 0;
             r.xmlFile = "C:\\p\\tempxml\\衣柜1.xml";
         }),
         CompositionRows(), NumberStyle::Short6,
         "NodeType=ComposeGroup&NodeID=5&qv2dname=衣柜1&guiname=衣柜&TempleName=T1&width=5&length=15&height=2400"
         "&xpos=0.333333&ypos=10&zpos=50&rot=-90&WallNodeID=0&XmlFile=C:\\p\\tempxml\\衣柜1.xml"},
    };
    // The second check starts from the expected text, not the record, so it holds even where
    // digits were lost: 0.333333 is read and written as 0.333333 again.
    for (const auto& c : cases) {
        EXPECT_EQ(WriteRows(c.record, c.rows, c.style), c.text);
        // Read and written again, each text stays as it stands.
        EXPECT_EQ(WriteRows(ReadRows(PlanRecord::Parse(c.text), NodeRows()), c.rows, c.style), c.text);
    }
}

TEST(NodeRecord, ThePictureIsAddedAfterTheNodesOwnPairs)
{
    const std::string node = std::string("filename=C:\\models\\柜子.3ds&NodeID=77") + Placement;
    const struct {
        void (*fill)(NodeRecord&);
        const char* added;
    } cases[] = {
        {[](NodeRecord& r) {
             r.picture = "C:\\models\\柜子.png";
             r.pictureWidth = 64;
             r.pictureHeight = 32;
         },
         "&pngfile=C:\\models\\柜子.png&bmpfw=64&bmpfh=32"},
        {[](NodeRecord& r) { r.block = ""; }, "&data="},
        {[](NodeRecord&) {}, ""},
    };
    for (const auto& c : cases) {
        PlanRecord text = PlanRecord::Parse(node);
        NodeRecord record = ReadRows(text, NodeRows());
        c.fill(record);
        // The record carries the whole node, but only the picture rows are stored, so the pairs
        // already there stay as they are. New pairs go to the end; an empty block still adds
        // "&data=", an unset one adds nothing.
        StoreRows(record, NodePictureRows(), text);
        EXPECT_EQ(text.Text(), node + c.added);
    }
}

TEST(NodeRecord, AnObjectKeepsFlipAndGroupAsReportedInTheirPlaces)
{
    PlanRecord object = PlanRecord::Parse("name=沙发#1&flip=1&groupid=4&ghead=1&zheight=850");
    NodeRecord node;
    node.group = 0;
    // The unset flags take flip=1 and ghead=1 out of the text, while groupid changes from 4 to 0
    // where it stands. The zheight pair belongs to none of these rows and is left alone.
    StoreRows(node, NodeFlipAndGroupRows(), object);
    EXPECT_EQ(object.Text(), "name=沙发#1&groupid=0&zheight=850");
    node.flipped = true;
    node.groupHead = true;
    // The flags lost their places when their pairs were removed, so they now come back at the end,
    // behind zheight.
    StoreRows(node, NodeFlipAndGroupRows(), object);
    EXPECT_EQ(object.Text(), "name=沙发#1&groupid=0&zheight=850&flip=1&ghead=1");
}

TEST(NodeRecord, APlacementReadStrictlyTakesOnlyOneFiniteNumberInRange)
{
    // No value means a missing key as well as a bad number, so neither can pass for 0. Blanks
    // round the key and number are allowed, trailing letters are not. A magnitude of 1e8 is still
    // taken and 1e9 is refused.
    const struct {
        const char* text;
        std::optional<double> xpos;
    } cases[] = {
        {"xpos=12.5", 12.5},       {"xpos=-100000000", -1e8}, {"a=1& xpos = 3 ", 3}, {"ypos=1", std::nullopt},
        {"xpos=", std::nullopt},   {"xpos=12abc", std::nullopt}, {"xpos=abc", std::nullopt},
        {"xpos=inf", std::nullopt}, {"xpos=nan", std::nullopt},  {"xpos=1e9", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadStrictNumber(PlanRecord::Parse(c.text), keys::XPos), c.xpos);
    }
}

TEST(RoomRecord, EveryFieldComesBackAndANewFloorReadsAsAlways)
{
    RoomRecord room;
    room.outline = "0,0;200,0;200,150;0,150;A";
    room.area = -30000.5;
    room.elevation = 12.5;
    room.ceiling = "2800";
    room.roomName = "客厅";
    // The value itself ends in "=", so a pair has to be split at its first "=" only.
    room.material = "Rg==";
    EXPECT_EQ(ReadRows(PlanRecord::Parse(WriteRows(room, RoomRows())), RoomRows()), room);

    // A new floor: its name first, an empty ceiling and name kept as present pairs.
    const struct {
        const char* ceiling;
        const char* text;
    } cases[] = {
        {"2800", "name=地面#1&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800&rname="},
        {"", "name=地面#1&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=&rname="},
    };
    for (const auto& c : cases) {
        RoomRecord floor;
        floor.outline = "0,0;200,0;200,150;0,150;A";
        floor.area = 30000;
        floor.ceiling = c.ceiling;
        // The name has no row in RoomRows: storing keeps it in front, and reading the result back
        // ignores it.
        PlanRecord text = PlanRecord::Parse("name=地面#1");
        StoreRows(floor, RoomRows(), text);
        EXPECT_EQ(text.Text(), c.text);
        EXPECT_EQ(ReadRows(text, RoomRows()), floor);
    }
}

}  // namespace
