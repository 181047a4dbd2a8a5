// What the drawing tools share besides the plan: the host's drawing parameters and the snapping
// service. The protocol layer owns one and fills it from the host's variables.
#pragma once

#include "planmovie/model/PartRecord.h"
#include "planmovie/model/PlanWall.h"
#include "planmovie/tools/Snapper.h"

#include <cstdint>
#include <optional>

namespace planmovie {

struct DrawingParameters {
    double wallThickness = 120;           // mm
    double wallHeight = 2800;             // mm, also the ceiling height of new floors
    DrawSide drawSide = DrawSide::Centre;
    std::optional<std::uint32_t> colour;  // RRGGBB of the objects drawn next
    // Outlines: elevation and height (mm), arc pieces (`LineType` "A"), the outline kind
    // (`DrawSplineType`: 1 ceiling, 2 platform, 3 opening).
    double outlineBase = 2600;
    double outlineHeight = 200;
    bool arcs = false;
    int outlineKind = 1;
};

struct DrawingContext {
    DrawingParameters parameters;
    Snapper snapper;
    std::optional<PartElement> part;  // the element the placing tool places next
};

class ToolRegistry;

// Registers the wall, floor, dimension, wall-split, placing and text tools under their operation
// names.
void RegisterDrawingTools(ToolRegistry& registry, DrawingContext& drawing);

}  // namespace planmovie
