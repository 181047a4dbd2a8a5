// The editor's main window on Qt's offscreen platform, driven through its controls: start-up
// state, the shape button that releases its own tool, drawing and nudging through the picture
// control, the wheel, the list and "保存图片" through the scripted file dialog.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/tools/TManagerWD.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"

#include "platform/ui/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace paving;

// Each test gets its own visible window and works it with mouse and key events sent to the picture
// control or the form, then reads the result from the canvas, the object list and the labels.
// SetUp switches to actual size, so a point given to Press or Move is also a canvas coordinate. A
// test that changes the zoom loses that match and has to map its own points.
class MainFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Actual size: view pixels are canvas pixels.
        form.N16Click();
        // The coordinates in the tests count on this size. At another scale the same points would
        // land elsewhere on the canvas, so a mismatch ends the test here.
        ASSERT_EQ(form.Image1->size(), QSize(1000, 1000));
    }

    // Presses and releases at one point with no move between, so it is a click and not a drag.
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(form.Image1, button, {}, at);
        QTest::mouseRelease(form.Image1, button, {}, at);
    }

    // Sent to the picture control itself: parts of it lie outside the panel at actual size.
    void Move(QPoint to)
    {
        // No button is reported as held, so the control sees the pointer hovering, which is how a
        // shape is stretched between its two clicks.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(form.Image1->mapToGlobal(to)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.Image1, &move);
    }

    // The first click fixes one corner, the move stretches the shape and the second click finishes
    // it. Escape then lets go of the tool; without it the next click on the shape button would
    // release the tool instead of arming it.
    void DrawRectangle(QPoint from, QPoint to)
    {
        QTest::mouseClick(form.ShapeButtons[0], Qt::LeftButton);
        Press(from);
        Move(to);
        Press(to);
        QTest::keyClick(&form, Qt::Key_Escape);
    }

    // Declared before the form, so it is built first and destroyed last, and the window never
    // outlives the scripted dialogs.
    platform::ui::ScriptedUi ui;
    TMainForm form;
};

TEST_F(MainFormTest, StartsWithAMetreSquareSceneAndOnlyItsOwnCommandsEnabled)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("材料铺贴设计"));
    EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(1000, 1000));
    // At 1 mm per pixel the 1000 pixel side reads as 1000mm in the status panels.
    EXPECT_EQ(form.Canvas().MmPerPixel, 1.0f);
    EXPECT_EQ(form.statusPanels[2]->text(), QStringLiteral("宽度:1000mm"));
    EXPECT_EQ(form.statusPanels[3]->text(), QStringLiteral("高度:1000mm"));
    EXPECT_EQ(form.Canvas().MaterialWidth, 500);
    const struct {
        const char* name;
        bool enabled;
    } items[] = {{"N3", true}, {"N6", true},  {"NSaveFile", true}, {"NSavePic", true}, {"N5", true},
                 {"N10", true}, {"N12", true},  {"N13", true},       {"N15", true},      {"N16", true},
                 {"NMenuClip", false}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        // Actions are found by object name, so renaming one in the form fails here, before the
        // null pointer is used.
        const auto* action = form.findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), item.enabled);
    }
    EXPECT_EQ(form.ShapeButtons[0]->toolTip(), QStringLiteral("矩形"));
    EXPECT_EQ(form.ShapeButtons[5]->toolTip(), QStringLiteral("多边形"));
}

TEST_F(MainFormTest, AShapeButtonPressedAgainReleasesItsTool)
{
    QToolButton* rectangle = form.ShapeButtons[0];
    QTest::mouseClick(rectangle, Qt::LeftButton);
    EXPECT_TRUE(rectangle->isChecked());
    EXPECT_EQ(form.Canvas().DrawingMode, 1);
    ASSERT_NE(form.Canvas().CurrentTool, nullptr);
    EXPECT_EQ(form.Canvas().CurrentTool->State, 1);

    // The second click on the same button must undo the tool, the checked look and the drawing
    // mode together.
    QTest::mouseClick(rectangle, Qt::LeftButton);
    EXPECT_FALSE(rectangle->isChecked());
    EXPECT_EQ(form.Canvas().CurrentTool, nullptr);
    EXPECT_EQ(form.Canvas().DrawingMode, 0);
    Press({100, 100});  // selects (nothing here) instead of drawing
    Press({300, 300});
    // A finished shape would be in Objects and a half-drawn one in TempObjects, so both have to be
    // empty.
    EXPECT_TRUE(form.Canvas().Objects.empty());
    EXPECT_TRUE(form.Canvas().TempObjects.empty());
}

TEST_F(MainFormTest, RectanglesDrawnOnThePictureAreListedPickedAndNudged)
{
    DrawRectangle({100, 100}, {300, 250});
    DrawRectangle({500, 500}, {700, 600});
    ASSERT_EQ(form.Canvas().Objects.size(), 2u);
    EXPECT_EQ(form.objslist->count(), 2);
    EXPECT_EQ(form.objslist->item(1)->text(), QStringLiteral("矩形区域2"));
    // Refers to the region itself, not to the list slot, so the nudge below shows through it. It
    // stays valid because the later delete takes the second object, not this one.
    const auto& first = static_cast<const TRegion&>(*form.Canvas().Objects[0]);
    EXPECT_EQ(first.TopLeft, QPoint(100, 100));
    EXPECT_EQ(first.BottomRight, QPoint(300, 250));

    // A press snaps onto an edge within 10 pixels of it.
    QTest::mouseClick(form.ShapeButtons[0], Qt::LeftButton);
    // The point is 5 pixels from the left edge and 5 from the bottom one, so it snaps to (0,
    // 1000). The second corner lies above it, and the stored corners are put in order: (0, 950)
    // and (50, 1000).
    Press({5, 995});
    Move({50, 950});
    Press({50, 950});
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_EQ(form.Canvas().Objects.size(), 3u);
    EXPECT_EQ(static_cast<const TRegion&>(*form.Canvas().Objects[2]).TopLeft, QPoint(0, 950));
    EXPECT_EQ(static_cast<const TRegion&>(*form.Canvas().Objects[2]).BottomRight, QPoint(50, 1000));

    // Only the first rectangle covers this point. One step right and two down, a pixel each, take
    // its corner from (100, 100) to (101, 102).
    Press({150, 150});
    QTest::keyClick(&form, Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_Down);
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_EQ(first.TopLeft, QPoint(101, 102));
    EXPECT_EQ(form.Canvas().SelectedObjects, ObjectList{form.Canvas().Objects[0]});
    EXPECT_EQ(form.objslist->currentRow(), 0);

    // A list click picks the other one alone; "删除" takes only it.
    form.objslist->setCurrentRow(1);
    // Setting the row sends no click, so the click handler is called directly.
    form.objslistClick();
    form.N13Click();
    EXPECT_EQ(form.Canvas().Objects.size(), 2u);
    EXPECT_EQ(form.objslist->count(), 2);
    EXPECT_EQ(form.objslist->item(0)->text(), QStringLiteral("矩形区域1"));
}

TEST_F(MainFormTest, HoldingShiftSquaresTheRectangleBeingDrawn)
{
    QTest::mouseClick(form.ShapeButtons[0], Qt::LeftButton);
    Press({100, 100});
    Move({300, 200});
    // The same object is stretched by each later move, so this one reference follows the whole
    // drawing.
    const auto& drawn = static_cast<const TRegion&>(*form.Canvas().TempObjects.at(0));
    EXPECT_EQ(drawn.BottomRight, QPoint(300, 200));
    QTest::keyPress(&form, Qt::Key_Shift);
    EXPECT_EQ(form.Canvas().ShiftDown, 1);
    // From (100, 100) the pointer is 201 across and 101 down. The square takes the shorter side,
    // 101, which puts the corner at (201, 201).
    Move({301, 201});
    EXPECT_EQ(drawn.BottomRight, QPoint(201, 201));
    QTest::keyRelease(&form, Qt::Key_Shift);
    EXPECT_EQ(form.Canvas().ShiftDown, 0);
    Move({302, 202});
    EXPECT_EQ(drawn.BottomRight, QPoint(302, 202));
}

TEST_F(MainFormTest, TheWheelGrowsAndShrinksThePictureOnlyOverIt)
{
    form.N15Click();
    // Steps are measured against this fitted geometry. The picture changes evenly on its four
    // sides, so the centre taken next stays over it.
    const QRect fitted = form.Image1->geometry();
    const QPoint centre = form.Image1->mapToGlobal(form.Image1->rect().center());
    EXPECT_TRUE(form.FormMouseWheel(1, centre));
    EXPECT_EQ(form.Image1->geometry(), fitted.adjusted(-1, -1, 1, 1));
    EXPECT_TRUE(form.FormMouseWheel(-3, centre));
    // One step moves each side by one pixel. One out and then three in leave the picture two
    // pixels inside the fitted size.
    EXPECT_EQ(form.Image1->geometry(), fitted.adjusted(2, 2, -2, -2));
    // Five pixels left of the picture the wheel is not taken, and the geometry stays as it was.
    EXPECT_FALSE(form.FormMouseWheel(1, form.Image1->mapToGlobal(QPoint(-5, 10))));
    EXPECT_EQ(form.Image1->geometry(), fitted.adjusted(2, 2, -2, -2));
    EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(1000, 1000));
}

TEST_F(MainFormTest, SavePictureWritesTheCanvasWithoutTheSelection)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DrawRectangle({100, 100}, {300, 250});
    // The filter number counts from 1 and decides the format. A name without an extension gets the
    // one of the filter, while "kept.jpg" keeps its name even though BMP data goes into it.
    const struct {
        const char* chosen;
        int filter;
        const char* written;
        const char* format;
    } cases[] = {{"plain", 1, "plain.jpg", "jpeg"}, {"plain", 2, "plain.bmp", "bmp"}, {"kept.jpg", 2, "kept.jpg", "bmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Selected (and drawn so) while the button is held.
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, {150, 150});
        // Without a selected object the search for red below would pass without proving anything.
        ASSERT_EQ(form.Canvas().Objects[0]->Selected, 1);
        ui.AnswerFileDialog(folder.filePath(QString::fromLatin1(c.chosen)).toStdString(), c.filter);
        form.NSavePicClick();
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, {150, 150});
        ASSERT_EQ(ui.Records().back().file.filter, "JPG文件(*.jpg)|*.jpg|BMP文件(*.bmp)|*.bmp");
        QImageReader reader(folder.filePath(QString::fromLatin1(c.written)));
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage written = reader.read();
        ASSERT_EQ(written.size(), QSize(1000, 1000));
        // Counts clearly red pixels in the rectangle and 10 pixels around it, where a selection
        // mark would show. The margin of 60 leaves room for JPEG colour errors.
        int red = 0;
        for (int y = 90; y < 260; ++y)
            for (int x = 90; x < 310; ++x)
                red += qRed(written.pixel(x, y)) > qGreen(written.pixel(x, y)) + 60 ? 1 : 0;
        EXPECT_EQ(red, 0);
        EXPECT_NEAR(qGray(written.pixel(200, 170)), 175, 8);  // the plain grey fill
    }
}

}  // namespace
