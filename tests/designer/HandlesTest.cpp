// The image tool's handle geometry (perspective drags, free rotation, selection handles), the
// rotation preview, the tool's rounding and the tiled fill of the seamless tool.
#include "designer/imagetools/Handles.h"
#include "designer/imagetools/Seamless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace designer::imagetools {
namespace {

TEST(Handles, PlacedOnARectangleCentredOnCornersAndEdgeMiddles)
{
    const Handles h = HandlesOnCorners(QRect(QPoint(10, 20), QPoint(111, 71)));
    EXPECT_EQ(h[0], QPoint(4, 14));
    EXPECT_EQ(h[2], QPoint(105, 65));
    EXPECT_EQ(h[4], QPoint(54, 14));   // top middle: mean of the corner handles
    EXPECT_EQ(h[6], QPoint(4, 39));    // left middle
    EXPECT_EQ(HandleCentre(h[7]), QPoint(111, 45));
    const Handles s = HandlesOnSelection(QRect(QPoint(10, 20), QPoint(111, 71)));
    EXPECT_EQ(HandleCentre(s[5]), QPoint(60, 71));
    EXPECT_EQ(HandleCentre(s[7]), QPoint(111, 45));
}

TEST(Handles, PerspectiveDragsMoveCornersFreelyAndMiddlesWithTheirEdge)
{
    Handles h = HandlesOnCorners(QRect(QPoint(0, 0), QPoint(200, 100)));
    // A corner: its two middles follow as means.
    DragPerspective(h, 1, QPoint(20, 10), false);
    EXPECT_EQ(h[1], QPoint(214, 4));
    EXPECT_EQ(h[4], QPoint(104, -1));
    EXPECT_EQ(h[7], QPoint(204, 49));

    // The top middle with Shift moves up only: the top edge keeps its slant and length
    // (within the truncation of its ends).
    const QPoint start = h[0], end = h[1];
    DragPerspective(h, 4, QPoint(30, -20), true);
    EXPECT_EQ(h[4], QPoint(104, -21));
    EXPECT_NEAR(h[0].y(), start.y() - 20, 1);
    EXPECT_NEAR(h[1].y() - h[0].y(), end.y() - start.y(), 1);
    EXPECT_NEAR(h[1].x() - h[0].x(), end.x() - start.x(), 1);
    // The side middles follow their corners.
    EXPECT_EQ(h[6], QPoint((h[3].x() + h[0].x()) / 2, (h[3].y() + h[0].y()) / 2));
    EXPECT_EQ(h[7], QPoint((h[1].x() + h[2].x()) / 2, (h[1].y() + h[2].y()) / 2));

    // Without Shift a middle moves freely, its edge with it.
    const QPoint left = h[6], leftCorner = h[0];
    DragPerspective(h, 6, QPoint(10, 5), false);
    EXPECT_EQ(h[6], left + QPoint(10, 5));
    EXPECT_NEAR(h[0].x(), leftCorner.x() + 10, 1);
    EXPECT_EQ(h[4], QPoint((h[0].x() + h[1].x()) / 2, (h[0].y() + h[1].y()) / 2));
}

TEST(Handles, FreeRotationAngleAndCorners)
{
    // node2 dragged straight down by as much as it lies right of node1: 45 degrees.
    const float angle = RotationAngle(1, QPoint(100, 100), QSize(100, 60));
    EXPECT_NEAR(angle * 180 * 0.31831015504887655, 45.00004, 1e-5);
    EXPECT_NEAR(RotationAngle(3, QPoint(0, 60), QSize(100, 60)), 1.5707963 - 1.570795, 1e-6);
    EXPECT_NEAR(RotationAngle(2, QPoint(100, 60), QSize(100, 60)), 0, 1e-6);

    // The corners sit W and H picture pixels from node1, whatever the view scale.
    Handles h{};
    h[0] = QPoint(10, 10);
    PlaceRotatedCorners(h, QSize(100, 60), 0.0f);
    EXPECT_EQ(h[1], QPoint(110, 10));
    EXPECT_EQ(h[3], QPoint(10, 70));
    EXPECT_NEAR(h[2].x(), 110, 1);
    EXPECT_NEAR(h[2].y(), 70, 1);
    PlaceRotatedCorners(h, QSize(100, 60), float(M_PI / 2));
    EXPECT_NEAR(h[1].x(), 10, 1);
    EXPECT_EQ(h[1].y(), 110);
    EXPECT_EQ(h[3].x(), -50);
}

TEST(Handles, RotationPreviewTurnsAboutTheOriginOnWhite)
{
    QImage saved(40, 20, QImage::Format_ARGB32);
    saved.fill(qRgb(200, 0, 0));
    EXPECT_EQ(RotatePreview(saved, 0.0f), saved);
    const QImage turned = RotatePreview(saved, float(M_PI / 4));
    EXPECT_EQ(turned.size(), saved.size());
    EXPECT_EQ(turned.pixel(39, 0), qRgb(255, 255, 255));  // turned away from the top right
    EXPECT_EQ(turned.pixel(2, 10), qRgb(200, 0, 0));      // below the origin
}

TEST(Handles, SelectionHandlesKeepToTheirAxis)
{
    const QRect selection(QPoint(10, 10), QPoint(110, 60));
    const Handles h = HandlesOnSelection(selection);
    EXPECT_EQ(DragSelection(h, 7, QPoint(20, 30), selection), QRect(QPoint(10, 10), QPoint(130, 60)));
    EXPECT_EQ(DragSelection(h, 4, QPoint(20, -4), selection), QRect(QPoint(10, 6), QPoint(110, 60)));
    EXPECT_EQ(DragSelection(h, 0, QPoint(2, 3), selection), QRect(QPoint(12, 13), QPoint(110, 60)));
}

TEST(Handles, RoundingHalfUp)
{
    const std::pair<float, int> cases[] = {{2.49f, 2}, {2.5f, 3}, {-0.5f, 0}, {-0.51f, -1}, {7.0f, 7}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfUp(value), rounded) << value;
}

TEST(Seamless, FillTiledRepeatsFromTheOrigin)
{
    QImage tile(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(x * 80, y * 80, 5));
    const QImage filled = FillTiled(tile, QSize(8, 5));
    ASSERT_EQ(filled.size(), QSize(8, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(filled.pixel(x, y), tile.pixel(x % 3, y % 2)) << x << "," << y;
}

}  // namespace
}  // namespace designer::imagetools
