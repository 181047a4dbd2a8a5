// What the system keeps per scene beside Irrlicht's scene manager: the node fields of nodes
// that are not mesh nodes of ours (lights, cameras, ...), and the ids that texts use.
#pragma once

#include "quvavr/Handles.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/NodeAttributes.h"

#include <IMesh.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

#include <unordered_map>
#include <vector>

namespace quvavr {

using NodeRegistry = HandleRegistry<irr::scene::ISceneNode, NodeTag>;
using MeshRegistry = HandleRegistry<irr::scene::IMesh, MeshTag>;

// One per scene manager, attached to it while it lives (Of finds it from any node's scene
// manager). Destroy it before the scene manager.
class SceneExtras {
public:
    explicit SceneExtras(irr::scene::ISceneManager& manager);
    SceneExtras(const SceneExtras&) = delete;
    SceneExtras& operator=(const SceneExtras&) = delete;
    ~SceneExtras();

    // The extras attached to a scene manager, or null.
    [[nodiscard]] static SceneExtras* Of(irr::scene::ISceneManager* manager);

    // Side table of the node fields of nodes that are not MeshNodes. Find gives null for a
    // node without an entry; Get makes the entry. An entry holds a reference to its node.
    [[nodiscard]] const NodeAttributes* FindSideEntry(const irr::scene::ISceneNode* node) const;
    [[nodiscard]] NodeAttributes& GetSideEntry(irr::scene::ISceneNode* node);
    // The nodes of the side table whose kind field is `kind`, in no particular order.
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> SideNodesOfKind(int kind) const;

    [[nodiscard]] NodeRegistry& Nodes() { return nodes; }
    [[nodiscard]] MeshRegistry& Meshes() { return meshes; }

    // The one way a node leaves the scene: its side entries and ids and those of all its
    // descendants go, then the node is taken out of the scene graph.
    void RemoveNode(irr::scene::ISceneNode* node);

    // Empties the scene: every side entry and id goes, then the scene manager removes all nodes.
    // The outline switch goes off.
    void ClearScene();

    // The outline switch: while on, frames draw the wire outlines of the nodes that have one.
    void SetOutlinesShown(bool shown) { outlinesShown = shown; }
    [[nodiscard]] bool OutlinesShown() const { return outlinesShown; }

private:
    void ForgetTree(irr::scene::ISceneNode* node);

    irr::scene::ISceneManager& manager;
    std::unordered_map<const irr::scene::ISceneNode*, std::pair<IrrPtr<irr::scene::ISceneNode>, NodeAttributes>>
        sideTable;
    NodeRegistry nodes;
    MeshRegistry meshes;
    bool outlinesShown = false;
};

}  // namespace quvavr
