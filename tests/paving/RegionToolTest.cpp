// The rectangle and its tool, scripted in canvas pixels through the canvas: drawing (Shift
// squares, degenerate rectangles dropped), hit tests, keyboard nudges, a product placed as its
// own rectangle; and the shared object pieces: dimension labels, codecs, opacity, geometry.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/TDimension.h"

#include <cmath>

namespace tests::paving {
namespace {

// The tests drive the tool the way a user does: a first press fixes one corner, moves drag the
// opposite one, a second press finishes. While drawing, the rectangle and its two dimensions live
// in TempObjects; a finished rectangle moves on to Objects and the tool is ready again.
class RegionToolTest : public CanvasFixture {
protected:
    // Press, move and press again, as the window passes them on.
    void DrawRectangle(QPoint from, QPoint to)
    {
        // The tool must already be armed or ready, because the first press is what starts the
        // rectangle. The move is needed too: a second press at the starting point would leave it
        // without a size.
        canvas->MouseDown(ButtonLeft, from.x(), from.y());
        canvas->MouseMove(0, to.x(), to.y());
        canvas->MouseDown(ButtonLeft, to.x(), to.y());
    }
};

TEST_F(RegionToolTest, ARectangleFollowsThePointerAndIsNamedWhenFinished)
{
    ArmRectangle();
    canvas->MouseDown(ButtonLeft, 100, 80);
    ASSERT_EQ(canvas->TempObjects.size(), 3u);  // the rectangle, then its two dimensions
    // The pointer goes left of and below the first press, so the corners have to be sorted: left
    // is min(100, 40) = 40 and top is min(80, 200) = 80.
    canvas->MouseMove(0, 40, 200);
    const auto& drawn = static_cast<const TRegion&>(*canvas->TempObjects[0]);
    EXPECT_EQ(drawn.TopLeft, QPoint(40, 80));
    EXPECT_EQ(drawn.BottomRight, QPoint(100, 200));
    const auto& width = static_cast<const TDimension&>(*canvas->TempObjects[1]);
    const auto& height = static_cast<const TDimension&>(*canvas->TempObjects[2]);
    // The width dimension runs along the top edge and the height dimension down the right edge,
    // both from the sorted corners and not from the press and pointer positions.
    EXPECT_EQ(width.FromPoint, QPoint(40, 80));
    EXPECT_EQ(width.ToPoint, QPoint(100, 80));
    EXPECT_EQ(height.FromPoint, QPoint(100, 80));
    EXPECT_EQ(height.ToPoint, QPoint(100, 200));

    canvas->MouseDown(ButtonLeft, 7, 7);  // where the finishing click lands does not matter
    ASSERT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(canvas->Objects[0]->Name, "矩形区域1");
    EXPECT_TRUE(canvas->TempObjects.empty());
    EXPECT_EQ(tool->State, ToolReady);  // ready for the next one
    EXPECT_EQ(host.lines, std::vector<std::string>{"矩形区域1"});
}

TEST_F(RegionToolTest, ShiftMakesASquareOnTheShorterSide)
{
    // All cases start at (100, 100). For (130, 50) the sides are 30 and 50, so the square has side
    // 30 and grows upwards: y runs from 70 to 100. For (80, 30) they are 20 and 70, which gives 80
    // to 100 on both axes. The first press stays a corner in each case.
    const struct {
        QPoint to;
        QPoint topLeft;
        QPoint bottomRight;
    } cases[] = {
        {{130, 50}, {100, 70}, {130, 100}},
        {{50, 130}, {70, 100}, {100, 130}},
        {{140, 140}, {100, 100}, {140, 140}},
        {{80, 30}, {80, 80}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y());
        // No case makes the finishing press, so the scene is set up and the tool armed anew before
        // each one.
        Scene(600, 400, 1.0f);
        // Shift is given in both places that carry it: the canvas's flag and the shift state
        // handed straight to the tool below.
        canvas->ShiftDown = 1;
        ArmRectangle();
        canvas->MouseDown(ButtonLeft, 100, 100);
        tool->MouseMove(ssShift, c.to.x(), c.to.y());
        const auto& drawn = static_cast<const TRegion&>(*canvas->TempObjects[0]);
        EXPECT_EQ(drawn.TopLeft, c.topLeft);
        EXPECT_EQ(drawn.BottomRight, c.bottomRight);
    }
}

TEST_F(RegionToolTest, TheFarCornerFollowsOnlyMovesOfBothItsCoordinates)
{
    ArmRectangle();
    canvas->MouseDown(ButtonLeft, 10, 10);
    canvas->MouseMove(0, 50, 40);
    // The reference is kept across all the moves below, which relies on the tool changing the same
    // preview object in place and not replacing it.
    const auto& drawn = static_cast<const TRegion&>(*canvas->TempObjects[0]);
    // The first two points repeat one coordinate of the current far corner (50, 40). The last two
    // share a coordinate with the first press at (10, 10) and would give a rectangle without width
    // or height. All four leave the corner where it was.
    for (const QPoint ignored : {QPoint(70, 40), QPoint(50, 60), QPoint(10, 90), QPoint(90, 10)}) {
        canvas->MouseMove(0, ignored.x(), ignored.y());
        EXPECT_EQ(drawn.BottomRight, QPoint(50, 40)) << ignored.x() << "," << ignored.y();
    }
    canvas->MouseMove(ssRight, 80, 80);  // nothing while the right button is held
    EXPECT_EQ(drawn.BottomRight, QPoint(50, 40));
    // Both coordinates now differ from the far corner and from the first press, so the move is
    // followed again.
    canvas->MouseMove(0, 70, 60);
    EXPECT_EQ(drawn.BottomRight, QPoint(70, 60));
}

TEST_F(RegionToolTest, AClickWithoutMovingIsDiscardedButItsPreviewStays)
{
    ArmRectangle();
    canvas->MouseDown(ButtonLeft, 10, 10);
    canvas->MouseDown(ButtonLeft, 10, 10);
    EXPECT_TRUE(canvas->Objects.empty());
    EXPECT_EQ(canvas->TempObjects.size(), 3u);
    EXPECT_EQ(tool->State, ToolReady);

    // The tool is still ready after the discarded click, so it needs no new arming, and the
    // finished drawing also clears away the preview that was left over.
    DrawRectangle({20, 20}, {60, 50});
    EXPECT_EQ(canvas->Objects.size(), 1u);
    EXPECT_TRUE(canvas->TempObjects.empty());
}

TEST_F(RegionToolTest, OutlineIsAPixelInsideTheCorners)
{
    const auto region = AddRect(10, 10, 20, 20);
    // Bounds is as wide as the distance between the corners, 20 - 10 = 10, and so covers pixels 10
    // to 19. The path ends at 19, which makes its own rectangle 9 wide.
    EXPECT_EQ(region->Bounds, QRect(10, 10, 10, 10));
    EXPECT_EQ(region->Path.boundingRect(), QRectF(10, 10, 9, 9));
    EXPECT_TRUE(region->HitTest(15, 15));
    EXPECT_FALSE(region->HitTest(21, 15));
    EXPECT_FALSE(region->HitTest(15, 5));
}

TEST_F(RegionToolTest, APickedRectangleIsDraggedAndNudgedByArrowKeys)
{
    const auto region = AddRect(100, 100, 200, 150);
    canvas->MouseDown(ButtonLeft, 120, 120);
    EXPECT_EQ(host.angleBoxFocused, 1);
    // Two moves show that each one adds only its own step: (10, 5) and then (5, 0) make (15, 5),
    // taking the corner from (100, 100) to (115, 105). Measuring both from the press would add 25
    // across.
    canvas->MouseMove(ssLeft, 130, 125);
    canvas->MouseMove(ssLeft, 135, 125);
    EXPECT_EQ(region->TopLeft, QPoint(115, 105));
    canvas->MouseUp(ButtonLeft, 135, 125);
    EXPECT_EQ(canvas->CurrentTool, nullptr);

    // The window passes the last press point with each arrow key.
    region->Selected = 0;
    const struct {
        int dx;
        int dy;
    } keys[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {1, 0}};
    QPoint expected = region->TopLeft;
    for (const auto& key : keys) {
        // The press point stays at (120, 120) for each key. That works because the rectangle, now
        // starting at (115, 105), shifts by no more than a pixel from there and keeps lying under
        // the point.
        canvas->Drag(120, 120, key.dx, key.dy);
        expected += QPoint(key.dx, key.dy);
        EXPECT_EQ(region->TopLeft, expected);
        EXPECT_EQ(region->BottomRight, expected + QPoint(100, 50));
    }
    // Five nudges pick the same rectangle five times, yet it is listed as selected only once.
    EXPECT_EQ(canvas->SelectedObjects, ObjectList{region});
    EXPECT_EQ(host.lines[std::size_t(host.selectedLine)], region->Name);
}

TEST_F(RegionToolTest, ArrowKeysOverEmptySpaceMoveNothing)
{
    const auto region = AddRect(100, 100, 200, 150);
    // The point lies outside the rectangle, so there is nothing to pick, and no tool may stay
    // current afterwards.
    canvas->Drag(300, 300, 1, 0);
    EXPECT_EQ(region->TopLeft, QPoint(100, 100));
    EXPECT_EQ(canvas->CurrentTool, nullptr);
}

TEST_F(RegionToolTest, AProductPlacedAsItsOwnRectangleKeepsItsRealSize)
{
    Scene(1000, 1000, 2.0f);
    canvas->SetMaterialBytes(HalvesPicture(60, 30, Qt::red, Qt::blue));
    canvas->MaterialWidth = 600;
    canvas->MaterialHeight = 300;
    canvas->MaterialAngle = 30;
    canvas->DragPoint = QPoint(100, 100);
    canvas->PlaceDraggedMaterial();
    ASSERT_EQ(canvas->Objects.size(), 1u);
    const auto& placed = static_cast<const TRegion&>(*canvas->Objects[0]);
    // 600 x 300 mm at 2 mm a pixel is 300 x 150 pixels, centred on the drag point (100, 100): 100
    // - 150 = -50 and 100 - 75 = 25. The negative left edge is kept and not moved onto the canvas,
    // and the angle of 30 does not change the corners.
    EXPECT_EQ(placed.TopLeft, QPoint(-50, 25));
    EXPECT_EQ(placed.BottomRight, QPoint(250, 175));
    EXPECT_EQ(placed.FillMode, FillWhole);
    EXPECT_EQ(placed.MaterialAngle, 30);
    EXPECT_EQ(placed.HasPicture, 1);
    // This compares pointers: the rectangle shares the canvas's block of picture bytes and has no
    // copy of its own.
    EXPECT_EQ(placed.PictureBytes, canvas->MaterialBytes);
    EXPECT_EQ(placed.Name, "矩形区域1");
}

TEST(DimensionTest, LabelsAreWholeMillimetresAtTheMidpoint)
{
    // Lengths are cut, not rounded: (0, 0) to (1, 1) is 1.41 pixels or 2.83 mm, labelled "2mm".
    // Midpoints are cut towards zero, so 11.5 becomes 11 and -1.5 becomes -1.
    const struct {
        QPoint from;
        QPoint to;
        float mmPerPixel;
        const char* label;
        QPoint origin;
    } cases[] = {
        {{10, 10}, {13, 14}, 2.0f, "10mm", {11, 12}},
        {{5, 7}, {5, 7}, 2.0f, "0mm", {5, 7}},
        {{0, 0}, {1, 1}, 2.0f, "2mm", {0, 0}},
        {{-3, 0}, {0, 0}, 1.0f, "3mm", {-1, 0}},
        {{0, 0}, {625, 0}, 2.0f, "1250mm", {312, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(::paving::DimensionLabel(c.from, c.to, c.mmPerPixel), c.label);
        EXPECT_EQ(::paving::DimensionLabelOrigin(c.from, c.to), c.origin);
    }
}

TEST_F(RegionToolTest, ADimensionDrawsItsLabelAndNothingWithoutEnds)
{
    Scene(400, 200, 2.0f);
    auto dimension = std::make_shared<TDimension>(*canvas);
    canvas->AddTempObject(dimension);
    canvas->Render();  // no ends: nothing drawn, nothing fails
    EXPECT_EQ(dimension->LabelText, "");
    dimension->FromPoint = QPoint(20, 50);
    dimension->ToPoint = QPoint(180, 50);
    canvas->Render();
    // 180 - 20 = 160 pixels at 2 mm each. The label text is filled in by drawing, which is why it
    // is read after Render.
    EXPECT_EQ(dimension->LabelText, "320mm");
    // Dark text below the line, right of its midpoint.
    int dark = 0;
    // The rows start at 52 to leave out the line itself at y = 50. The check below asks for a
    // number of dark pixels and no exact shape, as glyphs differ between fonts.
    for (int y = 52; y < 70; ++y)
        for (int x = 100; x < 140; ++x)
            dark += qGray(canvas->CanvasBitmap.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

TEST(ObjectCodecTest, PointsAndColoursRoundTrip)
{
    EXPECT_EQ(::paving::PointToText({120, -35}), "120,-35");
    EXPECT_EQ(::paving::PointToText({-5, 0}), "-5,0");
    EXPECT_EQ(::paving::TextToPoint("-5,0"), QPoint(-5, 0));
    EXPECT_EQ(::paving::ColorToText(qRgba(175, 175, 175, 255)), "175,175,175");
    // The text has no place for alpha, so a fully transparent colour writes the same three numbers
    // and comes back opaque, as the next check shows.
    EXPECT_EQ(::paving::ColorToText(qRgba(1, 2, 3, 0)), "1,2,3");
    EXPECT_EQ(::paving::TextToColor("0,128,255"), qRgba(0, 128, 255, 255));
    // Both numbers must be there and nothing may follow them: "1,2x" is refused and not read as
    // 1,2.
    for (const char* bad : {"", "12", "1,", "a,1", "1,2x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(::paving::TextToPoint(bad).has_value());
    }
    for (const char* bad : {"", "12", "1,2", "a,1,2", "1,x,3", "1,2,"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(::paving::TextToColor(bad).has_value());
    }
}

TEST(ObjectAlphaTest, OpaquePixelsTakeTheAlphaAndTransparentOnesStay)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    // The clear pixel guards against setting alpha everywhere: that would turn it into half-opaque
    // black.
    picture.setPixel(3, 1, qRgba(0, 0, 0, 0));
    const QImage filtered = ::paving::ApplyAlpha(picture, 128);
    EXPECT_EQ(filtered.pixel(0, 0), qRgba(10, 20, 30, 128));
    EXPECT_EQ(qAlpha(filtered.pixel(3, 1)), 0);

    // A JPEG has no alpha byte: it is made 32-bit first, then filtered.
    QImage jpeg(3, 3, QImage::Format_RGB888);
    jpeg.fill(QColor(40, 50, 60));
    const QImage filteredJpeg = ::paving::ApplyAlpha(jpeg, 100);
    EXPECT_EQ(qAlpha(filteredJpeg.pixel(1, 1)), 100);
    EXPECT_EQ(qRed(filteredJpeg.pixel(1, 1)), 40);
}

TEST_F(RegionToolTest, APlainColourObjectIsOpaqueAfterACopy)
{
    const auto region = AddRect(0, 0, 10, 10);
    region->Alpha = 100;
    const auto copy = region->Clone();
    EXPECT_EQ(copy->Alpha, 100);
    // The copy keeps Alpha as a value, but its plain colour fill does not use it.
    EXPECT_EQ(qAlpha(copy->FillPicture.pixel(5, 5)), 255);
    EXPECT_EQ(copy->FillPicture.size(), QSize(300, 300));
}

TEST(ToolGeometryTest, DistancesAndTheLineThroughEqualPoints)
{
    EXPECT_DOUBLE_EQ(::paving::PointDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_FLOAT_EQ(*::paving::DistanceToLine({0, 5}, {0, 0}, {10, 0}), 5.0f);
    // Two equal points define no line, so the result is empty and no division by a zero length
    // takes place.
    EXPECT_FALSE(::paving::DistanceToLine({3, 3}, {7, 7}, {7, 7}).has_value());
    // Points on the line: rounding may drive Heron's product below zero, never to NaN.
    for (const QPoint p : {QPoint(3, 3), QPoint(1000, 1000), QPoint(-17, -17), QPoint(123457, 123457)}) {
        const std::optional<float> distance = ::paving::DistanceToLine(p, {0, 0}, {7, 7});
        ASSERT_TRUE(distance.has_value());
        EXPECT_FALSE(std::isnan(*distance));
        // Only the lower bound is checked, since rounding at large coordinates may leave a small
        // positive distance for a point on the line.
        EXPECT_GE(*distance, 0.0f);
    }
}

}  // namespace
}  // namespace tests::paving
