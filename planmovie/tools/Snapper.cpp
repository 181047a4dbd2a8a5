// Snapping.
#include "planmovie/tools/Snapper.h"

#include "planmovie/model/PlanWall.h"

#include <cmath>
#include <limits>

namespace planmovie {

namespace {

// Moves a raw pointer point to a nearby point worth hitting. Snap lets Collect gather the nearest
// end, centre and edge, and takes the first that is switched on and within reach, in that order;
// failing these, the grid and then alignment adjust the point. With an anchor and the orthogonal
// setting, the point is first put on the horizontal or vertical through the anchor and later steps
// only slide it along that line. VisitPoints supplies the geometry to both Collect and Align.
struct Nearest {
    PlanPoint point;
    // Infinity stands for "nothing offered" and fails the test against a finite reach.
    double distance = std::numeric_limits<double>::infinity();
    void Offer(PlanPoint candidate, PlanPoint raw)
    {
        const double d = Distance(candidate, raw);
        // Strictly less, so of two equally near candidates the first one offered stays.
        if (d < distance) {
            distance = d;
            point = candidate;
        }
    }
};

PlanPoint ClosestOnSegment(PlanPoint p, PlanPoint a, PlanPoint b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double lengthSquared = vx * vx + vy * vy;
    // The share of the way from a to b, held to the segment. For a (0, 0) and b (10, 0), p (7, 3)
    // gives 0.7 and the point (7, 0), while p (12, 3) gives 1.2, cut to 1, the end b. A segment of
    // no length gives a.
    const double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / lengthSquared, 0.0, 1.0) : 0;
    return {a.x + t * vx, a.y + t * vy};
}

struct Candidates {
    Nearest end, centre, edge;
};

// The points an object offers: a wall its centre line (walls join on it), any other object its
// outline, box and circle.
template <typename Visit>
void VisitPoints(const PlanObject& object, Visit&& visit)
{
    if (const auto wall = ReadWall(object)) {
        // With just two points, index size / 2 would be the wall's end, hence the separate
        // midpoint below; with 9 points it is index 4, the middle one.
        const auto centre = wall->CentreLine();
        visit(SnapKind::End, wall->start, wall->start);
        visit(SnapKind::End, wall->end, wall->end);
        // A straight wall's middle lies between its two points; an arc's is its middle point.
        const PlanPoint middle = centre.size() == 2
                                     ? PlanPoint{(wall->start.x + wall->end.x) / 2, (wall->start.y + wall->end.y) / 2}
                                     : centre[centre.size() / 2];
        visit(SnapKind::Centre, middle, middle);
        for (std::size_t i = 0; i + 1 < centre.size(); ++i)
            visit(SnapKind::Edge, centre[i], centre[i + 1]);
        return;
    }
    const PlanShape& shape = object.shape;
    const auto& outline = shape.outline;
    const std::size_t n = outline.size();
    // Four points make 3 pieces when open and 4 when closed, the last running from point 3 back to
    // point 0. For an empty open outline n - 1 wraps to a huge number; the n > 1 test in the loop
    // keeps that from mattering.
    const std::size_t pieces = shape.open ? n - 1 : n;
    for (std::size_t i = 0; i < n; ++i)
        visit(SnapKind::End, outline[i], outline[i]);
    for (std::size_t i = 0; i < pieces && n > 1; ++i) {
        const PlanPoint a = outline[i], c = outline[(i + 1) % n];
        visit(SnapKind::Centre, PlanPoint{(a.x + c.x) / 2, (a.y + c.y) / 2}, PlanPoint{(a.x + c.x) / 2, (a.y + c.y) / 2});
        visit(SnapKind::Edge, a, c);
    }
    if (shape.hasBox) {
        for (const PlanPoint& corner : shape.box.Corners())
            visit(SnapKind::End, corner, corner);
        visit(SnapKind::Centre, shape.box.centre, shape.box.centre);
    }
    if (shape.hasCircle)
        visit(SnapKind::Centre, shape.circleCentre, shape.circleCentre);
}

bool Near(const PlanRect& b, PlanPoint p, double reach)
{
    return !b.Empty() && p.x >= b.left - reach && p.x <= b.right + reach && p.y >= b.top - reach
           && p.y <= b.bottom + reach;
}

void Collect(const PlanDocument& document, PlanPoint raw, double reach, Candidates& found)
{
    for (const PlanObject& object : document.Objects()) {
        if (!Near(object.shape.bounds, raw, reach))
            continue;
        // Each kind competes only with itself, so Snap can later prefer an end over a nearer
        // centre.
        VisitPoints(object, [&](SnapKind kind, PlanPoint a, PlanPoint b) {
            if (kind == SnapKind::End)
                found.end.Offer(a, raw);
            else if (kind == SnapKind::Centre)
                found.centre.Offer(a, raw);
            else
                found.edge.Offer(ClosestOnSegment(raw, a, b), raw);
        });
    }
}

// Lines the point up with the ends of any object whose x or y is within reach.
bool Align(const PlanDocument& document, double reach, PlanPoint& point)
{
    // Unlike Collect this skips no object by its bounds, as an end far off in y can still line up
    // in x. The two coordinates are matched apart and may come from different objects: with reach
    // 5, the point (103, 48) and ends (100, 500) and (900, 50) give (100, 50).
    double bestX = reach, bestY = reach;
    PlanPoint aligned = point;
    for (const PlanObject& object : document.Objects())
        VisitPoints(object, [&](SnapKind kind, PlanPoint a, PlanPoint) {
            if (kind != SnapKind::End)
                return;
            if (std::fabs(a.x - point.x) <= bestX) {
                bestX = std::fabs(a.x - point.x);
                aligned.x = a.x;
            }
            if (std::fabs(a.y - point.y) <= bestY) {
                bestY = std::fabs(a.y - point.y);
                aligned.y = a.y;
            }
        });
    // A point already in line counts as not moved, and the caller then keeps its earlier kind.
    const bool moved = !(aligned == point);
    point = aligned;
    return moved;
}

double RoundTo(double value, double step)
{
    // 127 with step 50 gives 2.54, then 3, then 150. Adding 0.0 turns a negative zero, as from
    // -0.2 with step 1, into plain zero. The step must not be zero; Snap checks that.
    return std::round(value / step) * step + 0.0;
}

}  // namespace

SnapResult Snapper::Snap(const PlanDocument& document, PlanPoint raw, std::optional<PlanPoint> anchor,
                         std::span<const PlanPoint> own) const
{
    const double reach = settings.distance;
    const bool square = settings.orthogonal && anchor;
    Candidates found;
    std::optional<SnapResult> caught;
    if (settings.enabled) {
        Collect(document, raw, reach, found);
        // The caller's own points count as ends here but take no part in alignment.
        for (const PlanPoint& p : own)
            found.end.Offer(p, raw);
        // An end within reach wins even if a centre is nearer: end at 4, centre at 1, reach 5
        // gives the end.
        if (settings.end && found.end.distance <= reach)
            caught = SnapResult{found.end.point, SnapKind::End};
        else if (settings.centre && found.centre.distance <= reach)
            caught = SnapResult{found.centre.point, SnapKind::Centre};
        if (caught && !square)
            return *caught;
    }
    PlanPoint point = raw;
    SnapKind kind = SnapKind::None;
    // A tie counts as horizontal. From anchor (0, 0), raw (30, 10) gives the point (30, 0).
    const bool horizontal = anchor && std::fabs(raw.x - anchor->x) >= std::fabs(raw.y - anchor->y);
    if (square) {
        // The nearer of the horizontal and the vertical through the anchor; a caught end or centre
        // gives only its place along that line, so the line never leaves it.
        if (horizontal)
            point.y = anchor->y;
        else
            point.x = anchor->x;
        // Continuing that example, an end caught at (32, 12) gives (32, 0), still reported as an
        // end.
        if (caught) {
            (horizontal ? point.x : point.y) = horizontal ? caught->point.x : caught->point.y;
            return {point, caught->kind};
        }
        kind = SnapKind::Orthogonal;
    } else if (settings.enabled && settings.edge && found.edge.distance <= reach) {
        // Tried only when not squared, since the closest edge point may lie off the line through
        // the anchor.
        return {found.edge.point, SnapKind::Edge};
    }
    // Squaring has already been applied, so it works with snapping switched off.
    if (!settings.enabled)
        return {point, kind};
    const bool inGrid = std::fabs(point.x) <= settings.gridExtent && std::fabs(point.y) <= settings.gridExtent;
    if (settings.grid && settings.gridSize > 0 && inGrid) {
        // The coordinate taken from the anchor is not rounded: with anchor y 12 and a grid of 10
        // it would become 10 and tilt the line. Exact comparison works because the value was
        // copied.
        const bool keepY = kind == SnapKind::Orthogonal && point.y == anchor->y;
        const bool keepX = kind == SnapKind::Orthogonal && point.x == anchor->x;
        if (!keepX)
            point.x = RoundTo(point.x, settings.gridSize);
        if (!keepY)
            point.y = RoundTo(point.y, settings.gridSize);
        if (kind == SnapKind::None)
            kind = SnapKind::Grid;
    }
    if (settings.objects) {
        // Starts from the point after grid rounding, so reach is measured from there and an
        // object's line overrides the grid: x 127 goes to 150 on a grid of 50, then to 153 if an
        // end lies there and reach is 5.
        PlanPoint aligned = point;
        if (Align(document, reach, aligned)) {
            // Squared, only the free coordinate lines up.
            if (square)
                (horizontal ? point.x : point.y) = horizontal ? aligned.x : aligned.y;
            else
                point = aligned;
            kind = SnapKind::Aligned;
        }
    }
    return {point, kind};
}

}  // namespace planmovie
