// Time per point of the triangulation entries on outlines of 10 to 5000 points: a star with
// star-shaped holes (its tips on one circle, the hardest case for the circle test) and a plain
// star. Prints "time/point" beside the time per call, then mapbox earcut's time on the same
// polygons (earcut_times.py, Debian python3-mapbox-earcut) as a yardstick.
//
// Each case takes its polygon turned to kTurns angles in turn: the program triangulates a face
// once, and one polygon repeated lets the branch predictor learn every test's outcome, which
// makes the small cases look several times faster than they are.
#include "lib3d/scene/geometry/Triangulate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using lib3d::Outline2d;
using lib3d::Point2d;

constexpr int kPointCounts[] = {10, 50, 100, 500, 1000, 2000, 5000};
constexpr int kTurns = 16;

// A star turned by `turn` radians about the origin.
Outline2d Star(int points, double outer, double inner, double turn, Point2d centre = {0, 0})
{
    const Point2d turned{centre.x * std::cos(turn) - centre.y * std::sin(turn),
                         centre.x * std::sin(turn) + centre.y * std::cos(turn)};
    centre = turned;
    Outline2d star;
    star.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double angle = turn - 2.0 * std::numbers::pi * i / points;
        const double r = i % 2 ? inner : outer;
        star.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return star;
}

struct WithHoles {
    Outline2d outline;
    std::vector<Outline2d> holes;
};

// About `total` points: four holes of a sixteenth each and the rest on the outline; below 40
// points one hole of three in the middle. The holes lie well inside the outline.
WithHoles PolygonWithHolesOf(int total, double turn)
{
    WithHoles polygon;
    if (total < 40) {
        polygon.holes.push_back(Star(3, 1500, 1500, turn));
        polygon.outline = Star(total - 3, 10000, 9000, turn);
        return polygon;
    }
    const int holePoints = total / 16;
    for (const Point2d centre : {Point2d{-3000, -3000}, Point2d{3000, -3000}, Point2d{-3000, 3000}, Point2d{3000, 3000}})
        polygon.holes.push_back(Star(holePoints, 1500, 1200, turn, centre));
    polygon.outline = Star(total - 4 * holePoints, 10000, 9000, turn);
    return polygon;
}

Outline2d PlainPolygonOf(int total, double turn)
{
    return Star(total, 10000, 7000, turn);
}

// The angle of turn `index`: a few degrees apart, none a symmetry of the stars.
double TurnAngle(int index)
{
    return 0.05 * index;
}

void ReportPerPoint(benchmark::State& state, std::size_t points)
{
    state.counters["points"] = static_cast<double>(points);
    state.counters["time/point"] = benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PolygonWithHoles(benchmark::State& state)
{
    std::vector<WithHoles> turns;
    for (int turn = 0; turn < kTurns; ++turn)
        turns.push_back(PolygonWithHolesOf(static_cast<int>(state.range(0)), TurnAngle(turn)));
    std::size_t points = turns.front().outline.size();
    for (const Outline2d& hole : turns.front().holes)
        points += hole.size();

    lib3d::DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<lib3d::Triangle> triangles;
    std::size_t next = 0;
    for (auto _ : state) {
        const WithHoles& polygon = turns[next++ % turns.size()];
        if (!lib3d::TriangulatePolygonWithHoles(triangulator, polygon.outline, polygon.holes, vertices, triangles))
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.size());
    ReportPerPoint(state, points);
}

void Polygon(benchmark::State& state)
{
    std::vector<Outline2d> turns;
    for (int turn = 0; turn < kTurns; ++turn)
        turns.push_back(PlainPolygonOf(static_cast<int>(state.range(0)), TurnAngle(turn)));
    lib3d::DelaunayTriangulator triangulator;
    std::vector<lib3d::Triangle> triangles;
    std::size_t next = 0;
    for (auto _ : state) {
        if (!lib3d::TriangulatePolygon(triangulator, turns[next++ % turns.size()], triangles))
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.size());
    ReportPerPoint(state, turns.front().size());
}

void PointCounts(benchmark::internal::Benchmark* benchmark)
{
    for (const int points : kPointCounts)
        benchmark->Arg(points);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PolygonWithHoles)->Apply(PointCounts);
BENCHMARK(Polygon)->Apply(PointCounts);

void WriteRing(std::ofstream& file, const Outline2d& ring)
{
    for (const Point2d& p : ring)
        file << ' ' << p.x << ' ' << p.y;
}

// The same polygons as text for earcut_times.py, a line per turn: "name: x y x y ... | hole ...".
std::filesystem::path WritePolygons()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quva-bench-polygons.txt";
    std::ofstream file(path);
    file.precision(17);
    for (const int total : kPointCounts) {
        for (int turn = 0; turn < kTurns; ++turn) {
            const WithHoles polygon = PolygonWithHolesOf(total, TurnAngle(turn));
            file << "PolygonWithHoles/" << total << ':';
            WriteRing(file, polygon.outline);
            for (const Outline2d& hole : polygon.holes) {
                file << " |";
                WriteRing(file, hole);
            }
            file << '\n';
        }
        for (int turn = 0; turn < kTurns; ++turn) {
            file << "Polygon/" << total << ':';
            WriteRing(file, PlainPolygonOf(total, TurnAngle(turn)));
            file << '\n';
        }
    }
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::filesystem::path polygons = WritePolygons();
    std::fflush(stdout);
    // Fixed texts only: the script's path comes from the build, the file's from this program.
    const std::string command = "/usr/bin/python3 '" QUVA_EARCUT_SCRIPT "' '" + polygons.string() + "'";
    const int status = std::system(command.c_str());
    std::filesystem::remove(polygons);
    return status == 0 ? 0 : 1;
}
