// Which node of the scene a line meets or faces: the pick's hit rule for one listed node, the
// nearest hit among nodes, the nearest wall along a line, the structure node facing a point,
// and a wall's floor diagonal. The controller's picks and the cabinets' wall look-up share them.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <line3d.h>
#include <vector3d.h>

#include <span>
#include <utility>

namespace lib3d {

struct NodeHit {
    float distance = -1.0f;  // squared, from the segment's start; -1 for no hit
    irr::u32 buffer = 0;
    irr::core::vector3df point;
    irr::core::vector3df normal;
};

// The pick's rule for one listed node: a flat wall face (id 3) by its plane, and only from in
// front of it as seen from `viewer`; other room pieces by their picking triangles; everything
// else by its mesh's triangles.
[[nodiscard]] NodeHit HitListedNode(const SceneDocument& document, const irr::core::line3df& segment,
                                    irr::scene::ISceneNode& node, const irr::core::vector3df& viewer);

// `NearestHitAmongNodes`: the nearest node of the list that the segment meets by the pick's
// rules (invisible nodes skipped; a wall face counts only seen from the segment's start in
// front of it). Outputs the mesh buffer and the point. Null for none.
[[nodiscard]] irr::scene::ISceneNode* NearestHitAmongNodes(const SceneDocument& document,
                                                           std::span<irr::scene::ISceneNode* const> nodes,
                                                           const irr::core::line3df& segment,
                                                           irr::u32* buffer = nullptr,
                                                           irr::core::vector3df* point = nullptr);

// `PickWallAlongLine`: the nearest visible wall of nodeList (kind 3 or named "墙面...") the
// segment meets.
[[nodiscard]] irr::scene::ISceneNode* PickWallAlongLine(const SceneDocument& document,
                                                        const irr::core::line3df& segment,
                                                        irr::core::vector3df* point = nullptr);
// `FindWallFaceAlongLine`: the same, with each built wall piece (one with a wall record) met
// over its whole face, its door and window openings included: a distance to the wall ends at
// its face, not on through an opening at the next wall. Null for none.
[[nodiscard]] irr::scene::ISceneNode* FindWallFaceAlongLine(const SceneDocument& document,
                                                            const irr::core::line3df& segment,
                                                            irr::core::vector3df* point = nullptr);

// The structure node of that kind whose face plane lies nearest in front of the point (signed
// distance at most `length`), its world box crossed by the segment from the point along the
// plane's normal, against it, for `length`. Null when none qualifies.
[[nodiscard]] irr::scene::ISceneNode* FindNearestNodeAlongRay(const SceneDocument& document,
                                                              const irr::core::vector3df& point, float length,
                                                              int kind);
// `FindNearestFacingNodeAlongRay`: the same among nodes that turn about y by `angle` degrees
// or by the opposite angle.
[[nodiscard]] irr::scene::ISceneNode* FindNearestFacingNodeAlongRay(const SceneDocument& document,
                                                                    const irr::core::vector3df& point, float length,
                                                                    int kind, float angle);

// The minimum and maximum corners of the wall's own box, in world space: its two ends.
[[nodiscard]] std::pair<irr::core::vector3df, irr::core::vector3df> WallEnds(const irr::scene::ISceneNode& wall);

// `GetNodeFloorDiagonal`: the wall's two box corners in world space, in a turning order fixed
// by the reference point.
[[nodiscard]] std::pair<irr::core::vector3df, irr::core::vector3df>
GetNodeFloorDiagonal(irr::scene::ISceneNode* node, float referenceX, float referenceZ);

}  // namespace lib3d
