// Fitting and area-coverage scaling of preview pictures.
#include "lib3d/dialogs/PictureFitting.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lib3d {

namespace {

// One axis: for each target pixel the source pixels under it and the share of the target
// pixel each covers.
struct Cover {
    int source;
    double weight;
};

std::vector<std::vector<Cover>> CoverTable(int from, int to)
{
    std::vector<std::vector<Cover>> table(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(to) / from;
    for (int d = 0; d < to; ++d) {
        const double begin = d / scale;
        const double end = (d + 1) / scale;
        for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
            const double weight = (std::min<double>(end, s + 1) - std::max<double>(begin, s)) * scale;
            if (weight > 0.0001)
                table[static_cast<std::size_t>(d)].push_back({s, weight});
        }
    }
    return table;
}

}  // namespace

QRect FitRectKeepAspect(const QRect& bounds, int pictureWidth, int pictureHeight)
{
    const int w = bounds.width();
    const int h = bounds.height();
    if (pictureWidth <= 0 || pictureHeight <= 0 || w <= 0 || h <= 0)
        return bounds;
    const double aspect = static_cast<double>(pictureWidth) / pictureHeight;
    const double boundsAspect = static_cast<double>(w) / h;
    if (aspect > boundsAspect) {
        const int fitted = static_cast<int>(w / aspect);
        const int top = (h - fitted) / 2;
        return QRect(0, top, w, fitted);
    }
    if (aspect < boundsAspect) {
        const int fitted = static_cast<int>(aspect * h);
        const int left = (w - fitted) / 2;
        return QRect(left, 0, fitted, h);
    }
    return bounds;
}

std::optional<QImage> ScaleBitmap(const QImage& picture, int width, int height)
{
    width = static_cast<std::uint16_t>(width);
    height = static_cast<std::uint16_t>(height);
    const int sw = picture.width();
    const int sh = picture.height();
    if (picture.isNull() || width == 0 || height == 0)
        return std::nullopt;
    if ((width < sw && height > sh) || (width > sw && height < sh))
        return std::nullopt;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const auto columns = CoverTable(sw, width);
    const auto rows = CoverTable(sh, height);
    // Across first, into exact sums; then down, truncated once at the end.
    std::vector<double> across(static_cast<std::size_t>(sh) * static_cast<std::size_t>(width) * 3, 0.0);
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            double* sum = &across[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
            for (const Cover& c : columns[static_cast<std::size_t>(x)]) {
                sum[0] += qRed(line[c.source]) * c.weight;
                sum[1] += qGreen(line[c.source]) * c.weight;
                sum[2] += qBlue(line[c.source]) * c.weight;
            }
        }
    }
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            for (const Cover& c : rows[static_cast<std::size_t>(y)]) {
                const double* sum = &across[(static_cast<std::size_t>(c.source) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
                r += sum[0] * c.weight;
                g += sum[1] * c.weight;
                b += sum[2] * c.weight;
            }
            const auto channel = [](double v) { return std::clamp(static_cast<int>(v + 1e-9), 0, 255); };
            line[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    return result;
}

}  // namespace lib3d
