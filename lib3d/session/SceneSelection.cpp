// The scene session: the selection set, cleared (the host told), or made a node group's nodes.
// One node or several, never both: every pick of one node gives up the multi-selection, so what
// is outlined is what Delete and the cabinet commands take.
#include "lib3d/session/SceneSession.h"

#include "lib3d/scene/NodeLookups.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

void SceneSession::SetSelectedNode(irr::scene::ISceneNode* node)
{
    if (selection.node) {
        selection.previous = selection.node;
        quvavr::SetNodeSelected(selection.node, 0);
    }
    for (irr::scene::ISceneNode* picked : selection.nodes)
        quvavr::SetNodeSelected(picked, 0);
    selection.nodes.clear();
    selection.node = node;
    quvavr::SetNodeSelected(node, 1);
}

void SceneSession::ClearSelection()
{
    if (selection.node) {
        selection.previous = selection.node;
        quvavr::SetNodeSelected(selection.node, 0);
    }
    selection.node = nullptr;
    PostHostSelection("");
    for (irr::scene::ISceneNode* node : selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    selection.nodes.clear();
}

int SceneSession::SelectNodeGroup(const CNodeGroup& group)
{
    if (selection.node)
        quvavr::SetNodeSelected(selection.node, 0);
    selection.node = nullptr;
    for (irr::scene::ISceneNode* node : selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    selection.nodes.clear();
    for (irr::scene::ISceneNode* node : group.nodes) {
        selection.nodes.push_back(node);
        quvavr::SetNodeSelected(node, 1);
    }
    return static_cast<int>(selection.nodes.size());
}

}  // namespace lib3d
