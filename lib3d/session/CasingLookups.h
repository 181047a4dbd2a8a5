// Finding what lies around a door, window or wall face: its casing, and a skirting on the face.
#pragma once

#include <ISceneNode.h>

namespace lib3d {

struct SceneSession;

// `FindCasingAroundNode`: the first node of nodeList, not the node itself, of kind 16 (door
// casing) for a door (IsDoorNode) or 17 (window casing) otherwise, whose world box meets the
// node's (overlapping or touching on every axis). Null when none.
[[nodiscard]] irr::scene::ISceneNode* FindCasingAroundNode(const SceneSession& s,
                                                           irr::scene::ISceneNode* node);

// `FindSkirtingOnPlane`: with the face plane of the node's first triangle, the first skirting
// (kind 5) of nodeList whose box centre's signed distance to that plane is below its depth in
// scene units (GetNodeSize's second value x 0.01); a skirting behind the plane qualifies too.
// Null when none.
[[nodiscard]] irr::scene::ISceneNode* FindSkirtingOnPlane(const SceneSession& s,
                                                          irr::scene::ISceneNode* face);

}  // namespace lib3d
