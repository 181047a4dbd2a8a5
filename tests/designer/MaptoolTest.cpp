// The image tool window as a user drives it: open, repeat, undo from its numbered files,
// select, drag the selection's handles and crop, resize through the size dialog, save as JPEG,
// straighten by its four corners, turn freely, make a seamless tile; and its view geometry.
#include "designer/Uformimagesize.h"
#include "designer/Uformmaptool.h"
#include "designer/Uformshow.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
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

// A drag of a handle with the left button, pressed at its middle and moved to `inside` of it.
void DragHandle(QWidget* handle, QPoint inside, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), handle->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
}

void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

QPoint Centre(const QWidget* handle) { return imagetools::HandleCentre(handle->pos()); }

QPoint Mean(QPoint a, QPoint b) { return {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2}; }

// Undo files come back in the format they were written in.
bool SamePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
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
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"请先选择操作区域。"}));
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
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"场景图像不能小于100"}));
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

TEST_F(MaptoolForm, SelectionHandlesDragTheSelectionAndBlink)
{
    form.SButtonSelRect->click();
    const QPoint from = form.PictureRect.topLeft() + QPoint(10, 10);
    const QPoint to = from + QPoint(100, 50);
    MapMouse(form.ImageMat, QEvent::MouseButtonPress, from, Qt::LeftButton);
    MapMouse(form.ImageMat, QEvent::MouseMove, to, Qt::LeftButton);
    MapMouse(form.ImageMat, QEvent::MouseButtonRelease, to, Qt::NoButton);
    for (const MaptoolHandle* node : form.nodes)
        EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(Centre(form.nodes[7]), QPoint(to.x(), (from.y() + to.y()) / 2));
    EXPECT_TRUE(form.Timer1->isActive());

    // The right middle moves only sideways and carries the right edge.
    DragHandle(form.nodes[7], {20, 30});
    EXPECT_EQ(form.SelectionRect, QRect(from, to + QPoint(20, 0)));
    EXPECT_EQ(Centre(form.nodes[2]), to + QPoint(20, 0));

    QMetaObject::invokeMethod(form.Timer1, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(form.BlinkPhase);
    EXPECT_NE(form.ImageMat->outlineColour, QColor(Qt::black));
    QMetaObject::invokeMethod(form.Timer1, "timeout", Qt::DirectConnection);
    EXPECT_EQ(form.ImageMat->outlineColour, QColor(Qt::black));

    form.SButtonCut->click();
    EXPECT_EQ(form.Picture().size(), QSize(120, 50));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.nodes[0]->isVisible());
}

TEST_F(MaptoolForm, PerspectiveModeByEnterKeepsTheWindowOpenUntilConfirmed)
{
    form.SButtonSkew->click();
    ASSERT_TRUE(form.SButtonSkew->isChecked());
    EXPECT_EQ(form.StatusHint->text(), QStringLiteral("操作提示：请拖拽四个角点设置透视点,Shift正交移动边中间点"));
    EXPECT_EQ(Centre(form.nodes[0]), form.PictureRect.topLeft());
    EXPECT_EQ(Centre(form.nodes[2]), form.PictureRect.bottomRight());
    for (QToolButton* b : {form.SButtonImageFile, form.SButtonUndo, form.SButtonSave, form.SButtonDRot, form.SpeedButtonLight})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(form.SButtonSkew->isEnabled());
    EXPECT_TRUE(form.BitBtnOk->isVisible() && form.BitBtnEsc->isVisible());
    ASSERT_TRUE(form.ImageMat->quad.has_value());
    EXPECT_EQ((*form.ImageMat->quad)[1], QPoint(form.PictureRect.right(), form.PictureRect.top()));

    // Closing is refused while the mode is on.
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"请先点击确定或取消按钮结束操作"}));

    // Untouched corners reach one pixel past the picture: the edge is repeated, never black.
    Key(&form, Qt::Key_Return);
    ASSERT_EQ(form.Picture().size(), QSize(401, 301));
    EXPECT_EQ(form.Picture().pixel(400, 300), qRgb(399 % 256, 299 % 256, 0));
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    EXPECT_FALSE(form.SButtonSkew->isChecked());
    EXPECT_TRUE(form.BitBtnOk->isVisible());
    form.BitBtnOk->click();
    EXPECT_FALSE(form.BitBtnOk->isVisible());

    // Enter outside the mode changes nothing; one undo returns to the picture before the mode.
    Key(&form, Qt::Key_Return);
    EXPECT_EQ(form.Picture().size(), QSize(401, 301));
    form.SButtonUndo->click();
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MaptoolForm, PerspectiveDragsAndTheSizeLimit)
{
    form.SButtonSkew->click();
    // A corner dragged: its edge middles follow, the quadrilateral is redrawn.
    DragHandle(form.nodes[2], {-94, -44});
    EXPECT_EQ(Centre(form.nodes[2]), form.PictureRect.bottomRight() - QPoint(94, 44));
    EXPECT_EQ(form.nodes[5]->pos(), Mean(form.nodes[2]->pos(), form.nodes[3]->pos()));
    EXPECT_EQ((*form.ImageMat->quad)[2], Centre(form.nodes[2]));
    // The top middle with Shift: the whole top edge moves down.
    const int top = form.nodes[0]->y();
    DragHandle(form.nodes[4], {30, 20}, Qt::ShiftModifier);
    EXPECT_NEAR(form.nodes[0]->y(), top + 20, 1);
    EXPECT_NEAR(form.nodes[1]->y(), top + 20, 1);

    form.BitBtnOk->click();
    EXPECT_EQ(form.Picture().size(), QSize(401, 281));
    EXPECT_FALSE(form.BitBtnOk->isVisible());

    // A cut-out 2001 pixels wide is refused and the picture stays.
    const QImage before = form.Picture();
    form.SButtonSkew->click();
    DragHandle(form.nodes[1], {2000 - before.width(), 0});
    form.BitBtnOk->click();
    EXPECT_EQ(ui.MessageTexts().back(), "图像尺寸超出处理范围。");
    EXPECT_TRUE(SamePixels(form.Picture(), before));

    // Esc ends the mode with the picture as it was.
    form.SButtonSkew->click();
    DragHandle(form.nodes[0], {50, 50});
    Key(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.SButtonSkew->isChecked());
    EXPECT_TRUE(SamePixels(form.Picture(), before));
}

TEST_F(MaptoolForm, FreeRotationPreviewsAboutTheTopLeftCorner)
{
    const QImage original = form.Picture();
    const QRgb topRight = original.pixel(399, 0);
    form.SButtonDRot->click();
    ASSERT_TRUE(form.SButtonDRot->isChecked());
    EXPECT_EQ(form.StatusHint->text(), QStringLiteral("操作提示：请拖拽四个角点预览操作效果"));
    EXPECT_TRUE(form.nodes[0]->isVisible());
    EXPECT_FALSE(form.nodes[0]->isEnabled());
    EXPECT_FALSE(form.nodes[4]->isVisible());
    EXPECT_FALSE(form.SButtonSkew->isEnabled());

    // node2 pulled straight down by as much as it lies right of node1: a 45° turn.
    DragHandle(form.nodes[1], {0, 400});
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));
    EXPECT_EQ(form.Picture().pixel(399, 0), qRgb(255, 255, 255));
    const QPoint fromNode1 = form.nodes[1]->pos() - form.nodes[0]->pos();
    EXPECT_NEAR(fromNode1.x(), 283, 1);
    EXPECT_NEAR(fromNode1.y(), 283, 1);

    // Esc keeps the preview; one undo goes back to the picture before the mode.
    Key(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.SButtonDRot->isChecked());
    EXPECT_EQ(form.Picture().pixel(399, 0), qRgb(255, 255, 255));
    form.SButtonUndo->click();
    EXPECT_TRUE(SamePixels(form.Picture(), original));

    // 取消 restores the picture.
    form.SButtonDRot->click();
    DragHandle(form.nodes[3], {100, 0});
    EXPECT_NE(form.Picture().pixel(399, 0), topRight);
    form.BitBtnEsc->click();
    EXPECT_TRUE(SamePixels(form.Picture(), original));
    EXPECT_FALSE(form.BitBtnEsc->isVisible());
    // The corner held still during the turn drags a later selection again.
    EXPECT_TRUE(form.nodes[0]->isEnabled());
}

TEST_F(MaptoolForm, SeamlessPatternToolGivesItsTile)
{
    ui.AnswerModal([](QDialog& dialog) {
        auto& flower = static_cast<TFormFlower&>(dialog);
        EXPECT_EQ(flower.Xtbar->maximum(), 200);
        EXPECT_EQ(flower.Ytbar->maximum(), 150);
        EXPECT_EQ(flower.Tile().size(), QSize(400, 300));
        // A number above the range sets its end.
        flower.EditX->setText(QStringLiteral("999"));
        Q_EMIT flower.EditX->textEdited(QStringLiteral("999"));
        EXPECT_EQ(flower.EditX->text(), QStringLiteral("200"));
        EXPECT_EQ(flower.Label3->text(), QStringLiteral("200"));
        flower.Xtbar->setValue(10);
        flower.EditY->setText(QStringLiteral("4"));
        Q_EMIT flower.EditY->textEdited(QStringLiteral("4"));
        EXPECT_EQ(flower.Ytbar->value(), 4);
        EXPECT_EQ(flower.Tile().size(), QSize(390, 296));
        flower.ButtonOk->click();
        return flower.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
    });
    form.SpeedButtonLight->click();
    ASSERT_EQ(form.Picture().size(), QSize(390, 296));
    // Column 0 of the tile starts where the last kept column runs on: source column 390.
    EXPECT_EQ(qRed(form.Picture().pixel(0, 100)), 390 % 256);

    // Cancelled: the picture stays, the undo entry is there all the same.
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Cancel; });
    form.SpeedButtonLight->click();
    EXPECT_EQ(form.Picture().size(), QSize(390, 296));
    form.SButtonUndo->click();
    EXPECT_EQ(form.Picture().size(), QSize(390, 296));
    form.SButtonUndo->click();
    EXPECT_EQ(form.Picture().size(), QSize(400, 300));
}

}  // namespace
}  // namespace designer
