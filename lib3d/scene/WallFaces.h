// Wall faces on the floor plan, as cabinets stand against them: where a face's foot runs, which
// way it looks, and where a run along a face comes out of a wall that crosses its end.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "protocol/Units.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <optional>
#include <vector>

namespace lib3d {

// Faces further apart than the thickest wall belong to different walls.
inline constexpr float kThickestWall = static_cast<float>(protocol::MmToScene(600.0));

// A wall face: its foot from `a` to `b`, the horizontal unit normal it looks along and the height
// of its foot. The builders make a face in its own x-y plane, looking down its -z.
struct WallFace {
    irr::scene::ISceneNode* node = nullptr;
    irr::core::vector3df a, b, normal;
    float foot = 0.0f;

    [[nodiscard]] irr::core::vector3df Middle() const { return (a + b) * 0.5f; }
};

// None when the node's turn leaves it no horizontal normal.
[[nodiscard]] std::optional<WallFace> FaceOf(irr::scene::ISceneNode& node);

// Every wall face (kind 3) of the node list.
[[nodiscard]] std::vector<WallFace> WallFaces(const SceneDocument& document);

// The face of `node` among `faces`; null when it is none of them.
[[nodiscard]] const WallFace* FindFace(const std::vector<WallFace>& faces, const irr::scene::ISceneNode& node);

// `end`, one floor end of the face `wall`, brought along the face towards `other` (its other
// end) out of a wall that crosses it there: a partition's faces run on into the walls they meet,
// to those walls' middles, and the room's corner is where the run leaves that wall through its
// face. `end` itself when the run leaves no wall within the thickest wall's reach.
[[nodiscard]] irr::core::vector3df EndOutOfCrossingWalls(const std::vector<WallFace>& faces,
                                                         const irr::scene::ISceneNode& wall,
                                                         const irr::core::vector3df& end,
                                                         const irr::core::vector3df& other);

}  // namespace lib3d
