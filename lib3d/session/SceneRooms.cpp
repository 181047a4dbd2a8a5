// The scene session: which floor lies under a point or a node, which ceiling above a point, and
// which walls and nodes stand on a floor (a room).
#include "lib3d/session/SceneSession.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/FloorSearch.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

using irr::core::vector3df;

// How far above a point its ceiling may lie.
constexpr float RoomSearchHeight = 10.0f;
// How far behind its front a node's floor is looked for when none lies under its centre.
constexpr float FrontSetBack = 0.2f;

}  // namespace

irr::scene::ISceneNode* SceneSession::FindFloorUnderPoint(const vector3df& point) const
{
    return FloorSearch(*this).Under(point);
}

irr::scene::ISceneNode* SceneSession::FindFloorUnderNode(irr::scene::ISceneNode& node) const
{
    const vector3df centre = NodeBoxCentre(node);
    if (irr::scene::ISceneNode* floor = FindFloorUnderPoint(centre))
        return floor;
    // A model standing with its front over the room's edge: try just behind its front.
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    vector3df axisZ(toWorld[8], toWorld[9], toWorld[10]);
    if (axisZ.getLengthSQ() > 0.0f)
        axisZ.normalize();
    return FindFloorUnderPoint(centre - axisZ * FrontSetBack);
}

irr::scene::ISceneNode* SceneSession::FindCeilingAbovePoint(const vector3df& point) const
{
    const irr::core::line3df segment(point, point + vector3df(0, RoomSearchHeight, 0));
    irr::scene::ISceneNode* ceiling = nullptr;
    float best = -1.0f;
    for (irr::scene::ISceneNode* node : document.structureList) {
        if (quvavr::GetNodeKind(node) != NodeKindCeiling)
            continue;
        // A point on the ceiling itself still has that ceiling above it.
        const float hit = TriangleHitOnMesh(segment, *node, nullptr, true);
        if (hit > -1.0f && (best < 0.0f || hit < best)) {
            best = hit;
            ceiling = node;
        }
    }
    return ceiling;
}

void SceneSession::CollectWallsOnFloor(const irr::scene::ISceneNode* floor, NodeArray& walls) const
{
    walls.clear();
    if (!floor)
        return;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (quvavr::GetNodeKind(node) == NodeKindWall && FindFloorUnderNode(*node) == floor)
            walls.push_back(node);
    }
}

void SceneSession::CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor, NodeArray& nodes, int kind) const
{
    nodes.clear();
    if (!floor)
        return;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (quvavr::GetNodeKind(node) == kind && FindFloorUnderPoint(NodeBoxCentre(*node)) == floor)
            nodes.push_back(node);
    }
}

}  // namespace lib3d
