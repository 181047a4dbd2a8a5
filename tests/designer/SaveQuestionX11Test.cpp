// The question "图形数据尚未存盘,你要存盘吗 ?" on leaving the 3D view's design: not right after
// 保存, not for a design opened and only looked at (also through 平面 and back to 三维), but as
// soon as something was changed.
#include "tests/designer/DesignerX11Fixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace designer::test {
namespace {

class SaveQuestionX11 : public DesignerX11Fixture {
protected:
    // The questions the program asked while leaving; the user answers Cancel, so it stays.
    std::vector<std::string> AskedOnLeaving()
    {
        ui.ClearRecords();
        const bool left = form->FormCloseQuery();
        std::vector<std::string> asked = ui.MessageTexts();
        EXPECT_EQ(left, asked.empty());
        return asked;
    }
};

TEST_F(SaveQuestionX11, OnlyWhatWasNotSavedIsAskedAbout)
{
    ShowFlatIn3d();
    const std::string design = TempPath("save-question.cfd");
    // The design's side folder too: left by an earlier run, it would make 保存 ask to replace it.
    std::filesystem::remove(design);
    std::filesystem::remove_all(TempPath("save-question"));
    ui.AnswerFileDialog(design);
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    ASSERT_TRUE(platform::fs::Exists(design));
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked right after 保存";

    // A wardrobe placed is something to save.
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    OrderOpenWardrobe(1200);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘,你要存盘吗 ?"});

    // The saved design opened in a new window and looked at from above and from eye level.
    MakeForm();
    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(500);
    for (const char* view : {"ToolButtonViewAxis", "ToolButtonViewTop", "ToolButtonViewXy"}) {
        auto* button = form->findChild<QToolButton*>(QString::fromLatin1(view));
        ASSERT_NE(button, nullptr) << view;
        button->click();
        tests::support::PumpEvents(200);
    }
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked after only looking";

    // To the plan and back to 3D with nothing changed: the scene is built again from the plan.
    form->SButton2D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 2; });
    tests::support::PumpEvents(300);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked in the plan after only looking";
    form->SButton3D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(500);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked after 平面 and 三维";

    // A change after that is asked about, also once back in the plan.
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall after 三维";
    OrderOpenWardrobe(1200);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘,你要存盘吗 ?"});
    form->SButton2D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 2; });
    tests::support::PumpEvents(300);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘,你要存盘吗 ?"}) << "in the plan";
}

}  // namespace
}  // namespace designer::test
