// What the system keeps per scene beside Irrlicht's scene manager.
#include "quvavr/SceneExtras.h"

#include <IAttributes.h>

#include <cassert>

namespace quvavr {

namespace {

// The scene manager's parameters hold the extras' address under this name.
constexpr const char* ExtrasParameter = "quvavr.SceneExtras";

}  // namespace

SceneExtras::SceneExtras(irr::scene::ISceneManager& sceneManager) : manager(sceneManager)
{
    assert(!Of(&manager) && "one SceneExtras per scene manager");
    // The manager keeps the bare address, so the object has to stay where it is; copying is
    // deleted for the same reason.
    manager.getParameters()->setAttribute(ExtrasParameter, static_cast<void*>(this));
}

SceneExtras::~SceneExtras()
{
    // The parameter is overwritten with null, not removed: Of may still find the name and then
    // returns null.
    manager.getParameters()->setAttribute(ExtrasParameter, static_cast<void*>(nullptr));
}

SceneExtras* SceneExtras::Of(irr::scene::ISceneManager* sceneManager)
{
    if (!sceneManager)
        return nullptr;
    irr::io::IAttributes* parameters = sceneManager->getParameters();
    if (!parameters->existsAttribute(ExtrasParameter))
        return nullptr;
    return static_cast<SceneExtras*>(parameters->getAttributeAsUserPointer(ExtrasParameter));
}

const NodeAttributes* SceneExtras::FindSideEntry(const irr::scene::ISceneNode* node) const
{
    const auto found = sideTable.find(node);
    // An unordered_map leaves its elements in place when it grows, so this pointer holds until the
    // entry itself is erased.
    return found == sideTable.end() ? nullptr : &found->second.second;
}

NodeAttributes& SceneExtras::GetSideEntry(irr::scene::ISceneNode* node)
{
    assert(node);
    auto found = sideTable.find(node);
    // The reference taken here keeps the node alive, so its address, which is the key, cannot pass
    // to another node while the entry exists.
    if (found == sideTable.end())
        found = sideTable.emplace(node, std::make_pair(IrrPtr<irr::scene::ISceneNode>::Grab(node), NodeAttributes{}))
                    .first;
    return found->second.second;
}

std::vector<irr::scene::ISceneNode*> SceneExtras::SideNodesOfKind(int kind) const
{
    std::vector<irr::scene::ISceneNode*> found;
    for (const auto& [node, entry] : sideTable) {
        // For kind 0 this also finds entries made for some other field, but not the nodes that
        // have no entry.
        if (entry.second.kind == kind)
            found.push_back(entry.first.get());
    }
    return found;
}

void SceneExtras::RemoveNode(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    // Hold the node until it is out of every table and out of the scene.
    const IrrPtr<irr::scene::ISceneNode> keep = IrrPtr<irr::scene::ISceneNode>::Grab(node);
    ForgetTree(node);
    node->remove();
}

void SceneExtras::ForgetTree(irr::scene::ISceneNode* node)
{
    // This drops the entry's reference. RemoveNode still holds the top node and each parent holds
    // its children, so the walk below reads live nodes.
    sideTable.erase(node);
    nodes.Forget(node);
    for (irr::scene::ISceneNode* child : node->getChildren())
        ForgetTree(child);
}

void SceneExtras::ClearScene()
{
    sideTable.clear();
    nodes.Clear();
    meshes.Clear();
    manager.clear();
    outlinesShown = false;
}

}  // namespace quvavr
