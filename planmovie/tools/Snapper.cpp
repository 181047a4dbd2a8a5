// Snapping.
#include "planmovie/tools/Snapper.h"

#include "planmovie/model/PlanWall.h"

#include <cmath>
#include <limits>

namespace planmovie {

namespace {

double Distance(PlanPoint a, PlanPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Nearest {
    PlanPoint point;
    double distance = std::numeric_limits<double>::infinity();
    void Offer(PlanPoint candidate, PlanPoint raw)
    {
        const double d = Distance(candidate, raw);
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
    const double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / lengthSquared, 0.0, 1.0) : 0;
    return {a.x + t * vx, a.y + t * vy};
}

struct Candidates {
    Nearest end, centre, edge;
};

void Collect(const PlanDocument& document, PlanPoint raw, double reach, Candidates& found)
{
    for (const PlanObject& object : document.Objects()) {
        const PlanRect& b = object.shape.bounds;
        if (b.Empty() || raw.x < b.left - reach || raw.x > b.right + reach || raw.y < b.top - reach
            || raw.y > b.bottom + reach)
            continue;
        if (const auto wall = ReadWall(object)) {
            // A new wall joins an old one on its centre line.
            found.end.Offer(wall->start, raw);
            found.end.Offer(wall->end, raw);
            const auto centre = wall->CentreLine();
            found.centre.Offer(centre[centre.size() / 2], raw);
            for (std::size_t i = 0; i + 1 < centre.size(); ++i)
                found.edge.Offer(ClosestOnSegment(raw, centre[i], centre[i + 1]), raw);
        }
        const PlanShape& shape = object.shape;
        for (std::size_t k = 0; k < shape.outlines.size(); ++k) {
            const auto& outline = shape.outlines[k];
            const std::size_t n = outline.size();
            const std::size_t pieces = shape.open[k] ? n - 1 : n;
            for (std::size_t i = 0; i < n; ++i)
                found.end.Offer(outline[i], raw);
            for (std::size_t i = 0; i < pieces && n > 1; ++i) {
                const PlanPoint a = outline[i], c = outline[(i + 1) % n];
                found.centre.Offer({(a.x + c.x) / 2, (a.y + c.y) / 2}, raw);
                found.edge.Offer(ClosestOnSegment(raw, a, c), raw);
            }
        }
        if (shape.hasBox) {
            for (const PlanPoint& corner : shape.box.Corners())
                found.end.Offer(corner, raw);
            found.centre.Offer(shape.box.centre, raw);
        }
        if (shape.hasCircle)
            found.centre.Offer(shape.circleCentre, raw);
    }
}

double RoundTo(double value, double step)
{
    return std::round(value / step) * step + 0.0;
}

}  // namespace

SnapResult Snapper::Snap(const PlanDocument& document, PlanPoint raw, std::optional<PlanPoint> anchor,
                         std::span<const PlanPoint> own) const
{
    const double reach = settings.distance;
    Candidates found;
    if (settings.enabled) {
        Collect(document, raw, reach, found);
        for (const PlanPoint& p : own)
            found.end.Offer(p, raw);
        if (settings.end && found.end.distance <= reach)
            return {found.end.point, SnapKind::End};
        if (settings.centre && found.centre.distance <= reach)
            return {found.centre.point, SnapKind::Centre};
    }
    PlanPoint point = raw;
    SnapKind kind = SnapKind::None;
    if (settings.orthogonal && anchor) {
        // The nearer of the horizontal and the vertical through the anchor.
        if (std::fabs(raw.x - anchor->x) >= std::fabs(raw.y - anchor->y))
            point.y = anchor->y;
        else
            point.x = anchor->x;
        kind = SnapKind::Orthogonal;
    } else if (settings.enabled && settings.edge && found.edge.distance <= reach) {
        return {found.edge.point, SnapKind::Edge};
    }
    if (!settings.enabled)
        return {point, kind};
    const bool inGrid = std::fabs(point.x) <= settings.gridExtent / 2 && std::fabs(point.y) <= settings.gridExtent / 2;
    if (settings.grid && settings.gridSize > 0 && inGrid) {
        const bool keepY = kind == SnapKind::Orthogonal && point.y == anchor->y;
        const bool keepX = kind == SnapKind::Orthogonal && point.x == anchor->x;
        if (!keepX)
            point.x = RoundTo(point.x, settings.gridSize);
        if (!keepY)
            point.y = RoundTo(point.y, settings.gridSize);
        if (kind == SnapKind::None)
            kind = SnapKind::Grid;
    }
    if (settings.objects && found.end.distance < std::numeric_limits<double>::infinity()) {
        // Line up with the nearest end when only one coordinate is off.
        if (std::fabs(found.end.point.x - raw.x) <= reach) {
            point.x = found.end.point.x;
            kind = SnapKind::Aligned;
        }
        if (std::fabs(found.end.point.y - raw.y) <= reach) {
            point.y = found.end.point.y;
            kind = SnapKind::Aligned;
        }
    }
    return {point, kind};
}

}  // namespace planmovie
