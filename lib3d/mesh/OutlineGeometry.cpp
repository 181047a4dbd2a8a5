// Outline rectangles and sideways offsets in the x-z plane.
#include "lib3d/mesh/OutlineGeometry.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr double kPlanUnit = 0.2;  // scene units per plan-drawing unit

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

// Coordinates that are absent stay 0, so an item "5" becomes (5, 0), and numbers after the second
// are ignored.
PlanPoint ParseItem(std::string_view item)
{
    const TextList numbers = SplitByDelimiter(item, ",");
    PlanPoint point;
    if (numbers.size() > 0)
        point.x = ParseRecordNumber(numbers[0]);
    if (numbers.size() > 1)
        point.y = ParseRecordNumber(numbers[1]);
    return point;
}

// The side from a to b in x-z: its unit left normal and the offset line n . p = n . a + d.
struct OffsetSide {
    double nx = 0.0;
    double nz = 0.0;
    double c = 0.0;
};

// Turns the direction (dx, dz) a quarter to (-dz, dx) and scales it to length 1, so distance is
// measured in scene units. From (0, 0) to (10, 0) with distance 2 the normal is (0, 1) and c is 2,
// which is the line z = 2.
OffsetSide MakeSide(const vector3df& a, const vector3df& b, double distance)
{
    const double dx = double(b.X) - a.X;
    const double dz = double(b.Z) - a.Z;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0)
        return {};  // a repeated point: no direction, no move
    OffsetSide side{-dz / length, dx / length, 0.0};
    side.c = side.nx * a.X + side.nz * a.Z + distance;
    return side;
}

// Where the moved sides meet; moved straight along the first side's normal (the second's when
// the first has none) when they are parallel.
vector3df Meet(const vector3df& p, const OffsetSide& first, const OffsetSide& second, double distance, float y)
{
    // The determinant is zero for parallel sides and also when either side came back from MakeSide
    // without a direction, so a repeated point never reaches the divisions below.
    const double det = first.nx * second.nz - first.nz * second.nx;
    if (det == 0.0) {
        // If neither side has a direction, the chosen normal is zero and the point keeps its x and
        // z.
        const OffsetSide& side = first.nx != 0.0 || first.nz != 0.0 ? first : second;
        return {static_cast<float>(p.X + distance * side.nx), y, static_cast<float>(p.Z + distance * side.nz)};
    }
    // Cramer's rule on the two line equations. A corner at (10, 0) between a side along +x and one
    // along +z, distance 2, gives normals (0, 1) and (-1, 0), c values 2 and -8 and det 1, so the
    // sides meet at (8, 2).
    const double x = (first.c * second.nz - first.nz * second.c) / det;
    const double z = (first.nx * second.c - first.c * second.nx) / det;
    return {static_cast<float>(x), y, static_cast<float>(z)};
}

}  // namespace

RectXZ PointsBoundsXZ(const PointList& points)
{
    double minX = 0.0;
    double minZ = 0.0;
    double maxX = 0.0;
    double maxZ = 0.0;
    for (irr::u32 i = 0; i < points.size(); ++i) {
        minX = std::min(minX, double(points[i].X));
        minZ = std::min(minZ, double(points[i].Z));
        maxX = std::max(maxX, double(points[i].X));
        maxZ = std::max(maxZ, double(points[i].Z));
    }
    return {minX, minZ, maxX, maxZ};
}

RectXZ ParsePolylineText(float x, float z, std::string_view outline)
{
    const TextList items = SplitByDelimiter(outline, ";");
    // Only a final "A" makes the coordinates absolute; one standing elsewhere is merely skipped by
    // the loop.
    const bool absolute = !items.empty() && items.back() == "A";
    std::optional<PlanPoint> first;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    for (irr::u32 i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        if (item == "L" || item == "A")
            continue;
        const PlanPoint point = ParseItem(item);
        if (!first) {
            // The first point is just the origin of the others. Its own offset is (0, 0), which
            // the extremes already cover by starting at 0.
            first = point;
            continue;
        }
        // Without "A" the later items are offsets from the first already.
        const double px = absolute ? point.x - first->x : point.x;
        const double py = absolute ? point.y - first->y : point.y;
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    // Negating x makes xTo the smaller side: "0,0;10,5" placed at (x, z) runs from (x, z) to (x -
    // 2, z + 1).
    return {x - kPlanUnit * minX, z + kPlanUnit * minY, x - kPlanUnit * maxX, z + kPlanUnit * maxY};
}

PointList OffsetPolyline(const PointList& points, bool closed, float distance)
{
    const irr::u32 n = points.size();
    PointList result;
    if (n < 2)
        return result;
    result.reserve(n);
    const float y = points[0].Y;
    auto side = [&](irr::u32 from, irr::u32 to) { return MakeSide(points[from], points[to], distance); };
    for (irr::u32 i = 0; i < n; ++i) {
        vector3df moved;
        if (i > 0 && i + 1 < n) {
            moved = Meet(points[i], side(i - 1, i), side(i, i + 1), distance, y);
        } else if (closed) {
            moved = i == 0 ? Meet(points[0], side(n - 1, 0), side(0, 1), distance, y)
                           : Meet(points[i], side(n - 2, n - 1), side(n - 1, 0), distance, y);
        } else {
            // An open end has a single neighbouring side and moves at right angles to it.
            const OffsetSide end = i == 0 ? side(0, 1) : side(n - 2, n - 1);
            moved = {static_cast<float>(points[i].X + distance * end.nx), y,
                     static_cast<float>(points[i].Z + distance * end.nz)};
        }
        result.push_back(moved);
    }
    return result;
}

}  // namespace lib3d
