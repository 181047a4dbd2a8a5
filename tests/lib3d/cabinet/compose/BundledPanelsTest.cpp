// The wall panelling and the ceiling the program folder ships load and lay out.
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace lib3d {
namespace {

// Loads two product templates from the program folder, a wall panelling and a flat ceiling, lays
// them out and checks chosen positions, sizes and linked files. The scripted UI records what would
// be shown to the user, so an empty record list means that loading and layout raised no message.
// In both tests loading comes before layout, and the panelling also evaluates its formulas before
// its sizes are read.
class BundledPanelsTest : public testing::Test {
protected:
    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledPanelsTest, WallPanellingLaysOutTwoRowsAndWaistLine)
{
    CWallPanelGroup group;
    ASSERT_TRUE(group.LoadXml(platform::fs::ProgramPath("\\定制产品\\护墙板\\护墙板.xml")));
    group.LayoutPanels();
    group.EvaluateFormulas();
    EXPECT_TRUE(ui.Records().empty());
    ASSERT_EQ(group.PanelCount, 5);
    // Five panels in each of two rows and one waist line make 11 children.
    ASSERT_EQ(group.ChildCount(), 11u);
    EXPECT_DOUBLE_EQ(group.CW, 480.0);
    const CGuiGroup& lower = *AsGroup(group.Child(4));
    // The fifth lower panel starts after four widths of 480, at 1920.
    EXPECT_DOUBLE_EQ(lower.placement.PositionX, 1920.0);
    const CCabinetPart* face = lower.FindPartByName("墙板面板");
    ASSERT_NE(face, nullptr);
    EXPECT_DOUBLE_EQ(face->placement.SizeX, 478.0);
    EXPECT_DOUBLE_EQ(face->placement.SizeZ, 1050.0);
    const CGuiGroup& upper = *group.UpPanel;
    // The upper row starts at 1050, the height at which the lower face ends.
    EXPECT_DOUBLE_EQ(upper.placement.PositionZ, 1050.0);
    const CCabinetPart* core = upper.FindPartByName("墙板芯板");
    ASSERT_NE(core, nullptr);
    EXPECT_DOUBLE_EQ(core->placement.SizeX, 360.0);
    EXPECT_DOUBLE_EQ(core->placement.SizeZ, 1430.0);
    ASSERT_NE(group.WaistGroup, nullptr);
    EXPECT_EQ(group.WaistGroup->pid, "YX-100");
    EXPECT_EQ(group.WaistGroup->LinkCode, "YX-100");
    const auto* bar = dynamic_cast<const CHbarPart*>(group.WaistGroup->Child(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(platform::fs::Exists(bar->sectfile));
}

TEST_F(BundledPanelsTest, CeilingLaysOutAGridOfBoardModels)
{
    CCeilingGroup group;
    ASSERT_TRUE(group.LoadXml(platform::fs::ProgramPath("\\定制产品\\吊顶\\平板吊顶.xml")));
    group.LayoutCeiling();
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(group.LinkCode, "DD-600");
    ASSERT_EQ(group.ChildCount(), 1u);
    const CGuiGroup& boards = *AsGroup(group.Child(0));
    ASSERT_EQ(boards.ChildCount(), 15u);
    const auto* board = dynamic_cast<const CModelPart*>(boards.Child(14));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(platform::fs::Exists(board->modelfile));
    // Index 14 is the last board of 5 columns by 3 rows: x is 4 * 600 and y is 2 * 666.7.
    EXPECT_DOUBLE_EQ(board->placement.PositionX, 2400.0);
    EXPECT_NEAR(board->placement.PositionY, 1333.3, 0.05);
}

}  // namespace
}  // namespace lib3d
