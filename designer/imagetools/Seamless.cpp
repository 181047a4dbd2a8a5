// Seamless tiles by cross-fading the edge strips.
#include "designer/imagetools/Seamless.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>

namespace designer::imagetools {

namespace {

// Cross-fades opposite edges of a picture so that it can be repeated without a visible seam.
// SeamlessTile limits the strip sizes, blends the columns, passes that result on to the row blend
// and cuts off the far strips; FillTiled paints a tile over an area. The blends work on three-byte
// pixels and read from a separate source image.
uchar Blend(float weight, uchar own, uchar far)
{
    return static_cast<uchar>(weight * float(own) + (1.0f - weight) * float(far));
}

}  // namespace

QImage SeamBlendX(const QImage& picture, int strip)
{
    // The far strip is read from the unchanged input, also when the strips overlap.
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QImage result = source.copy();
    const int w = result.width();
    // A strip wider than the picture would make the far column negative; such a strip, or none,
    // returns the plain 24-bit copy.
    if (strip <= 0 || strip > w)
        return result;
    for (int y = 0; y < result.height(); ++y) {
        uchar* row = result.scanLine(y);
        const uchar* in = source.constScanLine(y);
        for (int x = 0; x < strip; ++x) {
            // Column 0 has weight 0 and is wholly the far strip's. With w = 100 and strip 4 it
            // equals column 96, the natural successor of column 95, the last one SeamlessTile
            // keeps.
            const float weight = float(x) / float(strip);
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = Blend(weight, in[x * 3 + c], in[(x + w - strip) * 3 + c]);
        }
    }
    return result;
}

QImage SeamBlendY(const QImage& picture, int strip)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QImage result = source.copy();
    const int h = result.height();
    if (strip <= 0 || strip > h)
        return result;
    // Counts colour bytes only, leaving out the padding at the row's end.
    const int bytes = result.width() * 3;
    for (int y = 0; y < strip; ++y) {
        const float weight = float(y) / float(strip);
        uchar* row = result.scanLine(y);
        const uchar* own = source.constScanLine(y);
        const uchar* far = source.constScanLine(y + h - strip);
        for (int i = 0; i < bytes; ++i)
            row[i] = Blend(weight, own[i], far[i]);
    }
    return result;
}

QImage SeamlessTile(const QImage& picture, int x, int y)
{
    // Half the side is the limit at which near and far strips do not yet overlap.
    x = std::clamp(x, 0, picture.width() / 2);
    y = std::clamp(y, 0, picture.height() / 2);
    // A 100 × 80 picture with x = 10 and y = 8 becomes 90 × 72.
    return SeamBlendY(SeamBlendX(picture, x), y).copy(0, 0, picture.width() - x, picture.height() - y);
}

QImage FillTiled(const QImage& tile, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    if (tile.isNull())
        return out;
    QPainter painter(&out);
    painter.fillRect(out.rect(), QBrush(tile));
    return out;
}

}  // namespace designer::imagetools
