// The wall that one probe of a standing object meets, and whether the object stands against it.
// The wall-distance commands and the dimension overlay take their walls from here, so that both
// measure the same thing.
#pragma once

#include "lib3d/mesh/NodeWallProbes.h"
#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <optional>

namespace lib3d {

struct WallHit {
    irr::scene::ISceneNode* wall = nullptr;
    irr::core::vector3df point;  // where the probe meets the wall
    float distance = 0.0f;       // from the side's face point to `point`, scene units
};

// The nearest visible wall on the side's probe (`PickWallAlongLine`); none without one.
[[nodiscard]] std::optional<WallHit> ProbeNodeSide(const SceneDocument& document, const NodeWallProbes& probes,
                                                   NodeSide side);

// A hit nearer than AgainstWallDistance: the object stands against that wall.
[[nodiscard]] bool StandsAgainst(const std::optional<WallHit>& hit);

}  // namespace lib3d
