// The opening list of a wall (`WallHoleText`): openings joined by ";", each a record of
// "key=value" pairs joined by ",", values in millimetres. Keys: height, width, xpos (centre
// along the wall), inx and outx (the centre seen from the inner and the outer side), zpos
// (bottom above the floor), qv2dname (the plan object that makes the opening).
#pragma once

#include "lib3d/scene/GeometryRecords.h"

#include <string_view>
#include <vector>

namespace lib3d {

// Openings narrower (or lower) than this, in scene units, keep one piece per side.
inline constexpr double kOpeningSegmentThreshold = 5.0;
// The most pieces of one side of an opening (a side of 50 m): an absurd size in a hole list
// would otherwise make millions of outline points.
inline constexpr int kMaxOpeningSegments = 1000;

// `ParseWallHoles`: the openings of a wall of `wallLength` by `wallHeight` (scene units), sorted
// by centre (equal centres keep their text order). The centre is xpos times `side`, but inx for
// side 1 and -outx for side -1; the bottom is zpos less `bottomOffset`. An opening is kept when
// it starts below the wall's top and ends above its foot. Its outline (OpeningOutlinePoints,
// one piece per side, ceil(size / 5) pieces for a side of 5 or more, at most
// kMaxOpeningSegments) is clipped to the wall rectangle. Values are read by ParseRecordNumber:
// missing, unreadable or non-finite ones read as 0.
[[nodiscard]] std::vector<WallHole> ParseWallHoles(float wallLength, float wallHeight, std::string_view holeList,
                                                   float bottomOffset, int side);

}  // namespace lib3d
