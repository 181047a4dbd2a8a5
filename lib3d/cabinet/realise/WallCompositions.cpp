// Compositions and their walls: those on a wall, those beside a node's end, the free models
// standing inside one, and the binding to a wall that the user can undo.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/production/ConnectorModels.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <algorithm>

namespace lib3d {
namespace {

// Footprint tolerance of a composition beside a node's end, mm.
constexpr double kAdjacentSlack = 10.0;

}  // namespace

// Matches by pointer, in the order of the realiser's list, so a null `wall` lists the compositions
// bound to no wall. The pointers stay owned by `lists_`.
void CabinetRealiser::ListCompositionsOnWall(const irr::scene::ISceneNode* wall,
                                             std::vector<CComposeGroup*>& out) const
{
    // MeasureRun passes one vector through several listings, so earlier entries must go first.
    out.clear();
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions) {
        if (composition->wallNode == wall)
            out.push_back(composition.get());
    }
}

// Carries the node's end on the asked side into each composition's own frame and tests it against
// the footprint there, so a turned cabinet needs no case of its own.
void CabinetRealiser::FindAdjacentCompositions(irr::scene::ISceneNode* node, int side,
                                               std::vector<CComposeGroup*>& out)
{
    out.clear();
    if (!node)
        return;
    // Without an active camera the corners are ordered as seen from the scene's origin.
    irr::core::vector3df eye;
    if (const irr::scene::ICameraSceneNode* camera = host_.MakeBuild().scene.getActiveCamera())
        eye = camera->getAbsolutePosition();
    const auto [first, second] = GetNodeFloorDiagonal(node, eye.X, eye.Z);
    irr::core::vector3df corner = side == 0 ? first : second;
    // Points from the tested end towards the other one, whichever side is asked.
    const irr::core::vector3df along = (side == 0 ? second : first) - corner;
    // The diagonal's corners are the box's lowest and highest; the end is taken on the floor,
    // or one side could never meet a composition standing there.
    corner.Y = std::min(first.Y, second.Y);
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions) {
        const irr::scene::ISceneNode* wall = composition->wallNode;
        if (!wall || wall == node)
            continue;
        const ObjectPlacement& size = composition->placement;
        // Subtracting the transformed origin drops the position and leaves the depth axis as it is
        // turned in the scene.
        const irr::core::vector3df depth =
            GroupPointToWorld(*composition, {0, size.SizeY, 0}) - GroupPointToWorld(*composition, {});
        const Vec3d at = WorldToGroupFrame(*composition, corner);
        // With a SizeX of 1200 the corner may lie from -10 to 1210 across the width.
        const bool onFootprint = at.x >= -kAdjacentSlack && at.x <= size.SizeX + kAdjacentSlack
                                 && at.y >= -kAdjacentSlack && at.y <= size.SizeY + kAdjacentSlack;
        // A positive product means the cabinet's depth runs from this end along the node and so
        // takes up part of it; one reaching away from the node is left out.
        if (onFootprint && corner.Y == wall->getPosition().Y && depth.dotProduct(along) > 0.0f)
            out.push_back(composition.get());
    }
}

void CabinetRealiser::ListModelsInsideGroup(const CComposeGroup& composition,
                                            std::vector<irr::scene::ISceneNode*>& out)
{
    out.clear();
    const ObjectPlacement& size = composition.placement;
    for (irr::scene::ISceneNode* node : host_.Document().nodeList) {
        if (quvavr::GetNodeKind(node) != NodeKindModel || !host_.IsNodeSelectable(node)
            || FindCabinetGroupOfNode(node) || ContainsAny(node->getName(), {"方柱", "圆柱", "梁"}))
            continue;
        // Only the box's centre is tested, in the composition's frame: a model that sticks out
        // still counts while its centre is inside, limits included.
        const Vec3d at = composition.WorldToLocal(SceneToPlan(NodeBoxCentre(*node)));
        if (at.x >= 0 && at.x <= size.SizeX && at.y >= 0 && at.y <= size.SizeY && at.z >= 0 && at.z <= size.SizeZ)
            out.push_back(node);
    }
    std::vector<irr::scene::ISceneNode*> hardware;
    // Connector models join without the position test; the check below keeps a node from being
    // listed twice.
    CollectConnectorModelNodes(composition, hardware);
    for (irr::scene::ISceneNode* node : hardware) {
        if (!Listed(out, node))
            out.push_back(node);
    }
}

// Null unless the node belongs to a cabinet body whose parent is a composition bound to a wall.
CComposeGroup* CabinetRealiser::FindWallBoundBody(const irr::scene::ISceneNode* node) const
{
    const CGuiGroup* group = FindCabinetGroupOfNode(node);
    if (!group || !group->IsCabinetBodyMember())
        return nullptr;
    auto* composition = dynamic_cast<CComposeGroup*>(group->parent);
    return composition && composition->wallNode ? composition : nullptr;
}

// Unbinds the whole composition, not just the node's group. True means that the node has a cabinet
// group, even if no wall was bound.
bool CabinetRealiser::LeaveWall(const irr::scene::ISceneNode* node)
{
    const CGuiGroup* group = FindCabinetGroupOfNode(node);
    if (!group)
        return false;
    group->parent->wallNode = nullptr;
    return true;
}

}  // namespace lib3d
