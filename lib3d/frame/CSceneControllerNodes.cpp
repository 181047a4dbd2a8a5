// The scene controller: services on single nodes and cameras (hiding, turning a camera,
// placing a node from a parameter text, wall distances, light bands).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/NodeSizing.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using irr::core::vector3df;

// `moving` turns about `centre` by `angle`: about the vertical (mode 0) or up and down in its
// vertical plane through the centre (mode 1).
vector3df TurnAbout(const vector3df& moving, const vector3df& centre, int mode, float angle)
{
    const double dx = moving.X - centre.X;
    const double dy = moving.Y - centre.Y;
    const double dz = moving.Z - centre.Z;
    const double phi = std::atan2(dz, dx);
    vector3df turned = moving;
    if (mode == 0) {
        const double r = std::sqrt(dx * dx + dz * dz);
        turned.X = static_cast<float>(centre.X + r * std::cos(phi + angle));
        turned.Z = static_cast<float>(centre.Z + r * std::sin(phi + angle));
        return turned;
    }
    const double full = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The horizontal distance with the sign of the direction along phi.
    const double horizontal = std::cos(phi) != 0.0 ? dx / std::cos(phi) : dz / std::sin(phi);
    const double alpha = angle + std::atan2(dy, horizontal);
    turned.Y = static_cast<float>(centre.Y + full * std::sin(alpha));
    turned.X = static_cast<float>(centre.X + std::cos(phi) * full * std::cos(alpha));
    turned.Z = static_cast<float>(centre.Z + std::sin(phi) * full * std::cos(alpha));
    return turned;
}

}  // namespace

void CSceneController::OrbitCamera(irr::scene::ICameraSceneNode* camera, int mode, float angle)
{
    if (!camera)
        return;
    if (camera == session.document.topCamera)
        camera->setPosition(TurnAbout(camera->getPosition(), camera->getTarget(), mode, angle));
    else
        camera->setTarget(TurnAbout(camera->getTarget(), camera->getPosition(), mode, angle));
}

bool CSceneController::MeasureWallDistances(irr::scene::ICameraSceneNode* camera, float length,
                                            std::array<float, 3>& distances, std::array<float, 3>& angles) const
{
    if (!camera)
        return false;
    const vector3df eye = camera->getPosition();
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(session.document, eye, length, NodeKindWall);
    if (!wall)
        return false;
    vector3df a = wall->getBoundingBox().MinEdge;
    vector3df b = wall->getBoundingBox().MaxEdge;
    wall->getAbsoluteTransformation().transformVect(a);
    wall->getAbsoluteTransformation().transformVect(b);
    auto horizontal = [&eye](const vector3df& p) { return std::hypot(p.X - eye.X, p.Z - eye.Z); };
    distances[0] = horizontal(a);
    distances[1] = horizontal(b);
    distances[2] = std::fabs(eye.Y - a.Y);

    const vector3df normal = GetFacePlane(wall, 0).Normal;
    const vector3df target = camera->getTarget();
    vector3df view = target - eye;
    const float viewLength = view.getLength();
    if (viewLength > 0.0f)
        view /= viewLength;
    constexpr double RadiansToDegrees = 180.0 / 3.14159;
    angles[0] = static_cast<float>((std::atan2(view.Z, view.X) - std::atan2(normal.Z, normal.X)) * RadiansToDegrees);
    angles[2] = viewLength > 0.0f
        ? static_cast<float>(std::asin(std::clamp((target.Y - eye.Y) / viewLength, -1.0f, 1.0f)) * RadiansToDegrees)
        : 0.0f;
    return true;
}

}  // namespace lib3d
