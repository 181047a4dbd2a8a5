// The 定制 menu's texts: the wardrobe's command names the kept selection's node as its wall (any
// piece of a wall: a face, its top or an end) and sends the dialog's answers in order; the templates offered are those of the library folder; a
// frame set is offered from the selected door's list and sent with its types. The palette's drops:
// the folder calls for the command.
#include "designer/CabinetCommandRules.h"
#include "designer/PivotDoorLayoutDialog.h"

#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace designer {
namespace {

// The text is made in two steps: the wall part comes from the selection's NodeID, and the dialog's
// part follows it unchanged. The choice leaves width, height, depth and style alone, so the test
// also fixes the defaults of WardrobeChoice.
TEST(CabinetCommandRulesTest, TheWardrobeTextNamesTheSelectedNodeAsItsWall)
{
    WardrobeChoice choice;
    choice.templateFile = "\\定制产品\\整体衣柜\\两门衣柜.xml";
    choice.countX = 2;
    choice.countY = 3;
    choice.posType = 2;
    choice.distance = 150;
    // Only the template, counts, PosType and distance come from the lines above; 2400, 2400, 600
    // and StyleType=0 are the defaults. The leading & lets this part be appended straight after
    // the node's number.
    const std::string answers = "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=2400&Height=2400&Depth=600"
                                "&CountX=2&CountY=3&StyleType=0&PosType=2&Distance=150";
    struct Case {
        const char* name;
        const char* selection;
        std::string text;
    };
    // Building the text does not judge the selection: a floor's 7 is written like a wall's 42, and
    // with nothing selected the value stays empty but its key remains. Turning down a wrong pick
    // is the work of CabinetSelectionRefusal.
    const Case cases[] = {
        {"a wall", "ObjName=墙&width=4000&nodetype=3&NodeID=42", "WallNodeID=42" + answers},
        {"a floor: the library refuses it", "ObjName=地面&nodetype=1&NodeID=7", "WallNodeID=7" + answers},
        {"nothing selected", "", "WallNodeID=" + answers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WardrobeCommandText(c.selection, WardrobeAnswers(choice)), c.text);
    }
    // Stops the test before the two indexes below could run past the end. The order matters too:
    // the next test takes row 0 as the wardrobe.
    ASSERT_GE(CabinetCommandRows().size(), 2u);
    EXPECT_EQ(CabinetCommandRows()[0].command, protocol::CommandWardrobe);
    EXPECT_STREQ(CabinetCommandRows()[0].caption, "整体衣柜...");
    EXPECT_EQ(CabinetCommandRows()[1].command, protocol::CommandDoorFrameSet);
    EXPECT_STREQ(CabinetCommandRows()[1].caption, "换边框...");
}

TEST(CabinetCommandRulesTest, TheWardrobeTakesAnyPieceOfAWallAndRefusesOtherPicks)
{
    // The reference is used after the call has returned, so the table of rows has to outlive it.
    const CabinetCommandRow& wardrobe = CabinetCommandRows()[0];
    struct Case {
        const char* name;
        const char* selection;
        bool wall;
    };
    // The node type alone cannot decide: 7 is a wall's top or end in two cases and an opening's
    // reveal in another, while a polyline wall's top has 0. The names count as well, with or
    // without a number behind them, as in walltop17 and wallside. The end's record also holds an
    // empty field (&&) that reading must get past.
    const Case cases[] = {
        {"a face", "ObjName=墙12&nodetype=3&NodeID=42", true},
        {"a free wall's top", "ObjName=walltop17&width=4200&nodetype=7&NodeID=43", true},
        {"a polyline wall's top", "ObjName=walltop9&nodetype=0&NodeID=44", true},
        {"an end", "PartsName=wallside&&ObjName=wallside&nodetype=7&NodeID=45", true},
        {"an opening's reveal", "ObjName=洞口面20&nodetype=7&NodeID=46", false},
        {"a floor", "ObjName=地面&nodetype=1&NodeID=7", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectsWall(c.selection), c.wall);
        // An empty refusal means the command may go ahead, so it has to agree with SelectsWall in
        // every case. A wrong pick and no pick get the same message.
        EXPECT_EQ(CabinetSelectionRefusal(wardrobe, c.selection), c.wall ? "" : "请在三维视图中点击要靠放衣柜的墙体。");
    }
}

// These two rows send a fixed text, 1 or 0, whatever is selected: the NodeID=42 passed in below
// must not turn up in it.
TEST(CabinetCommandRulesTest, TheCorrectionAndClosingBoardItemsAskNothing)
{
    const struct {
        const char* caption;
        int command;
        const char* text;
    } items[] = {{"自动纠错", protocol::CommandAutoCorrect, "1"}, {"收口板", protocol::CommandClosingBoards, "0"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.caption);
        const auto rows = CabinetCommandRows();
        // Found by caption, so the rows may be reordered freely. The string_view makes this a
        // comparison of characters, where two plain char pointers would compare addresses.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const CabinetCommandRow& r) {
            return std::string_view(r.caption) == item.caption;
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->command, item.command);
        EXPECT_EQ(row->ask, CabinetAsk::Nothing);
        EXPECT_EQ(row->text("NodeID=42&GoodsType=层板", {}), item.text);
    }
}

TEST(CabinetCommandRulesTest, TheTemplatesAreTheLibraryFoldersXmlFilesSorted)
{
    tests::support::TempProgramFolder folder;
    // A library folder that is not there yet gives an empty list rather than an error.
    EXPECT_TRUE(WardrobeTemplates().empty());
    // Written in the opposite order to the one expected, so that the result shows sorting and not
    // the order of creation. The picture further down shares a template's name and must still be
    // left out.
    folder.WriteBytes("\\定制产品\\整体衣柜\\四门衣柜.xml", "<ComposeGroup/>");
    folder.WriteBytes("\\定制产品\\整体衣柜\\两门衣柜.xml", "<ComposeGroup/>");
    folder.WriteBytes("\\定制产品\\整体衣柜\\两门衣柜.jpg", "picture");
    EXPECT_EQ(WardrobeTemplates(), (std::vector<std::string>{"\\定制产品\\整体衣柜\\两门衣柜.xml",
                                                              "\\定制产品\\整体衣柜\\四门衣柜.xml"}));
}

// The door's own fields pick the list: a 掩门 takes PivotGroup; a 移门 takes SlidingGroupCY for
// DoorType 2, SlidingGroup2 for TrackType 2, and SlidingGroup otherwise.
TEST(CabinetCommandRulesTest, AFrameSetIsOfferedFromTheSelectedDoorsListAndSentWithItsTypes)
{
    tests::support::TempProgramFolder folder;
    EXPECT_TRUE(FrameSetNames("GoodsType=掩门").empty());
    // 铝框 stands in two groups and one pivot entry has an empty name, so joining the lists has to
    // drop both the repeat and the blank.
    folder.WriteBytes("\\定制产品\\柜门\\边框组合.xml", R"(<?xml version="1.0" encoding="UTF-8"?><DoorFrame>
        <SlidingGroup><FrameGroup name="铝框"/><FrameGroup name="宽框"/></SlidingGroup>
        <SlidingGroup2><FrameGroup name="双轨铝框"/></SlidingGroup2>
        <SlidingGroupCY><FrameGroup name="铝框"/></SlidingGroupCY>
        <PivotGroup><FrameGroup name="标准边框"/><FrameGroup name=""/></PivotGroup></DoorFrame>)");
    struct Case {
        const char* selection;
        std::vector<std::string> names;
    };
    // Empty types count as 1 and 1. DoorType 2 with TrackType 2 has no list and borrows none from
    // its neighbours. A selection that is no door, or none at all, gets every list in the file's
    // order: five named entries become four names, because 铝框 is kept once.
    const Case cases[] = {
        {"GoodsType=掩门&DoorType=1&TrackType=2", {"标准边框"}},
        {"GoodsType=移门&DoorType=1&TrackType=1", {"铝框", "宽框"}},
        {"GoodsType=移门&DoorType=&TrackType=", {"铝框", "宽框"}},
        {"GoodsType=移门&DoorType=1&TrackType=2", {"双轨铝框"}},
        {"GoodsType=移门&DoorType=2&TrackType=1", {"铝框"}},
        {"GoodsType=移门&DoorType=2&TrackType=2", {}},
        {"GoodsType=柜体", {"铝框", "宽框", "双轨铝框", "标准边框"}},
        {"", {"铝框", "宽框", "双轨铝框", "标准边框"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(FrameSetNames(c.selection), c.names);
    }
    // The node and both types are copied from the selection, with TrackType now ahead of DoorType.
    // The name is not checked against the list: 宽框 goes out although TrackType=2 offers only 双轨铝框.
    EXPECT_EQ(FrameSetCommandText("ObjName=移门&NodeID=12&GoodsType=移门&DoorType=1&TrackType=2", FrameSetAnswers("宽框")),
              "NodeID=12&FrameGroup=宽框&TrackType=2&DoorType=1");
}

TEST(CabinetCommandRulesTest, ItemsWithoutQuestionsSendTheirTextAtOnce)
{
    // Two rows share CommandArcKickBoard and differ only in their text, 1 for the kick board and 0
    // for the top line. The panelling row sends the bare node number, without a key.
    const struct {
        const char* name;
        int command;
        const char* text;
    } cases[] = {
        {"NCabinetEditPanelling", protocol::CommandEditWallPanelling, "12"},
        {"NCabinetKickBoard", protocol::CommandArcKickBoard, "1"},
        {"NCabinetTopLine", protocol::CommandArcKickBoard, "0"},
        {"NCabinetColumnsBeams", protocol::CommandColumnsAndBeams, ""},
        {"NCabinetStretchLintel", protocol::CommandStretchAlongWall, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = CabinetCommandRows();
        // The search goes by the row's name because the command would not be unique here.
        const auto row = std::find_if(rows.begin(), rows.end(), [&c](const CabinetCommandRow& r) {
            return std::string_view(r.name) == c.name;
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->command, c.command);
        EXPECT_EQ(row->ask, CabinetAsk::Nothing);
        EXPECT_EQ(row->text("ObjName=护墙板&NodeID=12", {}), c.text);
    }
}

TEST(CabinetCommandRulesTest, APaletteFolderCallsForTheCommandOfItsRow)
{
    // The whole path has to match, not its beginning: 柜门\移门 has a command, but neither its parent
    // 柜门 nor 柜门\移门\旧 below it does. In the same way 护墙板, 护墙板\models and 护墙板\sects each give a
    // different result.
    const struct {
        const char* folder;
        std::optional<int> command;
    } cases[] = {
        {"柜门\\移门", protocol::CommandCabinetDoors},
        {"柜门\\掩门", protocol::CommandCabinetDoors},
        {"柜门", std::nullopt},
        {"柜门\\移门\\旧", std::nullopt},
        {"功能件\\拉手", protocol::CommandReplaceHandle},
        {"功能件\\抽屉", protocol::CommandInsertFunctionPart},
        {"功能件\\抽屉\\旧", std::nullopt},
        {"整体衣柜", protocol::CommandDropComposition},
        {"功能件\\模组", protocol::CommandDropModule},
        {"功能件\\酒格架", protocol::CommandDropRackOrBoard},
        {"功能件\\框式板", protocol::CommandDropRackOrBoard},
        {"功能件\\槽式板", protocol::CommandDropRackOrBoard},
        {"护墙板", protocol::CommandWallPanelling},
        {"护墙板\\models", std::nullopt},
        {"吊顶", protocol::CommandCeilingLayout},
        {"角线", protocol::CommandTrim},
        {"包边", protocol::CommandTrim},
        {"护墙板\\sects", protocol::CommandSectionTrim},
        {"柱头", protocol::CommandHandleModel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // This choice works on the folder's text alone; no program folder has been set up at this
        // point.
        EXPECT_EQ(CabinetDropCommand(c.folder), c.command);
    }

    // From here on the palette is read from disk, so the files have to be written before each list
    // is asked for.
    tests::support::TempProgramFolder folder;
    EXPECT_TRUE(CabinetPaletteFolders().empty());
    folder.WriteBytes("\\定制产品\\柜门\\掩门\\掩门.xml", "<SingleGroup/>");
    folder.WriteBytes("\\定制产品\\柜门\\掩门\\掩门.jpg", "picture");
    folder.WriteBytes("\\定制产品\\柜门\\掩门\\说明.txt", "text");
    folder.WriteBytes("\\定制产品\\柜门\\掩门\\玻璃门.xml", "<SingleGroup/>");
    folder.WriteBytes("\\定制产品\\功能件\\抽屉\\抽屉.xml", "<SingleGroup/>");
    // A folder is listed once however many files it holds, without the library's root in front,
    // and in sorted order: 功能件\抽屉 comes first although it was written last.
    EXPECT_EQ(CabinetPaletteFolders(), (std::vector<std::string>{"功能件\\抽屉", "柜门\\掩门"}));
    // Each element is one xml file. A jpg with the same base name becomes its picture, a template
    // without one gets an empty picture, and the txt file adds nothing, so four files give two
    // elements.
    const std::vector<CabinetElement> elements = CabinetPaletteElements("柜门\\掩门");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].caption, "掩门");
    EXPECT_EQ(elements[0].file, "\\定制产品\\柜门\\掩门\\掩门.xml");
    EXPECT_EQ(elements[0].picture, "\\定制产品\\柜门\\掩门\\掩门.jpg");
    EXPECT_EQ(elements[1].caption, "玻璃门");
    EXPECT_EQ(elements[1].picture, "");
}

TEST(CabinetCommandRulesTest, TheFileItemsSendTheChosenFileAndTheOthersNothingOfTheirOwn)
{
    // The return type is spelled out because a plain auto lambda would return a copy of the row.
    // An unknown name is reported with ADD_FAILURE, since an ASSERT cannot be used in a function
    // that returns a value; row 0 is then handed back so the loop can go on.
    const auto row = [](std::string_view name) -> const CabinetCommandRow& {
        for (const CabinetCommandRow& r : CabinetCommandRows())
            if (name == r.name)
                return r;
        ADD_FAILURE() << name;
        return CabinetCommandRows()[0];
    };
    struct Case {
        const char* name;
        int command;
        const char* file;  // "" when the item asks for none
        std::string text;
    };
    // Asking for a file and sending it are separate matters: NCabinetOrder asks for one, yet its
    // text stays empty. NCabinetReplace puts the selected node, 17, before the file, and
    // NCabinetBom adds ShowLink=1 after it.
    const Case cases[] = {
        {"NCabinetSaveWhole", protocol::CommandSaveWholeCabinet, "", ""},
        {"NCabinetSaveGroup", protocol::CommandSaveCabinetGroup, "", ""},
        {"NCabinetSaveModule", protocol::CommandSaveModule, "", ""},
        {"NCabinetExportXml", protocol::CommandCabinetsXml, "", ""},
        {"NCabinetOrder", protocol::CommandOrderFiles, "D:\\订单\\bom.xml", ""},
        {"NCabinetDelete", protocol::CommandDeleteComposition, "", ""},
        {"NCabinetBom", protocol::CommandSceneBom, "D:\\bom.xml", "XmlFile=D:\\bom.xml&ShowLink=1"},
        {"NCabinetProject", protocol::CommandProjectXml, "D:\\p.xml", "XmlFile=D:\\p.xml"},
        {"NCabinetReplace", protocol::CommandReplaceComposition, "D:\\柜.xml", "NodeID=17&XmlFile=D:\\柜.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CabinetCommandRow& r = row(c.name);
        EXPECT_EQ(r.command, c.command);
        // The first character of an empty string is its terminator, so a case with no file expects
        // a row that asks nothing, and a case with a file expects one that asks.
        EXPECT_EQ(r.ask == CabinetAsk::Nothing, !*c.file);
        // The answers are made from the row's own kind of question, so the key they carry must be
        // one that the row's text looks up.
        const CabinetAnswers answers = *c.file ? CabinetFileAnswers(r.ask, c.file) : CabinetAnswers{};
        EXPECT_EQ(r.text("ObjName=柜体&GoodsType=柜体&NodeID=17", answers), c.text);
    }
    EXPECT_FALSE(CabinetFileRequest(CabinetAsk::CompositionFile).save);
    EXPECT_STREQ(CabinetFileRequest(CabinetAsk::CompositionFile).folder, "\\定制产品\\整体衣柜");
}

TEST(CabinetCommandRulesTest, TopAndArcCompositionsAreDroppedOnAWallOrBaseOthersWhereTheyFall)
{
    tests::support::TempProgramFolder folder;
    // One palette folder leads to two commands here, so the folder alone is not enough. For 整体衣柜,
    // CabinetDropCommand gives CommandDropComposition, but a file of that kind gives
    // CommandDropSavedCabinet.
    const struct {
        const char* kind;
        std::optional<int> command;
    } cases[] = {
        {"顶柜", protocol::CommandDropComposition},
        {"左圆弧柜", protocol::CommandDropComposition},
        {"整体衣柜", protocol::CommandDropSavedCabinet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string file = std::string("\\定制产品\\整体衣柜\\") + c.kind + ".xml";
        folder.WriteBytes(file, std::string("<ComposeGroup GoodsType=\"") + c.kind + "\"/>");
        EXPECT_EQ(CabinetDropCommandForFile("整体衣柜", file), c.command);
    }
    // In this folder a file that is absent gives no command. In 功能件\酒格架 the folder alone settles
    // it, so an absent file still gets one.
    EXPECT_EQ(CabinetDropCommandForFile("整体衣柜", "\\定制产品\\整体衣柜\\无.xml"), std::nullopt);
    EXPECT_EQ(CabinetDropCommandForFile("功能件\\酒格架", "\\定制产品\\功能件\\酒格架\\无.xml"),
              protocol::CommandDropRackOrBoard);
}

TEST(CabinetCommandRulesTest, AHingedDoorsLayoutGoesBackAsTheBoardLayoutOfItsEvent)
{
    // The event's command field is dropped and XmlFile moves to the front; the node and the
    // position keep their text as it stands, so 1.5 and -3 are not reformatted.
    const std::string event = "command=NewPivotDoor&GuiNode=42&xpos=1.5&ypos=10&zpos=-3&XmlFile=C:\\门\\掩门.xml";
    // The four numbers are the covers in the order up, down, left, right, and true becomes
    // CountType=1. CoverType's value holds = and commas of its own but no &, so it remains one
    // field.
    EXPECT_EQ(PivotDoorLayoutText(event, {{0, 1, 2, 2}, true}),
              "XmlFile=C:\\门\\掩门.xml&GuiNode=42&xpos=1.5&ypos=10&zpos=-3"
              "&CoverType=up=0,down=1,left=2,right=2&FindType=0&CountType=1");
    EXPECT_EQ(PivotDoorLayoutText(event, {}),
              "XmlFile=C:\\门\\掩门.xml&GuiNode=42&xpos=1.5&ypos=10&zpos=-3"
              "&CoverType=up=0,down=0,left=0,right=0&FindType=0&CountType=0");
    // Both XmlFile and GuiNode are required: an event lacking either one gives an empty text
    // instead of a partial record.
    EXPECT_EQ(PivotDoorLayoutText("command=NewPivotDoor&XmlFile=a.xml", {}), "");
    EXPECT_EQ(PivotDoorLayoutText("command=NewPivotDoor&GuiNode=42", {}), "");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

TEST(CabinetCommandRulesTest, SkirtingAndRoomSizeSendOnlyTheirAnswers)
{
    // This lookup returns null for an unknown name, so both pointers have to be checked before
    // they are used.
    const auto row = [](std::string_view name) -> const CabinetCommandRow* {
        for (const CabinetCommandRow& r : CabinetCommandRows())
            if (name == r.name)
                return &r;
        return nullptr;
    };
    const CabinetCommandRow* skirting = row("NCabinetSkirting");
    const CabinetCommandRow* room = row("NCabinetRoomSize");
    ASSERT_TRUE(skirting && room);
    EXPECT_EQ(skirting->command, protocol::CommandRebuildSkirting);
    EXPECT_STREQ(skirting->caption, "踢脚线");
    EXPECT_EQ(skirting->text("ObjName=墙&NodeID=42", {}), "");
    // The answers are joined in the order given, with no & in front, unlike the wardrobe's, which
    // follow a node. The selected NodeID=42 is left out.
    EXPECT_EQ(room->command, protocol::CommandRoomSize);
    EXPECT_STREQ(room->caption, "房间尺寸...");
    // An empty field is sent empty: the library keeps that side.
    EXPECT_EQ(room->text("NodeID=42", {{"RoomWidth", "4050"}, {"RoomLength", ""}, {"RoomHeight", "2800"}}),
              "RoomWidth=4050&RoomLength=&RoomHeight=2800");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

TEST(CabinetCommandRulesTest, SectionAndCapDropsSendTheRecordTheirCommandReads)
{
    // The folder has to exist before the ProgramPath calls below, which build full paths under it.
    tests::support::TempProgramFolder folder;
    // The sizes sit in Var children and are renamed on the way out: size_x 60 becomes width,
    // size_y 50 length and size_z 90 height. The name, model file and LinkCode are attributes of
    // the Object itself.
    folder.WriteBytes("\\定制产品\\柱头\\上柱头.xml",
                      "<Object class=\"model\" Name=\"上柱头\" modelfile=\"\\定制产品\\模型\\柱头.3ds\" LinkCode=\"C1\">"
                      "<Var Name=\"size_x\" Value=\"60\"/><Var Name=\"size_y\" Value=\"50\"/>"
                      "<Var Name=\"size_z\" Value=\"90\"/><Var Name=\"angle\" Value=\"90\"/></Object>");
    folder.WriteBytes("\\定制产品\\柱头\\下柱头.xml",
                      "<Model><Object class=\"model\" Name=\"下柱头\" modelfile=\"m.3ds\"/></Model>");
    const std::string upper = platform::fs::ProgramPath("\\定制产品\\柱头\\上柱头.xml");
    const std::string lower = platform::fs::ProgramPath("\\定制产品\\柱头\\下柱头.xml");
    // This file is never written: a section's text is built from its path alone, whereas a cap's
    // template has to be opened.
    const std::string waist = platform::fs::ProgramPath("\\定制产品\\护墙板\\sects\\腰线.xml");
    // A missing angle is sent as 0, unlike a missing size. A cap template that cannot be read
    // gives an empty text, not a record of blanks. The same waist path is wrapped as SectFile with
    // PosType=-1 for 护墙板\sects and sent bare for 角线, so the folder sets the form.
    const struct {
        const char* folder;
        std::string path;
        std::string text;
    } cases[] = {
        {"护墙板\\sects", waist, "SectFile=" + waist + "&PosType=-1"},
        {"柱头", upper,
         "name=上柱头&width=60&length=50&height=90&angle=90&modelfile=\\定制产品\\模型\\柱头.3ds&LinkCode=C1"},
        // The template's first Object wherever it stands; sizes it lacks go empty.
        {"柱头", lower, "name=下柱头&width=&length=&height=&angle=0&modelfile=m.3ds&LinkCode="},
        {"柱头", upper + ".none", ""},
        // Any other folder sends the path alone.
        {"角线", waist, waist},
        {"柜门\\移门", waist, waist},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CabinetDropText(c.folder, c.path), c.text);
    }
}

}  // namespace
}  // namespace designer
