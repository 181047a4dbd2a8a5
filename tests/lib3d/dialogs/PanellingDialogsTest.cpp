// The dialog picture and the wall panelling and ceiling dialogs under Qt's offscreen platform:
// pictures come from the placeholder, from files or from a chosen file (a cancelled choice keeps
// what was there); a panel picture chosen in the dialog counts only with its template beside it;
// a template's picture is shown scaled, a Targa or missing one as the placeholder.
#include "lib3d/dialogs/CCeilingLayoutDlg.h"
#include "lib3d/dialogs/CPanoramaBitmap.h"
#include "lib3d/dialogs/CWallPanelDlg.h"
#include "lib3d/records/PathText.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using tests::support::TempProgramFolder;

// A picture file's bytes: w x h of one colour, as JPEG.
std::string PictureBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(150, 90, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

ui::ModalResult PressOk(QDialog& dialog)
{
    dialog.findChild<QPushButton*>("1")->click();
    return dialog.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
}

class PanellingDialogsTest : public testing::Test {
protected:
    std::vector<ui::UiRecord> Records(ui::UiRecord::Kind kind) const
    {
        std::vector<ui::UiRecord> found;
        for (const ui::UiRecord& record : scripted.Records()) {
            if (record.kind == kind)
                found.push_back(record);
        }
        return found;
    }

    TempProgramFolder folder;
    ui::ScriptedUi scripted;
};

TEST_F(PanellingDialogsTest, PictureComesFromTheResourceAFileOrAChosenFile)
{
    CPanoramaBitmap picture;
    EXPECT_FALSE(picture.LoadFromResource(1011, "BMP"));
    ASSERT_TRUE(picture.LoadFromResource(PlaceholderBitmapId, "BMP"));
    EXPECT_EQ(QSize(picture.width, picture.height), QSize(48, 48));

    const std::string bytes = PictureBytes(64, 32);
    const std::string wood = folder.WriteBytes("\\pictures\\Wood.JPG", bytes).string();
    ASSERT_TRUE(picture.LoadFromFile(LowerAscii(wood)));
    EXPECT_EQ(QSize(picture.width, picture.height), QSize(64, 32));
    EXPECT_EQ(picture.byteSize, static_cast<int>(bytes.size()));

    // Bytes that decode to nothing fail silently; a missing file is told.
    const std::string broken = folder.WriteBytes("\\pictures\\broken.jpg", "not a picture").string();
    EXPECT_FALSE(picture.LoadFromFile(broken));
    EXPECT_TRUE(picture.bitmap.isNull());
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(Records(ui::UiRecord::Kind::MessageBox).empty());
    EXPECT_FALSE(picture.LoadFromFile(folder.OnDisk("\\pictures\\none.jpg").string()));
    ASSERT_EQ(Records(ui::UiRecord::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(Records(ui::UiRecord::Kind::MessageBox)[0].message.caption, "CPanoramaBitmap Error");
    EXPECT_EQ(picture.byteSize, 0);

    scripted.AnswerFileDialog(wood);
    ASSERT_TRUE(picture.BrowseAndLoad());
    EXPECT_EQ(picture.filePath, wood);
    EXPECT_EQ(picture.width, 64);
    const ui::FileDialogRequest asked = Records(ui::UiRecord::Kind::FileDialog).back().file;
    EXPECT_EQ(asked.defaultExt, "jpg");
    EXPECT_NE(asked.filter.find("*.jpg;*.jif;*.jpeg|"), std::string::npos);

    scripted.CancelFileDialog();
    EXPECT_FALSE(picture.BrowseAndLoad());
    EXPECT_EQ(picture.filePath, wood);
    EXPECT_EQ(picture.bitmap.size(), QSize(64, 32));
}

TEST_F(PanellingDialogsTest, TemplatePicturesShowScaledOrAsThePlaceholder)
{
    folder.WriteBytes("\\定制产品\\护墙板\\models\\a1.jpg", PictureBytes(300, 150));
    folder.WriteBytes("\\定制产品\\护墙板\\models\\a2.tga", PictureBytes(300, 150));
    CWallPanelDlg dialog;
    dialog.lowerPanelFile = folder.OnDisk("\\定制产品\\护墙板\\models\\A1.xml").string();
    dialog.upperPanelFile = folder.OnDisk("\\定制产品\\护墙板\\models\\a2.xml").string();
    dialog.waistLineFile = folder.OnDisk("\\定制产品\\护墙板\\sects\\none.xml").string();
    scripted.AnswerModal([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "护墙板设置");
        const QLabel* lower = shown.findChild<QLabel*>("1119");
        // 300 x 150 fitted into the control: its full width, half as high.
        EXPECT_EQ(lower->pixmap().width(), lower->contentsRect().width());
        EXPECT_EQ(lower->pixmap().height(), lower->contentsRect().width() / 2);
        for (const char* placeholder : {"1039", "1040"})
            EXPECT_EQ(shown.findChild<QLabel*>(placeholder)->pixmap().size(), QSize(48, 48)) << placeholder;
        EXPECT_TRUE(shown.findChild<QCheckBox*>("1116")->isChecked());
        EXPECT_TRUE(shown.findChild<QCheckBox*>("1115")->isChecked());
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
}

TEST_F(PanellingDialogsTest, ChosenPictureCountsOnlyWithItsTemplate)
{
    folder.WriteBytes("\\定制产品\\护墙板\\models\\A1.JPG", PictureBytes(100, 100));
    folder.WriteBytes("\\定制产品\\护墙板\\models\\a1.xml", "<ComposeGroup/>");
    const std::string b2 = folder.WriteBytes("\\定制产品\\护墙板\\models\\B2.jpg", PictureBytes(100, 100)).string();
    const std::string a1 = folder.OnDisk("\\定制产品\\护墙板\\models\\A1.JPG").string();

    CWallPanelDlg dialog;
    dialog.waistLineFile = "sect.xml";
    dialog.height = 900;
    scripted.AnswerFileDialog(b2);  // no template beside it
    scripted.AnswerFileDialog(a1);
    scripted.AnswerModal([](QDialog& shown) {
        auto* lower = static_cast<QWidget*>(shown.findChild<QLabel*>("1119"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(lower, &press);
        EXPECT_EQ(shown.findChild<QLabel*>("1119")->pixmap().size(), QSize(48, 48));
        QCoreApplication::sendEvent(lower, &press);
        EXPECT_GT(shown.findChild<QLabel*>("1119")->pixmap().width(), 48);
        // Unticked the waist line is gone; ticked again without a picture it stays gone.
        QCheckBox* waist = shown.findChild<QCheckBox*>("1115");
        waist->click();
        waist->click();
        shown.findChild<QCheckBox*>("1121")->click();
        shown.findChild<QLineEdit*>("1112")->setText("450");
        return PressOk(shown);
    });
    ASSERT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.lowerPanelFile, LowerAscii(folder.OnDisk("\\定制产品\\护墙板\\models\\a1.xml").string()));
    EXPECT_EQ(dialog.waistLineFile, "");
    EXPECT_EQ(dialog.single, 1);
    EXPECT_EQ(dialog.unitWidth, 450);
    EXPECT_EQ(dialog.height, 900);
    const auto files = Records(ui::UiRecord::Kind::FileDialog);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].file.filter, "墙板模型文件|*.jpg|");
    EXPECT_NE(files[0].file.fileName.find("models"), std::string::npos);
}

TEST_F(PanellingDialogsTest, TextThatIsNoWholeNumberKeepsThePanellingDialogOpen)
{
    CWallPanelDlg dialog;
    dialog.unitWidth = 600;
    scripted.AnswerModal([](QDialog& shown) {
        shown.findChild<QLineEdit*>("1117")->setText("1.5");
        EXPECT_EQ(PressOk(shown), ui::ModalResult::Cancel);
        EXPECT_TRUE(shown.isVisible());
        shown.findChild<QLineEdit*>("1117")->setText("120");
        return PressOk(shown);
    });
    ASSERT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.waistLineHeight, 120);
    EXPECT_EQ(dialog.unitWidth, 600);
    ASSERT_FALSE(Records(ui::UiRecord::Kind::MessageBox).empty());
    EXPECT_EQ(Records(ui::UiRecord::Kind::MessageBox)[0].message.text, "请键入一个整数。");
}

TEST_F(PanellingDialogsTest, CeilingDialogShowsTheModeAndReturnsTheRadioClicked)
{
    const struct {
        const char* click;  // nothing: OK at once
        int expected;
    } cases[] = {{nullptr, 1}, {"1114", 2}, {"1109", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CCeilingLayoutDlg dialog;
        dialog.layingMode = 1;
        dialog.length = 600;
        scripted.AnswerModal([&c](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "吊顶铺设参数");
            EXPECT_TRUE(shown.findChild<QRadioButton*>("1110")->isChecked());
            EXPECT_EQ(shown.findChild<QLineEdit*>("1111")->text(), "600");
            EXPECT_TRUE(shown.findChild<QLineEdit*>("1111")->isReadOnly());
            if (c.click)
                shown.findChild<QRadioButton*>(c.click)->click();
            return PressOk(shown);
        });
        ASSERT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
        EXPECT_EQ(dialog.layingMode, c.expected);
    }
}

}  // namespace
