// Bitmap scaling and JPEG resizing.
#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"

#include <QBuffer>
#include <QPainter>

namespace designer {

namespace {

// Nearest source pixel of each destination pixel, by pixel centres.
void ScaleNearest(QImage& destination, const QImage& source)
{
    // Both images must hold 32 bits a pixel, since the rows are read and written as QRgb.
    const int width = destination.width();
    const int height = destination.height();
    for (int r = 0; r < height; ++r) {
        // The centre of row r, (2r + 1) / 2H of the height, is carried to the source: 4 rows
        // shrunk to 2 take rows 1 and 3. As 2r + 1 stays below 2H, the index never reaches
        // source.height().
        const int y = static_cast<int>((2LL * r + 1) * source.height() / (2LL * height));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(destination.scanLine(r));
        for (int i = 0; i < width; ++i)
            to[i] = from[static_cast<int>((2LL * i + 1) * source.width() / (2LL * width))];
    }
}

}  // namespace

// Blends the four bytes of each pixel on their own, so both images must be 32-bit; ResizeBitmap
// converts its source for this. A null image on either side leaves the destination as it was.
void ScaleBitmapBilinear(QImage& destination, const QImage& source)
{
    if (destination.isNull() || source.isNull())
        return;
    const int W = destination.width();
    const int H = destination.height();
    const int w = source.width();
    const int h = source.height();
    // The interpolation divides by W - 1 and H - 1.
    if (W < 2 || H < 2) {
        ScaleNearest(destination, source);
        return;
    }
    // Corners map to corners. With 3 source and 5 destination columns N is 4, and column 1 gives
    // cx = 2, x = 0, c = 2: halfway between source pixels 0 and 1.
    const long long N = W - 1;
    const long long M = H - 1;
    for (int r = 0; r < H; ++r) {
        const long long ry = static_cast<long long>(h - 1) * r;
        const int y = static_cast<int>(ry / M);
        const long long a = ry % M;
        // On an exact hit the lower row is the same row. The last destination row lands exactly on
        // h - 1, so y + 1 would read past the image there; x1 does the same for columns.
        const int y1 = a == 0 ? y : y + 1;
        const uchar* top = source.constScanLine(y);
        const uchar* bottom = source.constScanLine(y1);
        uchar* out = destination.scanLine(r);
        for (int i = 0; i < W; ++i) {
            const long long cx = static_cast<long long>(w - 1) * i;
            const int x = static_cast<int>(cx / N);
            const long long c = cx % N;
            const int x1 = c == 0 ? x : x + 1;
            for (int byte = 0; byte < 4; ++byte) {
                const long long A = top[x * 4 + byte];
                const long long B = top[x1 * 4 + byte];
                const long long C = bottom[x * 4 + byte];
                const long long D = bottom[x1 * 4 + byte];
                // The four weights add up to N * M, and half of that is added to round to nearest.
                // The products need 64 bits: 4000 by 4000 pixels times 255 is already beyond an
                // int.
                const long long value =
                    ((M - a) * (N - c) * A + (M - a) * c * B + a * (N - c) * C + a * c * D + (N * M) / 2) / (N * M);
                out[i * 4 + byte] = static_cast<uchar>(value);
            }
        }
    }
}

QImage ResizeBitmap(const QImage& source, int width, int height)
{
    const QImage source32 = source.convertToFormat(QImage::Format_ARGB32);
    if (source32.width() == width && source32.height() == height)
        return source32.copy();
    QImage result(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and a null source makes the scaling return at once; the
    // fill makes that result transparent.
    result.fill(0);
    ScaleBitmapBilinear(result, source32);
    return result;
}

// Failures come back in two ways: an unreadable source throws, while a failed encoding or write
// returns 0. The picture is stretched to the given size without keeping its proportions.
int ResizeJpegFile(std::string_view source, std::string_view target, int width, int height)
{
    const auto bytes = platform::fs::ReadFile(source);
    QImage picture;
    if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                        static_cast<int>(bytes->size()), "JPG"))
        throw std::runtime_error("JPEG图像无法读取：" + platform::fs::DisplayPath(source));
    QImage stretched(width, height, QImage::Format_RGB32);
    stretched.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, width, height), picture);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !stretched.save(&buffer, "JPG", 100))
        return 0;
    return platform::fs::WriteFile(target, std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size())))
               ? 1
               : 0;
}

}  // namespace designer
