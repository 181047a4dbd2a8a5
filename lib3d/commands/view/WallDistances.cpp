/*
 * Describes a camera's place before a wall: it looks up the nearest wall for the eye, then derives
 * distances in scene units from the wall's ends and angles in degrees from its face plane and the
 * camera's target.
 */
#include "lib3d/commands/view/WallDistances.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

using irr::core::vector3df;

bool MeasureWallDistances(const SceneSession& s, irr::scene::ICameraSceneNode* camera, float length,
                          std::array<float, 3>& distances, std::array<float, 3>& angles)
{
    if (!camera)
        return false;
    const vector3df eye = camera->getPosition();
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(s.document, eye, length, NodeKindWall);
    if (!wall)
        return false;
    const auto [a, b] = WallEnds(*wall);
    // Height is left out: an eye at (0, 2, 0) and an end at (3, 0, 4) give 5.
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
    // The clamp keeps rounding from pushing the ratio past 1, where asin yields NaN. A target 1
    // above the eye at length 2 gives 30 degrees.
    angles[2] = viewLength > 0.0f
        ? static_cast<float>(std::asin(std::clamp((target.Y - eye.Y) / viewLength, -1.0f, 1.0f)) * RadiansToDegrees)
        : 0.0f;
    return true;
}

}  // namespace lib3d
