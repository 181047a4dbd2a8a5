// The distances from a point to the ends and the foot of the wall in front of it.
#include "lib3d/commands/reports/RoomDistances.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/SceneSession.h"
#include "protocol/Units.h"

#include <cmath>

namespace lib3d {

namespace {

float HorizontalDistance(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Z - b.Z) * (a.Z - b.Z));
}

}  // namespace

std::string DistancesToRoomText(const SceneSession& s, const irr::core::vector3df& point)
{
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(s.document, point, WallReach, NodeKindWall);
    if (!wall)
        return {};
    const auto [first, second] = WallEnds(*wall);
    const auto millimetres = [](float value) { return IntToText(RoundHalfUp(protocol::SceneToMm<double>(value))); };
    return "Left=" + millimetres(HorizontalDistance(point, first)) + "&Right="
           + millimetres(HorizontalDistance(point, second)) + "&Down=" + millimetres(std::fabs(point.Y - first.Y));
}

}  // namespace lib3d
