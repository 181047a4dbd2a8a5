// The scene controller: what lies under the cursor, which wall a line meets, distances to walls.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/HitTests.h"
#include "lib3d/frame/NodePicks.h"
#include "lib3d/frame/NumberText.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/NodeLookups.h"
#include "quvavr/NodeFields.h"

#include <ISceneCollisionManager.h>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

bool Listed(const std::vector<irr::scene::ISceneNode*>& list, const irr::scene::ISceneNode* node)
{
    return std::find(list.begin(), list.end(), node) != list.end();
}

bool NameBeginsWith(const irr::scene::ISceneNode* node, std::string_view prefix)
{
    return std::string_view(node->getName()).starts_with(prefix);
}

bool Better(float candidate, float best)
{
    return candidate > 0.0f && (best < 0.0f || candidate < best);
}

float HorizontalDistance(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Z - b.Z) * (a.Z - b.Z));
}

}  // namespace

std::optional<irr::core::line3df> CSceneController::CursorRay(irr::core::position2di cursor) const
{
    if (!engine)
        return std::nullopt;
    irr::scene::ICameraSceneNode* camera = engine->Scene().getActiveCamera();
    if (!camera)
        return std::nullopt;
    irr::core::line3df ray = engine->Scene().getSceneCollisionManager()->getRayFromScreenCoordinates(cursor, camera);
    if (camera == topCamera && camera->getPosition().X == camera->getTarget().X
        && camera->getPosition().Z == camera->getTarget().Z) {
        ray.start.X = ray.end.X;
        ray.start.Z = ray.end.Z;
    }
    return ray;
}

irr::scene::ISceneNode* CSceneController::PickNodeAtCursor(irr::core::position2di cursor, irr::u32* buffer,
                                                           irr::core::vector3df* point,
                                                           irr::core::vector3df* normal) const
{
    const std::optional<irr::core::line3df> ray = CursorRay(cursor);
    if (!ray)
        return nullptr;
    irr::scene::ICameraSceneNode* camera = engine->Scene().getActiveCamera();
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (IsNodeHidden(node) || !node->isVisible())
            continue;
        irr::u32 hitBuffer = 0;
        irr::core::vector3df hitPoint;
        irr::core::vector3df hitNormal;
        float distance = -1.0f;
        if (Listed(structureList, node)) {
            const irr::core::plane3df plane = GetFacePlane(node, 0);
            if (node->getID() == 3) {
                if (InFrontOfPlane(plane, camera->getAbsolutePosition()))
                    distance = PlaneHitOnNode(*ray, *node, &hitPoint);
            } else {
                distance = TriangleHitOnStructure(*ray, *node, &hitPoint);
            }
            hitNormal = plane.Normal;
        } else {
            distance = TriangleHitOnNode(*ray, *node, &hitBuffer, &hitPoint, &hitNormal);
        }
        if (!Better(distance, bestDistance))
            continue;
        bestDistance = distance;
        best = node;
        if (buffer)
            *buffer = hitBuffer;
        if (point)
            *point = hitPoint;
        if (normal)
            *normal = hitNormal;
    }
    for (irr::scene::ISceneNode* glyph : CollectCameraNodes(*engine->Scene().getRootSceneNode())) {
        if (glyph == camera)
            continue;
        const irr::core::vector3df at = glyph->getAbsolutePosition();
        const irr::core::aabbox3df cube(at - irr::core::vector3df(0.5f), at + irr::core::vector3df(0.5f));
        if (!SegmentMeetsBox(*ray, cube))
            continue;
        const float distance = at.getDistanceFromSQ(ray->start);
        if (!Better(distance, bestDistance))
            continue;
        bestDistance = distance;
        best = glyph;
        if (buffer)
            *buffer = 0;
        if (point)
            *point = at;
    }
    return best;
}

irr::scene::ISceneNode* CSceneController::PickWallAlongLine(const irr::core::line3df& segment,
                                                            irr::core::vector3df* point) const
{
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (!node->isVisible() || !(NameBeginsWith(node, "墙面") || quvavr::GetNodeKind(node) == 3))
            continue;
        irr::core::vector3df hit;
        float distance = -1.0f;
        if (Listed(structureList, node)) {
            if (node->getID() == 3) {
                if (InFrontOfPlane(GetFacePlane(node, 0), segment.start))
                    distance = PlaneHitOnNode(segment, *node, &hit);
            } else {
                distance = TriangleHitOnStructure(segment, *node, &hit);
            }
        } else {
            distance = TriangleHitOnNode(segment, *node, nullptr, &hit);
        }
        if (Better(distance, bestDistance)) {
            bestDistance = distance;
            best = node;
            if (point)
                *point = hit;
        }
    }
    return best;
}

irr::scene::ISceneNode* CSceneController::PickWall(const irr::core::line3df& segment) const
{
    const irr::core::vector3df v = segment.getVector();
    const float lengthSq = v.getLengthSQ();
    for (irr::scene::ISceneNode* node : structureList) {
        const bool candidate = (NameBeginsWith(node, "墙面") && SegmentMeetsBox(segment, WorldBox(*node)))
                               || TriangleHitOnNode(segment, *node) >= 0.0f;
        if (!candidate)
            continue;
        const irr::core::plane3df plane = GetFacePlane(node, 0);
        const float along = plane.Normal.dotProduct(v);
        if (!InFrontOfPlane(plane, segment.start) || along == 0.0f)
            continue;
        const float t = -(plane.Normal.dotProduct(segment.start) + plane.D) / along;
        const irr::core::vector3df hit = segment.start + v * t;
        if (hit.getDistanceFromSQ(segment.start) < lengthSq && hit.getDistanceFromSQ(segment.end) < lengthSq)
            return node;
    }
    if (sceneType != 3)
        return nullptr;
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (!NameBeginsWith(node, "墙面") || !Listed(structureList, node))
            continue;
        const float distance = TriangleHitOnNode(segment, *node);
        if (Better(distance, bestDistance)) {
            bestDistance = distance;
            best = node;
        }
    }
    return best;
}

irr::scene::ISceneNode* CSceneController::FindModelOverlappingNode(const irr::scene::ISceneNode& node,
                                                                   float height) const
{
    irr::core::aabbox3df raised = WorldBox(node);
    raised.MinEdge.Y += height;
    for (irr::scene::ISceneNode* other : nodeList) {
        if (other == &node || Listed(structureList, other) || other->getID() == -1
            || quvavr::GetNodeKind(other) != 0)
            continue;
        if (WorldBox(*other).intersectsWithBox(raised))
            return other;
    }
    return nullptr;
}

std::string CSceneController::DistancesToRoomText(const irr::core::vector3df& point) const
{
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(point, 5.0f, 3);
    if (!wall)
        return {};
    irr::core::vector3df first = wall->getBoundingBox().MinEdge;
    irr::core::vector3df second = wall->getBoundingBox().MaxEdge;
    wall->getAbsoluteTransformation().transformVect(first);
    wall->getAbsoluteTransformation().transformVect(second);
    const auto millimetres = [](float value) { return IntToText(RoundHalfUp(value * 100.0)); };
    return "Left=" + millimetres(HorizontalDistance(point, first)) + "&Right="
           + millimetres(HorizontalDistance(point, second)) + "&Down=" + millimetres(std::fabs(point.Y - first.Y));
}

}  // namespace lib3d
