// Point lists and the small plane geometry the plan needs.
#include "planmovie/model/PlanGeometry.h"

#include "platform/text/Numbers.h"
#include "protocol/PlanRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planmovie {

using platform::text::FormatGeneral;
using platform::text::ParseDouble;

PlanRect PlanRect::United(const PlanRect& other) const
{
    // The corners of an empty rectangle mean nothing: without these tests Nothing(), which is {1,
    // 1, 0, 0}, would pull the result towards the origin. A rectangle of zero width or height
    // isn't empty and does count.
    if (other.Empty())
        return *this;
    if (Empty())
        return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PlanRect PlanRect::Spanned(PlanPoint a, PlanPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

// The views point into `text`, which must outlive them. Empty items are kept, so "1,2;" gives
// "1,2" and "", and joining the items with ";" restores the text exactly.
std::vector<std::string_view> Items(std::string_view text)
{
    std::vector<std::string_view> items;
    if (text.empty())
        return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        items.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return items;
}

// The marker counts only as the very last item: a list ending in "A;" is relative.
bool Absolute(const std::vector<std::string_view>& items)
{
    return !items.empty() && items.back() == "A";
}

bool IsPoint(std::string_view item)
{
    return item.find(',') != std::string_view::npos;
}

}  // namespace

// An empty text is a valid list without points, not a failure. "100,200;50,0" reads as (100,200)
// and (150,200); with ";A" appended the second point is (50,0).
std::optional<std::vector<PlanPoint>> ReadPointList(std::string_view text, const PointListLimits& limits)
{
    // Read item by item from the text itself; only the points are kept.
    const bool absolute = !text.empty() && text.substr(text.rfind(';') + 1) == "A";
    std::vector<PlanPoint> points;
    if (text.empty())
        return points;
    // The separator count bounds the number of items, and the limit caps the reservation for a
    // text with very many of them.
    points.reserve(std::min<std::size_t>(protocol::CountSeparators(text, ';') + 1, limits.maxPoints));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        const std::string_view item = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            if (points.size() >= limits.maxPoints)
                return std::nullopt;
            PlanPoint p{ParseDouble(item.substr(0, comma)), ParseDouble(item.substr(comma + 1))};
            // The range is checked on the numbers as written, before the first point is added to a
            // relative one.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > limits.maxMagnitude
                || std::fabs(p.y) > limits.maxMagnitude)
                return std::nullopt;
            // Offsets count from the first point, not from the previous one: "100,100;10,0;10,10"
            // ends at (110,110), not at (120,110).
            if (!absolute && !points.empty())
                p = {points.front().x + p.x, points.front().y + p.y};
            points.push_back(p);
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return points;
}

std::string ShiftPointList(std::string_view text, double dx, double dy)
{
    const std::vector<std::string_view> items = Items(text);
    const bool absolute = Absolute(items);
    std::string out;
    bool shifted = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ';';
        const std::string_view item = items[i];
        // In a relative list the later points follow the first, so shifting them as well would
        // move them twice.
        if (!IsPoint(item) || (!absolute && shifted)) {
            out += item;
            continue;
        }
        // Only x and y change; further fields of the item stay as they were.
        const std::size_t comma = item.find(',');
        // `rest` keeps its leading comma, so "10,20,5" moved by (1,2) becomes "11,22,5".
        const std::size_t next = item.find(',', comma + 1);
        const std::string_view rest = next == std::string_view::npos ? std::string_view() : item.substr(next);
        const std::string_view y = item.substr(comma + 1, next == std::string_view::npos ? std::string_view::npos : next - comma - 1);
        out += FormatGeneral(ParseDouble(item.substr(0, comma)) + dx);
        out += ',';
        out += FormatGeneral(ParseDouble(y) + dy);
        out += rest;
        // Set by points only, so a marker ahead of the first point doesn't use up the shift of a
        // relative list.
        shifted = true;
    }
    return out;
}

// The closing "A" makes the points read back as absolute. An empty list gives just "A", which
// reads back as no points.
std::string WritePointList(const std::vector<PlanPoint>& points)
{
    std::string out;
    for (const PlanPoint& p : points)
        out.append(FormatGeneral(p.x)).append(",").append(FormatGeneral(p.y)).append(";");
    return out + "A";
}

double SignedArea(const std::vector<PlanPoint>& outline)
{
    // The square (0,0), (10,0), (10,10), (0,10) sums to 200, so its area is 100; in reverse order
    // it is -100. Fewer than three points give 0.
    double twice = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const PlanPoint& a = outline[i];
        const PlanPoint& b = outline[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool PointInPolygon(PlanPoint p, const std::vector<PlanPoint>& outline)
{
    // Counts the sides that a ray from `p` towards +x crosses; an odd count is inside. Comparing
    // with ">" at both ends counts a shared corner once and skips horizontal sides, which would
    // divide by zero. An empty outline never enters the loop and gives false.
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1, n = outline.size(); i < n; j = i++) {
        const PlanPoint& a = outline[i];
        const PlanPoint& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double Distance(PlanPoint a, PlanPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DistanceToSegment(PlanPoint p, PlanPoint a, PlanPoint b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double lengthSquared = vx * vx + vy * vy;
    // `t` is the foot of the perpendicular as a fraction of a-b, and clamping keeps it on the
    // segment. For a = (0,0), b = (10,0) and p = (13,4), 1.3 becomes 1 and the distance is 5. A
    // segment of no length measures to `a`.
    double t = lengthSquared > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

PlanRect BoundsOf(const std::vector<PlanPoint>& points)
{
    // Minimum and maximum in place, as United would take them point by point: a plan read
    // bounds every outline of every object.
    if (points.empty())
        return PlanRect::Nothing();
    PlanRect bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const PlanPoint& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

std::optional<double> RayHitsSegment(PlanPoint from, PlanPoint dir, PlanPoint a, PlanPoint b)
{
    // Solves from + t * dir = a + s * (b - a) by cross products. From (0,0) along (1,0) to the
    // segment (5,-1)-(5,1), the denominator is 2, t is 5 and s is 0.5, so it returns 5.
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double denominator = dir.x * ey - dir.y * ex;
    // A parallel segment counts as a miss, even one lying on the ray itself.
    if (std::fabs(denominator) < 1e-12)
        return std::nullopt;
    const double wx = a.x - from.x, wy = a.y - from.y;
    const double t = (wx * ey - wy * ex) / denominator;
    const double s = (wx * dir.y - wy * dir.x) / denominator;
    if (t < 0 || s < 0 || s > 1)
        return std::nullopt;
    return t;
}

PlanPoint PointAtBearing(PlanPoint from, double degrees, double length)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {from.x + std::cos(radians) * length, from.y + std::sin(radians) * length};
}

double BearingDegrees(PlanPoint from, PlanPoint to)
{
    // The result lies between -180 and 180: a point straight below gives 90 and one straight above
    // -90, as y points down.
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

}  // namespace planmovie
