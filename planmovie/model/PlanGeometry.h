// Plan geometry in plan units (20 mm), y pointing down: points, boxes and the point lists of the
// records ("x,y" items joined by ";", later points offsets from the first unless the list ends
// with the item "A"; items without "," are markers).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

struct PlanPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PlanPoint&, const PlanPoint&) = default;
};

struct PlanRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    [[nodiscard]] bool Empty() const { return right < left || bottom < top; }
    [[nodiscard]] double Width() const { return right - left; }
    [[nodiscard]] double Height() const { return bottom - top; }
    [[nodiscard]] bool Contains(PlanPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    [[nodiscard]] bool Contains(const PlanRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    // The smallest rectangle holding both; an empty one holds nothing.
    [[nodiscard]] PlanRect United(const PlanRect& other) const;
    [[nodiscard]] static PlanRect Nothing() { return {1, 1, 0, 0}; }
    [[nodiscard]] static PlanRect Spanned(PlanPoint a, PlanPoint b);
};

// A point list read into absolute points; nullopt when an item's coordinate is not a finite
// number or the list has more than `maxPoints` points.
struct PointListLimits {
    std::size_t maxPoints = 20000;
    double maxMagnitude = 1e8;
};
[[nodiscard]] std::optional<std::vector<PlanPoint>> ReadPointList(std::string_view text, const PointListLimits& limits = {});

// The list moved by (dx, dy): only the coordinates of the points that carry the position change
// (all of an absolute list, the first of a relative one); every other byte stays.
[[nodiscard]] std::string ShiftPointList(std::string_view text, double dx, double dy);

// An absolute list ("x,y;...;A") in the general number format.
[[nodiscard]] std::string WritePointList(const std::vector<PlanPoint>& points);

// Shoelace area, signed (positive for clockwise outlines on a y-down plan).
[[nodiscard]] double SignedArea(const std::vector<PlanPoint>& outline);
[[nodiscard]] bool PointInPolygon(PlanPoint p, const std::vector<PlanPoint>& outline);
[[nodiscard]] double Distance(PlanPoint a, PlanPoint b);
[[nodiscard]] double DistanceToSegment(PlanPoint p, PlanPoint a, PlanPoint b);
[[nodiscard]] PlanRect BoundsOf(const std::vector<PlanPoint>& points);
// The point `length` plan units from `from` at `degrees` (0 along +x, turning towards +y), and the
// direction in those degrees from `from` to `to`.
[[nodiscard]] PlanPoint PointAtBearing(PlanPoint from, double degrees, double length);
[[nodiscard]] double BearingDegrees(PlanPoint from, PlanPoint to);

// Where the ray from `from` along the unit vector `dir` first meets segment a-b: the ray
// parameter, nullopt when it misses.
[[nodiscard]] std::optional<double> RayHitsSegment(PlanPoint from, PlanPoint dir, PlanPoint a, PlanPoint b);

}  // namespace planmovie
