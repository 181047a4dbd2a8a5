// The hit rule of the picks and the look-ups along a line that walls and cabinets share.
#include "lib3d/scene/SceneLineHits.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <matrix4.h>

#include <cmath>
#include <string_view>

namespace lib3d {

namespace {

bool HitIsNearer(float candidate, float best)
{
    return candidate > 0.0f && (best < 0.0f || candidate < best);
}

bool NodeNameBeginsWith(const irr::scene::ISceneNode* node, std::string_view prefix)
{
    return std::string_view(node->getName()).starts_with(prefix);
}

// Signed x-z area of a triangle by trapezoids over its closed outline.
float SignedAreaXZ(const irr::core::vector3df& a, const irr::core::vector3df& b, const irr::core::vector3df& c)
{
    const irr::core::vector3df points[] = {a, b, c};
    float area = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const irr::core::vector3df& previous = points[(i + 2) % 3];
        area += (points[i].X - previous.X) * (points[i].Z + previous.Z) / 2.0f;
    }
    return area;
}

// How far outside its own box a wall piece's face still counts as met (0.1 mm).
constexpr float WallFaceTolerance = 0.001f;

// A built wall piece met over its whole face: the segment crosses the face plane from in front,
// within the face's own box. The openings cut out of its mesh do not let the segment through.
float WholeFaceHitOnWall(const irr::core::line3df& segment, irr::scene::ISceneNode& wall, irr::core::vector3df* point)
{
    const irr::core::plane3df plane = GetFacePlane(&wall, 0);
    irr::core::vector3df hit;
    if (!InFrontOfPlane(plane, segment.start) || !plane.getIntersectionWithLimitedLine(segment.start, segment.end, hit))
        return -1.0f;
    irr::core::matrix4 toWall;
    if (!wall.getAbsoluteTransformation().getInverse(toWall))
        return -1.0f;
    irr::core::vector3df local = hit;
    toWall.transformVect(local);
    irr::core::aabbox3df face = wall.getBoundingBox();
    face.MinEdge -= irr::core::vector3df(WallFaceTolerance);
    face.MaxEdge += irr::core::vector3df(WallFaceTolerance);
    if (!face.isPointInside(local))
        return -1.0f;
    if (point)
        *point = hit;
    return hit.getDistanceFromSQ(segment.start);
}

// The nearest visible wall of nodeList (kind 3 or named "墙面...") by the rule `hitOn` applies:
// the squared distance to its hit, -1 for none.
template <class Hit>
irr::scene::ISceneNode* NearestWallAlongLine(const SceneDocument& document, irr::core::vector3df* point, Hit hitOn)
{
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!node->isVisible() || !(NodeNameBeginsWith(node, "墙面") || quvavr::GetNodeKind(node) == NodeKindWall))
            continue;
        irr::core::vector3df hitPoint;
        const float distance = hitOn(*node, hitPoint);
        if (HitIsNearer(distance, bestDistance)) {
            bestDistance = distance;
            best = node;
            if (point)
                *point = hitPoint;
        }
    }
    return best;
}

irr::scene::ISceneNode* FindNearestStructureNode(const SceneDocument& document, const irr::core::vector3df& point,
                                        float length, int kind, const float* angle)
{
    irr::scene::ISceneNode* nearest = nullptr;
    // Whether a candidate was found is kept apart from its distance: any distance, -1 too,
    // can be a real one.
    bool found = false;
    float nearestDistance = 0.0f;
    for (irr::scene::ISceneNode* node : document.structureList) {
        if (quvavr::GetNodeKind(node) != kind)
            continue;
        if (angle) {
            const double turn = (node->getRotation().Y - *angle) * 3.14159 / 180.0;
            if (std::fabs(std::sin(turn)) > 0.01)
                continue;
        }
        node->updateAbsolutePosition();
        const irr::core::plane3df plane = GetFacePlane(node, 0);
        const float distance = plane.D + plane.Normal.dotProduct(point);
        const irr::core::line3df segment(point, point - plane.Normal * length);
        if (!WorldBox(*node).intersectsWithLine(segment) || distance > length)
            continue;
        if (!found || distance < nearestDistance) {
            found = true;
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

NodeHit HitListedNode(const SceneDocument& document, const irr::core::line3df& segment, irr::scene::ISceneNode& node,
                      const irr::core::vector3df& viewer)
{
    NodeHit hit;
    if (Listed(document.structureList, &node)) {
        const irr::core::plane3df plane = GetFacePlane(&node, 0);
        if (node.getID() == 3) {
            if (InFrontOfPlane(plane, viewer))
                hit.distance = PlaneHitOnNode(segment, node, &hit.point);
        } else {
            hit.distance = TriangleHitOnStructure(document, segment, node, &hit.point);
        }
        hit.normal = plane.Normal;
    } else {
        hit.distance = TriangleHitOnNode(segment, node, &hit.buffer, &hit.point, &hit.normal);
    }
    return hit;
}

irr::scene::ISceneNode* NearestHitAmongNodes(const SceneDocument& document,
                                             std::span<irr::scene::ISceneNode* const> nodes,
                                             const irr::core::line3df& segment, irr::u32* buffer,
                                             irr::core::vector3df* point)
{
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node || !node->isVisible())
            continue;
        const NodeHit hit = HitListedNode(document, segment, *node, segment.start);
        if (!HitIsNearer(hit.distance, bestDistance))
            continue;
        bestDistance = hit.distance;
        best = node;
        if (buffer)
            *buffer = hit.buffer;
        if (point)
            *point = hit.point;
    }
    return best;
}

irr::scene::ISceneNode* PickWallAlongLine(const SceneDocument& document, const irr::core::line3df& segment,
                                          irr::core::vector3df* point)
{
    return NearestWallAlongLine(document, point, [&](irr::scene::ISceneNode& node, irr::core::vector3df& at) {
        const NodeHit hit = HitListedNode(document, segment, node, segment.start);
        at = hit.point;
        return hit.distance;
    });
}

irr::scene::ISceneNode* FindWallFaceAlongLine(const SceneDocument& document, const irr::core::line3df& segment,
                                              irr::core::vector3df* point)
{
    return NearestWallAlongLine(document, point, [&](irr::scene::ISceneNode& node, irr::core::vector3df& at) {
        if (document.wallRecordList.IndexOfWallRecord(&node) >= 0)
            return WholeFaceHitOnWall(segment, node, &at);
        const NodeHit hit = HitListedNode(document, segment, node, segment.start);
        at = hit.point;
        return hit.distance;
    });
}

irr::scene::ISceneNode* FindNearestNodeAlongRay(const SceneDocument& document, const irr::core::vector3df& point,
                                                float length, int kind)
{
    return FindNearestStructureNode(document, point, length, kind, nullptr);
}

irr::scene::ISceneNode* FindNearestFacingNodeAlongRay(const SceneDocument& document,
                                                      const irr::core::vector3df& point, float length, int kind,
                                                      float angle)
{
    return FindNearestStructureNode(document, point, length, kind, &angle);
}

std::pair<irr::core::vector3df, irr::core::vector3df> WallEnds(const irr::scene::ISceneNode& wall)
{
    irr::core::vector3df first = wall.getBoundingBox().MinEdge;
    irr::core::vector3df second = wall.getBoundingBox().MaxEdge;
    wall.getAbsoluteTransformation().transformVect(first);
    wall.getAbsoluteTransformation().transformVect(second);
    return {first, second};
}

std::pair<irr::core::vector3df, irr::core::vector3df> GetNodeFloorDiagonal(irr::scene::ISceneNode* node,
                                                                           float referenceX, float referenceZ)
{
    const auto [min, max] = WallEnds(*node);
    const irr::core::vector3df centre = (min + max) / 2.0f;
    const irr::core::vector3df reference(referenceX, min.Y, referenceZ);
    if (SignedAreaXZ(reference, centre, min) >= 0.0f)
        return {max, min};
    return {min, max};
}

}  // namespace lib3d
