// The common dialog components hand their properties to the backend and take back only a
// confirmed choice; colours convert to and from the Windows COLORREF layout.
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(FileDialog, ScriptedChoiceAndRecordedRequest)
{
    ScriptedUi ui;
    ui.AnswerFileDialog("/prog/qvd/方案1.qvd");

    OpenDialog dialog;
    dialog.Filter = "数据qvd文件 (*.qvd)|*.qvd";
    dialog.InitialDir = "/prog\\qvd";
    ASSERT_TRUE(dialog.Execute(99));
    EXPECT_EQ(dialog.FileName, "/prog/qvd/方案1.qvd");
    EXPECT_EQ(dialog.FilterIndex, 1);

    ASSERT_EQ(ui.Records().size(), 1u);
    const FileDialogRequest& request = ui.Records()[0].file;
    EXPECT_EQ(ui.Records()[0].kind, UiRecord::Kind::FileDialog);
    EXPECT_EQ(request.kind, FileDialogKind::Open);
    EXPECT_EQ(request.filter, "数据qvd文件 (*.qvd)|*.qvd");
    EXPECT_EQ(request.initialDir, "/prog\\qvd");
    EXPECT_EQ(request.owner, 99u);
}

TEST(FileDialog, SaveAddsDefaultExtAndReportsFilterIndex)
{
    ScriptedUi ui;
    ui.AnswerFileDialog("/prog/render/images/客厅", 2);
    ui.AnswerFileDialog("/prog/render/images/客厅.tga");

    SaveDialog dialog;
    dialog.Filter = "bmp|*.bmp|png|*.png|tga|*.tga";
    dialog.DefaultExt = "bmp";
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/prog/render/images/客厅.bmp");
    EXPECT_EQ(dialog.FilterIndex, 2);

    dialog.FilterIndex = 3;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/prog/render/images/客厅.tga");
    EXPECT_EQ(dialog.FilterIndex, 3);  // the script kept the request's filter
    EXPECT_EQ(ui.Records()[1].file.fileName, "/prog/render/images/客厅.bmp");  // preselected
}

TEST(FileDialog, CancelledOrUnscriptedChangesNothing)
{
    ScriptedUi ui;
    ui.CancelFileDialog();
    OpenPictureDialog dialog;
    dialog.FileName = "/prog/maps/a.jpg";
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(ui.Records()[0].defaulted);
    EXPECT_FALSE(dialog.Execute());  // nothing scripted
    EXPECT_TRUE(ui.Records()[1].defaulted);
    EXPECT_EQ(dialog.FileName, "/prog/maps/a.jpg");
    EXPECT_EQ(ui.Records()[1].file.kind, FileDialogKind::OpenPicture);
}

TEST(ColorDialog, ColorRefLayout)
{
    constexpr Rgb orange{0xFF, 0x80, 0x10};
    static_assert(orange.ToColorRef() == 0x001080FFu);
    static_assert(Rgb::FromColorRef(0x001080FFu) == orange);
    static_assert(Rgb::FromColorRef(0x801080FFu) == orange);  // the top byte carries no colour

    ScriptedUi ui;
    ui.AnswerColorDialog(Rgb::FromColorRef(0x00332211));
    ui.CancelColorDialog();
    ColorDialog dialog;
    dialog.Color = orange;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color.ToColorRef(), 0x00332211u);
    EXPECT_EQ(ui.Records()[0].color.color, orange);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color.ToColorRef(), 0x00332211u);
}

TEST(FontDialog, ScriptedFontReplacesTheInitialOne)
{
    ScriptedUi ui;
    FontSpec chosen{"宋体", 12, true, false, true, false, Rgb{0, 0, 255}};
    ui.AnswerFontDialog(chosen);

    FontDialog dialog;
    dialog.Font.name = "黑体";
    dialog.Font.size = 10;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font, chosen);
    EXPECT_EQ(ui.Records()[0].font.font.name, "黑体");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font, chosen);
}

}  // namespace
}  // namespace platform::ui
