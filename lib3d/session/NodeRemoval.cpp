// The scene session: listed nodes taken out of the scene and out of every list that names them.
#include "lib3d/session/SceneSession.h"

#include "lib3d/formats/HouseXml.h"
#include "lib3d/scene/NodeLookups.h"
#include "quvavr/EngineDevice.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

namespace lib3d {

namespace {

// Whether a node above this one (not the node itself) answers to `test`.
template <class Test>
bool HasAncestor(const irr::scene::ISceneNode* child, const Test& test)
{
    for (const irr::scene::ISceneNode* at = child ? child->getParent() : nullptr; at; at = at->getParent()) {
        if (test(at))
            return true;
    }
    return false;
}

}  // namespace

void SceneSession::UnregisterNode(irr::scene::ISceneNode* node)
{
    UnregisterNodes(std::span(&node, 1));
}

void SceneSession::UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes)
{
    if (!engine)
        return;
    // Each list is filtered once against the asked nodes: a node at a time made removing a large
    // composition grow with the square of its nodes.
    enum class Asked { Unlisted, Listed, Taken };
    std::unordered_map<const irr::scene::ISceneNode*, Asked> asked;
    asked.reserve(nodes.size());
    for (const irr::scene::ISceneNode* node : nodes)
        asked.emplace(node, Asked::Unlisted);
    for (const irr::scene::ISceneNode* node : document.nodeList) {
        if (const auto found = asked.find(node); found != asked.end())
            found->second = Asked::Listed;
    }
    std::vector<irr::scene::ISceneNode*> listed;  // in the order asked, each once
    for (irr::scene::ISceneNode* node : nodes) {
        if (Asked& state = asked.find(node)->second; state == Asked::Listed) {
            listed.push_back(node);
            state = Asked::Taken;
        }
    }
    if (listed.empty())
        return;
    const auto isDoomed = [&asked](const irr::scene::ISceneNode* node) {
        const auto found = asked.find(node);
        return found != asked.end() && found->second != Asked::Unlisted;
    };
    // A cabinet part must not keep a node that goes.
    cabinet.Realiser().ForgetNodes(listed);
    std::erase_if(document.nodeList, isDoomed);
    for (irr::scene::ISceneNode* node : listed)
        document.structureList.Erase(node);
    document.lights.EraseIf([&](const SceneLight& light) { return HasAncestor(light.node.get(), isDoomed); });
    // Every laid slot of the node, not only slot 0.
    std::erase_if(document.faceMaterialTable.entries,
                  [&](const FaceMaterialEntry& entry) { return isDoomed(entry.node.get()); });
    // No pointer to a removed node may stay behind in the selection state.
    std::erase_if(selection.nodes, isDoomed);
    for (irr::scene::ISceneNode* node : listed) {
        RemoveNodeFromGroups(document.nodeGroupList, node);
        EraseHouseRecordOfNode(house.model, engine->Extras().Nodes().HandleOf(node));
    }
    if (isDoomed(selection.node))
        selection.node = nullptr;
    if (isDoomed(selection.previous))
        selection.previous = nullptr;
    if (isDoomed(hostChannel.pendingTransformNode))
        hostChannel.pendingTransformNode = nullptr;
    if (isDoomed(document.personFigure))
        document.personFigure = nullptr;
    // A node below another that goes leaves with it: removed on its own after that, it could
    // already be destroyed.
    for (irr::scene::ISceneNode* node : listed) {
        if (!HasAncestor(node, isDoomed))
            engine->Extras().RemoveNode(node);
    }
}

}  // namespace lib3d
