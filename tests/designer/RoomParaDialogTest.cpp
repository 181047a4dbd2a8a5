// The room parameter dialog as a user drives it: every edit counts on OK, a colour replaces the
// face's picture, a chosen picture becomes the face's path, and Cancel leaves the record alone.
#include "designer/Uroompara.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace designer {
namespace {

// Sends a left press at the local point (5, 5) with no release, so what it tests must react to the
// press itself. sendEvent returns once the event is handled, so an expectation can follow
// directly, and it does not take ownership, so the event may live on the stack.
void Click(QWidget* widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

std::string Value(const std::string& record, const std::string& key)
{
    const std::string pair = "&" + key + "=";
    const std::size_t at = record.find(pair);
    if (at == std::string::npos)
        return "<none>";
    const std::size_t from = at + pair.size();
    // For the last field, find returns npos; the count is then larger than what is left, and
    // substr stops at the end of the record.
    return record.substr(from, record.find('&', from) - from);
}

class RoomParaDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.MakeFolder("\\maps");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // A fatal failure here in SetUp keeps the test body from running without its picture.
        ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\maps\\brick.jpg").string()), "JPG"));
        // Records carry the program folder's backslash path, while the file above is written
        // through its path on disk.
        brick = platform::fs::GetProgramFolder() + "\\maps\\brick.jpg";
    }

    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    std::string brick;
};

TEST_F(RoomParaDialog, EditsTypedWithoutLeavingThemCountOnOk)
{
    TFormRoomPara form;
    form.ObjectPropertyText = "name=直墙3&wallthick=250&yaoxian=1&yaoh=100&yaoz=900";
    // With the other three sheets hidden, the wall sheet has to be the current one when the form
    // shows.
    for (QWidget* sheet : {form.TabSheetFloor, form.TabSheetTop, form.TabSheetWall1})
        form.SetTabVisible(sheet, false);
    form.show();
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetWall);
    EXPECT_TRUE(form.EditYaoh->isEnabled());
    EXPECT_EQ(form.EditThick->text(), "250");
    // setText does not emit editingFinished, so the limits on these values have to be applied by
    // the OK click.
    form.EditYaoh->setText("5");
    form.EditYaoz->setText("3000");
    form.Editwbmpw->setText("50");
    form.EditThick->setText("300");
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::string& written = form.ObjectPropertyText;
    // 5 is raised to 10, 3000 is lowered to 2000 and 50 is raised to 100. The thickness is divided
    // by 20: 300 / 20 = 15.
    EXPECT_EQ(Value(written, "yaoh"), "10");
    EXPECT_EQ(Value(written, "yaoz"), "2000");
    EXPECT_EQ(Value(written, "wbmpw"), "100");
    EXPECT_EQ(Value(written, "wallthick"), "15");
    EXPECT_EQ(Value(written, "twoside"), "<none>");
    EXPECT_EQ(Value(written, "rname"), "<none>");
}

TEST_F(RoomParaDialog, AColourReplacesTheWallPictureAndAPictureKeepsTheColour)
{
    TFormRoomPara form;
    form.ObjectPropertyText = "name=roomobj_2&wbitmap=" + brick + "&wbmpc=255";
    form.show();
    ASSERT_FALSE(form.ImageWall->pixmap().isNull());
    // The answer is queued before the press, because the dialog is asked for while the press is
    // handled.
    ui.AnswerColorDialog({0, 128, 0});
    Click(form.ShapeWall);
    EXPECT_TRUE(form.ImageWall->pixmap().isNull());

    ui.AnswerFileDialog(brick);
    Click(form.ImageTop);
    ui.AnswerFileDialog(platform::fs::GetProgramFolder() + "\\maps\\a&b.jpg");
    Click(form.ImageFloor);
    form.BitBtn1->click();
    const std::string& written = form.ObjectPropertyText;
    EXPECT_EQ(Value(written, "wbitmap"), "");
    // Red is the low byte and green the next: 0 + 128 * 256 + 0 = 32768, in place of the 255 read
    // from the record.
    EXPECT_EQ(Value(written, "wbmpc"), "32768");
    EXPECT_EQ(Value(written, "tbitmap"), brick);
    EXPECT_EQ(Value(written, "tbmpc"), "16777215");
    EXPECT_EQ(Value(written, "bitmap"), "<none>") << "a path that would split the record is refused";

    std::vector<platform::ui::UiRecord::Kind> kinds;
    for (const auto& record : ui.Records())
        kinds.push_back(record.kind);
    using Kind = platform::ui::UiRecord::Kind;
    // The message box comes last: it belongs to the refused floor path. Index 1 below is therefore
    // the dialog for the top picture.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::ColorDialog, Kind::FileDialog, Kind::FileDialog, Kind::MessageBox}));
    EXPECT_EQ(ui.Records()[1].file.filter, "图像文件 (*.jpg)|*.jpg");
    EXPECT_EQ(ui.Records()[1].file.initialDir, platform::fs::GetProgramFolder() + "\\maps");
}

TEST_F(RoomParaDialog, OuterFaceFollowsSameAsInsideAndCancelSendsNothing)
{
    TFormRoomPara form;
    // The record has keep=1, a key the dialog does not know. Writing the record anew would drop
    // it, so equality at the end shows that Cancel wrote nothing.
    const std::string record = "name=自由墙4&twoside=1&keep=1";
    form.ObjectPropertyText = record;
    form.show();
    EXPECT_FALSE(form.Editwbmpw1->isEnabled());
    // twoside=1 opens with the box checked, so this click unchecks it and frees the outer face's
    // fields. The outer waist height still waits for its own check box.
    form.CheckBoxSame->click();
    EXPECT_TRUE(form.Editwbmpw1->isEnabled());
    EXPECT_TRUE(form.CheckBoxYao1->isEnabled());
    EXPECT_FALSE(form.EditYaoh1->isEnabled());
    form.CheckBoxYao1->click();
    EXPECT_TRUE(form.EditYaoh1->isEnabled());
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.ObjectPropertyText, record);
}

TEST_F(RoomParaDialog, RoomNamesThatWouldSplitTheRecordAreRefused)
{
    TFormRoomPara form;
    form.ObjectPropertyText = "name=地面1&rname=客厅";
    form.show();
    form.ComboBoxSType->setEditText("客厅&餐厅");
    form.BitBtn1->click();
    // The refused OK leaves the form open, so the same form can be corrected and accepted below.
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "输入内容有非法字符。");
    form.ComboBoxSType->setEditText("主卧室");
    form.BitBtn1->click();
    EXPECT_EQ(Value(form.ObjectPropertyText, "rname"), "主卧室");
}

}  // namespace
}  // namespace designer
