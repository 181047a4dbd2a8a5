// The image tool window as a user drives it: open, repeat, undo from its numbered files,
// select and crop, resize through the size dialog, save as JPEG; and its view geometry.
#include "designer/Uformimagesize.h"
#include "designer/Uformmaptool.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace designer {
namespace {

TEST(MaptoolView, LargePicturesShrinkToAWholePercentageAndSmallOnesAreCentred)
{
    struct Case {
        QSize picture;
        int percent;
        QRect shown;
    };
    const Case cases[] = {
        {{2000, 1000}, 40, QRect(QPoint(7, 120), QPoint(807, 520))},
        // 0.32 in single precision falls just short: 319.99… pixels.
        {{1000, 2000}, 32, QRect(QPoint(247, 0), QPoint(566, 639))},
        {{100, 50}, 100, QRect(QPoint(357, 295), QPoint(457, 345))},
    };
    for (const Case& c : cases) {
        const ViewGeometry view = FitView(c.picture, QRect(0, 0, 815, 641));
        EXPECT_EQ(view.percent, c.percent) << c.picture.width();
        EXPECT_EQ(view.picture, c.shown) << c.picture.width();
    }
}

void MapMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

std::vector<std::string> Messages(const platform::ui::ScriptedUi& ui)
{
    std::vector<std::string> texts;
    for (const auto& record : ui.Records())
        if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
            texts.push_back(record.message.text);
    return texts;
}

class MaptoolForm : public ::testing::Test {
protected:
    MaptoolForm()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, 0));
        QByteArray bmp;
        QBuffer buffer(&bmp);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
        folder.WriteBytes("\\maps\\tile.bmp", bmp.toStdString());
        form.resize(992, 666);
        form.show();
        ui.AnswerFileDialog(platform::fs::ProgramPath("\\maps\\tile.bmp"));
        form.SButtonImageFile->click();
    }

    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    TFormMaptool form;
};

TEST_F(MaptoolForm, RepeatThenUndoFromTheNumberedFiles)
{
    ASSERT_EQ(form.Picture().size(), QSize(400, 300));
    EXPECT_EQ(form.StatusSize->text(), QStringLiteral("宽度:400  高度:300"));
    // With nothing to undo a click only disables the button.
    form.SButtonUndo->click();
    EXPECT_FALSE(form.SButtonUndo->isEnabled());
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));

    form.SButtonRcopy->click();
    form.SButtonTileY->click();
    EXPECT_EQ(form.Picture().size(), QSize(1600, 600));
    EXPECT_TRUE(std::filesystem::exists(folder.OnDisk("\\temp\\maptool\\2.bmp")));
    form.SButtonUndo->click();
    form.SButtonUndo->click();
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));
    EXPECT_FALSE(form.SButtonUndo->isEnabled());

    // Opening a picture again empties the undo folder.
    form.SButtonRot->click();
    EXPECT_EQ(form.Picture().size(), QSize(300, 400));
    ui.AnswerFileDialog(platform::fs::ProgramPath("\\maps\\tile.bmp"));
    form.SButtonImageFile->click();
    EXPECT_TRUE(std::filesystem::is_empty(folder.OnDisk("\\temp\\maptool")));
}

TEST_F(MaptoolForm, SelectAndCropWithTheMouse)
{
    form.SButtonCut->click();
    EXPECT_EQ(Messages(ui), (std::vector<std::string>{"请先选择操作区域。"}));
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));

    form.SButtonSelRect->click();
    const QRect shown = form.PictureRect;
    ASSERT_EQ(form.ViewScale, 1.0f);
    // Pressed left of and above the picture: the selection starts at its edge.
    const QPoint from = shown.topLeft() - QPoint(20, 20);
    const QPoint to = shown.topLeft() + QPoint(100, 50);
    MapMouse(form.ImageMat, QEvent::MouseButtonPress, from, Qt::LeftButton);
    MapMouse(form.ImageMat, QEvent::MouseMove, to, Qt::LeftButton);
    MapMouse(form.ImageMat, QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_TRUE(form.SelectionActive);
    form.SButtonCut->click();
    ASSERT_EQ(form.Picture().size(), QSize(100, 50));
    EXPECT_EQ(form.Picture().pixel(99, 49), qRgb(99, 49, 0));
}

TEST_F(MaptoolForm, SizeDialogRefusesSmallPicturesAndResizes)
{
    ui.AnswerModal([](QDialog& dialog) {
        auto& size = static_cast<TFormImageSize&>(dialog);
        EXPECT_EQ(size.EditWidth->text(), QStringLiteral("400"));
        size.EditWidth->setText(QStringLiteral("99"));
        size.EditHeight->setText(QStringLiteral("99"));
        size.ButtonOk->click();
        EXPECT_NE(size.result(), QDialog::Accepted);
        size.EditWidth->setText(QStringLiteral("150"));
        size.EditHeight->setText(QStringLiteral("50"));
        size.ButtonOk->click();
        return size.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
    });
    form.SButtonSize->click();
    EXPECT_EQ(Messages(ui), (std::vector<std::string>{"场景图像不能小于100"}));
    EXPECT_EQ(form.Picture().size(), QSize(150, 50));

    // Typing a width keeps the proportions while the box is ticked.
    TFormImageSize size;
    size.AspectRatio = 400.0f / 300.0f;
    size.EditWidth->setText(QStringLiteral("400"));
    size.EditHeight->setText(QStringLiteral("300"));
    size.EditWidth->setText(QStringLiteral("200"));
    Q_EMIT size.EditWidth->textEdited(QStringLiteral("200"));
    EXPECT_EQ(size.EditHeight->text(), QStringLiteral("150"));
    size.CheckBoxSame->setChecked(false);
    Q_EMIT size.EditWidth->textEdited(QStringLiteral("100"));
    EXPECT_EQ(size.EditHeight->text(), QStringLiteral("150"));
}

TEST_F(MaptoolForm, SavesAJpeg)
{
    form.SButtonMRcopy->click();
    ui.AnswerFileDialog(platform::fs::ProgramPath("\\out\\tile.jpg"));
    std::filesystem::create_directories(folder.OnDisk("\\out"));
    form.SButtonSave->click();
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(folder.OnDisk("\\out\\tile.jpg").string()), "JPG"));
    EXPECT_EQ(saved.size(), QSize(800, 300));
}

}  // namespace
}  // namespace designer
