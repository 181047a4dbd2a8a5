// How far a point stands from the wall nearest in front of it: the distances the object panel
// shows.
#pragma once

#include <vector3d.h>

#include <string>

namespace lib3d {

struct SceneSession;

// How far from a point its wall may stand for the wall distances and the placement along it.
inline constexpr float WallReach = 5.0f;

// `DistancesToRoomText`: "Left=..&Right=..&Down=.." in mm from the point to the ends and the
// foot of the nearest wall within 5 scene units; empty without one.
[[nodiscard]] std::string DistancesToRoomText(const SceneSession& s, const irr::core::vector3df& point);

}  // namespace lib3d
