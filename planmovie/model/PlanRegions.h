// Areas the walls enclose, found with polygon unions (Clipper, integer coordinates of 0.001 plan
// units): the walls' outlines united, each hole of the union is a region closed all round.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <optional>
#include <vector>

namespace planmovie {

// The smallest region closed by walls that holds the point, clockwise on the plan (positive
// SignedArea), starting at its top-left corner, without points on straight runs; nothing when
// the walls do not close around the point.
[[nodiscard]] std::optional<std::vector<PlanPoint>> EnclosedRegion(const PlanDocument& document, PlanPoint point);

}  // namespace planmovie
