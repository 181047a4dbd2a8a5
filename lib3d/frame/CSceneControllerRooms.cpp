// The scene controller: which walls and nodes stand on a floor (a room).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

// Gathers the nodes that belong to one floor: both methods empty the output, then keep the listed
// nodes of the wanted kind whose floor lookup returns this very floor. A null floor leaves the
// output empty.
void CSceneController::CollectWallsOnFloor(const irr::scene::ISceneNode* floor, NodeArray& walls) const
{
    walls.clear();
    if (!floor)
        return;
    for (irr::scene::ISceneNode* node : session.document.nodeList) {
        if (quvavr::GetNodeKind(node) == NodeKindWall && session.FindFloorUnderNode(*node) == floor)
            walls.push_back(node);
    }
}

void CSceneController::CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor, NodeArray& nodes,
                                                 int kind) const
{
    nodes.clear();
    if (!floor)
        return;
    for (irr::scene::ISceneNode* node : session.document.nodeList) {
        // The floor is sought under the centre of the node's box, while walls go through
        // FindFloorUnderNode.
        if (quvavr::GetNodeKind(node) == kind && session.FindFloorUnderPoint(NodeBoxCentre(*node)) == floor)
            nodes.push_back(node);
    }
}

}  // namespace lib3d
