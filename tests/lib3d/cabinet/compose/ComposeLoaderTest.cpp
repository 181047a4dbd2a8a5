// Composition templates become compositions whose cabinets are made by item type, and module
// templates loose cabinets; failures tell the user once and change nothing; what SaveXml writes
// loads back with the same cabinets.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/compose/ComposeTemplateLoader.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Default target of Write. The .code test puts its file at the same folder and stem with another
// extension, so both paths have to change together.
constexpr const char* kComposePath = "\\定制产品\\整体衣柜\\t.xml";

// Flattens each record to "caption:text" in the order shown, so that one vector comparison checks
// wording, count and order of the messages at once.
std::vector<std::string> LoaderMessages(const platform::ui::ScriptedUi& ui)
{
    std::vector<std::string> texts;
    for (const platform::ui::UiRecord& record : ui.Records())
        texts.push_back(record.message.caption + ":" + record.message.text);
    return texts;
}

// Child order is part of what the tests check, so the names are returned unsorted.
std::vector<std::string> CabinetNames(const CGuiGroup& group)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        names.push_back(group.Child(i)->placement.ObjectName);
    return names;
}

// Dereferences without a check, so the index must lie within ChildCount and the child must be a
// group. Tests assert the names or the count first for that reason.
CGuiGroup& Cabinet(const CGuiGroup& group, std::size_t index)
{
    return *AsGroup(group.Child(index));
}

// Gathers the three coordinates so that a single comparison covers them. The comparison is exact,
// which works because the expected values are whole numbers that the formulas reach without
// rounding.
std::array<double, 3> Position(const CCabinetPart& part)
{
    return {part.placement.PositionX, part.placement.PositionY, part.placement.PositionZ};
}

// One board, so that the cabinet is not empty.
constexpr const char* kBoard =
    R"(<ObjectList><Object class="panel" Name="板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="18"/>)"
    R"(<Var Name="size_z" Value="H"/></Object></ObjectList>)";

// Wraps the items in a composition with fixed variables: W 2000, H 2400, D 600, plus L1 and L2.
// Those two carry a Type attribute and are the ones that show up in SpaceList. Both arguments are
// pasted in as raw XML, so quotes and tags must already be well formed.
std::string Composition(const std::string& rootAttributes, const std::string& items)
{
    return "<ComposeGroup " + rootAttributes + R"(>
  <VarList Name="参数列表">
    <Var Name="宽度" NickName="W" Value="2000"/><Var Name="高度" NickName="H" Value="2400"/>
    <Var Name="深度" NickName="D" Value="600"/>
    <Var Name="左开间" NickName="L1" Value="600" Type="0"/><Var Name="右开间" NickName="L2" Value="0" Type="1"/>
  </VarList>
  <Material imagefile="oak.jpg" width="800" height="600"/>
)" + items + "\n</ComposeGroup>";
}

// Its own W 500, H 200 and D 400 differ from the values of the compositions and modules that refer
// to it, so a test can tell which side supplied a size.
constexpr const char* kDrawerTemplate = R"(<SingleGroup Name="小抽屉" GoodsType="抽屉">
  <VarList><Var NickName="W" Value="500"/><Var NickName="H" Value="200"/><Var NickName="D" Value="400"/></VarList>
  <ObjectList><Object class="panel" Name="面板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="18"/>
    <Var Name="size_z" Value="H"/></Object></ObjectList>
</SingleGroup>)";

// googletest builds a new fixture for each test, so files and recorded messages do not carry over
// between tests. Within one test they do: a loop that writes the same path again replaces the
// template of the previous case.
class ComposeLoaderTest : public testing::Test {
protected:
    // Takes a path relative to the program folder and returns the full one, because the loaders
    // are given full paths while WriteBytes is given relative ones.
    std::string Write(const std::string& text, const char* subPath = kComposePath)
    {
        folder.WriteBytes(subPath, text);
        return platform::fs::ProgramPath(subPath);
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

TEST_F(ComposeLoaderTest, EachItemTypeMakesItsCabinet)
{
    // The item names only "小抽屉.xml"; the loader finds it in the folder for its GoodsType 抽屉, so
    // the template has to be written there before the load.
    folder.WriteBytes("\\定制产品\\功能件\\抽屉\\小抽屉.xml", kDrawerTemplate);
    // Thirteen items, of which eight become cabinets. The five that give nothing are the empty
    // xmlfile, the file that does not exist, the type 2 item without a nested SingleGroup, the
    // unknown type 9 and the element that is not a SingleGroup.
    const std::string items = std::string(R"(
  <SingleGroup type="0" Name="柜体" GoodsType="柜体" zpos="50" xpos="999">
    <ObjectList>
      <Object class="panel" Name="左侧板"><Var Name="size_x" Value="18"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
      <Object class="panel" Name="右侧板"><Var Name="pos_x" Value="W-18"/><Var Name="size_x" Value="18"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
    </ObjectList>
  </SingleGroup>
  <SingleGroup type="1" Name="抽屉一" GoodsType="抽屉" xmlfile="小抽屉.xml" x="L1" z="100">
    <VarList><Var NickName="W" Value="L1-4"/><Var NickName="pos_x" Value="7"/></VarList>
  </SingleGroup>
  <SingleGroup type="1" Name="无文件" GoodsType="抽屉" xmlfile=""/>
  <SingleGroup type="1" Name="缺文件" GoodsType="抽屉" xmlfile="没有.xml"/>
  <SingleGroup type="2" Name="按公式" TempleName="T2" x="W-200" width="300">
    <VarList><Var NickName="pos_y" Value="D-20"/><Var NickName="W" Value="W/4"/></VarList>
    <SingleGroup GoodsType="层板"><VarList><Var NickName="W" Value="1"/></VarList>)") + kBoard + R"(</SingleGroup>
  </SingleGroup>
  <SingleGroup type="2" Name="按位置" x="W-200" xpos="100" ypos="5" zpos="6">
    <SingleGroup GoodsType="层板">)" + kBoard + R"(</SingleGroup>
  </SingleGroup>
  <SingleGroup type="2" Name="无嵌套"/>
  <SingleGroup type="3" Name="三型" GoodsType="格子" x="W/2" y="bad(">
    <VarList><Var NickName="W" Value="W/4"/><Var NickName="H" Value="H-400"/><Var NickName="Q" Value="nope("/></VarList>
    )" + kBoard + R"(
  </SingleGroup>
  <SingleGroup type="4" Name="前一" x="1" y="2" z="3" width="40" depth="50" height="60" AlignX="-1">)" + kBoard + R"(</SingleGroup>
  <SingleGroup type="9" Name="未知"/>
  <Other type="0" Name="非柜"/>
  <SingleGroup type="4" Name="前二">)" + kBoard + R"(</SingleGroup>
  <SingleGroup type="0" Name="空柜"/>)";
    const std::string path = Write(Composition(
        R"(Name="衣柜" GoodsType="整体衣柜" TempleName="两门" BaseMat="M1" GroupType="3" LinkCode="LC" DoorType="移门到顶")",
        items));
    CComposeGroup group;
    ASSERT_TRUE(LoadComposeGroup(path, group));
    // Skipped items are silent, even the one whose file is missing. The message expression runs
    // only when the check fails, that is when at least one record exists, so index 0 is valid
    // there.
    EXPECT_TRUE(ui.Records().empty()) << LoaderMessages(ui)[0];

    EXPECT_EQ(group.placement.ClassName, "ComposeGroup");
    EXPECT_EQ(group.TemplateFile, path);
    EXPECT_EQ(group.placement.ObjectName, "衣柜");
    EXPECT_EQ(group.TempleName, "两门");
    EXPECT_EQ(group.BaseMat, "M1");
    EXPECT_EQ(group.GroupType, 3);
    EXPECT_EQ(group.LinkCode, "LC");
    EXPECT_EQ(group.DoorType, "移门到顶");
    EXPECT_EQ(group.material.imagefile, "oak.jpg");
    EXPECT_EQ(group.variables.size(), 5u);
    // The overall size comes from the variables: W gives SizeX, D gives SizeY and H gives SizeZ.
    EXPECT_EQ((std::array{group.placement.SizeX, group.placement.SizeY, group.placement.SizeZ}),
              (std::array{2000.0, 600.0, 2400.0}));
    // Only L1 and L2 have a Type, so of the five variables two become spaces.
    ASSERT_EQ(group.SpaceList.size(), 2u);
    EXPECT_EQ(group.SpaceList[1].NickName, "L2");

    // Type 4 first, the later before the earlier; skipped items leave no trace.
    ASSERT_EQ(CabinetNames(group), (std::vector<std::string>{"前二", "前一", "柜体", "抽屉一", "按公式", "按位置",
                                                             "三型", "空柜"}));
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group.Child(i)->parent, &group);
        EXPECT_EQ(group.Child(i)->placement.ClassName, "guigroup");
    }

    // For type 4 the width, depth and height attributes become SizeX, SizeY and SizeZ. Its
    // GroupType is 2, not the item type 4.
    const CGuiGroup& first = Cabinet(group, 1);
    EXPECT_EQ(Position(first), (std::array{1.0, 2.0, 3.0}));
    EXPECT_EQ((std::array{first.placement.SizeX, first.placement.SizeY, first.placement.SizeZ}),
              (std::array{40.0, 50.0, 60.0}));
    EXPECT_EQ(first.AlignX, -1);
    EXPECT_EQ(first.GroupType, 2);
    EXPECT_EQ(first.material.imagefile, "oak.jpg");
    EXPECT_EQ(first.Child(0)->placement.SizeX, 40);  // evaluated with its own W

    // The item also states xpos 999, which must not appear in the position. The right board sits
    // at W-18, and with the composition's W that is 2000 - 18 = 1982.
    const CGuiGroup& body = Cabinet(group, 2);
    EXPECT_EQ(body.GroupType, 0);
    EXPECT_EQ(Position(body), (std::array{0.0, 0.0, 50.0}));  // only zpos is read
    EXPECT_EQ(body.material.imagefile, "oak.jpg");
    EXPECT_EQ(body.Child(1)->placement.PositionX, 1982);  // the composition's W merged in
    double width = 0;
    ASSERT_TRUE(body.GetVarValue("L1", width));
    EXPECT_EQ(width, 600);

    // The x and z attributes are kept as formula text in fx and fz, and the item's W variable
    // becomes fsx. The stored expression stays "L1-4" instead of turning into its value 596.
    const CGuiGroup& drawer = Cabinet(group, 3);
    EXPECT_EQ(drawer.GroupType, 1);
    EXPECT_EQ(drawer.material.imagefile, "oak.jpg");
    EXPECT_EQ(drawer.fx, "L1");
    EXPECT_EQ(drawer.fz, "100");
    EXPECT_EQ(drawer.fsx, "L1-4");
    EXPECT_EQ(drawer.GetVarExp("W"), "L1-4");

    // Position comes from two sources: x="W-200" gives 2000 - 200 = 1800, and the pos_y variable
    // gives 600 - 20 = 580. For the size the width attribute 300 wins over the formula W/4, while
    // the variable W still holds 2000 / 4 = 500.
    const CGuiGroup& byFormula = Cabinet(group, 4);
    EXPECT_EQ(byFormula.GroupType, 2);
    EXPECT_EQ(byFormula.TempleName, "T2");
    EXPECT_EQ(Position(byFormula), (std::array{1800.0, 580.0, 0.0}));
    EXPECT_EQ(byFormula.placement.SizeX, 300);
    EXPECT_EQ(byFormula.fy, "D-20");
    EXPECT_EQ(byFormula.fsx, "W/4");
    ASSERT_TRUE(byFormula.GetVarValue("W", width));
    EXPECT_EQ(width, 500);  // evaluated against the composition's variables
    // A stated xpos beats the x formula: the result is 100, where x="W-200" would have given 1800.
    const CGuiGroup& byPosition = Cabinet(group, 5);
    EXPECT_EQ(Position(byPosition), (std::array{100.0, 5.0, 6.0}));

    // Type 3 needs no nested SingleGroup and ends up with GroupType 2. Its sizes come from its own
    // formulas: 2000 / 4 = 500 and 2400 - 400 = 2000. The y formula "bad(" cannot be evaluated, so
    // Y stays 0 while x still gives 2000 / 2 = 1000.
    const CGuiGroup& third = Cabinet(group, 6);
    EXPECT_EQ(third.GroupType, 2);
    EXPECT_EQ(third.fsx, "W/4");
    EXPECT_EQ(third.fsz, "H-400");
    EXPECT_EQ(third.placement.SizeX, 500);
    EXPECT_EQ(third.placement.SizeZ, 2000);
    double q = -1;
    ASSERT_TRUE(third.GetVarValue("Q", q));
    EXPECT_EQ(q, 0);  // a failing formula keeps the value
    EXPECT_EQ(Position(third), (std::array{1000.0, 0.0, 0.0}));

    // The flexible space takes what the fixed one and the first cabinet's side boards leave.
    EXPECT_EQ(group.SpaceList[1].Width, 2000 - 600);

    // LoadXml alone drops the cabinet without parts.
    CComposeGroup tidied;
    // 空柜 was the last child, so once it is dropped 三型 takes the end of the list.
    ASSERT_TRUE(tidied.LoadXml(path));
    EXPECT_EQ(tidied.ChildCount(), group.ChildCount() - 1);
    EXPECT_EQ(CabinetNames(tidied).back(), "三型");
}

// An attribute that is absent or empty adds nothing, whereas "0" counts as stated and is added.
// StyleType comes before JinType, and "&" is put in only when there is text before it.
TEST_F(ComposeLoaderTest, StyleAndJoinTypesAreAppendedToTheParameterText)
{
    const struct {
        const char* before;
        const char* attributes;
        const char* after;
    } cases[] = {
        {"", R"(StyleType="2" JinType="")", "StyleType=2"},
        {"a=1", R"(StyleType="2")", "a=1&StyleType=2"},
        {"", R"(StyleType="" JinType="5")", "JinType=5"},
        {"a=1", R"(StyleType="0" JinType="5")", "a=1&StyleType=0&JinType=5"},
        {"a=1", "", "a=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string path = Write(Composition(std::string("Name=\"c\" ") + c.attributes, ""));
        CComposeGroup group;
        // Set before the load, because the load has to add to this text and not replace it.
        group.placement.SpareText = c.before;
        ASSERT_TRUE(LoadComposeGroup(path, group));
        EXPECT_EQ(group.placement.SpareText, c.after);
    }
}

// A code found in the .code file wins over the LinkCode attribute, without its line ending. An
// empty value there leaves the attribute's OLD in place.
TEST_F(ComposeLoaderTest, TheCodeFileBesideTheTemplateOverridesTheLinkCode)
{
    const std::string path = Write(Composition(R"(Name="c" LinkCode="OLD")", ""));
    const struct {
        const char* code;  // nullptr: no file
        const char* linkCode;
    } cases[] = {{nullptr, "OLD"}, {"LinkCode=NEW\r\n", "NEW"}, {"LinkCode=\n", "OLD"}};
    // No case deletes the file, so the case without one must run first; placed later it would
    // still find the file of an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "none");
        if (c.code)
            folder.WriteBytes("\\定制产品\\整体衣柜\\t.code", c.code);
        CComposeGroup group;
        ASSERT_TRUE(LoadComposeGroup(path, group));
        EXPECT_EQ(group.LinkCode, c.linkCode);
    }
}

// The shift happens when a cabinet's y is at least 0 and below 10, and then it moves every
// cabinet, so {9.5, 25} becomes {19.5, 35}. With -5 or exactly 10 nothing moves, nor does it for
// goods other than 窗帘.
TEST_F(ComposeLoaderTest, CurtainsAtTheWallMoveOffItByTen)
{
    const struct {
        const char* kind;
        std::vector<double> y;
        std::vector<double> after;
    } cases[] = {
        {"窗帘", {0, 25}, {10, 35}},
        {"窗帘", {9.5, 25}, {19.5, 35}},
        {"窗帘", {-5, 25}, {-5, 25}},
        {"窗帘", {10, 25}, {10, 25}},
        {"整体衣柜", {0, 25}, {0, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(c.y[0]));
        // Each item gets a board because LoadXml, used here, drops cabinets without parts, and the
        // list of y values would then come out too short.
        std::string items;
        for (const double y : c.y)
            items += "<SingleGroup type=\"4\" Name=\"帘\" y=\"" + std::to_string(y) + "\">" + kBoard + "</SingleGroup>";
        const std::string path = Write(Composition(std::string("Name=\"c\" GoodsType=\"") + c.kind + "\"", items));
        CComposeGroup group;
        ASSERT_TRUE(group.LoadXml(path));
        std::vector<double> ys;
        for (std::size_t i = 0; i < group.ChildCount(); ++i)
            ys.push_back(group.Child(i)->placement.PositionY);
        std::reverse(ys.begin(), ys.end());  // type 4 items come in reverse order
        EXPECT_EQ(ys, c.after);
    }
}

// Counts destructions, to see that replaced cabinets are not leaked.
class CountedCabinet : public CGuiGroup {
public:
    explicit CountedCabinet(int& destroyed) : destroyed(destroyed) {}
    ~CountedCabinet() override { ++destroyed; }

private:
    // A reference to the test's counter, which therefore has to outlive the cabinet.
    int& destroyed;
};

TEST_F(ComposeLoaderTest, FailuresTellTheUserAndChangeNothing)
{
    // Declared before the group, so it is destroyed after it; a cabinet still held by the group at
    // the end of the test can then increment it.
    int destroyed = 0;
    CComposeGroup group;
    group.placement.ObjectName = "原";
    // The group takes ownership, so from here the counter rises only when the group lets the
    // cabinet go.
    group.AddChild(std::make_unique<CountedCabinet>(destroyed));

    const std::string missing = platform::fs::ProgramPath("\\定制产品\\整体衣柜\\无.xml");
    EXPECT_FALSE(group.LoadXml(missing));
    // A file that cannot be parsed gives the same message as one that does not exist.
    const std::string notWellFormed = Write("<ComposeGroup", "\\bad.xml");
    EXPECT_FALSE(LoadComposeGroup(notWellFormed, group));
    const std::string other = Write("<SingleGroup Name=\"x\"/>", "\\other.xml");
    EXPECT_FALSE(LoadComposeGroup(other, group));
    // The same file goes through the module loader too, which also reports a missing ComposeGroup
    // and leaves left at the -1 it was given.
    std::vector<std::unique_ptr<CGuiGroup>> cabinets;
    double left = -1;
    EXPECT_FALSE(LoadManyGroup(other, cabinets, left));
    EXPECT_EQ(left, -1);
    EXPECT_EQ(LoaderMessages(ui),
              (std::vector<std::string>{"提示:文件加载失败:" + folder.OnDisk("\\定制产品\\整体衣柜\\无.xml").string(),
                                        "提示:文件加载失败:" + folder.OnDisk("\\bad.xml").string(),
                                        "提示:没找到ComposeGroup", "提示:没找到ComposeGroup"}));
    // Checked after all four failures together: the name, the child and its lifetime must have
    // survived each of them.
    EXPECT_EQ(group.placement.ObjectName, "原");
    EXPECT_EQ(group.ChildCount(), 1u);
    EXPECT_EQ(destroyed, 0);

    // A successful load replaces the cabinets it found, destroying them.
    ASSERT_TRUE(LoadComposeGroup(Write(Composition("Name=\"新\"", "")), group));
    EXPECT_EQ(group.ChildCount(), 0u);
    EXPECT_EQ(destroyed, 1);
}

// LoadManyGroup returns cabinets without a parent, owned by the caller's vector. Of the seven
// items five give a cabinet: the type 2 item without a nested group is skipped, and so is type 3,
// which a composition does accept.
TEST_F(ComposeLoaderTest, AModuleGivesLooseCabinetsOfTheItemsKind)
{
    folder.WriteBytes("\\定制产品\\功能件\\抽屉\\小抽屉.xml", kDrawerTemplate);
    const std::string module = std::string(R"(<ManyGroup Name="模" GoodsType="模组" Left="350">
  <VarList><Var NickName="W" Value="1000"/><Var NickName="G" Value="30"/><Var NickName="D" Value="500"/></VarList>
  <SingleGroup type="0" Name="格" GoodsType="格子">
    <VarList><Var NickName="W" Value="1"/><Var NickName="K" Value="2"/></VarList>)") + kBoard + R"(
  </SingleGroup>
  <SingleGroup type="1" Name="抽" GoodsType="抽屉" xmlfile="小抽屉.xml" x="G">
    <VarList><Var NickName="D" Value="G*10"/></VarList>
  </SingleGroup>
  <SingleGroup type="2" Name="门" GoodsType="掩门" x="W-G" xpos="" zpos="12">
    <VarList><Var NickName="W" Value="W/2"/></VarList>
    <SingleGroup Name="门" GoodsType="层板">)" + kBoard + R"(</SingleGroup>
  </SingleGroup>
  <SingleGroup type="2" Name="移" GoodsType="移门" x="G"><SingleGroup GoodsType="掩门">)" + kBoard + R"(</SingleGroup></SingleGroup>
  <SingleGroup type="2" Name="板" GoodsType="层板" x="G"><SingleGroup GoodsType="掩门">)" + kBoard + R"(</SingleGroup></SingleGroup>
  <SingleGroup type="2" Name="无"/>
  <SingleGroup type="3" Name="三">)" + kBoard + R"(</SingleGroup>
</ManyGroup>)";
    const std::string path = Write(module, "\\定制产品\\功能件\\模组\\m.xml");
    std::vector<std::unique_ptr<CGuiGroup>> cabinets;
    // A cabinet left from before the call. The expected size of 5 counts only loaded ones, so the
    // load has to clear the vector first.
    cabinets.push_back(std::make_unique<CGuiGroup>());
    double left = 0;
    ASSERT_TRUE(LoadManyGroup(path, cabinets, left));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(left, 350);
    ASSERT_EQ(cabinets.size(), 5u);
    for (const auto& cabinet : cabinets)
        EXPECT_EQ(cabinet->parent, nullptr);

    // The item's own W is 1, but the module's 1000 wins. K exists only in the item and G only in
    // the module, and both can be read afterwards.
    const CGuiGroup& cells = *cabinets[0];
    EXPECT_EQ(cells.placement.SizeX, 1000);  // the module's W merged in
    double k = 0;
    EXPECT_TRUE(cells.GetVarValue("K", k));
    EXPECT_TRUE(cells.GetVarValue("G", k));

    // SizeY comes from the item's D formula, G*10 = 30 * 10 = 300, and not from the module's 500
    // or the template's 400. W has no formula in the item, so the module's 1000 replaces the
    // template's 500.
    const CGuiGroup& drawer = *cabinets[1];
    EXPECT_EQ(drawer.GroupType, 1);
    EXPECT_EQ(drawer.fx, "G");
    EXPECT_EQ(drawer.fsy, "");  // a module's file item keeps its size formulas
    EXPECT_EQ(drawer.placement.SizeX, 1000);  // the module's value
    EXPECT_EQ(drawer.placement.SizeY, 300);   // its own formula over the module's variables

    // The item's kind, not the nested one's, makes the door.
    const CGuiGroup& hinged = *cabinets[2];
    EXPECT_NE(dynamic_cast<const CPivotDoor*>(&hinged), nullptr);
    EXPECT_EQ(hinged.GroupType, 2);
    EXPECT_EQ(hinged.fsx, "W/2");
    EXPECT_EQ(Position(hinged), (std::array{0.0, 0.0, 12.0}));  // an empty xpos is still stated
    // The nested group says 掩门 while the item says 移门, so the class shows which of the two was
    // used. Both casts are needed to rule out a type that is a sliding and a hinged door at once.
    const CGuiGroup& sliding = *cabinets[3];
    EXPECT_NE(dynamic_cast<const CSlidingDoor*>(&sliding), nullptr);
    EXPECT_EQ(dynamic_cast<const CPivotDoor*>(&sliding), nullptr);
    EXPECT_EQ(sliding.placement.PositionX, 30);  // from x against the module's variables
    // 层板 on the item names no kind of door, so the choice falls to the nested group's 掩门.
    const CGuiGroup& board = *cabinets[4];
    EXPECT_NE(dynamic_cast<const CPivotDoor*>(&board), nullptr);  // the nested kind decides then
}

// Loads, saves and loads again, then compares the two groups in memory and not the XML text, so
// the saved file may be laid out differently from the template. There is no type 4 item here, so
// cabinets keep the order of the document.
TEST_F(ComposeLoaderTest, ASavedCompositionLoadsBackWithTheSameCabinets)
{
    folder.WriteBytes("\\定制产品\\功能件\\抽屉\\小抽屉.xml", kDrawerTemplate);
    const std::string items = std::string(R"(
  <SingleGroup type="0" Name="柜体" GoodsType="柜体" zpos="50">)") + kBoard + R"(</SingleGroup>
  <SingleGroup type="1" Name="抽屉一" GoodsType="抽屉" xmlfile="小抽屉.xml" x="L1" z="100">
    <VarList><Var NickName="W" Value="L1-4"/></VarList>
  </SingleGroup>
  <SingleGroup type="2" Name="门" TempleName="T" x="W-200" width="300">
    <VarList><Var NickName="pos_y" Value="D"/></VarList>
    <SingleGroup GoodsType="掩门" Name="门" OpenDir="1">)" + kBoard + R"(</SingleGroup>
  </SingleGroup>)";
    const std::string path = Write(Composition(R"(Name="衣柜" GoodsType="整体衣柜" StyleType="2")", items));
    CComposeGroup group;
    ASSERT_TRUE(group.LoadXml(path));
    // Saved beside the original template under another name, so the second load cannot read the
    // first file by mistake.
    const std::string saved = platform::fs::ProgramPath("\\定制产品\\整体衣柜\\saved.xml");
    ASSERT_TRUE(group.SaveXml(saved));

    CComposeGroup again;
    ASSERT_TRUE(again.LoadXml(saved));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(again.placement.ObjectName, group.placement.ObjectName);
    // The template states only StyleType. Saving writes JinType as 0 as well, and the second load
    // then picks it up as a stated value.
    EXPECT_EQ(again.placement.SpareText, "StyleType=2&JinType=0");
    EXPECT_EQ(again.variables, group.variables);
    EXPECT_EQ(again.material.imagefile, "oak.jpg");
    // An assertion that stops the test, because the loop below indexes both groups with the count
    // of the first.
    ASSERT_EQ(CabinetNames(again), CabinetNames(group));
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const CGuiGroup& before = Cabinet(group, i);
        const CGuiGroup& after = Cabinet(again, i);
        // On references to a polymorphic class typeid gives the type of the actual object, so a
        // door that came back as a plain cabinet would fail here.
        EXPECT_EQ(typeid(after), typeid(before));
        EXPECT_EQ(after.GoodsType, before.GoodsType);
        EXPECT_EQ(after.ChildCount(), before.ChildCount());
        EXPECT_EQ(after.placement.SizeX, before.placement.SizeX);
        EXPECT_EQ(Position(after), Position(before));
        // The formulas have to survive as text. Equal positions and sizes alone would not show
        // that a formula had been replaced by its value.
        EXPECT_EQ(after.fx, before.fx);
        EXPECT_EQ(after.fsx, before.fsx);
    }
    // A cabinet from its own file comes back held whole.
    EXPECT_EQ(Cabinet(again, 0).GroupType, 0);
    // It was type 1 when first loaded. After saving, its parts are in the composition's own file,
    // so it returns with GroupType 2.
    EXPECT_EQ(Cabinet(again, 1).GroupType, 2);
    // The cast to a reference throws std::bad_cast if the cabinet is not a hinged door, which
    // fails the test. OpenDir is stated on the nested group, so this also covers what is saved
    // from that level.
    EXPECT_EQ(dynamic_cast<const CPivotDoor&>(Cabinet(again, 2)).OpenDir, 1);
}

}  // namespace
}  // namespace lib3d
