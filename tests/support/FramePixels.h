// Pixel checks on frames grabbed from the X server, and the cube the view tests load.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace tests::support {

// The colour the scene view clears to.
inline constexpr QRgb ViewBackground = qRgb(0x1A, 0x33, 0x4A);

// A cube of 20 scene units standing on the origin, as a Wavefront file.
inline constexpr const char* CubeObj =
    "v -10 0 -10\nv 10 0 -10\nv 10 20 -10\nv -10 20 -10\n"
    "v -10 0 10\nv 10 0 10\nv 10 20 10\nv -10 20 10\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 5 8 4\nf 2 3 7 6\nf 4 8 7 3\nf 1 2 6 5\n";

inline bool NearColour(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The mean colour of the pixels up to `radius` around the centre (5 x 5 by default): a region's
// colour, whatever its edges' smoothing or a picture's compression does to single pixels.
inline QColor MeanColour(const QImage& image, QPoint centre, int radius = 2)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    return QColor(r / n, g / n, b / n);
}

// The share of the picture's pixels near the colour; 1 for no picture.
inline double ShareNear(const QImage& picture, QRgb colour, int tolerance = 8)
{
    if (picture.isNull())
        return 1.0;
    long near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            near += NearColour(picture.pixel(x, y), colour, tolerance) ? 1 : 0;
    }
    return static_cast<double>(near) / (static_cast<double>(picture.width()) * picture.height());
}

// The share of the area's pixels inside the picture for which the test holds.
template <class Test>
double ShareOfPixels(const QImage& picture, const QRect& area, Test test)
{
    long matching = 0;
    long all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            matching += test(picture.pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(matching) / static_cast<double>(all) : 0.0;
}

// The share of the area's pixels darker than `below`: text and frames on a dialog's light ground.
inline double DarkShare(const QImage& picture, const QRect& area, int below = 160)
{
    return ShareOfPixels(picture, area, [below](QRgb pixel) { return qGray(pixel) < below; });
}

// The cells of a columns x rows grid over two frames of one size whose mean colours differ by
// more than `threshold` (the sum over the three channels).
inline int DifferingCells(const QImage& a, const QImage& b, int columns = 8, int rows = 6, int threshold = 24)
{
    const auto mean = [](const QImage& frame, const QRect& cell) {
        long sum[3] = {0, 0, 0};
        long n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = frame.pixel(x, y);
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
                ++n;
            }
        }
        return n ? qRgb(static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)) : 0;
    };
    int differing = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect cell(QPoint(column * a.width() / columns, row * a.height() / rows),
                             QPoint((column + 1) * a.width() / columns - 1, (row + 1) * a.height() / rows - 1));
            const QRgb first = mean(a, cell);
            const QRgb second = mean(b, cell);
            differing += std::abs(qRed(first) - qRed(second)) + std::abs(qGreen(first) - qGreen(second))
                                 + std::abs(qBlue(first) - qBlue(second))
                             > threshold
                             ? 1
                             : 0;
        }
    }
    return differing;
}

// Whether two pixels differ clearly (the sum over the three channels above `threshold`).
inline bool ClearlyDiffers(QRgb a, QRgb b, int threshold = 60)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > threshold;
}

// The box of the pixels that differ clearly between two frames of one size; empty when none do.
inline QRect ChangedBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (ClearlyDiffers(a.pixel(x, y), b.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The share of the pixels inside the box (or outside it) that differ clearly between two frames.
inline double ChangedShareAround(const QImage& a, const QImage& b, const QRect& box, bool inside)
{
    long changed = 0;
    long all = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (box.contains(x, y) != inside)
                continue;
            changed += ClearlyDiffers(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(changed) / static_cast<double>(all) : 0.0;
}

}  // namespace tests::support
