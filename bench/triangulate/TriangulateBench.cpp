// Time per point of the triangulation entries on outlines of 10 to 5000 points: a star with
// star-shaped holes (its tips on one circle, the hardest case for the circle test) and a plain
// star. Prints "time/point" beside the time per call, and after each case mapbox earcut's time
// on the same polygons (earcut_times.py, Debian python3-mapbox-earcut) as a yardstick, with the
// ratio of the two. Each case and its yardstick take turns, kRounds times, and the ratio is of
// the fastest of each: a shared machine's speed drifts over the minutes a run takes, and the
// fastest round is the one least slowed by others.
//
// The polygons with holes are also triangulated by CGAL's constrained Delaunay triangulation
// (Debian libcgal-dev, exact predicates and inexact constructions, all rings inserted in one
// batch call, which sorts the points spatially first; the faces inside the outline and out of
// the holes found by nesting depth, as ours finds them), taking turns with ours in
// the same rounds; the ratio to CGAL is printed beside earcut's. Without CGAL the row is left
// out.
//
// Each case takes its polygon turned to kTurns angles in turn: the program triangulates a face
// once, and one polygon repeated lets the branch predictor learn every test's outcome, which
// makes the small cases look several times faster than they are.
#include "lib3d/scene/geometry/Triangulate.h"

#include <benchmark/benchmark.h>

#ifdef QUVA_BENCH_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <deque>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using lib3d::Outline2d;
using lib3d::Point2d;

constexpr int kPointCounts[] = {10, 50, 100, 500, 1000, 2000, 5000};
constexpr int kTurns = 16;
constexpr int kRounds = 3;
#ifdef QUVA_BENCH_CGAL
constexpr bool kCgal = true;
#else
constexpr bool kCgal = false;
#endif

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

#ifdef QUVA_BENCH_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
struct FaceDepth {
    int nesting = -1;  // regions crossed from the outside; odd is inside the polygon
};
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<
    Kernel, CGAL::Triangulation_data_structure_2<
                CGAL::Triangulation_vertex_base_2<Kernel>,
                CGAL::Constrained_triangulation_face_base_2<
                    Kernel, CGAL::Triangulation_face_base_with_info_2<FaceDepth, Kernel>>>>;

// Floods the region of `start` up to constrained edges with `level`, queueing those edges.
void MarkRegion(const Cdt& cdt, Cdt::Face_handle start, int level, std::deque<Cdt::Edge>& border)
{
    if (start->info().nesting != -1)
        return;
    start->info().nesting = level;
    std::vector<Cdt::Face_handle> stack{start};
    while (!stack.empty()) {
        const Cdt::Face_handle face = stack.back();
        stack.pop_back();
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle next = face->neighbor(i);
            if (next->info().nesting != -1)
                continue;
            if (cdt.is_constrained(Cdt::Edge(face, i))) {
                border.emplace_back(face, i);
            } else {
                next->info().nesting = level;
                stack.push_back(next);
            }
        }
    }
}

// The faces inside the outline and out of the holes.
std::size_t InsideFaces(const Cdt& cdt)
{
    for (const Cdt::Face_handle face : cdt.all_face_handles())
        face->info().nesting = -1;
    std::deque<Cdt::Edge> border;
    MarkRegion(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge edge = border.front();
        border.pop_front();
        MarkRegion(cdt, edge.first->neighbor(edge.second), edge.first->info().nesting + 1, border);
    }
    std::size_t inside = 0;
    for (const Cdt::Face_handle face : cdt.finite_face_handles())
        inside += face->info().nesting % 2 == 1 ? 1 : 0;
    return inside;
}

std::vector<Kernel::Point_2> CgalRing(const Outline2d& ring)
{
    std::vector<Kernel::Point_2> points;
    points.reserve(ring.size());
    for (const Point2d& p : ring)
        points.emplace_back(p.x, p.y);
    return points;
}

// Every ring's points and its closed chain of edges, as index pairs into the points: CGAL's
// batch insertion takes them at once and sorts the points spatially first, its fast way.
struct CgalRings {
    std::vector<Kernel::Point_2> points;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
};

void AddCgalRing(CgalRings& rings, const Outline2d& ring)
{
    const std::size_t first = rings.points.size();
    for (const Kernel::Point_2& p : CgalRing(ring))
        rings.points.push_back(p);
    for (std::size_t i = 0; i < ring.size(); ++i)
        rings.edges.emplace_back(first + i, first + (i + 1) % ring.size());
}

void CgalPolygonWithHoles(benchmark::State& state)
{
    std::vector<CgalRings> turns;
    for (int turn = 0; turn < kTurns; ++turn) {
        const WithHoles polygon = PolygonWithHolesOf(static_cast<int>(state.range(0)), TurnAngle(turn));
        CgalRings rings;
        AddCgalRing(rings, polygon.outline);
        for (const Outline2d& hole : polygon.holes)
            AddCgalRing(rings, hole);
        turns.push_back(std::move(rings));
    }
    const std::size_t points = turns.front().points.size();
    std::size_t next = 0;
    std::size_t inside = 0;
    for (auto _ : state) {
        Cdt cdt;
        const CgalRings& rings = turns[next++ % turns.size()];
        cdt.insert_constraints(rings.points.begin(), rings.points.end(), rings.edges.begin(), rings.edges.end());
        inside = InsideFaces(cdt);
        benchmark::DoNotOptimize(inside);
    }
    state.counters["triangles"] = static_cast<double>(inside);
    ReportPerPoint(state, points);
}
#endif

void PointCounts(benchmark::internal::Benchmark* benchmark)
{
    for (const int points : kPointCounts)
        benchmark->Arg(points);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PolygonWithHoles)->Apply(PointCounts);
BENCHMARK(Polygon)->Apply(PointCounts);
#ifdef QUVA_BENCH_CGAL
BENCHMARK(CgalPolygonWithHoles)->Apply(PointCounts);
#endif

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

// The console output, keeping each case's fastest time per point (of medians when repeated).
class PerPointReporter : public benchmark::ConsoleReporter {
public:
    PerPointReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    // The machine's description once, not before every case.
    bool ReportContext(const Context& context) override
    {
        if (contextShown_)
            return true;
        contextShown_ = true;
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("time/point");
            if (counter == run.counters.end() || !(run.aggregate_name.empty() || run.aggregate_name == "median"))
                continue;
            double& kept = perPoint.try_emplace(run.run_name.function_name + "/" + run.run_name.args,
                                                counter->second.value).first->second;
            kept = std::min(kept, counter->second.value);
        }
    }
    std::map<std::string, double> perPoint;  // seconds

private:
    bool contextShown_ = false;
};

// Earcut's time per point on the case's polygons in seconds (0 when earcut is not installed),
// its line passed on to the output; none when the script failed.
std::optional<double> EarcutPerPoint(const std::filesystem::path& polygons, const std::string& name)
{
    // Fixed texts only: the script's path comes from the build, the file's and the case's from
    // this program.
    const std::string command =
        "/usr/bin/python3 '" QUVA_EARCUT_SCRIPT "' '" + polygons.string() + "' '" + name + "'";
    FILE* script = popen(command.c_str(), "r");
    if (!script)
        return std::nullopt;
    double seconds = 0.0;
    char line[512];
    while (std::fgets(line, sizeof line, script)) {
        std::fputs(line, stdout);
        if (const char* at = std::strstr(line, "time/point="))
            seconds = std::strtod(at + std::strlen("time/point="), nullptr) * 1e-9;
    }
    if (pclose(script) != 0)
        return std::nullopt;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The cases that --benchmark_filter names ("-" before it: the others), one at a time.
    std::string filter = benchmark::GetBenchmarkFilter();
    const bool others = filter.starts_with('-');
    if (others)
        filter.erase(0, 1);
    const std::regex named(filter.empty() || filter == "all" ? "." : filter);
    const std::filesystem::path polygons = WritePolygons();
    PerPointReporter reporter;
    bool scriptFailed = false;
    for (const char* kind : {"PolygonWithHoles", "Polygon"}) {
        for (const int points : kPointCounts) {
            const std::string name = std::string(kind) + "/" + std::to_string(points);
            if (std::regex_search(name, named) == others)
                continue;
            const std::string cgalName = "Cgal" + name;
            const bool withCgal = kCgal && name.starts_with("PolygonWithHoles/");
            double earcut = 0.0;
            for (int round = 0; round < kRounds; ++round) {
                benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "$");
                if (withCgal)
                    benchmark::RunSpecifiedBenchmarks(&reporter, "^" + cgalName + "$");
                std::fflush(stdout);
                const std::optional<double> seconds = EarcutPerPoint(polygons, name);
                scriptFailed = scriptFailed || !seconds;
                if (seconds.value_or(0.0) > 0.0)
                    earcut = earcut > 0.0 ? std::min(earcut, *seconds) : *seconds;
            }
            if (earcut > 0.0 && reporter.perPoint.contains(name))
                std::printf("%-36s %6.2fx earcut, fastest of %d rounds each\n", name.c_str(),
                            reporter.perPoint[name] / earcut, kRounds);
            if (withCgal && reporter.perPoint.contains(name) && reporter.perPoint.contains(cgalName))
                std::printf("%-36s %6.2fx CGAL, fastest of %d rounds each\n", name.c_str(),
                            reporter.perPoint[name] / reporter.perPoint[cgalName], kRounds);
        }
    }
    benchmark::Shutdown();
    std::filesystem::remove(polygons);
    return scriptFailed ? 1 : 0;
}
