// The camera geometry of a loaded scene.
#include "lib3d/scene/SceneCameras.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

// Works out how a scene's cameras stand and what they show, from a camera's position and target
// and the box to be seen. For perspective views it places the camera or limits its distance; for
// plan views it picks the up vector, scale and orthographic matrix. No state is kept between
// calls, and only FitCameraToBox and TiltTopCamera change the camera they are given.
irr::scene::ICameraSceneNode* AsCamera(irr::scene::ISceneNode* node)
{
    return node && node->getType() == irr::scene::ESNT_CAMERA && quvavr::GetNodeKind(node) == NodeKindCamera
               ? static_cast<irr::scene::ICameraSceneNode*>(node)
               : nullptr;
}

// An exact float comparison, so the slightest sideways offset fails it; Y is not looked at.
bool LooksStraightDown(const irr::scene::ICameraSceneNode& camera)
{
    const irr::core::vector3df position = camera.getPosition();
    const irr::core::vector3df target = camera.getTarget();
    return target.X == position.X && target.Z == position.Z;
}

irr::core::vector3df PlanUpVector(const irr::scene::ICameraSceneNode& camera)
{
    // Straight down, (0, 1, 0) would be parallel to the line of sight and fix no picture
    // orientation.
    return LooksStraightDown(camera) ? irr::core::vector3df(0, 0, -1) : irr::core::vector3df(0, 1, 0);
}

void FitCameraToBox(irr::scene::ICameraSceneNode& camera, const irr::core::aabbox3df& box, float aspect)
{
    const irr::core::vector3df centre = box.getCenter();
    irr::core::vector3df back = camera.getPosition() - camera.getTarget();
    // Position and target coincide, so there is no direction to keep; the camera then goes above
    // the box.
    if (back.getLengthSQ() <= 0.0f)
        back = {0, 1, 0};
    back.normalize();
    // The view's axes; the distance is the least at which every corner lies inside both angles.
    const irr::core::vector3df forward = -back;
    irr::core::vector3df right = irr::core::vector3df(0, 1, 0).crossProduct(forward);
    // A vertical line of sight makes the cross product vanish; any horizontal axis serves.
    if (right.getLengthSQ() <= 1e-6f)
        right = {1, 0, 0};
    right.normalize();
    const irr::core::vector3df up = forward.crossProduct(right);
    const double tanVertical = std::tan(camera.getFOV() / 2.0);
    const double tanHorizontal = tanVertical * std::max(aspect, 0.01f);
    irr::core::vector3df corners[8];
    box.getEdges(corners);
    double distance = 0.1;
    for (const irr::core::vector3df& corner : corners) {
        const irr::core::vector3df c = corner - centre;
        const double depth = c.dotProduct(forward);
        // Corners lie in opposite pairs about the centre, so the sign of depth does not alter the
        // maximum. Half extents of 2, seen face on with both tangents 1, give 2 + 2 = 4, then 4.16
        // with the margin.
        distance = std::max({distance, depth + std::fabs(c.dotProduct(right)) / tanHorizontal,
                             depth + std::fabs(c.dotProduct(up)) / tanVertical});
    }
    distance *= 1.04;  // a narrow margin
    camera.setTarget(centre);
    camera.setPosition(centre + back * static_cast<float>(distance));
    camera.updateAbsolutePosition();
}

float FarthestViewDistance(const irr::scene::ICameraSceneNode& camera, const irr::core::aabbox3df& box)
{
    irr::core::vector3df corners[8];
    box.getEdges(corners);
    float reach = 0.0f;
    for (const irr::core::vector3df& corner : corners)
        reach = std::max(reach, corner.getDistanceFrom(camera.getTarget()));
    // From here the sphere of radius `reach` fills an eighth of the view's angle; any farther back
    // and the flat shrinks to a speck.
    const double seen = reach / std::sin(camera.getFOV() / 16.0);
    return static_cast<float>(std::min(seen, static_cast<double>(camera.getFarValue() - reach)));
}

float PlanScaleForBox(const irr::core::aabbox3df& box, float aspect)
{
    const irr::core::vector3df extent = box.getExtent();
    // A view `across` wide shows across / aspect in z: a 60 by 50 box at aspect 2 needs max(60,
    // 100) = 100, so scale 1.1.
    const float across = std::max(extent.X, extent.Z * std::max(aspect, 0.01f));
    return std::max(1.1f * across / 100.0f, 0.01f);
}

void TiltTopCamera(irr::scene::ICameraSceneNode& camera)
{
    const irr::core::vector3df position = camera.getPosition();
    const irr::core::vector3df target = camera.getTarget();
    // Standing 30 above the target gives 30 / tan 60° = 17.3 sideways, about 12.2 each in x and z.
    const double distance = std::fabs(target.Y - position.Y) / std::tan(ScenePi / 3);
    camera.setPosition(irr::core::vector3df(static_cast<float>(target.X + distance * std::cos(ScenePi / 4)), position.Y,
                                            static_cast<float>(target.Z + distance * std::sin(ScenePi / 4))));
}

irr::core::matrix4 OrthographicProjection(float width, float height, float depthScale)
{
    // The matrix starts uninitialised, hence the zeroing loop.
    irr::core::matrix4 projection(irr::core::matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 16; ++i)
        projection[i] = 0.0f;
    projection(0, 0) = 2.0f / width;
    projection(1, 1) = 2.0f / height;
    projection(2, 2) = depthScale;
    projection(3, 2) = 0.5f;
    projection(3, 3) = 1.0f;
    return projection;
}

}  // namespace lib3d
