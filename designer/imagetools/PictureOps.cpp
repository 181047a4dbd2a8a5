// The image tool's whole-picture operations.
#include "designer/imagetools/PictureOps.h"

#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <new>

namespace designer::imagetools {

namespace {

// Produces changed copies of a picture and leaves the input as it was. The pixel operations first
// convert to 32-bit ARGB, so that a pixel is four bytes, and then fill a new image through
// CopyRect or their own loops. The repeats are assembled from the flips, the staggered tilings
// from whole and partial copies. Resize leaves the scaling to ResizeBitmap, and SaveJpeg encodes
// in memory before it writes. No state is shared, so calls may come in whatever order suits the
// caller.
QImage To32(const QImage& picture) { return picture.convertToFormat(QImage::Format_ARGB32); }

// Copies an equal-sized rectangle between 32-bit pictures, clipped to both.
void CopyRect(QImage& target, QPoint at, const QImage& source, QRect from)
{
    from &= source.rect();
    QRect to(at, from.size());
    // Clipping at the target's right and bottom just shortens the copy. Clipping at its left or
    // top would not move the source start along, so `at` must not be negative; the callers here
    // keep to that.
    to &= target.rect();
    for (int row = 0; row < to.height(); ++row)
        std::memcpy(target.scanLine(to.top() + row) + std::size_t(to.left()) * 4,
                    source.constScanLine(from.top() + row) + std::size_t(from.left()) * 4,
                    std::size_t(to.width()) * 4);
}

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage is uninitialised; 0 makes it fully transparent.
    image.fill(0);
    return image;
}

int RoundHalfUp(float x)
{
    const float floor = std::floor(x);
    return static_cast<int>(x - floor < 0.5f ? floor : std::ceil(x));
}

}  // namespace

std::optional<QImage> Crop(const QImage& picture, const QRect& rect)
{
    // A rect that sticks out is trimmed, so the result can be smaller than asked: 100 columns from
    // x = 80 of a picture 120 wide give 40.
    const QRect inside = rect & picture.rect();
    // The size of rect is tested separately because QRect's intersection also accepts an inverted
    // rectangle and may return a valid one for it.
    if (rect.width() <= 0 || rect.height() <= 0 || inside.isEmpty())
        return std::nullopt;
    QImage result = Blank(inside.width(), inside.height());
    CopyRect(result, {0, 0}, To32(picture), inside);
    return result;
}

QImage FlipLeftRight(const QImage& picture)
{
    const QImage source = To32(picture);
    QImage result = Blank(source.width(), source.height());
    const int w = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(result.scanLine(y));
        // With w = 4, column 0 takes column 3 and column 3 takes column 0.
        for (int x = 0; x < w; ++x)
            out[x] = in[w - 1 - x];
    }
    return result;
}

QImage FlipUpsideDown(const QImage& picture)
{
    const QImage source = To32(picture);
    QImage result = Blank(source.width(), source.height());
    const int h = source.height();
    for (int y = 0; y < h; ++y)
        std::memcpy(result.scanLine(y), source.constScanLine(h - 1 - y), std::size_t(source.width()) * 4);
    return result;
}

QImage RepeatPicture(const QImage& picture, Repeat kind)
{
    const QImage a = To32(picture);
    const int w = a.width();
    const int h = a.height();
    struct Layout {
        bool sideBySide;
        QImage first;
        QImage second;
    };
    const Layout layout = [&]() -> Layout {
        switch (kind) {
        case Repeat::MirrorLeft: return {true, FlipLeftRight(a), a};
        case Repeat::MirrorRight: return {true, a, FlipLeftRight(a)};
        case Repeat::MirrorUp: return {false, FlipUpsideDown(a), a};
        case Repeat::MirrorDown: return {false, a, FlipUpsideDown(a)};
        case Repeat::CopyRight: return {true, a, a};
        case Repeat::CopyDown: return {false, a, a};
        case Repeat::FlippedRight: return {true, a, FlipUpsideDown(a)};
        case Repeat::MirroredDown: return {false, a, FlipLeftRight(a)};
        }
        return {true, a, a};
    }();
    QImage result = layout.sideBySide ? Blank(2 * w, h) : Blank(w, 2 * h);
    // Flips keep the size, so the same rectangle serves for both parts.
    CopyRect(result, {0, 0}, layout.first, a.rect());
    CopyRect(result, layout.sideBySide ? QPoint(w, 0) : QPoint(0, h), layout.second, a.rect());
    return result;
}

QImage StaggerX(const QImage& picture)
{
    const QImage a = To32(picture);
    const int w = a.width();
    const int h = a.height();
    // The three roundings make the lower row close without gaps for odd widths. For w = 5 they are
    // 2, 3 and 7: columns 0-1 come from source columns 3-4, 2-6 hold the whole picture, and 7-9
    // take source columns 0-2.
    const int half = static_cast<int>(static_cast<float>(w) * 0.5f);
    const int halfUp = static_cast<int>(std::ceil(static_cast<float>(w) * 0.5f));
    const int oneAndHalf = static_cast<int>(static_cast<float>(w) * 1.5f);
    QImage result = Blank(2 * w, 2 * h);
    CopyRect(result, {0, 0}, a, a.rect());
    CopyRect(result, {w, 0}, a, a.rect());
    // A QRect made from two points includes both, hence w - 1 and h - 1.
    CopyRect(result, {0, h}, a, QRect(QPoint(halfUp, 0), QPoint(w - 1, h - 1)));
    CopyRect(result, {half, h}, a, a.rect());
    CopyRect(result, {oneAndHalf, h}, a, QRect(0, 0, halfUp, h));
    return result;
}

QImage StaggerY(const QImage& picture)
{
    const QImage a = To32(picture);
    const int w = a.width();
    const int h = a.height();
    // The same split as in StaggerX, along the height: for h = 5 the right column is filled in
    // rows 0-1, 2-6 and 7-9.
    const int half = static_cast<int>(static_cast<float>(h) * 0.5f);
    const int halfUp = static_cast<int>(std::ceil(static_cast<float>(h) * 0.5f));
    const int oneAndHalf = static_cast<int>(static_cast<float>(h) * 1.5f);
    QImage result = Blank(2 * w, 2 * h);
    CopyRect(result, {0, 0}, a, a.rect());
    CopyRect(result, {0, h}, a, a.rect());
    CopyRect(result, {w, 0}, a, QRect(QPoint(0, halfUp), QPoint(w - 1, h - 1)));
    CopyRect(result, {w, half}, a, a.rect());
    CopyRect(result, {w, oneAndHalf}, a, QRect(0, 0, w, halfUp));
    return result;
}

QImage QuarterTurn(const QImage& picture)
{
    const QImage a = To32(picture);
    const int w = a.width();
    const int h = a.height();
    QImage result = Blank(h, w);
    for (int y = 0; y < w; ++y) {
        auto* out = reinterpret_cast<quint32*>(result.scanLine(y));
        // The sides swap, and result pixel (x, y) comes from source column w - 1 - y, row x. For a
        // 3 × 2 picture the result is 2 × 3, and its top-left pixel is the source's top-right one.
        for (int x = 0; x < h; ++x)
            out[x] = reinterpret_cast<const quint32*>(a.constScanLine(x))[w - 1 - y];
    }
    return result;
}

QImage Frame(const QImage& picture, const QColor& colour, int thickness)
{
    // This may still share its pixels with the input; QImage detaches when the painter opens on
    // it, so the input is not drawn on.
    QImage result = To32(picture);
    const qreal w = result.width();
    const qreal h = result.height();
    QPainter painter(&result);
    // The line is centred on the border and its outer half falls off the image, so thickness 3
    // needs a pen 6 wide to show 3 pixels. The miter join keeps the corners square.
    QPen pen(colour, 2.0 * thickness, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({{0, 0}, {w, 0}, {w, h}, {0, h}}));
    return result;
}

std::optional<QImage> Resize(const QImage& picture, int width, int height)
{
    // Checked before the resize, so an oversized request allocates nothing.
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide)
        return std::nullopt;
    try {
        QImage result = ResizeBitmap(picture, width, height);
        // A null image counts as failure just like bad_alloc, since QImage reports a failed
        // allocation that way.
        if (result.isNull())
            return std::nullopt;
        return result;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::string> SizeProblem(int width, int height)
{
    // This refuses only when both sides are below 100: 50 × 200 passes, while 0 × 200 gets past
    // here and is caught by the range test below.
    if (width < 100 && height < 100)
        return "场景图像不能小于100";
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide)
        return "图像的宽度和高度须在1到" + std::to_string(MaxPictureSide) + "像素之间";
    return std::nullopt;
}

// The ratio is width over height and must not be 0. Width 301 at ratio 2 gives 150.5, so 151.
int LinkedHeight(int width, float aspectRatio) { return RoundHalfUp(static_cast<float>(width) / aspectRatio); }

int LinkedWidth(int height, float aspectRatio) { return RoundHalfUp(static_cast<float>(height) * aspectRatio); }

bool SaveJpeg(const QImage& picture, std::string_view systemPath)
{
    if (picture.isNull())
        return false;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The format is named because a buffer has no extension to derive it from. Encoding comes
    // first, so a failure here leaves the target file untouched.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG", 100))
        return false;
    return platform::fs::WriteFile(systemPath, std::string_view(jpeg.constData(), std::size_t(jpeg.size())));
}

}  // namespace designer::imagetools
