// Which wall or node a line meets, and which model a raised box runs into: the walk's and the
// seen-node tests' questions of the scene.
#include "lib3d/session/LinePicks.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/SceneSession.h"
#include "quvavr/NodeFields.h"

#include <string_view>

namespace lib3d {

namespace {

bool NameBeginsWith(const irr::scene::ISceneNode* node, std::string_view prefix)
{
    return std::string_view(node->getName()).starts_with(prefix);
}

}  // namespace

irr::scene::ISceneNode* FindLineBlocker(const SceneSession& s, std::span<irr::scene::ISceneNode* const> nodes,
                                        const irr::core::line3df& segment)
{
    const float lengthSq = segment.getLengthSQ();
    for (irr::scene::ISceneNode* node : nodes) {
        if (!node || !node->isVisible())
            continue;
        const NodeHit hit = HitListedNode(s.document, segment, *node, segment.start);
        if (hit.distance < 0.0f)
            continue;
        // A point lies strictly between the ends when it is nearer to each end than the ends are
        // to each other. On a segment of length 10, a hit 4 along gives 16 and 36 against 100 and
        // counts; one at 12 gives 144 and fails, and one exactly at an end gives 100 and fails
        // too.
        const bool between = hit.point.getDistanceFromSQ(segment.start) < lengthSq
                             && hit.point.getDistanceFromSQ(segment.end) < lengthSq;
        if (between)
            return node;
    }
    return nullptr;
}

irr::scene::ISceneNode* PickWall(const SceneSession& s, const irr::core::line3df& segment)
{
    const irr::core::vector3df v = segment.getVector();
    const float lengthSq = v.getLengthSQ();
    for (irr::scene::ISceneNode* node : s.document.structureList) {
        // A node named "墙面" needs only its box to be met, since the plane crossing below decides;
        // other structure needs a real triangle hit.
        const bool candidate = (NameBeginsWith(node, "墙面") && SegmentMeetsBox(segment, WorldBox(*node)))
                               || TriangleHitOnNode(segment, *node) >= 0.0f;
        if (!candidate)
            continue;
        const irr::core::plane3df plane = GetFacePlane(node, 0);
        const float along = plane.Normal.dotProduct(v);
        // Walls count only from their front side. A segment parallel to the plane has `along` zero
        // and must leave here, before the division by it.
        if (!InFrontOfPlane(plane, segment.start) || along == 0.0f)
            continue;
        // Solves for the share of the segment at which it meets the plane. With normal (1,0,0), D
        // = -2, a start at X 5 and v.X = -6, t is -(5 - 2) / -6 = 0.5 and the hit lies at X 2.
        const float t = -(plane.Normal.dotProduct(segment.start) + plane.D) / along;
        const irr::core::vector3df hit = segment.start + v * t;
        if (hit.getDistanceFromSQ(segment.start) < lengthSq && hit.getDistanceFromSQ(segment.end) < lengthSq)
            return node;
    }
    // Reached only when no structure face was crossed; other scene types end here.
    if (s.settings.sceneType != 3)
        return nullptr;
    irr::scene::ISceneNode* best = nullptr;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        // The node has to be in both lists, so a wall by name that is not structure is passed
        // over.
        if (!NameBeginsWith(node, "墙面") || !Listed(s.document.structureList, node))
            continue;
        const float distance = TriangleHitOnNode(segment, *node);
        // Unlike the first pass, this one compares all the hits and keeps the nearest.
        if (IsNearerHit(distance, bestDistance)) {
            bestDistance = distance;
            best = node;
        }
    }
    return best;
}

irr::scene::ISceneNode* FindModelOverlappingNode(const SceneSession& s, const irr::scene::ISceneNode& node, float height)
{
    irr::core::aabbox3df raised = WorldBox(node);
    // Only the bottom is lifted, so low things do not count as in the way. A box from Y 0 to 2
    // with height 0.3 becomes 0.3 to 2: a model reaching up to 0.2 is missed, one reaching 0.3 is
    // met.
    raised.MinEdge.Y += height;
    for (irr::scene::ISceneNode* other : s.document.nodeList) {
        // The node itself is left out first, as its own box would otherwise be the one found.
        if (other == &node || Listed(s.document.structureList, other) || other->getID() == -1
            || quvavr::GetNodeKind(other) != NodeKindModel)
            continue;
        if (WorldBox(*other).intersectsWithBox(raised))
            return other;
    }
    return nullptr;
}

}  // namespace lib3d
