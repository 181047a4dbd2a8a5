// What the outlines of the shaped boards share: the arc steps the stored outlines were built
// with, the left-hand mirror and the shift onto the footprint centre.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <string_view>
#include <vector>

namespace lib3d {

// A 32nd of a half turn and a quarter turn as the stored outlines have them (pi taken as
// 3.14159), so that rebuilt boards match the points of saved ones.
inline constexpr double kArcStep = 0.0981746875;
inline constexpr double kQuarterArc = 1.570795;

// x becomes width - x for every point of a "left" board.
inline void MirrorLeftSide(std::string_view side, double width, std::vector<Vec3d>& points)
{
    if (side != "left")
        return;
    for (Vec3d& p : points)
        p.x = width - p.x;
}

inline void ShiftOutline(std::vector<Vec3d>& points, double dx, double dy)
{
    for (Vec3d& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

}  // namespace lib3d
