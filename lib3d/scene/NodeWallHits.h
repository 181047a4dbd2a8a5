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

// The nearest visible wall on the side's probe, met at its face with its openings closed
// (FindWallFaceAlongLine); none without one.
[[nodiscard]] std::optional<WallHit> ProbeNodeSide(const SceneDocument& document, const NodeWallProbes& probes,
                                                   NodeSide side);

// A hit nearer than AgainstWallDistance: the object stands against that wall.
[[nodiscard]] bool StandsAgainst(const std::optional<WallHit>& hit);

// The clearances along the wall an object stands against (MeasureSideClearances), with each run
// from the object's side towards the wall's end stopped at the nearest other wall face it meets:
// a partition standing on a long wall closes the room before the wall ends. None when the wall's
// transform has no inverse.
[[nodiscard]] std::optional<SideClearances> MeasureRoomSideClearances(const SceneDocument& document,
                                                                      const irr::scene::ISceneNode& wall,
                                                                      const irr::core::vector3df& leftFace,
                                                                      const irr::core::vector3df& rightFace);

}  // namespace lib3d
