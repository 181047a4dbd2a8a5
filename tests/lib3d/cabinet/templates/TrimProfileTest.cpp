// Profile files become trim parts of the kind their position type selects, with sizes rounded
// into their formulas, and trim groups with the variables, kind, name and placement formulas
// of that kind; a bad profile tells the user and makes nothing.
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/templates/TrimProfiles.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Each test writes small profile files into a temporary program folder, passes their paths to
// LoadTrimProfile or CreateTrimGroup, and compares what comes back with literal values. A group
// holds its sweep or bar as child 0, so the tests reach the part through Child(0). Dialogs land in
// the scripted UI, whose records are read at the end of a test: empty after good profiles, an
// ordered list after bad ones. Folder and UI are fixture members, so each test starts with new
// ones.
class TrimProfileTest : public testing::Test {
protected:
    // Writes a profile with the given `qvshapes` attributes; answers its path.
    std::string WriteProfile(std::string_view subPath, std::string_view attributes) const
    {
        // The attributes go in verbatim, so a caller must quote its own values. The adjacent
        // literals join before the first +, which is why the raw string can run on into the
        // qvshapes element.
        folder.WriteGbkText(subPath, R"(<?xml version="1.0" encoding="GBK"?><section><shape type="pline"/>)"
                                     "<qvshapes " + std::string(attributes) + "/></section>");
        return platform::fs::ProgramPath(subPath);
    }

    // Keeps the order in which the messages were shown, each as "caption:text", so one comparison
    // checks count, order and wording together.
    std::vector<std::string> TrimMessages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

// Position formulas come first, then size formulas, both in x, y, z order; the expected arrays
// below rely on it.
std::array<std::string, 6> TrimFormulas(const CCabinetPart& part)
{
    return {part.fx, part.fy, part.fz, part.fsx, part.fsy, part.fsz};
}

// The numeric sizes keep their fractions where the formulas are rounded: a width of 17.5 stays
// 17.5 here but reads "18" as a formula.
std::array<double, 3> TrimSize(const CCabinetPart& part)
{
    return {part.placement.SizeX, part.placement.SizeY, part.placement.SizeZ};
}

TEST_F(TrimProfileTest, ACrownLineProfileMakesAPlacedTrimGroup)
{
    const std::string path = WriteProfile("\\定制产品\\角线\\冠线.xml", R"(pid="JX-1" PosType="0" width="30" height="80")");
    // The code file shares the profile's folder and base name and differs only in extension. Its
    // value must stop at the "&", so "L-30" comes out without "x=1" or the line end.
    folder.WriteBytes("\\定制产品\\角线\\冠线.code", "LinkCode=L-30&x=1\r\n");
    const std::unique_ptr<CGuiGroup> group = CreateTrimGroup(path, 0, "");
    ASSERT_NE(group, nullptr);
    // The file is called 冠线, yet the group is named for position type 0.
    EXPECT_EQ(group->placement.ObjectName, "顶角线");
    EXPECT_EQ(group->GoodsType, "角线");
    EXPECT_EQ(group->GroupType, 2);
    // The profile's width serves for both X and Y, and its height becomes Z, so 30 and 80 give 30
    // x 30 x 80.
    EXPECT_EQ(TrimSize(*group), (std::array{30.0, 30.0, 80.0}));
    EXPECT_EQ(group->fz, "H");
    EXPECT_EQ(group->fsz, "80");
    EXPECT_EQ(group->material.rotate, 90);
    EXPECT_EQ(group->pid, "JX-1");
    EXPECT_EQ(group->LinkCode, "L-30");
    ASSERT_EQ(group->variables.size(), 3u);
    // The variables are compared by index, so their order W, H, D is part of the check. D repeats
    // the width, and the empty expressions make all three plain values.
    const struct {
        const char* nick;
        const char* name;
        double value;
    } vars[] = {{"W", "宽度", 30}, {"H", "高度", 80}, {"D", "深度", 30}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(group->variables[i].NickName, vars[i].nick);
        EXPECT_EQ(group->variables[i].Name, vars[i].name);
        EXPECT_EQ(group->variables[i].Value, vars[i].value);
        EXPECT_EQ(group->variables[i].Exp, "");
    }
    ASSERT_EQ(group->ChildCount(), 1u);
    // Casting to a reference throws std::bad_cast if the child is another kind of part, so a wrong
    // kind fails the test instead of giving a null pointer.
    const auto& loft = dynamic_cast<const CLoftPart&>(*group->Child(0));
    EXPECT_EQ(loft.parent, group.get());
    EXPECT_EQ(loft.placement.ObjectName, "顶角线");
    EXPECT_EQ(loft.sectfile, path);
    EXPECT_EQ(loft.pid, "JX-1");
    // Inside the group the sweep sits at the origin with literal sizes; it does not refer to W or
    // H as the bars do.
    EXPECT_EQ(TrimFormulas(loft), (std::array<std::string, 6>{"0", "0", "0", "30", "30", "80"}));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(TrimProfileTest, SweepGroupsByPositionType)
{
    // An empty text leaves the file's type in force, and the row without PosType takes type 0 from
    // its text. Type -1 starts at H less its own height, so height 12 gives "H-12". The file name
    // 扣线a changes the group name that type 0 would give. Type 5 has no name or formulas of its
    // own, so the group takes the file's base name. The height 99.5 stays unrounded in the group's
    // fsz.
    const struct {
        const char* file;
        const char* attributes;
        const char* posTypeText;
        const char* partName;
        int PosType;
        const char* groupName;
        const char* fz;
        const char* fsz;
    } cases[] = {
        // The text names the part; the sweep keeps the file's type, which names the group.
        {"\\角线\\a.xml", R"(PosType="0" width="30" height="80")", "1", "贴脚线", 0, "顶角线", "H", "80"},
        {"\\角线\\a.xml", R"(PosType="1" width="15" height="99.5")", "", "贴脚线", 1, "贴脚线", "0", "99.5"},
        {"\\角线\\扣线a.xml", R"(PosType="0" width="30" height="80")", "", "顶角线", 0, "扣线", "H", "80"},
        {"\\角线\\收.xml", R"(PosType="-1" width="10" height="12")", "", "贴脚线", -1, "收边线", "H-12", "12"},
        {"\\角线\\默认.xml", R"(width="10" height="12")", "0", "顶角线", 0, "顶角线", "H", "12"},
        {"\\角线\\外.xml", R"(PosType="5" width="10" height="12")", "-1", "贴脚线", 5, "外", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.attributes + " " + c.posTypeText);
        // The 3 is the path type, which must reach the sweep unchanged.
        const std::unique_ptr<CGuiGroup> group = CreateTrimGroup(WriteProfile(c.file, c.attributes), 3, c.posTypeText);
        ASSERT_NE(group, nullptr);
        const auto& loft = dynamic_cast<const CLoftPart&>(*group->Child(0));
        EXPECT_EQ(loft.placement.ObjectName, c.partName);
        EXPECT_EQ(loft.PosType, c.PosType);
        EXPECT_EQ(loft.PathType, 3);
        EXPECT_EQ(group->placement.ObjectName, c.groupName);
        EXPECT_EQ(group->fz, c.fz);
        EXPECT_EQ(group->fsz, c.fsz);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(TrimProfileTest, WrapsAndShelfEdgesAreBarsThatFollowTheGroup)
{
    // For a wrap, width and height become X and Y, and Z is 2100. For a shelf edge they move on to
    // Y and Z, and X is 600. So 17.5 rounds to "18" in the wrap's loaded fsx but in the shelf
    // edge's fsy. In the first row cy="20" appears negated, as "-20".
    const struct {
        const char* attributes;
        const char* partName;
        const char* loadedFsx;  // before the group hands the width to W
        std::array<std::string, 6> formulas;
        std::array<double, 3> size;
        const char* groupName;
        const char* kind;
    } cases[] = {
        {R"(PosType="2" width="17.5" height="40.4" cy="20" side="1")", "右包线", "18", {"0", "-20", "0", "W", "40", "H"},
         {17.5, 40.4, 2100}, "右包边", "柱包边"},
        {R"(PosType="2" width="20" height="30")", "左包线", "20", {"0", "0", "0", "W", "30", "H"}, {20, 30, 2100}, "左包边",
         "柱包边"},
        {R"(PosType="3" width="17.5" height="40")", "层板收边线", "W", {"0", "0", "0", "W", "18", "H"}, {600, 17.5, 40},
         "层板收边线", "板包边"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string path = WriteProfile("\\包边\\p.xml", c.attributes);
        // The part is loaded alone first, because CreateTrimGroup replaces a wrap's literal width
        // with "W" and the loaded formula could not be seen afterwards.
        const std::unique_ptr<CCabinetPart> part = LoadTrimProfile(path, "");
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->fsx, c.loadedFsx);

        const std::unique_ptr<CGuiGroup> group = CreateTrimGroup(path, 0, "");
        ASSERT_NE(group, nullptr);
        const CCabinetPart& bar = *group->Child(0);
        EXPECT_EQ(bar.placement.ObjectName, c.partName);
        EXPECT_EQ(TrimFormulas(bar), c.formulas);
        EXPECT_EQ(TrimSize(bar), c.size);
        EXPECT_EQ(TrimSize(*group), c.size);
        EXPECT_EQ(group->placement.ObjectName, c.groupName);
        EXPECT_EQ(group->GoodsType, c.kind);
        EXPECT_EQ(group->fy, "D");
        double width = 0;
        ASSERT_TRUE(group->GetVarValue("W", width));
        EXPECT_EQ(width, c.size[0]);
    }
    // With no sizes given, only the direction the trim runs in follows an expression: H for the
    // upright wrap, W for the shelf edge. The other variable keeps an empty expression.
    const std::unique_ptr<CGuiGroup> wrap = CreateTrimGroup(WriteProfile("\\包边\\w.xml", R"(PosType="2")"), 0, "");
    EXPECT_EQ((std::array{wrap->fz, wrap->fsz, wrap->GetVarExp("H"), wrap->GetVarExp("W")}),
              (std::array<std::string, 4>{"0", "H", "H", ""}));
    const std::unique_ptr<CGuiGroup> edge = CreateTrimGroup(WriteProfile("\\包边\\e.xml", R"(PosType="3")"), 0, "");
    EXPECT_EQ((std::array{edge->fsx, edge->GetVarExp("W"), edge->GetVarExp("H")}),
              (std::array<std::string, 3>{"W", "W", ""}));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(TrimProfileTest, ABadProfileTellsTheUserAndMakesNothing)
{
    const std::string untyped = WriteProfile("\\角线\\无类型.xml", R"(pid="P" width="30")");
    const std::string bare = platform::fs::ProgramPath("\\角线\\空.xml");
    folder.WriteBytes("\\角线\\空.xml", "<section><shape/></section>");
    const std::string missing = platform::fs::ProgramPath("\\角线\\无.xml");

    EXPECT_EQ(CreateTrimGroup(untyped, 0, ""), nullptr);
    EXPECT_NE(LoadTrimProfile(untyped, "2"), nullptr);  // the text gives the type the file lacks
    // Type 4 is refused without a message, so this call adds nothing to the list checked at the
    // end.
    EXPECT_EQ(LoadTrimProfile(untyped, "4"), nullptr);
    EXPECT_NE(LoadTrimProfile(untyped, "x"), nullptr) << "no number is type 0";
    EXPECT_EQ(LoadTrimProfile(bare, ""), nullptr);
    // The text supplies a type, but that does not help when the file itself cannot be loaded.
    EXPECT_EQ(CreateTrimGroup(missing, 0, "0"), nullptr);
    EXPECT_EQ(ReadProfileProductId(untyped), "P");
    EXPECT_EQ(ReadProfileProductId(bare), "");
    EXPECT_EQ(ReadProfileProductId(missing), "");
    // The five messages come, in order, from the untyped group, the bare load, the missing group,
    // and the product id reads of the bare and missing files. Reordering or adding calls above
    // changes this list.
    EXPECT_EQ(TrimMessages(), (std::vector<std::string>{"提示:没找到PosType", "提示:没找到qvshapes",
                                                        "提示:文件加载失败:" + folder.OnDisk("\\角线\\无.xml").string(),
                                                        "提示:没找到qvshapes",
                                                        "提示:文件加载失败:" + folder.OnDisk("\\角线\\无.xml").string()}));
}

}  // namespace
}  // namespace lib3d
