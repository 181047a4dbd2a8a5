// Wall geometry and wall records.
#include "planmovie/model/PlanWall.h"

#include "platform/text/Numbers.h"
#include "protocol/PlanKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planmovie {

namespace {

using platform::text::ParseInt;

// The outline keys of a polyline wall: `Larray` is the face the walk turns to the right of the
// wall's direction (its room side), `Rarray` the other.
constexpr std::string_view RightOutlineKey = "Larray";
constexpr std::string_view LeftOutlineKey = "Rarray";

// Upper bound for the angle one straight piece may span; ArcPieces rounds the count up, so pieces
// come out at or below it.
constexpr double ArcStep = std::numbers::pi / 18;  // at most 10 degrees per piece

PlanPoint operator+(PlanPoint a, PlanPoint b) { return {a.x + b.x, a.y + b.y}; }
PlanPoint operator-(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.y - b.y}; }
PlanPoint operator*(PlanPoint a, double s) { return {a.x * s, a.y * s}; }
double Cross(PlanPoint a, PlanPoint b) { return a.x * b.y - a.y * b.x; }
PlanPoint Mid(PlanPoint a, PlanPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Written numbers lose the last bits of the line crossings.
double Tidy(double value)
{
    // Rounds to six decimals, so 2.9999999999 is written as 3. A tiny negative such as -0.0000001
    // rounds to negative zero, which the next line turns into plain 0.
    const double rounded = std::round(value * 1e6) / 1e6;
    return rounded == 0 ? 0 : rounded;
}

// A point of the arc lies at startAngle + sweep * t for t from 0 to 1. Angles grow from +x towards
// +y, which is clockwise on the plan because y points down, so a positive sweep runs clockwise.
struct ArcGeometry {
    PlanPoint centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;  // signed, radians
};

// The circle through the three points and the sweep from `s` to `e` that passes `m`; nothing when
// the points are (nearly) on one line.
std::optional<ArcGeometry> ArcThrough(PlanPoint s, PlanPoint m, PlanPoint e)
{
    // Cross product of two chords, zero when the three points are on one line. The limit below
    // grows with the square of the longest chord, so the test gives the same answer for small and
    // large arcs.
    const double d = 2 * Cross(m - s, e - s);
    const double scale = std::max({Distance(s, m), Distance(m, e), Distance(s, e), 1e-9});
    if (std::fabs(d) < 1e-6 * scale * scale)
        return std::nullopt;
    const PlanPoint b = m - s, c = e - s;
    const double bb = b.x * b.x + b.y * b.y, cc = c.x * c.x + c.y * c.y;
    // Circumcentre, worked out relative to `s`. For s (0,0), m (50,50), e (100,0): d = -10000, bb
    // = 5000, cc = 10000, giving centre (50,0) and radius 50.
    const PlanPoint centre = s + PlanPoint{(c.y * bb - b.y * cc) / d, (b.x * cc - c.x * bb) / d};
    ArcGeometry arc;
    arc.centre = centre;
    arc.radius = Distance(centre, s);
    const auto angle = [&](PlanPoint p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    // Turn from one angle to another in the positive direction, brought into 0 to 2 pi because
    // fmod keeps the sign of its first argument.
    const auto forward = [](double from, double to) {
        double sweep = std::fmod(to - from, 2 * std::numbers::pi);
        return sweep < 0 ? sweep + 2 * std::numbers::pi : sweep;
    };
    arc.startAngle = angle(s);
    const double toEnd = forward(arc.startAngle, angle(e));
    const double toMiddle = forward(arc.startAngle, angle(m));
    // If the middle point comes before the end when turning forward, the arc runs forward;
    // otherwise it must go the other way round. In the example above the end lies pi ahead and the
    // middle 3/2 pi, so the sweep is pi - 2 pi = -pi.
    arc.sweep = toMiddle < toEnd ? toEnd : toEnd - 2 * std::numbers::pi;
    return arc;
}

PlanPoint ArcPoint(const ArcGeometry& arc, double angle)
{
    return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

// The unit tangent in the direction of the sweep.
PlanPoint ArcTangent(const ArcGeometry& arc, double angle)
{
    // A negative sweep reverses the tangent, so it points from start to end either way. The right
    // normal therefore points to the centre for a positive sweep and away from it for a negative
    // one.
    const double sign = arc.sweep < 0 ? -1.0 : 1.0;
    return {-std::sin(angle) * sign, std::cos(angle) * sign};
}

int ArcPieces(const ArcGeometry& arc)
{
    // A sweep of 85 degrees needs 9 pieces and is raised to 10. The even count puts one sample
    // exactly halfway along the sweep, which ReadWall relies on when it takes the middle outline
    // point.
    int pieces = std::max(4, static_cast<int>(std::ceil(std::fabs(arc.sweep) / ArcStep)));
    return pieces + pieces % 2;
}

// The corner of the face on side `sign` (+1 right of `d`) of a wall leaving `joint` along `d`,
// where it meets the face of the joined wall leaving along `e`. Parallel walls and very sharp
// corners (the spike would run far past the walls) keep a square end.
PlanPoint Mitre(PlanPoint joint, PlanPoint d, double sign, double thickness, const JoinedEnd& other)
{
    const PlanPoint own = joint + RightNormal(d) * (sign * thickness / 2);
    // Both directions leave the joint, so the right face of one wall continues as the left face of
    // the other; hence the minus. With the joint at (0,0), d (1,0), the other direction (0,1) and
    // both walls 6 thick, the right faces y = 3 and x = 3 meet at (3,3), the left ones at (-3,-3).
    const PlanPoint theirs = joint - RightNormal(other.direction) * (sign * other.thickness / 2);
    const auto meet = LinesMeet(own, d, theirs, other.direction);
    if (!meet || Distance(*meet, joint) > 5 * std::max(thickness, other.thickness))
        return own;
    return *meet;
}

std::optional<PlanPoint> PointOf(const protocol::PlanRecord& record, std::string_view x, std::string_view y)
{
    // Both keys must be present, so a missing coordinate is told apart from a real 0.
    if (!record.Has(x) || !record.Has(y))
        return std::nullopt;
    return PlanPoint{record.Number(x), record.Number(y)};
}

void SetPoint(protocol::PlanRecord& record, std::string_view x, std::string_view y, PlanPoint p)
{
    record.SetNumber(x, Tidy(p.x));
    record.SetNumber(y, Tidy(p.y));
}

void SetOrRemove(protocol::PlanRecord& record, std::string_view key, const std::string& value)
{
    if (value.empty())
        record.Remove(key);
    else
        record.Set(key, value);
}

std::vector<PlanPoint> Tidied(std::vector<PlanPoint> points)
{
    for (PlanPoint& p : points)
        p = {Tidy(p.x), Tidy(p.y)};
    return points;
}

void ReadCommon(const protocol::PlanRecord& record, PlanWall& wall)
{
    // Without the key the wall keeps its default height instead of becoming flat.
    wall.height = record.Has("zheight") ? record.Number("zheight") : wall.height;
    wall.base = record.Number("zpos");
    const int side = ParseInt(record.Value("drawside"));
    wall.drawSide = side < 0 ? DrawSide::Right : side > 0 ? DrawSide::Left : DrawSide::Centre;
    wall.joinStart = std::string(record.Value("joinl"));
    wall.joinEnd = std::string(record.Value("joinr"));
}

}  // namespace

PlanPoint RightNormal(PlanPoint direction)
{
    // With y down, direction (1,0) gives (0,1), which is to the right when looking along the wall.
    // The length is kept, so callers pass unit vectors to offset by a plain distance.
    return {-direction.y, direction.x};
}

PlanPoint Unit(PlanPoint vector)
{
    const double length = std::hypot(vector.x, vector.y);
    // A zero vector yields (1,0), so coinciding points still give a usable direction and no
    // division by zero.
    return length > 0 ? PlanPoint{vector.x / length, vector.y / length} : PlanPoint{1, 0};
}

std::optional<PlanPoint> LinesMeet(PlanPoint a, PlanPoint u, PlanPoint b, PlanPoint v)
{
    const double denominator = Cross(u, v);
    // The cross product divided by both lengths is the sine of the angle between the lines, so the
    // limit does not depend on how long the vectors are.
    if (std::fabs(denominator) < 1e-9 * std::hypot(u.x, u.y) * std::hypot(v.x, v.y))
        return std::nullopt;
    return a + u * (Cross(b - a, v) / denominator);
}

std::vector<PlanPoint> OffsetLine(const std::vector<PlanPoint>& points, const std::vector<double>& offsets,
                                  bool closed)
{
    const std::size_t n = points.size();
    // A closed line has one more piece, from the last point back to the first. Fewer than two
    // points, or fewer offsets than pieces, return the line unmoved.
    const std::size_t pieces = closed ? n : n - 1;
    if (n < 2 || offsets.size() < pieces)
        return points;
    std::vector<PlanPoint> from(pieces), along(pieces);
    for (std::size_t i = 0; i < pieces; ++i) {
        along[i] = Unit(points[(i + 1) % n] - points[i]);
        from[i] = points[i] + RightNormal(along[i]) * offsets[i];
    }
    std::vector<PlanPoint> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasBefore = closed || i > 0;
        const bool hasAfter = closed || i + 1 < n;
        // Wraps round so that point 0 of a closed line follows its last piece. On an open line the
        // wrapped index also comes up at the ends, but the two flags keep it from being used
        // there.
        const std::size_t before = (i + pieces - 1) % pieces;
        const std::size_t after = i % pieces;
        if (hasBefore && hasAfter) {
            // For (0,0), (10,0), (10,10) with offsets 3 the moved lines are y = 3 and x = 7, so
            // the corner becomes (7,3). When neighbouring pieces are parallel there is no
            // crossing, and the offset of the following piece decides.
            const auto meet = LinesMeet(from[before], along[before], from[after], along[after]);
            out[i] = meet ? *meet : points[i] + RightNormal(along[after]) * offsets[after];
        } else if (hasAfter) {
            out[i] = points[i] + RightNormal(along[after]) * offsets[after];
        } else {
            out[i] = points[i] + RightNormal(along[before]) * offsets[before];
        }
    }
    return out;
}

std::vector<PlanPoint> PlanWall::CentreLine() const
{
    const auto arc = middle ? ArcThrough(start, *middle, end) : std::nullopt;
    if (!arc)
        return {start, end};
    const int pieces = ArcPieces(*arc);
    // The ends are the stored points themselves, not recomputed from the angle, so joined walls
    // keep sharing exactly the same point.
    std::vector<PlanPoint> points{start};
    for (int i = 1; i < pieces; ++i)
        points.push_back(ArcPoint(*arc, arc->startAngle + arc->sweep * i / pieces));
    points.push_back(end);
    return points;
}

double PlanWall::Length() const
{
    const auto arc = middle ? ArcThrough(start, *middle, end) : std::nullopt;
    return arc ? arc->radius * std::fabs(arc->sweep) : Distance(start, end);
}

PlanPoint PlanWall::DirectionAt(bool atStart) const
{
    const auto arc = middle ? ArcThrough(start, *middle, end) : std::nullopt;
    if (!arc)
        return Unit(atStart ? end - start : start - end);
    if (atStart)
        return ArcTangent(*arc, arc->startAngle);
    // The tangent at the end points out of the wall; it is negated because the direction must lead
    // from the end back into it.
    return ArcTangent(*arc, arc->startAngle + arc->sweep) * -1;
}

WallFaces ComputeFaces(const PlanWall& wall, const std::optional<JoinedEnd>& atStart,
                       const std::optional<JoinedEnd>& atEnd)
{
    const std::vector<PlanPoint> centre = wall.CentreLine();
    const auto arc = wall.middle ? ArcThrough(wall.start, *wall.middle, wall.end) : std::nullopt;
    const double half = wall.thickness / 2;
    WallFaces faces;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        PlanPoint tangent = Unit(wall.end - wall.start);
        // Each centre point gets its own tangent on an arc, so both faces stay concentric with it.
        // Point i of the right face lies opposite point i of the left, a pairing ReadWall uses to
        // recover the centre line.
        if (arc)
            tangent = ArcTangent(*arc, std::atan2(centre[i].y - arc->centre.y, centre[i].x - arc->centre.x));
        const PlanPoint side = RightNormal(tangent) * half;
        faces.right.push_back(centre[i] + side);
        faces.left.push_back(centre[i] - side);
    }
    // Only the outermost points are replaced. An arc is mitred along its tangent at the joint, as
    // if it went on straight from there.
    if (atStart) {
        const PlanPoint d = wall.DirectionAt(true);
        faces.right.front() = Mitre(wall.start, d, +1, wall.thickness, *atStart);
        faces.left.front() = Mitre(wall.start, d, -1, wall.thickness, *atStart);
    }
    if (atEnd) {
        // Seen from the end the wall runs the other way: its right face is on the left.
        const PlanPoint d = wall.DirectionAt(false);
        faces.right.back() = Mitre(wall.end, d, -1, wall.thickness, *atEnd);
        faces.left.back() = Mitre(wall.end, d, +1, wall.thickness, *atEnd);
    }
    return faces;
}

std::optional<PlanWall> ReadWall(const PlanObject& object)
{
    const protocol::PlanRecord& record = object.record;
    PlanWall wall;
    if (object.kind == PlanKind::FreeWall) {
        const auto p1l = PointOf(record, "pl1x", "pl1y"), p1r = PointOf(record, "pr1x", "pr1y");
        const auto p2l = PointOf(record, "pl2x", "pl2y"), p2r = PointOf(record, "pr2x", "pr2y");
        if (!p1l || !p1r || !p2l || !p2r)
            return std::nullopt;
        // The two mitred corners of an end lie symmetrically about the joint, so their midpoint is
        // the joint itself, whatever the angle of the corner.
        wall.start = Mid(*p1l, *p2l);
        wall.end = Mid(*p1r, *p2r);
        // The stored thickness comes first because the gap between mitred corners is wider than
        // the wall: at a right angle, 6 thick measures about 8.49.
        wall.thickness = record.Number("length") > 0 ? record.Number("length") : Distance(*p1l, *p2l);
        ReadCommon(record, wall);
        return wall;
    }
    if (object.kind != PlanKind::PolylineWall)
        return std::nullopt;
    const auto right = ReadPointList(record.Value(RightOutlineKey));
    // Outlines must pair up point by point. Beyond two points the count must be odd, so that a
    // middle point exists.
    const auto left = ReadPointList(record.Value(LeftOutlineKey));
    if (!right || !left || right->size() != left->size() || right->size() < 2
        || (right->size() > 2 && right->size() % 2 == 0))
        return std::nullopt;
    const std::size_t n = right->size();
    wall.start = Mid(right->front(), left->front());
    wall.end = Mid(right->back(), left->back());
    wall.thickness = record.Number(protocol::keys::Thick) > 0 ? record.Number(protocol::keys::Thick)
                                                              : Distance(right->front(), left->front());
    ReadCommon(record, wall);
    if (n == 2)
        return wall;
    // Index n / 2 is halfway along the arc, so a wall written and read again may get a different
    // middle point than the user gave, on the same circle.
    wall.middle = Mid((*right)[n / 2], (*left)[n / 2]);
    const auto arc = ArcThrough(wall.start, *wall.middle, wall.end);
    if (!arc)
        return std::nullopt;
    // Only an arc is kept as one: any other polyline wall would change shape when rewritten.
    const double tolerance = std::max(0.05, wall.thickness * 0.05);
    // The ends are left out, since the circle was built through them. A wall 6 thick allows a
    // deviation of 0.3 units; below a thickness of 1 the floor of 0.05 applies.
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (std::fabs(Distance(Mid((*right)[i], (*left)[i]), arc->centre) - arc->radius) > tolerance)
            return std::nullopt;
    return wall;
}

void WriteWall(protocol::PlanRecord& record, const PlanWall& wall, const WallFaces& faces, bool joinedStart, bool joinedEnd)
{
    // The kind is taken from the name in the record, so the name must be set before this call.
    const bool freeWall = KindName(record.Value("name")).starts_with("自由墙");
    if (freeWall) {
        SetPoint(record, "pl1x", "pl1y", faces.left.front());
        SetPoint(record, "pr1x", "pr1y", faces.left.back());
        SetPoint(record, "pl2x", "pl2y", faces.right.front());
        SetPoint(record, "pr2x", "pr2y", faces.right.back());
        SetPoint(record, "xpos", "ypos", Mid(wall.start, wall.end));
        const PlanPoint d = wall.end - wall.start;
        record.SetNumber("rot", Tidy(std::atan2(d.y, d.x) * 180 / std::numbers::pi));
        record.SetNumber("width", Tidy(wall.Length()));
        record.SetNumber("length", Tidy(wall.thickness));
    } else {
        record.Set(RightOutlineKey, WritePointList(Tidied(faces.right)));
        record.Set(LeftOutlineKey, WritePointList(Tidied(faces.left)));
        record.SetNumber(protocol::keys::Thick, Tidy(wall.thickness));
    }
    record.SetNumber("zheight", wall.height);
    record.SetNumber("zpos", wall.base);
    if (freeWall) {
        // Passing an empty text removes the key, so a mark from an earlier join does not outlive
        // it.
        SetOrRemove(record, "xl", joinedStart ? "1" : "");
        SetOrRemove(record, "xr", joinedEnd ? "1" : "");
    }
    // Right is written as -1 and left as 1, the signs ReadCommon tests; the centre is stored by
    // leaving the key out.
    SetOrRemove(record, "drawside",
                wall.drawSide == DrawSide::Centre ? "" : platform::text::FormatInt(static_cast<int>(wall.drawSide)));
    SetOrRemove(record, "joinl", wall.joinStart);
    SetOrRemove(record, "joinr", wall.joinEnd);
}

PlanObject NewWallObject(const std::string& name, const PlanWall& wall)
{
    PlanObject object;
    object.record.Set("name", name);
    // Both ends start out square and unmarked, even when the wall already carries join names,
    // which are written all the same.
    WriteWall(object.record, wall, ComputeFaces(wall, std::nullopt, std::nullopt), false, false);
    std::string error;
    (void)object.Refresh(error);  // written from finite numbers
    return object;
}

}  // namespace planmovie
