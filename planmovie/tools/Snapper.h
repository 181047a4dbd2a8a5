// Snapping as a service the drawing tools compose: the point the pointer means. Within the catch
// distance an end point wins over a centre, a centre over a point on an edge; with orthogonal
// drawing the point keeps to the horizontal or vertical through the line's last point (an end or
// centre caught then gives only its place along that line); failing those, the grid rounds it. Object-to-object alignment lines the point up with a nearby end's x
// or y.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <optional>
#include <span>

namespace planmovie {

struct SnapSettings {
    bool enabled = true;      // all snapping but the orthogonal one
    bool orthogonal = true;
    bool grid = true;
    bool centre = true;
    bool end = true;
    bool edge = true;
    bool objects = false;     // align with other objects' ends
    double gridSize = 10;     // plan units (200 mm)
    double gridExtent = 1000; // the grid covers -gridExtent..gridExtent in x and y
    double distance = 10;     // the catch distance, plan units
};

enum class SnapKind { None, End, Centre, Edge, Orthogonal, Grid, Aligned };

struct SnapResult {
    PlanPoint point;
    SnapKind kind = SnapKind::None;
};

class Snapper {
public:
    [[nodiscard]] SnapSettings& Settings() { return settings; }
    [[nodiscard]] const SnapSettings& Settings() const { return settings; }

    // `anchor`: the last point of the line being drawn; `own`: points of the work in progress
    // that catch like ends (its first point, to close a line).
    [[nodiscard]] SnapResult Snap(const PlanDocument& document, PlanPoint raw, std::optional<PlanPoint> anchor = {},
                                  std::span<const PlanPoint> own = {}) const;

private:
    SnapSettings settings;
};

}  // namespace planmovie
