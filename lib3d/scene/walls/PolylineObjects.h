// Objects repeated along a polyline: a row of downlights, wall panels per plan segment, and the
// segments themselves.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/walls/WallBuilder.h"

#include <string_view>
#include <vector>

namespace lib3d {

// One segment of a plan polyline in scene units: its centre in x-z, its x-z length, and its
// direction as a turn about y in degrees (-atan2(dz, dx), 180 more on side 2).
struct PolylineSegment {
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float length = 0.0f;
    float angle = 0.0f;
};

// The segments of a plan outline text (ParsePlanPoints at height 0), the closing one too when
// `closed` is set. Fewer than two points give none.
[[nodiscard]] std::vector<PolylineSegment> PolylineSegments(std::string_view outline, bool closed, int sideCode);

// `AddDownlightRow`: a downlight model ("\media\筒灯.3ds", 150 x 100 x 150 mm, with its lamp
// light) at every point, and on each segment (the closing one too when `closed` is set) n - 1
// more evenly between its ends, n = floor(length / spacing), when n > 1. A spacing that is not
// above 0 adds none between the ends.
void AddDownlightRow(SceneBuild& target, const PointList& points, bool closed, float spacing);

// `PlacePwallAlongPolyline`: a wall panel model ("\media\pwall.3ds", white) per segment,
// standing at `baseHeight`, as long as the segment, `panelHeight` high and 0.01 thick, turned
// along it. Nothing when the model file is missing.
void PlacePwallAlongPolyline(SceneBuild& target, std::string_view outline, float baseHeight, float panelHeight,
                             bool closed, int sideCode);

// `BuildWallsAlongPolyline`: one wall per segment of the plan outline (BuildWall, side -1): the
// caller's wall with its centre, length and turn taken from the segment and 100 mm thick.
void BuildWallsAlongPolyline(SceneBuild& context, std::string_view outline, const WallParams& wall,
                             bool closed, int sideCode);

}  // namespace lib3d
