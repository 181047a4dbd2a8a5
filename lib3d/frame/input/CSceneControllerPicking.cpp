// The scene controller: what lies under the cursor.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/scene/NodePicks.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/SceneLineHits.h"
#include "quvavr/NodeFields.h"

#include <SViewFrustum.h>

#include <ISceneCollisionManager.h>
#include <triangle3d.h>

#include <algorithm>
#include <cmath>

namespace lib3d {

// Gives no ray without an engine or an active camera. Otherwise the collision manager's ray is
// used, with its start corrected in the two cases below.
std::optional<irr::core::line3df> CSceneController::CursorRay(irr::core::position2di cursor) const
{
    if (!engine)
        return std::nullopt;
    irr::scene::ICameraSceneNode* camera = engine->Scene().getActiveCamera();
    if (!camera)
        return std::nullopt;
    irr::core::line3df ray = engine->Scene().getSceneCollisionManager()->getRayFromScreenCoordinates(cursor, camera);
    // Element 15 is 0 in a perspective projection and 1 in a parallel one, so the matrix tells
    // which projection is really in use.
    if (camera->isOrthogonal() && camera->getProjectionMatrix()[15] == 0.0f) {
        // The top camera keeps its parallel flag after the bird's-eye view gave it a perspective
        // (the flag outlives a new field of view): such a ray starts at the eye, not beside it.
        ray.start = camera->getViewFrustum()->cameraPosition;
    }
    // The top camera looks straight along Y when its position and target share X and Z. The start
    // then takes X and Z from the end, which makes the ray exactly vertical; its Y stays as it
    // was.
    if (camera == session.document.topCamera && camera->getPosition().X == camera->getTarget().X
        && camera->getPosition().Z == camera->getTarget().Z) {
        ray.start.X = ray.end.X;
        ray.start.Z = ray.end.Z;
    }
    return ray;
}

// Keeps the nearest hit over the listed nodes first and the camera nodes after them, both measured
// against one running distance. The optional outputs are written as nearer hits are found, so they
// stay untouched when null is returned.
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
    for (irr::scene::ISceneNode* node : session.document.nodeList) {
        if (session.IsNodeHidden(node) || !node->isVisible())
            continue;
        const NodeHit hit = HitListedNode(session.document, *ray, *node, camera->getAbsolutePosition());
        if (!IsNearerHit(hit.distance, bestDistance))
            continue;
        bestDistance = hit.distance;
        best = node;
        if (buffer)
            *buffer = hit.buffer;
        if (point)
            *point = hit.point;
        if (normal)
            *normal = hit.normal;
    }
    // Cameras are collected from the scene root because they are picked apart from nodeList. The
    // active one is skipped, since its cube would surround the eye itself.
    for (irr::scene::ISceneNode* glyph : CollectCameraNodes(*engine->Scene().getRootSceneNode())) {
        if (glyph == camera)
            continue;
        const irr::core::vector3df at = glyph->getAbsolutePosition();
        // A camera is hit through a cube of one unit around its position: at X = 2 it reaches from
        // 1.5 to 2.5.
        const irr::core::aabbox3df cube(at - irr::core::vector3df(0.5f), at + irr::core::vector3df(0.5f));
        if (!SegmentMeetsBox(*ray, cube))
            continue;
        // Squared, and measured to the cube's centre rather than to the side where the ray enters.
        const float distance = at.getDistanceFromSQ(ray->start);
        if (!IsNearerHit(distance, bestDistance))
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

}  // namespace lib3d
