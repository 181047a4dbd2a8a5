// Time per point of the triangulation entries on outlines of 10 to 5000 points: a star with
// four star-shaped holes (its tips on one circle, the hardest case for the circle test) and a
// plain star. Prints "time/point" beside the time per call.
#include "lib3d/scene/geometry/Triangulate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using lib3d::Outline2d;
using lib3d::Point2d;

Outline2d Star(int points, double outer, double inner, Point2d centre = {0, 0})
{
    Outline2d star;
    star.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double angle = -2.0 * std::numbers::pi * i / points;
        const double r = i % 2 ? inner : outer;
        star.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return star;
}

void ReportPerPoint(benchmark::State& state, std::size_t points)
{
    state.counters["points"] = static_cast<double>(points);
    state.counters["time/point"] = benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PolygonWithHoles(benchmark::State& state)
{
    const int total = static_cast<int>(state.range(0));
    // Three quarters on the outline, the rest shared by four holes (at least three points each).
    const int holePoints = std::max(3, total / 16);
    const Outline2d outline = Star(std::max(3, total - 4 * holePoints), 10000, 9000);
    std::vector<Outline2d> holes;
    for (const Point2d centre : {Point2d{-3000, -3000}, Point2d{3000, -3000}, Point2d{-3000, 3000}, Point2d{3000, 3000}})
        holes.push_back(Star(holePoints, 1500, 1200, centre));
    std::size_t points = outline.size();
    for (const Outline2d& hole : holes)
        points += hole.size();

    lib3d::DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<lib3d::Triangle> triangles;
    for (auto _ : state) {
        if (!lib3d::TriangulatePolygonWithHoles(triangulator, outline, holes, vertices, triangles))
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(triangles.data());
    }
    ReportPerPoint(state, points);
}

void Polygon(benchmark::State& state)
{
    const Outline2d outline = Star(static_cast<int>(state.range(0)), 10000, 7000);
    lib3d::DelaunayTriangulator triangulator;
    std::vector<lib3d::Triangle> triangles;
    for (auto _ : state) {
        if (!lib3d::TriangulatePolygon(triangulator, outline, triangles))
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(triangles.data());
    }
    ReportPerPoint(state, outline.size());
}

void PointCounts(benchmark::internal::Benchmark* benchmark)
{
    for (const int points : {10, 50, 100, 500, 1000, 2000, 5000})
        benchmark->Arg(points);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PolygonWithHoles)->Apply(PointCounts);
BENCHMARK(Polygon)->Apply(PointCounts);

}  // namespace

BENCHMARK_MAIN();
