// Door templates become doors whose frame bars, middle bars, panels, handle and loft frame are
// known by role; a frame set applied re-profiles them; roles always point at the door's own
// parts, also after a part leaves the door and in a copy that outlives its source.
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/cabinet/templates/DoorTemplateReader.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Frame sets for both sliding lists used here and the hinged list, with their sections.
constexpr const char* kDoorFrameFile = R"(<?xml version="1.0" encoding="GB2312"?>
<DoorFrame>
  <SlidingGroup>
    <FrameGroup name="F1"><VbarS size="40"/><HbarT size="40"/><HbarB size="40"/><HbarM size="30"/></FrameGroup>
    <FrameGroup name="F2">
      <VbarS size="55" thick="22" xmlfile="\型材\宽竖.xml"/><HbarT size="45" thick="21" xmlfile="\型材\宽横.xml"/>
      <HbarB size="50" xmlfile="\型材\宽横.xml"/><HbarM size="35" thick="19" xmlfile="\型材\宽中.xml"/>
    </FrameGroup>
  </SlidingGroup>
  <SlidingGroupCY2>
    <FrameGroup name="F1"><VbarS size="66"/><HbarT/><HbarB/><HbarM/></FrameGroup>
  </SlidingGroupCY2>
  <PivotGroup>
    <FrameGroup name="标准"><VbarS size="60"/><HbarT size="61"/><HbarB size="62"/><HbarM size="63"/></FrameGroup>
  </PivotGroup>
</DoorFrame>)";

// Writes small door templates into a temporary program folder, loads them, and checks which part
// ends up in which role and which frame set the door takes. The sets come from kDoorFrameFile,
// where F1 appears in two sliding lists with different sizes, so the size found tells which list
// was searched. Roles are plain pointers to parts the door owns, so several tests remove, reread
// or copy parts and check that the pointers follow. The sets are shared state and are emptied
// before and after each test.
class DoorTemplateTest : public tests::support::CabinetModelTest {
protected:
    void SetUp() override
    {
        // Sets left from another test would hide the frame file written next.
        DoorFrameSets() = {};
        // The XML declares GB2312 and holds Chinese names and paths, so the bytes must be written
        // in that encoding.
        folder.WriteGbkText("\\定制产品\\柜门\\边框组合.xml", kDoorFrameFile);
        // All four sections get the same triangle. The section 无.xml named by one of the objects
        // below is not written, and the bar using it is dropped on loading.
        for (const char* section : {"\\型材\\框.xml", "\\型材\\宽竖.xml", "\\型材\\宽横.xml", "\\型材\\宽中.xml"})
            folder.WriteBytes(section, R"(<section><shape type="pline" vertcount="3"><vertex pos="0,0,0"/>)"
                                       R"(<vertex pos="1,0,0"/><vertex pos="1,1,0"/></shape></section>)");
        // These bytes are no real mesh, yet parts using the file are kept, so loading a door does
        // not depend on the mesh being readable. Parts naming 无.3ds, which does not exist, are
        // dropped.
        folder.WriteBytes("\\定制产品\\模型\\门板.3ds", "model");
    }
    void TearDown() override { DoorFrameSets() = {}; }

    // A door template with the header attributes, objects and further elements given.
    static std::string DoorXml(std::string_view header, std::string_view objects, std::string_view more = {})
    {
        // VW, TH, BH and MH start with the sizes of F1, so applying F2 visibly changes all four:
        // 40 to 55, 40 to 45, 40 to 50 and 30 to 35.
        return "<SingleGroup " + std::string(header) + ">" + std::string(more) + R"(<VarList><Var NickName="W" Value="800"/>)"
               R"(<Var NickName="H" Value="2000"/><Var NickName="D" Value="20"/><Var NickName="VW" Value="40"/>)"
               R"(<Var NickName="TH" Value="40"/><Var NickName="BH" Value="40"/><Var NickName="MH" Value="30"/>)"
               R"(</VarList><ObjectList>)" + std::string(objects) + "</ObjectList></SingleGroup>";
    }

    // The file name in subPath matters to the result: the door takes its template name from it
    // when the header gives none, and that name can decide the opening side.
    std::unique_ptr<CGuiGroup> LoadDoorFile(std::string_view subPath, std::string_view xml) const
    {
        folder.WriteBytes(subPath, xml);
        return LoadSingleGroup(platform::fs::ProgramPath(subPath));
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

// Every part's name in a role list, in order.
std::vector<std::string> DoorRoleNames(const std::vector<CCabinetPart*>& parts)
{
    // A null entry gets a name of its own, so it shows up in the failure text instead of crashing
    // the helper.
    std::vector<std::string> names;
    for (const CCabinetPart* part : parts)
        names.push_back(part ? part->placement.ObjectName : "(null)");
    return names;
}

// Of these 17 objects 13 become parts: 无截面 and 门板甲 name missing files, and the loft 线 and the arc
// panel 弧 are not taken by a door. 竖档 is kept but gets no role, since it is neither the left nor
// the right upright, which leaves 12 parts with roles. 横档 is a middle bar through its type, 中横框1
// through its name, and 花格 is a bar with inline shape data that counts as a panel.
constexpr const char* kSlidingObjects = R"(
    <Object class="vbar" Name="左竖框" sect="\型材\框.xml"><Var Name="size_x" Value="VW"/><Var Name="size_z" Value="H"/></Object>
    <Object class="vbar" Name="右竖框" sect="\型材\框.xml"><Var Name="pos_x" Value="W-VW"/><Var Name="size_x" Value="VW"/></Object>
    <Object class="hbar" Name="上横框" sect="\型材\框.xml" shapewidth="30"><Var Name="size_z" Value="TH"/></Object>
    <Object class="hbar" Name="下横框" sect="\型材\框.xml"><Var Name="size_z" Value="BH"/></Object>
    <Object class="hbar" Name="中横框1" sect="\型材\框.xml"><Var Name="size_z" Value="MH"/></Object>
    <Object class="vbar" Name="竖档" sect="\型材\框.xml"/>
    <Object class="hbar" Name="横档" type="HbarM" sect="\型材\框.xml"/>
    <Object class="hbar" Name="无截面" sect="\型材\无.xml"/>
    <Object class="vbar" Name="花格" shapedata="0,0,0;10,0,0;10,10,0"/>
    <Object class="panel" Name="门芯"/>
    <Object class="panel" Name="玻璃"><Material imagefile="glass.jpg"/></Object>
    <Object class="model" Name="门板甲" modelfile="\定制产品\模型\无.3ds"/>
    <Object class="model" Name="门板乙" modelfile="\定制产品\模型\门板.3ds"/>
    <Object class="dbar" Name="斜档" sect="\型材\框.xml"/>
    <Object class="loftframe" Name="边框" sect="\型材\框.xml"/>
    <Object class="loft" Name="线" sectfile="\型材\框.xml"/>
    <Object class="arcpanel" Name="弧"/>)";

TEST_F(DoorTemplateTest, ASlidingDoorFilesItsPartsByRole)
{
    const std::unique_ptr<CGuiGroup> loaded = LoadDoorFile(
        "\\定制产品\\柜门\\移门\\移门A.xml",
        DoorXml(R"(Name="门" GoodsType="移门" FrameGroup="F2" desc="说明")", kSlidingObjects,
                R"(<Material imagefile="door.jpg" width="300"/>)"));
    auto* door = dynamic_cast<CSlidingDoor*>(loaded.get());
    ASSERT_NE(door, nullptr);
    // The header gives no template name, so it is the file name without its extension.
    EXPECT_EQ(door->TempleName, "移门A");
    EXPECT_EQ(door->placement.SpareText, "");  // a door reads no description
    EXPECT_EQ((std::array{door->AlignX, door->AlignZ}), (std::array{0, 1}));
    EXPECT_EQ(door->ChildCount(), 13u);  // the missing section and model, a loft and an arc panel left out
    ASSERT_NE(door->LeftVbar, nullptr);
    EXPECT_EQ(door->LeftVbar->placement.ObjectName, "左竖框");
    EXPECT_EQ(door->RightVbar->placement.ObjectName, "右竖框");
    EXPECT_EQ(door->TopHbar->placement.ObjectName, "上横框");
    EXPECT_EQ(door->BottomHbar->placement.ObjectName, "下横框");
    EXPECT_EQ(door->FrameLoft->placement.ObjectName, "边框");
    EXPECT_EQ(DoorRoleNames(door->MiddleHbars), (std::vector<std::string>{"中横框1", "横档"}));
    // Panels keep the order of the objects in the template, whatever their class.
    EXPECT_EQ(DoorRoleNames(door->PanelParts), (std::vector<std::string>{"花格", "门芯", "玻璃", "门板乙", "斜档"}));
    // Panels start from the door's material; a model keeps its own defaults.
    EXPECT_EQ(door->PanelParts[1]->material, door->material);
    EXPECT_EQ(door->PanelParts[2]->material.imagefile, "glass.jpg");
    // The door's material is 300 wide, but a panel with a Material element of its own does not
    // inherit that width: its material replaces the door's as a whole.
    EXPECT_EQ(door->PanelParts[2]->material.width, 0);
    EXPECT_EQ(door->PanelParts[3]->material, PartMaterial{});
    EXPECT_EQ(door->PanelParts[3]->keepmat, 1);
    // The set is looked up for door type 1, track type 1 and evaluated through the variables.
    EXPECT_EQ(door->frameSet.Name, "F2");
    EXPECT_EQ(door->frameSet.VbarS.size, 55);
    // Loading looks the set up but does not profile the bars with it: the set says 55 while the
    // bar keeps the 40 of VW. ApplyFrameSet is what carries the sizes over.
    EXPECT_EQ(door->LeftVbar->placement.SizeX, 40);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DoorTemplateTest, TheSetIsLookedUpByTheDoorsTypes)
{
    // F1 gives 40 from the list for door type 1, track type 1 and 66 from the list for 2 and 2.
    // Missing types count as 1 for a sliding door. An unknown name leaves the default sizes but
    // keeps the door type asked for. A hinged door has type 0 whatever the header says and
    // searches the hinged list, where F1 does not exist.
    const struct {
        const char* header;
        int vbarSize;  // of the set taken; 70 when the door keeps its defaults
        int doorType;
    } cases[] = {
        {R"(GoodsType="移门" FrameGroup="F1" DoorType="2" TrackType="2")", 66, 2},
        {R"(GoodsType="移门" FrameGroup="F1")", 40, 1},
        {R"(GoodsType="移门" FrameGroup="F9" DoorType="2" TrackType="2")", 70, 2},
        {R"(GoodsType="移门")", 70, 1},
        {R"(GoodsType="掩门" FrameGroup="标准" DoorType="1" TrackType="1")", 60, 0},
        {R"(GoodsType="掩门" FrameGroup="F1")", 70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const std::unique_ptr<CGuiGroup> loaded = LoadDoorFile("\\定制产品\\柜门\\d.xml", DoorXml(c.header, ""));
        // This cast also holds for the hinged cases, because CPivotDoor derives from CSlidingDoor.
        auto* door = dynamic_cast<CSlidingDoor*>(loaded.get());
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->frameSet.VbarS.size, c.vbarSize);
        EXPECT_EQ(door->frameSet.DoorType, c.doorType);
        EXPECT_EQ(door->ChildCount(), 0u);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DoorTemplateTest, AHingedDoorTakesItsOpeningSideHandleAndLoftFrame)
{
    // The order of precedence is the OpenDir attribute, then the character 右 in the name or the
    // template name, then 0. The template name 左右开 contains 左 as well and still gives 1.
    const struct {
        const char* file;
        const char* header;
        int OpenDir;
    } cases[] = {
        {"\\门\\右开门.xml", R"(Name="右开" OpenDir="0")", 0},   // the attribute wins over the name
        {"\\门\\门.xml", R"(Name="门" OpenDir="1")", 1},
        {"\\门\\门.xml", R"(Name="右开门")", 1},
        {"\\门\\门.xml", R"(Name="门" TempleName="左右开")", 1},
        {"\\门\\右开门.xml", R"(Name="门")", 1},                 // the template name from the file
        {"\\门\\门.xml", R"(Name="门")", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const std::unique_ptr<CGuiGroup> loaded =
            LoadDoorFile(c.file, DoorXml(std::string(c.header) + R"( GoodsType="掩门")", ""));
        auto* door = dynamic_cast<CPivotDoor*>(loaded.get());
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->OpenDir, c.OpenDir);
    }

    // 拉手门板 matches both the handle and the panel wording, and it must be filed as the handle and
    // not among the panels.
    const std::unique_ptr<CGuiGroup> loaded = LoadDoorFile(
        "\\门\\门.xml", DoorXml(R"(GoodsType="掩门" FrameGroup="标准")",
                               R"(<Object class="model" Name="拉手门板" modelfile="\定制产品\模型\门板.3ds"/>
                                  <Object class="model" Name="门板" modelfile="\定制产品\模型\门板.3ds"/>
                                  <Object class="loftframe" Name="边框" sect="\型材\框.xml"/>
                                  <Object class="model" Name="拉手" modelfile="\定制产品\模型\无.3ds"/>)"));
    auto* door = dynamic_cast<CPivotDoor*>(loaded.get());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ((std::array{door->AlignX, door->AlignZ}), (std::array{0, 0}));
    ASSERT_NE(door->Handle, nullptr);
    EXPECT_EQ(door->Handle->placement.ObjectName, "拉手门板");  // the missing handle file drops the later one
    EXPECT_EQ(DoorRoleNames(door->PanelParts), (std::vector<std::string>{"门板"}));
    // A hinged door keeps its loft frame in PivotFrameLoft and leaves FrameLoft null. Index 2
    // follows from the two models before it.
    EXPECT_EQ(door->PivotFrameLoft, door->Child(2));
    EXPECT_EQ(door->FrameLoft, nullptr);
    EXPECT_EQ(door->frameSet.Name, "标准");
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DoorTemplateTest, ReadingAgainDestroysTheOldPartsAndRoles)
{
    tests::support::FakeCabinetScene scene;
    CSlidingDoor door;
    CCabinetPart* old = scene.Adopt(door).AddPanel(1, 1, 1, 0, 0, 0);
    // AddPanel alone gives the part no role, so it is filed by hand. This makes sure there is an
    // old role entry that reading has to clear.
    AssignDoorRole(door, *old, "");
    // The id has to be taken now, because old dangles once the template is read. Looking the id up
    // afterwards shows whether the part is gone without touching the pointer.
    const NodeID oldId = PartNodeID(*old);
    ASSERT_TRUE(oldId);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(DoorXml(R"(GoodsType="移门")", R"(<Object class="panel" Name="新"/>)").c_str()));
    // The root element is read straight into the existing door, so its former contents have to be
    // replaced rather than added to.
    EXPECT_TRUE(ReadSlidingDoorTemplate(document.first_child(), door));
    EXPECT_EQ(scene.FindPart(oldId), nullptr);
    // One name in the list proves both that the new panel was filed and that the pointer to the
    // destroyed one was taken out.
    EXPECT_EQ(DoorRoleNames(door.PanelParts), (std::vector<std::string>{"新"}));
}

TEST_F(DoorTemplateTest, ApplyingAFrameSetReprofilesTheRoleBars)
{
    std::unique_ptr<CGuiGroup> loaded =
        LoadDoorFile("\\门\\移门.xml", DoorXml(R"(Name="移门" GoodsType="移门" FrameGroup="F1")", kSlidingObjects));
    auto& door = dynamic_cast<CSlidingDoor&>(*loaded);
    scene.Adopt(door);
    // F9 is in no list, and F2 is in the list for track type 1 but not in the one for 2. A failed
    // call must leave the set in use as it was and must not reach the scene.
    EXPECT_FALSE(door.ApplyFrameSet("F9", "", ""));
    EXPECT_FALSE(door.ApplyFrameSet("F2", "1", "2"));
    EXPECT_EQ(door.frameSet.Name, "F1");
    EXPECT_TRUE(scene.calls.empty());

    // Empty type texts make the door search with its own types, here 1 and 1, where F2 is found.
    ASSERT_TRUE(door.ApplyFrameSet("F2", "", ""));
    EXPECT_EQ(door.frameSet.Name, "F2");
    EXPECT_EQ(door.FrameGroup, "F2");
    double value = 0;
    // The bar sizes of the set are written to the door's variables, and formulas such as W-VW pick
    // them up from there.
    for (const auto& [nick, expected] : {std::pair{"VW", 55.0}, {"TH", 45.0}, {"BH", 50.0}, {"MH", 35.0}}) {
        ASSERT_TRUE(door.GetVarValue(nick, value));
        EXPECT_EQ(value, expected) << nick;
    }
    // These references are used again after the second set is applied below, so the bars have to
    // be changed in place and not replaced by new parts.
    const auto& left = dynamic_cast<const CVbarPart&>(*door.LeftVbar);
    const auto& right = dynamic_cast<const CVbarPart&>(*door.RightVbar);
    // For an upright the set's size goes to SizeX and its thick to SizeY, here 55 and 22. For the
    // rails below, size goes to SizeZ instead.
    EXPECT_EQ((std::array{left.placement.SizeX, left.placement.SizeY}), (std::array{55.0, 22.0}));
    EXPECT_EQ(left.sectfile, "\\型材\\宽竖.xml");
    EXPECT_EQ(right.placement.PositionX, 800 - 55);  // the door was evaluated again
    const auto& top = dynamic_cast<const CHbarPart&>(*door.TopHbar);
    EXPECT_EQ((std::array{top.placement.SizeZ, top.placement.SizeY}), (std::array{45.0, 21.0}));
    EXPECT_EQ(dynamic_cast<const CHbarPart&>(*door.BottomHbar).placement.SizeZ, 50);
    // Both middle bars get the section and the thickness 19, including 横档, which is one by its
    // type and has no size formula.
    for (const CCabinetPart* middle : door.MiddleHbars) {
        const auto& bar = dynamic_cast<const CHbarPart&>(*middle);
        EXPECT_EQ(bar.sectfile, "\\型材\\宽中.xml");
        EXPECT_EQ(bar.placement.SizeY, 19);
    }
    EXPECT_EQ(dynamic_cast<const CHbarPart&>(*door.MiddleHbars[0]).placement.SizeZ, 35);  // its formula is MH
    // Applying a set refreshes the group once, however many bars and variables change, and the two
    // failed calls added nothing.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"refreshgroup 移门"}));

    // A set without sections keeps the bars' own.
    ASSERT_TRUE(door.ApplyFrameSet("F1", "1", "1"));
    EXPECT_EQ(left.sectfile, "\\型材\\宽竖.xml");
    // F1 gives an upright size but no section, so the width returns to 40 while the section of F2
    // stays.
    EXPECT_EQ(left.placement.SizeX, 40);

    // A hinged door takes hinged sets whatever type text it is given.
    CPivotDoor hinged;
    // The door starts with VW alone. The value of MH read below therefore shows that applying a
    // set also creates variables the door lacks.
    hinged.AddVar("VW", "", "", 0);
    // F2 is a sliding set, so a hinged door must not find it even when types 1 and 1 are passed.
    EXPECT_FALSE(hinged.ApplyFrameSet("F2", "1", "1"));
    ASSERT_TRUE(hinged.ApplyFrameSet("标准", "1", "1"));
    ASSERT_TRUE(hinged.GetVarValue("MH", value));
    EXPECT_EQ(value, 63);
    EXPECT_EQ(hinged.frameSet.DoorType, 0);
}

TEST_F(DoorTemplateTest, APartLeavingTheDoorLeavesEveryRole)
{
    std::unique_ptr<CGuiGroup> loaded =
        LoadDoorFile("\\门\\移门.xml", DoorXml(R"(GoodsType="移门")", kSlidingObjects));
    auto& door = dynamic_cast<CSlidingDoor&>(*loaded);
    CCabinetPart* left = door.LeftVbar;
    // Ownership passes to taken and the part stays alive, so the role has to be cleared on leaving
    // the door and not on the part's destruction.
    std::unique_ptr<CCabinetPart> taken = door.RemoveChild(left);
    EXPECT_EQ(door.LeftVbar, nullptr);
    // Removing the first middle bar must close the gap in the list, leaving 横档 at the front with
    // no null entry.
    door.DeleteChild(door.MiddleHbars[0]);
    EXPECT_EQ(DoorRoleNames(door.MiddleHbars), (std::vector<std::string>{"横档"}));
    // Index 1 is 门芯; the remaining panels must keep their order.
    door.DeleteChild(door.PanelParts[1]);
    EXPECT_EQ(DoorRoleNames(door.PanelParts), (std::vector<std::string>{"花格", "玻璃", "门板乙", "斜档"}));
    door.DeleteChild(door.FrameLoft);
    EXPECT_EQ(door.FrameLoft, nullptr);
    // The roles still set at this point have to go together with the parts, or they would point at
    // destroyed objects.
    door.DeleteChildren();
    // The value-initialised array holds three null pointers.
    EXPECT_EQ((std::array{door.RightVbar, door.TopHbar, door.BottomHbar}), (std::array<CCabinetPart*, 3>{}));
    EXPECT_TRUE(door.MiddleHbars.empty());
    EXPECT_TRUE(door.PanelParts.empty());

    CPivotDoor hinged;
    CCabinetPart* handle = hinged.AddModel("\\定制产品\\模型\\门板.3ds", 1, 1, 1, 0, 0, 0);
    ASSERT_NE(handle, nullptr);
    // The role is chosen by the part's name, so the name must be set before AssignDoorRole is
    // called.
    handle->placement.ObjectName = "拉手";
    AssignDoorRole(hinged, *handle, "");
    ASSERT_EQ(hinged.Handle, handle);
    hinged.DeleteChild(handle);
    EXPECT_EQ(hinged.Handle, nullptr);
}

TEST_F(DoorTemplateTest, ARemovedTopRailIsNoLongerProfiledButTHIsStillSet)
{
    std::unique_ptr<CGuiGroup> loaded =
        LoadDoorFile("\\门\\移门.xml", DoorXml(R"(GoodsType="移门" FrameGroup="F1")", kSlidingObjects));
    auto& door = dynamic_cast<CSlidingDoor&>(*loaded);
    // The caller now owns the rail. It stays alive through the test, so any later change made
    // through a forgotten role would show up in it.
    const std::unique_ptr<CCabinetPart> top = door.RemoveChild(door.TopHbar);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(door.TopHbar, nullptr);
    const double before = top->placement.SizeZ;
    const std::string section = dynamic_cast<const CHbarPart&>(*top).sectfile;
    ASSERT_TRUE(door.ApplyFrameSet("F2", "", ""));
    // The rail was 40 high and would be 45 if the door still reached it.
    EXPECT_EQ(top->placement.SizeZ, before);
    EXPECT_EQ(dynamic_cast<const CHbarPart&>(*top).sectfile, section);
    double value = 0;
    // The variable belongs to the door and not to the bar, so it follows the set even with no top
    // rail: other formulas may still use TH.
    ASSERT_TRUE(door.GetVarValue("TH", value));
    EXPECT_EQ(value, 45);
}

TEST_F(DoorTemplateTest, ACopyHasRolesOnItsOwnPartsAndOutlivesItsSource)
{
    // The copy is declared outside the block so that it lives on when source is destroyed at the
    // closing brace. The checks after the block would then touch freed parts if any role still
    // pointed into the source.
    std::unique_ptr<CGuiGroup> copy;
    {
        std::unique_ptr<CGuiGroup> source =
            LoadDoorFile("\\门\\移门.xml", DoorXml(R"(GoodsType="移门" FrameGroup="F1")", kSlidingObjects));
        copy = source->CloneGroup();
        std::unique_ptr<CGuiGroup> hingedSource = LoadDoorFile(
            "\\门\\掩门.xml", DoorXml(R"(GoodsType="掩门" OpenDir="1")",
                                     R"(<Object class="model" Name="拉手" modelfile="\定制产品\模型\门板.3ds"/>
                                        <Object class="loftframe" Name="边框" sect="\型材\框.xml"/>)"));
        const std::unique_ptr<CGuiGroup> hingedCopy = hingedSource->CloneGroup();
        // The source goes before the copy is looked at, for the same reason as with the sliding
        // door.
        hingedSource.reset();
        auto& hinged = dynamic_cast<CPivotDoor&>(*hingedCopy);
        EXPECT_EQ(hinged.OpenDir, 1);
        // Comparing with the copy's own children shows that the roles were moved to the cloned
        // parts.
        EXPECT_EQ(hinged.Handle, hinged.Child(0));
        EXPECT_EQ(hinged.PivotFrameLoft, hinged.Child(1));
    }
    auto& door = dynamic_cast<CSlidingDoor&>(*copy);
    EXPECT_EQ(door.frameSet.Name, "F1");
    EXPECT_EQ(door.FrameGroup, "F1");
    std::vector<CCabinetPart*> roles = {door.LeftVbar, door.RightVbar, door.TopHbar, door.BottomHbar, door.FrameLoft};
    roles.insert(roles.end(), door.MiddleHbars.begin(), door.MiddleHbars.end());
    roles.insert(roles.end(), door.PanelParts.begin(), door.PanelParts.end());
    // Five single roles, two middle bars and five panels make 12. The thirteenth part, 竖档, has no
    // role.
    EXPECT_EQ(roles.size(), 12u);
    for (CCabinetPart* role : roles) {
        // A role still pointing at a part of the source would not be found among this door's
        // children.
        ASSERT_GE(door.IndexOfChild(role), 0);
        EXPECT_EQ(role->parent, &door);
    }
    // The copy works on its own: applying a set touches its bars.
    ASSERT_TRUE(door.ApplyFrameSet("F2", "", ""));
    EXPECT_EQ(door.LeftVbar->placement.SizeX, 55);
}

// Saves one door of each kind, loads the copies under new file names, and compares what the loader
// works out again from the saved attributes and parts.
TEST_F(DoorTemplateTest, ASavedDoorLoadsBackWithItsSetRolesAndSide)
{
    const std::unique_ptr<CGuiGroup> sliding = LoadDoorFile(
        "\\门\\移门.xml", DoorXml(R"(GoodsType="移门" FrameGroup="F1" DoorType="2" TrackType="2")", kSlidingObjects));
    const std::unique_ptr<CGuiGroup> hinged = LoadDoorFile(
        "\\门\\掩门.xml", DoorXml(R"(GoodsType="掩门" FrameGroup="标准" OpenDir="1")",
                                 R"(<Object class="model" Name="拉手" modelfile="\定制产品\模型\门板.3ds"/>)"));
    const std::string slidingCopy = (folder.Path() / "移门副本.xml").string();
    const std::string hingedCopy = (folder.Path() / "掩门副本.xml").string();
    ASSERT_TRUE(SaveXml(*sliding, slidingCopy));
    ASSERT_TRUE(SaveXml(*hinged, hingedCopy));

    const std::unique_ptr<CGuiGroup> slidingAgain = LoadSingleGroup(slidingCopy);
    auto* door = dynamic_cast<CSlidingDoor*>(slidingAgain.get());
    ASSERT_NE(door, nullptr);
    // The template name follows the new file, while the frame group comes from the saved header.
    EXPECT_EQ(door->TempleName, "移门副本");
    EXPECT_EQ(door->FrameGroup, "F1");
    // F1 gives 66 only in the list for types 2 and 2, so both types must have been saved. With the
    // defaults 1 and 1 it would be 40.
    EXPECT_EQ(door->frameSet.VbarS.size, 66);  // the second kind's second track
    const auto& source = dynamic_cast<const CSlidingDoor&>(*sliding);
    EXPECT_EQ(DoorRoleNames(door->PanelParts), DoorRoleNames(source.PanelParts));
    // 横档 was a middle bar through its type alone, so after loading it has no such role. The panels
    // above match the source, so it has not become a panel either.
    EXPECT_EQ(DoorRoleNames(door->MiddleHbars), (std::vector<std::string>{"中横框1"}));  // a bar's type is not kept
    EXPECT_EQ(door->TopHbar->placement.ObjectName, "上横框");

    const std::unique_ptr<CGuiGroup> hingedAgain = LoadSingleGroup(hingedCopy);
    auto* pivot = dynamic_cast<CPivotDoor*>(hingedAgain.get());
    ASSERT_NE(pivot, nullptr);
    // Neither the copy's file name nor its header contains 右, so the side can come only from the
    // saved OpenDir.
    EXPECT_EQ(pivot->OpenDir, 1);
    EXPECT_EQ(pivot->frameSet.Name, "标准");
    EXPECT_NE(pivot->Handle, nullptr);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d
