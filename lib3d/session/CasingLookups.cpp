// The casing around an opening and the skirting on a wall face, found among the listed nodes.
#include "lib3d/session/CasingLookups.h"

#include "lib3d/session/SceneSession.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/session/SkirtingPlaneIndex.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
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
    return SkirtingPlaneIndex(s.document.nodeList).FindOnPlane(face);
}

}  // namespace lib3d
