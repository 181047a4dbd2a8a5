// 2D outline builders and the tolerance tests of the triangulation.
#include "lib3d/scene/geometry/Polygon2d.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

// Goes from the bottom left corner up the left side, along the top, down the right side and back
// along the bottom. With 2 columns and 1 row that is 4 corners plus a middle point on the top and
// bottom, 6 in all. Without the bottom side both lower corners remain and only the points between
// them are left out.
Outline2d TraceRectangle(const SubdividedRect& rect, bool withBottomSide)
{
    const double left = rect.centreX - rect.width / 2.0;
    const double right = rect.centreX + rect.width / 2.0;
    const double bottom = rect.bottomY;
    const double top = rect.bottomY + rect.height;
    // Counts below 1 become 1, which keeps the step divisions from dividing by zero.
    const int columns = std::max(rect.columns, 1);
    const int rows = std::max(rect.rows, 1);
    const double columnStep = rect.width / columns;
    const double rowStep = rect.height / rows;

    Outline2d points;
    points.reserve(2 * static_cast<std::size_t>(columns) + 2 * static_cast<std::size_t>(rows));
    points.push_back({left, bottom});
    for (int k = 1; k < rows; ++k)
        points.push_back({left, bottom + k * rowStep});
    // Corners come from the edges themselves, not from the last step, so rounding in the steps
    // cannot shift them.
    points.push_back({left, top});
    for (int k = 1; k < columns; ++k)
        points.push_back({left + k * columnStep, top});
    points.push_back({right, top});
    for (int k = 1; k < rows; ++k)
        points.push_back({right, top - k * rowStep});
    points.push_back({right, bottom});
    if (withBottomSide) {
        for (int k = 1; k < columns; ++k)
            points.push_back({right - k * columnStep, bottom});
    }
    return points;
}

// Squared distance from p to segment ab.
double SquaredDistanceToSegment(Point2d p, Point2d a, Point2d b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    // The clamp moves a foot point beyond either end to that end. A segment of zero length keeps t
    // = 0, which gives the distance to `a`.
    if (lengthSquared > 0.0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx);
    const double ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

}  // namespace

Outline2d RectangleOutlinePoints(const SubdividedRect& rect)
{
    return TraceRectangle(rect, true);
}

Outline2d OpeningOutlinePoints(const SubdividedRect& rect)
{
    // The bottom side is subdivided only for an opening that starts above 0.
    return TraceRectangle(rect, rect.bottomY > 0.0);
}

Box2d OutlineBox(std::span<const Point2d> outline)
{
    if (outline.empty())
        return {};
    // Starts from a real point, so the origin is not drawn into the box.
    Box2d box{outline.front(), outline.front()};
    for (const Point2d& p : outline) {
        box.min.x = std::min(box.min.x, p.x);
        box.min.y = std::min(box.min.y, p.y);
        box.max.x = std::max(box.max.x, p.x);
        box.max.y = std::max(box.max.y, p.y);
    }
    return box;
}

bool IsInsideBoxStrict(const Box2d& box, Point2d p)
{
    return box.min.x < p.x && p.x < box.max.x && box.min.y < p.y && p.y < box.max.y;
}

bool IsInsideBoxInclusive(const Box2d& box, Point2d p)
{
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

// Sums the trapezoids between each edge and the x axis, then adds the closing edge. With y up,
// clockwise outlines are positive: (0,0), (0,1), (1,1), (1,0) gives 1, and the reverse order gives
// -1.
double SignedArea2d(std::span<const Point2d> outline)
{
    const std::size_t n = outline.size();
    if (n < 3)
        return 0.0;
    double area = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        area += (outline[i].x - outline[i - 1].x) * (outline[i - 1].y + outline[i].y) / 2.0;
    area += (outline[0].x - outline[n - 1].x) * (outline[n - 1].y + outline[0].y) / 2.0;
    return area;
}

double SignedTriangleArea2d(Point2d a, Point2d b, Point2d c)
{
    const Point2d corners[] = {a, b, c};
    return SignedArea2d(corners);
}

OutlineInsideTest::OutlineInsideTest(std::span<const Point2d> outline)
    : points_(outline.begin(), outline.end())
{
}

// Sorts the edges into horizontal bands so that Contains looks only at those near the point's
// height. The number of bands is about twice the root of the edge count: 100 edges give 20.
void OutlineInsideTest::BuildBands() const
{
    const std::size_t n = points_.size();
    const Box2d box = OutlineBox(points_);
    minY_ = box.min.y;
    std::size_t bands = std::max<std::size_t>(1, static_cast<std::size_t>(2.0 * std::sqrt(double(n))));
    const double spanY = box.max.y - box.min.y;
    // An outline without height gets one band with a height of 1, so BandOf does not divide by
    // zero.
    if (!(spanY > 0.0))
        bands = 1;
    bandHeight_ = spanY > 0.0 ? spanY / double(bands) : 1.0;

    // Counting sort of the edges into every band their y range (widened by the tolerance) meets.
    bandStart_.assign(bands + 1, 0);
    // BandOf takes the last band from the size of bandStart_, so the assign above must come first.
    auto bandRange = [&](std::size_t e) {
        const Point2d& a = points_[e];
        const Point2d& b = points_[(e + 1) % n];
        return std::pair{BandOf(std::min(a.y, b.y) - kGeometryEpsilon),
                         BandOf(std::max(a.y, b.y) + kGeometryEpsilon)};
    };
    // Counts go one place to the right, so the running sum turns them into starts: counts of 2, 3
    // and 1 become 0, 2, 5, 6, and band k occupies the places from bandStart_[k] up to
    // bandStart_[k + 1].
    for (std::size_t e = 0; e < n; ++e) {
        const auto [first, last] = bandRange(e);
        for (std::size_t k = first; k <= last; ++k)
            ++bandStart_[k + 1];
    }
    for (std::size_t k = 0; k < bands; ++k)
        bandStart_[k + 1] += bandStart_[k];
    bandEdges_.resize(bandStart_[bands]);
    // A separate copy moves forward while filling; Contains still needs the starts unchanged.
    std::vector<std::size_t> fill(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t e = 0; e < n; ++e) {
        const auto [first, last] = bandRange(e);
        for (std::size_t k = first; k <= last; ++k)
            bandEdges_[fill[k]++] = e;
    }
}

// Needs bandStart_ already sized. Heights below the outline go to the first band and those above
// it to the last.
std::size_t OutlineInsideTest::BandOf(double y) const
{
    const double band = std::floor((y - minY_) / bandHeight_);
    const std::size_t last = bandStart_.size() - 2;
    if (!(band > 0.0))  // also NaN
        return 0;
    return band >= double(last) ? last : static_cast<std::size_t>(band);
}

// A point within the tolerance of an edge counts as inside. Otherwise each edge crossed to the
// right of the point toggles the result, and an odd number means inside.
bool OutlineInsideTest::Contains(Point2d p) const
{
    const std::size_t n = points_.size();
    if (n == 0)
        return false;
    // An edge whose y range misses p's band misses p: the bands change which edges are looked at,
    // not the answer. They only pay off over many queries.
    bool inside = false;
    auto onOrCrossing = [&](std::size_t e) {
        const Point2d& a = points_[e];
        const Point2d& b = points_[e + 1 == n ? 0 : e + 1];
        if (p.y < std::min(a.y, b.y) - kGeometryEpsilon || p.y > std::max(a.y, b.y) + kGeometryEpsilon)
            return false;
        if (p.x >= std::min(a.x, b.x) - kGeometryEpsilon && p.x <= std::max(a.x, b.x) + kGeometryEpsilon &&
            SquaredDistanceToSegment(p, a, b) <= kGeometryEpsilon * kGeometryEpsilon)
            return true;
        // An end exactly at p.y counts as not above, so a corner between a lower and an upper edge
        // is crossed once, not twice. Horizontal edges never pass, which also keeps b.y - a.y from
        // being zero below.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
        return false;
    };
    if (bandStart_.empty() && ++queries_ > kQueriesBeforeBands)
        BuildBands();
    if (bandStart_.empty()) {
        for (std::size_t e = 0; e < n; ++e) {
            if (onOrCrossing(e))
                return true;
        }
        return inside;
    }
    // Edges were filed with the same tolerance, and once per band they meet, so this band holds
    // each relevant edge exactly once and no crossing toggles twice.
    const std::size_t band = BandOf(p.y);
    for (std::size_t k = bandStart_[band]; k < bandStart_[band + 1]; ++k) {
        if (onOrCrossing(bandEdges_[k]))
            return true;
    }
    return inside;
}

}  // namespace lib3d
