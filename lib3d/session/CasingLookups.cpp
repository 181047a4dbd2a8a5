// The casing around an opening and the skirting on a wall face, found among the listed nodes.
#include "lib3d/session/CasingLookups.h"

#include "lib3d/session/SceneSession.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

irr::scene::ISceneNode* FindCasingAroundNode(const SceneSession& s, irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    const int casingKind = IsDoorNode(*node) ? NodeKindDoorCasing : NodeKindWindowCasing;
    const irr::core::aabbox3df box = WorldBox(*node);
    for (irr::scene::ISceneNode* candidate : s.document.nodeList) {
        // aabbox3d::intersectsWithBox compares closed intervals: touching boxes meet.
        if (candidate && candidate != node && quvavr::GetNodeKind(candidate) == casingKind &&
            WorldBox(*candidate).intersectsWithBox(box))
            return candidate;
    }
    return nullptr;
}

irr::scene::ISceneNode* FindSkirtingOnPlane(const SceneSession& s, irr::scene::ISceneNode* face)
{
    if (!face)
        return nullptr;
    // One face: a walk of the list, stopping at the first; SkirtingPlaneIndex serves a pass that
    // asks for every wall.
    const irr::core::plane3df plane = GetFacePlane(face, 0);
    for (irr::scene::ISceneNode* candidate : s.document.nodeList) {
        if (!candidate || quvavr::GetNodeKind(candidate) != NodeKindSkirting)
            continue;
        const float depth = protocol::MmToScene(GetNodeSize(*candidate).Y);
        if (plane.getDistanceTo(NodeBoxCentre(*candidate)) < depth)
            return candidate;
    }
    return nullptr;
}

}  // namespace lib3d
