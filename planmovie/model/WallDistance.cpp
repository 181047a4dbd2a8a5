// Object-to-wall distances on the plan.
#include "planmovie/model/WallDistance.h"

#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <cmath>
#include <numbers>

namespace planmovie {

namespace {

// A side nearer its wall than this stands against it (10 mm), as in the 3D view.
constexpr double AgainstWall = protocol::MmToPlanUnits(10.0);
// The runs along a wall go this far off its face on the object's side (5 mm), so that a wall
// meeting the face end-on is crossed, not grazed along its edge.
constexpr double RunOffFace = protocol::MmToPlanUnits(5.0);

PlanPoint Plus(PlanPoint p, PlanPoint d, double t)
{
    return {p.x + d.x * t, p.y + d.y * t};
}

double Dot(PlanPoint a, PlanPoint b)
{
    return a.x * b.x + a.y * b.y;
}

PlanPoint Minus(PlanPoint a, PlanPoint b)
{
    return {a.x - b.x, a.y - b.y};
}

struct Probe {
    PlanPoint centre;
    PlanPoint direction;  // unit vector outwards
    double reach = 0;     // centre to the side's middle
};

Probe ProbeOf(const PlanBox& box, WallSide side)
{
    const double radians = box.rotation * std::numbers::pi / 180;
    const PlanPoint u{std::cos(radians), std::sin(radians)};
    const PlanPoint v{-u.y, u.x};
    switch (side) {
    case WallSide::Back: return {box.centre, {-v.x, -v.y}, box.length / 2};
    case WallSide::Front: return {box.centre, v, box.length / 2};
    case WallSide::Left: return {box.centre, {-u.x, -u.y}, box.width / 2};
    case WallSide::Right: return {box.centre, u, box.width / 2};
    }
    return {};
}

PlanPoint FaceMiddle(const PlanBox& box, WallSide side)
{
    const Probe probe = ProbeOf(box, side);
    return Plus(probe.centre, probe.direction, probe.reach);
}

// A wall face met by a ray: how far along the ray, and the face's two ends.
struct FaceHit {
    double t = 0;
    PlanPoint a, b;
};

// The nearest wall face along the ray from `from`.
std::optional<FaceHit> NearestWallFace(const PlanDocument& document, PlanPoint from, PlanPoint direction)
{
    std::optional<FaceHit> nearest;
    for (const PlanObject& wall : document.Objects()) {
        if (wall.kind != PlanKind::FreeWall && wall.kind != PlanKind::PolylineWall)
            continue;
        const auto& outline = wall.shape.outline;
        for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
            const PlanPoint& a = outline[i];
            const PlanPoint& b = outline[(i + 1) % n];
            const auto t = RayHitsSegment(from, direction, a, b);
            if (t && (!nearest || *t < nearest->t))
                nearest = FaceHit{*t, a, b};
        }
    }
    return nearest;
}

struct SideHit {
    double distance = 0;  // from the side's face to the wall, plan units
    FaceHit face;
};

std::optional<SideHit> MeasureSide(const PlanDocument& document, const PlanBox& box, WallSide side)
{
    const Probe probe = ProbeOf(box, side);
    const auto hit = NearestWallFace(document, probe.centre, probe.direction);
    if (!hit)
        return std::nullopt;
    return SideHit{hit->t - probe.reach, *hit};
}

bool StandsAgainst(const std::optional<SideHit>& hit)
{
    return hit && hit->distance < AgainstWall;
}

// The sides' clearances along the wall face an object stands against, in plan units: each face
// middle laid on the face and run to the face's end on its own side, or to the first other wall
// face met on the way.
struct Clearances {
    double left = 0;
    double right = 0;
};

Clearances MeasureAlong(const PlanDocument& document, const PlanBox& box, const FaceHit& face)
{
    const PlanPoint along = Minus(face.b, face.a);
    const double length = std::hypot(along.x, along.y);
    if (length <= 0)
        return {};
    const PlanPoint e{along.x / length, along.y / length};
    const double left = Dot(Minus(FaceMiddle(box, WallSide::Left), face.a), e);
    const double right = Dot(Minus(FaceMiddle(box, WallSide::Right), face.a), e);
    // Off the face towards the object.
    PlanPoint off{-e.y, e.x};
    if (Dot(Minus(box.centre, face.a), off) < 0)
        off = {-off.x, -off.y};
    const auto run = [&](double from, bool towardsEnd) {
        const double reach = towardsEnd ? length - from : from;
        const PlanPoint start = Plus(Plus(face.a, e, from), off, RunOffFace);
        const PlanPoint direction = towardsEnd ? e : PlanPoint{-e.x, -e.y};
        // The face itself, parallel to the run, is never met.
        const auto met = NearestWallFace(document, start, direction);
        return met && met->t < reach ? met->t : reach;
    };
    const bool leftTowardsStart = left <= right;
    return {run(left, !leftTowardsStart), run(right, leftTowardsStart)};
}

long long RoundHalfUp(double value)
{
    return static_cast<long long>(std::floor(value + 0.5));
}

std::string Millimetres(double units)
{
    return platform::text::FormatInt(RoundHalfUp(protocol::PlanUnitsToMm(units)));
}

}  // namespace

std::string WallPositionText(const PlanDocument& document, const PlanObject& object)
{
    using platform::text::FormatInt;
    if (!object.shape.hasBox)
        return {};
    const PlanBox& box = object.shape.box;
    std::string text;
    const auto add = [&text](const char* key, double units) {
        text += std::string(text.empty() ? "" : "&") + key + "=" + Millimetres(units);
    };
    const auto sizes = [&] {
        return "&width=" + FormatInt(static_cast<long long>(protocol::PlanUnitsToMm(box.width))) + "&length="
               + FormatInt(static_cast<long long>(protocol::PlanUnitsToMm(box.length))) + "&height="
               + FormatInt(static_cast<long long>(object.record.Number("zheight")));
    };
    for (const auto& [side, key] : {std::pair{WallSide::Front, "front"}, std::pair{WallSide::Back, "back"}}) {
        const auto hit = MeasureSide(document, box, side);
        if (!hit)
            continue;
        add(key, hit->distance);
        // Against a wall, the sides are measured along it instead of to side walls.
        if (StandsAgainst(hit)) {
            const Clearances along = MeasureAlong(document, box, hit->face);
            add("left", along.left);
            add("right", along.right);
            return text + sizes();
        }
    }
    for (const auto& [side, key] : {std::pair{WallSide::Left, "left"}, std::pair{WallSide::Right, "right"}}) {
        if (const auto hit = MeasureSide(document, box, side))
            add(key, hit->distance);
    }
    return text.empty() ? text : text + sizes();
}

bool SetWallDistance(PlanDocument& document, UndoStack& undo, ObjectId id, WallSide side, double millimetres)
{
    const PlanObject* object = document.Find(id);
    if (!object || !object->shape.hasBox || !std::isfinite(millimetres))
        return false;
    const PlanBox& box = object->shape.box;
    const auto own = MeasureSide(document, box, side);
    if (!own)
        return false;
    double current = own->distance;
    if (side == WallSide::Left || side == WallSide::Right) {
        // Standing against the front or back wall, the side is moved along it.
        auto reference = MeasureSide(document, box, WallSide::Front);
        if (!StandsAgainst(reference))
            reference = MeasureSide(document, box, WallSide::Back);
        if (StandsAgainst(reference)) {
            const Clearances along = MeasureAlong(document, box, reference->face);
            current = side == WallSide::Left ? along.left : along.right;
        }
    }
    const Probe probe = ProbeOf(box, side);
    const double step = current - protocol::MmToPlanUnits(millimetres);
    PlanEdit edit(document, undo);
    edit.Move(id, probe.direction.x * step, probe.direction.y * step);
    (void)edit.Commit();
    return true;
}

}  // namespace planmovie
