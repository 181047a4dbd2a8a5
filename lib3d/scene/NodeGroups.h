// Node groups: named, ordered sets of scene nodes that move, select and delete together. One
// per group the user made, per wall's skirting pieces and per realised cabinet group. A node
// belongs to at most one group; a group never owns its nodes.
#pragma once

#include "lib3d/scene/NodeGroupList.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <memory>
#include <span>
#include <string_view>

namespace lib3d {

class CSceneController;

// `NewNodeGroup`: an empty group with the name and an empty info text.
[[nodiscard]] std::unique_ptr<CNodeGroup> NewNodeGroup(std::string_view name);

// `CreateNodeGroup`: a group of the nodes of kinds 0, 5, 18, 19 and 20, in list order; null when
// any node of the list already belongs to a group of the list. The caller appends it.
[[nodiscard]] std::unique_ptr<CNodeGroup> CreateNodeGroup(const NodeGroupList& groups,
                                                          std::span<irr::scene::ISceneNode* const> nodes,
                                                          std::string_view name);

// `FindNodeGroupSlot`: the index of the first group holding the node and the node's position in
// it; -1 (position untouched) when none. Constant time but for the position, found in the group.
[[nodiscard]] int FindNodeGroupSlot(const NodeGroupList& groups, const irr::scene::ISceneNode* node, int& position);
// `FindNodeGroupIndex`: the same index without the position.
[[nodiscard]] int FindNodeGroupIndex(const NodeGroupList& groups, const irr::scene::ISceneNode* node);

// `DeleteNodeGroupEntry`: the group leaves the list (its nodes stay in the scene); nothing for a
// group that is not in the list.
void DeleteNodeGroupEntry(NodeGroupList& groups, const CNodeGroup* group);

// Every group lets go of the node (a node taken out of the scene); a group left empty stays.
void RemoveNodeFromGroups(NodeGroupList& groups, const irr::scene::ISceneNode* node);

// `MoveNodesTogether`: nothing when the first node already stands exactly on the point; else the
// first node moves there and the others by the same offset (positions relative to the parents).
void MoveNodesTogether(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& point);

}  // namespace lib3d
