// Ceilings: their template, and the boards laid as one or as a grid with their drawings.
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Checks how a ceiling template is read, how its boards are laid out and how a laid-out ceiling is
// copied. Each test writes a template into a temporary program folder, loads it into a group and
// mostly lays it out, then reads the single child group that holds the boards. The layout works
// from the group's fields and not from the template, so tests change fields between loading and
// layout to reach cases the template does not give.
constexpr const char* kCeilingTemplate = "\\定制产品\\吊顶\\平顶.xml";

// Puts the given attributes into the opening tag, so a test varies only the board model and the
// fill type. The room is 3000 by 2000 by 12 and the nominal board 600 by 600.
std::string Ceiling(const std::string& attributes)
{
    return R"(<ComposeGroup Name="平顶" GoodsType="吊顶" TempleName="T" pid="DD-1" )" + attributes + R"(>
  <VarList><Var NickName="W" Value="3000"/><Var NickName="D" Value="2000"/><Var NickName="H" Value="12"/>
    <Var NickName="CW" Value="600"/><Var NickName="CL" Value="600"/></VarList>
</ComposeGroup>)";
}

class CeilingTest : public testing::Test {
protected:
    // The code file holds a LinkCode that differs from the template's pid DD-1, so a test can tell
    // which of the two ended up in the group.
    void SetUp() override
    {
        folder.WriteBytes("\\定制产品\\吊顶\\models\\顶板.3ds", "3ds");
        folder.WriteBytes("\\定制产品\\吊顶\\models\\顶板.pm2d", "pm2d");
        folder.WriteGbkText("\\定制产品\\吊顶\\平顶.code", "LinkCode=DD-CODE&\n");
    }

    // Overwrites the same template on each call, so a group has to load before the next text is
    // written.
    std::string Write(const std::string& attributes)
    {
        folder.WriteBytes(kCeilingTemplate, Ceiling(attributes));
        return platform::fs::ProgramPath(kCeilingTemplate);
    }

    // The look-up keeps the case of the program folder it builds on.
    static std::string ModelPath() { return platform::fs::ProgramPath("\\定制产品\\吊顶\\models\\顶板.3ds"); }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

TEST_F(CeilingTest, LoadReadsFieldsEvaluatesAndFindsTheBoardModel)
{
    CCeilingGroup group;
    EXPECT_EQ(group.GoodsType, "吊顶");
    EXPECT_EQ(group.FillType, 0);
    // The folder in CeilModel does not exist here. The look-up goes by the file name and finds the
    // model in the program folder, as the GetModelFile check below shows.
    const std::string path = Write(R"(CeilModel="E:\别处\顶板.3ds" FillType="1")");
    ASSERT_TRUE(group.LoadXml(path));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(group.TemplateFile, path);
    EXPECT_EQ(group.placement.ObjectName, "平顶");
    EXPECT_EQ(group.FillType, 1);
    EXPECT_EQ((std::vector{group.CW, group.CL}), (std::vector{600.0, 600.0}));
    EXPECT_EQ((std::vector{group.placement.SizeX, group.placement.SizeY, group.placement.SizeZ}),
              (std::vector{3000.0, 2000.0, 12.0}));
    EXPECT_EQ(group.pid, "DD-1");
    EXPECT_EQ(group.LinkCode, "DD-CODE");
    EXPECT_EQ(group.GetModelFile(group.CeilModel), ModelPath());
    EXPECT_EQ(group.GetModelFile(""), "");

    CCeilingGroup unset;
    // Without a FillType attribute the value stays at the 0 the group was built with.
    ASSERT_TRUE(unset.LoadXml(Write(R"(CeilModel="顶板.3ds")")));
    EXPECT_EQ(unset.FillType, 0);
}

TEST_F(CeilingTest, LoadFailures)
{
    struct Row {
        const char* name;
        std::string text;
        // Caption and text of the records joined with a colon; empty means that the load fails
        // without telling the user.
        std::string message;
    };
    // A file that cannot be parsed or lacks the ComposeGroup element is reported. A wrong kind, a
    // model that is not found and a missing model name are refused silently.
    const Row rows[] = {
        {"not xml", "<", "提示:文件加载失败:" + folder.OnDisk(kCeilingTemplate).string()},
        {"no ComposeGroup", "<SingleGroup/>", "提示:没找到ComposeGroup"},
        {"another kind", R"(<ComposeGroup GoodsType="护墙板" CeilModel="顶板.3ds"/>)", ""},
        {"no board model", R"(<ComposeGroup GoodsType="吊顶" CeilModel="没有.3ds"/>)", ""},
        {"empty board model", R"(<ComposeGroup GoodsType="吊顶"/>)", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder.WriteBytes(kCeilingTemplate, row.text);
        // The UI is shared by the rows, so a message of the row before would otherwise be counted
        // again.
        ui.ClearRecords();
        CCeilingGroup group;
        EXPECT_FALSE(group.LoadXml(platform::fs::ProgramPath(kCeilingTemplate)));
        std::string shown;
        for (const platform::ui::UiRecord& record : ui.Records())
            shown += record.message.caption + ":" + record.message.text;
        EXPECT_EQ(shown, row.message);
    }
}

TEST_F(CeilingTest, BoardsAsGridOrOne)
{
    struct Row {
        const char* name;
        int fill;
        double width;
        int nx, ny;
        // A single board follows the width through the formula W, while grid boards carry no width
        // formula because each covers just a share of it.
        const char* fsx;
    };
    // 2000 / 600 = 3.33 gives 3 rows; a width under half a board still gets one column.
    const Row rows[] = {
        {"grid", 1, 3000.0, 5, 3, ""},
        {"one", 0, 3000.0, 1, 1, "W"},
        {"other fill", 2, 3000.0, 1, 1, "W"},
        {"narrow grid", 1, 200.0, 1, 3, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCeilingGroup group;
        ASSERT_TRUE(group.LoadXml(Write(R"(CeilModel="顶板.3ds")")));
        // Set after loading, which would put the template's values back. The layout has to take
        // fill, width and material from these fields.
        group.FillType = row.fill;
        group.placement.SizeX = row.width;
        group.material.imagefile = "white.jpg";
        group.LayoutCeiling();
        ASSERT_EQ(group.ChildCount(), 1u);
        // The boards hang in one group that takes over the ceiling's size, codes, variables and
        // material.
        const CGuiGroup& boards = *AsGroup(group.Child(0));
        EXPECT_EQ(boards.placement.ObjectName, "吊顶");
        EXPECT_EQ(boards.GoodsType, "吊顶");
        EXPECT_EQ(boards.GroupType, 2);
        EXPECT_EQ(boards.parent, &group);
        EXPECT_EQ((std::vector{boards.fsx, boards.fsy, boards.fsz}), (std::vector<std::string>{"W", "D", "H"}));
        EXPECT_EQ((std::vector{boards.placement.SizeX, boards.placement.SizeY}), (std::vector{row.width, 2000.0}));
        EXPECT_EQ(boards.LinkCode, "DD-CODE");
        EXPECT_EQ(boards.pid, "DD-1");
        EXPECT_EQ(boards.variables.size(), group.variables.size());
        EXPECT_EQ(boards.material.imagefile, "white.jpg");
        ASSERT_EQ(boards.ChildCount(), static_cast<std::size_t>(row.nx * row.ny));
        // The width is shared out evenly instead of using the nominal board size: 3000 over 5
        // columns gives 600, and 2000 over 3 rows gives about 666.7.
        const double px = row.width / row.nx;
        const double py = 2000.0 / row.ny;
        for (int i = 0; i < row.nx; ++i) {
            for (int j = 0; j < row.ny; ++j) {
                // Boards are stored column by column, so in the 5 by 3 grid the board at i = 2, j
                // = 1 is child 2 * 3 + 1 = 7.
                const auto* board = dynamic_cast<const CModelPart*>(boards.Child(static_cast<std::size_t>(i * row.ny + j)));
                ASSERT_NE(board, nullptr);
                const ObjectPlacement& b = board->placement;
                EXPECT_EQ(b.ClassName, "model");
                EXPECT_EQ(b.ObjectName, "吊顶板");
                EXPECT_EQ(board->parent, &boards);
                EXPECT_EQ((std::vector{b.PositionX, b.PositionY, b.PositionZ}), (std::vector{i * px, j * py, 0.0}));
                EXPECT_EQ((std::vector{b.SizeX, b.SizeY, b.SizeZ}), (std::vector{px, py, 12.0}));
                EXPECT_EQ(b.RotationZ, 180.0);
                EXPECT_EQ(board->keepmat, 0);
                EXPECT_EQ((std::vector{board->fsx, board->fsz}), (std::vector<std::string>{row.fsx, "H"}));
                EXPECT_EQ(board->modelfile, ModelPath());
                // Only the plan drawing lies beside the model.
                EXPECT_EQ(LowerAscii(board->Pm2dFile),
                          LowerAscii(platform::fs::ProgramPath("\\定制产品\\吊顶\\models\\顶板.pm2d")));
                EXPECT_EQ(board->Lm2dFile, "");
                EXPECT_EQ(board->Cm2dFile, "");
            }
        }
    }
    CCeilingGroup grid;
    ASSERT_TRUE(grid.LoadXml(Write(R"(CeilModel="顶板.3ds" FillType="1")")));
    grid.LayoutCeiling();
    // Three rows are stretched to fill 2000, so a board is 666.7 deep and not the nominal 600.
    EXPECT_NEAR(AsGroup(grid.Child(0))->Child(0)->placement.SizeY, 666.7, 0.05);
}

TEST_F(CeilingTest, ACopyKeepsItsBoardsSizesAndModel)
{
    CCeilingGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(CeilModel="顶板.3ds" FillType="1")")));
    // Both differ from the template's 600, so a copy that took its sizes from the template again
    // would show here.
    group.CW = 450.0;
    group.CL = 550.0;
    group.LayoutCeiling();
    const std::unique_ptr<CGuiGroup> cloned = group.CloneGroup();
    const auto* copy = dynamic_cast<const CCeilingGroup*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ((std::vector{copy->CW, copy->CL}), (std::vector{450.0, 550.0}));
    EXPECT_EQ(copy->FillType, group.FillType);
    EXPECT_EQ(copy->CeilModel, group.CeilModel);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(AsGroup(copy->Child(0))->ChildCount(), AsGroup(group.Child(0))->ChildCount());
}

// Zero and negative board sizes must not reach the division that counts the boards. Each gives one
// board over the full side, here 3000 wide.
TEST_F(CeilingTest, BoardSizeOfZeroGivesOneBoardAlongThatSide)
{
    CCeilingGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(CeilModel="顶板.3ds" FillType="1")")));
    group.CW = 0.0;
    group.CL = -600.0;
    group.LayoutCeiling();
    ASSERT_EQ(AsGroup(group.Child(0))->ChildCount(), 1u);
    EXPECT_EQ(AsGroup(group.Child(0))->Child(0)->placement.SizeX, 3000.0);
}

TEST_F(CeilingTest, LayoutWithoutBoardModelDoesNothing)
{
    CCeilingGroup group;
    ASSERT_TRUE(group.LoadXml(Write(R"(CeilModel="顶板.3ds")")));
    // Changed after loading because LoadXml refuses a model it cannot find. The layout then adds
    // no child, not even an empty board group.
    group.CeilModel = "没有.3ds";
    group.LayoutCeiling();
    EXPECT_EQ(group.ChildCount(), 0u);
}

}  // namespace
}  // namespace lib3d
