// Rectangles and offsets of outlines in the x-z plane, as the mesh builders and the room,
// ceiling and light-band builders read them.
#pragma once

#include "lib3d/records/ListParsers.h"

#include <string_view>

namespace lib3d {

// A rectangle in scene x-z: from (xFrom, zFrom) to (xTo, zTo). The "to" side need not be the
// larger one.
struct RectXZ {
    double xFrom = 0.0;
    double zFrom = 0.0;
    double xTo = 0.0;
    double zTo = 0.0;
};

// Smallest and largest x and z of the points, both starting at 0: the rectangle always
// contains the origin.
[[nodiscard]] RectXZ PointsBoundsXZ(const PointList& points);

// The rectangle of a plan outline text (ParsePlanPoints form) placed at scene (x, z): the
// extremes of its points relative to its first point, from 0, with the plan's axes turned into
// the scene's (x negated, both times 0.2).
[[nodiscard]] RectXZ ParsePolylineText(float x, float z, std::string_view outline);

// The polyline moved sideways by `distance` to the left of its direction of travel in x-z, one
// point per point, all at the height of the first. Inner points sit where the moved sides meet
// (moved straight where they are parallel); a closed polyline also joins its last point to its
// first. Empty for fewer than two points.
[[nodiscard]] PointList OffsetPolyline(const PointList& points, bool closed, float distance);

}  // namespace lib3d
