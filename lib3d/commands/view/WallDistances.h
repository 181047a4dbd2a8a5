// How a camera stands to the nearest wall before it: what the camera list tells the host.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ICameraSceneNode.h>

#include <array>

namespace lib3d {

// Distances from the camera to the nearest wall within `length` (to its two ends, and above its
// foot) and the camera's angles to it. False, outputs untouched, without a wall.
[[nodiscard]] bool MeasureWallDistances(const SceneSession& s, irr::scene::ICameraSceneNode* camera, float length,
                                        std::array<float, 3>& distances, std::array<float, 3>& angles);

}  // namespace lib3d
