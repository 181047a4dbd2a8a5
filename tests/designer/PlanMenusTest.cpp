// The plan menus: items that only set variables (exact sequences), the floor-plan picture import
// (its records, and Cancel at each step keeping the plan), grid, colour, font, print, the
// ceiling-module copies, moves, 3D-page edits, the wall settings written to quva3d.ini and the
// start actions that open the palette or the picture import.
#include "MainFormFixture.h"

#include "designer/Uformdistence.h"
#include "designer/Uformkeyhelp.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uhxresize.h"
#include "designer/PlanCommandRules.h"
#include "designer/Usnapset.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>

#include <algorithm>

namespace designer::test {
namespace {

using Sets = std::vector<RecordingMovie::Setting>;
using platform::ui::Answer;
using platform::ui::ModalResult;

// Drives the real main form against a recording movie and a fake 3D library. A test scripts the
// dialog answers, triggers a menu action by its object name and compares the exact variables the
// movie received; calls to the library are read back as text through Calls().
class PlanMenusTest : public MainFormFixture {
protected:
    // The calls are cleared after MakeForm, so that whatever the form asks of the library while it
    // is built does not show up in a test's Calls().
    void SetUp() override
    {
        MakeForm();
        tests::support::FakeQuva3dClearCalls(folder.Path());
    }

    // Returns what the movie received during this one click, by remembering how many settings it
    // held before. A missing action fails here as well, so a misspelt item cannot pass a test that
    // expects an empty list.
    Sets Trigger(const char* item)
    {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        const std::size_t before = movie->sets.size();
        if (action)
            action->trigger();
        return movie->SetsSince(before);
    }

    // Encodes a real JPEG in memory, because the import decodes the file and reports its pixel
    // size; the grey content does not matter.
    void WriteJpeg(const char* subPath, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        folder.WriteBytes(subPath, bytes.toStdString());
    }
};

TEST_F(PlanMenusTest, VariableItemsSetTheirSequences)
{
    // The cases run in order on one form and one movie, so toggles left by one row are seen by
    // later code: MenuGridShow and NHideTop stand here with their first click and are clicked
    // again after the loop.
    const struct {
        const char* item;
        Sets sets;
    } cases[] = {
        {"RMenuItemArraw", {{"arraw_command", "1"}}},
        {"N62", {{"freeze_command", "1"}}},
        {"N66", {{"reloadhximg_command", "1"}}},
        {"MenuItem22", {{"objprop_command", "1"}}},
        {"MNbiaozhu", {{"cancel_command", "1"}, {"nullzoomp1_command", "1"}, {"optionnow", "两点标注"}}},
        {"RMenuItemRoomBz", {{"cancel1_command", "1"}, {"roombz_command", "1"}}},
        {"N53",
         {{"cancel_command", "1"}, {"hxbiaozhu_command", "1"},
          {"showhelp_command", "在墙体外要标注的一侧点击鼠标左键,按esc键结束"}}},
        {"N81", {{"cancel_command", "1"}, {"rotobjs_command", "90"}}},
        {"RMenuItemMirrorY", {{"cancel_command", "1"}, {"mirrory_command", "1"}}},
        {"N77", {{"showhelp_command", "正在进行吊顶填充处理..."}, {"vomball_command", "1"}}},
        {"N9", {{"cancel1_command", "1"}, {"cancel1_command", "1"}, {"undo_command", "1"}}},
        {"NRedo", {{"cancel1_command", "1"}, {"cancel1_command", "1"}, {"redo_command", "1"}}},
        {"N87", {{"cancel1_command", "1"}, {"cancel1_command", "1"}}},
        {"NDelete", {{"cancel1_command", "1"}, {"cancel1_command", "1"}, {"delete_command", "1"}}},
        {"MenuItemFloorGD",
         {{"cancel_command", "1"}, {"nullzoomp1_command", "1"}, {"thick_value", "32"}, {"LineType", "L"},
          {"colornow_command", "0x0000ff"}, {"zpos_value", "45"}, {"height_value", "32"}, {"DrawSplineType", "6"},
          {"optionnow", "多义线管道"}, {"showhelp_command", "在绘图区依次点取控制点绘制管道线,按esc键结束"}}},
        {"MenuItem12",
         {{"cancel_command", "1"}, {"nullzoomp1_command", "1"}, {"thick_value", "2"}, {"length_value", "2"},
          {"LineType", "L"}, {"DrawSplineType", "0"}, {"optionnow", "多义线"}, {"colornow_command", "0"},
          {"showhelp_command", "在绘图区依次点取控制点绘制线形,按a键画弧,按L键画直线"}}},
        {"MNfreewall",
         {{"cancel_command", "1"}, {"colornow_command", "0"}, {"thick_value", "120"}, {"freewall_command", "2700"},
          {"showhelp_command", "依次点取墙的起始点和终点,按esc键结束,按c自动闭合"}}},
        {"MenuGridShow", {{"showgrid_str", "0"}}},
        {"NHideTop", {{"cancel_command", "1"}, {"hidevomb_command", "1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trigger(c.item), c.sets) << c.item;
    // The check items toggle once per click.
    EXPECT_EQ(Trigger("NHideTop"), (Sets{{"cancel_command", "1"}, {"hidevomb_command", "0"}}));
    // The first click in the table sent 0, so the grid started out shown and this second click
    // brings it back.
    EXPECT_EQ(Trigger("MenuGridShow"), (Sets{{"showgrid_str", "1"}}));
    EXPECT_TRUE(Messages().empty());
}

// One plan goes through every way out of the import in turn. The steps share the form and the list
// of messages, so adding or moving one changes the counts checked further down.
TEST_F(PlanMenusTest, FloorPlanPictureIsClearedIntoThePlanOnlyWhenConfirmed)
{
    WriteJpeg("\\hx\\plan.jpg", 2000, 1000);
    const std::string picture = App("\\hx\\plan.jpg");
    form->Design.Qv3dFilePath = "C:\\a.qvd";
    form->Enter3dLayout();

    // Cancel of the question, then of the picture dialog, then of the preview: nothing changes.
    ui.AnswerMessageBox(Answer::Cancel);
    // Cancel at the question ends the import. A dialog without a scripted answer counts as
    // cancelled, so the next two steps get one dialog further each by scripting one answer more.
    EXPECT_EQ(Trigger("ManuImpotHx"), (Sets{{"cancel1_command", "1"}, {"savedata_str", "1"}}));
    ui.AnswerMessageBox(Answer::No);
    EXPECT_EQ(Trigger("ManuImpotHx"), (Sets{{"cancel1_command", "1"}, {"savedata_str", "1"}}));
    ui.AnswerMessageBox(Answer::No);
    ui.AnswerFileDialog(picture);
    EXPECT_EQ(Trigger("ManuImpotHx"), (Sets{{"cancel1_command", "1"}, {"savedata_str", "1"}}));
    // Yes, but the save did not happen (the movie sent no plan): the plan is kept.
    form->PlanSide.PlanDataWait = std::chrono::milliseconds(50);
    // Yes asks for a save first, and the fake movie delivers no plan data. The wait was cut to 50
    // ms above so that this failure comes quickly.
    ui.AnswerMessageBox(Answer::Yes);
    const Sets unsaved = Trigger("ManuImpotHx");
    // Only the absence of cleardata_str matters here, so the settings are searched for it instead
    // of being compared as a whole list.
    EXPECT_EQ(std::count(unsaved.begin(), unsaved.end(), RecordingMovie::Setting{"cleardata_str", "1"}), 0);
    EXPECT_EQ(Messages().back(), "平面图数据没有送达，设计没有保存。");
    EXPECT_EQ(form->Design.Qv3dFilePath, "C:\\a.qvd");
    // Still the 3D page: the failed save leaves both the file path and the view as they were.
    EXPECT_EQ(form->GetViewMode(), 3);
    EXPECT_EQ(Calls(), "MainCommand 5023 \n");  // the scene's changes asked for before the save
    // Dropped so that the later check of Calls() sees nothing but the successful import.
    tests::support::FakeQuva3dClearCalls(folder.Path());

    ui.AnswerMessageBox(Answer::No);
    ui.AnswerFileDialog(picture);
    // The cast is unchecked, so this answer must meet the preview. The answers are queued in the
    // order the dialogs open: question, picture file, preview.
    ui.AnswerModal([](QDialog& dialog) {
        auto& preview = static_cast<TFormHxPreview&>(dialog);
        EXPECT_EQ(preview.ImageMat->Picture().size(), QSize(2000, 1000));
        // Ten millimetres to a picture pixel: 2000 x 1000 pixels become bmpw1=20000 and
        // bmpl1=10000 in the record below.
        preview.PictureScale = 10.0;
        return ModalResult::Ok;
    });
    // Switched on beforehand, so that the import switching it off again can be seen both in the
    // movie and in the check box.
    form->FormSnapSet->CheckBoxSnapGrid->setChecked(true);
    const Sets sets = Trigger("ManuImpotHx");
    // The order counts as much as the values: the plan is cleared before the picture's name and
    // size are set, and those come before the import command. bmpfile_w and bmpfile_h are pixels,
    // while bmpw1 and bmpl1 are scaled sizes.
    const Sets expected = {
        {"cancel1_command", "1"}, {"savedata_str", "1"}, {"cleardata_str", "1"}, {"saved_str", "1"},
        {"bmpfile_now", picture}, {"bmpfile_w", "2000"}, {"bmpfile_h", "1000"},
        {"hximport_command", "name1=充填矩形&width1=1000&length1=500&file1=\\户型图\\充填矩形\\充填矩形&bitmap1=" + picture
                                 + "&bmpw1=20000&bmpl1=10000"},
        {"snapgrid_bool", "0"}};
    EXPECT_EQ(sets, expected);
    // What the library kept of the scene for the saved plan goes with it (5088).
    EXPECT_EQ(Calls(), "MainCommand 5003 \nMainCommand 5088 \n");
    // The new plan is no longer tied to C:\a.qvd, and the form has gone from the 3D page back to
    // the plan.
    EXPECT_TRUE(form->Design.Qv3dFilePath.empty());
    EXPECT_EQ(form->GetViewMode(), 2);
    EXPECT_FALSE(form->FormSnapSet->CheckBoxSnapGrid->isChecked());
    EXPECT_EQ(form->HintText->text(), QStringLiteral("用直墙和门窗功能，在户型图上描图绘制户型"));

    // An unreadable picture is reported and clears nothing.
    folder.WriteBytes("\\hx\\bad.jpg", "x");
    ui.AnswerFileDialog(App("\\hx\\bad.jpg"));
    // No question is scripted or asked this time, and savedata_str is not sent either. The picture
    // is refused before cleardata_str.
    EXPECT_EQ(Trigger("ManuImpotHx"), (Sets{{"cancel1_command", "1"}}));
    // Seven in all: five save questions, the report of the failed save and the report of the
    // unreadable picture.
    EXPECT_EQ(Messages().size(), 7u);
}

// Two clicks on the preview mark a distance and the size dialog gives its true length, from which
// the scale follows: 3000 mm over about 600 pixels is 5 mm a pixel, so 2000 pixels are about 10000
// mm.
TEST_F(PlanMenusTest, FloorPlanPictureMeasuredByTwoClicksGoesUnderThePlanAtItsScale)
{
    WriteJpeg("\\hx\\plan.jpg", 2000, 1000);
    const std::string picture = App("\\hx\\plan.jpg");
    ui.AnswerFileDialog(picture);
    int measured = 0;
    ui.AnswerModal([&](QDialog& dialog) {
        auto& preview = static_cast<TFormHxPreview&>(dialog);
        preview.resize(1000, 800);
        preview.show();
        // The points are in picture pixels, 600 apart on one horizontal line, and are mapped to
        // the view for the events. The preview is sized and shown first, so the mapping is asked
        // of a laid-out window.
        for (const QPoint point : {QPoint(100, 200), QPoint(700, 200)}) {
            const QPoint at = preview.PictureToView(point);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), preview.ImageDraw->mapToGlobal(QPointF(at)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent runs the handlers before it returns, so the measured points can be read
            // right after the loop.
            QApplication::sendEvent(preview.ImageDraw, &press);
        }
        measured = preview.MeasureEnd.x() - preview.MeasureStart.x();
        preview.hide();
        // Passes on the dialog's own result, so the import goes ahead only if the two clicks led
        // the preview to accept.
        return preview.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    // Queued second because the size dialog opens after the preview. Both answers must be in place
    // before the menu item is triggered, as Trigger returns only when the whole import is over.
    ui.AnswerModal([](QDialog& dialog) {
        auto& scale = static_cast<TFormHxresize&>(dialog);
        scale.EditPrasize->setText(QStringLiteral("3000"));
        scale.accept();
        return scale.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    form->FormSnapSet->CheckBoxSnapGrid->setChecked(true);
    const Sets sets = Trigger("ManuImpotHx");
    // Stops the test if the preview handler did not run or the clicks did not register, and keeps
    // the division below from dividing by zero.
    ASSERT_GT(measured, 0);
    // The expected record is built from the distance really measured, not from 600, because
    // mapping to the view and back may round by a pixel or so.
    const UnderlayRecord underlay = FloorPlanUnderlay(picture, 2000, 1000, 3000.0 / measured);
    // Ties the result to a fixed number as well. The tolerance of 60 allows for about three
    // pixels: 597 measured pixels would give 10050.
    EXPECT_NEAR(underlay.widthMm, 10000, 60);
    EXPECT_NE(std::find(sets.begin(), sets.end(), std::pair<std::string, std::string>{"hximport_command", underlay.record}),
              sets.end());
    EXPECT_EQ(sets.back(), (std::pair<std::string, std::string>{"snapgrid_bool", "0"}));
    // All three scripted dialogs were used: the file dialog, the preview and the size dialog.
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// The start code picks what the timer handler opens: 0 shows the palette without any dialog, 3
// starts the picture import.
TEST_F(PlanMenusTest, StartActionsOpenThePaletteOrThePictureImport)
{
    form->Launch.StartCode = 0;
    form->TimerStartTimer();
    EXPECT_FALSE(form->PanelTab->isHidden());
    EXPECT_TRUE(ui.Records().empty());

    form->Launch.StartCode = 3;
    form->TimerStartTimer();
    ASSERT_EQ(ui.Records().size(), 1u);
    // The import gets as far as its file dialog, which has no scripted answer and so ends it
    // there. It is the sole record, so no save question came before it.
    EXPECT_EQ(ui.Records()[0].kind, platform::ui::UiRecord::Kind::FileDialog);
    EXPECT_EQ(ui.Records()[0].file.filter, "图像文件 (*.jpg)|*.jpg");
}

TEST_F(PlanMenusTest, AboutOpensModallyFromTheHelpMenu)
{
    QString shown;
    // The title is copied while the dialog is open, since the test holds no pointer to it
    // afterwards.
    ui.AnswerModal([&shown](QDialog& dialog) {
        shown = dialog.windowTitle();
        return ModalResult::Cancel;
    });
    EXPECT_TRUE(Trigger("MenuItem59").empty());
    EXPECT_EQ(shown, QStringLiteral("关于软件"));
}

TEST_F(PlanMenusTest, GridColourFontAndPrint)
{
    movie->answers["GridSize"] = "10";
    movie->answers["GridExtent"] = "1000";
    form->FormSnapSet->GridSizeMm = 250;
    form->FormSnapSet->CheckBoxSnapCenter->setChecked(false);
    // The grid size sent comes from the form's 250 mm and replaces the movie's 10, while the
    // extent goes back unchanged. The snap switches follow, and snapcenter_bool is 0 because its
    // box was unchecked above.
    EXPECT_EQ(Trigger("MenuItem37"),
              (Sets{{"GridSize", "12"}, {"GridExtent", "1000"}, {"redrawgrid_str", "1"}, {"snapgrid_bool", "1"},
                    {"snapcenter_bool", "0"}, {"snapend_bool", "1"}, {"snapedge_bool", "1"}, {"snapobj2obj_bool", "0"}}));
    // A grid size that is no number gives one message, and not even the snap switches are sent.
    movie->answers["GridSize"] = "x";
    EXPECT_TRUE(Trigger("MenuItem37").empty());
    EXPECT_EQ(Messages().size(), 1u);

    movie->answers["CurrentColor"] = "16711680";
    ui.AnswerColorDialog({0, 0, 255});
    EXPECT_EQ(Trigger("MenuItem23"), (Sets{{"setcolor_command", "0x0000FF"}}));
    // The dialog opened on the movie's current colour: 16711680 is 0xFF0000, with red in the high
    // byte.
    EXPECT_EQ(ui.Records().back().color.color, (platform::ui::Rgb{255, 0, 0}));
    EXPECT_TRUE(Trigger("RMenuItemColor").empty());  // cancelled

    movie->answers["fontname_str"] = "宋体";
    movie->answers["fontsize_str"] = "12";
    // The font colour has its bytes the other way round from CurrentColor: 255 is red here, as the
    // check of the asked colour shows.
    movie->answers["fontcolor_str"] = "255";
    movie->answers["fontitalic_str"] = "1";
    platform::ui::FontSpec font;
    font.name = "黑体";
    font.size = 14;
    font.bold = true;
    font.italic = true;
    font.color = {255, 0, 0};
    ui.AnswerFontDialog(font);
    // Name, size and colour are joined by &. The chosen red is written 0000FF, with red in the
    // last byte, and bold and italic are not part of the command.
    EXPECT_EQ(Trigger("N63"), (Sets{{"font_command", "黑体&14&0000FF"}}));
    const platform::ui::FontSpec asked = ui.Records().back().font.font;
    EXPECT_EQ(asked.name, "宋体");
    EXPECT_EQ(asked.size, 12);
    EXPECT_TRUE(asked.italic);
    EXPECT_EQ(asked.color, (platform::ui::Rgb{255, 0, 0}));

    // The form calls this function to get a printer. PDF output spares the test an installed
    // printer, and landscape is what Orientation_str=1 has to reflect.
    form->CurrentPrinter = [] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageOrientation(QPageLayout::Landscape);
        return printer;
    };
    const Sets print = Trigger("N15");
    ASSERT_EQ(print.size(), 3u);
    EXPECT_EQ(print[0].first, "printerwidth_str");
    // An A4 sheet on its side is 297 mm wide, which the factor turns into about 296.8. The
    // tolerance of 25 leaves room for the page set-up but not for a portrait width of 210.
    EXPECT_NEAR(std::stod(print[0].second), 297 * 25.38 / 25.4, 25.0);
    EXPECT_EQ(print[1], RecordingMovie::Setting("Orientation_str", "1"));
    EXPECT_EQ(print[2], RecordingMovie::Setting("fileprint_command", "1"));
}

TEST_F(PlanMenusTest, MovesCopiesAndThe3dPage)
{
    // A free wall is not moved by distances: nothing is sent and the dialog does not even open.
    movie->answers["Object_Now"] = "自由墙3";
    EXPECT_TRUE(Trigger("RMenuItemMove").empty());
    EXPECT_TRUE(ui.Records().empty());

    movie->answers["Object_Now"] = "木门1";
    ui.AnswerModal([](QDialog& dialog) {
        auto& distance = static_cast<TFormDistence&>(dialog);
        EXPECT_TRUE(distance.Edit1->isHidden());
        distance.EditX->setText(QStringLiteral("100"));
        distance.EditY->setText(QStringLiteral("-5"));
        return ModalResult::Ok;
    });
    // Both distances go out as typed, the negative one with its sign.
    EXPECT_EQ(Trigger("N2DMove"), (Sets{{"cancel_command", "1"}, {"moveobj_command", "&offsetx=100&offsety=-5"}}));

    ui.AnswerModal([](QDialog& dialog) {
        auto& distance = static_cast<TFormDistence&>(dialog);
        EXPECT_EQ(distance.windowTitle(), QStringLiteral("复制物体"));
        // For a copy the dialog takes one distance in Edit1, and the two offsets are locked.
        EXPECT_FALSE(distance.EditY->isEnabled());
        EXPECT_FALSE(distance.EditX->isEnabled());
        EXPECT_FALSE(distance.Edit1->isHidden());
        distance.Edit1->setText(QStringLiteral("600"));
        return ModalResult::Ok;
    });
    // The locked offsets are sent all the same, and still hold the 100 and -5 typed for the move.
    // This expectation therefore depends on the move having run first.
    EXPECT_EQ(Trigger("NFillYDown"), (Sets{{"vombliney_command", "dis=600&offsetx=100&offsety=-5&type=2"}}));
    EXPECT_TRUE(Trigger("NFillX").empty());  // cancelled

    movie->answers["Vomb_Object"] = "集成吊顶1";
    movie->answers["Object_Now"] = "null";
    // The context menu is raised on the ceiling module before the align item is clicked. The
    // target cannot come from Object_Now, which answers null.
    movie->Raise("RightMenu", "name=集成吊顶1");
    EXPECT_EQ(Trigger("RMenuItemCenterX"), (Sets{{"vombalign_command", "target=集成吊顶1&type=centerx"}}));

    // On the 3D page the same edits go to the library: copy, delete and rotate give the three
    // commands below in that order.
    form->Enter3dLayout();
    form->CopySelectedObject();
    form->DeleteSelectedObject();
    form->RotateSelectedObject();
    EXPECT_EQ(Calls(), "MainCommand 5030 \nMainCommand 4107 \nMainCommand 4106 \n");
    const std::size_t before = movie->sets.size();
    form->CopySelectedObject();
    EXPECT_EQ(movie->SetsSince(before), (Sets{{"cancel1_command", "1"}}));  // only the tools' release
}

TEST_F(PlanMenusTest, WallSettingsGoToTheMovieAndQuva3dIni)
{
    folder.WriteGbkText("\\quva3d.ini", "门=900*100*2100*0\r\nSoftDevice=1\r\n");
    // The form was made in SetUp, before this ini file was written, so its list of settings is
    // filled by hand with the same two lines.
    form->IniSettings = {"门=900*100*2100*0", "SoftDevice=1"};
    ui.AnswerModal([](QDialog& dialog) {
        auto& settings = static_cast<TFormSnapSet&>(dialog);
        // SoftDevice=1 shows as the software choice; choosing hardware below turns the line into
        // SoftDevice=0.
        EXPECT_TRUE(settings.RadioButtonSoft->isChecked());
        EXPECT_EQ(settings.EditWallHeight->text(), QStringLiteral("2700"));
        settings.RadioButtonInside->setChecked(true);
        settings.RadioButtonHard->setChecked(true);
        settings.EditWallHeight->setText(QStringLiteral("2900"));
        settings.EditWallThick->setText(QStringLiteral("200"));
        return ModalResult::Ok;
    });
    // The inside choice is sent as -1. The height goes to the movie, but the thickness does not:
    // it is kept in the form and in the ini file.
    EXPECT_EQ(Trigger("MenuItem40"), (Sets{{"DrawWallType", "-1"}, {"gWallHeight", "2900"}, {"cancel1_command", "1"}}));
    EXPECT_EQ(form->PlanSide.DefaultWallHeight, 2900);
    EXPECT_EQ(form->PlanSide.DefaultWallThick, 200);
    const auto ini = platform::fs::ReadFile(App("\\quva3d.ini"));
    ASSERT_TRUE(ini);
    // A known key is rewritten in its place, new keys are added at the end and the door line stays
    // untouched. The file is GBK, so the expected text is converted before the bytes are compared.
    EXPECT_EQ(*ini, platform::text::Utf8ToGbk("门=900*100*2100*0\r\nSoftDevice=0\r\nWallHeight=2900\r\nWallThick=200\r\n").text);

    // A thickness that is no number stops after DrawWallType, and the tools are released.
    ui.AnswerModal([](QDialog& dialog) {
        auto& settings = static_cast<TFormSnapSet&>(dialog);
        settings.EditWallThick->setText(QStringLiteral("abc"));
        return ModalResult::Ok;
    });
    // The height is missing too, although it was valid: the thickness is checked before
    // gWallHeight is sent.
    EXPECT_EQ(Trigger("MenuItem40"), (Sets{{"DrawWallType", "-1"}, {"cancel1_command", "1"}}));
    EXPECT_EQ(form->PlanSide.DefaultWallThick, 200);
    EXPECT_EQ(Messages().size(), 1u);
}

// 帮助 → 快捷键列表 lists the plan's keys beside the 3D view's.
TEST_F(PlanMenusTest, TheKeyListNamesThePlansKeysAndThe3dViews)
{
    (void)Trigger("N83");
    EXPECT_TRUE(form->FormKeyHelp->isVisible());
    // The keys match as part of a row's text, since one row may name several, while the
    // description must match in full. That is what tells the plain C row from those with Ctrl.
    const auto has = [](const std::vector<KeyHelpRow>& rows, std::string_view keys, std::string_view text) {
        return std::any_of(rows.begin(), rows.end(), [&](const KeyHelpRow& row) {
            return row.keys.find(keys) != std::string::npos && row.text == text;
        });
    };
    const std::vector<KeyHelpRow> plan = PlanKeyRows();
    const std::pair<const char*, const char*> planKeys[] = {
        {"Delete", "删除选中的物体"}, {"Ctrl+Z", "撤销"}, {"Ctrl+Y", "重做"}, {"Ctrl+Shift+Z", "重做"},
        {"Ctrl+S", "保存平面图"}, {"Esc", "结束绘制，取消当前操作"}, {"C", "闭合正在画的墙或线"},
        {"Enter", "输入正在画的墙或线的尺寸"}, {"Ctrl+P", "打印平面图"},
    };
    for (const auto& [keys, text] : planKeys)
        EXPECT_TRUE(has(plan, keys, text)) << keys;
    // Every key the 3D view answers has its row.
    const std::pair<const char*, const char*> viewKeys[] = {
        {"F4", "场景另存为"}, {"Home / End", "俯视图放大 / 缩小"}, {"Ctrl+H / Shift+H", "只显示选中物体 / 全部显示"},
        {"Ctrl+X / Shift+X", "暂存 / 恢复选中物体的材质"}, {"Ctrl+L", "为窗户或阳台生成户外光"},
        {"F1", "保存选中模型的材质文件"}, {"F2", "把 TGA 图片做成贴片模型"}, {"F3", "打包选中的模型"},
        {"F5", "保存选中的物体组"}, {"F6", "把选中的模型导出为 c3d"}, {"F7", "保存选中物体的线框轮廓"},
        {"F9", "插入模型文件"}, {"V", "切换简化显示"}, {"B", "去掉天空背景"},
    };
    for (const auto& [keys, text] : viewKeys)
        EXPECT_TRUE(has(View3dKeyRows(), keys, text)) << keys;
    // The window opens active, so Escape closes it without a click into it first.
    QApplication::processEvents();
    // An assertion, because the event below may be sent to the active window and must not go to a
    // null pointer.
    ASSERT_EQ(QApplication::activeWindow(), form->FormKeyHelp.get());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes where the keyboard would send it: to the widget with the focus, or to the
    // window itself if none has it.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(), &escape);
    EXPECT_FALSE(form->FormKeyHelp->isVisible());
}

}  // namespace
}  // namespace designer::test
