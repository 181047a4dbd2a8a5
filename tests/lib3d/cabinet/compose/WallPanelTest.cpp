// Wall panelling: its template, the panel count and width, the two rows and the waist line,
// re-layout and panel replacement through the scene.
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::FakeCabinetScene;
using tests::support::TempProgramFolder;

// Exercises wall panelling from its template to the scene: loading, dividing the wall into equal
// panels, stacking two rows with a waist line, and swapping the model of one row. The fixture
// writes all templates into a temporary program folder, and each test loads them into a
// CWallPanelGroup. After LoadXml, LayoutPanels builds the children with both numbers and formulas,
// and EvaluateFormulas recomputes them from the group's variables. The last tests attach a fake
// scene whose recorded calls show what was realised and deleted, and in which order.
constexpr const char* kPanelFolder = "\\定制产品\\护墙板\\";

// A panel template whose one board is named `board` and follows the panel's sizes.
std::string WallPanelTemplate(const std::string& board)
{
    // The board's sizes are the panel's variables, so a board of the right size proves that the
    // row passed its size down into the panel. A width of 600 or a height of 800 would be the
    // template's default left in place.
    return R"(<SingleGroup Name="墙板" GoodsType="墙板">
  <VarList><Var NickName="W" Value="600"/><Var NickName="H" Value="800"/><Var NickName="D" Value="20"/></VarList>
  <ObjectList><Object class="panel" Name=")" +
           board + R"("><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/>
    <Var Name="size_z" Value="H"/></Object></ObjectList>
</SingleGroup>)";
}

std::string WallPanelling(const std::string& attributes, double width)
{
    // The attributes go into the start tag as they are, so they must be complete name="value"
    // pairs.
    return R"(<ComposeGroup Name="护墙" GoodsType="护墙板" TempleName="T" BaseMat="M" )" + attributes + R"(>
  <VarList><Var NickName="W" Value=")" +
           std::to_string(width) + R"("/><Var NickName="H" Value="2600"/><Var NickName="D" Value="20"/>
    <Var NickName="CW" Value="500"/><Var NickName="MP" Value="1000"/><Var NickName="MH" Value="100"/>
    <Var NickName="MT" Value="12"/></VarList>
</ComposeGroup>)";
}

std::vector<std::string> WallPanelChildNames(const CGuiGroup& group)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        names.push_back(group.Child(i)->placement.ObjectName);
    return names;
}

class WallPanelTest : public testing::Test {
protected:
    // The panel templates differ in the name of their board alone, so finding 下芯, 上芯 or 新芯 tells
    // which file a panel was built from. The section measures 12 by 100, like MT and MH; its pid
    // and the link code beside it are expected on the waist group.
    void SetUp() override
    {
        folder.WriteBytes(std::string(kPanelFolder) + "models\\下板.xml", WallPanelTemplate("下芯"));
        folder.WriteBytes(std::string(kPanelFolder) + "models\\上板.xml", WallPanelTemplate("上芯"));
        folder.WriteBytes(std::string(kPanelFolder) + "models\\新板.xml", WallPanelTemplate("新芯"));
        folder.WriteBytes(std::string(kPanelFolder) + "sects\\腰线.xml",
                          R"(<section><shape type="pline" vertcount="3"><vertex pos="0,0,0"/><vertex pos="12,0,0"/>)"
                          R"(<vertex pos="12,100,0"/></shape><qvshapes pid="YX-12" PosType="3"/></section>)");
        folder.WriteGbkText(std::string(kPanelFolder) + "sects\\腰线.code", "LinkCode=YX-CODE&\n");
    }

    // A panelling of that width loaded from a template with these extra attributes.
    std::string Write(const std::string& attributes, double width = 2400.0)
    {
        // Each call overwrites the same file, so load a group before writing the next template.
        const std::string sub = std::string(kPanelFolder) + "护墙.xml";
        folder.WriteBytes(sub, WallPanelling(attributes, width));
        return platform::fs::ProgramPath(sub);
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

// The three file names come in three forms: an absolute path from another drive, a path from the
// program folder and a bare name. Each must lead to the library folder of its kind.
TEST_F(WallPanelTest, LoadReadsFieldsAndFindsFilesInTheLibraryFolders)
{
    CWallPanelGroup group;
    EXPECT_EQ(group.GoodsType, "护墙板");
    EXPECT_EQ(group.MoveType, -1);
    EXPECT_EQ(group.placement.ClassName, "ComposeGroup");
    // Names of another installation fall back to the file name in the library folder.
    const std::string path = Write(R"(DownModel="D:\old\下板.xml" UpModel="\定制产品\护墙板\models\上板.xml" )"
                                   R"(MidSect="腰线.xml" AlignZ="1")");
    ASSERT_TRUE(group.LoadXml(path));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(group.TemplateFile, path);
    EXPECT_EQ(group.placement.ObjectName, "护墙");
    EXPECT_EQ(group.TempleName, "T");
    EXPECT_EQ(group.BaseMat, "M");
    EXPECT_EQ(group.AlignZ, 1);
    EXPECT_EQ((std::vector{group.placement.SizeX, group.placement.SizeZ, group.placement.SizeY, group.CW, group.MP,
                           group.MH, group.MT}),
              (std::vector{2400.0, 2600.0, 20.0, 500.0, 1000.0, 100.0, 12.0}));
    EXPECT_EQ(group.GetModelFile(group.DownModel), platform::fs::ProgramPath("\\定制产品\\护墙板\\models\\下板.xml"));
    EXPECT_EQ(group.GetModelFile(group.UpModel), platform::fs::ProgramPath("\\定制产品\\护墙板\\models\\上板.xml"));
    EXPECT_EQ(group.GetSectionFile(group.MidSect), platform::fs::ProgramPath("\\定制产品\\护墙板\\sects\\腰线.xml"));
    EXPECT_EQ(group.GetModelFile(""), "");
    EXPECT_EQ(group.GetModelFile("没有.xml"), "");
    // A name that climbs with .. finds nothing although 下板.xml exists in the models folder, so the
    // fallback to the bare file name does not cover it.
    EXPECT_EQ(group.GetModelFile("..\\models\\下板.xml"), "");
}

// LoadXml must return false in each row, but a message is due in the first two alone. Another kind
// of composition, or a lower panel that is missing or not named, is refused silently.
TEST_F(WallPanelTest, LoadFailures)
{
    struct Row {
        const char* name;
        std::string text;  // "" writes no file
        std::string message;
    };
    const std::string missing = platform::fs::ProgramPath("\\定制产品\\护墙板\\护墙.xml");
    const Row rows[] = {
        {"no file", "", "提示:文件加载失败:" + folder.OnDisk("\\定制产品\\护墙板\\护墙.xml").string()},
        {"no ComposeGroup", "<SingleGroup/>", "提示:没找到ComposeGroup"},
        {"another kind", R"(<ComposeGroup GoodsType="吊顶" DownModel="下板.xml"/>)", ""},
        {"no lower panel", R"(<ComposeGroup GoodsType="护墙板" DownModel="没有.xml"/>)", ""},
        {"empty lower panel", R"(<ComposeGroup GoodsType="护墙板"/>)", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder.WriteBytes("\\定制产品\\护墙板\\护墙.xml", row.text);
        // The file was just written empty; removing it makes this the case of no file rather than
        // of an empty one.
        if (row.text.empty())
            std::filesystem::remove(folder.OnDisk("\\定制产品\\护墙板\\护墙.xml"));
        ui.ClearRecords();
        CWallPanelGroup group;
        EXPECT_FALSE(group.LoadXml(missing));
        std::string shown;
        for (const platform::ui::UiRecord& record : ui.Records())
            shown += record.message.caption + ":" + record.message.text;
        EXPECT_EQ(shown, row.message);
    }
}

// The count is the wall width divided by CW, rounded and at least 1, and the panels then share the
// wall equally. With CW at 500, a wall of 2400 gives 4.8, so 5 panels of 480; one of 200 gives
// 0.4, raised to 1 panel of 200.
TEST_F(WallPanelTest, PanelCountAndWidthFollowTheWall)
{
    struct Row {
        double wall;
        int count;
        double width;
        const char* lowerKind;
    };
    // 4.8 rounds up, 4.4 down; a wall under half a panel still gets one, of the panelling's kind.
    for (const Row& row : {Row{2400.0, 5, 480.0, "墙板"}, Row{2200.0, 4, 550.0, "墙板"}, Row{200.0, 1, 200.0, "护墙板"},
                           Row{700.0, 1, 700.0, "护墙板"}}) {
        SCOPED_TRACE(row.wall);
        CWallPanelGroup group;
        ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml")", row.wall)));
        group.LayoutPanels();
        EXPECT_EQ(group.PanelCount, row.count);
        ASSERT_EQ(group.ChildCount(), static_cast<std::size_t>(row.count));
        EXPECT_EQ(group.DownPanel, group.Child(0));
        EXPECT_EQ(group.UpPanel, nullptr);
        for (int i = 0; i < row.count; ++i) {
            const CGuiGroup& panel = *AsGroup(group.Child(static_cast<std::size_t>(i)));
            EXPECT_EQ(panel.placement.ObjectName, "下墙板");
            EXPECT_EQ(panel.GoodsType, row.lowerKind);
            EXPECT_EQ(panel.GroupType, 2);
            EXPECT_EQ(panel.MoveType, -1);
            EXPECT_DOUBLE_EQ(panel.placement.PositionX, i * row.width);
            EXPECT_DOUBLE_EQ(panel.placement.SizeX, row.width);
            EXPECT_EQ(panel.fx, i == 0 ? std::string() : std::to_string(i) + "*CW");
            EXPECT_EQ((std::vector{panel.fsx, panel.fsy, panel.fsz}), (std::vector<std::string>{"CW", "D", "MP+MH/2"}));
        }
        // Evaluation must write the adjusted width back into both the field and the variable CW.
        // If the variable kept the template's 500, the fifth panel of the 2400 wall would start at
        // 4*500 = 2000 and end at 2500, past the wall.
        group.EvaluateFormulas();
        EXPECT_DOUBLE_EQ(group.CW, row.width);
        double cw = 0.0;
        ASSERT_TRUE(group.GetVarValue("CW", cw));
        EXPECT_DOUBLE_EQ(cw, row.width);
        EXPECT_EQ(group.PanelCount, row.count);
        if (row.count > 1) {
            const CCabinetPart& last = *group.Child(static_cast<std::size_t>(row.count - 1));
            EXPECT_DOUBLE_EQ(last.placement.PositionX, (row.count - 1) * row.width);
            EXPECT_DOUBLE_EQ(last.placement.SizeX, row.width);
            EXPECT_DOUBLE_EQ(last.placement.SizeZ, 1050.0);
        }
    }
}

TEST_F(WallPanelTest, PanelWidthOfZeroGivesOnePanel)
{
    CWallPanelGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml")", 2400.0)));
    // Layout works from the field. The variable still holds the template's 500, which would have
    // given 5 panels.
    group.CW = 0.0;
    group.LayoutPanels();
    EXPECT_EQ(group.ChildCount(), 1u);
    // Evaluation gets the zero through the variable and has to answer with one panel as wide as
    // the wall.
    group.SetVarValue("CW", 0.0);
    group.EvaluateFormulas();
    EXPECT_EQ(group.PanelCount, 1);
    EXPECT_DOUBLE_EQ(group.CW, 2400.0);
}

// AlignZ has an effect only while there is no upper row. With 1 and no UpModel the lower panels
// take the full H of 2600; otherwise they stop at the middle of the waist line, 1000+100/2 = 1050.
// A missing AlignZ acts like 0.
TEST_F(WallPanelTest, LowerPanelsRunFullHeightOnlyWhenAlignedWithoutUpperRow)
{
    struct Row {
        const char* attributes;
        const char* fsz;
        double height;
    };
    const Row rows[] = {
        {R"(DownModel="下板.xml" AlignZ="1")", "H", 2600.0},
        {R"(DownModel="下板.xml" AlignZ="0")", "MP+MH/2", 1050.0},
        {R"(DownModel="下板.xml")", "MP+MH/2", 1050.0},
        {R"(DownModel="下板.xml" UpModel="上板.xml" AlignZ="1")", "MP+MH/2", 1050.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        CWallPanelGroup group;
        ASSERT_TRUE(group.LoadXml(Write(row.attributes)));
        group.LayoutPanels();
        ASSERT_NE(group.DownPanel, nullptr);
        EXPECT_EQ(group.DownPanel->fsz, row.fsz);
        EXPECT_DOUBLE_EQ(group.DownPanel->placement.SizeZ, row.height);
        EXPECT_DOUBLE_EQ(group.DownPanel->FindPartByName("下芯")->placement.SizeZ, row.height);
    }
}

// The rows meet at 1050, the middle of the waist line, which reaches from 1000 to 1100 in front of
// them and covers the joint.
TEST_F(WallPanelTest, TwoRowsAndWaistLine)
{
    CWallPanelGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml" UpModel="上板.xml" MidSect="腰线.xml")")));
    group.material.imagefile = "oak.jpg";
    group.LayoutPanels();
    // The lower row comes first at 0 to 4, then the upper row at 5 to 9 and the waist line at 10.
    // The indices used below rest on this order.
    EXPECT_EQ(WallPanelChildNames(group), (std::vector<std::string>{"下墙板", "下墙板", "下墙板", "下墙板", "下墙板", "上墙板",
                                                           "上墙板", "上墙板", "上墙板", "上墙板", "腰线"}));
    ASSERT_EQ(group.UpPanel, group.Child(5));
    // The third upper panel starts at 2*480 = 960 and fills the height left above the joint,
    // 2600-1050 = 1550.
    const CGuiGroup& upper = *AsGroup(group.Child(7));
    EXPECT_EQ(upper.GoodsType, "墙板");
    EXPECT_EQ(upper.GroupType, 2);
    EXPECT_EQ((std::vector{upper.placement.PositionX, upper.placement.PositionZ, upper.placement.SizeX,
                           upper.placement.SizeZ, upper.placement.SizeY}),
              (std::vector{960.0, 1050.0, 480.0, 1550.0, 20.0}));
    EXPECT_EQ((std::vector{upper.fx, upper.fz, upper.fsx, upper.fsy, upper.fsz}),
              (std::vector<std::string>{"2*CW", "MP+MH/2", "CW", "D", "H-MP-MH/2"}));
    EXPECT_EQ(upper.FindPartByName("上芯")->material.imagefile, "oak.jpg");

    ASSERT_EQ(group.WaistGroup, group.Child(10));
    const CGuiGroup& waist = *group.WaistGroup;
    EXPECT_EQ(waist.GoodsType, "腰线");
    EXPECT_EQ(waist.GroupType, 2);
    EXPECT_EQ(waist.MoveType, -1);
    EXPECT_EQ(waist.LinkCode, "YX-CODE");
    EXPECT_EQ(waist.pid, "YX-12");
    EXPECT_EQ((std::vector{waist.placement.PositionX, waist.placement.PositionY, waist.placement.PositionZ,
                           waist.placement.SizeX, waist.placement.SizeY, waist.placement.SizeZ}),
              (std::vector{0.0, 20.0, 1000.0, 2400.0, 12.0, 100.0}));
    EXPECT_EQ((std::vector{waist.fy, waist.fz, waist.fsx, waist.fsy, waist.fsz}),
              (std::vector<std::string>{"D", "MP", "W", "MT", "MH"}));
    double value = 0.0;
    // The bar's formulas use the waist group's own variables, so H must be the waist's 100 here
    // and not the wall's 2600.
    ASSERT_TRUE(waist.GetVarValue("H", value));
    EXPECT_EQ(value, 100.0);
    ASSERT_EQ(waist.ChildCount(), 1u);
    const auto* bar = dynamic_cast<const CHbarPart*>(waist.Child(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->placement.ObjectName, "腰线");
    EXPECT_EQ(bar->sectfile, platform::fs::ProgramPath("\\定制产品\\护墙板\\sects\\腰线.xml"));
    EXPECT_EQ((std::vector{bar->fsx, bar->fsy, bar->fsz}), (std::vector<std::string>{"W", "D", "H"}));

    // The evaluation carries a changed waist height to the rows.
    group.SetVarValue("MP", 900.0);
    // With MP at 900 the joint moves to 900+50 = 950: the lower panels shrink to it, the upper
    // ones start there and grow to 2600-950 = 1650. No new layout is needed, since the children
    // carry formulas.
    group.EvaluateFormulas();
    EXPECT_DOUBLE_EQ(group.MP, 900.0);
    EXPECT_DOUBLE_EQ(group.Child(0)->placement.SizeZ, 950.0);
    EXPECT_DOUBLE_EQ(group.Child(6)->placement.PositionZ, 950.0);
    EXPECT_DOUBLE_EQ(group.Child(6)->placement.SizeZ, 1650.0);
}

// DownPanel, UpPanel and WaistGroup point at children of the group, so a copy must point them at
// its own children. Taken over unchanged, they would refer to the panels of the original.
TEST_F(WallPanelTest, ACopyKeepsItsSizesFilesAndRowsOfItsOwn)
{
    CWallPanelGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml" UpModel="上板.xml" MidSect="腰线.xml")")));
    group.LayoutPanels();
    group.SetVarValue("CW", 450.0);
    group.SetVarValue("MP", 900.0);
    group.EvaluateFormulas();
    const std::unique_ptr<CGuiGroup> cloned = group.CloneGroup();
    const auto* copy = dynamic_cast<const CWallPanelGroup*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ((std::vector{copy->CW, copy->MP, copy->MH, copy->MT}), (std::vector{group.CW, group.MP, group.MH, group.MT}));
    EXPECT_EQ((std::vector{copy->DownModel, copy->UpModel, copy->MidSect}),
              (std::vector{group.DownModel, group.UpModel, group.MidSect}));
    EXPECT_EQ(copy->PanelCount, group.PanelCount);
    EXPECT_EQ(WallPanelChildNames(*copy), WallPanelChildNames(group));
    const std::pair<const CGuiGroup*, const CGuiGroup*> rows[] = {
        {copy->DownPanel, group.DownPanel}, {copy->UpPanel, group.UpPanel}, {copy->WaistGroup, group.WaistGroup}};
    for (const auto& [copied, original] : rows) {
        ASSERT_NE(original, nullptr);
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->parent, copy);
        EXPECT_EQ(copied->placement.ObjectName, original->placement.ObjectName);
    }
}

// The model file is removed between two layouts. The second one must give up before it takes the
// old panels away, or a missing file would empty the wall.
TEST_F(WallPanelTest, LayoutWithoutLowerPanelChangesNothing)
{
    CWallPanelGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml")")));
    group.LayoutPanels();
    std::filesystem::remove(folder.OnDisk("\\定制产品\\护墙板\\models\\下板.xml"));
    group.LayoutPanels();
    EXPECT_EQ(group.ChildCount(), 5u);
    EXPECT_EQ(group.DownPanel, group.Child(0));
}

TEST_F(WallPanelTest, RelayoutTakesFormerPanelsOutOfTheSceneAndDestroysThem)
{
    FakeCabinetScene scene;
    CWallPanelGroup group;
    scene.Adopt(group);
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml" MidSect="腰线.xml")", 1000.0)));
    group.LayoutPanels();
    ASSERT_TRUE(group.AddToScene());
    scene.calls.clear();
    group.LayoutPanels();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"deletegroup 腰线", "deletegroup 下墙板", "deletegroup 下墙板"}));
    // Layout builds the new panels but leaves them without scene nodes.
    EXPECT_TRUE(scene.PartsWithNodes().empty());
    EXPECT_EQ(WallPanelChildNames(group), (std::vector<std::string>{"下墙板", "下墙板", "腰线"}));
}

// The panel passed in stands for its whole row. A wall of 1500 gives 1500/500 = 3 panels a row, so
// the upper row is children 3 to 5.
TEST_F(WallPanelTest, ReplacePanelsReplacesOnlyTheRowNamedAndKeepsGeometry)
{
    FakeCabinetScene scene;
    CWallPanelGroup group;
    scene.Adopt(group);
    ASSERT_TRUE(group.LoadXml(Write(R"(DownModel="下板.xml" UpModel="上板.xml")", 1500.0)));
    group.LayoutPanels();
    group.EvaluateFormulas();
    scene.calls.clear();
    const CCabinetPart* firstLower = group.Child(0);
    group.ReplacePanels(*group.UpPanel, platform::fs::ProgramPath("\\定制产品\\护墙板\\models\\新板.xml"));

    // All new panels are realised before the first of the former ones is deleted.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"realise 上墙板", "realise 上墙板", "realise 上墙板",
                                                     "deletegroup 上墙板", "deletegroup 上墙板", "deletegroup 上墙板"}));
    ASSERT_EQ(WallPanelChildNames(group),
              (std::vector<std::string>{"下墙板", "下墙板", "下墙板", "上墙板", "上墙板", "上墙板"}));
    EXPECT_EQ(group.Child(0), firstLower);
    EXPECT_NE(group.Child(0)->parent, nullptr);
    // UpPanel has to move to the new first panel, since the one it pointed to has been deleted.
    EXPECT_EQ(group.UpPanel, group.Child(3));
    for (std::size_t i = 3; i < 6; ++i) {
        const CGuiGroup& panel = *AsGroup(group.Child(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.GroupType, 2);
        EXPECT_EQ(panel.parent, &group);
        EXPECT_EQ(panel.fsz, "H-MP-MH/2");
        EXPECT_DOUBLE_EQ(panel.placement.PositionX, (i - 3) * 500.0);
        EXPECT_DOUBLE_EQ(panel.placement.PositionZ, 1050.0);
        const CCabinetPart* board = panel.FindPartByName("新芯");
        ASSERT_NE(board, nullptr);
        EXPECT_DOUBLE_EQ(board->placement.SizeX, 500.0);
        EXPECT_DOUBLE_EQ(board->placement.SizeZ, 1550.0);
    }

    scene.calls.clear();
    // A model that does not exist must be noticed before a panel is touched: no scene call is made
    // and the six children stay.
    group.ReplacePanels(*group.DownPanel, platform::fs::ProgramPath("\\定制产品\\护墙板\\models\\没有.xml"));
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(group.ChildCount(), 6u);
}

}  // namespace
}  // namespace lib3d
