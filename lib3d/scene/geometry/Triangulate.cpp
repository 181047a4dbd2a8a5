// The triangulation entries: a Delaunay triangulation with the outline and hole sides forced in,
// then only the triangles that lie in the face are kept.
#include "lib3d/scene/geometry/Triangulate.h"

#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lib3d {
namespace {

// Sides of a wall face get one piece per this many units.
constexpr double kWallPieceLength = 10.0;
// Keeps the piece counts of absurd sizes within int.
constexpr double kMaxWallPieces = 1.0e6;

void ShowTooManyPointsNotice()
{
    (void)platform::ui::MessageBox("顶点数超出上限。", "软件提示", platform::ui::Buttons::Ok,
                                   platform::ui::Icon::Information);
}

std::size_t TotalPoints(std::size_t outlinePoints, std::span<const Outline2d> holes)
{
    std::size_t total = outlinePoints;
    for (const Outline2d& hole : holes)
        total += hole.size();
    return total;
}

// The sides of a closed outline whose points start at `first` in the point list.
void AddSides(std::size_t first, std::size_t count, std::vector<std::pair<int, int>>& sides)
{
    for (std::size_t j = 0; j < count; ++j)
        sides.emplace_back(static_cast<int>(first + j), static_cast<int>(first + (j + 1) % count));
}

std::vector<std::pair<int, int>> OutlineAndHoleSides(std::size_t outlinePoints, std::span<const Outline2d> holes)
{
    std::vector<std::pair<int, int>> sides;
    sides.reserve(TotalPoints(outlinePoints, holes));
    AddSides(0, outlinePoints, sides);
    std::size_t first = outlinePoints;
    for (const Outline2d& hole : holes) {
        AddSides(first, hole.size(), sides);
        first += hole.size();
    }
    return sides;
}

Point2d Centroid(std::span<const Point2d> points, const Triangle& t)
{
    return {(points[t.a].x + points[t.b].x + points[t.c].x) / 3.0,
            (points[t.a].y + points[t.b].y + points[t.c].y) / 3.0};
}

double DoubledArea(std::span<const Point2d> points, const Triangle& t)
{
    const Point2d a = points[t.a];
    const Point2d b = points[t.b];
    const Point2d c = points[t.c];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Triangulates with the sides forced in and keeps the triangles for which `keep` holds of their
// centroid: with the sides in place no triangle lies partly in the face and partly out of it.
template <typename Keep>
bool TriangulateFace(DelaunayTriangulator& triangulator, std::span<const Point2d> points,
                     std::span<const std::pair<int, int>> sides, Keep keep, std::vector<Triangle>& triangles)
{
    // The exact predicates take ages over infinities and never settle on not-a-number.
    const auto finite = [](const Point2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!std::all_of(points.begin(), points.end(), finite) || triangulator.Triangulate(points, sides) == 0)
        return false;
    const std::vector<Triangle>& all = triangulator.Triangles();
    triangles.clear();
    if (!triangulator.AllConstraintsIn()) {
        for (const Triangle& t : all) {
            if (keep(Centroid(points, t)))
                triangles.push_back(t);
        }
        return true;
    }
    // Every side is in: a region lies wholly in the face or wholly out of it, so one test of
    // its largest triangle (the one least near a side) answers for all of its triangles.
    const std::vector<int>& regions = triangulator.Regions();
    struct Region {
        std::size_t largest = 0;
        double largestArea = -1.0;
        bool kept = false;
    };
    std::vector<Region> regionList(static_cast<std::size_t>(triangulator.RegionCount()), Region{all.size()});
    for (std::size_t i = 0; i < all.size(); ++i) {
        Region& region = regionList[static_cast<std::size_t>(regions[i])];
        const double area = std::abs(DoubledArea(points, all[i]));
        if (area > region.largestArea) {
            region.largestArea = area;
            region.largest = i;
        }
    }
    for (Region& region : regionList)
        region.kept = keep(Centroid(points, all[region.largest]));
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (regionList[static_cast<std::size_t>(regions[i])].kept)
            triangles.push_back(all[i]);
    }
    return true;
}

// Recomputed piece count of a side, or the caller's when the side is 10 units or shorter.
int WallPieces(double length, int current)
{
    if (!(length > kWallPieceLength))
        return current;
    return static_cast<int>(std::min(std::floor(length / kWallPieceLength), kMaxWallPieces));
}

}  // namespace

bool TriangulatePolygon(DelaunayTriangulator& triangulator, std::span<const Point2d> outline,
                        std::vector<Triangle>& triangles)
{
    if (outline.size() > kMaxTriangulationPoints) {
        ShowTooManyPointsNotice();
        return false;
    }
    const OutlineInsideTest inside(outline);
    return TriangulateFace(triangulator, outline, OutlineAndHoleSides(outline.size(), {}),
                           [&](Point2d p) { return inside.Contains(p); }, triangles);
}

bool TriangulatePolygonWithHoles(DelaunayTriangulator& triangulator, std::span<const Point2d> outline,
                                 std::span<const Outline2d> holes, std::vector<Point2d>& vertices,
                                 std::vector<Triangle>& triangles)
{
    if (TotalPoints(outline.size(), holes) > kMaxTriangulationPoints) {
        ShowTooManyPointsNotice();
        return false;
    }
    std::vector<Point2d> points(outline.begin(), outline.end());
    for (const Outline2d& hole : holes)
        points.insert(points.end(), hole.begin(), hole.end());
    const OutlineInsideTest inside(outline);
    std::vector<OutlineInsideTest> insideHoles(holes.begin(), holes.end());
    const bool done = TriangulateFace(
        triangulator, points, OutlineAndHoleSides(outline.size(), holes),
        [&](Point2d p) {
            return inside.Contains(p) && std::none_of(insideHoles.begin(), insideHoles.end(),
                                                      [&](const OutlineInsideTest& hole) { return hole.Contains(p); });
        },
        triangles);
    if (done)
        vertices = std::move(points);
    return done;
}

bool TriangulateWallFace(DelaunayTriangulator& triangulator, SubdividedRect& rect,
                         std::span<const Outline2d> openings, std::vector<Point2d>& vertices,
                         std::vector<Triangle>& triangles)
{
    rect.columns = WallPieces(rect.width, rect.columns);
    rect.rows = WallPieces(rect.height, rect.rows);

    std::vector<Box2d> boxes;
    boxes.reserve(openings.size());
    for (const Outline2d& opening : openings)
        boxes.push_back(OutlineBox(opening));
    std::vector<Point2d> points = RectangleOutlinePoints(rect);
    const Box2d wall = OutlineBox(points);
    std::erase_if(points, [&](Point2d p) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const Box2d& box) { return IsInsideBoxInclusive(box, p); });
    });
    if (TotalPoints(points.size(), openings) > kMaxTriangulationPoints) {
        ShowTooManyPointsNotice();
        return false;
    }
    const std::size_t outlineCount = points.size();
    for (const Outline2d& opening : openings)
        points.insert(points.end(), opening.begin(), opening.end());

    // The openings' sides go in first: where the thinned outline cuts across an opening (a
    // corner of the wall inside it), that side is left out. Openings are boxes in the wall.
    std::vector<std::pair<int, int>> sides;
    std::size_t first = outlineCount;
    for (const Outline2d& opening : openings) {
        AddSides(first, opening.size(), sides);
        first += opening.size();
    }
    AddSides(0, outlineCount, sides);
    const bool done = TriangulateFace(
        triangulator, points, sides,
        [&](Point2d p) {
            return IsInsideBoxInclusive(wall, p) &&
                   std::none_of(boxes.begin(), boxes.end(), [&](const Box2d& box) { return IsInsideBoxStrict(box, p); });
        },
        triangles);
    if (done)
        vertices = std::move(points);
    return done;
}

}  // namespace lib3d
