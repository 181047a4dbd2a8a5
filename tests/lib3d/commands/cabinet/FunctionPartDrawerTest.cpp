// A drawer dropped into a bay asks the drawer settings dialog: the count stacks the drawers up
// the bay until the next would reach the top, "自适应" shares the bay's height, the front stays
// where it was, a cancelled dialog keeps the one drawer, and a fixed-height drawer refuses
// "自适应". Middle side boards become boards of the cabinet body, unless dropped on a rail's
// board. The dialogs run under Qt's offscreen platform.
#include "FunctionPartFixture.h"

#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/records/TextMatch.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace lib3d::test {
namespace {

class FunctionPartDrawerTest : public FunctionPartTest {
protected:
    // A body `height` high without dividers: the bay is x 18 to 982, z 18 to height − 18, its
    // back panel 9 deep at the back.
    void BuildOpenBody(double height)
    {
        cabinet = &AddCabinet();
        cabinet->placement.SizeZ = height;
        body = &Place(*cabinet, "柜体", {0, 0, 0}, {1000, 600, height});
        Board(*body, "顶板", {0, 0, height - 18}, {1000, 600, 18});
        Board(*body, "左侧板", {0, 0, 0}, {18, 600, height - 18});
        Board(*body, "右侧板", {982, 0, 0}, {18, 600, height - 18});
        Board(*body, "底板", {18, 0, 0}, {964, 600, 18});
        Board(*body, "背板", {18, 0, 18}, {964, 9, height - 36});
        Realise(*cabinet);
    }

    // The drawer dialog answered: the count typed, "自适应" clicked when asked, then OK; or
    // the window closed.
    void AnswerDrawerDialog(const char* count, bool adaptive, bool ok = true)
    {
        ui.AnswerModal([=](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("抽屉设置"));
            shown.findChild<QLineEdit*>("1101")->setText(count);
            if (adaptive)
                shown.findChild<QRadioButton*>("1104")->click();
            if (!ok)
                return platform::ui::ModalResult::Cancel;
            shown.findChild<QPushButton*>("1")->click();
            return shown.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok
                                                       : platform::ui::ModalResult::Cancel;
        });
    }

    // The drawer template, 500 wide, 200 high, 300 deep; with `fixedHeight` its H is held at 200.
    std::string DrawerTemplate(bool fixedHeight = false)
    {
        const std::string path = Template({"抽屉", 500, 200, 300, "抽屉", "TrackType=\"1\""});
        if (fixedHeight) {
            std::string xml = platform::fs::ReadFile(path).value_or("");
            const std::string free = "NickName=\"H\" Value=\"200.000000\" Min=\"\" Max=\"\"";
            const std::size_t at = xml.find(free);
            EXPECT_NE(at, std::string::npos);
            xml.replace(at, free.size(), "NickName=\"H\" Value=\"200.000000\" Min=\"200\" Max=\"200\"");
            EXPECT_TRUE(platform::fs::WriteFile(path, xml));
        }
        return path;
    }

    std::vector<CDrawerUnit*> DrawersByHeight() const
    {
        std::vector<CDrawerUnit*> drawers;
        for (CGuiGroup* group : OfKind(*cabinet, "抽屉"))
            drawers.push_back(dynamic_cast<CDrawerUnit*>(group));
        std::sort(drawers.begin(), drawers.end(),
                  [](const CDrawerUnit* a, const CDrawerUnit* b) { return a->placement.PositionZ < b->placement.PositionZ; });
        return drawers;
    }
};

TEST_F(FunctionPartDrawerTest, TheDialogsCountStacksDrawersUpTheBayWithTheirFrontsInPlace)
{
    struct Case {
        const char* what;
        double height;  // the composition's
        const char* count;
        bool adaptive;
        std::vector<double> zs;
        double drawerHeight;
    };
    const Case cases[] = {
        // 150 + 3 x 200 = 750 is not below 700: the fourth is not made.
        {"four of 200 from 150 in 700", 700, "4", false, {150, 350, 550}, 200},
        {"two sharing a 600 bay", 636, "2", true, {18, 318}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lists().compositions.clear();
        BuildPlan();
        BuildOpenBody(c.height);
        AnswerDrawerDialog(c.count, c.adaptive);

        ASSERT_TRUE(Insert(*body->FindPartByName("背板"), DrawerTemplate(), {300, 9, 150}));
        EXPECT_EQ(ui.PendingAnswers(), 0u) << "the drawer dialog was not asked";
        const std::vector<CDrawerUnit*> drawers = DrawersByHeight();
        ASSERT_EQ(drawers.size(), c.zs.size());
        const DrawerRail& rail = DrawerRails().CurrentDrawerRail;
        EXPECT_LE(rail.length, 600 - 9 - 18);  // chosen for the depth in front of the back panel
        for (std::size_t i = 0; i < drawers.size(); ++i) {
            SCOPED_TRACE(i);
            const CDrawerUnit& drawer = *drawers[i];
            EXPECT_NEAR(drawer.placement.PositionZ, c.zs[i], 0.01);
            EXPECT_NEAR(drawer.placement.SizeZ, c.drawerHeight, 0.01);
            EXPECT_NEAR(drawer.placement.SizeY, 18 + rail.length, 0.01);                 // MD + the rail
            EXPECT_NEAR(drawer.placement.PositionY + drawer.placement.SizeY, 600, 0.01);  // the front stays
            EXPECT_EQ(drawer.Rail, rail);
            double railWidth = 0;
            EXPECT_TRUE(drawer.GetVarValue("TW", railWidth));
            EXPECT_NEAR(railWidth, rail.width, 0.01);
            EXPECT_NE(drawer.Child(0)->sceneNode, nullptr);
        }
    }
}

TEST_F(FunctionPartDrawerTest, ACancelledDialogKeepsTheOneDrawerAndAFixedHeightRefusesToAdapt)
{
    BuildOpenBody(700);
    AnswerDrawerDialog("3", false, false);
    ASSERT_TRUE(Insert(*body->FindPartByName("背板"), DrawerTemplate(), {300, 9, 150}));
    std::vector<CDrawerUnit*> drawers = DrawersByHeight();
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_NEAR(drawers[0]->placement.PositionZ, 150, 0.01);
    EXPECT_NEAR(drawers[0]->placement.PositionY, 9, 0.01);  // in front of the back panel
    EXPECT_NEAR(drawers[0]->placement.SizeY, 591, 0.01);
    EXPECT_NE(drawers[0]->Child(0)->sceneNode, nullptr);

    // A drawer held at 200 high: "自适应" is refused with a notice and two drawers of 200 are made.
    Lists().compositions.clear();
    BuildPlan();
    BuildOpenBody(700);
    ui.ClearRecords();
    AnswerDrawerDialog("2", true);
    ASSERT_TRUE(Insert(*body->FindPartByName("背板"), DrawerTemplate(true), {300, 9, 150}));
    drawers = DrawersByHeight();
    ASSERT_EQ(drawers.size(), 2u);
    EXPECT_NEAR(drawers[0]->placement.PositionZ, 150, 0.01);
    EXPECT_NEAR(drawers[1]->placement.PositionZ, 350, 0.01);
    EXPECT_NEAR(drawers[1]->placement.SizeZ, 200, 0.01);
    const std::vector<std::string> told = Messages();
    EXPECT_NE(std::find(told.begin(), told.end(), "quva3d:当前抽屉为固定高度。"), told.end());
}

TEST_F(FunctionPartDrawerTest, MiddleSideBoardsBecomeBoardsOfTheBodyUnlessDroppedOnARailsBoard)
{
    struct Case {
        const char* picked;
        std::size_t bodyBoards;
        std::size_t groups;
    };
    const Case cases[] = {{"背板", 2, 0}, {"轨道背板", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        Lists().compositions.clear();
        BuildPlan();
        BuildCabinet();
        body->FindPartByName("背板")->placement.ObjectName = c.picked;
        Realise(*cabinet);
        ui.AnswerModal([](QDialog& shown) {
            shown.findChild<QLineEdit*>("1101")->setText("2");
            shown.findChild<QPushButton*>("1")->click();
            return platform::ui::ModalResult::Ok;
        });

        ASSERT_TRUE(Insert(*body->FindPartByName(c.picked), Template({"中侧板", 18, 500, 300}), {300, 9, 1500}));
        EXPECT_EQ(OfKind(*cabinet, "中侧板").size(), c.groups);
        std::vector<const CCabinetPart*> boards;
        for (std::size_t i = 0; i < body->ChildCount(); ++i)
            if (const CCabinetPart* part = body->Child(i); part->placement.ObjectName == "中侧板")
                boards.push_back(part);
        ASSERT_EQ(boards.size(), c.bodyBoards);
        const double gap = (473 - 2 * 18) / 3.0;  // two boards spread over the left bay
        for (const CCabinetPart* board : boards) {
            const double x = board->placement.PositionX;
            EXPECT_TRUE(std::abs(x - (18 + gap)) < 0.01 || std::abs(x - (18 + 2 * gap + 18)) < 0.01) << x;
            EXPECT_NEAR(board->placement.SizeZ, 2000, 0.01);  // up to the top board's upper face
            EXPECT_EQ(board->AlignZ, -1);
            EXPECT_NE(board->sceneNode, nullptr);
        }
    }
}

}  // namespace
}  // namespace lib3d::test
