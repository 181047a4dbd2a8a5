// The program folder's fittings file gives the rail catalogue, and the bundled drawer takes a
// rail from it and fits its front into a scripted bay.
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

class BundledDrawerTest : public tests::support::CabinetModelTest {
protected:
    void SetUp() override { DrawerRails() = {}; }
    void TearDown() override { DrawerRails() = {}; }

    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledDrawerTest, TheFittingsFileListsRailsOfBothKinds)
{
    LoadDrawerRailCatalogue();
    const DrawerRailCatalogue& rails = DrawerRails();
    ASSERT_EQ(rails.ThreeSectionRails.size(), 5u);
    ASSERT_EQ(rails.BottomMountRails.size(), 3u);
    EXPECT_EQ(rails.ThreeSectionRails[1], (DrawerRail{"三节导轨350mm", 1, 350, 13.5, "GD3-350", "GD3-350-Z"}));
    EXPECT_EQ(rails.BottomMountRails[0], (DrawerRail{"托底导轨350mm", 2, 350, 5.5, "TD-350", ""}));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledDrawerTest, TheBundledDrawerTakesARailAndFitsItsBay)
{
    CGuiGroup room;
    scene.Adopt(room);
    auto body = std::make_unique<CGuiGroup>();
    body->GoodsType = "柜体";
    body->placement.SizeY = 400;
    CGuiGroup& cabinet = *room.AddChild(std::move(body));
    std::vector<CCabinetPart*> boards;
    for (const std::array<double, 6> b : {std::array<double, 6>{500, 400, 18, 18, 0, 800}, {500, 400, 18, 18, 0, 582},
                                          {18, 400, 2000, 0, 0, 0}, {18, 400, 2000, 518, 0, 0}})
        boards.push_back(cabinet.AddPanel(b[0], b[1], b[2], b[3], b[4], b[5]));
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\功能件\\抽屉\\抽屉.xml"));
    ASSERT_NE(dynamic_cast<CDrawerUnit*>(loaded.get()), nullptr);
    auto& drawer = static_cast<CDrawerUnit&>(*cabinet.AddChild(std::move(loaded)));
    drawer.placement.PositionZ = 600;
    scene.groupBay = {800, 600, 18, 518};
    scene.bayBoards = boards;

    ASSERT_TRUE(drawer.FitToBay());
    // 400 deep less MD 18 leaves room for the 350 mm rail of the file.
    EXPECT_EQ(drawer.Rail.code1, "GD3-350");
    EXPECT_EQ(drawer.placement.SizeY, 368);
    EXPECT_EQ(drawer.Child(1)->placement.SizeY, 350);  // the box side follows D
    // Half covers all round: 9 mm over each board, less the gaps; the front clears the boards.
    const ObjectPlacement& front = drawer.Child(0)->placement;
    EXPECT_EQ((std::array{front.PositionX, front.SizeX, front.PositionZ, front.SizeZ}),
              (std::array{-8.0, 516.0, -7.0, 214.0}));
    EXPECT_EQ(drawer.placement.PositionY, 400 + 18 - 368);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d
