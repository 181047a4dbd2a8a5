// The straightening of a 4,000 × 3,000 photo: the whole picture through a slight trapezoid, in
// slices within the tool's 2,000-pixel limit (six 2,000 × 1,000 cut-outs), beside Qt's smooth
// transform of the same cut-outs. Prints "MP/s".
#include "designer/imagetools/Straighten.h"

#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <benchmark/benchmark.h>

namespace {

using designer::imagetools::Quad;

QImage Photo()
{
    QImage photo(4000, 3000, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = 0xFF000000u | quint32((x * 7) & 0xFF) << 16 | quint32((y * 5) & 0xFF) << 8 | quint32((x ^ y) & 0xFF);
    }
    return photo;
}

void BM_StraightenPhoto(benchmark::State& state)
{
    const QImage photo = Photo();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int sy = 0; sy < 3000; sy += 1000)
            for (int sx = 0; sx < 4000; sx += 2000) {
                const Quad corners = {QPoint(sx + 40, sy), QPoint(sx + 1959, sy + 20), QPoint(sx + 1999, sy + 999),
                                      QPoint(sx, sy + 979)};
                const auto out = designer::imagetools::Straighten(photo, corners);
                benchmark::DoNotOptimize(out);
                pixels += std::int64_t(out->width()) * out->height();
            }
    }
    state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StraightenPhoto)->Unit(benchmark::kMillisecond);

// The peer: Qt's own projective warp of the same cut-outs (QImage::transformed with the
// quadrilateral-to-rectangle mapping, smooth filtering).
void BM_QtSmoothTransform(benchmark::State& state)
{
    const QImage photo = Photo();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int sy = 0; sy < 3000; sy += 1000)
            for (int sx = 0; sx < 4000; sx += 2000) {
                const Quad corners = {QPoint(sx + 40, sy), QPoint(sx + 1959, sy + 20), QPoint(sx + 1999, sy + 999),
                                      QPoint(sx, sy + 979)};
                const QRect box = designer::imagetools::CutOutRect(corners);
                QPolygonF quad;
                for (const QPoint& corner : corners)
                    quad << QPointF(corner - box.topLeft());
                // Four corners: a polygon made from a rectangle repeats its first point.
                const QPolygonF upright({QPointF(0, 0), QPointF(box.width(), 0), QPointF(box.width(), box.height()),
                                         QPointF(0, box.height())});
                QTransform mapping;
                if (!QTransform::quadToQuad(quad, upright, mapping)) {
                    state.SkipWithError("no mapping");
                    return;
                }
                const QImage out = photo.copy(box).transformed(mapping, Qt::SmoothTransformation);
                benchmark::DoNotOptimize(out.constBits());
                pixels += std::int64_t(out.width()) * out.height();
            }
    }
    state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QtSmoothTransform)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
