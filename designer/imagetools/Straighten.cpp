// Projective straightening by inverse mapping: each result pixel is mapped back into the
// picture, so every result pixel is written.
#include "designer/imagetools/Straighten.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace designer::imagetools {

namespace {

// Bilinear sample of a 32-bit picture, the position clamped to the picture.
quint32 Sample(const QImage& source, double x, double y)
{
    const int w = source.width();
    const int h = source.height();
    x = std::clamp(x, 0.0, double(w - 1));
    y = std::clamp(y, 0.0, double(h - 1));
    // Positions in 1/256 steps, rounded, so that a mapping that lands a hair before a pixel
    // still takes that pixel whole.
    const long vx = std::lround(x * 256.0);
    const long vy = std::lround(y * 256.0);
    // The upper bits give the pixel, the low eight the fraction: 2.5 becomes 640, so x0 = 2 and fx
    // = 128.
    const int x0 = static_cast<int>(vx >> 8);
    const int y0 = static_cast<int>(vy >> 8);
    const int fx = static_cast<int>(vx & 255);
    const int fy = static_cast<int>(vy & 255);
    // In the last column or row there is no next pixel, so the same one is read twice instead of
    // reading past the image.
    const int x1 = std::min(x0 + 1, w - 1);
    const int y1 = std::min(y0 + 1, h - 1);
    const auto* top = reinterpret_cast<const quint32*>(source.constScanLine(y0));
    const auto* bottom = reinterpret_cast<const quint32*>(source.constScanLine(y1));
    const quint32 a = top[x0], b = top[x1], c = bottom[x0], d = bottom[x1];
    quint32 out = 0;
    // All four channels, alpha included, are mixed alike.
    for (int shift = 0; shift < 32; shift += 8) {
        const int pa = int((a >> shift) & 0xFF), pb = int((b >> shift) & 0xFF);
        const int pc = int((c >> shift) & 0xFF), pd = int((d >> shift) & 0xFF);
        const int upper = pa * (256 - fx) + pb * fx;
        const int lower = pc * (256 - fx) + pd * fx;
        // The weights of the four pixels add up to 65536, so the shift by 16 divides them out, and
        // 32768 rounds to nearest. The value cannot exceed 255 and so never spills into the next
        // channel.
        const int value = (upper * (256 - fy) + lower * fy + 32768) >> 16;
        out |= quint32(value) << shift;
    }
    return out;
}

}  // namespace

QRect CutOutRect(const Quad& corners)
{
    int minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPoint& p : corners) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // Both points are included: x from 10 to 20 gives a width of 11.
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

std::optional<QImage> Straighten(const QImage& picture, const Quad& corners,
                                 const std::function<void(double)>& progress)
{
    const QRect box = CutOutRect(corners);
    const int w = box.width();
    const int h = box.height();
    // With a side of 1 the target below would collapse to a line, so 2 is the least.
    if (picture.isNull() || w > MaxStraightenSide || h > MaxStraightenSide || w < 2 || h < 2)
        return std::nullopt;
    // The points follow the order of Quad. Using w - 1 and h - 1 puts the result's corner pixels
    // exactly on the given corners.
    const QPolygonF target({QPointF(0, 0), QPointF(w - 1, 0), QPointF(w - 1, h - 1), QPointF(0, h - 1)});
    QPolygonF quad;
    for (const QPoint& p : corners)
        quad << QPointF(p);
    QTransform map;
    // The map leads from result to picture, so the loop needs no inverse. It fails for corners
    // that allow no such mapping.
    if (!QTransform::quadToQuad(target, quad, map))
        return std::nullopt;

    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(w, h, QImage::Format_ARGB32);
    // Reports come roughly once per hundredth: every 2 rows for h = 250, every row below 200.
    const int reportEvery = std::max(1, h / 100);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<quint32*>(result.scanLine(y));
        // Homogeneous coordinates step linearly along the row.
        double sx = map.m21() * y + map.dx();
        double sy = map.m22() * y + map.dy();
        double sw = map.m23() * y + map.m33();
        for (int x = 0; x < w; ++x) {
            // Dividing by sw, which changes along the row, gives the perspective. A zero sw
            // samples the origin instead of dividing by zero.
            const double inv = sw != 0 ? 1.0 / sw : 0.0;
            out[x] = Sample(source, sx * inv, sy * inv);
            // Must follow the sampling, since the start values belong to x = 0.
            sx += map.m11();
            sy += map.m12();
            sw += map.m13();
        }
        // The second test makes sure the last row reports 1.0 even when h is not a multiple of the
        // step.
        if (progress && ((y + 1) % reportEvery == 0 || y + 1 == h))
            progress(double(y + 1) / h);
    }
    return result;
}

}  // namespace designer::imagetools
