// Which wall or node a line meets, and which model a raised box runs into.
#pragma once

#include <ISceneNode.h>
#include <line3d.h>

#include <span>

namespace lib3d {

struct SceneSession;

// `PickWall`: the first wall face of structureList crossed between the segment's ends (not the
// nearest); in scene type 3 the nearest "墙面" node of nodeList. Null for none.
[[nodiscard]] irr::scene::ISceneNode* PickWall(const SceneSession& s, const irr::core::line3df& segment);
// `FindLineBlocker`: the first visible node of the list that the segment meets strictly
// between its ends (the picks' hit rule), or null.
[[nodiscard]] irr::scene::ISceneNode* FindLineBlocker(const SceneSession& s,
                                                      std::span<irr::scene::ISceneNode* const> nodes,
                                                      const irr::core::line3df& segment);
// `FindModelOverlappingNode`: the first plain model (kind 0, id other than -1, not structure)
// whose world box overlaps the node's, raised at the bottom by `height`.
[[nodiscard]] irr::scene::ISceneNode* FindModelOverlappingNode(const SceneSession& s, const irr::scene::ISceneNode& node,
                                                               float height);

}  // namespace lib3d
