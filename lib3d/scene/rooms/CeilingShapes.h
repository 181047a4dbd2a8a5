// The records that carry a shaped (circular) ceiling to its builder: a point list, a circle to
// be turned into points, and the shaped-ceiling record. Millimetres in plan axes.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <vector>

namespace lib3d {

struct ShapePointList {
    std::vector<Vec3d> points;
};

struct CircleOutline {
    ShapePointList outline;
    Vec3d centre;
    double radius = 0.0;
    int segments = 48;

    // `CircleOutline::GeneratePoints`: `segments` points round the origin (the centre is not
    // added; its z is the points' z), point i at angle i * 6.28318 / segments. None for a count
    // of 0 or less.
    void GeneratePoints();
};

// The input of BuildShapedCeiling: the outline scaled to width by length, a slab `height`
// thick, placed at `position` (plan x, plan y, elevation).
struct CeilingShapeRecord {
    double width = 0.0;
    double length = 0.0;
    double height = 2800.0;
    Vec3d position;
    ShapePointList outline;
};

}  // namespace lib3d
