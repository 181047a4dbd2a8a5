// Picking plan objects.
#include "planmovie/model/PlanPicking.h"

#include "planmovie/model/PartRecord.h"

#include <cmath>

namespace planmovie {

// Turns the document's object list into a stacking order and answers hit tests and rectangle
// selection on it. DrawingOrder sorts indices by the layer DrawLayer gives each kind, and
// PickObject walks that order backwards until Hits accepts an object. Hits works on the shape
// stored in the object, so a shape must be up to date before picking. ObjectsInside needs no
// stacking and goes through the document directly.
int DrawLayer(PlanKind kind)
{
    switch (kind) {
    case PlanKind::Room: return 0;
    case PlanKind::Polyline:
    case PlanKind::CircularCeiling: return 1;
    case PlanKind::FreeWall:
    case PlanKind::PolylineWall: return 2;
    case PlanKind::Annotation: return 4;
    default: return 3;
    }
}

std::vector<std::size_t> DrawingOrder(const PlanDocument& document)
{
    std::vector<std::size_t> order;
    const auto& objects = document.Objects();
    order.reserve(objects.size());
    // The floor-plan underlay lies under everything.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (IsUnderlay(objects[i]) && !objects[i].shape.bounds.Empty())
            order.push_back(i);
    // A layer number of DrawLayerCount or more would match no pass, and its objects would be
    // neither drawn nor picked; raise the constant with a new layer.
    for (int layer = 0; layer < DrawLayerCount; ++layer)
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (DrawLayer(objects[i].kind) == layer && !objects[i].shape.bounds.Empty() && !IsUnderlay(objects[i]))
                order.push_back(i);
    return order;
}

namespace {

bool Frozen(const PlanObject& object)
{
    return object.record.Value("freeze") == "1";
}

bool NearOutline(PlanPoint p, const std::vector<PlanPoint>& outline, bool closed, double tolerance)
{
    const std::size_t n = outline.size();
    // A closed outline of 4 points has 4 segments, the last from point 3 back to point 0; an open
    // one has 3. Adding to `n` instead of subtracting from it keeps an empty outline from wrapping
    // below zero.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        if (DistanceToSegment(p, outline[i], outline[(i + 1) % n]) <= tolerance)
            return true;
    return false;
}

bool Hits(const PlanObject& object, PlanPoint p, double tolerance)
{
    const PlanShape& shape = object.shape;
    const PlanRect& b = shape.bounds;
    if (!PlanRect{b.left - tolerance, b.top - tolerance, b.right + tolerance, b.bottom + tolerance}.Contains(p))
        return false;
    // The whole disc counts, not just its rim, and a circle is tested before a box or outline.
    if (shape.hasCircle) {
        const double d = std::hypot(p.x - shape.circleCentre.x, p.y - shape.circleCentre.y);
        return d <= shape.radius + tolerance;
    }
    if (shape.hasBox) {
        const auto corners = shape.box.Corners();
        return PointInPolygon(p, corners) || NearOutline(p, corners, true, tolerance);
    }
    if (shape.outline.empty())
        return false;
    return (!shape.open && PointInPolygon(p, shape.outline)) || NearOutline(p, shape.outline, !shape.open, tolerance);
}

}  // namespace

std::optional<ObjectId> PickObject(const PlanDocument& document, PlanPoint point, double tolerance)
{
    const std::vector<std::size_t> order = DrawingOrder(document);
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        const PlanObject& object = document.Objects()[*i];
        if (!Frozen(object) && Hits(object, point, tolerance))
            return object.id;
    }
    return std::nullopt;
}

std::vector<ObjectId> ObjectsInside(const PlanDocument& document, const PlanRect& rect)
{
    std::vector<ObjectId> inside;
    for (const PlanObject& object : document.Objects())
        if (!object.shape.bounds.Empty() && !Frozen(object) && rect.Contains(object.shape.bounds))
            inside.push_back(object.id);
    return inside;
}

}  // namespace planmovie
