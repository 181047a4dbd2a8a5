// Enclosed regions by polygon union.
#include "planmovie/model/PlanRegions.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

// Finds the room outline around a point from the walls' shapes. WallOutlines turns the walls into
// integer paths, Clipper unites them, and EnclosedRegion picks a hole of the result and brings its
// points into a fixed order. ToInt and FromInt must share this factor: 12.3456 becomes 12346 and
// returns as 12.346.
constexpr double Scale = 1000.0;

ClipperLib::IntPoint ToInt(PlanPoint p)
{
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * Scale)), static_cast<ClipperLib::cInt>(std::llround(p.y * Scale))};
}

PlanPoint FromInt(const ClipperLib::IntPoint& p)
{
    return {static_cast<double>(p.X) / Scale, static_cast<double>(p.Y) / Scale};
}

ClipperLib::Paths WallOutlines(const PlanDocument& document)
{
    ClipperLib::Paths paths;
    for (const PlanObject& object : document.Objects()) {
        if ((object.kind != PlanKind::FreeWall && object.kind != PlanKind::PolylineWall) || object.shape.outline.empty())
            continue;
        ClipperLib::Path path;
        for (const PlanPoint& p : object.shape.outline)
            path.push_back(ToInt(p));
        // Under the non-zero rule a wall wound the other way would cancel its neighbour.
        if (!ClipperLib::Orientation(path))
            ClipperLib::ReversePath(path);
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace

std::optional<std::vector<PlanPoint>> EnclosedRegion(const PlanDocument& document, PlanPoint point)
{
    ClipperLib::Clipper clipper;
    const ClipperLib::Paths walls = WallOutlines(document);
    if (walls.empty())
        return std::nullopt;
    clipper.AddPaths(walls, ClipperLib::ptSubject, true);
    // The tree form of the result marks which contours are holes, which the search below depends
    // on.
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return std::nullopt;
    const ClipperLib::IntPoint at = ToInt(point);
    const ClipperLib::Path* best = nullptr;
    double bestArea = 0;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        // PointInPolygon gives 1 inside, 0 outside and -1 on the edge, so a point exactly on a
        // wall face belongs to no region.
        if (!node->IsHole() || ClipperLib::PointInPolygon(at, node->Contour) != 1)
            continue;
        // Clipper's area is signed by winding, so sizes are compared without the sign. With one
        // ring of walls inside another, a point in the inner room lies in both holes and the
        // smaller wins.
        const double area = std::fabs(ClipperLib::Area(node->Contour));
        if (!best || area < bestArea) {
            best = &node->Contour;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    ClipperLib::Path cleaned;
    // Cleaning also merges points that nearly coincide, so a sliver can fall below three points
    // and is refused below.
    ClipperLib::CleanPolygon(*best, cleaned);
    std::vector<PlanPoint> region;
    for (const ClipperLib::IntPoint& p : cleaned)
        region.push_back(FromInt(p));
    if (region.size() < 3)
        return std::nullopt;
    if (SignedArea(region) < 0)
        std::reverse(region.begin(), region.end());
    const auto first = std::min_element(region.begin(), region.end(), [](PlanPoint a, PlanPoint b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Corners (10,0), (10,8), (0,8), (0,0) become (0,0), (10,0), (10,8), (0,8): the start moves,
    // the direction stays.
    std::rotate(region.begin(), first, region.end());
    return region;
}

}  // namespace planmovie
