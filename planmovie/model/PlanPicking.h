// Which object lies under a plan point, and which lie inside a rectangle. Objects are stacked in
// layers (rooms at the bottom, then ceilings, walls, objects, annotations) and in text order
// within a layer, under them all the floor-plan underlay; the painter draws in the same order and
// picking takes the top one. Frozen objects (`freeze` "1") are never picked.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <optional>
#include <vector>

namespace planmovie {

[[nodiscard]] int DrawLayer(PlanKind kind);
constexpr int DrawLayerCount = 5;

// The indices of the objects in drawing order.
[[nodiscard]] std::vector<std::size_t> DrawingOrder(const PlanDocument& document);

// The top object whose area holds the point, or whose outline or line passes within
// `tolerance` plan units of it.
[[nodiscard]] std::optional<ObjectId> PickObject(const PlanDocument& document, PlanPoint point, double tolerance);

// The objects whose whole shape lies inside the rectangle, in text order.
[[nodiscard]] std::vector<ObjectId> ObjectsInside(const PlanDocument& document, const PlanRect& rect);

}  // namespace planmovie
