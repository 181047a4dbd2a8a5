// Dimension records.
#include "planmovie/model/PlanDimensions.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanWall.h"

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

// Plan units are 20 mm, so 15 units make the 300 mm.
constexpr double RoomInset = 15;     // 300 mm inside the room
constexpr double RowDistance = 30;   // 600 mm outside the walls
// Corners less than 0.01 plan units (0.2 mm) apart along a row count as one. This also keeps the
// two ends of a wall dimension apart, as LeftOf needs.
constexpr double SameCorner = 0.01;

// The unit vector to the left of a looking at b: where a positive `dimoff` moves the line.
PlanPoint LeftOf(PlanPoint a, PlanPoint b)
{
    // The points must differ, since the length is a divisor; callers rule out equal points first.
    // With y pointing down, a = (0,0) and b = (10,0) give (0,-1), which is up on the screen.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.y - a.y) / length, -(b.x - a.x) / length};
}

bool IsWall(const PlanObject& object)
{
    return object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall;
}

std::vector<PlanPoint> MeasuredCorners(const PlanObject& object, WallMeasure measure)
{
    // A wall whose axis or `Larray` can't be read yields no corners, so it adds nothing to the row
    // but still counts in WallBounds.
    if (measure == WallMeasure::Axes) {
        const auto wall = ReadWall(object);
        return wall ? std::vector<PlanPoint>{wall->start, wall->end} : std::vector<PlanPoint>{};
    }
    const protocol::PlanRecord& r = object.record;
    if (object.kind == PlanKind::FreeWall)
        return {{r.Number("pl2x"), r.Number("pl2y")}, {r.Number("pr2x"), r.Number("pr2y")}};
    const auto room = ReadPointList(r.Value("Larray"));
    return room && !room->empty() ? std::vector<PlanPoint>{room->front(), room->back()} : std::vector<PlanPoint>{};
}

PlanRect WallBounds(const PlanDocument& document)
{
    // Nothing() is an empty rectangle that United ignores, so a plan without walls returns an
    // empty result, which both callers test for.
    PlanRect bounds = PlanRect::Nothing();
    for (const PlanObject& object : document.Objects())
        if (IsWall(object))
            bounds = bounds.United(object.shape.bounds);
    return bounds;
}

}  // namespace

PlanObject NewDimensionObject(const std::string& name, PlanPoint a, PlanPoint b, double offset)
{
    PlanObject object;
    object.record.Set("name", name);
    object.record.Set("array", WritePointList({a, b}));
    // Rounding to six decimals keeps arithmetic noise out of the record: 29.9999999999 is stored
    // as 30.
    object.record.SetNumber("dimoff", std::round(offset * 1e6) / 1e6);
    std::string error;
    (void)object.Refresh(error);  // written from finite numbers
    return object;
}

PlanRect DimensionExtent(const PlanObject& object)
{
    // Only an annotation of a "标注" kind with two distinct points has a separate line; the distinct
    // points also keep LeftOf from dividing by zero.
    const auto& points = object.shape.outline;
    if (object.kind != PlanKind::Annotation || points.size() != 2 || points[0] == points[1]
        || KindName(object.Name()).find("标注") == std::string_view::npos)
        return object.shape.bounds;
    // For points (0,0) and (100,0) with `dimoff` 30 the shift is (0,-30), so the extent runs from
    // (0,-30) to (100,0).
    const PlanPoint left = LeftOf(points[0], points[1]);
    const double offset = object.record.Number("dimoff");
    const PlanPoint shift{left.x * offset, left.y * offset};
    return PlanRect::Spanned(points[0], points[1])
        .United(PlanRect::Spanned({points[0].x + shift.x, points[0].y + shift.y},
                                  {points[1].x + shift.x, points[1].y + shift.y}));
}

double DimensionOffset(PlanPoint a, PlanPoint b, PlanPoint through)
{
    if (a == b)
        return 0;
    // The dot product with the unit normal is the signed distance from the line a-b, wherever
    // `through` lies along it. For a = (0,0), b = (10,0) and through = (4,-7) it is 7.
    const PlanPoint left = LeftOf(a, b);
    return (through.x - a.x) * left.x + (through.y - a.y) * left.y;
}

int AddRoomDimensions(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& floors)
{
    NameSource names(document);
    int added = 0;
    for (const ObjectId id : floors) {
        const PlanObject* floor = document.Find(id);
        if (!floor || floor->kind != PlanKind::Room || floor->shape.outline.empty())
            continue;
        // Copied, because `floor` points into the document's object vector, and inserting objects
        // there can move its elements.
        const auto outline = floor->shape.outline;
        // Inside is right of the sides for a clockwise outline, left for the other winding.
        const double inward = SignedArea(outline) > 0 ? -RoomInset : RoomInset;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            // The modulo joins the last corner to the first, so the closing side is measured too.
            const PlanPoint a = outline[i], b = outline[(i + 1) % outline.size()];
            if (std::hypot(b.x - a.x, b.y - a.y) < MinWallLength)
                continue;
            // In the clockwise square (0,0), (100,0), (100,100), (0,100) the top side's left is
            // up, so the offset -15 puts its line at y = 15, inside the room.
            edit.Add(NewDimensionObject(names.Next("尺寸标注"), a, b, inward));
            ++added;
        }
    }
    return added;
}

DimensionSide SideOfWalls(const PlanDocument& document, PlanPoint point)
{
    const PlanRect b = WallBounds(document);
    if (b.Empty())
        return DimensionSide::Above;
    // The side whose edge the point is farthest beyond (or nearest to, inside the bounds).
    const std::pair<double, DimensionSide> beyond[] = {{b.left - point.x, DimensionSide::Left},
                                                       {point.y - b.bottom, DimensionSide::Below},
                                                       {point.x - b.right, DimensionSide::Right},
                                                       {b.top - point.y, DimensionSide::Above}};
    // On a tie the first entry wins, in the order Left, Below, Right, Above. For bounds from (0,0)
    // to (100,100) and the point (50,130) the values are -50, 30, -50 and -130, so the answer is
    // Below.
    return std::max_element(std::begin(beyond), std::end(beyond),
                            [](const auto& x, const auto& y) { return x.first < y.first; })
        ->second;
}

bool AddWallDimensions(PlanDocument& document, PlanEdit& edit, DimensionSide side, WallMeasure measure,
                       std::string& message)
{
    const PlanRect bounds = WallBounds(document);
    const bool horizontal = side == DimensionSide::Above || side == DimensionSide::Below;
    std::vector<double> row;
    for (const PlanObject& object : document.Objects())
        if (IsWall(object))
            for (const PlanPoint& p : MeasuredCorners(object, measure))
                row.push_back(horizontal ? p.x : p.y);
    // Sorting has to come first, since std::unique only compares neighbours.
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end(), [](double a, double b) { return b - a < SameCorner; }), row.end());
    // Tested before anything is added, so a refusal leaves the edit as it was.
    if (bounds.Empty() || row.size() < 2) {
        message = "没有可以标注的墙体。";
        return false;
    }
    PlanPoint outward{0, 0};
    double edge = 0;
    switch (side) {
    case DimensionSide::Left: outward = {-1, 0}; edge = bounds.left; break;
    case DimensionSide::Below: outward = {0, 1}; edge = bounds.bottom; break;
    case DimensionSide::Right: outward = {1, 0}; edge = bounds.right; break;
    case DimensionSide::Above: outward = {0, -1}; edge = bounds.top; break;
    }
    const auto at = [&](double value) { return horizontal ? PlanPoint{value, edge} : PlanPoint{edge, value}; };
    // `dimoff` counts to the left of a-b, so the dot product of `outward` and `left` (1 or -1)
    // gives its sign. Rows run towards growing x or y: Above and Right get +30, Below and Left get
    // -30.
    const auto add = [&](NameSource& names, double from, double to, double distance) {
        const PlanPoint a = at(from), b = at(to);
        const PlanPoint left = LeftOf(a, b);
        edit.Add(NewDimensionObject(names.Next("尺寸标注"), a, b, distance * (outward.x * left.x + outward.y * left.y)));
    };
    NameSource names(document);
    // Corners at x = 0, 120 and 300 give dimensions of 120 and 180, and below one of 300 at twice
    // the distance. With two corners the single dimension already spans the whole row.
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
        add(names, row[i], row[i + 1], RowDistance);
    if (row.size() > 2)
        add(names, row.front(), row.back(), 2 * RowDistance);
    return true;
}

}  // namespace planmovie
