/*
 * Makes groups of scene nodes, finds and removes them in a list, and shifts several nodes by one
 * common offset. Lookups and removals go straight to NodeGroupList, and CreateNodeGroup asks that
 * same list before it builds anything. The group it returns is not yet in the list, so its nodes
 * count as free until the caller adds it.
 */
#include "lib3d/scene/NodeGroups.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

// Models, skirting lines and cabinet boards, bars and sweeps; room structure never joins a group.
bool IsGroupableKind(int kind)
{
    return kind == NodeKindModel || kind == NodeKindSkirting || kind == NodeKindCabinetBoard || kind == NodeKindCabinetBar
           || kind == NodeKindCabinetSweep;
}

}  // namespace

std::unique_ptr<CNodeGroup> NewNodeGroup(std::string_view name)
{
    auto group = std::make_unique<CNodeGroup>();
    group->name = std::string(name);
    return group;
}

std::unique_ptr<CNodeGroup> CreateNodeGroup(const NodeGroupList& groups, std::span<irr::scene::ISceneNode* const> nodes,
                                            std::string_view name)
{
    // The test covers every node passed in, even kinds that the loop below would leave out.
    if (std::ranges::any_of(nodes, [&](const irr::scene::ISceneNode* node) { return node && groups.Holds(node); }))
        return nullptr;
    auto group = NewNodeGroup(name);
    // Null entries and other kinds drop out silently, so the result can be an empty group, which
    // differs from the null above.
    for (irr::scene::ISceneNode* node : nodes) {
        if (node && IsGroupableKind(quvavr::GetNodeKind(node)))
            group->nodes.push_back(node);
    }
    return group;
}

int FindNodeGroupSlot(const NodeGroupList& groups, const irr::scene::ISceneNode* node, int& position)
{
    return groups.FindSlot(node, position);
}

int FindNodeGroupIndex(const NodeGroupList& groups, const irr::scene::ISceneNode* node)
{
    int position = 0;
    return FindNodeGroupSlot(groups, node, position);
}

void DeleteNodeGroupEntry(NodeGroupList& groups, const CNodeGroup* group)
{
    groups.Remove(group);
}

void RemoveNodeFromGroups(NodeGroupList& groups, const irr::scene::ISceneNode* node)
{
    groups.RemoveNode(node);
}

void MoveNodesTogether(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& point)
{
    if (nodes.empty() || !nodes.front())
        return;
    const irr::core::vector3df first = nodes.front()->getPosition();
    // Exact comparison: the engine's == allows a rounding tolerance.
    if (first.X == point.X && first.Y == point.Y && first.Z == point.Z)
        return;
    // Taken once, before the first node itself moves: from (1,0,0) to (4,0,0) gives (3,0,0), and a
    // node at (2,5,0) lands on (5,5,0).
    const irr::core::vector3df offset = point - first;
    for (irr::scene::ISceneNode* node : nodes) {
        if (node)
            node->setPosition(node->getPosition() + offset);
    }
}

}  // namespace lib3d
