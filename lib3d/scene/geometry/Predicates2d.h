// Exact orientation and in-circle tests of 2D points. Points on one circle (circular outlines,
// grids of a subdivided face) are common in plans; rounded tests decide such cases differently
// for neighbouring triangles and make the triangulation fold over itself.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"

namespace lib3d {

// Sign of the turn a -> b -> c: 1 counter-clockwise in a y-up frame, -1 clockwise, 0 when the
// three points lie on one line. Exact for all finite inputs.
[[nodiscard]] int Orientation2d(Point2d a, Point2d b, Point2d c);

// p lies strictly inside the circle through a, b and c (either winding); false when a, b and c
// lie on one line, so that such a triangle is never replaced. Exact for all finite inputs.
[[nodiscard]] bool InCircle(Point2d a, Point2d b, Point2d c, Point2d p);

// As InCircle for a triangle known to be wound clockwise (y up), as every triangle of a
// triangulation is: its orientation is not tested again.
[[nodiscard]] bool InCircleOfClockwise(Point2d a, Point2d b, Point2d c, Point2d p);

}  // namespace lib3d
