// The wine rack and the frame board the program folder ships are found by their kind, load and
// lay out their own parts: the frame board from the sections beside it.
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

// Runs two shipped group templates through the real loader against a fake scene and a built
// program folder. Each test resolves a template path, loads the group, checks its concrete class
// by a cast, then has it build its children and counts both children and scene nodes. The group
// stays owned by the local unique_ptr, and the cast pointer only borrows it. The scripted user
// interface is a fixture member for the whole of each test.
class BundledRacksTest : public tests::support::CabinetModelTest {
protected:
    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledRacksTest, TheWineRackLaysOutItsSquareGrid)
{
    const std::string path = ResolveTemplatePath("酒格架.xml", "酒格架");
    ASSERT_EQ(path, platform::fs::ProgramPath("\\定制产品\\功能件\\酒格架\\酒格架.xml"));
    std::unique_ptr<CGuiGroup> group = scene.Adopted(LoadSingleGroup(path));
    auto* rack = dynamic_cast<CWineRack*>(group.get());
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->CeilType, 0);
    EXPECT_EQ(rack->CeilSize, 100);
    EXPECT_EQ(rack->Thick, 9);
    // The overall size is checked after the formulas have run and before the grid is built, so a
    // wrong size shows up here and not as a wrong child count.
    rack->EvaluateFormulas();
    EXPECT_EQ((std::array{rack->placement.SizeX, rack->placement.SizeY, rack->placement.SizeZ}),
              (std::array{545.0, 300.0, 545.0}));
    rack->RebuildGrid();
    EXPECT_EQ(rack->ChildCount(), 8u);
    EXPECT_EQ(scene.PartsWithNodes().size(), 8u);
    EXPECT_EQ(scene.calls.back(), "realise 酒格架");
}

TEST_F(BundledRacksTest, TheFrameBoardLaysOutItsGridFromTheSectionsBesideIt)
{
    const std::string path = ResolveTemplatePath("框式板.xml", "框式板");
    ASSERT_EQ(path, platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\框式板.xml"));
    std::unique_ptr<CGuiGroup> group = scene.Adopted(LoadSingleGroup(path));
    auto* board = dynamic_cast<CFrameBoardGroup*>(group.get());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ((std::array{board->placement.SizeX, board->placement.SizeY, board->placement.SizeZ}),
              (std::array{500.0, 20.0, 2000.0}));
    // Must succeed before the children are looked at: the bars, the panels and the two section
    // paths checked below are read after it.
    ASSERT_TRUE(board->LayoutFrame());
    EXPECT_EQ(board->FrameSectY, platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\sects\\框式竖框.xml"));
    EXPECT_EQ(board->FrameSectX, platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\sects\\框式横框.xml"));
    ASSERT_EQ(board->ChildCount(), 9u);  // 2 vertical bars, 4 horizontal ones, 3 panels
    const auto* second = dynamic_cast<const CVbarPart*>(board->Child(1));
    ASSERT_NE(second, nullptr);
    // The second upright stands flush with the far side: 500 wide less a bar of 70 gives 430.
    EXPECT_EQ(second->placement.PositionX, 430);
    EXPECT_EQ(board->Child(8)->placement.ObjectName, "芯板");

    // A resize through the variables keeps the grid.
    board->SetVarValue("W", 700);
    board->EvaluateFormulas();
    // With W at 700 the second upright moves to 700 - 70 = 630 and the panel fills what is left
    // between the two uprights, 700 - 2 * 70 = 560. Child indexes are the same as before the
    // resize.
    EXPECT_EQ(board->Child(1)->placement.PositionX, 630);
    EXPECT_EQ(board->Child(8)->placement.SizeX, 560);
    ASSERT_TRUE(board->AddToScene());
    EXPECT_EQ(scene.PartsWithNodes().size(), 9u);
}

}  // namespace
}  // namespace lib3d
