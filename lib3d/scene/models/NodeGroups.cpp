/*
 * Makes, searches and edits groups of scene nodes, and shifts several nodes by one offset. The
 * group list owns its groups, but the code here takes no reference on the nodes it puts in them.
 * CreateNodeGroup only builds a group; the caller has to add it to the list before the searches
 * can find it. The searches stop at the first match, so they rely on a node being in one group at
 * most.
 */
#include "lib3d/scene/models/NodeGroups.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <unordered_set>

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
    // One walk over the groups' members against the hashed newcomers: a search of every group
    // per newcomer made realising many cabinets quadratic in their parts.
    std::unordered_set<const irr::scene::ISceneNode*> newcomers(nodes.begin(), nodes.end());
    // A null among the newcomers must not match a null member and so refuse the whole request.
    newcomers.erase(nullptr);
    for (const auto& group : groups) {
        // One newcomer already in a group refuses all of them: for A and B with B grouped, A stays
        // ungrouped too.
        if (std::ranges::any_of(group->nodes, [&](const irr::scene::ISceneNode* node) { return newcomers.contains(node); }))
            return nullptr;
    }
    auto group = NewNodeGroup(name);
    // Order is kept and unsuitable kinds are dropped silently, so the group can come back empty.
    for (irr::scene::ISceneNode* node : nodes) {
        if (node && IsGroupableKind(quvavr::GetNodeKind(node)))
            group->nodes.push_back(node);
    }
    return group;
}

int FindNodeGroupSlot(const NodeGroupList& groups, const irr::scene::ISceneNode* node, int& position)
{
    if (!node)
        return -1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& members = groups[i]->nodes;
        if (const auto found = std::find(members.begin(), members.end(), node); found != members.end()) {
            // `position` is written only on a match; after -1 it still holds the caller's value.
            position = static_cast<int>(found - members.begin());
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FindNodeGroupIndex(const NodeGroupList& groups, const irr::scene::ISceneNode* node)
{
    int position = 0;
    return FindNodeGroupSlot(groups, node, position);
}

void DeleteNodeGroupEntry(NodeGroupList& groups, const CNodeGroup* group)
{
    std::erase_if(groups, [group](const std::unique_ptr<CNodeGroup>& entry) { return entry.get() == group; });
}

void RemoveNodeFromGroups(NodeGroupList& groups, const irr::scene::ISceneNode* node)
{
    // A group that loses its last node stays in the list, empty.
    for (auto& group : groups)
        std::erase(group->nodes, node);
}

void MoveNodesTogether(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& point)
{
    if (nodes.empty() || !nodes.front())
        return;
    const irr::core::vector3df first = nodes.front()->getPosition();
    // Exact comparison: the engine's == allows a rounding tolerance.
    if (first.X == point.X && first.Y == point.Y && first.Z == point.Z)
        return;
    // Taken before the loop, because the first node moves too. With the first at X 1 and the point
    // at X 4, a second node at X 2 goes to X 5.
    const irr::core::vector3df offset = point - first;
    for (irr::scene::ISceneNode* node : nodes) {
        if (node)
            node->setPosition(node->getPosition() + offset);
    }
}

}  // namespace lib3d
