/*
 * Works out where a new object goes and how it meets walls and ceilings. CursorPlace gives a point
 * from the cursor ray with the height chosen by the caller; MovedAlongNormal and TurnAgainstNormal
 * then fit a place and a turn to a face. The two ceiling searches both walk document.nodeList but
 * measure differently: CeilingHeightOver tests a line against mesh triangles and also accepts room
 * ceilings, whereas FindCeilingOverNode compares world boxes and accepts ceiling products alone.
 * Both refresh the absolute positions of the nodes they measure, so earlier moves are taken into
 * account.
 */
#include "lib3d/models/ModelPlacement.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ISceneCollisionManager.h>

#include <cmath>
#include <string>

namespace lib3d {

namespace {

// How far above a point a ceiling is looked for: higher than any storey.
constexpr float CeilingSearchHeight = 1000.0f;

// The name a ceiling product is told by: the node's name, else its PartsName.
std::string CeilingProductName(const irr::scene::ISceneNode& node)
{
    // PartsName is read only when the node has no name at all; a name without the ceiling word
    // hides it. Nodes made by the model loader are named by their path, so for them the path is
    // searched.
    return node.getName()[0] != '\0' ? std::string(node.getName()) : quvavr::GetNodeText(&node, protocol::keys::PartsName);
}

}  // namespace

std::optional<irr::core::vector3df> CursorPlace(irr::scene::ISceneManager& scene, irr::core::position2di cursor,
                                                 const irr::scene::ICameraSceneNode* planCamera, float widthMm,
                                                 float depthMm, float height)
{
    irr::scene::ICameraSceneNode* camera = scene.getActiveCamera();
    if (!camera)
        return std::nullopt;
    const irr::core::line3df ray = scene.getSceneCollisionManager()->getRayFromScreenCoordinates(cursor, camera);
    irr::core::vector3df direction = ray.getVector();
    direction.normalize();
    // An object of 3000 by 4000 mm has a diagonal of 5000 mm, or 50 units, and is placed 70 units
    // from the ray's start. Larger objects thus start further away.
    const float distance = protocol::MmToScene(std::sqrt(widthMm * widthMm + depthMm * depthMm)) + 20.0f;
    irr::core::vector3df place = ray.start + direction * distance;
    if (camera == planCamera) {
        const irr::core::vector3df eye = camera->getPosition();
        const irr::core::vector3df target = camera->getTarget();
        // Equal X and Z of eye and target mean a vertical view.
        if (eye.X == target.X && eye.Z == target.Z) {
            place = ray.end;
        } else if (direction.Y != 0.0f) {
            // Solves for the step at which Y becomes 0: from a start at Y = 30 with direction.Y =
            // -0.6 it is 50 units along the ray. A level ray never gets there and keeps the place
            // computed above.
            place = ray.start + direction * (-ray.start.Y / direction.Y);
        }
    }
    place.Y = height;
    return place;
}

irr::core::vector3df MovedAlongNormal(irr::core::vector3df place, irr::core::vector3df normal, float distance)
{
    // The length includes Y, so a tilted normal moves the place by less than the distance: (3, 4,
    // 0) with a distance of 10 adds 6 to X, and a vertical normal adds nothing. The place keeps
    // its Y.
    normal.normalize();
    place.X += normal.X * distance;
    place.Z += normal.Z * distance;
    return place;
}

float TurnAgainstNormal(const irr::core::vector3df& normal)
{
    irr::core::vector3df unit = normal;
    unit.normalize();
    // The added half turn points the object's local +z into the face: a normal along +z gives 180
    // degrees, one along +x gives 270. A vertical normal has no heading and gives 180.
    return std::atan2(unit.X, unit.Z) * 180.0f / 3.14159f + 180.0f;
}

std::optional<float> CeilingHeightOver(const SceneDocument& document, const irr::core::vector3df& point)
{
    // From a millimetre below, so that a point found on a ceiling's face finds that ceiling.
    const irr::core::vector3df start = point - irr::core::vector3df(0, 0.01f, 0);
    const irr::core::line3df line(start, start + irr::core::vector3df(0, CeilingSearchHeight, 0));
    std::optional<float> lowest;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!node || (quvavr::GetNodeKind(node) != NodeKindCeiling && !Contains(CeilingProductName(*node), "吊顶")))
            continue;
        node->updateAbsolutePosition();
        irr::core::vector3df hit;
        // A negative result means no hit. The list is in no order of height, so the search goes on
        // after a hit: with ceilings at 28 and 26 above the point, 26 is returned, as a world
        // height and not as a distance.
        if (TriangleHitOnMesh(line, *node, &hit, true) >= 0.0f && (!lowest || hit.Y < *lowest))
            lowest = hit.Y;
    }
    return lowest;
}

irr::scene::ISceneNode* FindCeilingOverNode(const SceneDocument& document, irr::scene::ISceneNode& node, bool adjust)
{
    if (!Listed(document.nodeList, &node) || Listed(document.structureList, &node))
        return nullptr;
    node.updateAbsolutePosition();
    const irr::core::aabbox3df box = node.getTransformedBoundingBox();
    const irr::core::vector3df centre = box.getCenter();
    irr::scene::ISceneNode* best = nullptr;
    float bestBottom = 0.0f;
    for (irr::scene::ISceneNode* candidate : document.nodeList) {
        if (candidate == &node)
            continue;
        if (!Contains(CeilingProductName(*candidate), "吊顶"))
            continue;
        candidate->updateAbsolutePosition();
        const irr::core::aabbox3df over = candidate->getTransformedBoundingBox();
        // Edges count as inside. The underside is compared with the node's centre, not its top, so
        // a node that already reaches into the ceiling still finds it: with the centre at 20 and
        // the top at 25, an underside at 22 is accepted.
        if (centre.X < over.MinEdge.X || centre.X > over.MaxEdge.X || centre.Z < over.MinEdge.Z
            || centre.Z > over.MaxEdge.Z || over.MinEdge.Y < centre.Y)
            continue;
        // The strict comparison keeps the earlier node in the list when two undersides are equally
        // high.
        if (!best || over.MinEdge.Y < bestBottom) {
            best = candidate;
            bestBottom = over.MinEdge.Y;
        }
    }
    if (best && adjust) {
        // The rotation comes first because it changes the world box. The top is measured only
        // after the refresh, and the node then moves by the difference: a top at 25 under an
        // underside at 22 sinks by 3.
        node.setRotation(best->getRotation());
        node.updateAbsolutePosition();
        const float top = node.getTransformedBoundingBox().MaxEdge.Y;
        node.setPosition(node.getPosition() + irr::core::vector3df(0, bestBottom - top, 0));
        node.updateAbsolutePosition();
    }
    return best;
}

}  // namespace lib3d
