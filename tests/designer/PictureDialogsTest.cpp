// The floor-plan picture's scale dialog (its ratio rule, its refusal of values that are not
// numbers) and its preview: line snapping, fitting, measuring by clicks, zooming by the wheel.
#include "designer/Uformhxpreview.h"
#include "designer/Uhxresize.h"

#include "platform/ui/ModalForm.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(ScaleDialog, RatioIsRealOverMeasuredDistance)
{
    // An empty optional means the two texts give no usable ratio, which keeps a refusal apart from
    // a computed number.
    struct Case {
        const char* real;
        const char* measured;
        std::optional<double> ratio;
    };
    // 3000 over 600 gives 5.0 and 1500 over 3000 gives 0.5. A zero divisor, letters, an empty text
    // and a quotient beyond the range of double (1e308 / 1e-308) give no ratio instead of infinity
    // or NaN.
    const Case cases[] = {{"3000", "600", 5.0}, {"1500", "3000", 0.5}, {"3000", "0", std::nullopt},
                          {"abc", "600", std::nullopt}, {"3000", "", std::nullopt}, {"1e308", "1e-308", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(DistanceRatio(c.real, c.measured), c.ratio) << c.real << " / " << c.measured;
}

TEST(ScaleDialog, OkRefusesANonNumberAndStaysOpen)
{
    platform::ui::ScriptedUi ui;
    TFormHxresize form;
    EXPECT_EQ(form.EditPrasize->text(), QStringLiteral("3000"));
    EXPECT_EQ(form.EditViewsize->text(), QStringLiteral("3000"));
    // isVisible() would be false for every child here, because the form is not shown yet.
    // isHidden() is true only for a child that was hidden on its own account.
    EXPECT_TRUE(form.EditViewsize->isHidden());
    EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("取 消"));

    // open() returns at once and leaves the dialog standing, so the test can go on to fill the
    // fields and press the buttons.
    form.open();
    form.EditPrasize->setText(QStringLiteral("三米"));
    form.BitBtn1->click();
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "输入数值不合法！");
    EXPECT_TRUE(form.isVisible());
    // A refused OK leaves the ratio as it was, so a caller never reads a value built from the bad
    // text.
    EXPECT_EQ(form.Ratio, 1.0);

    // The same dialog must recover after a refusal: 3000 over 600 now closes it with a ratio of 5.
    form.EditPrasize->setText(QStringLiteral("3000"));
    form.EditViewsize->setText(QStringLiteral("600"));
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Ratio, 5.0);
}

// Gives the offset of a point at this angle and distance, rounded to whole pixels. Screen y grows
// downwards, so positive degrees point below the start. At length 400 the rounding turns the angle
// by less than 0.1 degree, which is why the cases near a limit stay 0.1 degree or more away from
// it.
QPoint At(double degrees, int length = 400)
{
    const double a = degrees * M_PI / 180;
    return {static_cast<int>(std::lround(std::cos(a) * length)), static_cast<int>(std::lround(std::sin(a) * length))};
}

TEST(HxPreview, LinesSnapHorizontalWithinFiveDegreesAndVerticalStrictlyNearNinety)
{
    enum Snap { None, Horizontal, Vertical };
    struct Case {
        double degrees;
        Snap snap;
    };
    // At 3 degrees the offset is (399, 21) and the line is laid flat. At 85 degrees it rounds to
    // (35, 398), which is 84.97 degrees and so just outside the vertical range; 95 is its mirror
    // image.
    const Case cases[] = {{3, Horizontal},      {4.9, Horizontal}, {5.2, None},        {176.3, Horizontal},
                          {175.5, None},        {-3, Horizontal},  {90 + 4.9, Vertical}, {90 - 4.9, Vertical},
                          {-90 + 4.9, Vertical}, {85, None},       {95, None},         {45, None}};
    const QPoint start(100, 100);
    for (const Case& c : cases) {
        const QPoint mouse = start + At(c.degrees);
        const QPoint end = SnapLineEnd(start, mouse);
        // A snapped line keeps the mouse's coordinate along its direction and takes the other one
        // from the start: the mouse at (499, 121) gives the end (499, 100).
        const QPoint expected = c.snap == Horizontal ? QPoint(mouse.x(), start.y())
                                : c.snap == Vertical ? QPoint(start.x(), mouse.y())
                                                     : mouse;
        EXPECT_EQ(end, expected) << c.degrees;
    }
}

TEST(HxPreview, FitKeepsProportionsAndCentres)
{
    // The smaller of 1000/2000 and 700/1000 wins, so the picture becomes 1000 by 500 and half of
    // the 200 spare rows lies above it.
    const PictureFit wide = FitPicture({2000, 1000}, {1000, 700});
    EXPECT_EQ(wide.factor, 0.5f);
    EXPECT_EQ(wide.offsetX, 0);
    EXPECT_EQ(wide.offsetY, 100);
    // A small picture is enlarged: the smaller of 10 and 3.5 gives a width of 350, and (1000 -
    // 350) / 2 is 325.
    const PictureFit small = FitPicture({100, 200}, {1000, 700});
    EXPECT_EQ(small.factor, 3.5f);
    EXPECT_EQ(small.offsetX, 325);
}

// sendEvent delivers the event before it returns, so its effects can be checked on the next line.
// A move is sent with no button held, which makes it a hover and not a drag.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class HxPreviewForm : public ::testing::Test {
protected:
    HxPreviewForm()
    {
        preview.resize(1000, 800);
        preview.show();
        QImage picture(2000, 1000, QImage::Format_RGB32);
        picture.fill(Qt::white);
        preview.SetPicture(picture);
    }

    // Takes picture coordinates and converts them to whole screen pixels, so the point that is
    // measured can differ from the one asked for by a pixel or two. The move comes first, as with
    // a real mouse.
    void Click(QPoint picturePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = preview.PictureToView(picturePoint);
        Mouse(preview.ImageDraw, QEvent::MouseMove, at, Qt::NoButton);
        Mouse(preview.ImageDraw, QEvent::MouseButtonPress, at, button);
    }

    // The order of the members matters: the preview keeps using the scale dialog handed to it, so
    // the dialog is built before it and destroyed after it.
    platform::ui::ScriptedUi ui;
    TFormHxresize scale;
    TFormHxPreview preview{scale};
};

TEST_F(HxPreviewForm, TwoClicksAndARealDistanceGiveMillimetresPerPixel)
{
    EXPECT_EQ(preview.StatusSize->text(), QStringLiteral("宽度:2000  高度:1000"));
    // Measuring is on from the beginning, so the clicks below count as points without pressing the
    // button.
    EXPECT_TRUE(preview.SpeedButtonStart->isChecked());

    // A cancelled distance starts the measurement again; the right button discards a first point.
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Cancel; });
    Click({100, 200});
    Click({700, 203});
    EXPECT_EQ(preview.MeasureState, 0);
    Click({100, 200});
    Click({500, 500}, Qt::RightButton);
    EXPECT_EQ(preview.MeasureState, 0);

    QString measured;
    // Runs inside the second click, while the scale dialog is open. It notes the measured distance
    // that the preview filled in, then presses the real OK button so that the dialog's own check
    // decides the result.
    ui.AnswerModal([&](QDialog& dialog) {
        auto& form = static_cast<TFormHxresize&>(dialog);
        measured = form.EditViewsize->text();
        form.EditPrasize->setText(QStringLiteral("3000"));
        form.BitBtn1->click();
        return form.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
    });
    Click({100, 200});
    Click({700, 203});  // snapped onto the first point's row on screen
    // Screen pixels are about two picture pixels here, so the row matches within that.
    EXPECT_NEAR(preview.MeasureEnd.y(), preview.MeasureStart.y(), 2);
    const double dx = preview.MeasureEnd.x() - preview.MeasureStart.x();
    const double dy = preview.MeasureEnd.y() - preview.MeasureStart.y();
    // The expected distance is computed from the points the preview kept, since the conversion to
    // screen pixels makes it only about 600.
    const int distance = static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
    EXPECT_NEAR(distance, 600, 3);
    EXPECT_EQ(measured, QString::number(distance));
    EXPECT_DOUBLE_EQ(preview.PictureScale, 3000.0 / distance);
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    // Both scripted answers are used up, so the discarded first point opened no dialog.
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

TEST_F(HxPreviewForm, WheelZoomsAboutTheCursor)
{
    preview.ImageMat->setGeometry(0, 0, 884, 600);
    const QPoint cursor(300, 200);
    const QPoint underCursor = preview.ViewToPicture(cursor);
    std::vector<int> widths;
    for (int turn = 0; turn < 3; ++turn) {
        QWheelEvent wheel(QPointF(cursor), preview.ImageDraw->mapToGlobal(QPointF(cursor)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.ImageDraw, &wheel);
        widths.push_back(preview.ImageMat->width());
    }
    // One notch (120) widens the picture by a tenth and drops the fraction: 884 gives 972.4, 972
    // gives 1069.2 and 1069 gives 1175.9.
    EXPECT_EQ(widths, (std::vector<int>{972, 1069, 1175}));
    // The picture point stays under the cursor within the screen pixels lost to truncation.
    const QPoint after = preview.PictureToView(underCursor);
    EXPECT_NEAR(after.x(), cursor.x(), 3);
    EXPECT_NEAR(after.y(), cursor.y(), 3);
}

TEST_F(HxPreviewForm, ToolPanelFollowsALeftDrag)
{
    const auto send = [&](QEvent::Type type, QPoint at) {
        // Unlike the helper above, the left button counts as held during moves too, so the panel
        // sees a drag.
        QMouseEvent event(type, QPointF(at), preview.PanelTool->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview.PanelTool, &event);
    };
    ASSERT_EQ(preview.PanelTool->pos(), QPoint(0, 0));
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseMove, {25, 15});
    // Positions are relative to the panel, so it moves by (25, 15) minus the grabbed (5, 5).
    EXPECT_EQ(preview.PanelTool->pos(), QPoint(20, 10));
    // The panel moved under the cursor: the grabbed point is again at (5, 5) inside it.
    send(QEvent::MouseMove, {8, 5});
    EXPECT_EQ(preview.PanelTool->pos(), QPoint(23, 10));
    // Showing again puts it back.
    preview.hide();
    preview.show();
    EXPECT_EQ(preview.PanelTool->pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace designer
