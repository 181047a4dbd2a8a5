// Auto-align: a dragged model is turned and moved against the nearest wall in front of or
// behind it.
#include "lib3d/session/WallSnap.h"

#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SceneWindow.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lib3d {

namespace {

// Picks a wall for a model and, when asked, places the model against it. SnapNodeToNearestWall
// goes through the structure list, keeps walls whose box meets the model's box (touching counts)
// or lies a short way behind its centre, and takes the one with the nearest plane. With `apply` it
// then copies the wall's rotation, sets the position and draws a frame; without it the wall is
// only returned.
bool BoxesOverlap(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b)
{
    return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y
           && b.MinEdge.Y <= a.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && b.MinEdge.Z <= a.MaxEdge.Z;
}

}  // namespace

irr::scene::ISceneNode* SnapNodeToNearestWall(SceneSession& s, irr::scene::ISceneNode* node, bool apply)
{
    if (!Listed(s.document.nodeList, node) || Listed(s.document.structureList, node))
        return nullptr;
    const std::string info = quvavr::GetNodeText(node, "Info");
    const std::string name = info.empty() ? std::string(node->getName()) : GetRecordValue(protocol::keys::PartsName, info);
    if (name.find("吊顶") != std::string::npos)
        return nullptr;
    // The box and position read below come from the node's stored transform, which would otherwise
    // still be that of its last update.
    node->updateAbsolutePosition();
    const irr::core::aabbox3df box = node->getTransformedBoundingBox();
    const irr::core::vector3df centre = box.getCenter();
    const irr::core::vector3df size = GetNodeSize(*node);
    const irr::core::vector3df position = node->getAbsolutePosition();

    irr::scene::ISceneNode* wall = nullptr;
    irr::core::plane3df wallPlane;
    float nearest = 0.0f;
    for (irr::scene::ISceneNode* candidate : s.document.structureList) {
        if (quvavr::GetNodeKind(candidate) != NodeKindWall)
            continue;
        const irr::core::plane3df plane = GetFacePlane(candidate, 0);
        // The plane runs on past the wall's ends, so this distance alone proves nothing; the box
        // tests below tie it to the wall itself.
        const float distance = std::fabs(plane.Normal.dotProduct(position) + plane.D);
        const irr::core::aabbox3df wallBox = candidate->getTransformedBoundingBox();
        if (!BoxesOverlap(box, wallBox)) {
            const irr::core::line3df towards(centre, centre - plane.Normal);
            if (!wallBox.intersectsWithLine(towards) || protocol::MmToScene(size.Y) < distance)
                continue;
        }
        // Strictly nearer, so of two equal walls the earlier in the list stays.
        if (!wall || distance < nearest) {
            wall = candidate;
            wallPlane = plane;
            nearest = distance;
        }
    }
    if (!wall || !apply)
        return wall;

    if (wall->getRotation() != node->getRotation())
        node->setRotation(wall->getRotation());
    const irr::core::vector3df& n = wallPlane.Normal;
    // Subtracting the signed distance lands on the plane from either side.
    const irr::core::vector3df foot = position - n * (n.dotProduct(position) + wallPlane.D);
    // Half the depth out along the normal, at the model's own height. With normal (0, 0, 1), D -2,
    // position Z 4 and size.Y 600, the foot is at Z 2 and the target at 2 + 3 = 5.
    irr::core::vector3df target = irr::core::vector3df(foot.X, position.Y, foot.Z) + n * (protocol::MmToScene(size.Y) / 2);
    const auto [end1, end2] = GetNodeFloorDiagonal(wall, target.X, target.Z);
    const float reach = irr::core::vector2df(end2.X - foot.X, end2.Z - foot.Z).getLength();
    const float halfWidth = protocol::MmToScene(size.X) / 2;
    // Pulled back along the floor: the wall's diagonal also climbs, which would sink the model.
    irr::core::vector3df along = end2 - end1;
    along.Y = 0.0f;
    // Too close to end2, the model moves towards end1 by what is lacking: at size.X 800 half the
    // width is 4, so a reach of 1 moves it 3.
    if (reach < halfWidth)
        target -= along.normalize() * (halfWidth - reach);
    node->setPosition(target);
    s.window->RenderFrame();
    return wall;
}

}  // namespace lib3d
