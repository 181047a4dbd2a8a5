// Template files become groups of the class their kind selects, with their variables, parts
// and evaluated sizes, the link code and drawings beside them; failures tell the user once and
// return none, and no name from a template leads a look-up out of its folder.
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateReader.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Flattens each recorded message to "caption:text", so that one comparison pins the wording, the
// order and the number of messages. A caption 提示 with the text 没找到Object becomes "提示:没找到Object",
// and an empty list means that the user was told nothing.
std::vector<std::string> Messages(const platform::ui::ScriptedUi& ui)
{
    std::vector<std::string> texts;
    for (const platform::ui::UiRecord& record : ui.Records())
        texts.push_back(record.message.caption + ":" + record.message.text);
    return texts;
}

// Gives "class name" for each child in child order. Comparing the whole list therefore checks
// class, name, order and count at once, and a part the reader left out shows as a missing entry.
std::vector<std::string> PartNames(const CGuiGroup& group)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        names.push_back(group.Child(i)->placement.ClassName + " " + group.Child(i)->placement.ObjectName);
    return names;
}

// The variables W=500, H=200 and D=450 feed the part formulas, so the expected sizes below can be
// worked out by hand. LinkCode="old" is there to be ignored: the link code of a loaded file comes
// from a .code file.
constexpr const char* kDrawer = R"(<SingleGroup Name="抽屉A" GoodsType="抽屉" CoverUp="1" CoverDown="2" CoverLeft="1"
    CoverRight="2" TrackType="2" TrackWidth="12.5" TrackLength="450" TrackCode1="R1" TrackCode2="R2" LinkCode="old">
  <VarList Name="参数列表"><Var NickName="W" Value="500"/><Var NickName="H" Value="200"/><Var NickName="D" Value="450"/></VarList>
  <ObjectList Name="物体列表">
    <Object class="panel" Name="面板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="18"/><Var Name="size_z" Value="H"/></Object>
    <Object class="panel" Name="底板"><Var Name="pos_x" Value="18"/><Var Name="size_x" Value="W-36"/><Var Name="size_y" Value="D-18"/>
      <Var Name="size_z" Value="9"/><Var Name="dir" Value="竖向"/></Object>
  </ObjectList>
</SingleGroup>)";

TEST(TemplateLoaderTest, ADrawerTemplateBecomesADrawerWithCoversRailAndEvaluatedParts)
{
    TempProgramFolder folder;
    // Exists before the load, because the last check of the test reads its records to show that a
    // good template raises no message.
    platform::ui::ScriptedUi ui;
    folder.WriteBytes("\\定制产品\\功能件\\抽屉\\a.xml", kDrawer);
    const std::string path = platform::fs::ProgramPath("\\定制产品\\功能件\\抽屉\\a.xml");
    std::unique_ptr<CGuiGroup> group = LoadSingleGroup(path);
    // The cast succeeds only if the kind 抽屉 picked the drawer class. The raw pointer borrows from
    // `group`, which goes on owning the drawer.
    auto* drawer = dynamic_cast<CDrawerUnit*>(group.get());
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->GoodsType, "抽屉");
    // The template names no AlignX, so this is the value a group has without one.
    EXPECT_EQ(drawer->AlignX, 1);
    EXPECT_EQ((std::array{drawer->CoverUp, drawer->CoverDown, drawer->CoverLeft, drawer->CoverRight}),
              (std::array{1, 2, 1, 2}));
    // The fields run name, type, length, width, codes, so 450 stands before 12.5 although the XML
    // gives the width first. The name 三节导轨 is nowhere in the template and is filled in by the
    // loader.
    EXPECT_EQ(drawer->Rail, (DrawerRail{"三节导轨", 2, 450.0, 12.5, "R1", "R2"}));
    EXPECT_EQ(drawer->TemplateFile, path);
    EXPECT_EQ(drawer->TempleName, "");
    EXPECT_EQ(drawer->LinkCode, "");  // no .code beside it: the attribute does not count
    // The root element has no size attribute; the width of the group comes from its variable W.
    EXPECT_EQ(drawer->placement.SizeX, 500);
    ASSERT_EQ(PartNames(*drawer), (std::vector<std::string>{"panel 面板", "panel 底板"}));
    const CCabinetPart& bottom = *drawer->Child(1);
    EXPECT_EQ(bottom.parent, drawer);
    // Formulas are evaluated with the group's variables: W-36 is 500-36=464, and D-18 in the next
    // line is 450-18=432.
    EXPECT_EQ(bottom.placement.SizeX, 464);
    EXPECT_EQ(bottom.placement.SizeY, 432);
    EXPECT_EQ(bottom.placement.PositionX, 18);
    // The `dir` value 竖向 is turned into a texture rotation of 90 degrees.
    EXPECT_EQ(bottom.material.rotate, 90);
    EXPECT_TRUE(ui.Records().empty());
}

TEST(TemplateLoaderTest, ReadingAgainDestroysTheOldParts)
{
    // Declared before the group, so that the group and its parts are destroyed first, while the
    // scene still exists.
    tests::support::FakeCabinetScene scene;
    CGuiGroup group;
    CPanelPart* old = scene.Adopt(group).AddPanel(1, 1, 1, 0, 0, 0);
    // The id is copied out now because `old` dangles once the second read has destroyed the part.
    // After that only the id may be used.
    const NodeID oldId = PartNodeID(*old);
    // Without a real id the look-up after the read would find nothing in any case and prove
    // nothing.
    ASSERT_TRUE(oldId);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<SingleGroup GoodsType="柜体"><ObjectList><Object class="panel" Name="新"/>)"
                                     R"(</ObjectList></SingleGroup>)"));
    // Reading into a group that already has children replaces them. The list below holds the new
    // panel alone, not the new one after the old.
    EXPECT_TRUE(ReadCabinetTemplate(document.first_child(), group));
    EXPECT_EQ(scene.FindPart(oldId), nullptr);
    EXPECT_EQ(PartNames(group), (std::vector<std::string>{"panel 新"}));
}

// CloneGroup hands back a base pointer, so each block first casts to the concrete class and then
// compares fields. The values set differ from those of a new object, so a clone that merely built
// a fresh group of the right class would fail.
TEST(TemplateLoaderTest, KindGroupsCopyTheirOwnFields)
{
    CDrawerUnit drawer;
    drawer.CoverDown = 2;
    // The order is name, type, length, width and the two codes: length 350, width 10.
    drawer.Rail = {"托底导轨", 2, 350, 10, "c1", "c2"};
    drawer.AddPanel(1, 1, 1, 0, 0, 0);
    const std::unique_ptr<CGuiGroup> drawerCopy = drawer.CloneGroup();
    auto* copiedDrawer = dynamic_cast<CDrawerUnit*>(drawerCopy.get());
    ASSERT_NE(copiedDrawer, nullptr);
    EXPECT_EQ(copiedDrawer->CoverDown, 2);
    EXPECT_EQ(copiedDrawer->Rail, drawer.Rail);
    EXPECT_EQ(copiedDrawer->ChildCount(), 1u);
    // The test never sets the kind; it comes with the drawer class and has to survive the copy.
    EXPECT_EQ(copiedDrawer->GoodsType, "抽屉");

    CWineRack rack;
    rack.CeilType = 1;
    rack.CeilSize = 80;
    rack.Thick = 12;
    const std::unique_ptr<CGuiGroup> rackCopy = rack.CloneGroup();
    auto* copiedRack = dynamic_cast<CWineRack*>(rackCopy.get());
    ASSERT_NE(copiedRack, nullptr);
    // The arrays deduce their element type from the fields, which are doubles. The expected values
    // need the decimal point, since 80 and 12 would deduce an array of int and the comparison
    // would not compile.
    EXPECT_EQ((std::array{copiedRack->CeilSize, copiedRack->Thick}), (std::array{80.0, 12.0}));
    EXPECT_EQ(copiedRack->CeilType, 1);

    CFrameBoardGroup frame;
    frame.VW = 50;
    frame.CellHeight = 900;
    frame.FrameSectY = "y.xml";
    frame.HorizontalThrough = 1;
    const std::unique_ptr<CGuiGroup> frameCopy = frame.CloneGroup();
    auto* copiedFrame = dynamic_cast<CFrameBoardGroup*>(frameCopy.get());
    ASSERT_NE(copiedFrame, nullptr);
    // VW and CellHeight carry the values set above, while MH=70 and CellWidth=600 were left as a
    // new frame has them. Both sorts must come through the copy.
    EXPECT_EQ((std::array{copiedFrame->VW, copiedFrame->MH, copiedFrame->CellWidth, copiedFrame->CellHeight}),
              (std::array{50.0, 70.0, 600.0, 900.0}));
    EXPECT_EQ(copiedFrame->FrameSectY, "y.xml");
    EXPECT_EQ(copiedFrame->HorizontalThrough, 1);
}

// Some kinds read less than a plain cabinet does. The templates here all carry more than their
// kind takes, so that the ignored pieces, such as a panel in the object list, show up as absent.
TEST(TemplateLoaderTest, KindsOwnReadings)
{
    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    folder.WriteBytes("\\t\\rack.xml", R"(<SingleGroup Name="酒格" GoodsType="酒格架" CeilType="1" Thick="12">
        <VarList><Var NickName="W" Value="545"/></VarList>
        <ObjectList><Object class="panel" Name="格板"/></ObjectList></SingleGroup>)");
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(platform::fs::ProgramPath("\\t\\rack.xml"));
    auto* rack = dynamic_cast<CWineRack*>(loaded.get());
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->placement.ObjectName, "酒格");
    EXPECT_EQ(rack->CeilType, 1);
    EXPECT_EQ(rack->CeilSize, 0);  // a missing real overwrites the new rack's 100
    EXPECT_EQ(rack->Thick, 12);
    // The file lists one panel, yet a rack loaded through LoadSingleGroup has no children; it
    // keeps only its attributes and variables.
    EXPECT_EQ(rack->ChildCount(), 0u);
    EXPECT_EQ(rack->variables.size(), 1u);
    EXPECT_EQ(rack->placement.SizeX, 0);  // not evaluated

    // The same file is now parsed here and its root handed to BuildGroupByKind, which takes
    // another route: this time the panel is read. TemplateFile stays empty because an element
    // brings no path with it.
    const auto document = platform::xml::LoadFile(folder.OnDisk("\\t\\rack.xml"));
    ASSERT_TRUE(document.ok());
    std::unique_ptr<CGuiGroup> built = BuildGroupByKind(document.document->Root());
    rack = dynamic_cast<CWineRack*>(built.get());
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(PartNames(*rack), (std::vector<std::string>{"panel 格板"}));
    EXPECT_EQ(rack->TemplateFile, "");

    folder.WriteBytes("\\t\\frame.xml", R"(<SingleGroup Name="框" GoodsType="框式板" FrameSectX="x.xml" MoveType="2">
        <VarList><Var NickName="W" Value="500"/><Var NickName="CW" Value="450"/></VarList>
        <ObjectList><Object class="panel" Name="芯板"/></ObjectList></SingleGroup>)");
    // Assigning to `loaded` destroys the first rack. `rack` already points into `built` by now,
    // and `frame` is taken from the new group.
    loaded = LoadSingleGroup(platform::fs::ProgramPath("\\t\\frame.xml"));
    auto* frame = dynamic_cast<CFrameBoardGroup*>(loaded.get());
    ASSERT_NE(frame, nullptr);
    // The variable CW=450 replaces the frame's cell width of 600. VW, MH and CellHeight are not in
    // the file and keep 70, 70 and 1200, unlike the rack's missing real above, which became 0.
    EXPECT_EQ((std::array{frame->VW, frame->MH, frame->CellWidth, frame->CellHeight}),
              (std::array{70.0, 70.0, 450.0, 1200.0}));
    EXPECT_EQ(frame->FrameSectX, "x.xml");
    EXPECT_EQ(frame->MoveType, 2);
    // Here the variable W does reach the size, whereas the rack stayed at 0.
    EXPECT_EQ(frame->placement.SizeX, 500);
    EXPECT_EQ(frame->ChildCount(), 0u);

    folder.WriteBytes("\\t\\slot.xml", R"(<SingleGroup Name="槽" GoodsType="槽式板"/>)");
    // A slot board without a section file cannot be built, and the result is null. The check at
    // the end of the test shows that this refusal raises no message.
    EXPECT_EQ(LoadSingleGroup(platform::fs::ProgramPath("\\t\\slot.xml")), nullptr);
    folder.WriteBytes("\\定制产品\\型材\\槽.xml", "<qvshapes/>");
    // The section is given by bare name and found in the 型材 folder, where the file has just been
    // written.
    folder.WriteBytes("\\t\\slot2.xml", R"(<SingleGroup GoodsType="槽式板" SectFile="槽.xml" pid="P9">
        <VarList><Var NickName="W" Value="1"/></VarList><ObjectList><Object class="panel"/></ObjectList></SingleGroup>)");
    loaded = LoadSingleGroup(platform::fs::ProgramPath("\\t\\slot2.xml"));
    ASSERT_NE(loaded, nullptr);
    // For this kind TemplateFile names the section file and not slot2.xml, from which the group
    // was loaded.
    EXPECT_EQ(loaded->TemplateFile, platform::fs::ProgramPath("\\定制产品\\型材\\槽.xml"));
    EXPECT_EQ(loaded->pid, "P9");
    EXPECT_EQ(loaded->ChildCount(), 0u);
    EXPECT_EQ(loaded->variables.size(), 1u);

    // Doors are read by their own readers, never as a plain group.
    folder.WriteBytes("\\t\\door.xml", R"(<SingleGroup Name="门" GoodsType="移门"><ObjectList/></SingleGroup>)");
    loaded = LoadSingleGroup(platform::fs::ProgramPath("\\t\\door.xml"));
    EXPECT_NE(dynamic_cast<CSlidingDoor*>(loaded.get()), nullptr);
    // The peek returns the kind as written in the file, so a caller can learn it without keeping a
    // group.
    EXPECT_EQ(PeekSingleGroupType(platform::fs::ProgramPath("\\t\\door.xml")), "移门");
    pugi::xml_document doorDocument;
    ASSERT_TRUE(doorDocument.load_string(R"(<SingleGroup GoodsType="掩门" pid="X"/>)"));
    const std::unique_ptr<CGuiGroup> inlineDoor = BuildGroupByKind(doorDocument.first_child());
    ASSERT_NE(dynamic_cast<CPivotDoor*>(inlineDoor.get()), nullptr);
    // A door built from an element has no template file, just as the rack built that way had none.
    EXPECT_EQ(inlineDoor->TemplateFile, "");
    EXPECT_TRUE(ui.Records().empty());
}

// The link code is read from F.code as the text after "LinkCode=" up to the next & or the line
// end, so "x=1&LinkCode=L-02\r\n" gives L-02 without the carriage return. The drawing files are
// found by the template's base name with another extension.
TEST(TemplateLoaderTest, FilesBesideTheTemplate)
{
    struct Case {
        const char* name;
        const char* code;  // null: no .code file
        const char* expected;
    };
    const Case cases[] = {
        {"closed by &", "LinkCode=L-01&Other=1\r\n", "L-01"},
        {"line end without &", "x=1&LinkCode=L-02\r\n", "L-02"},
        {"no key", "Other=1\n", ""},
        {"no file", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the F.code of an earlier row cannot be found by the
        // row that expects no file.
        TempProgramFolder folder;
        folder.WriteBytes("\\d\\F.xml", R"(<SingleGroup GoodsType="柜体" LinkCode="attr" Pm2dFile="keep.pm2d"/>)");
        if (c.code)
            folder.WriteBytes("\\d\\F.code", c.code);
        folder.WriteBytes("\\d\\F.lm2d", "x");
        const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(platform::fs::ProgramPath("\\d\\F.xml"));
        ASSERT_NE(group, nullptr);
        // The attribute LinkCode="attr" never shows, not even when there is no .code file or the
        // file lacks the key; the result is then empty.
        EXPECT_EQ(group->LinkCode, c.expected);
        EXPECT_EQ(group->Lm2dFile, platform::fs::ProgramPath("\\d\\F.lm2d"));
        // Three outcomes for a drawing: F.lm2d exists and sets its path, no F.pm2d exists so the
        // attribute's value stays, and Cm2dFile has neither a file nor an attribute and is empty.
        EXPECT_EQ(group->Pm2dFile, "keep.pm2d");
        EXPECT_EQ(group->Cm2dFile, "");
    }
}

TEST(TemplateLoaderTest, PartsByClassWithTheirFilesAndRules)
{
    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    folder.WriteBytes("\\定制产品\\模型\\拉手.3ds", "x");
    folder.WriteBytes("\\定制产品\\型材\\竖框.xml", "<qvshapes/>");
    folder.WriteBytes("\\定制产品\\角线\\顶线.xml", "<qvshapes/>");
    // The raw string keeps single backslashes, as a template file has them. The names in the
    // object list tell the rows apart in the expected list below.
    folder.WriteBytes("\\t\\parts.xml", R"(<SingleGroup GoodsType="柜体">
      <Material imagefile="oak.jpg" color="c1"/>
      <ObjectList>
        <Object class="model" Name="拉手" modelfile="拉手.3ds" Flip="1" LinkCode="H1"><Var Name="angle" Value="90"/></Object>
        <Object class="model" Name="立柱" modelfile="\定制产品\模型\拉手.3ds"/>
        <Object class="model" Name="缺" modelfile="none.3ds"/>
        <Object class="vbar" Name="竖框" sect="竖框.xml" countdir="2" Offset="12.6"/>
        <Object class="vbar" Name="无截面" sect="none.xml"/>
        <Object class="hbar" Name="异形" shapedata="0,0,0,,,;100,0,0,W,,;100,50,0,,,"/>
        <Object class="loft" Name="顶线" sectfile="D:\Other\定制产品\角线\顶线.xml" CareZhu="0"/>
        <Object class="loft" Name="按名" sectfile="顶线.xml"/>
        <Object class="loft" Name="空"/>
        <Object class="cornerpanel" Name="c1" cwidth="W-18"/>
        <Object class="cornerpanel" Name="c2" cwidth="450"/>
        <Object class="cornerpanel" Name="c3" cwidth=""/>
        <Object class="panel" Name="板" AlignX="2" AlignY="-1" visible="0" keepmat="1" pid="p1" ax="1" ay="2" az="3"/>
        <Object class="panel" Name="板"/>
        <Object class="mystery" Name="未知"/>
        <Object class="guigroup" Name="嵌套"/>
      </ObjectList></SingleGroup>)");
    const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(platform::fs::ProgramPath("\\t\\parts.xml"));
    ASSERT_NE(group, nullptr);
    // Sixteen objects go in and eleven come out. The model and the bar whose files do not exist,
    // the loft without a section, the unknown class and the nested guigroup are left out. The
    // indices used from here on count the parts that remain, not the rows of the file.
    ASSERT_EQ(PartNames(*group), (std::vector<std::string>{"model 拉手", "model 立柱", "vbar 竖框", "hbar 异形",
                                                           "loft 顶线", "loft 按名", "cornerpanel c1",
                                                           "cornerpanel c2", "cornerpanel c3", "panel 板",
                                                           "panel 板"}));
    // A cast to a reference throws on the wrong class, so a part of another type ends the test
    // instead of being read as a model.
    const auto& handle = dynamic_cast<const CModelPart&>(*group->Child(0));
    // The bare file name was looked up in the 模型 folder, and the part keeps the full program path.
    EXPECT_EQ(handle.modelfile, platform::fs::ProgramPath("\\定制产品\\模型\\拉手.3ds"));
    EXPECT_EQ(handle.material.imagefile, "");  // a model keeps its own material
    EXPECT_EQ(handle.Flip, 1);
    EXPECT_EQ(handle.LinkCode, "H1");
    EXPECT_EQ(handle.placement.RotationZ, 90);
    EXPECT_EQ(group->Child(1)->material.imagefile, "oak.jpg");  // a column takes the cabinet's
    const auto& vbar = dynamic_cast<const CVbarPart&>(*group->Child(2));
    EXPECT_EQ(vbar.sectfile, platform::fs::ProgramPath("\\定制产品\\型材\\竖框.xml"));
    EXPECT_EQ(vbar.countdir, 2);
    EXPECT_EQ(vbar.Offset, 12.6);
    EXPECT_EQ(vbar.material.color, "c1");
    const auto& shaped = dynamic_cast<const CHbarPart&>(*group->Child(3));
    // An assertion rather than an expectation, because the next line indexes the second point.
    // Points are divided by semicolons, and the fourth field of a point is its x formula:
    // "100,0,0,W,," gives xExp "W".
    ASSERT_EQ(shaped.shapedata.size(), 3u);
    EXPECT_EQ(shaped.shapedata[1].xExp, "W");
    // Another installation's path stays as written; the file system finds it in this library.
    const auto& crown = dynamic_cast<const CLoftPart&>(*group->Child(4));
    EXPECT_EQ(platform::fs::Resolve(crown.sectfile), folder.OnDisk("\\定制产品\\角线\\顶线.xml"));
    EXPECT_EQ(crown.CareZhu, 0);
    // A bare name is found in the 角线 folder, the library folder of lofts.
    EXPECT_EQ(dynamic_cast<const CLoftPart&>(*group->Child(5)).sectfile,
              platform::fs::ProgramPath("\\定制产品\\角线\\顶线.xml"));
    struct CornerCase {
        double width;
        const char* formula;
    };
    // The three ways to give a width: "W-18" is kept as a formula and the number stays at 200,
    // "450" sets the number and leaves no formula, and an empty attribute changes neither.
    const CornerCase corners[] = {{200, "W-18"}, {450, ""}, {200, ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The corner panels stand at positions 6 to 8, after two models, two bars and two lofts.
        const auto& corner = dynamic_cast<const CCornerPanelPart&>(*group->Child(6 + i));
        EXPECT_EQ(corner.cwidth, corners[i].width) << i;
        EXPECT_EQ(corner.cwidthExp, corners[i].formula) << i;
    }
    const CCabinetPart& board = *group->Child(9);
    // AlignX=2 and AlignY=-1 are taken as written, and the absent AlignZ reads as 0.
    EXPECT_EQ((std::array{board.AlignX, board.AlignY, board.AlignZ, board.visible, board.keepmat}),
              (std::array{2, -1, 0, 0, 1}));
    EXPECT_EQ(board.pid, "p1");
    // The angles do not live in one place: `ax` and `ay` go to the part itself, `az` goes to its
    // placement.
    EXPECT_EQ((std::array{board.RotationX, board.RotationY, board.placement.RotationZ}), (std::array{1.0, 2.0, 3.0}));
    // A panel without the attribute is visible, so a missing `visible` must not read as 0.
    EXPECT_EQ(group->Child(10)->visible, 1);
    // The five objects left out above were skipped without a word to the user.
    EXPECT_TRUE(ui.Records().empty());
}

// Each `Var` of a part sets what its name names, whatever the order of its attributes; the
// last of a name wins, and a name that only resembles one sets nothing.
TEST(TemplateLoaderTest, PartVarsSetWhatTheirNamesName)
{
    const platform::xml::LoadResult loaded = platform::xml::LoadText(R"(<Object class="panel" az="30">
        <Var Value="W" Name="pos_x"/><Var Name="pos_y" Value="D-9"/><Var Name="pos_z" Value="H/2"/>
        <Var Name="size_x" Value="W-2*T"/><Var Name="size_y" Value="1"/><Var Name="size_y" Value="D"/>
        <Var Name="size_z"/><Var Name="pos_w" Value="bad"/><Var Name="pos_xx" Value="bad"/>
        <Var Name="size_" Value="bad"/><Var Name="Pos_x" Value="bad"/><Var Value="bad"/>
        <Var Name="dir" Value="竖向"/><Var Name="angle" Value="45"/><Material/></Object>)");
    ASSERT_TRUE(loaded.ok());
    CPanelPart part;
    // Set beforehand so that the `size_z` entry without a Value has something to clear; the empty
    // string expected below would otherwise prove nothing.
    part.fsz = "T";
    // Called on a bare part without a group, so the formulas are only stored as text. There are no
    // variables to evaluate them with.
    ReadTemplatePartCommon(loaded.document->Root(), part);
    // size_y occurs twice and ends as "D", not "1". pos_w, pos_xx, size_ and Pos_x leave no trace,
    // so names are compared in full and with their case.
    EXPECT_EQ((std::array<std::string, 6>{part.fx, part.fy, part.fz, part.fsx, part.fsy, part.fsz}),
              (std::array<std::string, 6>{"W", "D-9", "H/2", "W-2*T", "D", ""}));
    EXPECT_EQ(part.placement.RotationZ, 45);  // the Var over the attribute
    EXPECT_EQ(part.material.rotate, 90);
}

TEST(TemplateLoaderTest, LibraryLookUpByKind)
{
    // `onDisk` is the only file that exists in a case. A look-up that tries the wrong folder finds
    // nothing, and the row fails.
    struct Case {
        const char* path;
        const char* kind;
        const char* onDisk;
        const char* expected;  // a sub-path under the program folder, or "" for none
    };
    // Door kinds lie under 柜门, 铝包边 maps to the folder 包边, and 抽屉 lies under 功能件. In the last two
    // rows a file is there to be found, and the result must still be none: the kind "..\.." would
    // climb back from 定制产品\功能件 to a.xml in the program folder, and "..\a.xml" must not be cut down
    // to the a.xml that the drawer folder holds.
    const Case cases[] = {
        {"a.xml", "顶柜", "\\定制产品\\顶柜\\a.xml", "\\定制产品\\顶柜\\a.xml"},
        {"a.xml", "顶柜", "\\定制产品\\功能件\\顶柜\\a.xml", ""},
        {"\\x\\a.xml", "掩门", "\\定制产品\\柜门\\掩门\\a.xml", "\\定制产品\\柜门\\掩门\\a.xml"},
        {"a.xml", "木框板门", "\\定制产品\\柜门\\木框板门\\a.xml", "\\定制产品\\柜门\\木框板门\\a.xml"},
        {"a.xml", "整体衣柜", "\\定制产品\\整体衣柜\\a.xml", "\\定制产品\\整体衣柜\\a.xml"},
        {"a.xml", "铝包边", "\\定制产品\\包边\\a.xml", "\\定制产品\\包边\\a.xml"},
        {"a.xml", "型材", "\\定制产品\\型材\\a.xml", "\\定制产品\\型材\\a.xml"},
        {"a.xml", "抽屉", "\\定制产品\\功能件\\抽屉\\a.xml", "\\定制产品\\功能件\\抽屉\\a.xml"},
        {"\\lib\\a.xml", "抽屉", "\\lib\\a.xml", "\\lib\\a.xml"},
        {"E:\\Old\\定制产品\\顶柜\\b.xml", "x", "\\定制产品\\顶柜\\b.xml", "\\定制产品\\顶柜\\b.xml"},
        {"a.xml", "..\\..", "\\a.xml", ""},
        {"..\\a.xml", "抽屉", "\\定制产品\\功能件\\抽屉\\a.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.kind);
        // Most rows use the name a.xml, so each gets its own folder; a file left by one row could
        // satisfy the next.
        TempProgramFolder folder;
        folder.WriteBytes(c.onDisk, "x");
        const std::string found = ResolveTemplatePath(c.path, c.kind);
        // A hit may come back as the full program path or as the path exactly as it was given, so
        // both forms are accepted. A miss has one form, the empty string.
        if (c.expected[0] == '\0')
            EXPECT_EQ(found, "");
        else
            EXPECT_TRUE(found == platform::fs::ProgramPath(c.expected) || found == c.path) << found;
    }
}

TEST(TemplateLoaderTest, ChineseNamesInAGb2312Template)
{
    TempProgramFolder folder;
    folder.WriteGbkText("\\t\\gb.xml", R"(<?xml version="1.0" encoding="GB2312"?>
<模板><SingleGroup Name="地柜" GoodsType="柜体"><VarList><Var NickName="W" Name="宽度" Value="800"/></VarList>
<ObjectList><Object class="panel" Name="左侧板"><Var Name="size_x" Value="18"/></Object></ObjectList></SingleGroup></模板>)");
    // SingleGroup is not the root here but lies inside 模板, so the loader has to look for it below
    // the root element. The peek at the end must find it too.
    const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(platform::fs::ProgramPath("\\t\\gb.xml"));
    ASSERT_NE(group, nullptr);
    // These compare with the test's own literals, so a wrong conversion of the file's bytes shows
    // up as a mismatch in a name, a variable or a part.
    EXPECT_EQ(group->placement.ObjectName, "地柜");
    EXPECT_EQ(group->variables[0].Name, "宽度");
    EXPECT_EQ(PartNames(*group), (std::vector<std::string>{"panel 左侧板"}));
    EXPECT_EQ(PeekSingleGroupType(platform::fs::ProgramPath("\\t\\gb.xml")), "柜体");
}

// A cabinet template of `parts` objects of a class no reader knows (cheap to skip).
std::string PanelsTemplate(std::size_t parts)
{
    std::string text = R"(<SingleGroup GoodsType="柜体"><ObjectList>)";
    // The class is known to no reader, so a file of many thousands of parts costs parsing and
    // counting but builds nothing.
    for (std::size_t i = 0; i < parts; ++i)
        text += R"(<Object class="none"/>)";
    return text + "</ObjectList></SingleGroup>";
}

TEST(TemplateLoaderTest, HostileFilesGetTheirMessageOrAreSkipped)
{
    TempProgramFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // "" none; "*" the load failure with the path
    };
    // Besides the marks explained above, "+" stands for the message on too many parts. The last
    // row has one part more than the limit, and the block after the loop loads a file exactly at
    // the limit.
    const Case cases[] = {
        {"malformed", "<SingleGroup><Object></SingleGroup>", "*"},
        {"truncated", "<SingleGroup GoodsType=\"柜体\"><ObjectList><Obj", "*"},
        {"bytes invalid for GBK", "<?xml version=\"1.0\" encoding=\"GBK\"?><SingleGroup Name=\"\xff\xff\"/>", "*"},
        {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", "*"},
        {"no SingleGroup", "<Other/>", "没找到SingleGroup"},
        {"parts past the cap", PanelsTemplate(MaxTemplateParts + 1), "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so its records hold this case's messages alone.
        platform::ui::ScriptedUi ui;
        folder.WriteBytes("\\t\\bad.xml", c.bytes);
        const std::string path = platform::fs::ProgramPath("\\t\\bad.xml");
        EXPECT_EQ(LoadSingleGroup(path), nullptr);
        EXPECT_EQ(PeekSingleGroupType(path), "");
        // The messages show the path on disk, not the program path that was passed in, so the
        // expected text is built from the former.
        const std::string shown = folder.OnDisk("\\t\\bad.xml").string();
        const std::string message = std::string(c.message) == "*"   ? "文件加载失败:" + shown
                                    : std::string(c.message) == "+" ? "模板部件过多（超过20000个），无法加载:" + shown
                                                                    : c.message;
        // The load and the peek each report the failure once, hence the same message twice.
        const std::vector<std::string> expected =
            message.empty() ? std::vector<std::string>{} : std::vector<std::string>(2, "提示:" + message);
        EXPECT_EQ(Messages(ui), expected);
    }
    {
        // At the cap the template loads (parts of no known class are left out).
        platform::ui::ScriptedUi ui;
        // The limit is inclusive: MaxTemplateParts objects load, and one more is refused.
        folder.WriteBytes("\\t\\full.xml", PanelsTemplate(MaxTemplateParts));
        EXPECT_NE(LoadSingleGroup(platform::fs::ProgramPath("\\t\\full.xml")), nullptr);
        EXPECT_TRUE(ui.Records().empty());
    }
    {
        platform::ui::ScriptedUi ui;
        // A missing file gets the same message as a malformed one, here once because only the load
        // was called.
        EXPECT_EQ(LoadSingleGroup(platform::fs::ProgramPath("\\t\\missing.xml")), nullptr);
        EXPECT_EQ(Messages(ui),
                  (std::vector<std::string>{"提示:文件加载失败:" + folder.OnDisk("\\t\\missing.xml").string()}));
    }

    // Files beside the program folder that "..\" would reach.
    const std::filesystem::path outside = folder.Path().parent_path() / (folder.Path().filename().string() + "-out");
    std::filesystem::create_directories(outside / "型材");
    std::ofstream(outside / "型材" / "s.xml") << "<qvshapes/>";
    std::ofstream(outside / "型材" / "only.xml") << "<qvshapes/>";
    std::ofstream(outside / "m.3ds") << "x";
    // Put after the program folder, this steps up one level and down into the neighbouring folder,
    // where the files just written really exist. A look-up that followed it would succeed, so the
    // parts can be missing only because it was refused.
    const std::string up = "\\..\\" + outside.filename().string();
    // The library holds an s.xml as well. The bar 上 names s.xml by a path that climbs out and is
    // still dropped, so the loader does not fall back to the bare file name; 库 gives the bare name
    // and is found.
    folder.WriteBytes("\\定制产品\\型材\\s.xml", "<qvshapes/>");
    // The kind names a library sub-folder: three steps up leave the program folder.
    folder.WriteBytes("\\t\\up.xml", R"(<SingleGroup GoodsType="..\..)" + up + R"(\型材"><ObjectList>
        <Object class="vbar" Name="类" sect="only.xml"/>
        <Object class="vbar" Name="上" sect=")" + up + R"(\型材\s.xml"/>
        <Object class="model" Name="模" modelfile=")" + up + R"(\m.3ds"/>
        <Object class="loft" Name="线" sectfile=")" + up + R"(\型材\s.xml"/>
        <Object class="vbar" Name="库" sect="s.xml"/>
      </ObjectList></SingleGroup>)");
    platform::ui::ScriptedUi ui;
    const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(platform::fs::ProgramPath("\\t\\up.xml"));
    // An odd kind does not stop the cabinet itself from loading; only the parts that depend on
    // outside files are left out. The bar 类 needs only.xml, which exists nowhere but in the
    // outside folder its kind points to.
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(PartNames(*group), (std::vector<std::string>{"vbar 库"}));
    EXPECT_EQ(dynamic_cast<const CVbarPart&>(*group->Child(0)).sectfile,
              platform::fs::ProgramPath("\\定制产品\\型材\\s.xml"));
    EXPECT_TRUE(ui.Records().empty());
    // This folder lies beside the temporary program folder and not in it, so the test deletes it
    // itself.
    std::filesystem::remove_all(outside);
}

TEST(TemplateLoaderTest, SingleModelTemplates)
{
    TempProgramFolder folder;
    folder.WriteBytes("\\定制产品\\模型\\h.3ds", "x");
    folder.WriteBytes("\\t\\m.xml", R"(<x><Object class="model" Name="拉手" modelfile="\定制产品\模型\h.3ds" shape="圆">
        <Var Name="pos_x" Value="W-50"/><Var Name="size_x" Value="128"/><Var Name="size_z" Value="H/2"/>
        <Var Name="angle" Value="90"/></Object></x>)");
    platform::ui::ScriptedUi ui;
    // The Object is nested in another root element and is found there. The caller owns the
    // returned model, which belongs to no group, as the null parent below shows.
    const std::unique_ptr<CModelPart> model = LoadObjectTemplate(platform::fs::ProgramPath("\\t\\m.xml"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->modelfile, platform::fs::ProgramPath("\\定制产品\\模型\\h.3ds"));
    EXPECT_EQ(model->shape, "圆");
    EXPECT_EQ(model->fx, "W-50");
    // A size that is a plain number sets both the size and its formula text, so "128" gives SizeX
    // 128 and fsx "128". "H/2" is only stored, and SizeZ stays 0 because no group is there to
    // supply H.
    EXPECT_EQ(model->placement.SizeX, 128);
    EXPECT_EQ(model->fsx, "128");
    EXPECT_EQ(model->placement.SizeZ, 0);
    EXPECT_EQ(model->fsz, "H/2");
    EXPECT_EQ(model->placement.RotationZ, 90);
    EXPECT_EQ(model->keepmat, 1);
    EXPECT_EQ(model->parent, nullptr);

    folder.WriteBytes("\\t\\p.xml", R"(<Object class="panel"/>)");
    folder.WriteBytes("\\t\\n.xml", R"(<SingleGroup/>)");
    folder.WriteBytes("\\t\\gone.xml", R"(<Object class="model" modelfile="gone.3ds"/>)");
    EXPECT_EQ(LoadObjectTemplate(platform::fs::ProgramPath("\\t\\p.xml")), nullptr);
    EXPECT_EQ(LoadObjectTemplate(platform::fs::ProgramPath("\\t\\n.xml")), nullptr);
    EXPECT_EQ(LoadObjectTemplate(platform::fs::ProgramPath("\\t\\gone.xml")), nullptr);
    // Three loads returned null but only two messages appear: the wrong class and the missing
    // Object are reported, while a model whose 3ds file does not exist is dropped silently.
    EXPECT_EQ(Messages(ui), (std::vector<std::string>{"提示:不是模型xml", "提示:没找到Object"}));
}

}  // namespace
}  // namespace lib3d
