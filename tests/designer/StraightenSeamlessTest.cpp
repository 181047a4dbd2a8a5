// Straightening a photographed quadrilateral (checkerboard, untouched corners, size limit) and
// seamless tiles (strip widths, clamps, a 1 × 1 source).
#include "designer/imagetools/Straighten.h"
#include "designer/imagetools/Seamless.h"

#include <QPolygonF>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace designer::imagetools {
namespace {

quint32 PixelCode(int x, int y) { return 0xFF000000u | (quint32(x) << 8) | quint32(y); }

QImage NumberedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, PixelCode(x, y));
    return image;
}

constexpr int Board = 160;  // 8 × 8 cells of 20
constexpr int Cell = 20;

bool Dark(double u, double v) { return (int(std::floor(u / Cell)) + int(std::floor(v / Cell))) % 2 == 0; }

TEST(Straighten, CheckerboardTrapezoidBecomesSquares)
{
    const Quad corners = {QPoint(40, 20), QPoint(200, 20), QPoint(230, 180), QPoint(10, 180)};
    QPolygonF trapezoid;
    for (const QPoint& p : corners)
        trapezoid << QPointF(p);
    QTransform toBoard;
    ASSERT_TRUE(QTransform::quadToQuad(trapezoid, QPolygonF(QRectF(0, 0, Board, Board)).mid(0, 4), toBoard));
    QImage photo(240, 200, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QPointF b = toBoard.map(QPointF(x, y));
            const bool inside = b.x() >= 0 && b.y() >= 0 && b.x() < Board && b.y() < Board;
            photo.setPixel(x, y, !inside ? 0xFF808080u : Dark(b.x(), b.y()) ? 0xFF000000u : 0xFFFFFFFFu);
        }

    std::vector<double> reported;
    const auto out = Straighten(photo, corners, [&](double f) { reported.push_back(f); });
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), QSize(221, 161));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

    // Away from the cell edges by more than a pixel of the result, every pixel has its cell's colour.
    const double sx = double(Board) / (out->width() - 1);
    const double sy = double(Board) / (out->height() - 1);
    int checked = 0;
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) {
            const double u = x * sx, v = y * sy;
            const double du = std::fmod(u, Cell), dv = std::fmod(v, Cell);
            if (du < 1.5 * sx || du > Cell - 1.5 * sx || dv < 1.5 * sy || dv > Cell - 1.5 * sy)
                continue;
            const int grey = qGray(out->pixel(x, y));
            ASSERT_EQ(grey < 128, Dark(u, v)) << x << "," << y << " grey " << grey;
            ++checked;
        }
    EXPECT_GT(checked, out->width() * out->height() / 2);
}

TEST(Straighten, UntouchedCornersKeepThePictureAndClampTheExtraEdge)
{
    // The corners of a W × H picture lie on (W, H): the result is one pixel larger each way and
    // its last column and row repeat the picture's edge instead of reading outside it.
    const QImage picture = NumberedPicture(7, 5);
    const auto out = Straighten(picture, {QPoint(0, 0), QPoint(7, 0), QPoint(7, 5), QPoint(0, 5)});
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), QSize(8, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(out->pixel(x, y), PixelCode(std::min(x, 6), std::min(y, 4))) << x << "," << y;
}

TEST(Straighten, RefusesCutOutsOverTwoThousandPixels)
{
    const QImage picture = NumberedPicture(10, 10);
    struct Case {
        int right;
        int bottom;
        bool straightened;
    };
    const Case cases[] = {{1999, 10, true}, {2000, 10, false}, {10, 1999, true}, {10, 2000, false}};
    for (const Case& c : cases) {
        const Quad corners = {QPoint(0, 0), QPoint(c.right, 0), QPoint(c.right, c.bottom), QPoint(0, c.bottom)};
        EXPECT_EQ(Straighten(picture, corners).has_value(), c.straightened) << c.right << "x" << c.bottom;
    }
    // All four corners on one line: nothing to straighten.
    EXPECT_FALSE(Straighten(picture, {QPoint(0, 0), QPoint(5, 5), QPoint(9, 9), QPoint(2, 2)}));
}

// A picture whose every channel of pixel (x, y) is 10·x + y, so blends are easy to predict.
QImage Ramp(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = 10 * x + y;
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

int Value(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

TEST(SeamlessTile, StripsCrossFadeAndCut)
{
    const QImage source = Ramp(10, 6);
    struct Case {
        int x, y;
        QSize size;
        QPoint at;
        int value;
    };
    const Case cases[] = {
        {0, 0, {10, 6}, {3, 2}, 32},             // unchanged
        {1, 0, {9, 6}, {0, 4}, 94},              // column 0 is column W − 1
        {4, 0, {6, 6}, {2, 1}, 51},              // trunc(0.5·21 + 0.5·81)
        {4, 0, {6, 6}, {1, 0}, 55},              // trunc(0.25·10 + 0.75·70)
        {0, 2, {10, 4}, {3, 0}, 34},             // row 0 is row H − 2
        {0, 2, {10, 4}, {3, 1}, 33},             // trunc(0.5·31 + 0.5·35)
        {99, 99, {5, 3}, {0, 0}, 53},            // clamped to X = 5, Y = 3: column 5, row 3
    };
    for (const Case& c : cases) {
        const QImage tile = SeamlessTile(source, c.x, c.y);
        ASSERT_EQ(tile.size(), c.size) << c.x << "," << c.y;
        EXPECT_EQ(Value(tile, c.at.x(), c.at.y()), c.value) << c.x << "," << c.y << " at " << c.at.x() << "," << c.at.y();
    }
    const QImage one = Ramp(1, 1);
    EXPECT_EQ(SeamlessTile(one, 3, 3), one);
}

}  // namespace
}  // namespace designer::imagetools
