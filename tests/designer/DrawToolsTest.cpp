// The building palette's tools only set movie variables: each tool's exact sequence when pressed,
// the release on a second click, the floor highlight that stays, the room dialog's records on inner
// walls and axes (and nothing on Cancel or a bad size), the zoom buttons and check boxes, the hint
// panel, and the palettes filled from the library folders.
#include "MainFormFixture.h"

#include "designer/Uroom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace designer::test {
namespace {

using Sets = std::vector<RecordingMovie::Setting>;
using platform::ui::ModalResult;

// Every test starts from a freshly made form whose movie records each setting, so a tool is judged
// by the writes it causes and not by anything drawn.
class DrawToolsTest : public MainFormFixture {
protected:
    void SetUp() override { MakeForm(); }

    // Notes how many settings are recorded, presses the tool's button and returns only what came
    // after that mark, so set-up done before the call never shows in the result. The DrawTool
    // value is used directly as the index into ToolButtonList, so the enum and the list must keep
    // the same order.
    Sets Click(DrawTool tool)
    {
        const std::size_t before = movie->sets.size();
        form->ToolButtonList[static_cast<std::size_t>(tool)]->click();
        return movie->SetsSince(before);
    }

    // ToolHighlightImages is indexed by the same enum value as the buttons, so reordering one
    // without the others makes the tests look at the wrong picture.
    [[nodiscard]] QLabel* Image(DrawTool tool) const
    {
        return form->ToolHighlightImages[static_cast<std::size_t>(tool)];
    }
};

// The eight settings shared by the outline tools, of which only six values vary. The comparison is
// exact, so their order here is part of what is expected.
Sets Outline(const char* thick, const char* colour, const char* zpos, const char* height, const char* type,
             const char* kind)
{
    return {{"nullzoomp1_command", "1"}, {"thick_value", thick}, {"LineType", "L"}, {"colornow_command", colour},
            {"zpos_value", zpos},         {"height_value", height}, {"DrawSplineType", type}, {"drawline_command", kind}};
}

// Flattens the parts in the order given, which lets a case be written as a common start, an
// outline and a closing hint.
Sets Join(std::initializer_list<Sets> parts)
{
    Sets all;
    for (const Sets& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(DrawToolsTest, EachToolSetsItsVariablesInOrder)
{
    const Sets cancel = {{"cancel_command", "1"}};
    const Sets vomb = {{"hidevomb_command", "0"}};
    struct Case {
        DrawTool tool;
        Sets sets;
    };
    // Repeats count as well as order: the arc row expects setorth_command twice in a row, and a
    // single write would fail it.
    const Case cases[] = {
        {DrawTool::Wall, Join({cancel, {{"colornow_command", "0"}, {"thick_value", "120"}, {"freewall_command", "2700"},
                                        {"showhelp_command", "依次点取墙的起始点和终点,按esc键结束,按c自动闭合"}}})},
        {DrawTool::Arc, Join({cancel, {{"setorth_command", "0"}, {"setorth_command", "0"}, {"colornow_command", "0"},
                                       {"thick_value", "120"}, {"arcwall_command", "1"},
                                       {"showhelp_command", "在绘图区依次点取弧墙的起点、中间点和末点,按esc键结束,按c自动闭合"}}})},
        {DrawTool::Floor, Join({cancel, {{"colornow_command", "0xcccccc"}, {"floor_command", "1"},
                                         {"showhelp_command", "在绘图区依次点取控制点绘制地面区域,按esc键结束"}}})},
        {DrawTool::Ceil, Join({cancel, vomb, Outline("2", "0xffffff", "2600", "200", "1", "name=实多义线"),
                               {{"showhelp_command", "依次点取控制点或输入宽度、角度绘制吊顶区域,按esc键结束"}}})},
        {DrawTool::Circle, Join({cancel, vomb, Outline("2", "0xffffff", "2600", "200", "1", "name=圆形吊顶"),
                                 {{"showhelp_command", "在绘图区依次点取圆心和半径,按esc键取消"}}})},
        {DrawTool::Ditai, Join({cancel, Outline("2", "0xcccccc", "0", "100", "2", "name=实多义线"),
                                {{"showhelp_command", "在绘图区依次点取控制点绘制地台区域,按esc键结束"}}})},
        {DrawTool::HoleC, Join({cancel, vomb, Outline("2", "0xdddddd", "2600", "200", "3", "name=圆形吊顶"),
                                {{"showhelp_command", "在绘图区依次点取圆心和半径,按esc键取消"}}})},
        {DrawTool::HoleR, Join({cancel, vomb, Outline("20", "0xdddddd", "2600", "200", "3", "name=实多义线洞口"),
                                {{"showhelp_command", "在绘图区依次点取控制点绘制洞口线,按esc键结束"}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        // Releases the tool left down by the previous case. This and the two check boxes below
        // come before Click takes its mark, so whatever they write is not compared.
        form->ResetDrawTools();
        form->CheckBoxOrth->setChecked(true);
        form->NHideTop->setChecked(true);
        EXPECT_EQ(Click(c.tool), c.sets);
        EXPECT_FALSE(Image(c.tool)->isHidden());
        EXPECT_TRUE(form->ToolButtonList[static_cast<std::size_t>(c.tool)]->isChecked());
        // Read from the expected data: a row whose second setting is hidevomb_command must also
        // clear NHideTop. That holds for Ceil, Circle, HoleC and HoleR; for Wall the second
        // setting is colornow_command, so the box must stay checked.
        const bool ceiling = c.sets.size() > 1 && c.sets[1].first == "hidevomb_command";
        EXPECT_EQ(form->NHideTop->isChecked(), !ceiling);
    }
    // One group: the last tool pressed is the only one down.
    int down = 0;
    for (QToolButton* button : form->ToolButtonList)
        down += button->isChecked() ? 1 : 0;
    EXPECT_EQ(down, 1);
}

TEST_F(DrawToolsTest, ASecondClickReleasesAndOnlyTheFloorKeepsItsHighlight)
{
    (void)Click(DrawTool::Wall);
    EXPECT_EQ(Click(DrawTool::Wall), (Sets{{"cancel_command", "1"}, {"cancel1_command", "1"}}));
    EXPECT_TRUE(Image(DrawTool::Wall)->isHidden());

    (void)Click(DrawTool::Floor);
    EXPECT_EQ(Click(DrawTool::Floor), (Sets{{"cancel_command", "1"}, {"cancel1_command", "1"}}));
    EXPECT_FALSE(Image(DrawTool::Floor)->isHidden());
    // A new mark after the second click, so that only the reset's own write is compared:
    // cancel1_command alone, without the cancel_command that a click sends first.
    const std::size_t before = movie->sets.size();
    form->ResetDrawTools();
    EXPECT_TRUE(Image(DrawTool::Floor)->isHidden());
    EXPECT_EQ(movie->SetsSince(before), (Sets{{"cancel1_command", "1"}}));
}

TEST_F(DrawToolsTest, TheRoomDialogsSizesBecomeARoomRecord)
{
    struct Case {
        int shape;
        int measuring;
        bool confirm;
        Sets after;
    };
    // The first two rows differ only in how the room is measured. With index 1 the sides come out
    // as 4880 and 3880, with index 0 as 5000 and 4000: 120 less each, which is the thick_value.
    const Case cases[] = {
        {0, 1, true, {{"thick_value", "120"}, {"zpos_value", "0"}, {"wizardroom_command", "height=2800&length=4880&width=3880"},
                      {"showhelp_command", "拖拽左侧建筑结构图标在墙体上开门窗、开口"}}},
        {0, 0, true, {{"thick_value", "120"}, {"zpos_value", "0"}, {"wizardroom_command", "height=2800&length=5000&width=4000"},
                      {"showhelp_command", "拖拽左侧建筑结构图标在墙体上开门窗、开口"}}},
        {1, 1, true, {{"thick_value", "120"}, {"zpos_value", "0"},
                      {"wizardlroom_command", "height=2800&sidea=4880&sideb=3880&sidec=4880&sided=1880&rot=90"},
                      {"showhelp_command", "拖拽左侧建筑结构图标在墙体上开门窗、开口"}}},
        {0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape * 10 + c.measuring);
        // Stopped first so that a running timer afterwards can only come from this click;
        // otherwise the cancelled row could find it still running from a confirmed one.
        form->Timer2->stop();
        // The answer has to be queued before the click, because the dialog is opened and answered
        // while the click is being handled.
        ui.AnswerModal([&c](QDialog& dialog) {
            auto& room = static_cast<TFormRoom&>(dialog);
            room.ComboBox1->setCurrentIndex(c.shape);
            room.ComboBoxType->setCurrentIndex(c.measuring);
            room.ComboBox2->setCurrentIndex(1);
            return c.confirm ? ModalResult::Ok : ModalResult::Cancel;
        });
        // The first two settings are written even when the dialog is cancelled; everything in
        // c.after depends on OK.
        EXPECT_EQ(Click(DrawTool::Room), Join({{{"cancel_command", "1"}, {"colornow_command", "0"}}, c.after}));
        // Unlike the other tools, the room tool does not stay down, whether the dialog was
        // confirmed or cancelled.
        EXPECT_FALSE(form->ToolButtonList[0]->isChecked());
        EXPECT_TRUE(Image(DrawTool::Room)->isHidden());
        EXPECT_EQ(form->Timer2->isActive(), c.confirm);
    }

    // A size that is no number on the axes (the dialog itself refuses it on OK): no room is made.
    ui.AnswerModal([](QDialog& dialog) {
        auto& room = static_cast<TFormRoom&>(dialog);
        room.ComboBox1->setCurrentIndex(0);
        room.ComboBoxType->setCurrentIndex(1);
        room.EditAL->setText("");
        return ModalResult::Ok;
    });
    const Sets sets = Click(DrawTool::Room);
    // In the confirmed rows above, the room record follows zpos_value, so ending on zpos_value
    // shows that neither the record nor the closing hint was written.
    EXPECT_EQ(sets.back(), RecordingMovie::Setting("zpos_value", "0"));
    EXPECT_FALSE(form->ToolButtonList[0]->isChecked());
    EXPECT_TRUE(Messages().empty());

    // The room tool released by hand names the selection operation.
    form->ToolButtonList[0]->setChecked(true);
    // With the button already down, this click lets it up and takes the release path. No dialog
    // answer is queued for it, and optionnow stands where the wall and floor tools send
    // cancel1_command.
    EXPECT_EQ(Click(DrawTool::Room), (Sets{{"cancel_command", "1"}, {"optionnow", "选择物体"}}));
}

TEST_F(DrawToolsTest, ZoomButtonsCheckBoxesAndHints)
{
    struct Case {
        QToolButton* button;
        Sets sets;
        const char* hint;
    };
    const Case cases[] = {
        {form->SpeedButtonView1, {{"zoomout_command", "1"}}, nullptr},
        {form->SpeedButtonZoomIn, {{"zoomin_command", "1"}}, nullptr},
        {form->SpeedButtonZoomWin, {{"zoomwin_command", "1"}}, "用左键框选缩放窗口区域，按esc键退出"},
        {form->SpeedButtonZoomAll, {{"zoomall_command", "1"}}, nullptr},
        {form->SpeedButtonZoomPan, {{"optionnow", "窗选物体"}}, "按住左键框选目标物体"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        const std::size_t before = movie->sets.size();
        c.button->click();
        EXPECT_EQ(movie->SetsSince(before), c.sets);
        // A null hint means the text is not checked for that button, not that it must be empty.
        if (c.hint != nullptr) {
            EXPECT_EQ(form->HintText->text().toStdString(), c.hint);
        }
    }
    const std::size_t before = movie->sets.size();
    // The click writes 0, so the box starts out checked. Setting it back from code writes 1 as
    // well: the setting follows the change of state, not only the user's click.
    form->CheckBoxSnap->click();
    form->CheckBoxSnap->setChecked(true);
    form->CheckBoxOrth->click();
    EXPECT_EQ(movie->SetsSince(before),
              (Sets{{"setsnap_command", "0"}, {"setsnap_command", "1"}, {"setorth_command", "0"}}));

    // With hints turned off the text is still replaced, but the panel must not be brought up.
    form->HintVisible = false;
    form->SetHelpText("提示");
    EXPECT_EQ(form->HintText->text(), QStringLiteral("提示"));
    EXPECT_FALSE(form->PanelHelp->isVisibleTo(form.get()));
}

TEST_F(DrawToolsTest, PalettesShowPicturesNewestFirstAndObjectsOnlyWithTheirModels)
{
    // The ASSERT inside returns from the lambda only, so a picture that fails to save is reported
    // while the test carries on.
    const auto picture = [this](const char* sub, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.OnDisk(sub).string()), "JPG"));
    };
    folder.MakeFolder("\\elements\\buildings");
    folder.MakeFolder("\\elements\\objects");
    picture("\\elements\\buildings\\门.jpg", 600, 300);
    // The text is cut at the first dot, not just at the extension: this file is listed as 窗.
    picture("\\elements\\buildings\\窗.v2.jpg", 300, 600);
    // Has the right extension but cannot be read as an image, so it must be missing from the count
    // of two.
    folder.WriteBytes("\\elements\\buildings\\broken.jpg", "not a picture");
    // Both pictures are written moments apart, so one is dated an hour back to make the
    // newest-first order certain.
    std::filesystem::last_write_time(folder.OnDisk("\\elements\\buildings\\门.jpg"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // The model's name differs from the picture's in case and must still match, while desk has no
    // model and is left out.
    picture("\\elements\\objects\\Sofa.jpg", 80, 60);
    folder.WriteBytes("\\elements\\objects\\sofa.c3d", "x");
    picture("\\elements\\objects\\desk.jpg", 80, 60);

    // The last argument decides whether a model is needed: with 0 the building pictures are listed
    // without one, with 4 an object needs its .c3d file.
    form->FillElementList(form->ListViewBuildings, App("\\elements\\buildings"), 0);
    form->FillElementList(form->ListViewObjects, App("\\elements\\objects"), 4);
    // Asserted rather than expected, since item() returns null past the end and the next lines
    // dereference it.
    ASSERT_EQ(form->ListViewBuildings->count(), 2);
    EXPECT_EQ(form->ListViewBuildings->item(0)->text(), QStringLiteral("窗"));
    EXPECT_EQ(form->ListViewBuildings->item(1)->text(), QStringLiteral("门"));
    ASSERT_EQ(form->ListViewObjects->count(), 1);
    EXPECT_EQ(form->ListViewObjects->item(0)->text(), QStringLiteral("Sofa"));

    // isVisibleTo asks about visibility relative to the form, so these checks hold whether or not
    // the form itself is shown. ToolButton3 leads back to the function panel.
    form->SButtonObject->click();
    EXPECT_TRUE(form->PanelTab->isVisibleTo(form.get()));
    EXPECT_FALSE(form->PanelFunc->isVisibleTo(form.get()));
    EXPECT_TRUE(form->ToolButton3->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ToolButton1->isVisibleTo(form.get()));
    form->ToolButton3->click();
    EXPECT_FALSE(form->PanelTab->isVisibleTo(form.get()));
    EXPECT_TRUE(form->PanelFunc->isVisibleTo(form.get()));
}

}  // namespace
}  // namespace designer::test
