// Object-to-wall distances on the plan.
#include "planmovie/model/WallDistance.h"

#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <cmath>
#include <numbers>

namespace planmovie {

namespace {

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

// Hit parameter of the nearest wall face along the probe, counted from the centre.
std::optional<double> NearestWall(const PlanDocument& document, const Probe& probe)
{
    std::optional<double> nearest;
    for (const PlanObject& wall : document.Objects()) {
        if (wall.kind != PlanKind::FreeWall && wall.kind != PlanKind::PolylineWall)
            continue;
        const auto& outline = wall.shape.outline;
        for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
            const auto t = RayHitsSegment(probe.centre, probe.direction, outline[i], outline[(i + 1) % n]);
            if (t && (!nearest || *t < *nearest))
                nearest = t;
        }
    }
    return nearest;
}

long long RoundHalfUp(double value)
{
    return static_cast<long long>(std::floor(value + 0.5));
}

}  // namespace

std::optional<double> WallDistance(const PlanDocument& document, const PlanObject& object, WallSide side)
{
    if (!object.shape.hasBox)
        return std::nullopt;
    const Probe probe = ProbeOf(object.shape.box, side);
    const auto hit = NearestWall(document, probe);
    if (!hit)
        return std::nullopt;
    return *hit - probe.reach;
}

std::string WallPositionText(const PlanDocument& document, const PlanObject& object)
{
    using platform::text::FormatInt;
    std::string text;
    for (const auto& [side, key] : {std::pair{WallSide::Front, "front="}, std::pair{WallSide::Back, "back="},
                                    std::pair{WallSide::Left, "left="}, std::pair{WallSide::Right, "right="}}) {
        const auto distance = WallDistance(document, object, side);
        if (!distance)
            continue;
        if (!text.empty())
            text += '&';
        text.append(key).append(FormatInt(RoundHalfUp(protocol::PlanUnitsToMm(*distance))));
    }
    if (text.empty())
        return text;
    const PlanBox& box = object.shape.box;
    return text + "&width=" + FormatInt(static_cast<long long>(protocol::PlanUnitsToMm(box.width))) + "&length="
           + FormatInt(static_cast<long long>(protocol::PlanUnitsToMm(box.length))) + "&height="
           + FormatInt(static_cast<long long>(object.record.Number("zheight")));
}

bool SetWallDistance(PlanDocument& document, UndoStack& undo, ObjectId id, WallSide side, double millimetres)
{
    const PlanObject* object = document.Find(id);
    if (!object || !std::isfinite(millimetres))
        return false;
    const auto distance = WallDistance(document, *object, side);
    if (!distance)
        return false;
    const Probe probe = ProbeOf(object->shape.box, side);
    const double step = *distance - millimetres / protocol::kMmPerPlanUnit;
    PlanEdit edit(document, undo);
    edit.Move(id, probe.direction.x * step, probe.direction.y * step);
    (void)edit.Commit();
    return true;
}

}  // namespace planmovie
